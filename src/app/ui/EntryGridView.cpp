/*
 * Sets up the entry grids' table view and their default cell editor. Both read each column's
 * GridColumnFormat through the GridTableModel being shown; with any other model, they leave widths
 * and editors as Qt makes them. The view sizes columns from design widths in twips, caption lines
 * and cell text. It refits label columns whenever the model resets, changes or gains rows, and it
 * only ever widens them. The delegate gives each line edit its column's length limit, digit
 * validator and alignment.
 */
#include "EntryGridView.h"

#include "GridTableModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace sorrelby::app::ui {

int TwipsToPixels(const QWidget* widget, int twips) {
    const int dpi = widget ? widget->logicalDpiX() : 96;
    // Adding 720, half of 1440, rounds to the nearest pixel: 550 twips at 96 dpi gives 53520/1440,
    // so 37. Without a widget, 96 dpi is assumed.
    return (twips * dpi + 720) / 1440;
}

EntryGridView::EntryGridView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new GridCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed opens the editor on the key typed on a cell, so typing replaces the value
    // without a double-click first.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setAlternatingRowColors(true);
    setWordWrap(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is fixed at one text line plus 8 pixels. EntryTab and fitLabelColumns size from
    // this default.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setMinimumWidth(16);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void EntryGridView::commitPendingEdit() {
    // Outside an edit there is nothing to store.
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The data is stored before the editor is closed; closing first would lose the typed text.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void EntryGridView::applyDesignWidths() {
    auto* grid = qobject_cast<GridTableModel*>(model());
    if (!grid) return;
    const QFontMetrics fm = horizontalHeader()->fontMetrics();
    // Loadings show two decimals: room for "999.99" keeps 10 t/ac and more from "31....".
    const int loading = fontMetrics().horizontalAdvance(QStringLiteral("999.99")) + 12;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const GridColumnFormat& format = grid->format(c);
        int caption = 0;
        for (const auto& line : format.caption)
            caption = std::max(caption, fm.horizontalAdvance(QString::fromStdString(line)));
        // The design width is the floor, but a caption line wider than it wins. For example, 550
        // twips (37 pixels at 96 dpi) with a 50-pixel caption gives 62.
        int width = std::max(TwipsToPixels(this, format.widthTwips), caption + 12);
        if (format.format == NumberFormat::Standard) width = std::max(width, loading);
        setColumnWidth(c, width);
    }
    // On an empty model, last is -1 and no row is read.
    fitLabelColumns(0, grid->rowCount() - 1);
}

void EntryGridView::setModel(QAbstractItemModel* m) {
    QTableView::setModel(m);
    if (!m) return;
    // Each signal refits only the rows it names; a reset refits all of them.
    connect(m, &QAbstractItemModel::modelReset, this, [this] { fitLabelColumns(0, model()->rowCount() - 1); });
    connect(m, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { fitLabelColumns(from.row(), to.row()); });
    connect(m, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitLabelColumns(first, last); });
}

void EntryGridView::fitLabelColumns(int first, int last) {
    auto* grid = qobject_cast<GridTableModel*>(model());
    if (!grid) return;
    const QFontMetrics fm = fontMetrics();
    for (int c = 0; c < grid->columnCount(); ++c) {
        const GridColumnFormat& format = grid->format(c);
        // Number columns, check boxes and hidden columns keep their widths.
        if (format.rightAligned || format.checkBox || isColumnHidden(c)) continue;
        int text = 0;
        // The rows are clamped to the model, so a range reaching past the end stops at the last
        // row.
        for (int r = std::max(first, 0); r <= last && r < grid->rowCount(); ++r)
            text = std::max(text, fm.horizontalAdvance(grid->index(r, c).data().toString()));
        // The photo column's cell button takes about a row's height beside the text.
        const int needed = text + 12 + (format.cellButton ? verticalHeader()->defaultSectionSize() + 4 : 0);
        // A column only ever grows here, so text removed later never narrows it.
        if (needed > columnWidth(c)) setColumnWidth(c, needed);
    }
}

void EntryGridView::setHeadingLines(int lines) {
    const QFontMetrics fm = horizontalHeader()->fontMetrics();
    // For example, three lines at a line spacing of 16 give 58 pixels.
    horizontalHeader()->setFixedHeight(lines * fm.lineSpacing() + 10);
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = qobject_cast<QLineEdit*>(w);
    const auto* grid = qobject_cast<const GridTableModel*>(index.model());
    // Only line edits over a GridTableModel get column rules; any other editor is returned as
    // made.
    if (!edit || !grid) return w;
    const GridColumnFormat& f = grid->format(index.column());
    if (f.maxLength > 0) edit->setMaxLength(f.maxLength);
    if (f.maskDigits > 0) {
        QString mask = QStringLiteral("\\d{0,%1}").arg(f.maskDigits);
        // Two digits with one decimal give "\d{0,2}(\.\d{0,1})?", which takes "", "12", "12." and
        // "12.5" but not "123". The validator is a child of the edit and goes with it.
        if (f.decimals > 0) mask += QStringLiteral("(\\.\\d{0,%1})?").arg(f.decimals);
        const QRegularExpression digits(mask);
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }
    // Number columns are right-aligned in the editor as in the cell.
    edit->setAlignment(f.rightAligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return w;
}

} // namespace sorrelby::app::ui
