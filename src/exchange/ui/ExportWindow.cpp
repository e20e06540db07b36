/*
 * A modal dialog that gathers where to export and in which form. The radio buttons, the units box
 * and the folder text all feed update(), which keeps the widgets consistent with one another.
 * update() enables the units box or the per-plot box, rewrites the description for the inventory's
 * kind, shows the list of unmeasured columns and enables Export only when a folder is given. After
 * the dialog is accepted, the caller reads folder() and request(); request() applies the same
 * rules as update(), so a setting that update disabled never reaches the request.
 */
#include "ExportWindow.h"

#include "exchange/ConsumeLoadings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sorrelby::exchange::ui {

ExportWindow::ExportWindow(const QString& proposedFolder, store::InventoryKind kind, QWidget* parent)
    : QDialog(parent), kind_(kind) {
    setWindowTitle(tr("Export"));
    setObjectName(QStringLiteral("frmExport"));

    // The proposed folder is only a starting value; the user may edit it or replace it through
    // Browse.
    txtFolder_ = new QLineEdit(proposedFolder, this);
    txtFolder_->setObjectName(QStringLiteral("txtExportFolder"));
    auto* browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName(QStringLiteral("cmdBrowseFolder"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtFolder_, 1);
    folderRow->addWidget(browse);

    auto* what = new QGroupBox(tr("Write"), this);
    optCsv_ = new QRadioButton(tr("&CSV tables for spreadsheets and R"), what);
    optCsv_->setObjectName(QStringLiteral("optExportCsv"));
    optJson_ = new QRadioButton(tr("One &JSON document"), what);
    optJson_->setObjectName(QStringLiteral("optExportJson"));
    optConsume_ = new QRadioButton(tr("Fuel loadings file for &consumption models"), what);
    optConsume_->setObjectName(QStringLiteral("optExportConsume"));
    optCsv_->setChecked(true);
    // The per-plot box is indented under the radio buttons because it applies only to the
    // consumption file; update() enables it only when that option is checked.
    chkPerPlot_ = new QCheckBox(tr("A row for each &plot after the site's"), what);
    chkPerPlot_->setObjectName(QStringLiteral("chkExportPerPlot"));
    auto* whatLayout = new QVBoxLayout(what);
    whatLayout->addWidget(optCsv_);
    whatLayout->addWidget(optJson_);
    whatLayout->addWidget(optConsume_);
    auto* perPlotRow = new QHBoxLayout;
    perPlotRow->addSpacing(24);
    perPlotRow->addWidget(chkPerPlot_);
    whatLayout->addLayout(perPlotRow);

    cboUnits_ = new QComboBox(this);
    cboUnits_->setObjectName(QStringLiteral("cboExportUnits"));
    // The item order matters: request() treats index 0 as US and any other index as metric.
    cboUnits_->addItem(tr("US (tons/acre, inches, feet)"));
    cboUnits_->addItem(tr("Metric (Mg/ha, cm, m)"));

    lblWhat_ = new QLabel(this);
    lblWhat_->setObjectName(QStringLiteral("lblExportWhat"));
    lblWhat_->setWordWrap(true);
    lblWhat_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The consumption file's columns the inventory does not measure, one a line.
    txtNotMeasured_ = new QPlainTextEdit(this);
    txtNotMeasured_->setObjectName(QStringLiteral("txtNotMeasured"));
    txtNotMeasured_->setReadOnly(true);
    // The list is capped at about six lines and scrolls beyond that.
    txtNotMeasured_->setMaximumHeight(txtNotMeasured_->fontMetrics().lineSpacing() * 6);
    // The list depends only on kind_, so it is filled once here and not in update().
    for (const std::string& c : ConsumeColumnsNotMeasured(kind_))
        txtNotMeasured_->appendPlainText(QString::fromStdString(c));
    // Appending leaves the cursor at the end; moving it to the start shows the first columns.
    txtNotMeasured_->moveCursor(QTextCursor::Start);

    auto* form = new QFormLayout;
    form->addRow(tr("&Folder:"), folderRow);
    form->addRow(what);
    form->addRow(tr("&Units:"), cboUnits_);
    // The folder row's field is a layout, not a widget, so the label's &F mnemonic gets no buddy
    // by itself; this points it at the text box.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(folderRow))) label->setBuddy(txtFolder_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // AcceptRole makes the button emit accepted, which is connected below to accept().
    cmdExport_ = buttons->addButton(tr("&Export"), QDialogButtonBox::AcceptRole);
    cmdExport_->setObjectName(QStringLiteral("cmdExport"));
    cmdExport_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblWhat_);
    layout->addWidget(txtNotMeasured_);
    layout->addStretch(1);
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &ExportWindow::browse);
    // Each change fires toggled on both the button losing the check and the one gaining it, so
    // update runs twice. It only reads the current state and sets the widgets from it.
    for (QRadioButton* option : {optCsv_, optJson_, optConsume_})
        connect(option, &QRadioButton::toggled, this, &ExportWindow::update);
    connect(txtFolder_, &QLineEdit::textChanged, this, &ExportWindow::update);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first call sets the label, the enabled states and the list's visibility before the
    // dialog is shown.
    update();
    // The width is fixed at 560 and the height follows the content.
    resize(560, sizeHint().height());
}

