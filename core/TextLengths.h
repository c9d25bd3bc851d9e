#pragma once

#include <cstddef>
#include <string_view>

namespace quellix {

// The longest text each input holds, counted as Qt's line edits count (UTF-16 units). A project file
// can hold longer texts; the reader shortens them to these lengths and tells which, so no input ever
// cuts a text without a word.
inline constexpr int kProjectNameLength = 45;
inline constexpr int kContactLength = 45;
inline constexpr int kTitleLength = 25;
inline constexpr int kCompanyLength = 45;
inline constexpr int kAddressLength = 45;
inline constexpr int kCityLength = 45;
inline constexpr int kStateLength = 2;
inline constexpr int kZipLength = 5;
inline constexpr int kCountryLength = 45;
inline constexpr int kAreaCodeLength = 3;
inline constexpr int kPhoneLength = 25;
inline constexpr int kFaxLength = 25;
inline constexpr int kEmailLength = 45;
inline constexpr int kUtilityNameLength = 45;
inline constexpr int kSystemNameLength = 45;

// The length of UTF-8 text in UTF-16 units: a character above U+FFFF counts two.
std::size_t Utf16Length(std::string_view utf8);

// The longest start of `utf8` that is at most `units` UTF-16 units long and ends between characters.
std::string_view Utf16Prefix(std::string_view utf8, std::size_t units);

} // namespace quellix
