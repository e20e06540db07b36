#pragma once
#include <QPrinter>
#include <QString>

#include <functional>

namespace sorrelby::report::ui {

class ReportDialogs;

// What report printing and graph printing share for the whole run: the current printer,
// the printing cancel flag, the dialogs, and where printer messages go (the main window's
// status line).
class PrintContext {
public:
    using StatusFunction = std::function<void(const QString&)>;

    explicit PrintContext(ReportDialogs& dialogs, StatusFunction status = {});
    PrintContext(const PrintContext&) = delete;
    PrintContext& operator=(const PrintContext&) = delete;

    QPrinter& printer() { return printer_; }
    ReportDialogs& dialogs() { return *dialogs_; }
    void setDialogs(ReportDialogs& dialogs) { dialogs_ = &dialogs; }

    bool cancelRequested() const { return cancel_; }
    void requestCancel() { cancel_ = true; }
    void clearCancel() { cancel_ = false; }

    // An information text for the status line; ignored when nobody listens.
    void showStatus(const QString& text) const;
    void setStatusFunction(StatusFunction status) { status_ = std::move(status); }

private:
    QPrinter printer_{QPrinter::HighResolution};
    ReportDialogs* dialogs_;
    StatusFunction status_;
    bool cancel_ = false;
};

} // namespace sorrelby::report::ui
