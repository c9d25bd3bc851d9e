#pragma once

#include <string>
#include <string_view>

namespace quellix {

// User text on the lines of a project file. The reader takes any line that is one of its tags (spaces
// around it aside) for that tag, takes a section's value from its first line that is not blank, and
// drops the trailing spaces of a system key's value. A text that would read back otherwise is
// written with one backslash more: in front for a section value or a notes line ("\[NOTES]",
// "\   "), at the end for a key value ("APP=Pump 1 \"), and the reader takes it off again. Any other
// text is written as it stands, so files without such texts keep their bytes, and a reader that
// knows nothing of the backslash still finds the file's layout intact.
enum class TextLine {
    SectionValue, // the one value line after a tag such as "[PROJECT]"
    NotesLine,    // a line of the "[NOTES]" section, which keeps blank lines
    KeyValue,     // the text after "APP=" or "CAT=" in a system block
};

// The text as it is written on its line (line breaks must already be gone).
std::string EncodeTextLine(std::string_view text, TextLine kind);

// The text a line read from the file stands for.
std::string DecodeTextLine(std::string_view line, TextLine kind);

// True when the reader takes the line for one of its tags.
bool ReadsAsTag(std::string_view line);

} // namespace quellix
