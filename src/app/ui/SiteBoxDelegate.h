#pragma once
#include <QStyledItemDelegate>

namespace sorrelby::app::ui {

// Puts the fields of the site row (SiteRowModel) into the boxes of the site parameters
// panel and takes the boxes' texts back, for a QDataWidgetMapper: text boxes as typed,
// number boxes as numbers (no value when empty), the date box as mm/dd/yyyy over the stored
// yyyy-mm-dd, the species and age class lists by code with their names, the foliage list by
// its typed text. A box that already shows the stored value is left as it is, so a box
// being typed in keeps its cursor and its selection.
//
// A box's text reaches the model only when commit() is called for it: as the panel
// decides, key by key. The delegate itself commits nothing on leaving a box, Enter, Tab or
// Escape.
class SiteBoxDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Stores what `box` shows (through the mapper it is mapped with).
    void commit(QWidget* box) { emit commitData(box); }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace sorrelby::app::ui
