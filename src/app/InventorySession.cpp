/*
 * Implements the session over one working copy. Every edit writes through the store functions on
 * db() and then reports through notify. When the working copy is claimed and bound, notify records
 * the edit as unsaved work, and it always forwards the change to the listener. noteInputChanged
 * adds setStale(true), so input edits make the results stale, and calculate clears staleness only
 * when it succeeds. File operations that bind or unbind an inventory set stale_ directly and
 * announce ChangeKind::Inventory.
 */
#include "InventorySession.h"

#include "CoefficientSetFiles.h"
#include "EntryRules.h"
#include "calc/Validation.h"
#include "store/InventoryRecords.h"
#include "store/MaterialRows.h"
#include "store/PlotEditing.h"
#include "store/PlotRows.h"
#include "store/SiteParameters.h"

namespace sorrelby::app {

// work_ and unsaved_ are built from values_.files, and files_ takes values_ and work_. The member
// order (values_, settings_, work_, files_, unsaved_) ensures each is constructed before it is
// used here.
InventorySession::InventorySession(ProgramValues values, Settings& settings)
    : values_(std::move(values)), settings_(settings), work_(values_.files), files_(values_, work_, settings),
      unsaved_(values_.files) {}

InventorySession::~InventorySession() {
    // Only this program's own note: one left by a program that died stays for the next start.
    if (unsaved_.note()) unsaved_.clear();
}

void InventorySession::notify(ChangeKind kind, std::int64_t plotId) {
    // Every edit of the inputs (and the notes) passes here; what the program itself writes
    // (results, another inventory) is not an edit the user could lose.
    if (unsaved_.claimed() && work_.isBound()) {
        // The recorded identity is the working copy's source identity when it has a source, else
        // store::identityOf the current file.
        const UnsavedWork::Inventory inventory{values_.CurrentFile, values_.InventoryKind,
                                               work_.source().empty() ? store::identityOf(values_.CurrentFile)
                                                                      : work_.sourceIdentity()};
        switch (kind) {
        case ChangeKind::Site: unsaved_.editedSite(inventory); break;
        case ChangeKind::PlotAdded:
        case ChangeKind::PlotRemoved:
        case ChangeKind::Plot:
        // All four plot-level kinds record the plot ID they carry, so adding, removing or editing
        // a plot or its lines all mark that plot as edited.
        case ChangeKind::PlotLines: unsaved_.editedPlot(inventory, plotId); break;
        case ChangeKind::Inventory:
        case ChangeKind::Results:
        case ChangeKind::Staleness:
        // These kinds leave the unsaved record untouched.
        case ChangeKind::Inputs: break;
        }
    }
    // The listener hears every change, whether it was recorded or not.
    if (listener_) listener_({kind, plotId});
}

void InventorySession::setStale(bool stale) {
    // The early return means a run of edits announces Staleness only once, when the flag actually
    // flips.
    if (stale_ == stale) return;
    stale_ = stale;
    notify(ChangeKind::Staleness);
}

void InventorySession::noteInputChanged(const InventoryChange& change) {
    notify(change.kind, change.plotId);
    // The edit is announced before the staleness. The first edit after a calculation therefore
    // sends, say, Plot then Staleness, and later edits send only Plot.
    setStale(true);
}

// ---------------------------------------------------------------- files

FileResult InventorySession::createInventory() {
    // The unsaved record is cleared first, whatever CreateInventory then returns.
    unsaved_.clear();
    FileResult r = files_.CreateInventory();
    if (r.ok && work_.isBound()) {
        const std::string set = settings_.value(settings::CoefficientSet, "");
        // An empty default setting leaves the field as created. This write bypasses setSiteField,
        // so it sends no Site notice of its own.
        if (!set.empty()) store::WriteAreaField(db(), store::SiteField::CoefficientSet, set);
    }
    // A new inventory has no results yet; an open one's may predate its inputs.
    stale_ = work_.isBound();
    notify(ChangeKind::Inventory);
    return r;
}

FileResult InventorySession::openInventory() {
    unsaved_.clear();
    FileResult r = files_.OpenInventory();
    if (r.ok && work_.isBound()) {
        // Said before the next calculation replaces the results; a lookup that cannot be
        // read says nothing here, the calculation will tell.
        std::string notice;
        try {
            // Any exception leaves notice empty, so the status keeps only the text from
            // InventoryFiles.
            notice = CoefficientNotice(db(), values_.LookupFile());
        } catch (const std::exception&) {
        }
        // A non-empty status gets the notice after ". ": for example, status "Opened" and notice
        // "N" give "Opened. N".
        if (!notice.empty()) r.status = r.status.empty() ? notice : r.status + ". " + notice;
    }
    stale_ = work_.isBound();
    notify(ChangeKind::Inventory);
    return r;
}

FileResult InventorySession::saveInventory() {
    FileResult r = files_.SaveInventory();
    // A failed save keeps the unsaved record, so the edits stay recoverable.
    if (r.ok) unsaved_.clear();
    return r;
}

FileResult InventorySession::saveInventoryAs(const std::filesystem::path& path) {
    FileResult r = files_.SaveInventoryAs(path);
    if (r.ok) {
        unsaved_.clear();
        // Save As rebinds the file, so listeners get an Inventory notice; a plain save announces
        // nothing.
        notify(ChangeKind::Inventory);
    }
    return r;
}

FileResult InventorySession::recoverInventory(const store::UnsavedWorkNote& note) {
    // CurrentFile and the kind follow the note before recovery is tried, and they stay set even if
    // it fails.
    values_.CurrentFile = note.inventory;
    values_.InventoryKind = note.kind;
    const store::OpenResult recovered = work_.recover(note.inventory, note.file);
    FileResult r;
    r.ok = recovered.ok;
    r.message = recovered.message;
    // Unsaved still: a second crash before the save offers them again.
    if (r.ok) unsaved_.resume(note);
    stale_ = work_.isBound();
    notify(ChangeKind::Inventory);
    return r;
}

void InventorySession::discardUnsaved() {
    // Without a claim there is no note to give up, so nothing changes and nothing is announced.
    if (!unsaved_.claimed()) return;
    unsaved_.clear();
    work_.discard();
    stale_ = false;
    notify(ChangeKind::Inventory);
}

void InventorySession::closeInventory() {
    unsaved_.clear();
    files_.CloseInventory();
    stale_ = false;
    notify(ChangeKind::Inventory);
}

// ---------------------------------------------------------------- edits

bool InventorySession::MakesResultsStale(store::SiteField field) {
    // The notes are free remarks: no calculation reads them.
    return field != store::SiteField::Notes;
}

void InventorySession::siteFieldChanged(store::SiteField field) {
    // A notes edit is announced as a Site change but leaves the staleness as it was.
    if (MakesResultsStale(field)) noteInputChanged({ChangeKind::Site});
    else notify(ChangeKind::Site);
}

void InventorySession::setSiteField(store::SiteField field, const store::Value& value) {
    store::WriteAreaField(db(), field, value);
    siteFieldChanged(field);
}

store::Value InventorySession::siteField(store::SiteField field) {
    return store::ReadAreaField(db(), field);
}

void InventorySession::chooseSpecies(int n, const std::optional<store::SpeciesChoice>& species) {
    store::SetAreaSpecies(db(), n, species);
    noteInputChanged({ChangeKind::Site});
}

void InventorySession::chooseAgeClass(const std::optional<store::AgeClassChoice>& ageClass) {
    store::SetAreaAgeClass(db(), ageClass);
    noteInputChanged({ChangeKind::Site});
}

void InventorySession::chooseCoefficientSet(const std::string& name) {
    // Goes through setSiteField, so a new coefficient set makes the results stale like any field
    // other than the notes.
    setSiteField(store::SiteField::CoefficientSet, name);
}

std::string InventorySession::coefficientSet() {
    const store::Value v = siteField(store::SiteField::CoefficientSet);
    const auto* text = std::get_if<std::string>(&v);
    // A stored value that is not text yields an empty name.
    return text ? *text : std::string();
}

store::SiteImage InventorySession::captureSite() {
    return store::CaptureSite(db());
}

void InventorySession::restoreSite(const store::SiteImage& image) {
    store::RestoreSite(db(), image);
    noteInputChanged({ChangeKind::Site});
}

std::string InventorySession::notes() {
    return store::ReadInventoryNotes(db());
}

void InventorySession::setNotes(const std::string& text) {
    store::WriteInventoryNotes(db(), text);
    siteFieldChanged(store::SiteField::Notes);
}

std::int64_t InventorySession::addPlot() {
    const std::int64_t id = store::AddPlot(db());
    noteInputChanged({ChangeKind::PlotAdded, id});
    return id;
}

std::optional<std::int64_t> InventorySession::duplicatePlot(std::int64_t sourceId) {
    const auto id = store::DupPlot(db(), sourceId);
    if (id) noteInputChanged({ChangeKind::PlotAdded, *id});
    return id;
}

void InventorySession::deletePlot(std::int64_t plotId) {
    store::DeletePlot(db(), plotId);
    noteInputChanged({ChangeKind::PlotRemoved, plotId});
}

void InventorySession::editPlotCell(std::int64_t plotId, store::PlotField field, const store::Value& value) {
    // The field write and the changed-by-hand mark share one transaction. If either throws before
    // commit, neither is kept and no notice goes out.
    store::Transaction tx(db());
    store::PlotRows(db()).setField(plotId, field, value);
    if (entry::PhotoOverrideApplies(values_.InventoryKind, field))
        store::MarkPlotChangedByHand(db(), plotId, entry::LabelChangedByHand(store::PlotPhotoLabel(db(), plotId)));
    tx.commit();
    noteInputChanged({ChangeKind::Plot, plotId});
}

std::int64_t InventorySession::plotOfLine(std::int64_t lineId) {
    // A line whose plot is not found reports plot 0.
    return store::PlotOfTallyLine(db(), lineId).value_or(0);
}

void InventorySession::editLineCell(std::int64_t lineId, store::LineField field, const store::Value& value) {
    store::MaterialRows(db()).setField(lineId, field, value);
    // The owning plot is looked up after the write, so the notice names the line's plot as it is
    // then.
    noteInputChanged({ChangeKind::PlotLines, plotOfLine(lineId)});
}

void InventorySession::setLineSpecies(std::int64_t lineId, const store::SpeciesChoice& species) {
    store::SetLineSpecies(db(), lineId, species);
    noteInputChanged({ChangeKind::PlotLines, plotOfLine(lineId)});
}

void InventorySession::clearLine(std::int64_t lineId) {
    store::ClearMaterialLine(db(), lineId);
    noteInputChanged({ChangeKind::PlotLines, plotOfLine(lineId)});
}

void InventorySession::setPlotPhotoValues(std::int64_t plotId, const store::PlotPhotoValues& values) {
    store::WritePlotPhotoValues(db(), plotId, values);
    noteInputChanged({ChangeKind::Plot, plotId});
}

std::optional<InventorySession::PlotPhotosBegun> InventorySession::beginPlotPhotos(std::int64_t plotId) {
    auto image = store::CapturePlot(db(), plotId);
    if (!image) return std::nullopt;
    // The plot image and the current staleness are taken together, so cancelling can put back
    // both.
    return PlotPhotosBegun{plotId, std::move(*image), resultsStale()};
}

void InventorySession::cancelPlotPhotos(const PlotPhotosBegun& begun) {
    // Unlike other edits, this restore does not force staleness: it notifies Plot and then sets
    // staleness back to its value at the start.
    store::RestorePlot(db(), begun.plot);
    notify(ChangeKind::Plot, begun.plotId);
    setStale(begun.resultsStale);
}

// ---------------------------------------------------------------- taking edits back

std::optional<InventorySession::PlotCellBefore> InventorySession::plotCellBefore(std::int64_t plotId,
                                                                                 store::PlotField field) {
    auto row = store::PlotRows(db()).read(plotId);
    if (!row) return std::nullopt;
    // The field's value is picked from the read row by store::FieldPosition.
    PlotCellBefore before{std::move(row->values[static_cast<std::size_t>(store::FieldPosition(field))]), {}};
    // The book mark is captured only where editPlotCell would rewrite it, so restorePlotCell
    // rewrites it only in that case.
    if (entry::PhotoOverrideApplies(values_.InventoryKind, field)) before.mark = store::ReadPlotBookMark(db(), plotId);
    return before;
}

void InventorySession::restorePlotCell(std::int64_t plotId, store::PlotField field, const PlotCellBefore& before) {
    store::Transaction tx(db());
    store::PlotRows(db()).setField(plotId, field, before.value);
    // Without a captured mark the edit never touched it, so it is left as it is.
    if (before.mark) store::WritePlotBookMark(db(), plotId, *before.mark);
    tx.commit();
    noteInputChanged({ChangeKind::Plot, plotId});
}

std::optional<store::Value> InventorySession::lineField(std::int64_t lineId, store::LineField field) {
    auto row = store::MaterialRows(db()).read(lineId);
    if (!row) return std::nullopt;
    return std::move(row->values[static_cast<std::size_t>(store::FieldPosition(field))]);
}

std::string InventorySession::plotNumber(std::int64_t plotId) {
    return store::PlotNumberText(db(), plotId);
}

std::optional<std::int64_t> InventorySession::linePosition(std::int64_t lineId) {
    return store::MaterialRows(db()).positionOf(lineId);
}

std::optional<store::PlotImage> InventorySession::capturePlot(std::int64_t plotId) {
    return store::CapturePlot(db(), plotId);
}

std::optional<store::RowImage> InventorySession::captureLine(std::int64_t lineId) {
    return store::CaptureTallyLine(db(), lineId);
}

void InventorySession::restorePlot(const store::PlotImage& image) {
    store::RestorePlot(db(), image);
    // Two notices go out, PlotAdded for the plot row and PlotLines for its lines, and each passes
    // through noteInputChanged.
    noteInputChanged({ChangeKind::PlotAdded, image.plot.key()});
    noteInputChanged({ChangeKind::PlotLines, image.plot.key()});
}

void InventorySession::restoreLine(const store::RowImage& image) {
    store::RestoreTallyLine(db(), image);
    const std::int64_t id = image.key();
    // An image keyed 0 notifies PlotLines for plot 0 without looking up a line.
    noteInputChanged({ChangeKind::PlotLines, id ? plotOfLine(id) : 0});
}

// ---------------------------------------------------------------- calculation

calc::ValidationInput InventorySession::storedValidationInput() {
    return calc::ReadValidationInput(db(), values_.InventoryKind);
}

calc::CalcOutcome InventorySession::checkCalculation() {
    try {
        return calc::CheckCalculation(db(), values_.LookupFile(), values_.InventoryKind);
    } catch (const std::exception& e) {
        // Any exception becomes a failed outcome carrying its message, so callers handle one
        // failure path.
        return {false, e.what()};
    }
}

calc::CalcOutcome InventorySession::calculate(const calc::ProceedToWrite& proceed) {
    calc::CalcOutcome outcome;
    try {
        outcome = calc::CalculateInventory(db(), values_.LookupFile(), values_.InventoryKind, proceed);
    } catch (const std::exception& e) {
        outcome = {false, e.what()};
    }
    if (!outcome.ok) {
        // Nothing of the run was stored: whatever was there still predates the inputs.
        setStale(true);
        return outcome;
    }
    // Results is announced before Staleness turns false, and only on success.
    notify(ChangeKind::Results);
    setStale(false);
    return outcome;
}

} // namespace sorrelby::app
