/*
 * Shows the report file in a read-only text view whose wrap width matches 8 inches of paper in the
 * report's font, with Print, Save Report and Close buttons. The constructor sets a first width
 * from the default font, and loadReport sets it again from the report's own font. ReportViewer
 * keeps one window through a QPointer: showReport makes the window when none is alive, loads the
 * current report file and raises it.
 */
#include "ReportViewWindow.h"

#include "PrintContext.h"
#include "ReportDialogs.h"
#include "ReportSaving.h"
#include "RtfTextDocument.h"
#include "app/ui/WindowPlacement.h"
#include "report/RtfReader.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace sorrelby::report::ui {

int ScreenLineWidth(const QFont& reportFont, const QPaintDevice* screen) {
    // Text on screen runs wider or narrower than on paper (glyph widths are rounded to
    // whole pixels), so the 8 inches are measured in the report's own characters: as many
    // of them as 8 inches of paper hold, at each size the reports use.
    constexpr int kPaperDpi = 1200;
    // A 1x1 monochrome image set to 1200 dots per inch (about 47244 per meter) is the paint device
    // that gives font metrics at paper resolution.
    QImage paper(1, 1, QImage::Format_Mono);
    paper.setDotsPerMeterX(qRound(kPaperDpi / 0.0254));
    paper.setDotsPerMeterY(qRound(kPaperDpi / 0.0254));
    const QString sample(100, QLatin1Char('0'));
    double widest = 0;
    for (double points : {8.0, 9.0}) {
        QFont font = reportFont;
        font.setPointSizeF(points);
        const double paperInches = QFontMetricsF(font, &paper).horizontalAdvance(sample) / kPaperDpi;
        const double screenPixels = QFontMetricsF(font, screen).horizontalAdvance(sample);
        // This is screen pixels per paper inch for this size, and the larger ratio of the two
        // sizes is kept; e.g. 100 zeros taking 5.5 paper inches and 600 screen pixels give about
        // 109.1.
        if (paperInches > 0) widest = std::max(widest, screenPixels / paperInches);
    }
    // When neither size could be measured, the screen's logical dpi is used as pixels per inch.
    if (widest <= 0) widest = screen->logicalDpiX();
    // 11520 twips / 1440 = 8 inches; at 109.1 pixels per inch that is 872.8, rounded up to 873
    // pixels.
    return qCeil(ReportViewWindow::kLineWidthTwips / 1440.0 * widest);
}

ReportViewWindow::ReportViewWindow(PrintContext& context, store::ProgramFiles files, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), files_(std::move(files)), reportFile_(files_.reportFile()) {
    setObjectName("frmReportView");
    setWindowTitle(QStringLiteral("Sorrelby - Report"));
    setAttribute(Qt::WA_DeleteOnClose);

    rtfView0_ = new QTextEdit(this);
    rtfView0_->setObjectName("rtfView0");
    rtfView0_->setReadOnly(true);
    rtfView0_->setUndoRedoEnabled(false);
    // Lines as long as on paper, so line breaks on screen equal those of the printout.
    rtfView0_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    rtfView0_->setLineWrapColumnOrWidth(ScreenLineWidth(QFont(), this));
    // The margin is an eighth of an inch, e.g. 12 pixels at 96 dpi.
    rtfView0_->document()->setDocumentMargin(qRound(logicalDpiX() / 8.0));
    rtfView0_->setMinimumWidth(320);

    cmdPrint_ = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint_->setObjectName("cmdPrint");
    cmdSave_ = new QPushButton(QStringLiteral("Save Report ..."), this);
    cmdSave_->setObjectName("cmdSave");
    cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
    cmdClose_->setObjectName("cmdClose");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rtfView0_, 1);
    layout->addLayout(buttons);

    connect(cmdPrint_, &QPushButton::clicked, this, &ReportViewWindow::print);
    connect(cmdSave_, &QPushButton::clicked, this, &ReportViewWindow::save);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    // Ctrl+P prints the report shown; Escape closes the viewer as Close does.
    cmdPrint_->setShortcut(QKeySequence::Print);
    cmdPrint_->setToolTip(QStringLiteral("Print the report (Ctrl+P)"));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // The requested width is the wrapped line plus the margin on both sides plus 60 pixels; the
    // height is 700.
    app::ui::PlaceOnScreen(
        this, QSize(rtfView0_->lineWrapColumnOrWidth() + 2 * rtfView0_->document()->documentMargin() + 60, 700));
}

bool ReportViewWindow::loadReport(const std::filesystem::path& file) {
    RtfDocument rtf;
    try {
        rtf = ReadRtfFile(file);
    } catch (const RtfError& e) {
        context_.dialogs().tell(this, QString::fromStdString(e.what()));
        return false;
    }
    DropTrailingBlankPage(rtf);
    QFont reportFont = FontFor(rtf, rtf.defaultFont);
    rtfView0_->setLineWrapColumnOrWidth(ScreenLineWidth(reportFont, this));
    const qreal margin = rtfView0_->document()->documentMargin();
    FillTextDocument(*rtfView0_->document(), rtf, TextDocumentOptions{true});
    // The margin read before filling is put back, so the view keeps the one set in the
    // constructor.
    rtfView0_->document()->setDocumentMargin(margin);
    rtfView0_->moveCursor(QTextCursor::Start);
    // The file is remembered only on success, so Print and Save keep using the last report that
    // loaded.
    reportFile_ = file;
    return true;
}

void ReportViewWindow::print() {
    lastPrint_ = PrintReport(context_, reportFile_, PrintPageFile(files_), this);
}

void ReportViewWindow::save() {
    SaveReport(context_.dialogs(), this, ReportsFolder(files_), reportFile_, proposedName_);
}

ReportViewer::~ReportViewer() {
    // Only a window that still exists is deleted; a window the user closed deleted itself
    // (WA_DeleteOnClose), and the QPointer is then null.
    if (window_) delete window_.data();
}

ReportViewWindow* ReportViewer::showReport(const QString& proposedName) {
    if (!window_) window_ = new ReportViewWindow(context_, files_, owner_);
    // A report that cannot be read leaves the window as it was: it is not shown or raised, and it
    // keeps its old proposed name.
    if (!window_->loadReport(files_.reportFile())) return window_;
    window_->setProposedName(proposedName);
    // Only a hidden window is maximized; one already showing keeps its size and is just brought
    // forward.
    if (!window_->isVisible()) window_->showMaximized();
    window_->raise();
    window_->activateWindow();
    return window_;
}

} // namespace sorrelby::report::ui
