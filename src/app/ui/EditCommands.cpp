#include "EditCommands.h"

#include <utility>

namespace sorrelby::app::ui {

namespace {

// Edits of one site field merge (QUndoCommand::id); every other edit stands alone.
constexpr int kSiteFieldEditId = 0x5173;

} // namespace

SessionEdit::SessionEdit(InventorySession& session, const QString& text, Report report)
    : session_(session), report_(std::move(report)) {
    setText(text);
}

void SessionEdit::guarded(void (SessionEdit::*step)()) {
    try {
        (this->*step)();
    } catch (const std::exception& e) {
        if (report_) report_(QString::fromStdString(e.what()));
    }
}

void SessionEdit::redo() {
    if (std::exchange(done_, false)) return;
    guarded(&SessionEdit::apply);
}

void SessionEdit::undo() {
    guarded(&SessionEdit::revert);
}

PlotAddedEdit::PlotAddedEdit(InventorySession& session, store::PlotImage added, const QString& text, Report report)
    : SessionEdit(session, text, std::move(report)), image_(std::move(added)) {}

void PlotAddedEdit::apply() {
    session_.restorePlot(image_);
}
void PlotAddedEdit::revert() {
    session_.deletePlot(image_.plot.key());
}

PlotDeletedEdit::PlotDeletedEdit(InventorySession& session, store::PlotImage deleted, const QString& text,
                                 Report report)
    : SessionEdit(session, text, std::move(report)), image_(std::move(deleted)) {}

void PlotDeletedEdit::apply() {
    session_.deletePlot(image_.plot.key());
}
void PlotDeletedEdit::revert() {
    session_.restorePlot(image_);
}

void RestoreImage(InventorySession& session, const store::PlotImage& image) {
    session.restorePlot(image);
}
void RestoreImage(InventorySession& session, const store::RowImage& image) {
    session.restoreLine(image);
}
void RestoreImage(InventorySession& session, const store::SiteImage& image) {
    session.restoreSite(image);
}

NotesEdit::NotesEdit(InventorySession& session, std::string before, std::string after, Report report)
    : SessionEdit(session, QObject::tr("Edit Notes"), std::move(report)), before_(std::move(before)),
      after_(std::move(after)) {}

void NotesEdit::apply() {
    session_.setNotes(after_);
}
void NotesEdit::revert() {
    session_.setNotes(before_);
}

SiteFieldEdit::SiteFieldEdit(InventorySession& session, store::SiteField field, store::Value before, store::Value after,
                             int typingRun, const QString& text, Report report)
    : SessionEdit(session, text, std::move(report)), field_(field), before_(std::move(before)),
      after_(std::move(after)), typingRun_(typingRun) {}

int SiteFieldEdit::id() const {
    return kSiteFieldEditId;
}

bool SiteFieldEdit::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const SiteFieldEdit*>(other);
    if (!later || later->field_ != field_ || later->typingRun_ != typingRun_) return false;
    after_ = later->after_;
    setObsolete(after_ == before_);
    return true;
}

void SiteFieldEdit::apply() {
    session_.setSiteField(field_, after_);
}
void SiteFieldEdit::revert() {
    session_.setSiteField(field_, before_);
}

} // namespace sorrelby::app::ui
