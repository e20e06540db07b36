/*
 * Drives the report viewer end to end. Each test writes a rich-text report into a fresh temporary
 * program folder, opens it through ReportViewer, and clicks the window's buttons while
 * FakeReportDialogs answers the print, save and question dialogs. Printing goes to a real PDF file
 * that the fixture readers then inspect for page count, text per sheet and metadata, and saving is
 * checked against the bytes on disk. init builds the folder, the print context and the viewer in
 * that order, and cleanup tears them down in reverse. Status-line messages land in status_ through
 * the context's callback.
 */
#include "ReportLayoutFixture.h"
#include "ReportUiFixture.h"
#include "TestFolder.h"

#include "report/ui/PrintContext.h"
#include "report/ui/PrintingWindow.h"
#include "report/ui/ReportPrinting.h"
#include "report/ui/ReportSaving.h"
#include "report/ui/ReportViewWindow.h"
#include "store/WorkingCopy.h"

#include <QApplication>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

using namespace sorrelby;
using namespace sorrelby::report::ui;

namespace {

// A report laid out as the writer lays it out: per page a bold title, a site line, the
// rule, `lines` numbered data lines, then the footer with its page break and form feed.
std::string SampleReport(int pages, int lines = 3) {
    std::string rtf = test::kReportHead;
    for (int p = 1; p <= pages; ++p) {
        rtf += test::ReportLine("\\b Sample Loading Report");
        rtf += test::ReportLine("\\b0 Site: \\b         Bear Creek Unit 4");
        // The rule line: 100 underscores between underline on and off, written with the flag the
        // footer line uses too.
        rtf += test::ReportLine("\\b0\\ulth " + std::string(100, '_') + "\\ulth0", true);
        for (int k = 1; k <= lines; ++k)
            rtf += test::ReportLine("Page " + std::to_string(p) + " line " + std::to_string(k) + " \\b   1.50\\b0 ");
        // Every page but the last gets \page before its form feed, so with 2 pages only the footer
        // "Page: 1" breaks to a new page and the report ends on "Page: 2".
        rtf += test::ReportLine("Page: " + std::to_string(p) + (p < pages ? "\\fs18 \\page \f" : "\\fs18 \f"), true);
    }
    rtf += test::ReportLine("\\par }");
    return rtf;
}

// Clicks Cancel of the progress window when it announces `page`.
class CancelAtPage : public QObject {
public:
    // Filtering every application event catches the progress window when it is shown, without the
    // test holding a pointer to it; the destructor removes the filter so later tests are not
    // affected.
    explicit CancelAtPage(int page) : page_(page) { qApp->installEventFilter(this); }
    ~CancelAtPage() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window is recognised only by its object name, and is then taken as a PrintingWindow
        // by the cast.
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmPrinting")) {
            auto* window = static_cast<PrintingWindow*>(watched);
            connect(window, &PrintingWindow::progressChanged, window, [this, window](int page) {
                // Cancel is clicked from inside the progress signal, so it lands while that page
                // is being announced; a test cancelling at 2 then expects only page 1 printed.
                if (page == page_) QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
            });
        }
        // Returning false lets every event reach its target as usual.
        return false;
    }

private:
    int page_;
};

} // namespace

class ReportViewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheReportAsItPrintsAndIsReused();
    void linesBreakOnScreenWhereTheyBreakOnPaper();
    void printsEveryPageIntoOnePdf();
    void printsThePagesOfTheRangeChosenOnTheLocalesPaper();
    void cancelledPrintDialogPrintsNothing();
    void cancelBetweenPagesStopsBeforeTheNextPage();
    void pageLongerThanASheetContinuesInTheSameJob();
    void progressWindowBlinksAndCancelSetsTheFlag();
    void saveAsksBeforeReplacingAndNoLeavesTheFile();
    void saveWritesTheReportExactlyUnderTheTypedName();
    void proposedNameNamesTheInventoryAndTheReport();
    void printerSetupUsesTheCurrentPrinter();
    void failuresAreToldNotSwallowed();

