#pragma once
#include "app/InventorySession.h"
#include "app/ProgramValues.h"
#include "app/Settings.h"
#include "photo/ImageLocation.h"
#include "store/WorkingCopy.h"

namespace sorrelby::app::ui {

// Everything the windows share for one run: the settings and the inventory session with
// its program values and working copy (named here as well, for the windows that only
// read them). Made once by the program (or a test) and handed to the
// windows by reference.
struct ProgramState {
    ProgramState(const std::filesystem::path& programFolder, Settings& settingsStore)
        : session(makeValues(programFolder), settingsStore), values(session.values()), settings(settingsStore),
          work(session.work()) {}
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    InventorySession session;
    ProgramValues& values;
    Settings& settings;
    store::WorkingCopy& work;
    // Where photo images are looked for, shared by every photo window for the whole run.
    photo::PhotoRunState photo;

private:
    static ProgramValues makeValues(const std::filesystem::path& folder) {
        ProgramValues v;
        v.files.folder = folder;
        return v;
    }
};

} // namespace sorrelby::app::ui
