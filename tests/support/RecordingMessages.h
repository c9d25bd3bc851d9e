#pragma once

#include "core/Messages.h"

#include <deque>
#include <string>
#include <vector>

namespace quellix::testing {

// Records every message box the code under test shows and answers from a script (OK by default).
class RecordingMessages : public Messages {
public:
    struct Shown {
        MessageIcon icon;
        std::string text;
        unsigned buttons;
    };

    MessageButton show(MessageIcon icon, std::string_view text, unsigned buttons) override {
        shown.push_back({icon, std::string(text), buttons});
        if (!answers.empty()) {
            const MessageButton answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return ButtonOk;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            out.push_back(s.text);
        return out;
    }

    std::vector<Shown> shown;
    std::deque<MessageButton> answers;
};

} // namespace quellix::testing
