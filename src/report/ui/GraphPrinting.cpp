#include "GraphPrinting.h"

#include "PdfFile.h"
#include "PrintContext.h"
#include "PrintingWindow.h"
#include "ReportDialogs.h"
#include "ReportPrinting.h"
#include "ResultChart.h"
#include "ResultCharts.h"
#include "report/InventoryReports.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace sorrelby::report::ui {

namespace {

// The printer's usable corner: the origin of every position on a graph page. A PDF has no
// unprintable edge, so it gets the quarter inch a paper printer keeps free.
constexpr double kMinimumOffsetInches = 0.25;
constexpr double kRuleTopInches = 0.75;
constexpr double kRuleLengthInches = 8.0;

// One chart on a page: where its top left corner goes (inches from the page origin) and
// either a fixed size or the room its own size is fitted into.
struct ChartSlot {
    ResultChart* (ResultCharts::*chart)() const;
    QPointF topLeft;
    QSizeF fixedSize; // empty: the chart's own size
    QSizeF room;      // the largest the chart's own size may take on the sheet
};

struct GraphPage {
    std::vector<ChartSlot> charts;
};

std::vector<GraphPage> PagesOf(GraphSet set) {
    using C = ResultCharts;
    if (set == GraphSet::Loading) {
        return {GraphPage{{{&C::chtTotal, {0.5, 2.5}, {}, {7.5, 7.5}}}},
                GraphPage{{{&C::chtFines, {1.0, 1.0}, {}, {7.0, 4.2}}, {&C::chtLarge, {1.0, 5.3}, {}, {7.0, 4.2}}}}};
    }
    const QSizeF statSize(5.0, 3.2);
    return {GraphPage{{{&C::chtStatA, {1.0, 1.0}, statSize, {}},
                       {&C::chtStatB, {1.0, 4.0}, statSize, {}},
                       {&C::chtStatC, {1.0, 7.0}, statSize, {}}}}};
}

// A chart never laid out on screen (its page of the results tab not shown yet) takes the
// size it has on that page at the main window's first size.
constexpr QSize kUnshownChartPixels(1040, 560);
// Charts of a fixed printed size are laid out this much larger than that size on screen
// and drawn smaller, so their axis labels have room and are not cut short.
constexpr double kFixedSizeLayoutScale = 1.35;

// The chart's size on screen in inches, at the screen's resolution.
QSizeF OwnSizeInches(const ResultChart& view) {
    const double dpiX = view.logicalDpiX(), dpiY = view.logicalDpiY();
    QSizeF px = view.size();
    if (px.width() < view.minimumWidth() || px.height() < view.minimumHeight()) px = kUnshownChartPixels;
    return QSizeF(px.width() / dpiX, px.height() / dpiY);
}

// Draws the chart's scene into `target` (device pixels), laid out for `layoutPixels`
// (screen pixels) so its texts keep their point sizes relative to the bars. The chart is
// put back as it was; no event runs in between, so the screen never shows the change.
void DrawChart(QPainter& painter, const ResultChart& view, const QRectF& target, const QSizeF& layoutPixels) {
    QChart* chart = view.chart();
    const QRectF saved = chart->geometry();
    chart->setGeometry(QRectF(saved.topLeft(), layoutPixels));
    if (chart->layout()) chart->layout()->activate();
    chart->scene()->render(&painter, target, chart->sceneBoundingRect(), Qt::IgnoreAspectRatio);
    chart->setGeometry(saved);
    if (chart->layout()) chart->layout()->activate();
}

class PageWriter {
public:
    PageWriter(QPainter& painter, QPrinter& printer) : painter_(painter), printer_(printer) {
        dpiX_ = printer.logicalDpiX();
        dpiY_ = printer.logicalDpiY();
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Inch);
        origin_ = QPointF(std::max(paint.left(), kMinimumOffsetInches), std::max(paint.top(), kMinimumOffsetInches));
    }

    QPointF origin() const { return origin_; }
    QPointF device(QPointF inches) const {
        return QPointF((origin_.x() + inches.x()) * dpiX_, (origin_.y() + inches.y()) * dpiY_);
    }
    QRectF device(const QRectF& inches) const {
        return QRectF(device(inches.topLeft()), QSizeF(inches.width() * dpiX_, inches.height() * dpiY_));
    }

    // A text line at the running text position, in the printer's default font.
    void line(const QString& text, double points, bool bold) {
        QFont font;
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(font);
        const QFontMetricsF metrics(font, &printer_);
        painter_.setPen(Qt::black);
        painter_.drawText(QPointF(origin_.x() * dpiX_, origin_.y() * dpiY_ + y_ + metrics.ascent()), text);
        y_ += metrics.lineSpacing();
    }