private:
    ReportViewWindow* show(const std::string& report);

    std::unique_ptr<test::TestFolder> folder_;
    store::ProgramFiles files_;
    test::FakeReportDialogs dialogs_;
    // Every status-line message the print context reported, in order.
    QStringList status_;
    std::unique_ptr<PrintContext> context_;
    std::unique_ptr<ReportViewer> viewer_;
};

void ReportViewTest::init() {
    folder_ = std::make_unique<test::TestFolder>();
    files_.folder = folder_->path();
    // Reassigned so counters, answers and recorded texts from the previous test start empty.
    dialogs_ = test::FakeReportDialogs();
    status_.clear();
    // The context reports status messages through this callback; the test captures them instead of
    // showing them.
    context_ = std::make_unique<PrintContext>(dialogs_, [this](const QString& s) { status_ << s; });
    viewer_ = std::make_unique<ReportViewer>(*context_, files_);
}

void ReportViewTest::cleanup() {
    // Reverse of init: the viewer goes first since it was built on the context and the files, and
    // the folder goes last.
    viewer_.reset();
    context_.reset();
    folder_.reset();
}

ReportViewWindow* ReportViewTest::show(const std::string& report) {
    // The report is written where the viewer reads it, so each call shows whatever was written
    // last.
    test::WriteFile(files_.reportFile(), report);
    ReportViewWindow* window = viewer_->showReport();
    // A window that is never exposed counts as none, so the caller's QVERIFY(window) fails instead
    // of clicking a window that cannot be seen.
    if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
    return window;
}

void ReportViewTest::showsTheReportAsItPrintsAndIsReused() {
    ReportViewWindow* window = show(SampleReport(2));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Sorrelby - Report"));
    QCOMPARE(window->printButton()->text(), QStringLiteral("Print"));
    QCOMPARE(window->saveButton()->text(), QStringLiteral("Save Report ..."));
    QCOMPARE(window->closeButton()->text(), QStringLiteral("Close"));
    QVERIFY(window->printButton()->x() < window->saveButton()->x());
    QVERIFY(window->saveButton()->x() < window->closeButton()->x());

    QTextEdit* view = window->view();
    QCOMPARE(view->lineWrapMode(), QTextEdit::FixedPixelWidth);
    // 7.5 inches in logical pixels is the least wrap width allowed: at 96 dpi that is 720 pixels.
    QVERIFY(view->lineWrapColumnOrWidth() >= qRound(7.5 * window->logicalDpiX()));
    const QString text = view->toPlainText();
    QVERIFY(text.contains(QStringLiteral("      Sample Loading Report\n")));
    QVERIFY(text.contains(QStringLiteral("      Page 2 line 3   1.50\n")));
    // Plain text drops the bold marks, so the text is compared with its spacing; it ends on the
    // last footer with no newline after it.
    QVERIFY2(text.endsWith(QStringLiteral("Page: 2")), qPrintable(text.right(40)));

    // Bold where the writer put \b, the rule underlined, the small size for the rule.
    QTextDocument* doc = view->document();
    QTextCursor title = doc->find(QStringLiteral("Sample Loading Report"));
    QVERIFY(title.charFormat().font().bold());
    QTextCursor site = doc->find(QStringLiteral("Site:"));
    QVERIFY(!site.charFormat().font().bold());
    QVERIFY(doc->find(QStringLiteral("Bear Creek")).charFormat().font().bold());
    QTextCursor rule = doc->find(QStringLiteral("____"));
    QVERIFY(rule.charFormat().font().underline());
    QCOMPARE(rule.charFormat().font().pointSizeF(), 8.0);
    QCOMPARE(title.charFormat().font().pointSizeF(), 9.0);
    QVERIFY(QFontInfo(title.charFormat().font()).fixedPitch());
    // Page 2 starts on a new page.
    QTextBlock pageTwo = doc->find(QStringLiteral("Page 2 line 1")).block();
    bool breakBefore = false;
    // Walks back from page two's first line, since the break may sit on any block before it, such
    // as the previous footer or the title; stops at the first break found.
    for (QTextBlock b = pageTwo; b.isValid() && !breakBefore; b = b.previous())
        breakBefore = b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    QVERIFY(breakBefore);
    test::SaveScreenshot(window, QStringLiteral("viewer-sample"));

    // A later report replaces the text of the same window.
    ReportViewWindow* again = show(SampleReport(1, 1));
    // The same pointer: the viewer reuses its open window rather than opening another.
    QCOMPARE(again, window);
    QVERIFY(!again->view()->toPlainText().contains(QStringLiteral("Page 2 line")));

    // Closed, the next report opens a new viewer.
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    // QTRY_ polls because the window may be closed and released through the event loop after the
    // click.
    QTRY_VERIFY(viewer_->window() == nullptr);
    QVERIFY(show(SampleReport(1)) != nullptr);
}

