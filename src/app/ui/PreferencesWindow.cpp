/*
 * Builds the Preferences dialog from three sources: the Org setting, the lookup database's
 * unlocked species and the lookup's coefficient sets. The constructor reads the species once into
 * species_, which stays the baseline that store() compares the grid's ticks against. readSets
 * fills the set list and the default combo again after every import or removal, and keeps the
 * pending default and the current row across the refill. Each set command opens the lookup
 * database for one call only and reports through showProblem, which hides the red label again
 * after a success. done() runs store() before closing, and a failed store keeps the dialog open.
 */
#include "PreferencesWindow.h"

#include "WindowPlacement.h"

#include "app/CoefficientSetFiles.h"
#include "app/Settings.h"
#include "store/CoefficientSets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

namespace {
// Column indices of the species grid: the tick box first, the species name second.
enum Column { PresentColumn, SpeciesColumn };
}

PreferencesWindow::PreferencesWindow(Settings& settings, std::filesystem::path lookupFile, QWidget* parent,
                                     std::function<std::string()> openSet)
    : QDialog(parent), settings_(settings), lookupFile_(std::move(lookupFile)), openSet_(std::move(openSet)) {
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));

    org_ = new QLineEdit(this);
    org_->setObjectName(QStringLiteral("txtOrg"));
    org_->setMaxLength(50); // the width of an inventory's Organization field
    org_->setText(QString::fromStdString(settings_.value(settings::Org, settings::kOrgDefault)));
    auto* orgLabel = new QLabel(QStringLiteral("Organization"), this);
    orgLabel->setBuddy(org_);

    // Rows are added once the species are read. With NoEditTriggers the only change a user can
    // make is the tick, by clicking or by Space through eventFilter.
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("grdSpecies"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Present"), QStringLiteral("Species")});
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tab navigation, Tab leaves the grid for the next control instead of stepping through
    // its cells.
    grid_->setTabKeyNavigation(false);
    grid_->horizontalHeader()->setSectionResizeMode(PresentColumn, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(SpeciesColumn, QHeaderView::Stretch);
    auto* gridLabel = new QLabel(QStringLiteral("Species to use (Check those present in your area):"), this);
    gridLabel->setBuddy(grid_);

    // The coefficient sets: the default of new inventories, and each set described.
    auto* coefficients = new QGroupBox(QStringLiteral("Coefficients"), this);
    // readSets fills this combo, and store() writes its current text to the CoefficientSet
    // setting.
    defaultSet_ = new QComboBox(coefficients);
    defaultSet_->setObjectName(QStringLiteral("cboDefaultCoefficients"));
    defaultSet_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    defaultSet_->setMinimumContentsLength(24);
    auto* defaultLabel = new QLabel(QStringLiteral("New inventories use"), coefficients);
    defaultLabel->setBuddy(defaultSet_);
    sets_ = new QListWidget(coefficients);
    sets_->setObjectName(QStringLiteral("lstCoefficientSets"));
    about_ = new QTextBrowser(coefficients);
    about_->setObjectName(QStringLiteral("txtCoefficientSet"));
    // Links in a set's description do not navigate the browser away from the description.
    about_->setOpenLinks(false);
    auto* importButton = new QPushButton(QStringLiteral("Import..."), coefficients);
    importButton->setObjectName(QStringLiteral("cmdImportSet"));
    auto* exportButton = new QPushButton(QStringLiteral("Export..."), coefficients);
    exportButton->setObjectName(QStringLiteral("cmdExportSet"));
    removeButton_ = new QPushButton(QStringLiteral("Remove"), coefficients);
    removeButton_->setObjectName(QStringLiteral("cmdRemoveSet"));
    // These buttons do not become the button Enter presses when they have focus.
    for (QPushButton* b : {importButton, exportButton, removeButton_}) b->setAutoDefault(false);
    connect(importButton, &QPushButton::clicked, this, &PreferencesWindow::onImport);
    connect(exportButton, &QPushButton::clicked, this, &PreferencesWindow::onExport);
    connect(removeButton_, &QPushButton::clicked, this, &PreferencesWindow::onRemove);
    // The row number is dropped. Each change of row shows that set's description and updates the
    // Remove button.
    connect(sets_, &QListWidget::currentRowChanged, this, &PreferencesWindow::showSet);
    auto* setButtons = new QHBoxLayout;
    setButtons->addWidget(importButton);
    setButtons->addWidget(exportButton);
    setButtons->addWidget(removeButton_);
    setButtons->addStretch(1);
    auto* setsLayout = new QVBoxLayout(coefficients);
    auto* defaultRow = new QHBoxLayout;
    defaultRow->addWidget(defaultLabel);
    defaultRow->addWidget(defaultSet_, 1);
    setsLayout->addLayout(defaultRow);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(sets_, 2);
    listRow->addWidget(about_, 3);
    setsLayout->addLayout(listRow, 1);
    setsLayout->addLayout(setButtons);

    // Hidden until an error needs showing; long engine messages wrap in red.
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("lblPreferencesProblem"));
    problem_->setStyleSheet(QStringLiteral("color: red"));
    problem_->setWordWrap(true);
    problem_->hide();

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Close accepts, which goes through done() and so through store().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orgLabel);
    layout->addWidget(org_);
    layout->addSpacing(8);
    layout->addWidget(gridLabel);
    layout->addWidget(grid_, 1);
    layout->addWidget(coefficients, 1);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    PlaceOnScreen(this, QSize(640, 680));

    // If opening or reading fails, species_ stays empty and speciesRead_ stays false. The grid
    // then has no rows, store() writes no species, and the message shows under the grid.
    try {
        auto lookup = store::Database::open(lookupFile_, store::OpenMode::ReadOnly);
        species_ = store::UnlockedSpecies(lookup);
        speciesRead_ = true;
    } catch (const std::exception& e) {
        problem_->setText(QString::fromStdString(e.what()));
        problem_->show();
    }
    // One row per species in the order they were read. Row r is species_[r], and store() relies on
    // this to compare ticks.
    grid_->setRowCount(static_cast<int>(species_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const auto& s = species_[static_cast<std::size_t>(row)];
        auto* present = new QTableWidgetItem;
        present->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The tick starts from inUse as read, so an untouched row counts as unchanged in store().
        present->setCheckState(s.inUse ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(row, PresentColumn, present);
        auto* name = new QTableWidgetItem(QString::fromStdString(s.text));
        // The name can be selected but has no tick box of its own.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Rich text, so that the long list of publications wraps instead of running off the screen.
        if (!s.source.empty())
            name->setToolTip(QStringLiteral("<p>%1</p>").arg(QString::fromStdString(s.source).toHtmlEscaped()));
        grid_->setItem(row, SpeciesColumn, name);
    }
    // Selecting the first row makes Space work at once, because eventFilter needs a current row.
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, PresentColumn);
    // The filter sees key presses sent to the grid before the table handles them.
    grid_->installEventFilter(this);
    // The combo is still empty here, so the default comes from the settings.
    readSets();
}

