#include "PreferencesWindow.h"

#include "app/Settings.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

namespace {
enum Column { PresentColumn, SpeciesColumn };
}

PreferencesWindow::PreferencesWindow(Settings& settings, std::filesystem::path lookupFile, QWidget* parent)
    : QDialog(parent), settings_(settings), lookupFile_(std::move(lookupFile)) {
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));

    org_ = new QLineEdit(this);
    org_->setObjectName(QStringLiteral("txtOrg"));
    org_->setMaxLength(50); // the width of an inventory's Organization field
    org_->setText(QString::fromStdString(settings_.value(settings::Org, settings::kOrgDefault)));
    auto* orgLabel = new QLabel(QStringLiteral("Organization"), this);
    orgLabel->setBuddy(org_);

    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("grdSpecies"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Present"), QStringLiteral("Species")});
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(false);
    grid_->horizontalHeader()->setSectionResizeMode(PresentColumn, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(SpeciesColumn, QHeaderView::Stretch);
    auto* gridLabel = new QLabel(QStringLiteral("Species to use (Check those present in your area):"), this);
    gridLabel->setBuddy(grid_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("lblPreferencesProblem"));
    problem_->setStyleSheet(QStringLiteral("color: red"));
    problem_->setWordWrap(true);
    problem_->hide();

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orgLabel);
    layout->addWidget(org_);
    layout->addSpacing(8);
    layout->addWidget(gridLabel);
    layout->addWidget(grid_, 1);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    resize(420, 480);

    try {
        auto lookup = store::Database::open(lookupFile_, store::OpenMode::ReadOnly);
        species_ = store::UnlockedSpecies(lookup);
        speciesRead_ = true;
    } catch (const std::exception& e) {
        problem_->setText(QString::fromStdString(e.what()));
        problem_->show();
    }
    grid_->setRowCount(static_cast<int>(species_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const auto& s = species_[static_cast<std::size_t>(row)];
        auto* present = new QTableWidgetItem;
        present->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        present->setCheckState(s.inUse ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(row, PresentColumn, present);
        auto* name = new QTableWidgetItem(QString::fromStdString(s.text));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Rich text, so that the long list of publications wraps instead of running off the screen.
        if (!s.source.empty())
            name->setToolTip(QStringLiteral("<p>%1</p>").arg(QString::fromStdString(s.source).toHtmlEscaped()));
        grid_->setItem(row, SpeciesColumn, name);
    }
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, PresentColumn);
    grid_->installEventFilter(this);
}

bool PreferencesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Space ticks or clears the current row's species from either column.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && grid_->currentRow() >= 0) {
        QTableWidgetItem* present = grid_->item(grid_->currentRow(), PresentColumn);
        present->setCheckState(present->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool PreferencesWindow::store() {
    settings_.setValue(settings::Org, org_->text().toStdString());
    if (!speciesRead_) return true;
    // Only the species whose tick changed are written: a lookup database that cannot be
    // written stands in nobody's way until a species is actually switched.
    std::vector<store::SpeciesPreference> changed;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        store::SpeciesPreference s = species_[static_cast<std::size_t>(row)];
        s.inUse = grid_->item(row, PresentColumn)->checkState() == Qt::Checked;
        if (s.inUse != species_[static_cast<std::size_t>(row)].inUse) changed.push_back(s);
    }
    if (changed.empty()) return true;
    try {
        auto lookup = store::Database::open(lookupFile_);
        store::StoreSpeciesInUse(lookup, changed);
        for (std::size_t i = 0; i < species_.size(); ++i)
            species_[i].inUse = grid_->item(static_cast<int>(i), PresentColumn)->checkState() == Qt::Checked;
        return true;
    } catch (const std::exception& e) {
        problem_->setText(QStringLiteral("The species in use could not be stored: ") +
                          QString::fromStdString(e.what()));
        problem_->show();
        return false;
    }
}

void PreferencesWindow::done(int result) {
    // Escape and the close box end here as well: nothing the user set is dropped.
    if (!store()) return;
    QDialog::done(result);
}

} // namespace sorrelby::app::ui
