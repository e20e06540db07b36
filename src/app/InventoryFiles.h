#pragma once
#include "ProgramValues.h"
#include "Settings.h"
#include "store/PhotoSeriesBasis.h"
#include "store/WorkingCopy.h"

#include <filesystem>
#include <string>

namespace sorrelby::app {

// Outcome of a file operation for the window to show: ok, or the message box text.
struct FileResult {
    bool ok = true;
    std::string message; // box text when !ok, or a notice to show even on success
    std::string status;  // status line text (mode 1), e.g. "File structure updated"
    // The save succeeded but the shared recent-file list could not be rewritten.
    std::string recentListProblem;
    // The save was refused because the file is read-only; message says so.
    bool readOnly = false;
};

// The inventory file operations over the program values and the working copy. They show
// nothing; the caller shows what they return.
class InventoryFiles {
public:
    InventoryFiles(ProgramValues& values, store::WorkingCopy& work, Settings& settings)
        : values_(values), work_(work), settings_(settings) {}

    // New inventory of values.InventoryKind in the working copy only; organization from
    // the Org setting. Failure text: "Error while creating New file:" ...
    FileResult CreateInventory();
    // What the new photo series inventory in the working copy is based on (type, and for
    // one book its label and breaks), written before its grids are laid out.
    FileResult SetPhotoSeriesBasis(const store::PhotoSeriesBasis& basis);
    // Opens values.CurrentFile (upgrading it first); a refused file leaves nothing bound.
    FileResult OpenInventory();
    // Working copy over values.CurrentFile, atomically, then the recent-file list.
    // Refuses when nothing is bound. Failure text: "Error while saving file: " ...
    FileResult SaveInventory();
    // Working copy to `path` (atomically replacing it), then `path` becomes CurrentFile
    // and is opened. The previous file keeps its last saved state.
    FileResult SaveInventoryAs(const std::filesystem::path& path);
    void CloseInventory() { work_.close(); }

private:
    void recordRecent(const std::filesystem::path& path, FileResult& result);
    ProgramValues& values_;
    store::WorkingCopy& work_;
    Settings& settings_;
};

// "Intercept" / "Photo" followed by the smallest n from 1 up for which no such file with
// the kind's extension exists in `folder`: Intercept3.spi when 1 and 2 exist.
std::filesystem::path ProposeNewFileName(const std::filesystem::path& folder, store::InventoryKind kind);

// The text shown for an operation's failure: prefix, line break, "Error: ", number, blank,
// description.
std::string ErrorBoxText(const std::string& prefix, int number, const std::string& description);

// The numbers of the program's own failures (an engine or file failure shows the engine's
// or the system's code).
enum class ProgramError : int {
    NoInventoryOpen = 91, // an object the operation needs was never set
};
inline std::string ErrorBoxText(const std::string& prefix, ProgramError error, const std::string& description) {
    return ErrorBoxText(prefix, static_cast<int>(error), description);
}

} // namespace sorrelby::app
