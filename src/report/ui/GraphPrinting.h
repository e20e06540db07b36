#pragma once
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace sorrelby::report {
struct ResultLabels;
}

namespace sorrelby::report::ui {

class PrintContext;
class ResultCharts;

enum class GraphSet {
    Loading,    // "Sorrelby -- Loading Graphs": total loading; fine and 3 in.+ plot charts
    Statistics, // "Sorrelby -- Statistical Graphs": percent error, deviation, standard error
};

// What the header of every graph page shows, from the inventory's site row.
struct GraphPageHeader {
    QString siteName;
    QString date;
    QString coefficients; // the coefficient set; empty: not shown
};

// Where one chart went on a sheet, in inches from the paper's top left corner.
struct PlacedChart {
    int sheet = 0; // from 0
    QRectF inches;
};

struct GraphPrintResult {
    int sheets = 0; // sheets drawn
    bool cancelled = false;
    QString error;      // why printing failed, empty when it did not
    QString outputFile; // the PDF written, when printing to a file and not cancelled
    QList<PlacedChart> charts;
};

QString GraphTitle(GraphSet set);

// Draws the graph pages of `set` on an open painter of `printer`, starting a new sheet for
// every page after the first. Charts are drawn from their scenes, as vectors: sharp at any
// zoom in a PDF. `jobStartLine` is the first page's extra text line that starts a print job.
// `betweenCharts` runs after every chart (the progress window's events); when it gives
// false the drawing stops.
GraphPrintResult DrawGraphPages(QPainter& painter, QPrinter& printer, GraphSet set, const ResultCharts& charts,
                                const GraphPageHeader& header, bool jobStartLine,
                                const std::function<bool()>& betweenCharts = {});

// The Reports menu's graph printing: the print dialog, the progress window, then one print
// job holding every page (when printing to a PDF file, one file). A cancel in the print
// dialog prints nothing; a cancel in the progress window discards the job (and its file).
// A failure is told in a box "Could not print due to the following error:".
GraphPrintResult PrintGraphs(PrintContext& context, GraphSet set, const ResultCharts& charts,
                             const GraphPageHeader& header, QWidget* parent);

// The header of the inventory whose labels are `labels` (report::ReadResultLabels).
GraphPageHeader GraphHeaderOf(const ResultLabels& labels);

} // namespace sorrelby::report::ui
