/*
 * Builds the entrance dialog, with one tab per inventory kind and a column of radio choices on
 * each, and routes Continue to the file commands. choices_ is indexed by tab, then by Choice. The
 * texts table holds one row per tab in Choice order, and an empty text leaves that slot null.
 * Switching tabs reloads the current file from the settings key for that kind and checks the
 * new-inventory choice. Continue sets the inventory kind from the tab and then picks, confirms and
 * creates or opens a file through FileCommands. It emits inventoryReady only when that succeeds.
 */
#include "EntranceWindow.h"

#include "FileCommands.h"
#include "ProgramInfo.h"
#include "ProgramState.h"
#include "WindowPlacement.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace sorrelby::app::ui {

namespace {

// These match the order in which the loop adds the tabs and the first index of choices_.
constexpr int kPlanarTab = 0;
constexpr int kPhotoTab = 1;

} // namespace

EntranceWindow::EntranceWindow(ProgramState& state, FileCommands& files, QWidget* parent)
    : QDialog(parent), state_(state), files_(files) {
    setObjectName(QStringLiteral("frmEntrance"));
    setWindowTitle(ProgramName());
    setWindowIcon(QIcon(QStringLiteral(":/icons/sorrelby.svg")));

    auto* heading = new QLabel(QStringLiteral("What would you like to do?"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont hf = heading->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.3);
    hf.setBold(true);
    heading->setFont(hf);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabEntrance"));
    // Row t holds the choices of tab t, in Choice order. The planar row's empty last text means it
    // has no browse choice.
    const QString texts[2][4] = {
        {QStringLiteral("Start a new Planar Intercept inventory"),
         QStringLiteral("Open existing Planar Intercept inventory"), QStringLiteral("Open last file"), QString()},
        {QStringLiteral("Start a new Photo Series inventory"), QStringLiteral("Open existing Photo Series inventory"),
         QStringLiteral("Open last file"), QStringLiteral("Browse Photo Series")}};
    const QString captions[2] = {QStringLiteral("Planar Intercept"), QStringLiteral("Photo Series")};
    for (int t : {kPlanarTab, kPhotoTab}) {
        auto* page = new QWidget(tabs_);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(24, 18, 24, 18);
        layout->setSpacing(10);
        auto* group = new QButtonGroup(page);
        for (int c = 0; c < 4; ++c) {
            // Leaves choices_[kPlanarTab][BrowsePhotoSeries] null, which is why the lookups over
            // choices_ check for null.
            if (texts[t][c].isEmpty()) continue;
            auto* radio = new QRadioButton(texts[t][c], page);
            group->addButton(radio);
            layout->addWidget(radio);
            // Neither is offered: the last file and the photo browser are reached otherwise.
            if (c == OpenLastFile || c == BrowsePhotoSeries) radio->setVisible(false);
            choices_[t][c] = radio;
            // Checking any choice makes Continue the default button again, after a cancelled file
            // pick in runContinue has taken that away.
            connect(radio, &QRadioButton::toggled, this, [this](bool on) {
                if (on) continue_->setDefault(true);
            });
        }
        layout->addStretch(1);
        tabs_->addTab(page, captions[t]);
    }

    auto* buttons = new QDialogButtonBox(this);
    continue_ = buttons->addButton(QStringLiteral("Continue"), QDialogButtonBox::AcceptRole);
    continue_->setObjectName(QStringLiteral("cmdContinue"));
    exit_ = buttons->addButton(QStringLiteral("Exit"), QDialogButtonBox::RejectRole);
    exit_->setObjectName(QStringLiteral("cmdExit"));
    continue_->setDefault(true);
    connect(continue_, &QPushButton::clicked, this, &EntranceWindow::runContinue);
    connect(exit_, &QPushButton::clicked, this, &EntranceWindow::exitRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addWidget(heading);
    layout->addSpacing(6);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    setMinimumWidth(440);
    // Placed using the size hint of the finished layout.
    PlaceOnScreen(this, sizeHint());

    connect(tabs_, &QTabWidget::currentChanged, this, &EntranceWindow::tabChanged);
    // Runs once for the first tab while the dialog is still hidden, so isVisible() is false and no
    // focus moves.
    tabChanged(tabs_->currentIndex());
}

QRadioButton* EntranceWindow::choice(int tab, Choice c) const {
    // Any other tab index gives nullptr.
    return tab == kPlanarTab || tab == kPhotoTab ? choices_[tab][c] : nullptr;
}

void EntranceWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show picks the tab and the focus.
    if (shownOnce_) return;
    shownOnce_ = true;
    // The photo series tab comes first when the window opens; later returns to the window
    // (after a dialog) keep the user's own choice of tab.
    tabs_->setCurrentIndex(kPhotoTab);
    // The choices answer the arrows and Enter does the checked one from the start.
    if (QRadioButton* checked = checkedChoice()) checked->setFocus(Qt::ActiveWindowFocusReason);
}

void EntranceWindow::keyPressEvent(QKeyEvent* event) {
    // Up and Down reach here from the tab bar and the buttons, which do not take them.
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        moveChoice(event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    QDialog::keyPressEvent(event);
}

QRadioButton* EntranceWindow::checkedChoice() const {
    // The current tab index selects the row, which relies on the tab widget having exactly the two
    // tabs added above.
    for (QRadioButton* r : choices_[tabs_->currentIndex()])
        if (r && r->isChecked()) return r;
    return nullptr;
}

void EntranceWindow::moveChoice(int step) {
    std::vector<QRadioButton*> shown;
    int at = -1;
    for (QRadioButton* r : choices_[tabs_->currentIndex()]) {
        // Hidden choices are skipped, so the arrows move only among the choices the user can see.
        if (!r || !r->isVisibleTo(this)) continue;
        if (r->isChecked()) at = static_cast<int>(shown.size());
        shown.push_back(r);
    }
    if (shown.empty()) return;
    // Example: with three shown choices and the second checked, Up gives 0. Down from the last one
    // stays on the last, and with none checked the first is taken.
    const int to = at < 0 ? 0 : std::clamp(at + step, 0, static_cast<int>(shown.size()) - 1);
    shown[static_cast<std::size_t>(to)]->setChecked(true);
    shown[static_cast<std::size_t>(to)]->setFocus(Qt::TabFocusReason);
}

void EntranceWindow::setPhotoBrowser(std::function<void(QWidget*)> browse) {
    browsePhotos_ = std::move(browse);
    // Passing an empty function hides the choice again.
    choices_[kPhotoTab][BrowsePhotoSeries]->setVisible(static_cast<bool>(browsePhotos_));
}

void EntranceWindow::reject() {
    // Escape and the close box only emit the signal; the dialog does not close here.
    emit exitRequested();
}

void EntranceWindow::tabChanged(int tab) {
    // With nothing saved under that key, the current file becomes settings::kNone.
    const char* key = tab == kPhotoTab ? settings::LastPhotoFile : settings::LastInterceptFile;
    state_.values.CurrentFile = state_.settings.value(key, settings::kNone);
    choices_[tab][NewInventory]->setChecked(true);
    choices_[tab][OpenLastFile]->setVisible(false);
    // A tab picked with the keys on the tab bar keeps the focus there (Left and Right go on
    // through the tabs); otherwise the focus follows to the tab's checked choice.
    if (isVisible() && !tabs_->tabBar()->hasFocus()) choices_[tab][NewInventory]->setFocus(Qt::OtherFocusReason);
}

void EntranceWindow::runContinue() {
    const int tab = tabs_->currentIndex();
    state_.values.InventoryKind =
        tab == kPhotoTab ? store::InventoryKind::PhotoSeries : store::InventoryKind::PlanarIntercept;
    bool ready = false;
    // Browsing returns without emitting inventoryReady, so the entrance window stays up.
    if (tab == kPhotoTab && choices_[tab][BrowsePhotoSeries]->isChecked()) {
        if (browsePhotos_) browsePhotos_(this);
        return;
    }
    if (choices_[tab][OpenLastFile]->isChecked()) {
        ready = files_.OpenInventory();
    } else if (choices_[tab][NewInventory]->isChecked()) {
        // The default name is set before the picker opens.
        state_.values.CurrentFile = "MasterInv.Mdb";
        if (!files_.PickNewFile()) {
            // A cancelled pick stops Continue being the default until a choice is toggled on
            // again.
            continue_->setDefault(false);
            return;
        }
        // Declining to replace the file returns with nothing created.
        if (!files_.AskReplace(state_.values.CurrentFile)) return;
        ready = files_.CreateInventory();
    } else if (choices_[tab][OpenExisting]->isChecked()) {
        if (!files_.PickOpenFile()) {
            continue_->setDefault(false);
            return;
        }
        ready = files_.OpenInventory();
    }
    // When opening or creating fails, the dialog stays open on the same tab.
    if (ready) emit inventoryReady();
}

} // namespace sorrelby::app::ui
