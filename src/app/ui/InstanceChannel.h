#pragma once
#include "app/CommandLine.h"

#include <QObject>
#include <QString>

#include <filesystem>

class QLocalServer;

namespace sorrelby::app::ui {

// One running program per program folder: a second start (a double-clicked inventory
// while the program runs) hands its command line to the copy already running there, which
// opens the file in its window, instead of refusing to start.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(const std::filesystem::path& programFolder, QObject* parent = nullptr);

    // Takes the command lines of later starts; false when the channel cannot be opened.
    bool listen();

    // Gives `words` to the copy running on `programFolder`; true once it has taken them.
    static bool handOver(const std::filesystem::path& programFolder, const CommandLineWords& words);

signals:
    // A later start's command line (no type word and no path: it only asks to be seen).
    void commandLineReceived(const sorrelby::app::CommandLineWords& words);

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace sorrelby::app::ui
