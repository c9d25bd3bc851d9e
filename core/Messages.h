#pragma once

#include <string>
#include <string_view>

namespace quellix {

enum class MessageIcon { None, Information, Warning, Error, Question };

// Buttons of a message box, combinable; the answer is one of them.
enum MessageButton : unsigned {
    ButtonOk = 1u << 0,
    ButtonCancel = 1u << 1,
    ButtonYes = 1u << 2,
    ButtonNo = 1u << 3,
};

// The one way the program talks to the user in a message box. The program shows real boxes, the
// command line prints them, tests script the answers and record what was asked.
class Messages {
public:
    virtual ~Messages() = default;
    virtual MessageButton show(MessageIcon icon, std::string_view text, unsigned buttons) = 0;

    void information(std::string_view text) { show(MessageIcon::Information, text, ButtonOk); }
    void warning(std::string_view text) { show(MessageIcon::Warning, text, ButtonOk); }
    void error(std::string_view text) { show(MessageIcon::Error, text, ButtonOk); }
};

// Messages nobody sees, for work whose messages were already given (or are not wanted).
class SilentMessages : public Messages {
public:
    MessageButton show(MessageIcon, std::string_view, unsigned) override { return ButtonOk; }
};

// Text the operating system gives for an error code.
std::string SystemErrorText(int code);

// Shows the operating system's text for a non-zero error code in a warning box and returns true;
// returns false and shows nothing for 0.
bool ShowIoError(Messages& messages, int code);

} // namespace quellix