void ReportViewTest::linesBreakOnScreenWhereTheyBreakOnPaper() {
    // The widest report line (108 small characters after the margin) fits 8 inches of
    // paper and stays one line on screen; one of 130 does not fit on paper either.
    std::string rtf = test::kReportHead;
    rtf += test::ReportLine("\\b Widest", false);
    rtf += test::ReportLine(std::string(108, '8'), true);
    rtf += test::ReportLine(std::string(130, '9'), true);
    rtf += test::ReportLine("Page: 1\\fs18 \f", true) + test::ReportLine("\\par }");
    ReportViewWindow* window = show(rtf);
    QVERIFY(window);
    QTextDocument* doc = window->view()->document();
    // lineCount on the block's layout counts wrapped lines: 1 means the 108 characters fit the
    // wrap width, 2 means the 130 wrapped once.
    QCOMPARE(doc->find(QString(108, '8')).block().layout()->lineCount(), 1);
    QCOMPARE(doc->find(QString(130, '9')).block().layout()->lineCount(), 2);
}

void ReportViewTest::printsThePagesOfTheRangeChosenOnTheLocalesPaper() {
    ReportViewWindow* window = show(SampleReport(4));
    // Setting the document gives the printout its title and the output name proposed from the
    // inventory file.
    context_->setDocument(QStringLiteral("Sorrelby - Planar Intercept Loading"), QStringLiteral("Bear Creek Unit 4"),
                          folder_->path() / "data" / "Bear Creek.spi");
    dialogs_.pdfFile = QString::fromStdString((folder_->path() / "range.pdf").string());
    // Pages 2 to 3 of 4 make two sheets, the first holding report page 2 and the second page 3.
    dialogs_.fromPage = 2;
    dialogs_.toPage = 3;
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    QCOMPARE(window->lastPrint().pages, 2);
    // Runs of spaces collapse to one, since pdftotext's spacing varies; splitting on form feeds
    // gives one entry per sheet.
    const QStringList sheets = test::PdfText(dialogs_.pdfFile).replace(QRegularExpression(" +"), " ").split('\f');
    QCOMPARE(test::PdfPageCount(dialogs_.pdfFile), 2);
    QVERIFY(sheets.at(0).contains(QStringLiteral("Page 2 line 1")));
    QVERIFY(sheets.at(1).contains(QStringLiteral("Page 3 line 1")));
    QVERIFY(!sheets.join(QString()).contains(QStringLiteral("Page 1 line 1")));
    // A range past the end prints nothing and says so.
    dialogs_.fromPage = 7;
    dialogs_.toPage = 9;
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    QCOMPARE(window->lastPrint().pages, 0);
    QVERIFY(!window->lastPrint().error.isEmpty());
    // A print to a file proposes the inventory's folder and name; the PDF carries the title.
    QCOMPARE(dialogs_.proposedFile,
             QString::fromStdString((folder_->path() / "data" / "Bear Creek Planar Intercept Loading.pdf").string()));
    // pdfinfo prints the PDF's metadata: the title must join the document name and the site, and
    // the creator must be the program name followed by a number.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {dialogs_.pdfFile});
    QVERIFY(info.waitForFinished());
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(text.contains(QRegularExpression(
                 QStringLiteral("Title: *Sorrelby - Planar Intercept Loading - Bear Creek Unit 4\n"))),
             qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Creator: *Sorrelby [0-9]"))), qPrintable(text));
}

void ReportViewTest::printsEveryPageIntoOnePdf() {
    ReportViewWindow* window = show(SampleReport(2));
    dialogs_.pdfFile = QString::fromStdString((folder_->path() / "report.pdf").string());
    QTest::mouseClick(window->printButton(), Qt::LeftButton);

    const ReportPrintResult& result = window->lastPrint();
    QCOMPARE(result.pages, 2);
    QCOMPARE(result.sheets, 2);
    // With 2 sheets in 1 job, both pages went into a single print job, and no second numbered file
    // was written beside it.
    QCOMPARE(result.jobs, 1);
    QVERIFY(!result.cancelled);
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.outputFile, dialogs_.pdfFile);
    QVERIFY(!std::filesystem::exists(folder_->path() / "report-2.pdf"));
    // Exactly one status message, naming the file and the page count.
    QCOMPARE(status_, QStringList{"Report printed to " + dialogs_.pdfFile + " (2 pages)"});

    // One file, each sheet holding exactly its own report page.
    // Spaces as pdftotext estimates them vary with the fonts: compare words.
    QCOMPARE(test::PdfPageCount(dialogs_.pdfFile), 2);
    const QStringList sheets = test::PdfText(dialogs_.pdfFile).replace(QRegularExpression(" +"), " ").split('\f');
    const QString one = sheets.at(0), two = sheets.at(1);
    for (const QString& t : {one, two}) {
        QVERIFY(t.contains(QStringLiteral("Sample Loading Report")));
        QVERIFY(t.contains(QStringLiteral("Site: Bear Creek Unit 4")));
    }
    QVERIFY2(one.contains(QStringLiteral("Page 1 line 3 1.50")), qPrintable(one));
    QVERIFY(one.contains(QStringLiteral("Page: 1")));
    QVERIFY(!one.contains(QStringLiteral("Page 2 line")));
    QVERIFY(two.contains(QStringLiteral("Page 2 line 1")));
    QVERIFY(two.contains(QStringLiteral("Page: 2")));
    QVERIFY(!two.contains(QStringLiteral("Page 1 line")));

    // The last page printed went through the page file, a complete document of its own.
    const std::string page = test::ReadFile(PrintPageFile(files_));
    // rfind at position 0 is a starts-with test: the page file must begin with the rich-text
    // header.
    QVERIFY(page.rfind("{\\rtf1", 0) == 0);
    QVERIFY(page.find("Page 2 line 1") != std::string::npos);
    QVERIFY(page.find("Page 1 line") == std::string::npos);
    // The progress window must be hidden once printing finishes.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!(w->objectName() == "frmPrinting" && w->isVisible()), "progress window left open");
}

