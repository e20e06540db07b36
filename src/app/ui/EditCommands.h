#pragma once
#include "app/InventorySession.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <string>
#include <utility>

namespace sorrelby::app::ui {

// A named edit of the open inventory that can be taken back. It is pushed once its edit
// has been made, so the first redo does nothing; later ones make it again. A failure is
// reported, never thrown: the undo stack cannot stop.
class SessionEdit : public QUndoCommand {
public:
    using Report = std::function<void(const QString& message)>;

    void redo() final;
    void undo() final;

protected:
    SessionEdit(InventorySession& session, const QString& text, Report report);
    virtual void apply() = 0;
    virtual void revert() = 0;
    InventorySession& session_;

private:
    void guarded(void (SessionEdit::*step)());
    Report report_;
    bool done_ = true;
};

// A plot that was added (Add Plot, Duplicate Plot): taken back by deleting it, made again
// from its image, under its own key.
class PlotAddedEdit : public SessionEdit {
public:
    PlotAddedEdit(InventorySession& session, store::PlotImage added, const QString& text, Report report);

private:
    void apply() override;
    void revert() override;
    store::PlotImage image_;
};

// A plot deleted with its tally lines: taken back from its image.
class PlotDeletedEdit : public SessionEdit {
public:
    PlotDeletedEdit(InventorySession& session, store::PlotImage deleted, const QString& text, Report report);

private:
    void apply() override;
    void revert() override;
    store::PlotImage image_;
};

// Puts back what an image was taken of: a plot with its tally lines, one tally line, the
// site row.
void RestoreImage(InventorySession& session, const store::PlotImage& image);
void RestoreImage(InventorySession& session, const store::RowImage& image);
void RestoreImage(InventorySession& session, const store::SiteImage& image);

// A change made again by `change` and taken back from the image of what it changed, taken
// before it.
template <typename Image> class ImageRestoringEdit : public SessionEdit {
public:
    using Change = std::function<void(InventorySession&)>;
    ImageRestoringEdit(InventorySession& session, Image before, Change change, const QString& text, Report report)
        : SessionEdit(session, text, std::move(report)), image_(std::move(before)), change_(std::move(change)) {}

private:
    void apply() override { change_(session_); }
    void revert() override { RestoreImage(session_, image_); }
    Image image_;
    Change change_;
};

// A change to a plot's own fields (a cell of the plot grid, the values taken from photos).
using PlotChangedEdit = ImageRestoringEdit<store::PlotImage>;
// A change to one tally line (a cell, its species, clearing it).
using LineChangedEdit = ImageRestoringEdit<store::RowImage>;
// A change to the site row beyond one field (a species or the age class chosen).
using SiteChangedEdit = ImageRestoringEdit<store::SiteImage>;

// The inventory's notes changed from `before` to `after`.
class NotesEdit : public SessionEdit {
public:
    NotesEdit(InventorySession& session, std::string before, std::string after, Report report);

private:
    void apply() override;
    void revert() override;
    std::string before_, after_;
};

// A field of the site row set from `before` to `after`. The keys typed into one box one
// after another are one edit: a later edit of the same field in the same typing run (the
// box kept the focus) merges into it, and an edit that leaves the field as it was before
// the run goes away.
class SiteFieldEdit : public SessionEdit {
public:
    SiteFieldEdit(InventorySession& session, store::SiteField field, store::Value before, store::Value after,
                  int typingRun, const QString& text, Report report);
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply() override;
    void revert() override;
    store::SiteField field_;
    store::Value before_, after_;
    int typingRun_;
};

} // namespace sorrelby::app::ui
