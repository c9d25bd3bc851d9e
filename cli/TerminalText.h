#pragma once

#include <string>
#include <string_view>

namespace quellix {

// Text from a project file as a terminal may be given it: control characters (C0 but line feed and
// tab, DEL, and the C1 range of UTF-8) become "?", so that a name can never move the cursor, retitle
// the terminal or send it any other instruction.
std::string TerminalText(std::string_view text);

} // namespace quellix
