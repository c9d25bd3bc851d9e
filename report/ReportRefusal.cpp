/*
 * Decides whether a project may be reported. It returns the message to show when it may not, and
 * none when it may.
 */
#include "report/ReportRefusal.h"

#include "core/ProjectEstimate.h"

namespace quellix {

std::optional<ReportRefusal> RefuseReport(int systemCount, std::string_view consistencyMessage) {
    // Checked first, so a project with no systems gets the information message even if its supply
    // is also flagged.
    if (systemCount <= 0)
        return ReportRefusal{MessageIcon::Information, "Project does not contain any systems!"};
    if (SupplyFlagged(consistencyMessage))
        return ReportRefusal{MessageIcon::Error, std::string(consistencyMessage)};
    return std::nullopt;
}

} // namespace quellix
