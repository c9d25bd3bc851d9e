#pragma once

#include <ostream>
#include <string>

namespace quellix {

// The usage of each command: a synopsis of one or more lines (without the leading "usage: " or its
// indent) and what its options and operands mean.
enum class UsageTopic { AllCommands, Estimate, Resave, Report, Advise };

// The usage of `topic`, each synopsis once, then its explanations.
std::string UsageText(UsageTopic topic);

// Bad usage: "error: <problem>" naming the bad value and what is allowed, then the usage of the
// command once. Returns the exit status of bad usage, 2.
int UsageError(std::ostream& err, const std::string& problem, UsageTopic topic);

// The usage alone (no command, or one that needs its operands): exit status 2.
int UsageOnly(std::ostream& err, UsageTopic topic);

} // namespace quellix
