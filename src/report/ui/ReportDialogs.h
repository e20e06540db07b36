#pragma once
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace sorrelby::report::ui {

// The dialogs and questions of printing and saving reports. The program shows Qt's
// dialogs; tests answer instead, so nothing ever waits on a dialog nobody can see.
class ReportDialogs {
public:
    virtual ~ReportDialogs() = default;
    // The print dialog on `printer`; false when the user cancelled. Printing to a PDF file
    // is offered, for users without a printer.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Paper and orientation of `printer`; false when cancelled.
    virtual bool printerSetup(QWidget* parent, QPrinter& printer) = 0;
    // A file to save to, starting in `folder` with `fileName` proposed; nothing when
    // cancelled. The filter is written "Description|pattern".
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& folder,
                                            const QString& filter, const QString& fileName) = 0;
    // A question with Yes and No, exclamation icon, empty title.
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
    // A notice with OK.
    virtual void tell(QWidget* parent, const QString& text) = 0;
};

class QtReportDialogs : public ReportDialogs {
public:
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    bool printerSetup(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                    const QString& fileName) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
    void tell(QWidget* parent, const QString& text) override;
};

} // namespace sorrelby::report::ui
