#pragma once
#include "ReportDialogs.h"
#include "app/ui/UserDialogs.h"

namespace sorrelby::report::ui {

// The report dialogs over the main window's file dialogs and message boxes, so the save
// dialog and the questions look like the rest of the program (and tests script them in one
// place); the print and page setup dialogs are Qt's.
class UserReportDialogs : public ReportDialogs {
public:
    explicit UserReportDialogs(app::ui::UserDialogs dialogs) : dialogs_(dialogs) {}

    bool choosePrinter(QWidget* parent, QPrinter& printer) override { return qt_.choosePrinter(parent, printer); }
    bool printerSetup(QWidget* parent, QPrinter& printer) override { return qt_.printerSetup(parent, printer); }
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                    const QString& fileName) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
    void tell(QWidget* parent, const QString& text) override;

private:
    app::ui::UserDialogs dialogs_;
    QtReportDialogs qt_;
};

} // namespace sorrelby::report::ui
