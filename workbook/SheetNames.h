#pragma once

#include <string>

namespace quellix {

// Excel holds a worksheet name to at most 31 characters (UTF-16 code units), none of []:*?/\, not
// beginning or ending with an apostrophe, unique within the workbook whatever the letter case.
inline constexpr int kMaxSheetNameLength = 31;

// The sheet of a system: its number and its display name ("3 Raw water pumps"). A character Excel
// forbids (or a control character) becomes "_"; a name too long is shortened with "…". The number in
// front keeps the names of the systems apart from each other and from the sheets named in words.
std::string SystemSheetName(int systemIndex, const std::string& displayName);

} // namespace quellix