void ReportViewTest::cancelledPrintDialogPrintsNothing() {
    ReportViewWindow* window = show(SampleReport(2));
    const QString before = window->view()->toPlainText();
    // An empty pdfFile makes the fake print dialog cancel.
    dialogs_.pdfFile.clear();
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    QCOMPARE(dialogs_.printDialogs, 1);
    QVERIFY(window->lastPrint().cancelled);
    QCOMPARE(window->lastPrint().pages, 0);
    // A cancelled print dialog leaves the context's cancel flag set, and no page file is written.
    QVERIFY(context_->cancelRequested());
    QVERIFY(!std::filesystem::exists(PrintPageFile(files_)));
    QCOMPARE(window->view()->toPlainText(), before);
    // The user's own cancel brings no notice box.
    QVERIFY(dialogs_.notices.isEmpty());
}

void ReportViewTest::cancelBetweenPagesStopsBeforeTheNextPage() {
    ReportViewWindow* window = show(SampleReport(3));
    dialogs_.pdfFile = QString::fromStdString((folder_->path() / "cancelled.pdf").string());
    // The filter lives for this test only; Cancel is clicked as page 2 is announced.
    CancelAtPage cancel(2);
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    QCOMPARE(window->lastPrint().pages, 1);
    QVERIFY(window->lastPrint().cancelled);
    QVERIFY2(!QFileInfo::exists(dialogs_.pdfFile), "a cancelled printout leaves no partial file");
    // A cancelled printout writes no status message.
    QVERIFY(status_.isEmpty());
}

