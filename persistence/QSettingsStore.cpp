#include "persistence/QSettingsStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace quellix {

namespace {

QStringList segmentsOf(const QString& path) {
    return path.split(u'\\', Qt::SkipEmptyParts);
}

// "GROUP/NAME" for a value, or nothing for a name QSettings would split into groups.
std::optional<QString> settingsKeyOf(const std::string& keyPath, const std::string& name) {
    const std::optional<QString> group = QSettingsStore::groupOf(keyPath);
    const QString valueName = QString::fromStdString(name);
    if (!group || valueName.isEmpty() || valueName.contains(u'/') || valueName.contains(u'\\'))
        return std::nullopt;
    return group->isEmpty() ? valueName : *group + u'/' + valueName;
}

} // namespace

std::optional<QString> QSettingsStore::groupOf(const std::string& keyPath) {
    const QStringList root = segmentsOf(QString::fromLatin1(kUserSettingsRoot));
    const QStringList segments = segmentsOf(QString::fromStdString(keyPath));
    if (segments.size() < root.size())
        return std::nullopt;
    for (qsizetype i = 0; i < root.size(); ++i)
        if (segments[i].compare(root[i], Qt::CaseInsensitive) != 0)
            return std::nullopt;
    const QStringList below = segments.mid(root.size());
    for (const QString& segment : below)
        if (segment.contains(u'/'))
            return std::nullopt;
    return below.join(u'/');
}

namespace {

std::unique_ptr<QSettings> makeSettings() {
#ifdef Q_OS_WIN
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
    return makeSettings()->fileName();
}

bool QSettingsStore::keyExists(const std::string& keyPath) const {
    const std::optional<QString> group = groupOf(keyPath);
    const std::unique_ptr<QSettings> settings = group ? open() : nullptr;
    if (!settings)
        return false;
    settings->beginGroup(*group);
    return !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
}

std::optional<std::string> QSettingsStore::readString(const std::string& keyPath,
                                                      const std::string& name) const {
    const std::optional<QString> key = settingsKeyOf(keyPath, name);
    const std::unique_ptr<QSettings> settings = key ? open() : nullptr;
    if (!settings)
        return std::nullopt;
    const QVariant value = settings->value(*key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString().toStdString();
}

bool QSettingsStore::writeString(const std::string& keyPath, const std::string& name,
                                 const std::string& value) {
    const std::optional<QString> key = settingsKeyOf(keyPath, name);
    const std::unique_ptr<QSettings> settings = key ? open() : nullptr;
    if (!settings)
        return false;
    const QVariant previous = settings->value(*key);
    settings->setValue(*key, QString::fromStdString(value));
    settings->sync();
    if (settings->status() != QSettings::AccessError)
        return true;
    // Qt keeps a change it could not save and saves it with the next successful sync; put the previous
    // state back so that a refused write leaves nothing behind.
    if (previous.isValid())
        settings->setValue(*key, previous);
    else
        settings->remove(*key);
    return false;
}

std::unique_ptr<SettingsStore> MakeUserSettingsStore() {
    return std::make_unique<QSettingsStore>();
}

} // namespace quellix
