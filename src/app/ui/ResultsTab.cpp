/*
 * Assembles the quick-view tab. The ResultCharts widget itself serves as the tab widget, the
 * precision page is appended as its last tab, and a selectable coefficients label sits above. The
 * charts and the precision page get their data through functions set from outside: redrawCharts
 * pulls from both, clearCharts empties both, and chartsRedrawn announces each redraw.
 */
#include "ResultsTab.h"

#include "report/ui/ResultChart.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

ResultsTab::ResultsTab(QWidget* parent) : QWidget(parent) {
    // The pages, their captions and their charts are the result charts' own.
    charts_ = new report::ui::ResultCharts({}, this);
    // tabs_ is the same object as charts_, so tab indices follow the charts' own page order.
    tabs_ = charts_;
    totalChartArea_ = charts_->chtTotal();
    precision_ = new report::ui::PrecisionPage(this);
    // Appended after the chart pages, so its index is the number of chart pages ResultCharts made.
    tabs_->addTab(precision_, QStringLiteral("Precision"));
    coefficients_ = new QLabel(this);
    coefficients_->setObjectName(QStringLiteral("lblCoefficients"));
    coefficients_->setContentsMargins(4, 2, 4, 2);
    coefficients_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(coefficients_);
    layout->addWidget(tabs_, 1);
}

void ResultsTab::setCoefficients(const QString& name) {
    // An empty name clears the label; "Default" shows as "Coefficients: Default".
    coefficients_->setText(name.isEmpty() ? QString() : QStringLiteral("Coefficients: ") + name);
}

QWidget* ResultsTab::page(Page p) const {
    // The enum value is used directly as the tab index.
    return tabs_->widget(p);
}

void ResultsTab::showFirstPage() {
    tabs_->setCurrentIndex(TotalPage);
}

void ResultsTab::setTotalChartHidden(bool hidden) {
    charts_->setTotalChartHidden(hidden);
}

void ResultsTab::clearCharts() {
    charts_->clearAll();
    // Emptied with no results and the PlanarIntercept kind, the same default that PrecisionInputs
    // uses.
    precision_->showResults(std::nullopt, store::InventoryKind::PlanarIntercept);
}

void ResultsTab::redrawCharts() {
    charts_->drawAll();
    // The precision page is refreshed only when an inputs function was set; chartsRedrawn is
    // emitted either way.
    if (precisionInputs_) {
        const PrecisionInputs in = precisionInputs_();
        precision_->showResults(in.results, in.kind);
    }
    emit chartsRedrawn();
}

} // namespace sorrelby::app::ui
