#pragma once
#include "InventoryFiles.h"
#include "ProgramValues.h"
#include "Settings.h"
#include "UnsavedWork.h"
#include "calc/CalculateInventory.h"
#include "store/MaterialRows.h"
#include "store/PlotEditing.h"
#include "store/PlotPhotoValues.h"
#include "store/PlotRows.h"
#include "store/RowImages.h"
#include "store/SiteParameters.h"
#include "store/WorkingCopy.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sorrelby::calc {
struct ValidationInput;
}

namespace sorrelby::app {

// What an operation changed, for whoever shows the inventory.
enum class ChangeKind {
    Inventory,   // another inventory (or none) is bound: everything may differ
    Site,        // a field of the site row
    PlotAdded,   // plot `plotId` is new
    PlotRemoved, // plot `plotId` and its tally lines are gone
    Plot,        // a field of plot `plotId`
    PlotLines,   // the tally lines of plot `plotId`
    Results,     // the stored results were recalculated
    Staleness,   // the results went from up to date to stale or back
    Inputs,      // inputs changed by a path that does not say which
};

struct InventoryChange {
    ChangeKind kind = ChangeKind::Inventory;
    std::int64_t plotId = 0;
    friend bool operator==(const InventoryChange&, const InventoryChange&) = default;
};

// One open inventory: the program values, the working copy and its file operations, and
// the named operations that change it. It knows whether the stored results still match
// the inputs (every input edit makes them stale, a calculation makes them current) and
// tells its listener what each operation changed. Shows nothing: the caller decides what
// the user sees. Edits throw store::DbError with the engine's message; a failed edit
// changes nothing.
class InventorySession {
public:
    using Listener = std::function<void(const InventoryChange&)>;

    InventorySession(ProgramValues values, Settings& settings);
    // A program that ends normally has saved or declined its edits: nothing is left to
    // recover.
    ~InventorySession();
    InventorySession(const InventorySession&) = delete;
    InventorySession& operator=(const InventorySession&) = delete;

    void setListener(Listener listener) { listener_ = std::move(listener); }

    ProgramValues& values() { return values_; }
    const ProgramValues& values() const { return values_; }
    store::WorkingCopy& work() { return work_; }
    InventoryFiles& files() { return files_; }
    bool isOpen() const { return work_.isBound(); }
    // The working copy's connection; throws store::DbError when nothing is open.
    store::Database& db() { return work_.db(); }

    // True when an inventory is open and its inputs changed since the last calculation.
    bool resultsStale() const { return stale_ && work_.isBound(); }
    // An input changed by a path that is not one of the operations below.
    void noteInputChanged(const InventoryChange& change);

    // File operations, as InventoryFiles does them; the inventory's results start stale.
    // A new inventory names the coefficient set chosen as the default (the setting), an
    // opened one tells on the status line when its stored results were calculated with
    // other coefficients than it now names.
    FileResult createInventory(); // of values().InventoryKind
    FileResult openInventory();   // values().CurrentFile
    FileResult saveInventory();
    FileResult saveInventoryAs(const std::filesystem::path& path);
    void closeInventory();

    // The edits not yet saved, kept recoverable once the working copy is claimed (the window
    // program claims it; programs with a private working copy need not).
    UnsavedWork& unsavedWork() { return unsaved_; }
    // Binds what a program that ended without saving left in the working copy, as the
    // unsaved state of the note's inventory: CurrentFile and the kind follow the note, the
    // results are stale, and saving replaces the file only if it is still as it was then.
    FileResult recoverInventory(const store::UnsavedWorkNote& note);
    // Gives those edits up: the note and the working copy are removed.
    void discardUnsaved();

