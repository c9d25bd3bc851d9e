/*
 * Prints a message on one line, with a kind word chosen by the icon, and answers it without asking
 * anyone.
 */
#include "cli/ConsoleMessages.h"

#include "cli/TerminalText.h"

namespace quellix {

MessageButton ConsoleMessages::show(MessageIcon icon, std::string_view text, unsigned buttons) {
    // None and Information both print as "information".
    const char* kind = "information";
    switch (icon) {
    case MessageIcon::Warning:
        kind = "warning";
        break;
    case MessageIcon::Error:
        kind = "error";
        break;
    case MessageIcon::Question:
        kind = "question";
        break;
    case MessageIcon::None:
    case MessageIcon::Information:
        break;
    }
    m_out << kind << ": " << TerminalText(text) << '\n'; // messages quote names from the file
    // OK is returned when offered, otherwise Yes when offered, and OK again as the fallback when
    // the buttons include neither.
    if (buttons & ButtonOk)
        return ButtonOk;
    return (buttons & ButtonYes) ? ButtonYes : ButtonOk;
}

} // namespace quellix
