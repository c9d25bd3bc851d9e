/*
 * Maps backslash key paths onto QSettings groups and holds written values in m_unsaved until sync.
 * groupOf checks that a path starts with kUserSettingsRoot and joins the rest into a
 * slash-separated group, and settingsKeyOf adds the value name to it. Reads look in m_unsaved
 * first and then in a QSettings opened for that one call. Writes only check that the store is
 * writable. sync copies the whole batch into one QSettings and puts the old values back when the
 * save reports an access error.
 */
#include "persistence/QSettingsStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace quellix {

namespace {

QStringList segmentsOf(const QString& path) {
    // Qt::SkipEmptyParts makes "\A\\B\" and "A\B" give the same two segments, A and B.
    return path.split(u'\\', Qt::SkipEmptyParts);
}

// "GROUP/NAME" for a value, or nothing for a name QSettings would split into groups.
std::optional<QString> settingsKeyOf(const std::string& keyPath, const std::string& name) {
    const std::optional<QString> group = QSettingsStore::groupOf(keyPath);
    const QString valueName = QString::fromStdString(name);
    // An empty name, or one holding a separator, is refused rather than stored under some other
    // group.
    if (!group || valueName.isEmpty() || valueName.contains(u'/') || valueName.contains(u'\\'))
        return std::nullopt;
    // At the root itself the key is just the name: "\SOFTWARE\TARNWELL\QLX" with "A" gives "A",
    // while "...\QLX\SETUP\PROGRAM" with "L1" gives "SETUP/PROGRAM/L1".
    return group->isEmpty() ? valueName : *group + u'/' + valueName;
}

} // namespace

std::optional<QString> QSettingsStore::groupOf(const std::string& keyPath) {
    const QStringList root = segmentsOf(QString::fromLatin1(kUserSettingsRoot));
    const QStringList segments = segmentsOf(QString::fromStdString(keyPath));
    // A path with fewer segments than the root cannot lie below it.
    if (segments.size() < root.size())
        return std::nullopt;
    // The root is compared segment by segment and without case, so "\software\tarnwell\qlx\SETUP"
    // matches.
    for (qsizetype i = 0; i < root.size(); ++i)
        if (segments[i].compare(root[i], Qt::CaseInsensitive) != 0)
            return std::nullopt;
    const QStringList below = segments.mid(root.size());
    // A "/" inside one segment would turn into an extra group level, so such paths are refused.
    for (const QString& segment : below)
        if (segment.contains(u'/'))
            return std::nullopt;
    // Empty when the path is the root itself; callers treat an empty group as the top level.
    return below.join(u'/');
}

namespace {

std::unique_ptr<QSettings> makeSettings() {
#ifdef Q_OS_WIN
    // The native format on Windows takes the registry path directly, so the root constant names
    // the location.
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") +
                                           QString::fromLatin1(kUserSettingsRoot),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("TARNWELL"), QStringLiteral("QLX"));
#endif
}

} // namespace

std::unique_ptr<QSettings> QSettingsStore::open() const {
    auto settings = makeSettings();
    // A store that cannot be read is no store at all; a format error still leaves what could be parsed.
    if (settings->status() == QSettings::AccessError)
        return nullptr;
    return settings;
}

QString QSettingsStore::location() const {
    // A fresh QSettings is made only to report its file name.
    return makeSettings()->fileName();
}

QSettingsStore::~QSettingsStore() {
    // Destruction is a sync point for anything still unsaved; the result of sync is not used here.
    sync();
}

bool QSettingsStore::keyExists(const std::string& keyPath) const {
    const std::optional<QString> group = groupOf(keyPath);
    if (!group)
        return false;
    // The trailing "/" keeps group "SETUP/PROG" from matching an unsaved "SETUP/PROGRAM/L1"; at
    // the root the empty prefix matches any unsaved value.
    const QString prefix = group->isEmpty() ? QString() : *group + u'/';
    for (const auto& entry : m_unsaved)
        if (entry.first.startsWith(prefix))
            return true;
    const std::unique_ptr<QSettings> settings = open();
    if (!settings)
        return false;
    // A key counts as existing when it holds values or subgroups.
    settings->beginGroup(*group);
    return !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
}

std::optional<std::string> QSettingsStore::readString(const std::string& keyPath,
                                                      const std::string& name) const {
    const std::optional<QString> key = settingsKeyOf(keyPath, name);
    if (!key)
        return std::nullopt;
    // Unsaved writes take precedence over the file, so a written value reads back before sync.
    if (const auto unsaved = m_unsaved.find(*key); unsaved != m_unsaved.end())
        return unsaved->second.toStdString();
    const std::unique_ptr<QSettings> settings = open();
    if (!settings)
        return std::nullopt;
    const QVariant value = settings->value(*key);
    // A value that QSettings does not return as a QString reads as missing.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString().toStdString();
}

bool QSettingsStore::writeString(const std::string& keyPath, const std::string& name,
                                 const std::string& value) {
    const std::optional<QString> key = settingsKeyOf(keyPath, name);
    // QSettings is opened here only to test writability; the value itself goes to m_unsaved.
    const std::unique_ptr<QSettings> settings = key ? open() : nullptr;
    if (!settings || !settings->isWritable())
        return false;
    m_unsaved[*key] = QString::fromStdString(value);
    return true;
}

bool QSettingsStore::sync() {
    if (m_unsaved.empty())
        return true;
    const std::unique_ptr<QSettings> settings = open();
    if (!settings)
        return false;
    // Old values are recorded before they are overwritten, so that a failed save can be undone; an
    // invalid QVariant marks a key that did not exist.
    std::vector<std::pair<QString, QVariant>> previous;
    previous.reserve(m_unsaved.size());
    for (const auto& [key, value] : m_unsaved) {
        previous.emplace_back(key, settings->value(key));
        settings->setValue(key, value);
    }
    settings->sync();
    // Only an access error counts as refused, so a format error still clears the batch.
    if (settings->status() != QSettings::AccessError) {
        m_unsaved.clear();
        return true;
    }
    // Qt keeps changes it could not save and saves them with its next successful sync; put the
    // previous state back, so that the batch is saved by this store's next sync point or not at all.
    for (const auto& [key, value] : previous) {
        // The old value is restored, or a key that was new is removed.
        if (value.isValid())
            settings->setValue(key, value);
        else
            settings->remove(key);
    }
    // m_unsaved still holds the whole batch for the next sync point.
    return false;
}

std::unique_ptr<SettingsStore> MakeUserSettingsStore() {
    return std::make_unique<QSettingsStore>();
}

} // namespace quellix
