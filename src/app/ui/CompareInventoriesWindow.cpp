/*
 * Dialog that compares two inventory files, one before a treatment and one after. compare clears
 * the last result, calculates each file with CalculateFile and passes both to
 * report::CompareInventories. showComparison then fills the method line, the seven-column table
 * and a box-plot chart. comparison_ holds only the latest successful result, and the table and
 * chart are emptied before each attempt, so a failed Compare leaves nothing stale on show.
 */
#include "CompareInventoriesWindow.h"

#include "WindowPlacement.h"
#include "app/CalculatedFile.h"

#include <QBarCategoryAxis>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPen>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <sstream>

namespace sorrelby::app::ui {

namespace {

// A figure with no value is shown as "-".
QString Fixed(const std::optional<double>& v, int decimals) {
    return v ? QString::number(*v, 'f', decimals) : QStringLiteral("-");
}

// Both ends use the same decimals as the figure, e.g. "1.20 – 3.45"; a missing interval is "-".
QString Range(const std::optional<calc::Interval>& i, int decimals) {
    return i ? Fixed(i->low, decimals) + QStringLiteral(" – ") + Fixed(i->high, decimals) : QStringLiteral("-");
}

// A mean with its 90 % interval as a box of no height at the mean and whiskers to the
// interval's ends; a mean without an interval is a bare line.
QBoxSet* IntervalBox(const calc::MeanPrecision& p, const QString& label) {
    // QBoxSet takes lower extreme, lower quartile, median, upper quartile, upper extreme. So mean
    // 4 with interval 3–6 gives (3, 4, 4, 4, 6).
    const auto& i = p.intervals[1];
    const double low = i ? i->low : p.mean, high = i ? i->high : p.mean;
    return new QBoxSet(low, p.mean, p.mean, p.mean, high, label);
}

// A figure's name under its pair of intervals: the class bounds alone, the totals short.
QString ChartLabel(const report::ComparisonRow& row) {
    // The three total rows are matched by key and given short fixed names.
    if (row.key == "total0to3") return QStringLiteral("All 0-2.9");
    if (row.key == "total3Plus") return QStringLiteral("All 3+");
    if (row.key == "plotTotal") return QStringLiteral("Total");
    QString label = QString::fromStdString(row.label);
    // Only the text after the first ": " is kept, so a label such as "Loading: 0-0.24 in." ends up
    // as "0-0.24".
    label = label.mid(label.indexOf(QStringLiteral(": ")) + 2);
    if (label.endsWith(QStringLiteral(" in."))) label.chop(4);
    return label;
}

} // namespace

CompareInventoriesWindow::CompareInventoriesWindow(store::ProgramFiles files, Settings& settings, const QString& after,
                                                   QWidget* parent)
    : QDialog(parent), files_(std::move(files)), settings_(settings) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(tr("Compare Inventories"));
    before_ = new QLineEdit(this);
    before_->setObjectName(QStringLiteral("txtBefore"));
    // The After box starts with the file passed in; Before starts empty.
    after_ = new QLineEdit(after, this);
    after_->setObjectName(QStringLiteral("txtAfter"));
    auto* browseBefore = new QPushButton(tr("B&rowse..."), this);
    auto* browseAfter = new QPushButton(tr("Bro&wse..."), this);
    // Both browse buttons share one dialog routine and differ only in the box they fill.
    connect(browseBefore, &QPushButton::clicked, this, [this] { browse(before_); });
    connect(browseAfter, &QPushButton::clicked, this, [this] { browse(after_); });
    independent_ = new QCheckBox(tr("&Independent samples (the plots were not remeasured)"), this);
    independent_->setObjectName(QStringLiteral("chkIndependent"));
    compare_ = new QPushButton(tr("&Compare"), this);
    compare_->setObjectName(QStringLiteral("cmdCompare"));
    compare_->setDefault(true);
    connect(compare_, &QPushButton::clicked, this, &CompareInventoriesWindow::compare);

