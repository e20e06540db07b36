#pragma once
#include "ReportPrinting.h"
#include "store/WorkingCopy.h"

#include <QPointer>
#include <QWidget>

#include <filesystem>

class QFont;
class QPaintDevice;
class QPushButton;
class QTextEdit;

namespace sorrelby::report::ui {

class PrintContext;

// The width in pixels of `screen` that holds as much text of the report font as 8 inches
// of paper do, so lines break on screen where they break on paper.
int ScreenLineWidth(const QFont& reportFont, const QPaintDevice* screen);

// frmReportView: shows the report file laid out 8 inches wide, as the printer prints it,
// with a rule where each printed page ends; prints it page by page and saves it as rich
// text. One viewer serves every report (see ReportViewer).
class ReportViewWindow : public QWidget {
    Q_OBJECT
public:
    ReportViewWindow(PrintContext& context, store::ProgramFiles files, QWidget* parent = nullptr);

    // Loads the report file into the view; a file that cannot be read is told to the user
    // and leaves the view as it was. True when loaded.
    bool loadReport(const std::filesystem::path& file);
    // The name "Save Report ..." proposes for the report shown.
    void setProposedName(const QString& name) { proposedName_ = name; }

    QTextEdit* view() const { return rtfView0_; }
    QPushButton* printButton() const { return cmdPrint_; }
    QPushButton* saveButton() const { return cmdSave_; }
    QPushButton* closeButton() const { return cmdClose_; }
    const ReportPrintResult& lastPrint() const { return lastPrint_; }

    static constexpr int kLineWidthTwips = 11520; // 8 inches

private:
    void print();
    void save();

    PrintContext& context_;
    store::ProgramFiles files_;
    std::filesystem::path reportFile_;
    QTextEdit* rtfView0_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    ReportPrintResult lastPrint_;
    QString proposedName_;
};

// The single report viewer: made by the first report, reused by later ones (a new report
// replaces the text), made again after the user closed it.
class ReportViewer {
public:
    ReportViewer(PrintContext& context, store::ProgramFiles files, QWidget* owner = nullptr)
        : context_(context), files_(std::move(files)), owner_(owner) {}
    ~ReportViewer();
    ReportViewer(const ReportViewer&) = delete;
    ReportViewer& operator=(const ReportViewer&) = delete;

    // Loads the temporary report file and shows the viewer without blocking; "Save Report
    // ..." will propose `proposedName`.
    ReportViewWindow* showReport(const QString& proposedName = {});
    ReportViewWindow* window() const { return window_; }

private:
    PrintContext& context_;
    store::ProgramFiles files_;
    QWidget* owner_;
    QPointer<ReportViewWindow> window_;
};

} // namespace sorrelby::report::ui
