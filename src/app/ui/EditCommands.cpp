/*
 * Implements the undoable edits of an open inventory as QUndoCommands that change the session held
 * in the shared EditContext. SessionCommand's redo and undo wrap each subclass's apply and revert.
 * When the first redo fails, its exception is stored in the context and the command is marked
 * obsolete so the stack drops it. A failure of any later redo or undo goes to stepFailed instead.
 * Most commands keep a before and an after value and write one or the other. PlotAddedCommand and
 * SiteChoiceCommand capture their state during the first run, and SiteFieldCommand merges later
 * edits of one field into one step.
 */
#include "EditCommands.h"

#include <utility>

namespace sorrelby::app::ui {

namespace {

// Edits of one site field merge (QUndoCommand::id); every other edit stands alone.
constexpr int kSiteFieldEditId = 0x5173;

} // namespace

SessionCommand::SessionCommand(EditContext& context, const QString& text) : context_(context) {
    setText(text);
}

void SessionCommand::redo() {
    // made_ turns true only after an apply succeeds, so `first` stays true until one run has
    // worked.
    const bool first = !made_;
    try {
        apply(first);
        made_ = true;
    } catch (const std::exception& e) {
        if (first) {
            // Nothing was made (every session edit is one transaction): the stack drops
            // the command and the edit function rethrows.
            context_.firstRunFailed = std::current_exception();
            setObsolete(true);
        } else if (context_.stepFailed) {
            context_.stepFailed(text(), QString::fromStdString(e.what()), false);
        }
    }
}

// A failed undo is reported with undoing true, and the command stays on the stack.
void SessionCommand::undo() {
    try {
        revert();
    } catch (const std::exception& e) {
        if (context_.stepFailed) context_.stepFailed(text(), QString::fromStdString(e.what()), true);
    }
}

PlotCellCommand::PlotCellCommand(EditContext& context, std::int64_t plotId, store::PlotField field,
                                 InventorySession::PlotCellBefore before, store::Value after, const QString& text)
    : SessionCommand(context, text), plotId_(plotId), field_(field), before_(std::move(before)),
      after_(std::move(after)) {}

// Every run writes after_, so the first run and later redos do the same thing.
void PlotCellCommand::apply(bool) {
    session().editPlotCell(plotId_, field_, after_);
}
void PlotCellCommand::revert() {
    // Reverting writes the recorded before state through restorePlotCell, not a plain value the
    // way apply does.
    session().restorePlotCell(plotId_, field_, before_);
}

LineCellCommand::LineCellCommand(EditContext& context, std::int64_t lineId, store::LineField field, store::Value before,
                                 store::Value after, const QString& text)
    : SessionCommand(context, text), lineId_(lineId), field_(field), before_(std::move(before)),
      after_(std::move(after)) {}

void LineCellCommand::apply(bool) {
    session().editLineCell(lineId_, field_, after_);
}
void LineCellCommand::revert() {
    session().editLineCell(lineId_, field_, before_);
}

LineRowCommand::LineRowCommand(EditContext& context, store::RowImage before, Change change, const QString& text)
    : SessionCommand(context, text), before_(std::move(before)), change_(std::move(change)) {}

void LineRowCommand::apply(bool) {
    // The change runs again on each redo, while revert puts back the whole row image captured
    // before the command was built.
    change_(session());
}
void LineRowCommand::revert() {
    session().restoreLine(before_);
}

PlotAddedCommand::PlotAddedCommand(EditContext& context, Make make, Name named)
    : SessionCommand(context, {}), make_(std::move(make)), named_(std::move(named)) {}

void PlotAddedCommand::apply(bool first) {
    // Later redos restore the image kept from the first run instead of calling make_ again, so the
    // plot comes back under the same key, plotId_.
    if (!first) return session().restorePlot(made_);
    plotId_ = make_(session());
    // The plot as made, with its lines, so Redo brings back this plot.
    auto made = session().capturePlot(plotId_);
    if (made) made_ = std::move(*made);
    // The text is set only on the first run, after the plot exists, because named_ may read the
    // new plot.
    setText(named_(session(), plotId_));
}
void PlotAddedCommand::revert() {
    // Deletes the plot by the key the first run returned.
    session().deletePlot(plotId_);
}

PlotDeletedCommand::PlotDeletedCommand(EditContext& context, store::PlotImage before, const QString& text)
    : SessionCommand(context, text), before_(std::move(before)) {}

void PlotDeletedCommand::apply(bool) {
    // The key comes from the plot row of the image taken before deletion.
    session().deletePlot(before_.plot.key());
}
void PlotDeletedCommand::revert() {
    session().restorePlot(before_);
}

SiteFieldCommand::SiteFieldCommand(EditContext& context, store::SiteField field, store::Value before,
                                   store::Value after, int typingRun, const QString& text)
    : SessionCommand(context, text), field_(field), before_(std::move(before)), after_(std::move(after)),
      typingRun_(typingRun) {}

int SiteFieldCommand::id() const {
    // Every SiteFieldCommand shares this id, so the stack offers each new one to the previous
    // command; mergeWith decides whether it merges.
    return kSiteFieldEditId;
}

bool SiteFieldCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const SiteFieldCommand*>(other);
    // A later edit that failed was not made: nothing to take into this one.
    if (!later || later->isObsolete() || later->field_ != field_ || later->typingRun_ != typingRun_) return false;
    // This command keeps its own before_ and takes the later after_. Example: typing "a" then "b"
    // into an empty box gives before "" and after "ab". Deleting both letters in the same run
    // brings after back to "", which equals before_, so the next line marks the step obsolete.
    after_ = later->after_;
    setObsolete(after_ == before_);
    return true;
}

void SiteFieldCommand::apply(bool) {
    session().setSiteField(field_, after_);
}
void SiteFieldCommand::revert() {
    session().setSiteField(field_, before_);
}

SiteChoiceCommand::SiteChoiceCommand(EditContext& context, Change change, const QString& text)
    : SessionCommand(context, text), change_(std::move(change)) {}

void SiteChoiceCommand::apply(bool first) {
    // before_ is captured only on the first run; later redos reuse it for revert.
    if (first) before_ = session().captureSite();
    change_(session());
    // A pick of what was there already is no step to take back.
    if (first && session().captureSite() == before_) setObsolete(true);
}
void SiteChoiceCommand::revert() {
    session().restoreSite(before_);
}

NotesCommand::NotesCommand(EditContext& context, std::string before, std::string after)
    : SessionCommand(context, QObject::tr("Edit Notes")), before_(std::move(before)), after_(std::move(after)) {}

void NotesCommand::apply(bool) {
    session().setNotes(after_);
}
void NotesCommand::revert() {
    session().setNotes(before_);
}

PlotPhotosCommand::PlotPhotosCommand(EditContext& context, std::int64_t plotId, store::PlotPhotoValues before,
                                     store::PlotPhotoValues after, const QString& text)
    : SessionCommand(context, text), plotId_(plotId), before_(std::move(before)), after_(std::move(after)) {}

// Both values are whole sets of photo values for the plot, so each step replaces the set.
void PlotPhotosCommand::apply(bool) {
    session().setPlotPhotoValues(plotId_, after_);
}
void PlotPhotosCommand::revert() {
    session().setPlotPhotoValues(plotId_, before_);
}

} // namespace sorrelby::app::ui
