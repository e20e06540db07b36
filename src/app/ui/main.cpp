// sorrelby: the desktop program. Start-up: one instance per program folder, the folders and
// example inventories prepared, the splash window, then the command line's inventory or the
// entrance window.
#include "InstanceChannel.h"
#include "MainWindow.h"
#include "ProgramInfo.h"
#include "ProgramState.h"
#include "SplashWindow.h"
#include "StartUp.h"
#include "UserDialogs.h"
#include "app/CommandLine.h"
#include "app/ProgramValues.h"
#include "app/RuntimeFolder.h"
#include "app/Settings.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>

#include <iostream>

namespace fs = std::filesystem;
using namespace sorrelby;

namespace {

const char* const kUsage = "Usage: sorrelby [--home DIR] [FILE | SPI FILE | SPS FILE]\n"
                           "Downed woody fuel inventories: planar intercept (.spi) and photo series (.sps).\n"
                           "\n"
                           "  FILE        open the inventory FILE, its kind taken from the extension\n"
                           "  SPI FILE    open the planar intercept inventory FILE (\"?\" stands for a blank)\n"
                           "  SPS FILE    open the photo series inventory FILE\n"
                           "  --home DIR  use DIR as the program folder\n"
                           "  --help      show this help and exit\n"
                           "  --version   show the version and exit\n"
                           "\n"
                           "When FILE does not exist the program asks where to start a new inventory; without\n"
                           "a file it asks what to do.\n";

} // namespace

int main(int argc, char** argv) {
    // Answered before the windowing system is reached, so they work without a display.
    const app::ProgramArguments options = app::ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "sorrelby " << app::ui::VersionText().toStdString() << "\n";
        return 0;
    }

    app::ProvideRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(app::ui::ProgramName());
    QApplication::setApplicationVersion(app::ui::VersionText());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/sorrelby.svg")));

    // --home DIR names the program folder; the other words are the command line proper
    // (read again here: the toolkit has taken its own options out).
    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());
    const app::ProgramArguments arguments = app::ParseProgramArguments(args);
    const std::vector<std::string>& words = arguments.words;
    const fs::path folder =
        app::ResolveProgramFolder(QCoreApplication::applicationDirPath().toStdString(), arguments.home);

    // Paths on the command line are the user's, relative to where the program was started:
    // resolved before the working folder changes below.
    std::error_code cwdError;
    const fs::path startFolder = fs::current_path(cwdError);
    const app::CommandLineWords commandLine = app::ResolveCommandLinePath(app::ParseCommandLine(words), startFolder);

    QLockFile instance(QDir(QString::fromStdString(folder.string())).filePath(QStringLiteral("Sorrelby.lock")));
    if (!instance.tryLock(0)) {
        // A copy running on this folder takes the file (a double-clicked inventory) itself.
        if (instance.error() == QLockFile::LockFailedError && app::ui::InstanceChannel::handOver(folder, commandLine))
            return 0;
        // Only a lock held by a running copy means a second instance; a folder that cannot
        // hold the lock file is a different problem and is named as such.
        const QString text = instance.error() == QLockFile::LockFailedError
                                 ? QStringLiteral("Error: you alrady have Sorrelby Running")
                                 : QStringLiteral("Sorrelby cannot use its program folder %1: it cannot be written.")
                                       .arg(QString::fromStdString(folder.string()));
        QMessageBox::critical(nullptr, QString(), text);
        return 1;
    }

    app::IniSettings settings;
    app::ui::ProgramState state(folder, settings);
    // The working copy is this program's alone while it runs: its unsaved edits are kept
    // recoverable beside it, and another program still holding it is still at work on them.
    try {
        if (!state.session.unsavedWork().claim()) {
            QMessageBox::critical(nullptr, QString(), QStringLiteral("Error: you alrady have Sorrelby Running"));
            return 1;
        }
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QString(), QString::fromStdString(e.what()));
        return 1;
    }
    const fs::path dataFolder = app::PrepareProgramFolder(state.values.files);
    QDir::setCurrent(QString::fromStdString(dataFolder.string()));

    app::ui::SplashWindow splash;
    splash.start();
    QCoreApplication::processEvents();

    app::ui::QtFileDialogs fileDialogs;
    app::ui::QtAsker asker;
    app::ui::MainWindow window(state, {fileDialogs, asker});
    app::ui::StartUp startUp(state, window, commandLine);
    app::ui::InstanceChannel channel(folder);
    if (channel.listen())
        QObject::connect(&channel, &app::ui::InstanceChannel::commandLineReceived, &startUp,
                         &app::ui::StartUp::takeCommandLine);

    // Quit once control is back in the event loop, after the windows have closed.
    auto end = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    QObject::connect(&window, &app::ui::MainWindow::programEnding, end);
    QObject::connect(&startUp, &app::ui::StartUp::programEnding, end);
    QObject::connect(&splash, &app::ui::SplashWindow::endedByTimeOrKey, &startUp, &app::ui::StartUp::StartProgram);
    QObject::connect(&splash, &app::ui::SplashWindow::endedByClick, &startUp, &app::ui::StartUp::showEntrance);
    // The program ends when its main window or the entrance ends it, not when the splash closes.
    QApplication::setQuitOnLastWindowClosed(false);
    return app.exec();
}
