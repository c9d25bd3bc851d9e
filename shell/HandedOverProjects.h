#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>

namespace quellix {

// The project files named on the program's command line or handed over by later starts, opened one
// after another, the oldest first, as soon as the program is free for them. It is not free while it
// starts up, while one of the files is being opened (a save question or a load warning may be
// showing), or while a window other than the wizard is open modally (Program Setup, a message, a file
// dialog), since nothing may change behind such a window: the files then wait until that window has
// finished. The wizard does not hold them up; opening a file closes it.
class HandedOverProjects : public QObject {
    Q_OBJECT
public:
    HandedOverProjects(std::function<void(const QString&)> open, const QWidget& wizard,
                       QObject* parent = nullptr);

    // Queues the files behind those already waiting and opens every file the program is free for.
    void add(const QStringList& files);
    // The program has started: from the next pass of the event loop on, waiting files are opened.
    void start();
    bool isEmpty() const { return m_files.empty(); }

private:
    void openWaitingFiles();
    // Goes on once the modal window in the way has finished (or gone without finishing).
    void resumeAfter(QWidget& modal);
    void stopWaiting();

    std::function<void(const QString&)> m_open;
    const QWidget& m_wizard;
    std::deque<QString> m_files;
    bool m_started = false;
    bool m_opening = false;
    QPointer<QWidget> m_inTheWay;
    std::array<QMetaObject::Connection, 2> m_resumeConnections;
};

} // namespace quellix
