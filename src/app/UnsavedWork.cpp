/*
 * Tracks the working copy's unsaved edits in a note file, but only while this process holds the
 * working-copy claim; until claim succeeds, the note methods do nothing or return nothing. Each
 * edit updates the in-memory note. The file is rewritten only when what the question shows differs
 * from the copy last written. UnsavedWorkQuestion turns a note left behind into the start-up
 * question.
 */
#include "UnsavedWork.h"

#include "store/LocalTime.h"

namespace fs = std::filesystem;

namespace sorrelby::app {

namespace {

// What the question shows of a note: written again only when this changes.
bool sameToTell(const store::UnsavedWorkNote& a, const store::UnsavedWorkNote& b) {
    return a.inventory == b.inventory && a.kind == b.kind && a.file == b.file && a.plots == b.plots &&
           a.siteChanged == b.siteChanged && a.changedAt / 60 == b.changedAt / 60;
}

} // namespace

bool UnsavedWork::claim() {
    // Tried again until got: the program holding it may have ended since.
    if (!claimed()) claim_ = std::make_unique<store::WorkingCopyClaim>(files_.workFile());
    return claim_->held();
}

std::optional<store::UnsavedWorkNote> UnsavedWork::left() const {
    if (!claimed()) return std::nullopt;
    return store::ReadUnsavedWorkNote(files_.unsavedWorkNote());
}

void UnsavedWork::editedPlot(const Inventory& inventory, std::int64_t plotId) {
    edited(inventory, plotId, false);
}

void UnsavedWork::editedSite(const Inventory& inventory) {
    edited(inventory, 0, true);
}

void UnsavedWork::edited(const Inventory& inventory, std::int64_t plotId, bool site) {
    if (!claimed()) return;
    // An edit to a different inventory file starts a new note rather than adding to the old note's
    // plots.
    if (!note_ || note_->inventory != inventory.file) {
        note_ = store::UnsavedWorkNote{};
        note_->inventory = inventory.file;
        note_->kind = inventory.kind;
        note_->file = inventory.identity;
    }
    note_->changedAt = std::time(nullptr);
    // Plot 0 stands for no particular plot and adds nothing to the set.
    if (plotId > 0) note_->plots.insert(plotId);
    if (site) note_->siteChanged = true;
    if (!written_ || !sameToTell(*written_, *note_)) write();
}

void UnsavedWork::resume(const store::UnsavedWorkNote& note) {
    if (!claimed()) return;
    note_ = note;
    write();
}

void UnsavedWork::write() {
    try {
        store::WriteUnsavedWorkNote(files_.unsavedWorkNote(), *note_);
        written_ = note_;
    } catch (const std::exception&) {
        // The edit itself is stored; the note is tried again with the next one.
        written_.reset();
    }
}

void UnsavedWork::clear() {
    note_.reset();
    written_.reset();
    if (!claimed()) return;
    std::error_code ec;
    // The note is forgotten in memory before the claim check, so an unclaimed process also ends
    // with nothing unsaved. A missing file is not an error.
    fs::remove(files_.unsavedWorkNote(), ec);
}

std::string UnsavedWorkQuestion(const store::UnsavedWorkNote& note, std::time_t now) {
    const std::size_t plots = note.plots.size();
    std::string what;
    if (plots > 0) what = std::to_string(plots) + (plots == 1 ? " plot" : " plots");
    if (note.siteChanged) what += what.empty() ? "the site parameters" : " and the site parameters";
    std::string when = "at " + store::LocalTimeText(note.changedAt, "%H:%M");
    // Days are compared as formatted local text. On another day, the note's year-month-day is put
    // before the time, as "on <day> at HH:MM".
    if (store::LocalTimeText(note.changedAt, "%Y-%m-%d") != store::LocalTimeText(now, "%Y-%m-%d"))
        when = "on " + store::LocalTimeText(note.changedAt, "%Y-%m-%d") + " " + when;
    return "Sorrelby closed without saving " + note.inventory.filename().string() + " (" +
           (what.empty() ? std::string("changed ") : what + " changed ") + when + "). Recover those changes?";
}

} // namespace sorrelby::app