// If the lookup cannot be opened or listed, sets stays empty. Both lists are cleared, and the
// combo ends up holding only the chosen default, if there is one.
void PreferencesWindow::readSets() {
    std::vector<store::CoefficientSetInfo> sets;
    try {
        auto lookup = store::Database::open(lookupFile_, store::OpenMode::ReadOnly);
        sets = store::ListCoefficientSets(lookup);
    } catch (const std::exception& e) {
        showProblem(QString::fromStdString(e.what()));
    }
    // On the first call the choice comes from the CoefficientSet setting, falling back to
    // kDefaultCoefficientSet. On later calls the user's pending choice in the combo survives the
    // refill, even though it is not stored yet.
    const QString chosen =
        defaultSet_->count() > 0
            ? defaultSet_->currentText()
            : QString::fromStdString(settings_.value(settings::CoefficientSet, store::kDefaultCoefficientSet));
    // The current row is remembered by its plain name (UserRole), since the shown text may carry "
    // (own)".
    const QString current = sets_->currentItem() ? sets_->currentItem()->data(Qt::UserRole).toString() : QString();
    defaultSet_->clear();
    sets_->clear();
    for (const auto& set : sets) {
        const QString name = QString::fromStdString(set.name);
        defaultSet_->addItem(name);
        // Only the shown text of the user's own sets gets the " (own)" mark. The combo and the
        // item data hold the plain name.
        auto* item = new QListWidgetItem(set.shipped ? name : name + QStringLiteral(" (own)"), sets_);
        // The item roles are UserRole for the plain name, UserRole + 1 for the description HTML
        // and UserRole + 2 for whether the set is shipped. showSet, onExport and onRemove read
        // them.
        item->setData(Qt::UserRole, name);
        // The name, description and sources are HTML-escaped, so markup in them shows as text.
        QString about = QStringLiteral("<p><b>%1</b></p><p>%2</p>")
                            .arg(name.toHtmlEscaped(), QString::fromStdString(set.description).toHtmlEscaped());
        if (!set.sources.empty()) {
            about += QStringLiteral("<p>Sources:</p><ul>");
            for (const auto& source : set.sources)
                about += QStringLiteral("<li>%1</li>").arg(QString::fromStdString(source).toHtmlEscaped());
            about += QStringLiteral("</ul>");
        }
        item->setData(Qt::UserRole + 1, about);
        item->setData(Qt::UserRole + 2, set.shipped);
    }
    // A default no longer offered still shows, so closing the window does not change it.
    int at = defaultSet_->findText(chosen, Qt::MatchFixedString);
    // An empty choice leaves at as -1. The combo then shows nothing, and store() writes nothing
    // because currentIndex is below 0.
    if (at < 0 && !chosen.isEmpty()) {
        defaultSet_->addItem(chosen);
        at = defaultSet_->count() - 1;
    }
    defaultSet_->setCurrentIndex(at);
    // Row 0 is the fallback when the remembered set is gone, for example after it was removed, or
    // when nothing was current before. An empty list gets -1.
    int row = 0;
    for (int i = 0; i < sets_->count(); ++i)
        if (sets_->item(i)->data(Qt::UserRole).toString() == current) row = i;
    sets_->setCurrentRow(sets_->count() > 0 ? row : -1);
    // showSet is called directly, because the current row may not change at all, as when the list
    // stays empty.
    showSet();
}

