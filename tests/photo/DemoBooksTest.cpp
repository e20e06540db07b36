// The demonstration books the build installs into its photo.mdb and PhotoImages.
#include "TestFolder.h"
#include "photo/DataSheet.h"
#include "photo/ImageLocation.h"
#include "photo/PhotoLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

using namespace sorrelby;
using namespace sorrelby::photo;
namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> bytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Width and height from a PNG header or a JPEG start-of-frame marker.
std::pair<int, int> imageSize(const fs::path& f) {
    const auto b = bytes(f);
    // Reads two bytes as a big-endian number, the byte order of both formats.
    auto be16 = [&](std::size_t i) { return b[i] << 8 | b[i + 1]; };
    // A PNG starts with 0x89 'P'. Bytes 18 and 22 are the low halves of the 32-bit width and
    // height in its header chunk, which is enough for sizes under 65536.
    if (b.size() > 24 && b[0] == 0x89 && b[1] == 'P') return {be16(18), be16(22)};
    // From just after the JPEG's opening marker, walks the segments: each starts with 0xFF and its
    // marker, then a length that counts itself but not the two marker bytes. A byte other than
    // 0xFF where a marker should be gives 0,0.
    for (std::size_t i = 2; i + 9 < b.size();) {
        if (b[i] != 0xFF) return {0, 0};
        const int marker = b[i + 1];
        // Markers C0 to C2 begin a frame header, which holds the height at offset 5 and the width
        // at 7; the pair is returned width first.
        if (marker >= 0xC0 && marker <= 0xC2) return {be16(i + 7), be16(i + 5)};
        i += 2 + be16(i + 2);
    }
    return {0, 0};
}

// An empty value counts as 0 in these comparisons.
double v(const std::optional<double>& x) {
    return x.value_or(0);
}

} // namespace

TEST(DemoBooks, BreaksAndTotalsOfEveryBookAreConsistent) {
    auto lib = PhotoLibrary::open(test::BuildProgramFolder() / "photo.mdb");
    std::map<std::string, Book> books;
    for (const Book& b : lib.books()) books[b.label] = b;
    // At least five books; the three named below and NFPS-1 must be among them.
    ASSERT_GE(books.size(), 5u);
    const auto breaks = [&](const char* label) {
        const Book& b = books.at(label);
        return std::vector<double>{v(b.breakInches[0]), v(b.breakInches[1]), v(b.breakInches[2])};
    };
    EXPECT_EQ(breaks("PPLP-2"), (std::vector<double>{9, 20, 0}));
    EXPECT_EQ(breaks("SLASH-0"), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(breaks("MC-7.5"), (std::vector<double>{7.5, 15, 30}));
    for (const auto& [label, book] : books) {
        const auto photos = lib.photosOfBook(label);
        EXPECT_GE(photos.size(), 8u) << label;
        for (const Photo& p : photos) {
            double fine = 0, all = 0;
            for (int c = 0; c < 7; ++c) {
                const double t = UsableValue(p.tonsPerAcre[c]).value_or(0);
                (c < 3 ? fine : all) += t;
            }
            // fine holds classes 1 to 3, and all holds classes 4 to 7 plus fine. Both are compared
            // with the stored totals to within 0.051.
            all += fine;
            EXPECT_NEAR(v(p.oto3FL), fine, 0.051) << label << " " << p.photoLabel;
            EXPECT_NEAR(v(p.totalFL), all, 0.051) << label << " " << p.photoLabel;
            // The classes a book has no break for stay empty of loading.
            for (int c = 4 + PSBreaks(book); c < 7; ++c) EXPECT_EQ(v(p.tonsPerAcre[c]), 0) << label << p.photoLabel;
        }
    }
    // The published books give no depths: their sheets show them empty.
    const auto nfps = lib.photosOfBook("NFPS-1");
    ASSERT_FALSE(nfps.empty());
    // Row 0 of the sheet is the duff depth.
    EXPECT_EQ(BuildDataSheet(nfps[0], books.at("NFPS-1"))[0].text, "");
}

TEST(DemoBooks, ThePhotoSeriesExampleNamesPhotosOfItsBookWithTheirValues) {
    auto lib = PhotoLibrary::open(test::BuildProgramFolder() / "photo.mdb");
    auto example = store::Database::open(test::BuildProgramFolder() / "PSExample.sps", store::OpenMode::ReadOnly);
    // The example inventory names one book, and each of its plots must name a photo of that book.
    const std::string book = std::get<std::string>(*example.scalar("SELECT BookLabel FROM InventoryArea"));
    ASSERT_TRUE(lib.bookOf(book));
    std::map<std::string, Photo> photos;
    for (const Photo& p : lib.photosOfBook(book)) photos[p.photoLabel] = p;
    auto st = example.prepare("SELECT PhotoLabel, BookLabel, TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, "
                              "TPABrk7, DuffDepthAvg, FuelBedDepthAvg FROM Plot");
    int plots = 0;
    while (st.step()) {
        ++plots;
        const std::string label = st.getText(0);
        ASSERT_TRUE(photos.count(label)) << label;
        const Photo& p = photos.at(label);
        EXPECT_EQ(st.getText(1), book);
        // Columns 2 to 8 are the seven loading classes, and 9 and 10 are the two depths, each
        // equal to the photo's value with empty counted as 0.
        for (int c = 0; c < 7; ++c)
            EXPECT_DOUBLE_EQ(st.getDouble(2 + c), v(p.tonsPerAcre[c])) << label << " class " << c + 1;
        EXPECT_DOUBLE_EQ(st.getDouble(9), v(p.averageDuffDepthInches)) << label;
        EXPECT_DOUBLE_EQ(st.getDouble(10), v(p.averageFuelbedDepthInches)) << label;
    }
    // The example holds exactly six plots.
    EXPECT_EQ(plots, 6);
}

TEST(DemoBooks, ImagesAreDrawnAtTheirSizesExceptTheWithheldEdgeCases) {
    const fs::path images = test::BuildProgramFolder() / "PhotoImages";
    auto lib = PhotoLibrary::open(test::BuildProgramFolder() / "photo.mdb");
    int missing = 0;
    for (const Photo& p : lib.allPhotos()) {
        // Photos and data plates are looked up separately, so either can be missing while the
        // other is measured.
        const auto photo = FindImageFile(images, p.bookLabel, p.photoPic);
        const auto plate = FindImageFile(images, p.bookLabel, p.dataPic);
        if (photo) {
            EXPECT_EQ(imageSize(*photo), std::make_pair(1024, 768)) << *photo;
        }
        if (plate) {
            EXPECT_EQ(imageSize(*plate), std::make_pair(800, 1000)) << *plate;
        }
        // Each absent image adds 1, and the demonstration books withhold exactly two.
        missing += !photo + !plate;
    }
    EXPECT_EQ(missing, 2); // a photo without its data plate, a photo without its image
    // A value the book does not give, for the windows to show as n/a.
    bool notAvailable = false;
    // At least one photo's fuelbed depth must count as not available.
    for (const Photo& p : lib.allPhotos()) notAvailable = notAvailable || IsNotAvailable(p.averageFuelbedDepthInches);
    EXPECT_TRUE(notAvailable);
}
