#pragma once
#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

namespace sorrelby::app::ui {

// The file dialogs the windows use. The program shows Qt's dialogs; tests answer instead,
// so nothing ever waits on a dialog nobody can see.
class FileDialogs {
public:
    struct Request {
        QString title;
        QString folder;        // initial folder
        QString fileName;      // proposed file name (may be a full path)
        QString filter;        // "Description|pattern|Description|pattern"
        QString defaultSuffix; // added when the user types a name without one
    };
    virtual ~FileDialogs() = default;
    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const Request& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const Request& request) = 0;
};

// Message boxes: questions with Yes and No or with two answers of their own, and notices
// with OK.
class Asker {
public:
    virtual ~Asker() = default;
    // `defaultButton` is what Enter answers: No for questions whose Yes destroys data.
    virtual bool askYesNo(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& title = {},
                          QMessageBox::StandardButton defaultButton = QMessageBox::Yes) = 0;
    // True for `keep`, the answer that loses nothing: Enter, Escape and the close box give
    // it; only `giveUp` itself gives false.
    virtual bool askKeepOrGiveUp(QWidget* parent, const QString& text, const QString& keep, const QString& giveUp) = 0;
    virtual void tell(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& title = {}) = 0;
};

// "A|a|B|b" as Qt writes filters: "A (a);;B (b)", keeping a description that already names
// its pattern in parentheses as it is.
QString QtFilter(const QString& pipeFilter);

class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> openFile(QWidget* parent, const Request& request) override;
    std::optional<QString> saveFile(QWidget* parent, const Request& request) override;
};

class QtAsker : public Asker {
public:
    bool askYesNo(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& title = {},
                  QMessageBox::StandardButton defaultButton = QMessageBox::Yes) override;
    bool askKeepOrGiveUp(QWidget* parent, const QString& text, const QString& keep, const QString& giveUp) override;
    void tell(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& title = {}) override;
};

// The two together, as the windows receive them.
struct UserDialogs {
    FileDialogs& files;
    Asker& asker;
};

} // namespace sorrelby::app::ui
