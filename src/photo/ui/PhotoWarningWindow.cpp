/*
 * Builds the modal warning shown while the photo folder cannot be reached, and turns how it closes
 * into a WarningChoice. Each of the three buttons records its choice and then accepts. Escape goes
 * through reject, which records None. Ask runs the window on the stack and reads choice() once
 * exec returns. LocateImageFor plugs Ask into the lookup hooks, so LocateImage can call it
 * whenever it needs to ask.
 */
#include "PhotoWarningWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorrelby::photo::ui {

PhotoWarningWindow::PhotoWarningWindow(const std::string& photoFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWarning"));
    setWindowTitle(QStringLiteral(" "));
    // CustomizeWindowHint with only the title hint leaves out the close box, so a button or Escape
    // is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("WARNING"), this);
    heading->setObjectName(QStringLiteral("lblWarning"));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("color: red;"));
    auto* message = new QLabel(QString::fromStdString(WarningMessage(photoFolder)), this);
    message->setObjectName(QStringLiteral("lblMessage"));
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Retry is made the default and given the focus below, so pressing Enter at once means Retry.
    cmdRetry_ = button(QStringLiteral("cmdRetry"), QStringLiteral("Retry"), QStringLiteral("Insert CD and try again"),
                       WarningChoice::Retry);
    cmdManagePhotos_ = button(QStringLiteral("cmdManagePhotos"), QStringLiteral("Manage Photo Series"),
                              QStringLiteral("Change the Default Drive/Folder"), WarningChoice::ManagePhotoSeries);
    cmdSearchLocal_ =
        button(QStringLiteral("cmdSearchLocal"), QStringLiteral("Search Local Only"),
               QStringLiteral("Look only in the the local \\PhotoImages folder"), WarningChoice::SearchLocalOnly);
    cmdRetry_->setDefault(true);
    cmdRetry_->setFocus();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRetry_);
    buttons->addWidget(cmdManagePhotos_);
    buttons->addWidget(cmdSearchLocal_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(message, 1);
    layout->addLayout(buttons);
}

QPushButton* PhotoWarningWindow::button(const QString& name, const QString& caption, const QString& tip,
                                        WarningChoice choice) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    // Enter presses the button that has the focus (Retry until the user moves on).
    b->setAutoDefault(true);
    // The choice is stored before accept(), so it is already set when exec() returns in Ask.
    connect(b, &QPushButton::clicked, this, [this, choice] {
        choice_ = choice;
        accept();
    });
    return b;
}

void PhotoWarningWindow::reject() {
    // Escape, and every other rejection, ends with None.
    choice_ = WarningChoice::None;
    QDialog::reject();
}

WarningChoice PhotoWarningWindow::Ask(QWidget* parent, const std::string& photoFolder) {
    PhotoWarningWindow w(photoFolder, parent);
    // Sized first so that rect() is final when the window is centred on the parent's geometry;
    // without a parent, the window system places it.
    w.adjustSize();
    if (parent) w.move(parent->geometry().center() - w.rect().center());
    w.exec();
    return w.choice();
}

LocatedImage LocateImageFor(QWidget* parent, PhotoRunState& state, const std::filesystem::path& photoImagesFolder,
                            const std::string& bookLabel, const std::string& fileName,
                            const std::function<void()>& runPhotoManager) {
    ImageLookupHooks hooks;
    // The state is captured by reference, so each warning shows PhotoFolder as it is at that
    // moment, after runPhotoManager may have read it again.
    hooks.warn = [parent, &state] { return PhotoWarningWindow::Ask(parent, state.PhotoFolder); };
    hooks.runPhotoManager = runPhotoManager;
    return LocateImage(state, photoImagesFolder, bookLabel, fileName, hooks);
}

} // namespace sorrelby::photo::ui
