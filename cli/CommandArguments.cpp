/*
 * Splits a command's arguments, starting at index `from`, into operands and options in one
 * left-to-right pass, pairing each value-taking option with the argument that follows it.
 */
#include "cli/CommandArguments.h"

#include <algorithm>

namespace quellix {

CommandArguments SplitCommandArguments(const std::vector<std::string>& args, std::size_t from,
                                       const std::vector<std::string>& withValue) {
    CommandArguments split;
    bool optionsEnded = false;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", an empty argument and everything after "--" are operands.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            split.operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (std::find(withValue.begin(), withValue.end(), arg) != withValue.end()) {
            // A value-taking option given as the last argument stops the scan with complete set to
            // false; options and operands collected before it are kept.
            if (i + 1 >= args.size()) {
                split.complete = false;
                break;
            }
            split.options.emplace_back(arg, args[++i]);
        } else {
            split.options.emplace_back(arg, std::string());
        }
    }
    return split;
}

} // namespace quellix
