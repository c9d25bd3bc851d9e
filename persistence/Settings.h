#pragma once

#include "persistence/SettingsStore.h"

#include <string>

namespace quellix {

inline constexpr const char* kSettingsPath = "SOFTWARE\\TARNWELL\\QLX\\SETUP";

enum class TRoot { rHKEY_CURRENT_USER, rHKEY_LOCAL_MACHINE };

struct TKeyValueSettings_Boolean {
    bool DefaultValue;
    std::string KeyName;
};
struct TKeyValueSettings_Integer {
    int DefaultValue;
    int MinValue;
    int MaxValue;
    std::string KeyName;
};
struct TKeyValueSettings_String {
    std::string DefaultValue;
    std::string KeyName;
};

// Settings component: every setting is a text value under "\" + Path + "\" + section. Reads never
// fail (a missing or unreadable value gives the caller's default) and writes fail quietly.
class Settings {
public:
    explicit Settings(SettingsStore& store, std::string path = kSettingsPath);

    const std::string& Path() const { return m_Path; }
    void setPath(std::string path) { m_Path = std::move(path); }
    const std::string& Section() const { return m_Section; }
    void setSection(std::string section) { m_Section = std::move(section); }
    TRoot Root() const { return m_Root; }
    void setRoot(TRoot root) { m_Root = root; }

    bool Open();
    void Close();

    bool ReadBoolean(const std::string& section, const std::string& keyName, bool defaultValue) const;
    bool ReadBoolean(const std::string& section, const TKeyValueSettings_Boolean& settings) const;
    int ReadInteger(const std::string& section, const std::string& keyName, int defaultValue) const;
    int ReadInteger(const std::string& section, const std::string& keyName, int defaultValue, int minValue,
                    int maxValue) const;
    int ReadInteger(const std::string& section, const TKeyValueSettings_Integer& settings) const;
    std::string ReadIntegerAsString(const std::string& section, const std::string& keyName, int defaultValue,
                                    int minValue, int maxValue) const;
    std::string ReadIntegerAsString(const std::string& section,
                                    const TKeyValueSettings_Integer& settings) const;
    std::string ReadString(const std::string& section, const std::string& keyName,
                           const std::string& defaultValue) const;
    std::string ReadString(const std::string& section, const TKeyValueSettings_String& settings) const;

    void WriteBoolean(const std::string& section, const std::string& keyName, bool keyValue);
    void WriteBoolean(const std::string& section, const TKeyValueSettings_Boolean& settings, bool keyValue);
    void WriteInteger(const std::string& section, const std::string& keyName, int keyValue);
    void WriteInteger(const std::string& section, const std::string& keyName, int keyValue, int minValue,
                      int maxValue);
    void WriteInteger(const std::string& section, const TKeyValueSettings_Integer& settings, int keyValue);
    void WriteIntegerAsString(const std::string& section, const std::string& keyName,
                              const std::string& keyValue, int minValue, int maxValue);
    void WriteIntegerAsString(const std::string& section, const TKeyValueSettings_Integer& settings,
                              const std::string& keyValue);
    void WriteString(const std::string& section, const std::string& keyName, const std::string& keyValue);
    void WriteString(const std::string& section, const TKeyValueSettings_String& settings,
                     const std::string& keyValue);

    // The store's sync point: every value written so far reaches permanent storage (a store may keep
    // writes back until then). Fails quietly, like the writes.
    void Sync();

    // The absolute key path of a section: "\" + Path (+ "\" unless it ends in one) + section.
    std::string KeyPath(const std::string& section) const;

private:
    SettingsStore& m_store;
    std::string m_Path;
    std::string m_Section;
    TRoot m_Root = TRoot::rHKEY_CURRENT_USER;
    bool m_open = false;
};

} // namespace quellix
