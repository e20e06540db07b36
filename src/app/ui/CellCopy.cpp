/*
 * Turns a view's selected cells into tab-separated text with a heading line, and copies that text
 * on the platform's Copy key. SelectedCellsText files each selected index under its row and column
 * and writes every line over the union of selected columns. CellCopyFilter claims the key on
 * ShortcutOverride so window shortcuts don't take it, then copies on the KeyPress.
 */
#include "CellCopy.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <map>
#include <set>

namespace sorrelby::app::ui {

namespace {

// Tabs and line breaks become blanks so a text cannot break the grid of fields and lines; e.g.
// "a\tb " gives "a b".
QString Cell(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
    return text.trimmed();
}

} // namespace

QString SelectedCellsText(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model || !view.selectionModel()) return {};
    std::set<int> columns;
    // Ordered containers put rows and columns in ascending order, whatever order selectedIndexes
    // returns.
    std::map<int, std::map<int, QString>> rows; // row -> column -> text
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes()) {
        columns.insert(index.column());
        rows[index.row()][index.column()] = Cell(index.data(Qt::DisplayRole).toString());
    }
    if (rows.empty()) return {};
    QStringList lines;
    QStringList heading;
    for (int c : columns) heading << Cell(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    lines << heading.join(QLatin1Char('\t'));
    for (const auto& [row, cells] : rows) {
        QStringList line;
        for (int c : columns) {
            const auto cell = cells.find(c);
            // Selecting (0,1) and (2,3) gives columns {1,3}, so row 0 is "x\t" and row 2 is "\ty":
            // absent cells keep the columns aligned.
            line << (cell == cells.end() ? QString() : cell->second);
        }
        lines << line.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

CellCopyFilter::CellCopyFilter(QAbstractItemView* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
}

bool CellCopyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return false;
    // Claimed before any shortcut of the window, then done on the key press itself.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        // Both event types handled here carry a QKeyEvent.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Copy)) return false;
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            const QString text = SelectedCellsText(*view_);
            // With nothing selected the clipboard is left as it was, but the key is still
            // consumed.
            if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
        }
        return true;
    }
    return false;
}

} // namespace sorrelby::app::ui
