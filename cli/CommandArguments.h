#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quellix {

// The arguments of one command (after the command word), split the usual way: an argument that
// starts with "-" is an option, anything else (and "-" itself) an operand, and "--" ends the options,
// so that a file whose name starts with a dash is given after it. Options that take a value name
// themselves in `withValue`: the argument after one is its value, whatever it looks like.
struct CommandArguments {
    std::vector<std::string> operands;
    std::vector<std::pair<std::string, std::string>> options; // name, value ("" without one)
    bool complete = true;                                     // false: an option's value is missing
};

CommandArguments SplitCommandArguments(const std::vector<std::string>& args, std::size_t from,
                                       const std::vector<std::string>& withValue = {});

} // namespace quellix
