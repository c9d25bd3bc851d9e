/*
 * Out-of-line tag checks: IsTag expects an already trimmed line, while ReadsAsTag trims spaces
 * itself first.
 */
#include "persistence/ProjectFileScanner.h"

#include "persistence/ProjectFileTextLines.h"

namespace quellix {

[[gnu::noinline]] bool IsTag(std::string_view trimmed) {
    return SectionOfTag(trimmed).has_value();
}

bool ReadsAsTag(std::string_view line) {
    // Surrounding spaces are ignored, so "  [NOTES]  " still reads as a tag.
    return SectionOfTag(TrimSpaces(line)).has_value();
}

} // namespace quellix