    void header(const QString& title, const GraphPageHeader& h, bool jobStartLine) {
        y_ = 0;
        // The line that starts a print job is small, so the header above the rule stays
        // clear of it on the first page too.
        if (jobStartLine) line(QStringLiteral(" "), 8, false);
        line(QStringLiteral(" "), 14, true);
        line(title, 14, true);
        line(QStringLiteral("Area: ") + h.siteName + QStringLiteral("              Date: ") + h.date, 10, false);
        QPen rule(Qt::black);
        rule.setWidthF(3.0 / 600.0 * dpiY_); // drawing width 3 of a 600-dpi printer
        painter_.setPen(rule);
        painter_.drawLine(device(QPointF(0, kRuleTopInches)), device(QPointF(kRuleLengthInches, kRuleTopInches)));
        // The coefficient set the charted results rest on, small just below the rule and
        // above the first chart (an inch below the origin).
        if (!h.coefficients.isEmpty()) {
            QFont font;
            font.setPointSizeF(9);
            painter_.setFont(font);
            painter_.setPen(Qt::black);
            const QFontMetricsF metrics(font, &printer_);
            const QPointF top = device(QPointF(0, kRuleTopInches + 0.05));
            painter_.drawText(QPointF(top.x(), top.y() + metrics.ascent()),
                              QStringLiteral("Coefficients: ") + h.coefficients);
        }
    }

private:
    QPainter& painter_;
    QPrinter& printer_;
    double dpiX_ = 72, dpiY_ = 72;
    QPointF origin_;
    double y_ = 0; // device pixels below the origin
};

} // namespace

QString GraphTitle(GraphSet set) {
    return set == GraphSet::Loading ? QStringLiteral("Sorrelby -- Loading Graphs")
                                    : QStringLiteral("Sorrelby -- Statistical Graphs");
}

GraphPrintResult DrawGraphPages(QPainter& painter, QPrinter& printer, GraphSet set, const ResultCharts& charts,
                                const GraphPageHeader& header, bool jobStartLine,
                                const std::function<bool()>& betweenCharts) {
    GraphPrintResult result;
    PageWriter page(painter, printer);
    const std::vector<GraphPage> pages = PagesOf(set);
    const PageSpan span = PrintedPages(printer, static_cast<int>(pages.size()));
    if (span.empty()) result.error = QStringLiteral("The graphs have no pages in the range chosen.");
    for (int p = span.first; p <= span.last; ++p) {
        if (p > span.first && !printer.newPage()) {
            result.error = QStringLiteral("The printer could not start a new sheet.");
            return result;
        }
        page.header(GraphTitle(set), header, jobStartLine && p == span.first);
        ++result.sheets;
        for (const ChartSlot& slot : pages[static_cast<std::size_t>(p)].charts) {
            const ResultChart& view = *(charts.*slot.chart)();
            QSizeF size = slot.fixedSize;
            QSizeF layout;
            if (size.isEmpty()) {
                // Its own size, made smaller where the sheet has no room for it.
                size = OwnSizeInches(view);
                const double scale =
                    std::min({1.0, slot.room.width() / size.width(), slot.room.height() / size.height()});
                layout = QSizeF(size.width() * view.logicalDpiX(), size.height() * view.logicalDpiY());
                size *= scale;
            } else {
                layout = QSizeF(size.width() * view.logicalDpiX(), size.height() * view.logicalDpiY()) *
                         kFixedSizeLayoutScale;
            }
            const QRectF inches(slot.topLeft, size);
            DrawChart(painter, view, page.device(inches), layout);
            result.charts << PlacedChart{p - span.first, inches.translated(page.origin())};
            if (betweenCharts && !betweenCharts()) return result;
        }
    }
    return result;
}

GraphPrintResult PrintGraphs(PrintContext& context, GraphSet set, const ResultCharts& charts,
                             const GraphPageHeader& header, QWidget* parent) {
    GraphPrintResult result;
    if (!ChoosePrinter(context, parent) || context.cancelRequested()) {
        result.cancelled = true;
        return result;
    }
    PrintingWindow progress(context, parent);
    progress.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    QPrinter& printer = context.printer();
    const QString file = printer.outputFileName();
    const auto printPages = [&] {
        printer.setFullPage(true);
        QPainter painter;
        if (!painter.begin(&printer)) {
            result.error = file.isEmpty() ? QStringLiteral("The printer could not start a print job.")
                                          : QStringLiteral("The file %1 could not be written.").arg(file);
            return false;
        }
        int drawn = 0;
        const int total = 3; // charts, in either set
        progress.setProgress(1, total);
        const GraphPrintResult drawnPages = DrawGraphPages(painter, printer, set, charts, header, true, [&] {
            ++drawn;
            if (drawn < total) progress.setProgress(drawn + 1, total);
            QApplication::processEvents();
            return true; // the cancel flag decides only at the end, between discarding and ending
        });
        result.sheets = drawnPages.sheets;
        result.charts = drawnPages.charts;
        result.error = drawnPages.error;
        if (context.cancelRequested() || !result.error.isEmpty()) {
            printer.abort();
            painter.end();
            result.cancelled = context.cancelRequested();
            return false;
        }
        if (!painter.end()) {
            result.error = file.isEmpty() ? QStringLiteral("The print job could not be ended.")
                                          : QStringLiteral("The file %1 could not be written.").arg(file);
            return false;
        }
        result.outputFile = file;
        return true;
    };
    if (file.isEmpty()) {
        printPages();
    } else if (const QString error = PrintToPdfFile(printer, printPages); !error.isEmpty()) {
        // Written through a temporary: a printout cancelled or failed leaves the file as it was.
        result.error = error;
        result.outputFile.clear();
    }
    QApplication::restoreOverrideCursor();
    progress.close();
    if (!result.error.isEmpty())
        context.dialogs().tell(parent,
                               QStringLiteral("Could not print due to the following error:\n\n") + result.error);
    return result;
}

GraphPageHeader GraphHeaderOf(const ResultLabels& labels) {
    return {QString::fromStdString(labels.siteName), QString::fromStdString(labels.date),
            QString::fromStdString(labels.coefficients)};
}

} // namespace sorrelby::report::ui
