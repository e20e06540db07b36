#pragma once
#include "app/InventoryFiles.h"
#include "app/ProgramValues.h"
#include "app/Settings.h"
#include "photo/ImageLocation.h"
#include "store/WorkingCopy.h"

namespace sorrelby::app::ui {

// Everything the windows share for one run: the program-wide values, the settings, the
// working copy and the file operations over them. Made once by the program (or a test)
// and handed to the windows by reference.
struct ProgramState {
    ProgramState(const std::filesystem::path& programFolder, Settings& settingsStore)
        : values(makeValues(programFolder)), settings(settingsStore), work(values.files),
          inventory(values, work, settings) {}
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    ProgramValues values;
    Settings& settings;
    store::WorkingCopy work;
    InventoryFiles inventory;
    // Where photo images are looked for, shared by every photo window for the whole run.
    photo::PhotoRunState photo;

private:
    static ProgramValues makeValues(const std::filesystem::path& folder) {
        ProgramValues v;
        v.files.folder = folder;
        return v;
    }
};

// Sets Loading for the life of the guard and restores what was there before.
class LoadingGuard {
public:
    explicit LoadingGuard(ProgramValues& v) : v_(v), before_(v.Loading) { v_.Loading = true; }
    ~LoadingGuard() { v_.Loading = before_; }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    ProgramValues& v_;
    bool before_;
};

} // namespace sorrelby::app::ui
