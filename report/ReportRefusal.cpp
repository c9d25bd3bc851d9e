#include "report/ReportRefusal.h"

namespace quellix {

std::optional<ReportRefusal> RefuseReport(int systemCount, std::string_view consistencyMessage) {
    if (systemCount <= 0)
        return ReportRefusal{MessageIcon::Information, "Project does not contain any systems!"};
    // Only a real message refuses: the shortest is far longer than ten characters.
    if (consistencyMessage.size() > 10)
        return ReportRefusal{MessageIcon::Error, std::string(consistencyMessage)};
    return std::nullopt;
}

} // namespace quellix
