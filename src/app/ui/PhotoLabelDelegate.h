#pragma once
#include "EntryDelegates.h"

namespace sorrelby::app::ui {

// The plot grid's photo column: its cells edit as the other plot cells do and carry a
// button at their right end that opens the photo selection for the row's plot.
class PhotoLabelDelegate : public PlotCellDelegate {
    Q_OBJECT
public:
    using PlotCellDelegate::PlotCellDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The button's place inside a cell.
    static QRect buttonRect(const QRect& cell);

signals:
    void buttonClicked(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace sorrelby::app::ui
