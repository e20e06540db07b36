// The photo folder and where a photo's image files are found.
#include "photo/ImageLocation.h"
#include "TestFolder.h"
#include "photo/PhotoFolder.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using namespace sorrelby::photo;
namespace fs = std::filesystem;

// The photo folder is chosen in three steps. A non-empty setting is used as given. Failing that,
// the first optical mount in table order is used, with "photoimages/" added. Failing that, the
// program folder is used, made absolute and ending in a separator.
TEST(PhotoFolder, SettingElseFirstOpticalDiscElseTheProgramFoldersPhotoImages) {
    // The "\040" in the third line is the mount table's escape for a space, and the expected root
    // "/media/cdrom one/" shows the parser turns it back into a space.
    const MountTable mounts = ParseMountTable("sysfs /sys sysfs rw 0 0\n"
                                              "/dev/sda1 / ext4 rw 0 0\n"
                                              "/dev/sr0 /media/cdrom\\040one iso9660 ro 0 0\n"
                                              "/dev/sr1 /media/dvd udf ro 0 0\n");
    // Four lines give four entries, so sysfs and ext4 mounts stay in the table, and only
    // FirstOpticalRoot passes over them.
    ASSERT_EQ(mounts.size(), 4u);
    // Both sr0 and sr1 are optical, and the one listed first wins. Its mount point gains a
    // trailing slash.
    EXPECT_EQ(FirstOpticalRoot(mounts), "/media/cdrom one/");
    // With an empty setting the disc root gets the lower-case "photoimages/" subfolder.
    EXPECT_EQ(ReadPhotoFolder("", mounts, "/opt/sorrelby/PhotoImages"), "/media/cdrom one/photoimages/");
    // A setting wins even while a disc is mounted, and it comes back unchanged because it already
    // ends in a slash.
    EXPECT_EQ(ReadPhotoFolder("/srv/books/", mounts, "/opt/sorrelby/PhotoImages"), "/srv/books/");
    const MountTable noDisc = ParseMountTable("/dev/sda1 / ext4 rw 0 0\n");
    // With no optical mount the root is empty, and that sends ReadPhotoFolder on to the program
    // folder.
    EXPECT_EQ(FirstOpticalRoot(noDisc), "");
    EXPECT_EQ(ReadPhotoFolder("", noDisc, "/opt/sorrelby/PhotoImages"), "/opt/sorrelby/PhotoImages/");
    // A relative program folder still gives an absolute photo folder.
    const std::string relative = ReadPhotoFolder("", noDisc, "home/PhotoImages");
    EXPECT_TRUE(fs::path(relative).is_absolute()) << relative;
    // The relative folder is resolved against the working directory. The trailing empty path
    // element supplies the closing separator.
    EXPECT_EQ(relative, (fs::current_path() / "home" / "PhotoImages" / "").string());
}

// A temporary folder holds a local "PhotoImages/BK/1a.jpg" whose content is "local". The photo
// folder "disc" does not exist until insertDisc runs, so the first lookup in each case finds the
// photo folder unreachable.
class ImageLocationTest : public ::testing::Test {
protected:
    test::TestFolder dir;
    fs::path disc = dir / "disc";
    fs::path local = dir / "PhotoImages";
    PhotoRunState state;
    // Taken from the front, one per warning, and removed once used.
    std::vector<WarningChoice> answers; // the warning window's buttons, in order
    int warnings = 0, managerRuns = 0;
    // Runs inside the manager hook, so a case can change files or state the way the manager would
    // before the lookup goes on.
    std::function<void()> onManager;

    void SetUp() override {
        fs::create_directories(local / "BK");
        test::WriteFile(local / "BK" / "1a.jpg", "local");
        // The photo folder is kept with a trailing separator, as ReadPhotoFolder gives it.
        state.PhotoFolder = (disc / "").string();
    }
    // The warn hook counts each call and answers with the next scripted choice. Once the script is
    // used up it answers SearchLocalOnly.
    ImageLookupHooks hooks() {
        return {[this] {
                    ++warnings;
                    const WarningChoice c = answers.empty() ? WarningChoice::SearchLocalOnly : answers.front();
                    if (!answers.empty()) answers.erase(answers.begin());
                    return c;
                },
                [this] {
                    ++managerRuns;
                    if (onManager) onManager();
                }};
    }
    LocatedImage locate(const std::string& file) { return LocateImage(state, local, "BK", file, hooks()); }
    // The disc copy's content is "disc", so reading a found file tells which folder it came from.
    void insertDisc() {
        fs::create_directories(disc / "BK");
        test::WriteFile(disc / "BK" / "1a.jpg", "disc");
    }
};

