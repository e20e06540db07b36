/*
 * Runs the book manager as a separate process and holds this program in a modal waiting window
 * until that process ends or fails to start. RunPhotoManager owns both the process and the window
 * on its stack. The process's finished and errorOccurred signals are what close the window.
 */
#include "PhotoManagerRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVBoxLayout>

namespace sorrelby::photo::ui {

namespace {

// Modal and without a way out: it closes when the manager ends.
class WaitingWindow : public QDialog {
public:
    explicit WaitingWindow(QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("frmWaitManager"));
        setWindowTitle(QCoreApplication::applicationName());
        // The flags leave no close button in the title bar.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setModal(true);
        auto* label = new QLabel(QStringLiteral("Waiting for the book manager to close"), this);
        label->setObjectName(QStringLiteral("lblWaiting"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->setContentsMargins(24, 18, 24, 18);
    }
    // Empty, so Escape cannot close the window. Only the accept connected to the process signals
    // does.
    void reject() override {}
};

} // namespace

QString PhotoManagerProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/albumtool");
}

void RunPhotoManager(QWidget* parent, const std::filesystem::path& programFolder, const QString& program) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SORRELBY_HOME"), QString::fromStdString(programFolder.string()));
    process.setProcessEnvironment(env);
    // The manager's output goes to this program's own output channels.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    WaitingWindow waiting(parent);
    QObject::connect(&process, &QProcess::finished, &waiting, &QDialog::accept);
    QObject::connect(&process, &QProcess::errorOccurred, &waiting, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) waiting.accept();
    });
    process.start(program, {});
    // Waits without a time limit for the start. A failed start leaves the process not running, and
    // the function returns without showing the window.
    if (!process.waitForStarted(-1) && process.state() == QProcess::NotRunning) return;
    if (process.state() != QProcess::NotRunning) waiting.exec();
}

} // namespace sorrelby::photo::ui
