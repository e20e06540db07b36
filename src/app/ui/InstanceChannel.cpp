#include "InstanceChannel.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace sorrelby::app::ui {

namespace {

// One name per user and program folder, short enough for a local socket's path.
QString ChannelName(const std::filesystem::path& programFolder) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(programFolder, ec);
    if (ec) folder = programFolder;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folder.string()), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("sorrelby-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash.left(16)));
}

constexpr int kWaitMs = 3000;

} // namespace

InstanceChannel::InstanceChannel(const std::filesystem::path& programFolder, QObject* parent)
    : QObject(parent), name_(ChannelName(programFolder)) {}

bool InstanceChannel::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The program holds the folder's lock: a channel left by a copy that died is stale.
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_)) return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) return;
                // One line: the type word, a tab, the path (absolute), in UTF-8.
                const QString line = QString::fromUtf8(socket->readLine()).chopped(1);
                const qsizetype tab = line.indexOf(QLatin1Char('\t'));
                CommandLineWords words;
                words.typeWord = line.left(tab < 0 ? 0 : tab).toStdString();
                words.path = tab < 0 ? std::string() : line.mid(tab + 1).toStdString();
                socket->write("ok\n");
                socket->flush();
                // Taken up once this read is over: opening the file may ask the user.
                QMetaObject::invokeMethod(
                    this, [this, words] { emit commandLineReceived(words); }, Qt::QueuedConnection);
            });
        }
    });
    return true;
}

bool InstanceChannel::handOver(const std::filesystem::path& programFolder, const CommandLineWords& words) {
    QLocalSocket socket;
    socket.connectToServer(ChannelName(programFolder));
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write((QString::fromStdString(words.typeWord) + QLatin1Char('\t') + QString::fromStdString(words.path) +
                  QLatin1Char('\n'))
                     .toUtf8());
    if (!socket.waitForBytesWritten(kWaitMs)) return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kWaitMs)) return false;
    return socket.readLine() == "ok\n";
}

} // namespace sorrelby::app::ui
