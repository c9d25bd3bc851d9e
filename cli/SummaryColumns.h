#pragma once

#include <string>

namespace quellix {

// "Yes" or "No", as the program words a verdict.
inline const char* YesNo(bool pass) {
    return pass ? "Yes" : "No";
}

// Right-aligned in a column of `width`; a value wider than its column still keeps one space before
// it, so that neighbouring figures never run together.
inline std::string PadLeft(const std::string& s, size_t width) {
    return s.size() >= width ? " " + s : std::string(width - s.size(), ' ') + s;
}

} // namespace quellix
