/*
 * Builds the About dialog: the program icon, title, long name and a version line that also shows
 * the table structure version, above an OK button and a System Info button. OK closes the dialog
 * through accepted. System Info tries to start a desktop system-information tool and otherwise
 * tells the user that none is available.
 */
#include "AboutWindow.h"

#include "ProgramInfo.h"
#include "ProgramTitle.h"
#include "UserDialogs.h"
#include "store/Schema.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

AboutWindow::AboutWindow(Asker& asker, QWidget* parent) : QDialog(parent), asker_(asker) {
    // Object names give the dialog and its version label fixed names that findChild can look up.
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + ProgramName());
    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon(QStringLiteral(":/icons/sorrelby.svg")).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop);
    auto* title = new ProgramTitle(22, this);
    auto* longName = new QLabel(ProgramLongName(), this);
    auto* version = new QLabel(QStringLiteral("Version: ") + VersionText() + QStringLiteral(", Table Struct: ") +
                                   QString::fromLatin1(store::kCurrentStructureVersion),
                               this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setDefault(true);
    // ActionRole buttons emit neither accepted nor rejected, so System Info leaves the dialog
    // open.
    QPushButton* info = buttons->addButton(tr("System Info..."), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(info, &QPushButton::clicked, this, &AboutWindow::startSystemInfo);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(longName);
    text->addSpacing(8);
    text->addWidget(version);
    text->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    // The text column takes the spare width, so the picture keeps its own size on the left.
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    layout->setContentsMargins(20, 18, 20, 14);
    setMinimumWidth(400);
    setSizeGripEnabled(false);
}

void AboutWindow::startSystemInfo() {
    // The desktop's own system information tools, in order of preference.
    for (const char* tool : {"hardinfo", "gnome-system-monitor", "ksysguard", "plasma-systemmonitor"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(tool));
        // The first tool found on PATH that starts detached ends the search; a tool that is found
        // but fails to start lets the next one be tried.
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
    }
    asker_.tell(this, QStringLiteral("System Information Is Unavailable At This Time"), QMessageBox::Information);
}

} // namespace sorrelby::app::ui