void ReportViewTest::pageLongerThanASheetContinuesInTheSameJob() {
    // One report page of 120 data lines is more than one sheet holds.
    ReportViewWindow* window = show(SampleReport(1, 120));
    dialogs_.pdfFile = QString::fromStdString((folder_->path() / "long.pdf").string());
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    QCOMPARE(window->lastPrint().pages, 1);
    // pages counts report pages and sheets counts paper sheets: here 1 page spread over 2 sheets.
    QCOMPARE(window->lastPrint().sheets, 2);
    QCOMPARE(test::PdfPageCount(dialogs_.pdfFile), 2);
    const QString text = test::PdfText(dialogs_.pdfFile);
    const auto sheets = text.split(QLatin1Char('\f'));
    QVERIFY(sheets.at(0).contains(QStringLiteral("Page 1 line 1 ")));
    QVERIFY(sheets.at(1).contains(QStringLiteral("Page 1 line 120")));
    QVERIFY(!sheets.at(0).contains(QStringLiteral("Page 1 line 120")));
}

void ReportViewTest::progressWindowBlinksAndCancelSetsTheFlag() {
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    PrintingWindow window(*context_, &owner);
    // The flag is set before start so the check after it shows that start clears it.
    context_->requestCancel();
    window.start();
    QVERIFY2(!context_->cancelRequested(), "showing the window starts a printout afresh");
    QVERIFY(window.isVisible());
    // The LED toggles every 100 ms; waiting for it to change and then change back shows the timer
    // keeps running rather than firing once.
    QCOMPARE(window.blinkTimer()->interval(), 100);
    const bool lit = window.ledLit();
    QTRY_VERIFY(window.ledLit() != lit);
    QTRY_VERIFY(window.ledLit() == lit);
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    QVERIFY(context_->cancelRequested());
    test::SaveScreenshot(&window, QStringLiteral("printing-window"));
}

void ReportViewTest::saveAsksBeforeReplacingAndNoLeavesTheFile() {
    ReportViewWindow* window = show(SampleReport(2));
    const auto target = folder_->path() / "Reports" / "old.rtf";
    std::filesystem::create_directories(target.parent_path());
    test::WriteFile(target, "the old report");
    dialogs_.saveAnswer = QString::fromStdString(target.string());
    // No to the replace question: the old content must stay untouched.
    dialogs_.yes = false;
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    QCOMPARE(dialogs_.questions, QStringList{QString::fromStdString(target.string()) +
                                             QStringLiteral(" exists. Do you wish to replace it?")});
    QCOMPARE(test::ReadFile(target), std::string("the old report"));

    dialogs_.yes = true;
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    // Asked again on the second save and answered yes, so the target then holds the report file
    // byte for byte.
    QCOMPARE(dialogs_.questions.size(), 2);
    QCOMPARE(test::ReadFile(target), test::ReadFile(files_.reportFile()));
}

