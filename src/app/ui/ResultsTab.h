#pragma once
#include "report/ui/PrecisionPage.h"
#include "report/ui/ResultCharts.h"

#include <QWidget>

class QLabel;
class QTabWidget;

namespace sorrelby::app::ui {

// The "Results - Quick View" tab: its own tabs, one page per result chart, in the order
// total loading, fine classes, classes of 3 in. and over, percent error, standard
// deviation, standard error, then the precision of each mean. The charts are drawn into the pages from what the last
// calculation stored.
class ResultsTab : public QWidget {
    Q_OBJECT
public:
    enum Page {
        TotalPage,
        FinesPage,
        LargePage,
        PercentErrorPage,
        DeviationPage,
        StandardErrorPage,
        PrecisionPage,
        PageCount
    };
    // What the precision page reads: the stored site results (none while there are none).
    struct PrecisionInputs {
        std::optional<store::SiteResults> results;
        store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    };
    using PrecisionFunction = std::function<PrecisionInputs()>;

    explicit ResultsTab(QWidget* parent = nullptr);

    QTabWidget* pages() const { return tabs_; }
    // The six charts with their stacking boxes and the total loading line.
    report::ui::ResultCharts* charts() const { return charts_; }
    // Where the charts read from: the working copy, the class count, the break texts.
    void setChartInputs(report::ui::ResultCharts::InputsFunction inputs) { charts_->setInputs(std::move(inputs)); }
    void setPrecisionInputs(PrecisionFunction inputs) { precisionInputs_ = std::move(inputs); }
    report::ui::PrecisionPage* precision() const { return precision_; }
    QWidget* page(Page p) const;
    // The area of the total loading page that holds its chart; hidden while it is redrawn.
    QWidget* totalChartArea() const { return totalChartArea_; }
    void showFirstPage();
    void setTotalChartHidden(bool hidden);
    // Draws every chart again from the stored results (after each calculation).
    void redrawCharts();
    // Empties every chart and the total loading line (another inventory, a stopped run).
    void clearCharts();
    // The coefficient set the shown results were calculated with (empty: none shown).
    void setCoefficients(const QString& name);
    QLabel* coefficientsLabel() const { return coefficients_; }

signals:
    // The stored results changed; the chart pages read them again.
    void chartsRedrawn();

private:
    report::ui::ResultCharts* charts_;
    QTabWidget* tabs_;
    QWidget* totalChartArea_;
    QLabel* coefficients_;
    report::ui::PrecisionPage* precision_;
    PrecisionFunction precisionInputs_;
};

} // namespace sorrelby::app::ui