void PreferencesWindow::showSet() {
    const QListWidgetItem* item = sets_->currentItem();
    about_->setHtml(item ? item->data(Qt::UserRole + 1).toString() : QString());
    // Remove is enabled only for a current set that is not shipped. With no current row it is
    // disabled.
    removeButton_->setEnabled(item && !item->data(Qt::UserRole + 2).toBool());
}

void PreferencesWindow::showProblem(const QString& text) {
    problem_->setText(text);
    // An empty text hides the label. Successful commands pass {} to clear an earlier message.
    problem_->setVisible(!text.isEmpty());
}

bool PreferencesWindow::importSet(const std::filesystem::path& csv, const std::string& name, bool replace) {
    try {
        // The database is opened without ReadOnly because the import writes to it.
        auto lookup = store::Database::open(lookupFile_);
        const auto problems = ImportCoefficientSet(lookup, csv, {name, {}, replace});
        // A non-empty problem list means the set was rejected. The problems show one per line, and
        // the function returns false without rereading the list.
        if (!problems.empty()) {
            QStringList lines;
            for (const auto& p : problems) lines << QString::fromStdString(p);
            showProblem(QStringLiteral("Nothing was installed:\n") + lines.join(QLatin1Char('\n')));
            return false;
        }
    } catch (const std::exception& e) {
        showProblem(QString::fromStdString(e.what()));
        return false;
    }
    showProblem({});
    readSets();
    // The imported set is selected by name without case. If several names match, the last one
    // wins.
    for (int i = 0; i < sets_->count(); ++i)
        if (sets_->item(i)->data(Qt::UserRole).toString().compare(QString::fromStdString(name), Qt::CaseInsensitive) ==
            0)
            sets_->setCurrentRow(i);
    return true;
}

bool PreferencesWindow::exportSet(const std::string& name, const std::filesystem::path& csv) {
    try {
        // Export only reads, and the list stays unchanged, so nothing is reread.
        auto lookup = store::Database::open(lookupFile_, store::OpenMode::ReadOnly);
        ExportCoefficientSet(lookup, name, csv);
    } catch (const std::exception& e) {
        showProblem(QString::fromStdString(e.what()));
        return false;
    }
    showProblem({});
    return true;
}

bool PreferencesWindow::removeSet(const std::string& name) {
    // A missing callback or an empty answer means no inventory is open, and nothing blocks the
    // removal.
    const std::string open = openSet_ ? openSet_() : std::string();
    // The comparison ignores case. If the open inventory names "Mine", removing "mine" is refused
    // without touching the database.
    if (!open.empty() && QString::fromStdString(open).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
        showProblem(
            QStringLiteral("The open inventory uses \"%1\"; it was not removed.").arg(QString::fromStdString(name)));
        return false;
    }
    try {
        auto lookup = store::Database::open(lookupFile_);
        store::RemoveCoefficientSet(lookup, name);
    } catch (const std::exception& e) {
        showProblem(QString::fromStdString(e.what()));
        return false;
    }
    showProblem({});
    // If the removed set was current, readSets falls back to row 0. If it was the chosen default,
    // the combo still shows it through the append in readSets.
    readSets();
    return true;
}

