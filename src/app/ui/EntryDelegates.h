#pragma once
#include "EntryGridView.h"
#include "StatusMode.h"
#include "app/EntryRules.h"
#include "store/PlotEditing.h"
#include "store/PlotRows.h"

#include <vector>

class QKeyEvent;

namespace sorrelby::app::ui {

class GridTableModel;

// Whether a key typed into a cell of `column` is refused by the key filter of its field's
// storage type and digit places; `cell` is the editor's text, cursor and selection (empty
// for a key that begins an edit, which replaces the cell's text). Only typed characters are
// judged; moving keys pass.
bool GridKeyRefused(const GridTableModel& model, int column, const entry::BoxText& cell, const QKeyEvent& key);

// Editors of the plot grid: the key filter by field type.
class PlotCellDelegate : public GridCellDelegate {
    Q_OBJECT
public:
    explicit PlotCellDelegate(QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // As SiteParametersPanel::statusRequested.
    void statusRequested(StatusMode mode, const QString& text);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    mutable const GridTableModel* model_ = nullptr; // the grid whose cells this delegate edits
};

// Editors of the 3-inch-plus grid: the species drop-down list as the only way to set a
// line's species (name and code), the diameter rule (blank is 0, a diameter below 3 is
// refused and the old value stays), and the reminder that a line needs its species first.
class MaterialCellDelegate : public GridCellDelegate {
    Q_OBJECT
public:
    explicit MaterialCellDelegate(QObject* parent);
    void setSpeciesChoices(const std::vector<store::SpeciesChoice>& species) { species_ = species; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    static bool isSpeciesColumn(const QModelIndex& index);
    static bool isDiameterColumn(const QModelIndex& index);

signals:
    // As SiteParametersPanel::statusRequested.
    void statusRequested(StatusMode mode, const QString& text);
    // An edit began in a line without species; the user is sent to its species next.
    void speciesMissing(int row);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void editBegan(const QModelIndex& index);
    std::vector<store::SpeciesChoice> species_;
    mutable const GridTableModel* model_ = nullptr;
};

} // namespace sorrelby::app::ui
