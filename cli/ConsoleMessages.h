#pragma once

#include "core/Messages.h"

#include <ostream>

namespace quellix {

// Prints each message as one line, "information: TEXT", "warning: TEXT", "error: TEXT" or
// "question: TEXT", and answers OK (or Yes where there is no OK).
class ConsoleMessages : public Messages {
public:
    explicit ConsoleMessages(std::ostream& out) : m_out(out) {}
    MessageButton show(MessageIcon icon, std::string_view text, unsigned buttons) override;

private:
    std::ostream& m_out;
};

} // namespace quellix
