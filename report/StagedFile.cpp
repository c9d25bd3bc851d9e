#include "report/StagedFile.h"

#include "core/Messages.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quellix {

namespace {

QString systemReason(int code) {
    return QString::fromStdString(SystemErrorText(code != 0 ? code : EIO));
}

// Writes all bytes to the descriptor and to disk; returns the error code, 0 on success.
int writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

} // namespace

StagedFile::StagedFile(const QString& target) : m_target(target), m_destination(target) {
    // Exporting through a link updates the file it points to and keeps the link.
    const QFileInfo info(target);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        m_destination = info.canonicalFilePath();
}

StagedFile::~StagedFile() {
    if (!m_temporary.isEmpty() && !m_committed)
        ::unlink(QFile::encodeName(m_temporary).constData());
}

bool StagedFile::fail(const QString& reason) {
    m_reason = reason;
    return false;
}

QString StagedFile::failure() const {
    return QString("%1 could not be written: %2").arg(m_target, m_reason);
}

bool StagedFile::write(const QByteArray& bytes) {
    // A file the user made read-only stays as it is: the rename would otherwise replace it.
    const QFileInfo existing(m_destination);
    if (existing.isFile() &&
        !(existing.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        return fail("The file is read-only.");

    const QString folder = QFileInfo(m_destination).absolutePath();
    const QString base =
        "/." + QFileInfo(m_destination).fileName() + ".tmp-" + QString::number(::getpid()) + "-";
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        m_temporary = folder + base + QString::number(attempt);
        fd =
            ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int error = errno;
            m_temporary.clear();
            return fail(systemReason(error));
        }
    }
    if (fd < 0) {
        m_temporary.clear();
        return fail(systemReason(EEXIST));
    }
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return fail(systemReason(error));
    // The new file keeps the permissions of the one it replaces.
    if (existing.isFile())
        QFile::setPermissions(m_temporary, existing.permissions());
    return true;
}

bool StagedFile::commit() {
    if (m_temporary.isEmpty())
        return fail(systemReason(EIO));
    if (std::rename(QFile::encodeName(m_temporary).constData(),
                    QFile::encodeName(m_destination).constData()) != 0)
        return fail(systemReason(errno));
    m_committed = true;
    return true;
}

} // namespace quellix
