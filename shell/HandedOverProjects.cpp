#include "shell/HandedOverProjects.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>

namespace quellix {

HandedOverProjects::HandedOverProjects(std::function<void(const QString&)> open, const QWidget& wizard,
                                       QObject* parent)
    : QObject(parent), m_open(std::move(open)), m_wizard(wizard) {}

void HandedOverProjects::add(const QStringList& files) {
    m_files.insert(m_files.end(), files.begin(), files.end());
    openWaitingFiles();
}

void HandedOverProjects::start() {
    m_started = true;
    // Not at once: the caller (the main window's first display) finishes first.
    QMetaObject::invokeMethod(this, &HandedOverProjects::openWaitingFiles, Qt::QueuedConnection);
}

void HandedOverProjects::openWaitingFiles() {
    // Files that come while one is being opened are taken by the loop below once it is done.
    if (!m_started || m_opening)
        return;
    m_opening = true;
    const auto opened = qScopeGuard([this] { m_opening = false; });
    while (!m_files.empty()) {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &m_wizard) {
            resumeAfter(*modal);
            return;
        }
        stopWaiting();
        const QString file = m_files.front();
        m_files.pop_front();
        m_open(file);
    }
}

void HandedOverProjects::resumeAfter(QWidget& modal) {
    if (m_inTheWay == &modal)
        return;
    stopWaiting();
    m_inTheWay = &modal;
    // Queued, so that the files are opened once the code that ran the window has gone on, from the
    // event loop, and not from inside the window's end. A window that is hidden without finishing (a
    // progress dialog) lets them go when it is destroyed.
    const auto resume = [this] {
        stopWaiting();
        openWaitingFiles();
    };
    if (auto* dialog = qobject_cast<QDialog*>(&modal))
        m_resumeConnections[0] = connect(dialog, &QDialog::finished, this, resume, Qt::QueuedConnection);
    m_resumeConnections[1] = connect(&modal, &QObject::destroyed, this, resume, Qt::QueuedConnection);
}

void HandedOverProjects::stopWaiting() {
    for (QMetaObject::Connection& connection : m_resumeConnections)
        disconnect(connection);
    m_inTheWay = nullptr;
}

} // namespace quellix