QString ExportWindow::folder() const {
    return txtFolder_->text().trimmed();
}

ExportRequest ExportWindow::request() const {
    ExportRequest r;
    r.format = optConsume_->isChecked() ? ExportFormat::ConsumeLoadings
               : optJson_->isChecked()  ? ExportFormat::Json
                                        : ExportFormat::CsvTables;
    // The consumption file is always US: with Metric chosen and the consumption option checked,
    // units is Us whatever the box shows.
    r.units = r.format == ExportFormat::ConsumeLoadings || cboUnits_->currentIndex() == 0 ? UnitSystem::Us
                                                                                          : UnitSystem::Metric;
    // A checked per-plot box counts only for the consumption file, even though the box keeps its
    // check while disabled.
    r.perPlot = r.format == ExportFormat::ConsumeLoadings && chkPerPlot_->isChecked();
    return r;
}

void ExportWindow::browse() {
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Export into"), folder());
    // An empty string means the user cancelled, and the typed folder is kept.
    if (!chosen.isEmpty()) txtFolder_->setText(chosen);
}

void ExportWindow::update() {
    const bool consume = optConsume_->isChecked();
    // The consumption models read tons per acre and inches only.
    cboUnits_->setEnabled(!consume);
    chkPerPlot_->setEnabled(consume);
    QString text;
    if (consume) {
        // For a planar intercept inventory the %1 becomes ", sound and rotten"; for other kinds it
        // is empty.
        text = tr("Writes fuel_loadings.csv in tons per acre and inches, the wood of 3\" and more split into "
                  "3-9, 9-20 and over 20\"%1. These columns are not measured by the inventory and are "
                  "written as 0:")
                   .arg(kind_ == store::InventoryKind::PlanarIntercept ? tr(", sound and rotten") : QString());
    } else if (optJson_->isChecked()) {
        text = tr("Writes inventory.json: the site, the plots%1, every figure under a name that ends with its unit.")
                   .arg(kind_ == store::InventoryKind::PlanarIntercept ? tr(" and the pieces of 3\" and more")
                                                                       : QString());
    } else {
        text = tr("Writes site.csv, plots.csv%1 and README.txt; every numeric column ends with its unit, and an "
                  "empty cell is a value the inventory does not hold.")
                   .arg(kind_ == store::InventoryKind::PlanarIntercept ? tr(", pieces.csv") : QString());
    }
    lblWhat_->setText(text);
    txtNotMeasured_->setVisible(consume);
    // folder() trims, so a folder of spaces alone leaves Export disabled.
    cmdExport_->setEnabled(!folder().isEmpty());
    // Grow to show what was added; never shrink under the user's hand.
    if (layout()) {
        layout()->activate();
        if (height() < sizeHint().height()) resize(width(), sizeHint().height());
    }
}

} // namespace sorrelby::exchange::ui
