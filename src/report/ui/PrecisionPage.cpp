/*
 * Shows how precise each site figure is, on a page with two percent spin boxes, a sentence and an
 * 11-column table. Results arrive through showResults and the target through the spin boxes or
 * setTarget. Each of these paths ends in fill, which rebuilds the sentence and every row from the
 * stored results and the target the boxes hold at that moment. Only a change the user makes in a
 * box emits targetChanged; setTarget refills without emitting.
 */
#include "PrecisionPage.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorrelby::report::ui {

namespace {

// Formats a value that may be absent: "-" when there is none, else fixed-point with `decimals`
// places, so 2.5 at 3 decimals gives "2.500".
QString Number(const std::optional<double>& v, int decimals) {
    return v ? QString::number(*v, 'f', decimals) : QStringLiteral("-");
}

// Writes an interval as low and high joined by an en dash, so {1.2, 3.45} at 2 decimals gives
// "1.20 – 3.45"; "-" when there is no interval.
QString Range(const std::optional<calc::Interval>& i, int decimals) {
    if (!i) return QStringLiteral("-");
    return QString::number(i->low, 'f', decimals) + QStringLiteral(" – ") + QString::number(i->high, 'f', decimals);
}

QDoubleSpinBox* PercentBox(const char* name, double low, double high, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    box->setDecimals(1);
    box->setSingleStep(5);
    box->setSuffix(QStringLiteral(" %"));
    // With keyboard tracking off, valueChanged fires once a typed value is committed (Enter or
    // leaving the box), not on each keystroke, so the table is not rebuilt for every digit.
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

PrecisionPage::PrecisionPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pagePrecision"));
    targetError_ = PercentBox("spnTargetError", 1, 99, this);
    confidence_ = PercentBox("spnConfidence", 50, 99.9, this);
    auto* errorLabel = new QLabel(QStringLiteral("&Target error:"), this);
    errorLabel->setBuddy(targetError_);
    auto* confidenceLabel = new QLabel(QStringLiteral("Con&fidence:"), this);
    confidenceLabel->setBuddy(confidence_);
    auto* targets = new QHBoxLayout;
    targets->addWidget(errorLabel);
    targets->addWidget(targetError_);
    targets->addSpacing(16);
    targets->addWidget(confidenceLabel);
    targets->addWidget(confidence_);
    targets->addStretch(1);

    sentence_ = new QLabel(this);
    sentence_->setObjectName(QStringLiteral("lblPlotsNeeded"));
    sentence_->setWordWrap(true);
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    table_ = new QTableWidget(0, 11, this);
    table_->setObjectName(QStringLiteral("tblPrecision"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Figure"), QStringLiteral("Unit"), QStringLiteral("n"),
                                       QStringLiteral("Mean"), QStringLiteral("Std. Dev."), QStringLiteral("Std. Err."),
                                       QStringLiteral("% Error"), QStringLiteral("80 % interval"),
                                       QStringLiteral("90 % interval"), QStringLiteral("95 % interval"),
                                       QStringLiteral("Plots needed")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(targets);
    layout->addWidget(sentence_);
    layout->addWidget(table_, 1);

    // Runs before the boxes are connected, so the default target fills the page without emitting
    // targetChanged.
    setTarget(PrecisionTarget{});
    const auto changed = [this] {
        fill();
        emit targetChanged(target());
    };
    connect(targetError_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(confidence_, &QDoubleSpinBox::valueChanged, this, changed);
}

void PrecisionPage::setTarget(const PrecisionTarget& target) {
    // The blockers keep valueChanged, and so targetChanged, from firing while the target is
    // loaded, and fill is then called once by hand. Confidence is kept as a fraction and shown as
    // a percent, so 0.95 shows as 95.
    const QSignalBlocker a(targetError_), b(confidence_);
    targetError_->setValue(target.errorPercent);
    confidence_->setValue(target.confidence * 100.0);
    fill();
}

PrecisionTarget PrecisionPage::target() const {
    // Turns the shown percent back into a fraction: 95 becomes 0.95.
    return PrecisionTarget{targetError_->value(), confidence_->value() / 100.0};
}

void PrecisionPage::showResults(const std::optional<store::SiteResults>& results, store::InventoryKind kind) {
    results_ = results;
    kind_ = kind;
    fill();
}

void PrecisionPage::fill() {
    // Rows are dropped first, so the no-results case leaves an empty table; a result with zero
    // plots counts as no results.
    table_->setRowCount(0);
    if (!results_ || results_->plots == 0) {
        sentence_->setText(QStringLiteral("Calculate to see how precise each loading is."));
        return;
    }
    const PrecisionTarget t = target();
    const std::vector<PrecisionRow> rows = SitePrecision(*results_, kind_, t);
    sentence_->setText(QString::fromStdString(PlotsNeededSentence(rows, t, results_->plots)));
    // A new heading item is made on each fill, so the last column names the current target error
    // and confidence as PercentText writes them.
    table_->setHorizontalHeaderItem(
        10, new QTableWidgetItem(QStringLiteral("Plots for %1 % at %2 %")
                                     .arg(QString::fromStdString(PercentText(t.errorPercent)),
                                          QString::fromStdString(PercentText(t.confidence * 100)))));
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const PrecisionRow& row = rows[static_cast<std::size_t>(r)];
        const calc::MeanPrecision& p = row.precision;
        // Inch figures show 2 decimals; every other unit shows 3.
        const int decimals = row.unit == FigureUnit::Inches ? 2 : 3;
        QString plots = row.plotsNeeded ? QString::number(*row.plotsNeeded) : QStringLiteral("-");
        // A mean of 0 has no percent of it to aim at: say so rather than a blank.
        if (p.n >= 2 && p.mean == 0.0) plots = QStringLiteral("mean is 0");
        const QStringList cells{QString::fromStdString(row.label),
                                QString::fromLatin1(UnitText(row.unit)),
                                QString::number(p.n),
                                QString::number(p.mean, 'f', decimals),
                                Number(p.stdDev, decimals),
                                Number(p.stdErr, decimals),
                                Number(p.percentErr, 2),
                                Range(p.intervals[0], decimals),
                                Range(p.intervals[1], decimals),
                                Range(p.intervals[2], decimals),
                                plots};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Columns from n onward hold numbers and are right-aligned; figure and unit stay left.
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    }
}

} // namespace sorrelby::report::ui
