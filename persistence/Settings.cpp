#include "persistence/Settings.h"

#include "core/NumberFormat.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace quellix {

namespace {

// The whole text as an int, or nothing (trailing characters, no digits, out of range).
std::optional<int> parseInt(const std::string& text) {
    const ParsedInteger parsed = ParseInteger(text);
    if (!parsed.ok() || parsed.value < std::numeric_limits<int>::min() ||
        parsed.value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(parsed.value);
}

// Raised to the minimum first, then lowered to the maximum: with min > max the result is max.
int clampValue(int value, int minValue, int maxValue) {
    return std::min(std::max(value, minValue), maxValue);
}

} // namespace

Settings::Settings(SettingsStore& store, std::string path) : m_store(store), m_path(std::move(path)) {}

std::string Settings::KeyPath(const std::string& section) const {
    std::string key = "\\" + m_path;
    if (key.back() != '\\')
        key += '\\';
    return key + section;
}

bool Settings::Open() {
    // Every read and write opens and closes its own key, so the batch key is only looked up (never
    // created) and the values keep going to their absolute keys.
    try {
        m_open = m_store.keyExists(KeyPath(m_section));
    } catch (...) {
        m_open = false;
    }
    return m_open;
}

void Settings::Close() {
    m_open = false;
}

void Settings::Sync() {
    try {
        m_store.sync();
    } catch (...) {
        // A refused save tells nobody; the store keeps what it could not save.
    }
}

namespace {

// The stored text of a value, or nothing when the key or the value is missing or the store fails.
std::optional<std::string> readValue(const SettingsStore& store, const std::string& key,
                                     const std::string& name) noexcept {
    try {
        if (!store.keyExists(key))
            return std::nullopt;
        return store.readString(key, name);
    } catch (...) {
        return std::nullopt;
    }
}

void writeValue(SettingsStore& store, const std::string& key, const std::string& name,
                const std::string& value) noexcept {
    try {
        store.writeString(key, name, value);
    } catch (...) {
        // A refused write stores nothing and tells nobody.
    }
}

} // namespace

bool Settings::ReadBoolean(const std::string& section, const std::string& keyName, bool defaultValue) const {
    const std::optional<std::string> text = readValue(m_store, KeyPath(section), keyName);
    if (!text)
        return defaultValue;
    const std::optional<int> number = parseInt(*text);
    return number ? *number > 0 : defaultValue;
}

bool Settings::ReadBoolean(const std::string& section, const BooleanSettingKey& key) const {
    return ReadBoolean(section, key.keyName, key.defaultValue);
}

int Settings::ReadInteger(const std::string& section, const std::string& keyName, int defaultValue) const {
    const std::optional<std::string> text = readValue(m_store, KeyPath(section), keyName);
    if (!text)
        return defaultValue;
    return parseInt(*text).value_or(defaultValue);
}

int Settings::ReadInteger(const std::string& section, const std::string& keyName, int defaultValue,
                          int minValue, int maxValue) const {
    return clampValue(ReadInteger(section, keyName, defaultValue), minValue, maxValue);
}

int Settings::ReadInteger(const std::string& section, const IntegerSettingKey& key) const {
    return ReadInteger(section, key.keyName, key.defaultValue, key.minValue, key.maxValue);
}

std::string Settings::ReadString(const std::string& section, const std::string& keyName,
                                 const std::string& defaultValue) const {
    return readValue(m_store, KeyPath(section), keyName).value_or(defaultValue);
}

std::string Settings::ReadString(const std::string& section, const StringSettingKey& key) const {
    return ReadString(section, key.keyName, key.defaultValue);
}

void Settings::WriteBoolean(const std::string& section, const std::string& keyName, bool keyValue) {
    writeValue(m_store, KeyPath(section), keyName, keyValue ? "1" : "0");
}

void Settings::WriteBoolean(const std::string& section, const BooleanSettingKey& key, bool keyValue) {
    WriteBoolean(section, key.keyName, keyValue);
}

void Settings::WriteInteger(const std::string& section, const std::string& keyName, int keyValue) {
    writeValue(m_store, KeyPath(section), keyName, std::to_string(keyValue));
}

void Settings::WriteInteger(const std::string& section, const std::string& keyName, int keyValue,
                            int minValue, int maxValue) {
    WriteInteger(section, keyName, clampValue(keyValue, minValue, maxValue));
}

void Settings::WriteInteger(const std::string& section, const IntegerSettingKey& key, int keyValue) {
    WriteInteger(section, key.keyName, keyValue, key.minValue, key.maxValue);
}

void Settings::WriteIntegerAsString(const std::string& section, const std::string& keyName,
                                    const std::string& keyValue, int minValue, int maxValue) {
    if (const std::optional<int> number = parseInt(keyValue))
        WriteInteger(section, keyName, *number, minValue, maxValue);
}

void Settings::WriteIntegerAsString(const std::string& section, const IntegerSettingKey& key,
                                    const std::string& keyValue) {
    WriteIntegerAsString(section, key.keyName, keyValue, key.minValue, key.maxValue);
}

void Settings::WriteString(const std::string& section, const std::string& keyName,
                           const std::string& keyValue) {
    writeValue(m_store, KeyPath(section), keyName, keyValue);
}

void Settings::WriteString(const std::string& section, const StringSettingKey& key,
                           const std::string& keyValue) {
    WriteString(section, key.keyName, keyValue);
}

} // namespace quellix
