/*
 * Finds where a photo's image file is and builds the texts shown when it cannot be found. Paths
 * join the book label and file name, with backslashes turned into slashes. FindImageFile tries the
 * exact path first, then walks it part by part, matching a missing part against the folder listing
 * without regard to letter case. LocateImage drives the search through the run-wide PhotoRunState.
 * While the photo folder cannot be accessed it asks through the hooks and records the choice, then
 * falls back to the local folder. It records where the image was found in state.imageSource.
 */
#include "ImageLocation.h"

#include "store/TextCase.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace sorrelby::photo {

namespace {

// Letters are upper-cased byte by byte; the cast to unsigned char keeps bytes above 127 valid for
// toupper.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

fs::path relativeOf(const std::string& bookLabel, const std::string& fileName) {
    std::string b = bookLabel, f = fileName;
    std::replace(b.begin(), b.end(), '\\', '/');
    std::replace(f.begin(), f.end(), '\\', '/');
    // relative_path drops a leading root from the file name, so "\img.jpg" stays under the book
    // folder instead of replacing the whole path.
    return fs::path(b) / fs::path(f).relative_path();
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    // The error_code form gives false for a path that cannot be examined, rather than throwing.
    return fs::is_regular_file(p, ec);
}

} // namespace

ImagePaths ImagePathsOf(const std::string& photoFolder, const fs::path& photoImagesFolder, const std::string& bookLabel,
                        const std::string& fileName) {
    const fs::path rel = relativeOf(bookLabel, fileName);
    return {fs::path(photoFolder) / rel, photoImagesFolder / rel};
}

bool FolderAccessible(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    // A folder that exists but cannot be listed, for example for lack of permission, fails here.
    fs::directory_iterator it(folder, ec);
    return !ec;
}

std::optional<fs::path> FindImageFile(const fs::path& base, const std::string& bookLabel, const std::string& fileName) {
    // An empty file name finds nothing, rather than matching the book folder itself.
    if (fileName.empty()) return std::nullopt;
    const fs::path rel = relativeOf(bookLabel, fileName);
    if (isFile(base / rel)) return base / rel;
    fs::path at = base;
    // A stored "Book1\IMG.JPG" under a base holding BOOK1/img.jpg misses the exact test. "Book1"
    // is then matched to BOOK1 in the listing, and "IMG.JPG" to img.jpg. The first match in
    // listing order is taken.
    for (const fs::path& part : rel) {
        // Empty and "." parts, from doubled or trailing separators, are skipped.
        if (part.empty() || part == ".") continue;
        std::error_code ec;
        if (fs::exists(at / part, ec)) {
            at /= part;
            continue;
        }
        const std::string want = store::AsciiLower(part.string());
        std::optional<fs::path> match;
        // A listing error ends the scan with no match, and the search gives nothing.
        for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (store::AsciiLower(name) == want) {
                match = it->path();
                break;
            }
        }
        if (!match) return std::nullopt;
        at = *match;
    }
    // The path found must be a regular file, so a name that leads to a folder gives nothing.
    return isFile(at) ? std::optional<fs::path>(at) : std::nullopt;
}

LocatedImage LocateImage(PhotoRunState& state, const fs::path& photoImagesFolder, const std::string& bookLabel,
                         const std::string& fileName, const ImageLookupHooks& hooks) {
    // Retry and ManagePhotoSeries loop back to test the folder again. Without a warn hook the
    // choice counts as SearchLocalOnly. None is not stored, so the next image asks again. A stored
    // SearchLocalOnly makes every later call skip this loop.
    while (!state.searchLocalOnly()) {
        if (!FolderAccessible(state.PhotoFolder)) {
            const WarningChoice choice = hooks.warn ? hooks.warn() : WarningChoice::SearchLocalOnly;
            if (choice == WarningChoice::None) break; // window dismissed: this image only, locally
            state.warningChoice = choice;
            if (choice == WarningChoice::Retry) continue;
            if (choice == WarningChoice::ManagePhotoSeries) {
                if (hooks.runPhotoManager) hooks.runPhotoManager();
                continue;
            }
            break; // search local only, from now on
        }
        // If the photo folder can be accessed but lacks the file, the search moves on to the local
        // folder without a warning.
        if (auto found = FindImageFile(state.PhotoFolder, bookLabel, fileName)) {
            state.imageSource = ImageSource::PhotoFolder;
            return {*found, ImageSource::PhotoFolder};
        }
        break;
    }
    if (auto found = FindImageFile(photoImagesFolder, bookLabel, fileName)) {
        state.imageSource = ImageSource::LocalFolder;
        return {*found, ImageSource::LocalFolder};
    }
    // Recorded even when nothing is found, so state always names the last search's outcome.
    state.imageSource = ImageSource::None;
    return {std::nullopt, ImageSource::None};
}

std::string NotFoundNotice(const std::string& photoFolder, const fs::path& photoImagesFolder) {
    return "No Picture Available in:\n" + photoFolder + " or\n" + photoImagesFolder.string();
}

std::string WarningMessage(const std::string& photoFolder) {
    return "The default drive/folder (" + upper(photoFolder) +
           ") that contains the photo images is not accessible.\n"
           "\n"
           "You can take the following actions: \n"
           "\n"
           " 1. Insert the CD or Disk into the correct drive and press RETRY.\n"
           "     (CD may take a few seconds to become available after insertion.)\n"
           " 2. Press MANAGE PHOTO SERIES to change the default photo directory.\n"
           " 3. Press SEARCH LOCAL ONLY to skip looking in the default drive/folder\n"
           "     for the duration of this application session.";
}

} // namespace sorrelby::photo
