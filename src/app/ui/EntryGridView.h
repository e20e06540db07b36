#pragma once
#include <QStyledItemDelegate>
#include <QTableView>

namespace sorrelby::app::ui {

class GridTableModel;

// An entry grid: a table view over a GridTableModel whose cells take the input masks and
// maximum lengths of their columns.
class EntryGridView : public QTableView {
    Q_OBJECT
public:
    explicit EntryGridView(QWidget* parent = nullptr);
    // Stores the cell being edited, if any, and ends its edit (as leaving the cell does).
    void commitPendingEdit();
    // Column widths from the columns' design widths (twips), never narrower than the caption,
    // than a loading of several hundred tons per acre, or than the labels the rows hold.
    void applyDesignWidths();
    void setModel(QAbstractItemModel* model) override;
    // Header height for this many caption lines.
    void setHeadingLines(int lines);

private:
    // Widens the label columns to the longest text of rows first to last (never narrows).
    void fitLabelColumns(int first, int last);
};

// Editor of one cell: a line edit with the column's maximum length, and for a column with
// an input mask of digit places only that many digits.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Pixels for a length in twips on `widget`'s screen.
int TwipsToPixels(const QWidget* widget, int twips);

} // namespace sorrelby::app::ui
