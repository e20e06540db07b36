#pragma once
#include <QWidget>

namespace sorrelby::app::ui {

// The program's name in large bold type with a small "TM" raised beside it.
class ProgramTitle : public QWidget {
    Q_OBJECT
public:
    ProgramTitle(qreal pointSize, QWidget* parent = nullptr);
};

} // namespace sorrelby::app::ui
