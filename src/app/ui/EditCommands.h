#pragma once
#include "app/InventorySession.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <string>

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

// A change to a plot's own fields (a cell of the plot grid, the values taken from photos):
// made again by `change`, taken back from the plot's image before it.
class PlotChangedEdit : public SessionEdit {
public:
    using Change = std::function<void(InventorySession&)>;
    PlotChangedEdit(InventorySession& session, store::PlotImage before, Change change, const QString& text,
                    Report report);

private:
    void apply() override;
    void revert() override;
    store::PlotImage image_;
    Change change_;
};

// A change to one tally line (a cell, its species, clearing it): made again by `change`,
// taken back from the line's image before it.
class LineChangedEdit : public SessionEdit {
public:
    using Change = std::function<void(InventorySession&)>;
    LineChangedEdit(InventorySession& session, store::RowImage before, Change change, const QString& text,
                    Report report);

private:
    void apply() override;
    void revert() override;
    store::RowImage image_;
    Change change_;
};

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

// A change to the site row beyond one field (a species or the age class chosen): made
// again by `change`, taken back from the row's image before it.
class SiteChangedEdit : public SessionEdit {
public:
    using Change = std::function<void(InventorySession&)>;
    SiteChangedEdit(InventorySession& session, store::SiteImage before, Change change, const QString& text,
                    Report report);

private:
    void apply() override;
    void revert() override;
    store::SiteImage image_;
    Change change_;
};

} // namespace sorrelby::app::ui
