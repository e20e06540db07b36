#pragma once
#include "app/Settings.h"
#include "report/InventoryComparison.h"
#include "store/WorkingCopy.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class QChartView;

namespace sorrelby::app::ui {

// Tools > Compare Inventories...: an inventory after a treatment beside the one before,
// figure by figure (the change, its 90 % interval and p-value), and the loadings of both
// side by side with their 90 % intervals. Both files are calculated in working copies of
// their own and never changed.
class CompareInventoriesWindow : public QDialog {
    Q_OBJECT
public:
    CompareInventoriesWindow(store::ProgramFiles files, Settings& settings, const QString& after,
                             QWidget* parent = nullptr);

    QLineEdit* beforeFile() const { return before_; }
    QLineEdit* afterFile() const { return after_; }
    QCheckBox* independent() const { return independent_; }
    QPushButton* compareButton() const { return compare_; }
    QLabel* method() const { return method_; }
    QTableWidget* table() const { return table_; }
    QChartView* chart() const { return chart_; }
    // What the last Compare found (nothing before one, or when a file could not be used).
    const std::optional<report::Comparison>& comparison() const { return comparison_; }

    // Runs the comparison of the two files named; a file that cannot be used is told in the
    // window, naming it.
    void compare();

private:
    void browse(QLineEdit* box);
    void showComparison(const report::Comparison& c);

    store::ProgramFiles files_;
    Settings& settings_;
    QLineEdit* before_;
    QLineEdit* after_;
    QCheckBox* independent_;
    QPushButton* compare_;
    QLabel* method_;
    QTableWidget* table_;
    QChartView* chart_;
    std::optional<report::Comparison> comparison_;
};

} // namespace sorrelby::app::ui
