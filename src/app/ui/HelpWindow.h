#pragma once
#include <QWidget>
#include <filesystem>

class QTextBrowser;

namespace sorrelby::app::ui {

// The help file shown in a window of its own, with its links followed inside it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(std::filesystem::path helpFile, QWidget* parent = nullptr);
    // Shows the help at its contents (the top of the page); says so when the file is missing.
    void showContents();
    // Shows the help at one of its sections (an anchor of the page: "entry", "results", ...).
    void showSection(const QString& anchor);
    QTextBrowser* browser() const { return browser_; }

private:
    std::filesystem::path file_;
    QTextBrowser* browser_;
};

} // namespace sorrelby::app::ui
