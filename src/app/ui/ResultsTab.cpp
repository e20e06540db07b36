#include "ResultsTab.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

QStringList ResultPageCaptions() {
    return {QStringLiteral("Total Loading"), QStringLiteral("Loading:  0\" -  2.9\""), QStringLiteral("Loading: 3\"+"),
            QStringLiteral("Percent Error"), QStringLiteral("Stand. Deviation"), QStringLiteral("Stand. Error")};
}

ResultsTab::ResultsTab(QWidget* parent) : QWidget(parent) {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabResults"));
    static const char* names[] = {"pageTotal", "pageFines", "pageLarge", "pageStatA", "pageStatB", "pageStatC"};
    const QStringList captions = ResultPageCaptions();
    for (int p = 0; p < PageCount; ++p) {
        auto* page = new QWidget(tabs_);
        page->setObjectName(QLatin1String(names[p]));
        auto* layout = new QVBoxLayout(page);
        if (p == TotalPage) {
            totalChartArea_ = new QWidget(page);
            totalChartArea_->setObjectName(QStringLiteral("totalChartArea"));
            auto* area = new QVBoxLayout(totalChartArea_);
            area->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(totalChartArea_, 1);
        }
        tabs_->addTab(page, captions[p]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
}

QWidget* ResultsTab::page(Page p) const { return tabs_->widget(p); }

void ResultsTab::showFirstPage() { tabs_->setCurrentIndex(TotalPage); }

void ResultsTab::setTotalChartHidden(bool hidden) { totalChartArea_->setHidden(hidden); }

void ResultsTab::redrawCharts() { emit chartsRedrawn(); }

} // namespace sorrelby::app::ui
