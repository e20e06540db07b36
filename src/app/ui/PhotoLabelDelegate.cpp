/*
 * Draws a plot cell's text in the cell's left part and a "..." push button at its right end.
 * Left-button presses and releases inside the button are taken by the delegate; a release emits
 * buttonClicked. All other events go to PlotCellDelegate, so the cell still edits like the others.
 */
#include "PhotoLabelDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace sorrelby::app::ui {

QRect PhotoLabelDelegate::buttonRect(const QRect& cell) {
    // Width is the cell height plus 4, capped at half the cell width. For a cell at x 0, 100 wide
    // and 20 high, w is 24 and the button spans x 76 to 99. For a cell 30 wide it is 15.
    const int w = qMin(cell.height() + 4, cell.width() / 2);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void PhotoLabelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem text = option;
    // The text is clipped to end one pixel before the button, so it never draws underneath it.
    text.rect.setRight(buttonRect(option.rect).left() - 1);
    PlotCellDelegate::paint(painter, text, index);
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* widget = option.widget;
    // With no widget in the option, the application's style draws the button.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool PhotoLabelDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            if (event->type() == QEvent::MouseButtonRelease) emit buttonClicked(index);
            // The press is consumed too, so the base delegate neither selects nor starts an edit
            // on it; only the release emits, so one click gives one signal.
            return true;
        }
    }
    return PlotCellDelegate::editorEvent(event, model, option, index);
}

} // namespace sorrelby::app::ui
