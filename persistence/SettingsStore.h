#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quellix {

// A per-user two-level store of text values: a key path (backslash-separated, absolute from the
// user's root, e.g. "\SOFTWARE\TARNWELL\QLX\SETUP\PROGRAM") and a value name inside that key.
// Opening a missing key for reading fails without creating it.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool keyExists(const std::string& keyPath) const = 0;
    // The text of the value, or nothing when the key or the value is missing or not text.
    virtual std::optional<std::string> readString(const std::string& keyPath,
                                                  const std::string& name) const = 0;
    // Stores the text, creating the key when needed; false when the store refused. A store may keep
    // writes in memory until its next sync point; they are read back at once all the same.
    virtual bool writeString(const std::string& keyPath, const std::string& name,
                             const std::string& value) = 0;
    // The sync point: every value written so far reaches permanent storage. False when the store
    // refused; the values are then kept for the next sync point. Stores that keep nothing back
    // have nothing to do.
    virtual bool sync() { return true; }
};

// Keeps everything in memory; for tests and for commands that must not touch the user's settings.
class MemorySettingsStore : public SettingsStore {
public:
    bool keyExists(const std::string& keyPath) const override;
    std::optional<std::string> readString(const std::string& keyPath, const std::string& name) const override;
    bool writeString(const std::string& keyPath, const std::string& name, const std::string& value) override;

    // Key paths are compared without case, as the registry does; stored as given the first time.
    std::map<std::string, std::map<std::string, std::string>> keys;
};

// Reads through to another store, keeps its own writes in memory and never writes through.
class ReadThroughSettingsStore : public SettingsStore {
public:
    explicit ReadThroughSettingsStore(const SettingsStore& base) : m_base(base) {}
    bool keyExists(const std::string& keyPath) const override;
    std::optional<std::string> readString(const std::string& keyPath, const std::string& name) const override;
    bool writeString(const std::string& keyPath, const std::string& name, const std::string& value) override;

private:
    const SettingsStore& m_base;
    MemorySettingsStore m_overlay;
};

// The user's settings: the registry on Windows, an INI file under the user's configuration folder
// elsewhere (Qt's native format).
std::unique_ptr<SettingsStore> MakeUserSettingsStore();

} // namespace quellix
