#pragma once
#include <QObject>
#include <QString>

class QAbstractItemView;

namespace sorrelby::app::ui {

// The selected cells of a table as a spreadsheet takes them: a line of the column headings,
// then a line per selected row, cells parted by tabs; cells of the selection's rectangle
// that are not selected are left empty. Tabs and line breaks inside a text become blanks.
QString SelectedCellsText(const QAbstractItemView& view);

// Ctrl+C (the platform's Copy key) on the table it is installed on puts its selected cells
// on the clipboard as above.
class CellCopyFilter : public QObject {
    Q_OBJECT
public:
    explicit CellCopyFilter(QAbstractItemView* view);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* view_;
};

} // namespace sorrelby::app::ui
