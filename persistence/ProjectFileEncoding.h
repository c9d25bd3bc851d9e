#pragma once

#include <string>
#include <string_view>

namespace quellix {

// The text of a project file in UTF-8, the encoding the program keeps its texts in. A file without
// a byte-order mark is Windows-1252. A file that starts with one is UTF-8 (the program's own files
// whose texts Windows-1252 cannot hold, and other editors' files) or UTF-16, little or big endian;
// the mark is dropped.
struct DecodedProjectFile {
    std::string utf8;
    bool charactersReplaced = false; // malformed characters became "?"
};

DecodedProjectFile DecodeProjectFile(std::string_view bytes);

// The bytes of a project file for its text in UTF-8: Windows-1252 when the code page holds every
// character, so such a file is what the program has always written; otherwise UTF-8 behind a
// byte-order mark, so no character is lost.
std::string EncodeProjectFile(std::string_view utf8);

} // namespace quellix
