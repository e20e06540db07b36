/*
 * Builds a title row: the program name in bold at the given size, and a small "TM" whose top lines
 * up with the name's capitals, pushed left by a stretch.
 */
#include "ProgramTitle.h"

#include "ProgramInfo.h"

#include <QHBoxLayout>
#include <QLabel>

namespace sorrelby::app::ui {

ProgramTitle::ProgramTitle(qreal pointSize, QWidget* parent) : QWidget(parent) {
    auto* name = new QLabel(ProgramName(), this);
    name->setObjectName(QStringLiteral("lblProductName"));
    QFont big = name->font();
    big.setPointSizeF(pointSize);
    big.setBold(true);
    name->setFont(big);
    auto* mark = new QLabel(QStringLiteral("TM"), this);
    QFont small = mark->font();
    // The mark is a quarter of the name's size but never below 6.5 points: a 12-point name gets
    // 6.5, a 40-point name 10.
    small.setPointSizeF(std::max<qreal>(6.5, pointSize / 4));
    mark->setFont(small);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(name, 0, Qt::AlignBottom);
    // Raised to the cap height of the name.
    const int raise = QFontMetrics(big).ascent() - QFontMetrics(big).capHeight();
    // The top-aligned mark is pushed down by the ascent minus the cap height, so its top meets the
    // tops of the capitals.
    mark->setContentsMargins(0, raise, 0, 0);
    layout->addWidget(mark, 0, Qt::AlignTop);
    layout->addStretch(1);
}

} // namespace sorrelby::app::ui
