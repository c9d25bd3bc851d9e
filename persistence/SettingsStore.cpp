/*
 * Implements an in-memory store and an overlay store that reads through to another store.
 * MemorySettingsStore finds key paths by a linear search of its map that ignores case, while value
 * names inside a key are matched exactly. ReadThroughSettingsStore asks its own
 * MemorySettingsStore first and the base store second, and sends every write to the overlay only.
 */
#include "persistence/SettingsStore.h"

#include <algorithm>
#include <cctype>

namespace quellix {

namespace {

bool sameKey(const std::string& a, const std::string& b) {
    // Lengths must match first; then each byte is folded with std::tolower, so "\Software" matches
    // "\SOFTWARE".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <typename Map> auto findKey(Map& keys, const std::string& keyPath) {
    // A linear scan, because the map's ordering is case-sensitive and cannot find a key that
    // differs only in case.
    return std::find_if(keys.begin(), keys.end(),
                        [&](const auto& entry) { return sameKey(entry.first, keyPath); });
}

} // namespace

bool MemorySettingsStore::keyExists(const std::string& keyPath) const {
    return findKey(keys, keyPath) != keys.end();
}

std::optional<std::string> MemorySettingsStore::readString(const std::string& keyPath,
                                                           const std::string& name) const {
    const auto key = findKey(keys, keyPath);
    if (key == keys.end())
        return std::nullopt;
    const auto value = key->second.find(name);
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

bool MemorySettingsStore::writeString(const std::string& keyPath, const std::string& name,
                                      const std::string& value) {
    auto key = findKey(keys, keyPath);
    if (key == keys.end())
        key = keys.emplace(keyPath, std::map<std::string, std::string>{}).first;
    key->second[name] = value;
    return true;
}

bool ReadThroughSettingsStore::keyExists(const std::string& keyPath) const {
    // A key present in either store exists.
    return m_overlay.keyExists(keyPath) || m_base.keyExists(keyPath);
}

std::optional<std::string> ReadThroughSettingsStore::readString(const std::string& keyPath,
                                                                const std::string& name) const {
    if (auto value = m_overlay.readString(keyPath, name))
        return value;
    // The fallback is per value, so a key partly written in the overlay still serves its other
    // values from the base.
    return m_base.readString(keyPath, name);
}

bool ReadThroughSettingsStore::writeString(const std::string& keyPath, const std::string& name,
                                           const std::string& value) {
    // The base is const and is never written; sync keeps the default that does nothing, so overlay
    // writes are lost when the object is destroyed.
    return m_overlay.writeString(keyPath, name, value);
}

} // namespace quellix