void PreferencesWindow::onImport() {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Import Coefficient Set"), QString(),
                                                      QStringLiteral("Coefficient sets (*.csv)"));
    if (file.isEmpty()) return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Import Coefficient Set"), QStringLiteral("Name of the set:"),
                              QLineEdit::Normal, QFileInfo(file).completeBaseName(), &ok)
            .trimmed();
    if (!ok || name.isEmpty()) return;
    bool replace = false;
    try {
        auto lookup = store::Database::open(lookupFile_, store::OpenMode::ReadOnly);
        // Only a user's own set of the same name asks for confirmation and sets replace. A shipped
        // set of that name goes on with replace false, and the import decides what happens.
        const auto existing = store::FindCoefficientSet(lookup, name.toStdString());
        if (existing && !existing->shipped) {
            if (QMessageBox::question(this, QString(), QStringLiteral("Replace the set \"%1\"?").arg(name),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                return;
            replace = true;
        }
    } catch (const std::exception&) {
        // The import tells what is wrong with the lookup database.
    }
    importSet(file.toStdString(), name.toStdString(), replace);
}

void PreferencesWindow::onExport() {
    const QListWidgetItem* item = sets_->currentItem();
    if (!item) return;
    const QString name = item->data(Qt::UserRole).toString();
    // The save dialog proposes "<name>.csv", using the plain name rather than the " (own)" text.
    const QString file =
        QFileDialog::getSaveFileName(this, QStringLiteral("Export Coefficient Set"), name + QStringLiteral(".csv"),
                                     QStringLiteral("Coefficient sets (*.csv)"));
    if (!file.isEmpty()) exportSet(name.toStdString(), file.toStdString());
}

void PreferencesWindow::onRemove() {
    const QListWidgetItem* item = sets_->currentItem();
    if (!item) return;
    const QString name = item->data(Qt::UserRole).toString();
    // Nothing is removed unless the user answers Yes; No is the default answer.
    if (QMessageBox::question(this, QString(), QStringLiteral("Remove the set \"%1\"?").arg(name),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        removeSet(name.toStdString());
}

bool PreferencesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Space ticks or clears the current row's species from either column.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && grid_->currentRow() >= 0) {
        QTableWidgetItem* present = grid_->item(grid_->currentRow(), PresentColumn);
        present->setCheckState(present->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Returning true consumes the Space key, so the table does not also act on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool PreferencesWindow::store() {
    // Org is written on every close, changed or not.
    settings_.setValue(settings::Org, org_->text().toStdString());
    // Stored only once chosen, so an untouched default follows the program's.
    const std::string chosen = defaultSet_->currentText().toStdString();
    // For example, with no CoefficientSet stored and the combo on kDefaultCoefficientSet, nothing
    // is written.
    if (defaultSet_->currentIndex() >= 0 &&
        chosen != settings_.value(settings::CoefficientSet, store::kDefaultCoefficientSet))
        settings_.setValue(settings::CoefficientSet, chosen);
    // If the species could not be read, the grid is empty and there is nothing to compare.
    // Returning true lets the window close.
    if (!speciesRead_) return true;
    // Only the species whose tick changed are written: a lookup database that cannot be
    // written stands in nobody's way until a species is actually switched.
    std::vector<store::SpeciesPreference> changed;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        // The read entry is copied with only the tick replaced, so its other fields reach
        // StoreSpeciesInUse unchanged.
        store::SpeciesPreference s = species_[static_cast<std::size_t>(row)];
        s.inUse = grid_->item(row, PresentColumn)->checkState() == Qt::Checked;
        if (s.inUse != species_[static_cast<std::size_t>(row)].inUse) changed.push_back(s);
    }
    // With no ticks changed, the lookup database is not even opened.
    if (changed.empty()) return true;
    try {
        auto lookup = store::Database::open(lookupFile_);
        store::StoreSpeciesInUse(lookup, changed);
        // The baseline now matches the grid, so a later store() in the same window finds no
        // changes to write.
        for (std::size_t i = 0; i < species_.size(); ++i)
            species_[i].inUse = grid_->item(static_cast<int>(i), PresentColumn)->checkState() == Qt::Checked;
        return true;
    } catch (const std::exception& e) {
        // species_ keeps its old ticks, so the next close tries every changed row again. Org and
        // the default set were already written above, and returning false keeps the dialog open
        // through done().
        problem_->setText(QStringLiteral("The species in use could not be stored: ") +
                          QString::fromStdString(e.what()));
        problem_->show();
        return false;
    }
}

void PreferencesWindow::done(int result) {
    // Escape and the close box end here as well: nothing the user set is dropped.
    if (!store()) return;
    // Reached only after store() succeeds, whatever result is passed; accept and reject both
    // store.
    QDialog::done(result);
}

} // namespace sorrelby::app::ui
