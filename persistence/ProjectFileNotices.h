#pragma once

// What a reading pass tells about a project file: the errors that stop it, shown at once with their
// line, and everything it read around or changed, told together in one warning once the file is
// loaded; the systems of an unsupported series in one notice.

#include "core/Messages.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quellix {

// The longest name and value a message quotes from the file.
inline constexpr std::size_t kMaxNameInMessage = 40;
inline constexpr std::size_t kMaxValueInMessage = 20;

// `text`, or its first `length` characters followed by "..." when it is longer.
std::string CutForMessage(std::string_view text, std::size_t length);

// The line a pass has reached and what it has to tell so far.
class ReadingLog {
public:
    explicit ReadingLog(Messages& messages) : m_messages(messages) {}

    long long lineNumber() const { return m_lineNumber; }
    void nextLine() { ++m_lineNumber; }

    // Shows an error that stops the pass.
    void error(std::string_view text) { m_messages.error(text); }
    // Shows "<text>LINE <n> !" as an error that stops the pass; the "LINE <n>" part is cut to ten
    // characters. Returns false, the answer of the line that stops the pass.
    bool lineError(std::string_view text);

    // Notes a change to what was read, told after those noted before.
    void changed(std::string change) { m_changes.push_back(std::move(change)); }
    // Notes a change that is told before every other (where a file cut short ends).
    void changedFirst(std::string change) { m_changes.insert(m_changes.begin(), std::move(change)); }
    const std::vector<std::string>& changes() const { return m_changes; }

    // A text longer than its input, cut as the input would cut it; the cut is noted. `name` names
    // the text in the note.
    std::string shortened(std::string_view name, std::string_view text, std::size_t length);

private:
    Messages& m_messages;
    long long m_lineNumber = 0;
    std::vector<std::string> m_changes;
};

// The one warning that tells what a successful pass read around, or "" when the file is whole.
std::string DamagedFileMessage(const std::vector<std::string>& changes);

// The one notice for the systems a pass skipped because their drive series is not supported, or ""
// when it skipped none: how many, and the first few by name.
std::string SkippedSystemsMessage(const std::vector<std::string>& named, std::size_t count);

} // namespace quellix
