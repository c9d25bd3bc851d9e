/*
 * Turns operating-system error codes into text and shows the text of a non-zero code as a warning.
 */
#include "core/Messages.h"

#include <system_error>

namespace quellix {

std::string SystemErrorText(int code) {
    return std::system_category().message(code);
}

bool ShowIoError(Messages& messages, int code) {
    if (code == 0)
        return false;
    messages.warning(SystemErrorText(code));
    return true;
}

} // namespace quellix
