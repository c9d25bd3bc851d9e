#pragma once

#include "persistence/SettingsStore.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>

class QSettings;

namespace quellix {

// The key below the user's root that holds all of the program's settings.
inline constexpr const char* kUserSettingsRoot = "SOFTWARE\\TARNWELL\\QLX";

// The user's settings through QSettings in its native format: on Windows the registry key
// HKEY_CURRENT_USER\SOFTWARE\TARNWELL\QLX, elsewhere the INI file TARNWELL/QLX.conf in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config).
//
// Key paths below kUserSettingsRoot become nested groups ("\SOFTWARE\TARNWELL\QLX\SETUP\PROGRAM" is
// the group "SETUP/PROGRAM"); empty path segments are ignored, so a trailing or doubled backslash
// names the same key. The root is matched without case, as the registry does; key paths outside it
// are not served.
//
// Writes are batched: they are kept in this object, read back from it at once, and reach the file
// (or registry) together at the sync point, sync(), which the program calls where it needs the
// values on disk: when Program Setup saves the options, when the recent-projects list changes, and
// on close, since the store syncs when it is destroyed. Reads of values this store has not written go to a
// fresh QSettings, so values another program instance stored are seen on the next read.
class QSettingsStore : public SettingsStore {
public:
    QSettingsStore() = default;
    QSettingsStore(const QSettingsStore&) = delete;
    QSettingsStore& operator=(const QSettingsStore&) = delete;
    ~QSettingsStore() override;

    bool keyExists(const std::string& keyPath) const override;
    std::optional<std::string> readString(const std::string& keyPath, const std::string& name) const override;
    // Keeps the value for the next sync point; false, with nothing kept, when the key path or name
    // cannot be stored or the file or registry key cannot be written.
    bool writeString(const std::string& keyPath, const std::string& name, const std::string& value) override;
    // Saves every value written since the last sync point in one go (QSettings::sync). When the file
    // or registry refuses, nothing of the batch is stored, false is returned and the batch is kept
    // for the next sync point.
    bool sync() override;

    // Where the values live: the INI file's name, or the registry path on Windows.
    QString location() const;

    // The QSettings group of a key path, or nothing when the path is outside kUserSettingsRoot or a
    // segment holds a "/".
    static std::optional<QString> groupOf(const std::string& keyPath);

private:
    std::unique_ptr<QSettings> open() const;

    // Written but not yet saved, by QSettings key ("SETUP/PROGRAM/L1").
    std::map<QString, QString> m_unsaved;
};

} // namespace quellix
