#pragma once
#include "app/InventorySession.h"

#include <QString>
#include <QUndoCommand>

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace sorrelby::app::ui {

// What every edit command shares with the edit functions that push it (InventoryEdits):
// the session it changes and where a failure goes. Commands hold ids and values only.
struct EditContext {
    explicit EditContext(InventorySession& s) : session(s) {}
    InventorySession& session;
    // The error of an edit's first run, which the edit function hands to its caller.
    std::exception_ptr firstRunFailed;
    // An edit that could not be taken back (`undoing`) or made again: its text and why.
    std::function<void(const QString& text, const QString& message, bool undoing)> stepFailed;
};

// One edit of the open inventory, made by its redo() through the session and taken back by
// its undo(). The first redo is the edit itself: when it fails, the command is dropped
// (obsolete) and the error reaches the edit function. A later step that fails is told
// through the context; nothing is thrown into the undo stack.
class SessionCommand : public QUndoCommand {
public:
    void redo() final;
    void undo() final;

protected:
    SessionCommand(EditContext& context, const QString& text);
    // Makes the edit; `first` on the run that is the user's edit.
    virtual void apply(bool first) = 0;
    virtual void revert() = 0;
    InventorySession& session() { return context_.session; }

private:
    EditContext& context_;
    bool made_ = false;
};

// A cell of the plot grid: its value, and the photo series mark the edit replaces.
class PlotCellCommand : public SessionCommand {
public:
    PlotCellCommand(EditContext& context, std::int64_t plotId, store::PlotField field,
                    InventorySession::PlotCellBefore before, store::Value after, const QString& text);

private:
    void apply(bool first) override;
    void revert() override;
    std::int64_t plotId_;
    store::PlotField field_;
    InventorySession::PlotCellBefore before_;
    store::Value after_;
};

// A cell of a tally line.
class LineCellCommand : public SessionCommand {
public:
    LineCellCommand(EditContext& context, std::int64_t lineId, store::LineField field, store::Value before,
                    store::Value after, const QString& text);

private:
    void apply(bool first) override;
    void revert() override;
    std::int64_t lineId_;
    store::LineField field_;
    store::Value before_, after_;
};

// A change of a whole tally line (its species with its code, clearing it), taken back from
// the line's row as it was.
class LineRowCommand : public SessionCommand {
public:
    using Change = std::function<void(InventorySession&)>;
    LineRowCommand(EditContext& context, store::RowImage before, Change change, const QString& text);

private:
    void apply(bool first) override;
    void revert() override;
    store::RowImage before_;
    Change change_;
};

// A plot made (Add Plot, Duplicate Plot). The first run makes it and keeps its rows, so a
// later redo brings back the same plot under the same key. `named` gives the text once the
// plot is made (it may name the new plot's number).
class PlotAddedCommand : public SessionCommand {
public:
    using Make = std::function<std::int64_t(InventorySession&)>;
    using Name = std::function<QString(InventorySession&, std::int64_t plotId)>;
    PlotAddedCommand(EditContext& context, Make make, Name named);
    std::int64_t plotId() const { return plotId_; }

private:
    void apply(bool first) override;
    void revert() override;
    Make make_;
    Name named_;
    std::int64_t plotId_ = 0;
    store::PlotImage made_;
};

// A plot deleted with its tally lines; taken back from its rows as they were.
class PlotDeletedCommand : public SessionCommand {
public:
    PlotDeletedCommand(EditContext& context, store::PlotImage before, const QString& text);

private:
    void apply(bool first) override;
    void revert() override;
    store::PlotImage before_;
};

// A field of the site row set from `before` to `after`. The keys typed into one box one
// after another are one edit: a later edit of the same field in the same typing run (the
// box kept the focus) merges into it, and an edit that leaves the field as it was before
// the run goes away.
class SiteFieldCommand : public SessionCommand {
public:
    SiteFieldCommand(EditContext& context, store::SiteField field, store::Value before, store::Value after,
                     int typingRun, const QString& text);
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(bool first) override;
    void revert() override;
    store::SiteField field_;
    store::Value before_, after_;
    int typingRun_;
};

// A choice that sets several fields of the site row together (a species with its name,
// percent and diameter; the age class with its name), taken back from the row as it was
// before. A choice that changes nothing is no step.
class SiteChoiceCommand : public SessionCommand {
public:
    using Change = std::function<void(InventorySession&)>;
    SiteChoiceCommand(EditContext& context, Change change, const QString& text);

private:
    void apply(bool first) override;
    void revert() override;
    Change change_;
    store::SiteImage before_;
};

// The inventory's notes changed from `before` to `after`.
class NotesCommand : public SessionCommand {
public:
    NotesCommand(EditContext& context, std::string before, std::string after);

private:
    void apply(bool first) override;
    void revert() override;
    std::string before_, after_;
};

// The values a photo series plot took from photos, from `before` to `after`.
class PlotPhotosCommand : public SessionCommand {
public:
    PlotPhotosCommand(EditContext& context, std::int64_t plotId, store::PlotPhotoValues before,
                      store::PlotPhotoValues after, const QString& text);

private:
    void apply(bool first) override;
    void revert() override;
    std::int64_t plotId_;
    store::PlotPhotoValues before_, after_;
};

} // namespace sorrelby::app::ui