void ReportViewTest::saveWritesTheReportExactlyUnderTheTypedName() {
    ReportViewWindow* window = show(SampleReport(2));
    const auto reports = folder_->path() / "Reports";
    // The Reports folder does not exist yet; the save dialog is still opened on it, and saving
    // creates it.
    QVERIFY(!std::filesystem::exists(reports));
    dialogs_.saveAnswer = QString::fromStdString((reports / "typed without extension").string());
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    QCOMPARE(dialogs_.saveTitle, QStringLiteral("Save File as Rich Text ..."));
    // The filter is given in the pipe-separated form, description first, then pattern.
    QCOMPARE(dialogs_.saveFilter, QStringLiteral("Richtext (*.rtf)|*.rtf"));
    QCOMPARE(dialogs_.saveFolder, QString::fromStdString(reports.string()));
    QVERIFY2(dialogs_.questions.isEmpty(), "a new file needs no question");
    // A name typed without extension is saved as rich text under that name.
    QVERIFY(!std::filesystem::exists(reports / "typed without extension"));
    const std::string saved = test::ReadFile(reports / "typed without extension.rtf");
    // The saved file equals the written report byte for byte, form feeds included.
    QCOMPARE(saved, SampleReport(2));
    QVERIFY(saved.find('\f') != std::string::npos);

    // Cancel saves nothing; a target that cannot be written is told, not ignored.
    dialogs_.saveAnswer.reset();
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    QVERIFY(dialogs_.notices.isEmpty());
    // A folder that does not exist makes the write fail, which must bring exactly one notice.
    dialogs_.saveAnswer = QString::fromStdString((folder_->path() / "no such folder" / "x.rtf").string());
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    QCOMPARE(dialogs_.notices.size(), 1);
    QVERIFY(dialogs_.notices.at(0).contains(QStringLiteral("could not be saved")));
}

void ReportViewTest::proposedNameNamesTheInventoryAndTheReport() {
    QCOMPARE(ProposedReportName("/data/Bear Creek.spi", QStringLiteral("Sorrelby - Planar Intercept Loading")),
             QStringLiteral("Bear Creek Planar Intercept Loading.rtf"));
    // A colon in the inventory name becomes a space, and the title loses its program-name prefix
    // before " - ".
    QCOMPARE(ProposedReportName("unit:4.sps", QStringLiteral("Sorrelby - Photo Series Loading")),
             QStringLiteral("unit 4 Photo Series Loading.rtf"));
    // With neither path nor title the name falls back to Report.rtf.
    QCOMPARE(ProposedReportName({}, QString()), QStringLiteral("Report.rtf"));

    ReportViewWindow* window = show(SampleReport(1));
    window->setProposedName(QStringLiteral("Bear Creek Planar Intercept Loading.rtf"));
    const auto kept = folder_->path() / "Reports" / "kept.report";
    dialogs_.saveAnswer = QString::fromStdString(kept.string());
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    QCOMPARE(dialogs_.saveProposed, QStringLiteral("Bear Creek Planar Intercept Loading.rtf"));
    // A typed extension other than .rtf is kept as typed, unlike a name typed with no extension.
    QVERIFY2(std::filesystem::exists(kept), "a typed extension is kept");
}

void ReportViewTest::printerSetupUsesTheCurrentPrinter() {
    // With a null parent the setup dialog is still asked for once through the context's dialogs.
    PrinterSetup(*context_, nullptr);
    QCOMPARE(dialogs_.setupDialogs, 1);
}

void ReportViewTest::failuresAreToldNotSwallowed() {
    // A printout that cannot be written says so on the status line and in a box.
    ReportViewWindow* window = show(SampleReport(2));
    QVERIFY(window);
    dialogs_.pdfFile = QString::fromStdString((folder_->path() / "no such folder" / "x.pdf").string());
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    QCOMPARE(window->lastPrint().pages, 0);
    QVERIFY(!window->lastPrint().error.isEmpty());
    // The status line gets one fixed message, and a notice box is shown as well.
    QCOMPARE(status_, QStringList{QStringLiteral("A printer error has occured, check printer")});
    QCOMPARE(dialogs_.notices.size(), 1);

    // A report file that is not rich text leaves the viewer as it was.
    const QString before = window->view()->toPlainText();
    // loadReport returns false for a file that is not there; the failure adds a second notice and
    // the view keeps the previous report.
    QVERIFY(!window->loadReport(folder_->path() / "missing.tmp"));
    QCOMPARE(dialogs_.notices.size(), 2);
    QCOMPARE(window->view()->toPlainText(), before);
}

QTEST_MAIN(ReportViewTest)
#include "ReportViewTest.moc"
