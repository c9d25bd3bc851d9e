#include "shell/InstanceChannel.h"

#include "shell/ProductInfo.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace quellix {

namespace {

// A request: this magic number (which also versions the layout), the length of the rest, then the
// files in UTF-8, each ended by a zero byte (which no path contains). Anything else is dropped.
constexpr quint32 kRequestMagic = 0x514C5801;
constexpr qint64 kHeaderSize = 8;
// A request names files only; one that claims more than this is not from a second start.
constexpr quint32 kLargestRequest = 1 << 24;
constexpr char kAcknowledgement = 'K';

QByteArray RequestFor(const QStringList& files) {
    QByteArray body;
    for (const QString& file : files)
        body.append(file.toUtf8()).append('\0');
    QByteArray request;
    QDataStream stream(&request, QIODevice::WriteOnly);
    stream << kRequestMagic << quint32(body.size());
    return request + body;
}

QStringList FilesOfRequest(const QByteArray& body) {
    QStringList files;
    for (const QByteArray& file : body.split('\0'))
        if (!file.isEmpty())
            files.append(QString::fromUtf8(file));
    return files;
}

} // namespace

QString InstanceSocketPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + "/" + kProductName + ".socket";
}

InstanceServer::InstanceServer(QString socketPath, QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
}

QString InstanceServer::listen() {
    QLocalServer::removeServer(m_socketPath);
    if (!m_server.listen(m_socketPath))
        return m_server.errorString();
    return {};
}

void InstanceServer::acceptConnections() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(*socket); });
    }
}

void InstanceServer::readRequest(QLocalSocket& socket) {
    if (socket.bytesAvailable() < kHeaderSize)
        return;
    QDataStream header(socket.peek(kHeaderSize));
    quint32 magic = 0;
    quint32 length = 0;
    header >> magic >> length;
    if (magic != kRequestMagic || length > kLargestRequest) {
        socket.abort(); // not a start of this program
        return;
    }
    if (socket.bytesAvailable() < kHeaderSize + length)
        return; // the rest is still on its way
    socket.skip(kHeaderSize);
    const QStringList files = FilesOfRequest(socket.read(length));
    // Acknowledged before the files are passed on: whoever takes them may ask the user something
    // first, and the second start must not wait for that answer.
    socket.write(&kAcknowledgement, 1);
    socket.flush();
    socket.disconnectFromServer();
    emit filesHandedOver(files);
}

QString HandOverFiles(const QString& socketPath, const QStringList& files,
                      std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    const QString noAnswer = QString("The running program did not answer within %1 seconds")
                                 .arg(double(timeout.count()) / 1000.0, 0, 'g', 3);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 0))))
            break;
        const QString reason = noAnswer + " (" + socket.errorString() + ").";
        socket.abort();
        if (deadline.hasExpired())
            return reason;
        QThread::msleep(100);
    }

    socket.write(RequestFor(files));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 0))))
            return socket.errorString();
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0))))
            return deadline.hasExpired() ? noAnswer + "." : socket.errorString();
    }
    char answer = 0;
    socket.getChar(&answer);
    if (answer != kAcknowledgement)
        return QStringLiteral("The running program did not accept the request.");
    return {};
}

} // namespace quellix