// The first Retry finds no folder and warns again. The second warn call inserts the disc before
// answering Retry, so the next look succeeds. That gives two warnings, and PhotoFolder as the
// source in both the result and the state.
TEST_F(ImageLocationTest, RetryLooksAgainAndFindsTheInsertedDisc) {
    answers = {WarningChoice::Retry, WarningChoice::Retry};
    int retries = 0;
    // The second Retry comes after the disc is in.
    auto h = hooks();
    auto warn = h.warn;
    h.warn = [&] {
        if (++retries == 2) insertDisc();
        return warn();
    };
    const LocatedImage r = LocateImage(state, local, "BK", "1a.jpg", h);
    ASSERT_TRUE(r.path);
    EXPECT_EQ(test::ReadFile(*r.path), "disc");
    EXPECT_EQ(r.source, ImageSource::PhotoFolder);
    EXPECT_EQ(state.imageSource, ImageSource::PhotoFolder);
    EXPECT_EQ(warnings, 2);
    // The state keeps the last choice made at the warning.
    EXPECT_EQ(state.warningChoice, WarningChoice::Retry);
}

// ManagePhotoSeries runs the manager hook once. The lookup then reads state.PhotoFolder as the
// hook left it, and the new value has no trailing slash, so the path is still joined correctly.
// Only the one warning is shown.
TEST_F(ImageLocationTest, ManagePhotoSeriesRunsTheManagerThenUsesTheNewFolder) {
    answers = {WarningChoice::ManagePhotoSeries};
    onManager = [this] {
        insertDisc();
        state.PhotoFolder = disc.string(); // the manager set another folder; no trailing slash
    };
    const LocatedImage r = locate("1a.jpg");
    ASSERT_TRUE(r.path);
    EXPECT_EQ(test::ReadFile(*r.path), "disc");
    EXPECT_EQ(managerRuns, 1);
    EXPECT_EQ(warnings, 1);
}

// SearchLocalOnly is kept in the state. A later lookup neither warns nor looks in the photo
// folder, even after the disc has appeared.
TEST_F(ImageLocationTest, SearchLocalOnlySticksForTheRunEvenOnceTheDiscIsIn) {
    answers = {WarningChoice::SearchLocalOnly};
    LocatedImage r = locate("1a.jpg");
    ASSERT_TRUE(r.path);
    EXPECT_EQ(test::ReadFile(*r.path), "local");
    EXPECT_EQ(r.source, ImageSource::LocalFolder);
    insertDisc();
    r = locate("1a.jpg");
    EXPECT_EQ(test::ReadFile(*r.path), "local");
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(state.searchLocalOnly());
}

// The folder exists but lacks the file, so the file comes from the local folder without a warning.
// When the file is missing from both places, the result has no path, and None is the source in
// both the result and the state.
TEST_F(ImageLocationTest, AReachableFolderWithoutTheFileFallsBackLocallyWithoutAWarning) {
    fs::create_directories(disc);
    LocatedImage r = locate("1a.jpg");
    EXPECT_EQ(r.source, ImageSource::LocalFolder);
    r = locate("missing.jpg");
    EXPECT_FALSE(r.path);
    EXPECT_EQ(r.source, ImageSource::None);
    EXPECT_EQ(state.imageSource, ImageSource::None);
    EXPECT_EQ(warnings, 0);
    // The notice names the photo folder and the local folder, each on its own line.
    EXPECT_EQ(NotFoundNotice(state.PhotoFolder, local),
              "No Picture Available in:\n" + state.PhotoFolder + " or\n" + local.string());
}

// Here the book "BK" matches "bk", "plates" matches "Plates" and the file name matches without
// case. The backslash in the name works as a path separator.
TEST_F(ImageLocationTest, FileNamesAreMatchedWithoutCaseWhenTheExactNameIsMissing) {
    fs::create_directories(disc / "bk" / "Plates");
    test::WriteFile(disc / "bk" / "Plates" / "DATA_1A.PNG", "plate");
    const auto found = FindImageFile(disc, "BK", "plates\\data_1a.png");
    ASSERT_TRUE(found);
    EXPECT_EQ(test::ReadFile(*found), "plate");
    EXPECT_FALSE(FindImageFile(disc, "BK", "plates/data_1b.png"));
    // An empty file name finds nothing rather than the book folder itself.
    EXPECT_FALSE(FindImageFile(disc, "BK", ""));
    // The exact name wins when both exist.
    test::WriteFile(disc / "bk" / "Plates" / "data_1a.png", "exact");
    EXPECT_EQ(test::ReadFile(*FindImageFile(disc, "bk", "Plates/data_1a.png")), "exact");
}

// The folder is upper-cased in the first line. Eight line breaks make nine lines when the text
// does not end in a break.
TEST(WarningMessage, NamesTheFolderInUpperCaseOnNineLines) {
    const std::string m = WarningMessage("/media/cdrom/photoimages/");
    EXPECT_EQ(m.substr(0, m.find('\n')),
              "The default drive/folder (/MEDIA/CDROM/PHOTOIMAGES/) that contains the photo images is not accessible.");
    EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 8);
}
