/*
 * Turns each user edit of the open inventory into one command on the undo stack and reports failed
 * Undo and Redo steps. Each public function reads from the session what the edit will change, as
 * the command's before state, names the step ("Edit ... of Plot 7"), and hands the command to
 * run(). run() pushes it, so its redo() makes the edit, and rethrows any error the first run left
 * in the context. A failing Undo or Redo comes back through context_.stepFailed to failed(), which
 * reports it and empties the stack once the stack is done with that step.
 */
#include "InventoryEdits.h"

#include "EditNames.h"
#include "app/EntryRules.h"

#include <stdexcept>
#include <utility>

namespace sorrelby::app::ui {

using store::SiteField;

namespace {

// Whole numbers and numbers of the same value are the same value: a transect length typed
// as "9" is the 9.0 stored.
bool SameValue(const store::Value& a, const store::Value& b) {
    // Reduces either number alternative to a double; any other alternative gives nothing, and the
    // two values are then compared as they are. So an integer 9 and a double 9.0 are equal, while
    // a number and a string never are.
    const auto number = [](const store::Value& v) -> std::optional<double> {
        if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
        if (const auto* d = std::get_if<double>(&v)) return *d;
        return std::nullopt;
    };
    const auto x = number(a), y = number(b);
    if (x && y) return *x == *y;
    return a == b;
}

// A plot or line that an edit names is gone (the grid showed it a moment ago).
struct RowGone : std::runtime_error {
    explicit RowGone(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// The number in a value, for the class breaks; a value that is neither an integer nor a double
// counts as 0.
double NumberOf(const store::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return 0;
}

} // namespace

InventoryEdits::InventoryEdits(InventorySession& session, QObject* parent) : QObject(parent), context_(session) {
    // The commands report a failed Undo or Redo through the context; this sends every such report
    // to failed().
    context_.stepFailed = [this](const QString& text, const QString& message, bool undoing) {
        failed(text, message, undoing);
    };
}

InventoryEdits::~InventoryEdits() {
    // The commands go first; none may report into this object while they do.
    context_.stepFailed = nullptr;
    stack_.clear();
}

void InventoryEdits::run(SessionCommand* command) {
    // Cleared first, so an error left over from an earlier push is not rethrown here;
    // std::exchange takes the error out and leaves the context empty for the next run.
    context_.firstRunFailed = nullptr;
    stack_.push(command); // runs command->redo(); a failed first run is dropped
    if (auto error = std::exchange(context_.firstRunFailed, nullptr)) std::rethrow_exception(error);
}

void InventoryEdits::failed(const QString& text, const QString& message, bool undoing) {
    QString why = message.trimmed();
    while (why.endsWith(QLatin1Char('.'))) why.chop(1);
    emit stepFailed((undoing ? tr("Could not undo %1: %2. The Undo and Redo steps were cleared.")
                             : tr("Could not redo %1: %2. The Undo and Redo steps were cleared."))
                        .arg(text, why));
    // More than one step can fail before the queued clear runs; every failure is reported, but
    // only the first schedules the clear.
    if (std::exchange(clearing_, true)) return;
    // Not from inside the failed step, which the stack still runs; before the next key.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before the clear, so a failure reported after it schedules a clear of its own.
            clearing_ = false;
            stack_.clear();
            // Whether the inventory still matches its file is not known: Save stays due.
            stack_.resetClean();
        },
        Qt::QueuedConnection);
}

QString InventoryEdits::plotName(std::int64_t plotId) {
    return tr("Plot %1").arg(QString::fromStdString(session().plotNumber(plotId)));
}

QString InventoryEdits::lineName(std::int64_t lineId) {
    return tr("3\"+ Line %1").arg(session().linePosition(lineId).value_or(0) + 1);
}

void InventoryEdits::editPlotCell(std::int64_t plotId, store::PlotField field, const store::Value& value) {
    auto before = session().plotCellBefore(plotId, field);
    // before is empty when the session holds no such plot; RowGone then stops the edit before any
    // command is made.
    if (!before) throw RowGone(tr("The plot is no longer in the inventory."));
    std::array<double, 3> breaks{0, 0, 0};
    // The titles of the fields from LoadingField(4) to LoadingField(7) are built from the site's
    // three class breaks, so those are read; every other field gets zeros.
    if (field >= store::LoadingField(4) && field <= store::LoadingField(7)) {
        breaks = {NumberOf(session().siteField(SiteField::ClassBreak1)),
                  NumberOf(session().siteField(SiteField::ClassBreak2)),
                  NumberOf(session().siteField(SiteField::ClassBreak3))};
    }
    const QString text = tr("Edit %1 of %2").arg(PlotFieldTitle(field, breaks), plotName(plotId));
    run(new PlotCellCommand(context_, plotId, field, std::move(*before), value, text));
}

void InventoryEdits::editLineCell(std::int64_t lineId, store::LineField field, const store::Value& value) {
    auto before = session().lineField(lineId, field);
    if (!before) throw RowGone(tr("The 3\"+ line is no longer in the inventory."));
    const QString text = tr("Edit %1 of %2").arg(LineFieldTitle(field), lineName(lineId));
    run(new LineCellCommand(context_, lineId, field, std::move(*before), value, text));
}

void InventoryEdits::setLineSpecies(std::int64_t lineId, const store::SpeciesChoice& species) {
    // The whole line is captured, not one field, because the species sets name and code together;
    // the captured row is the command's before state.
    auto before = session().captureLine(lineId);
    if (!before) throw RowGone(tr("The 3\"+ line is no longer in the inventory."));
    const QString text = tr("Edit %1 of %2").arg(LineFieldTitle(store::LineField::Species), lineName(lineId));
    run(new LineRowCommand(
        context_, std::move(*before), [lineId, species](InventorySession& s) { s.setLineSpecies(lineId, species); },
        text));
}

void InventoryEdits::clearLine(std::int64_t lineId) {
    auto before = session().captureLine(lineId);
    // A line that is already gone is no edit: nothing is pushed and, unlike setLineSpecies,
    // nothing is thrown.
    if (!before) return;
    const QString text = tr("Clear %1").arg(lineName(lineId));
    run(new LineRowCommand(
        context_, std::move(*before), [lineId](InventorySession& s) { s.clearLine(lineId); }, text));
}

std::int64_t InventoryEdits::addPlot() {
    // The new plot's ID exists only once redo() has run, so the step's name is made by a function
    // given that ID instead of being built here.
    auto* command = new PlotAddedCommand(
        context_, [](InventorySession& s) { return s.addPlot(); },
        [this](InventorySession&, std::int64_t id) { return tr("Add %1").arg(plotName(id)); });
    run(command);
    // Pushed, so the stack holds it (an add merges with nothing).
    return command->plotId();
}

std::optional<std::int64_t> InventoryEdits::duplicatePlot(std::int64_t sourceId) {
    // The name uses the source plot's number, so it can be built before the command runs.
    const QString text = tr("Duplicate %1").arg(plotName(sourceId));
    auto* command = new PlotAddedCommand(
        context_,
        [sourceId](InventorySession& s) {
            const auto id = s.duplicatePlot(sourceId);
            // A missing source throws RowGone from the first run; the catch below turns that into
            // an empty result, while any other error still reaches the caller.
            if (!id) throw RowGone(tr("The plot is no longer in the inventory."));
            return *id;
        },
        [text](InventorySession&, std::int64_t) { return text; });
    try {
        run(command);
    } catch (const RowGone&) {
        return std::nullopt;
    }
    return command->plotId();
}

void InventoryEdits::deletePlot(std::int64_t plotId) {
    // The plot's rows as they are, so Undo puts it back under its own key.
    auto before = session().capturePlot(plotId);
    // Deleting a plot that is no longer there does nothing.
    if (!before) return;
    run(new PlotDeletedCommand(context_, std::move(*before), tr("Delete %1").arg(plotName(plotId))));
}

void InventoryEdits::setSiteField(SiteField field, const store::Value& value, int typingRun) {
    store::Value before = session().siteField(field);
    // A retyped 9 for a stored 9.0 pushes no command, so it adds no Undo step.
    if (SameValue(before, value)) return;
    // A set is picked from a list, not typed.
    const QString text =
        (field == SiteField::CoefficientSet ? tr("Choose %1") : tr("Edit %1")).arg(SiteFieldTitle(field));
    run(new SiteFieldCommand(context_, field, std::move(before), value, typingRun, text));
}

void InventoryEdits::chooseSpecies(int n, const std::optional<store::SpeciesChoice>& species) {
    const QString name = SiteFieldTitle(store::SpeciesCodeField(n));
    // n picks which species field of the site row; an empty choice clears it, and the step is then
    // named "Clear" instead of "Choose".
    run(new SiteChoiceCommand(
        context_, [n, species](InventorySession& s) { s.chooseSpecies(n, species); },
        (species ? tr("Choose %1") : tr("Clear %1")).arg(name)));
}

void InventoryEdits::chooseAgeClass(const store::AgeClassChoice& ageClass) {
    run(new SiteChoiceCommand(
        context_, [ageClass](InventorySession& s) { s.chooseAgeClass(ageClass); },
        tr("Choose %1").arg(SiteFieldTitle(SiteField::AgeClassCode))));
}

void InventoryEdits::setNotes(const std::string& text) {
    std::string before = session().notes();
    if (before == text) return;
    // Unlike the cell edits, unchanged notes push no command.
    run(new NotesCommand(context_, std::move(before), text));
}

void InventoryEdits::takePlotPhotos(std::int64_t plotId, const store::PlotPhotoValues& before,
                                    const store::PlotPhotoValues& after) {
    // Both value sets go to the command, so the step can go back to `before` even when the plot
    // already holds `after`.
    run(new PlotPhotosCommand(context_, plotId, before, after, tr("Photos of %1").arg(plotName(plotId))));
}

} // namespace sorrelby::app::ui