    // Named edits.
    // Whether an edit of a site field makes the stored results stale: the one rule every
    // path that edits the site row follows. Every field is an input of the calculation but
    // the notes.
    static bool MakesResultsStale(store::SiteField field);
    // The site row; each edit makes the results stale as MakesResultsStale says.
    void setSiteField(store::SiteField field, const store::Value& value);
    store::Value siteField(store::SiteField field);
    // Species n (1 to 3) of the fuel composition: its code and name; nothing clears it, with
    // its percent and average diameter (store::SetAreaSpecies).
    void chooseSpecies(int n, const std::optional<store::SpeciesChoice>& species);
    void chooseAgeClass(const std::optional<store::AgeClassChoice>& ageClass);
    // The coefficient set the inventory is calculated with; the results become stale.
    void chooseCoefficientSet(const std::string& name);
    std::string coefficientSet();
    // The site row as stored, and putting it back so: taking back a site edit.
    store::SiteImage captureSite();
    void restoreSite(const store::SiteImage& image);
    // The inventory's free remarks (SiteField::Notes).
    std::string notes();
    void setNotes(const std::string& text);
    std::int64_t addPlot();
    // Nothing when no plot has that ID (nothing is added then).
    std::optional<std::int64_t> duplicatePlot(std::int64_t sourceId);
    void deletePlot(std::int64_t plotId);
    // A field of the plot grid or of a tally line.
    // In a photo series inventory a plot value changed by hand is no longer the book's:
    // the plot's photo label says so, once.
    void editPlotCell(std::int64_t plotId, store::PlotField field, const store::Value& value);
    void editLineCell(std::int64_t lineId, store::LineField field, const store::Value& value);
    void setLineSpecies(std::int64_t lineId, const store::SpeciesChoice& species);
    void clearLine(std::int64_t lineId);
    // A photo series plot's values as taken from photos.
    void setPlotPhotoValues(std::int64_t plotId, const store::PlotPhotoValues& values);

    // Taking a plot's values from photos: the selection window writes them as its boxes
    // are clicked (setPlotPhotoValues, each write a change of the plot that makes the
    // results stale). Cancelled, the plot is put back from the image taken when it began,
    // and the inputs being as they were then, so is the staleness of the results.
    struct PlotPhotosBegun {
        std::int64_t plotId = 0;
        store::PlotImage plot;
        bool resultsStale = false;
    };
    // Nothing when no plot has that ID.
    std::optional<PlotPhotosBegun> beginPlotPhotos(std::int64_t plotId);
    void cancelPlotPhotos(const PlotPhotosBegun& begun);

    // Taking a cell edit back: what an edit of a plot grid cell replaces, the field's value
    // and, where the edit marks a photo series plot as changed by hand, the plot's book
    // mark; nothing when no plot has that ID. Putting it back says the plot changed.
    struct PlotCellBefore {
        store::Value value;
        std::optional<store::PlotBookMark> mark;
    };
    std::optional<PlotCellBefore> plotCellBefore(std::int64_t plotId, store::PlotField field);
    void restorePlotCell(std::int64_t plotId, store::PlotField field, const PlotCellBefore& before);
    // A field of a tally line as stored; nothing when there is no such line.
    std::optional<store::Value> lineField(std::int64_t lineId, store::LineField field);
    // What edits are named by: a plot's number as text (empty when it has none), a tally
    // line's place among its plot's lines (0 first).
    std::string plotNumber(std::int64_t plotId);
    std::optional<std::int64_t> linePosition(std::int64_t lineId);

    // Taking an edit back: the rows an edit is about to change, and putting them back as
    // they were (under their own keys, so the working copy is as it was).
    std::optional<store::PlotImage> capturePlot(std::int64_t plotId);
    std::optional<store::RowImage> captureLine(std::int64_t lineId);
    // Restoring a plot that is still there puts back its fields and lines.
    void restorePlot(const store::PlotImage& image);
    void restoreLine(const store::RowImage& image);

    // The steps of a run (RunInventory in InventoryRun.h puts them together for every
    // front end). The validation input as the stored fields show it.
    calc::ValidationInput storedValidationInput();
    // Whatever would stop calculate(), found without calculating into the working copy.
    calc::CalcOutcome checkCalculation();
    // Calculates into the working copy. A stopped run stores nothing and leaves the
    // results stale; so does one `proceed` cancels (CalcOutcome::cancelled).
    calc::CalcOutcome calculate(const calc::ProceedToWrite& proceed = {});

private:
    void notify(ChangeKind kind, std::int64_t plotId = 0);
    void setStale(bool stale);
    void siteFieldChanged(store::SiteField field);
    std::int64_t plotOfLine(std::int64_t lineId);

    ProgramValues values_;
    Settings& settings_;
    store::WorkingCopy work_;
    InventoryFiles files_;
    UnsavedWork unsaved_;
    Listener listener_;
    bool stale_ = false;
};

} // namespace sorrelby::app
