#pragma once

#include <QByteArray>
#include <QString>

namespace quellix {

// One file of an export, written under a temporary name in its target's folder and put in the
// target's place only by commit(), so that a failed or cancelled export leaves an earlier file as it
// was and no temporary file behind. Every failure is described by failure(): the file and the
// operating system's own reason ("No space left on device", "Read-only file system", ...).
class StagedFile {
public:
    explicit StagedFile(const QString& target);
    ~StagedFile(); // removes the temporary file unless it was committed
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Writes the whole content to the temporary file and to disk; false on failure.
    bool write(const QByteArray& bytes);
    // Puts the written file in the target's place; false on failure.
    bool commit();

    const QString& target() const { return m_target; }
    // Why writing failed, in the system's words ("" while nothing failed).
    const QString& reason() const { return m_reason; }
    // "<target> could not be written: <reason>"
    QString failure() const;

private:
    bool fail(const QString& reason);

    QString m_target;      // the name the user chose (what every message names)
    QString m_destination; // the file replaced: the target, or the file a link named as target points to
    QString m_temporary;
    bool m_committed = false;
    QString m_reason;
};

} // namespace quellix
