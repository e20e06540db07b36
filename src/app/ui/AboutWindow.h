#pragma once
#include <QDialog>

namespace sorrelby::app::ui {

class Asker;

// "About Sorrelby": the title, the version and table structure, and the system
// information tool when the desktop has one.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    AboutWindow(Asker& asker, QWidget* parent = nullptr);

private:
    void startSystemInfo();
    Asker& asker_;
};

} // namespace sorrelby::app::ui