    auto* beforeLabel = new QLabel(tr("&Before:"), this);
    beforeLabel->setBuddy(before_);
    auto* afterLabel = new QLabel(tr("&After:"), this);
    afterLabel->setBuddy(after_);
    auto* fileRows = new QGridLayout;
    fileRows->addWidget(beforeLabel, 0, 0);
    fileRows->addWidget(before_, 0, 1);
    fileRows->addWidget(browseBefore, 0, 2);
    fileRows->addWidget(afterLabel, 1, 0);
    fileRows->addWidget(after_, 1, 1);
    fileRows->addWidget(browseAfter, 1, 2);
    fileRows->addWidget(independent_, 2, 1);
    fileRows->addWidget(compare_, 2, 2);

    method_ = new QLabel(tr("Choose the inventory before the treatment and the one after, then Compare."), this);
    method_->setObjectName(QStringLiteral("lblMethod"));
    method_->setWordWrap(true);
    method_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Seven columns, in the same order as the cells that showComparison builds for each row.
    table_ = new QTableWidget(0, 7, this);
    table_->setObjectName(QStringLiteral("tblComparison"));
    table_->setHorizontalHeaderLabels({tr("Figure"), tr("Unit"), tr("Before"), tr("After"), tr("Change"),
                                       tr("90 % interval of the change"), tr("p")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);

    chart_ = new QChartView(new QChart, this);
    chart_->setObjectName(QStringLiteral("chtComparison"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(240);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(table_);
    split->addWidget(chart_);
    split->setChildrenCollapsible(false);
    // The chart gets three parts of the height to the table's two.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRows);
    layout->addWidget(method_);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
    PlaceOnScreen(this, QSize(900, 680));
}

void CompareInventoriesWindow::browse(QLineEdit* box) {
    // An empty box starts the file dialog in the After file's folder, so the Before file is looked
    // for beside it.
    const QString start = box->text().isEmpty() ? after_->text() : box->text();
    const QString file = QFileDialog::getOpenFileName(this, tr("Choose an inventory"), QFileInfo(start).absolutePath(),
                                                      tr("Inventories (*.spi *.sps)"));
    if (!file.isEmpty()) box->setText(file);
}

void CompareInventoriesWindow::compare() {
    comparison_.reset();
    table_->setRowCount(0);
    // removeAllSeries deletes the series, but removeAxis only hands the axis back to the caller,
    // so each axis is deleted here.
    chart_->chart()->removeAllSeries();
    for (QAbstractAxis* axis : chart_->chart()->axes()) {
        chart_->chart()->removeAxis(axis);
        delete axis;
    }
    // A name of only blanks counts as missing.
    if (before_->text().trimmed().isEmpty() || after_->text().trimmed().isEmpty()) {
        method_->setText(tr("Name both inventories: the one before the treatment and the one after."));
        return;
    }
    std::ostringstream told;
    try {
        const auto before = CalculateFile(files_, before_->text().trimmed().toStdString(), settings_, told);
        // The After file is calculated only when the Before file succeeded. Messages from both go
        // into told, and they are shown if either fails.
        const auto after =
            before ? CalculateFile(files_, after_->text().trimmed().toStdString(), settings_, told) : std::nullopt;
        if (!before || !after) {
            method_->setText(tr("Nothing was compared: %1").arg(QString::fromStdString(told.str()).trimmed()));
            return;
        }
        comparison_ = report::CompareInventories(*before, *after, independent_->isChecked());
    } catch (const std::exception& e) {
        method_->setText(tr("Nothing was compared: %1").arg(QString::fromStdString(e.what())));
        return;
    }
    showComparison(*comparison_);
}

void CompareInventoriesWindow::showComparison(const report::Comparison& c) {
    // %n is filled from c.matched, with Qt choosing the plural form.
    QString text = c.method == calc::DifferenceMethod::Paired
                       ? tr("Paired: %n plots matched by plot number.", nullptr, c.matched)
                       : tr("Two independent samples (Welch); %n plot numbers in both.", nullptr, c.matched);
    const auto list = [](const std::vector<std::string>& numbers) {
        QStringList out;
        for (const auto& n : numbers) out << QString::fromStdString(n);
        return out.join(QStringLiteral(", "));
    };
    // The lists of left-out plots belong to the paired method only.
    if (c.method == calc::DifferenceMethod::Paired && !c.onlyBefore.empty())
        text += tr(" Left out, before only: plots %1.").arg(list(c.onlyBefore));
    if (c.method == calc::DifferenceMethod::Paired && !c.onlyAfter.empty())
        text += tr(" Left out, after only: plots %1.").arg(list(c.onlyAfter));
    for (const auto& caution : c.cautions) text += tr(" Caution: %1").arg(QString::fromStdString(caution));
    method_->setText(text);

    table_->setRowCount(static_cast<int>(c.rows.size()));
    auto* before = new QBoxPlotSeries;
    before->setName(tr("Before"));
    auto* after = new QBoxPlotSeries;
    after->setName(tr("After"));
    QStringList categories;
    // Both limits start at 0, so the value axis always includes zero.
    double top = 0, bottom = 0;
    for (int r = 0; r < static_cast<int>(c.rows.size()); ++r) {
        const report::ComparisonRow& row = c.rows[static_cast<std::size_t>(r)];
        // Figures in inches get 2 decimals and every other unit 3; the p-value always gets 4.
        const int decimals = row.unit == report::FigureUnit::Inches ? 2 : 3;
        const QStringList cells{QString::fromStdString(row.label),
                                QString::fromLatin1(report::UnitText(row.unit)),
                                Fixed(row.before, decimals),
                                Fixed(row.after, decimals),
                                Fixed(row.difference.difference, decimals),
                                Range(row.difference.intervals[1], decimals),
                                Fixed(row.difference.p, 4)};
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            // Columns from "Before" onward hold numbers and are right-aligned.
            if (col >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, col, item);
        }
        // The chart shows the loadings (one unit on one axis); depths stay in the table.
        if (row.unit != report::FigureUnit::TonsPerAcre) continue;
        const QString label = ChartLabel(row);
        categories << label;
        before->append(IntervalBox(row.beforePrecision, label));
        after->append(IntervalBox(row.afterPrecision, label));
        for (const auto* p : {&row.beforePrecision, &row.afterPrecision}) {
            // Limits cover both series; where there is no interval, the mean stands for both ends.
            top = std::max(top, p->intervals[1] ? p->intervals[1]->high : p->mean);
            bottom = std::min(bottom, p->intervals[1] ? p->intervals[1]->low : p->mean);
        }
    }
    QChart* chart = chart_->chart();
    chart->setTitle(tr("Loadings before and after, each with its 90 % interval"));
    chart->legend()->setAlignment(Qt::AlignRight);
    before->setPen(QPen(QColor(0x1f, 0x5f, 0xa8), 2));
    after->setPen(QPen(QColor(0xc8, 0x5a, 0x0a), 2));
    before->setBrush(QColor(0x1f, 0x5f, 0xa8));
    after->setBrush(QColor(0xc8, 0x5a, 0x0a));
    chart->addSeries(before);
    chart->addSeries(after);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setTitleText(tr("Size class, in."));
    auto* y = new QValueAxis;
    y->setTitleText(tr("Tons per acre"));
    // A 5 % margin beyond the extremes, e.g. top 12 gives a maximum of 12.6. With no positive
    // value the axis runs up to 1.
    y->setMin(bottom < 0 ? bottom * 1.05 : 0.0);
    y->setMax(top > 0 ? top * 1.05 : 1.0);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Series are attached to the axes only after the axes were added to the chart.
    for (auto* s : {before, after}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

} // namespace sorrelby::app::ui
