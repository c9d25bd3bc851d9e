#pragma once

#include "persistence/SettingsStore.h"

#include <string>

namespace quellix {

inline constexpr const char* kSettingsPath = "SOFTWARE\\TARNWELL\\QLX\\SETUP";

struct BooleanSettingKey {
    bool defaultValue;
    std::string keyName;
};
struct IntegerSettingKey {
    int defaultValue;
    int minValue;
    int maxValue;
    std::string keyName;
};
struct StringSettingKey {
    std::string defaultValue;
    std::string keyName;
};

// Settings component: every setting is a text value under "\" + Path + "\" + section. Reads never
// fail (a missing or unreadable value gives the caller's default) and writes fail quietly.
class Settings {
public:
    explicit Settings(SettingsStore& store, std::string path = kSettingsPath);

    const std::string& Path() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }
    const std::string& Section() const { return m_section; }
    void setSection(std::string section) { m_section = std::move(section); }

    bool Open();
    void Close();

    bool ReadBoolean(const std::string& section, const std::string& keyName, bool defaultValue) const;
    bool ReadBoolean(const std::string& section, const BooleanSettingKey& key) const;
    int ReadInteger(const std::string& section, const std::string& keyName, int defaultValue) const;
    int ReadInteger(const std::string& section, const std::string& keyName, int defaultValue, int minValue,
                    int maxValue) const;
    int ReadInteger(const std::string& section, const IntegerSettingKey& key) const;
    std::string ReadString(const std::string& section, const std::string& keyName,
                           const std::string& defaultValue) const;
    std::string ReadString(const std::string& section, const StringSettingKey& key) const;

    void WriteBoolean(const std::string& section, const std::string& keyName, bool keyValue);
    void WriteBoolean(const std::string& section, const BooleanSettingKey& key, bool keyValue);
    void WriteInteger(const std::string& section, const std::string& keyName, int keyValue);
    void WriteInteger(const std::string& section, const std::string& keyName, int keyValue, int minValue,
                      int maxValue);
    void WriteInteger(const std::string& section, const IntegerSettingKey& key, int keyValue);
    void WriteIntegerAsString(const std::string& section, const std::string& keyName,
                              const std::string& keyValue, int minValue, int maxValue);
    void WriteIntegerAsString(const std::string& section, const IntegerSettingKey& key,
                              const std::string& keyValue);
    void WriteString(const std::string& section, const std::string& keyName, const std::string& keyValue);
    void WriteString(const std::string& section, const StringSettingKey& key, const std::string& keyValue);

    // The store's sync point: every value written so far reaches permanent storage (a store may keep
    // writes back until then). Fails quietly, like the writes.
    void Sync();

    // The absolute key path of a section: "\" + Path (+ "\" unless it ends in one) + section.
    std::string KeyPath(const std::string& section) const;

private:
    SettingsStore& m_store;
    std::string m_path;
    std::string m_section;
    bool m_open = false;
};

} // namespace quellix
