#include "persistence/ProjectFileNotices.h"

#include "core/TextLengths.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectFileScanner.h"

#include <algorithm>

namespace quellix {

namespace {

constexpr std::size_t kMaxDamageLinesShown = 12;

} // namespace

std::string CutForMessage(std::string_view text, std::size_t length) {
    return text.size() <= length ? std::string(text) : std::string(text.substr(0, length)) + "...";
}

bool ReadingLog::lineError(std::string_view text) {
    const std::string where = ("LINE " + std::to_string(m_lineNumber)).substr(0, 10);
    m_messages.error(std::string(text) + where + " !");
    return false;
}

// The cut text must read back from the file as it stands: spaces the cut leaves at the end go (a text
// of spaces alone would be skipped), and so does the last character of a cut that leaves a tag
// ("  [XFMR]" of "  [XFMR] setting" would open a section).
std::string ReadingLog::shortened(std::string_view name, std::string_view text, std::size_t length) {
    const std::size_t units = Utf16Length(text);
    if (units <= length)
        return std::string(text);
    m_changes.push_back(
        "Line " + std::to_string(m_lineNumber) + ": " + std::string(name) + " has " + std::to_string(units) +
        " characters, more than its field holds; it was shortened to " + std::to_string(length) + ".");
    const auto withoutEndSpaces = [](std::string_view kept) {
        while (!kept.empty() && kept.back() == ' ')
            kept.remove_suffix(1);
        return kept;
    };
    std::string_view kept = withoutEndSpaces(Utf16Prefix(text, length));
    if (IsTag(TrimSpaces(kept)))
        kept = withoutEndSpaces(kept.substr(0, kept.size() - 1));
    return std::string(kept);
}

std::string DamagedFileMessage(const std::vector<std::string>& changes) {
    if (changes.empty())
        return {};
    std::string text(kDamagedFileMessage);
    const std::size_t shown = std::min(changes.size(), kMaxDamageLinesShown);
    for (std::size_t i = 0; i < shown; ++i)
        text += "\n" + changes[i];
    if (changes.size() > shown)
        text += "\n... and " + std::to_string(changes.size() - shown) + " more.";
    return text;
}

std::string SkippedSystemsMessage(const std::vector<std::string>& named, std::size_t count) {
    if (count == 0)
        return {};
    std::string text(kSeriesNotSupportedMessage);
    if (count > 1)
        text = "Drive series not supported, " + std::to_string(count) + " systems skipped";
    for (std::size_t i = 0; i < named.size(); ++i)
        text += (i == 0 ? ": " : ", ") + named[i];
    if (count > named.size())
        text += " and " + std::to_string(count - named.size()) + " more";
    return text + ".";
}

} // namespace quellix
