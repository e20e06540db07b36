#pragma once
#include "report/SitePrecision.h"

#include <QWidget>

#include <optional>

class QDoubleSpinBox;
class QLabel;
class QTableWidget;

namespace sorrelby::report::ui {

// The "Precision" page of the results tab: for each site figure its plots, mean, spread,
// standard and percent error and intervals at 80, 90 and 95 %, the plots a target error
// needs at a chosen confidence, and a plain sentence on the total loading.
class PrecisionPage : public QWidget {
    Q_OBJECT
public:
    explicit PrecisionPage(QWidget* parent = nullptr);

    // Shows the precision of `results` (nothing: the page says no results are shown).
    void showResults(const std::optional<store::SiteResults>& results, store::InventoryKind kind);
    void setTarget(const PrecisionTarget& target);
    PrecisionTarget target() const;

    QTableWidget* table() const { return table_; }
    QLabel* sentence() const { return sentence_; }
    QDoubleSpinBox* targetError() const { return targetError_; }
    QDoubleSpinBox* confidence() const { return confidence_; }

signals:
    // The user changed the target error or the confidence.
    void targetChanged(const sorrelby::report::PrecisionTarget& target);

private:
    void fill();

    std::optional<store::SiteResults> results_;
    store::InventoryKind kind_ = store::InventoryKind::PlanarIntercept;
    QTableWidget* table_;
    QLabel* sentence_;
    QDoubleSpinBox* targetError_;
    QDoubleSpinBox* confidence_;
};

} // namespace sorrelby::report::ui
