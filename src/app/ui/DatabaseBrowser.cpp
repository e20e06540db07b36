/*
 * Non-modal dialog that shows, read-only, one stored source of the working copy or the lookup
 * database at a time. The list's current row indexes kEntries. showSource opens the entry's file
 * read-only, loads the named source into a StoredRowsModel and reports any failure on a red line.
 * workFile_ is asked for its path on every read, so the window follows whichever inventory is
 * open; the lookup path is fixed at construction. The Fit Columns box switches between stretched
 * columns and content widths.
 */
#include "DatabaseBrowser.h"

#include "CellCopy.h"
#include "StoredRowsModel.h"
#include "WindowPlacement.h"
#include "store/TableReader.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace fs = std::filesystem;

namespace sorrelby::app::ui {

namespace {

// Which file an entry is read from.
enum class BrowsedFile { WorkingCopy, Lookup };

struct BrowserEntry {
    const char* caption;
    BrowsedFile file;
    const char* source;
};

// showSource indexes this array by list row, so the captions added to the list must stay in this
// order.
const BrowserEntry kEntries[] = {
    {"Plot: Output", BrowsedFile::WorkingCopy, store::sources::PlotOutput},
    {"3 Plus Data: Output", BrowsedFile::WorkingCopy, store::sources::MaterialsOutput},
    {"Plot: All", BrowsedFile::WorkingCopy, store::sources::Plot},
    {"3 Plus Data: All", BrowsedFile::WorkingCopy, store::sources::Material3Plus},
    {"Species Data", BrowsedFile::Lookup, store::sources::Species},
    {"Area: All", BrowsedFile::WorkingCopy, store::sources::InventoryArea},
};

} // namespace

DatabaseBrowser::DatabaseBrowser(std::function<fs::path()> workFile, fs::path lookupFile, QWidget* parent)
    : QDialog(parent), workFile_(std::move(workFile)), lookupFile_(std::move(lookupFile)) {
    setObjectName(QStringLiteral("frmBrowse"));
    setWindowTitle(QStringLiteral("Browse Data"));
    setModal(false);
    setSizeGripEnabled(true);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstSource"));
    for (const auto& e : kEntries) list_->addItem(QString::fromLatin1(e.caption));
    // The list is fixed to its widest caption plus its frames and a small margin.
    list_->setFixedWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 12);
    fit_ = new QCheckBox(QStringLiteral("Fit Columns"), this);
    fit_->setObjectName(QStringLiteral("chkFit"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Without autoDefault, Enter in the dialog does not press Close.
    close->setAutoDefault(false);

    auto* note = new QLabel(QStringLiteral("Read-only view: inputs are changed on the Data Entry tab."), this);
    note->setObjectName(QStringLiteral("lblReadOnly"));
    note->setWordWrap(true);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("lblBrowseProblem"));
    problem_->setStyleSheet(QStringLiteral("color: red"));
    problem_->setWordWrap(true);
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problem_->hide();

    model_ = new StoredRowsModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdData"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter is parented to the grid, so it lives exactly as long as the grid.
    new CellCopyFilter(grid_);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // Widths follow the first rows, so a large inventory is shown without delay.
    grid_->horizontalHeader()->setResizeContentsPrecision(100);

    auto* left = new QVBoxLayout;
    left->addWidget(list_, 1);
    left->addWidget(fit_);
    left->addWidget(close);
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addWidget(problem_);
    right->addWidget(grid_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addSpacing(6);
    layout->addLayout(right, 1);
    PlaceOnScreen(this, QSize(900, 480));

    connect(list_, &QListWidget::currentRowChanged, this, &DatabaseBrowser::showSource);
    connect(fit_, &QCheckBox::toggled, this, &DatabaseBrowser::applyFit);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void DatabaseBrowser::reload() {
    showSource(list_->currentRow());
}

void DatabaseBrowser::showSource(int entry) {
    // Cleared first, so a failed or empty choice never shows the previous entry's rows.
    model_->clear();
    problem_->hide();
    // A current row of -1, meaning nothing is chosen, shows nothing.
    if (entry < 0 || entry >= static_cast<int>(std::size(kEntries))) return;
    const BrowserEntry& e = kEntries[entry];
    // Working-copy entries ask workFile_ again each time, so reload picks up a file opened or
    // replaced since.
    const fs::path file = e.file == BrowsedFile::Lookup ? lookupFile_ : workFile_();
    if (file.empty()) {
        problem_->setText(QStringLiteral("No inventory is open."));
        problem_->show();
        return;
    }
    try {
        auto db = store::Database::open(file, store::OpenMode::ReadOnly);
        model_->setContents(store::ReadTable(db, e.source));
    } catch (const std::exception& ex) {
        problem_->setText(QString::fromStdString(ex.what()));
        problem_->show();
    }
    // The fit is applied even after a failure, keeping the header mode in step with the box.
    applyFit();
}

void DatabaseBrowser::applyFit() {
    QHeaderView* header = grid_->horizontalHeader();
    if (fit_->isChecked()) {
        header->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        header->setSectionResizeMode(QHeaderView::Interactive);
        // Interactive lets the user drag widths. Content widths come from the first 100 rows set
        // earlier, not from every row.
        grid_->resizeColumnsToContents();
    }
}

} // namespace sorrelby::app::ui
