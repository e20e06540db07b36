#pragma once
#include "EditCommands.h"
#include "app/InventorySession.h"

#include <QObject>
#include <QUndoStack>

#include <cstdint>
#include <optional>
#include <string>

namespace sorrelby::app::ui {

// The edits the user can make to the open inventory, one function per operation. Each
// pushes one command onto the undo stack, whose redo() makes the edit through the
// inventory session; the session's change notices tell the windows what changed, on the
// edit and on every Undo and Redo. An edit that fails throws the session's error and
// leaves the inventory and the stack as they were. An Undo or Redo that fails empties the
// stack (the steps left no longer match the inventory) and says so by stepFailed().
class InventoryEdits : public QObject {
    Q_OBJECT
public:
    explicit InventoryEdits(InventorySession& session, QObject* parent = nullptr);
    ~InventoryEdits() override;

    InventorySession& session() { return context_.session; }
    QUndoStack& stack() { return stack_; }

    // A cell of the plot grid, of a tally line. A value equal to the stored one is stored
    // all the same (the grids skip those).
    void editPlotCell(std::int64_t plotId, store::PlotField field, const store::Value& value);
    void editLineCell(std::int64_t lineId, store::LineField field, const store::Value& value);
    void setLineSpecies(std::int64_t lineId, const store::SpeciesChoice& species);
    void clearLine(std::int64_t lineId);
    // The new plot's ID.
    std::int64_t addPlot();
    // Nothing when no plot has the source ID (nothing is added then).
    std::optional<std::int64_t> duplicatePlot(std::int64_t sourceId);
    // Nothing happens when no plot has that ID.
    void deletePlot(std::int64_t plotId);
    // A field of the site row; a value the field holds already (9 for 9.0 too) is no edit.
    // Edits of one field in one typing run are one step.
    void setSiteField(store::SiteField field, const store::Value& value, int typingRun);
    void chooseSpecies(int n, const std::optional<store::SpeciesChoice>& species);
    void chooseAgeClass(const store::AgeClassChoice& ageClass);
    // Unchanged notes are no edit.
    void setNotes(const std::string& text);
    // The values a photo series plot took from photos, from `before` (as the plot held
    // them when the selection began). The plot may hold `after` already.
    void takePlotPhotos(std::int64_t plotId, const store::PlotPhotoValues& before, const store::PlotPhotoValues& after);

signals:
    // An Undo or Redo could not be made; the stack was emptied. The text says which step,
    // why, and what it means for the user.
    void stepFailed(const QString& message);

private:
    // Pushes the command (its redo() makes the edit); rethrows its first run's error.
    void run(SessionCommand* command);
    QString plotName(std::int64_t plotId);
    QString lineName(std::int64_t lineId);
    void failed(const QString& text, const QString& message, bool undoing);

    EditContext context_;
    // After the context: the commands go before what they refer to.
    QUndoStack stack_;
    bool clearing_ = false;
};

} // namespace sorrelby::app::ui
