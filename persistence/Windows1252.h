#pragma once

#include <string>
#include <string_view>

namespace quellix {

// Conversion between the project file's single-byte code page (Windows-1252) and the UTF-8 the
// program keeps its texts in. Every byte decodes to one character; the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the control character of the same
// number, so any byte sequence survives a decode followed by an encode unchanged.

// Decodes Windows-1252 bytes to UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// Encodes UTF-8 text as Windows-1252. A character the code page cannot hold, and every byte of
// malformed UTF-8, becomes "?".
std::string Utf8ToWindows1252(std::string_view utf8);
// True when every character of the text has a Windows-1252 byte (nothing would become "?").
bool FitsWindows1252(std::string_view utf8);

// Appends one character (up to U+10FFFF) to UTF-8 text.
void AppendUtf8(std::string& out, char32_t c);

// The text with every byte of malformed UTF-8 replaced by "?"; `replaced` tells whether there was one.
std::string WellFormedUtf8(std::string_view utf8, bool& replaced);

} // namespace quellix
