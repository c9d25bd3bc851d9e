#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

namespace quellix {

// The local socket on which the running instance takes files from second starts of the program. It
// sits beside the instance lock, in the user's runtime folder, and only the user may connect.
QString InstanceSocketPath();

// The running instance's end of the hand-off. Each second start sends one request: the files of its
// command line, each an absolute path, in order. A request is acknowledged once it has arrived whole,
// so a second start knows its files arrived; an empty request asks the program to come to the front.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QString socketPath, QObject* parent = nullptr);

    // Starts listening. Only the holder of the instance lock calls this, so a socket left behind by a
    // program that ended abnormally is removed first. Returns the reason when it cannot listen.
    QString listen();

signals:
    void filesHandedOver(const QStringList& files);

private:
    void acceptConnections();
    void readRequest(QLocalSocket& socket);

    QString m_socketPath;
    QLocalServer m_server;
};

// A second start's end: hands the files to the running instance and waits for its acknowledgement.
// The running instance may still be starting, so refused connections are retried until the time is
// up. Returns an empty string on success, or why the files could not be handed over.
QString HandOverFiles(const QString& socketPath, const QStringList& files, std::chrono::milliseconds timeout);

} // namespace quellix
