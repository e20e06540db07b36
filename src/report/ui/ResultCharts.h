#pragma once
#include "report/ChartData.h"
#include "store/InventoryKind.h"

#include <QTabWidget>

#include <filesystem>
#include <functional>

class QCheckBox;
class QLabel;

namespace sorrelby::report::ui {

class ResultChart;

// The charts of the results tab, each filled by its own kind of reading.
enum class ChartKind {
    Fines,      // the fine plot chart
    Large,      // the 3-inch-plus plot chart and its sound and rotten split
    Total,      // the total loading chart and its summary line
    Statistics, // the three statistics charts
};

// What a chart fill reads: the open inventory's connection and its kind. The results and
// the labels (classes in use, their breaks) both come from it (report::ReadResultLabels).
struct ResultChartInputs {
    store::Database* db = nullptr; // none while no inventory is open
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
};

// tabResults: the six pages of result charts. The charts keep what they were last given
// until the next fill or clearAll; nothing is cleared when data are edited.
class ResultCharts : public QTabWidget {
    Q_OBJECT
public:
    using InputsFunction = std::function<ResultChartInputs()>;

    explicit ResultCharts(InputsFunction inputs, QWidget* parent = nullptr);
    void setInputs(InputsFunction inputs) { inputs_ = std::move(inputs); }

    // Hides the total loading chart (while a calculation runs) or shows it again once it
    // has been filled.
    void setTotalChartHidden(bool hidden);

    // Fills the charts of one kind from the open inventory. False (and drawFailed) when it
    // cannot be read; the charts then stay as they were.
    bool DrawResultChart(ChartKind kind);
    // What every calculation ends with: every kind in the order declared.
    void drawAll();
    // Empties every chart and the total loading line, and hides the total loading chart
    // until the next fill: what they showed are no longer current results.
    void clearAll();

    ResultChart* chtTotal() const { return chtTotal_; }
    ResultChart* chtFines() const { return chtFines_; }
    ResultChart* chtLarge() const { return chtLarge_; }
    ResultChart* chtLargeSplit() const { return chtLargeSplit_; }
    ResultChart* chtStatA() const { return chtStatA_; }
    ResultChart* chtStatB() const { return chtStatB_; }
    ResultChart* chtStatC() const { return chtStatC_; }
    QLabel* lblTotal() const { return lblTotal_; }
    QCheckBox* chkStackFines() const { return chkStackFines_; }
    QCheckBox* chkStackLarge() const { return chkStackLarge_; }

signals:
    void drawFailed(const QString& message);

private:
    void stackClicked(ResultChart* chart, QCheckBox* box, ChartKind kind);

    InputsFunction inputs_;
    bool totalFilled_ = false;
    ResultChart* chtTotal_ = nullptr;
    ResultChart* chtFines_ = nullptr;
    ResultChart* chtLarge_ = nullptr;
    ResultChart* chtLargeSplit_ = nullptr; // sound and rotten, always stacked
    ResultChart* chtStatA_ = nullptr;
    ResultChart* chtStatB_ = nullptr;
    ResultChart* chtStatC_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QCheckBox* chkStackFines_ = nullptr;
    QCheckBox* chkStackLarge_ = nullptr;
};

} // namespace sorrelby::report::ui
