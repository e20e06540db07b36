#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Where the image files of a photo are found: the photo folder (often on a disc) first,
// then the local folder PhotoImages in the program folder.
namespace sorrelby::photo {

// The last choice made in the warning window shown when the photo folder cannot be reached.
enum class WarningChoice { None = 0, Retry = 1, ManagePhotoSeries = 2, SearchLocalOnly = 3 };
// Where the last preview image was found.
enum class ImageSource { PhotoFolder, LocalFolder, None };

// The image location state of one program run, shared by every photo window.
struct PhotoRunState {
    std::string PhotoFolder; // the photo folder as read from the PhotoDir setting
    // Once SearchLocalOnly, it stays so for the rest of the run.
    WarningChoice warningChoice = WarningChoice::None;
    ImageSource imageSource = ImageSource::LocalFolder;
    // Book label followed by photo label of the photo shown; empty forces the next display.
    std::string shownPhotoKey;
    bool previewShown = false; // "Preview Photo" as last chosen in a photo window

    bool searchLocalOnly() const { return warningChoice == WarningChoice::SearchLocalOnly; }
};

// The two places of one image file of a photo.
struct ImagePaths {
    std::filesystem::path photoFolder; // PhotoFolder / book / file
    std::filesystem::path local;       // programFolder/PhotoImages / book / file
};
ImagePaths ImagePathsOf(const std::string& photoFolder, const std::filesystem::path& photoImagesFolder,
                        const std::string& bookLabel, const std::string& fileName);

// A folder that can be looked into: it exists, is a folder and can be listed. A photo
// folder that fails this (no disc mounted, folder gone, no permission) "cannot be accessed";
// a file missing from a folder that can be looked into is just not there.
bool FolderAccessible(const std::filesystem::path& folder);

// The existing file `relative` (a book label and a file name; backslashes count as folder
// separators) under `base`: the exact name first, else each part matched without regard to
// letter case, as books copied from discs written on other systems often need.
std::optional<std::filesystem::path> FindImageFile(const std::filesystem::path& base, const std::string& bookLabel,
                                                   const std::string& fileName);

// What the image search asks of the windows: show the warning window and return the
// button pressed; run the photo manager (which reads the photo folder again).
struct ImageLookupHooks {
    std::function<WarningChoice()> warn;
    std::function<void()> runPhotoManager;
};

struct LocatedImage {
    std::optional<std::filesystem::path> path; // nothing: in neither place
    ImageSource source = ImageSource::None;
};

// Finds an image of a photo: the photo folder unless the run searches locally only,
// asking through the warning window while the photo folder cannot be accessed, then the
// local folder. Sets state.imageSource to where it was found (None when not found).
LocatedImage LocateImage(PhotoRunState& state, const std::filesystem::path& photoImagesFolder,
                         const std::string& bookLabel, const std::string& fileName, const ImageLookupHooks& hooks);

// "No Picture Available in:", line break, the photo folder, " or", line break, the
// program folder's PhotoImages.
std::string NotFoundNotice(const std::string& photoFolder, const std::filesystem::path& photoImagesFolder);

// The nine-line message of the warning window for `photoFolder`.
std::string WarningMessage(const std::string& photoFolder);

} // namespace sorrelby::photo
