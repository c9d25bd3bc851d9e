#pragma once

#include "core/Messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace quellix {

// Why an active project cannot be reported, as the message that says so.
struct ReportRefusal {
    MessageIcon icon;
    std::string text;
};

// The rule the program and the command line share: a project without systems is not reported, nor one
// whose supply the results page flags (a user transformer larger than the utility transformer, or an
// overloaded transformer), with that message. None when the report can be made.
std::optional<ReportRefusal> RefuseReport(int systemCount, std::string_view consistencyMessage);

} // namespace quellix
