/*
 * Converts between QString and UTF-8 std::string text in both directions.
 */
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace quellix {

inline QString toQ(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string fromQ(const QString& s) {
    return s.toStdString();
}

} // namespace quellix
