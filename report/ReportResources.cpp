/*
 * Registers the report's Qt resources at most once.
 */
#include "report/ReportResources.h"

#include <QtGlobal>

static void registerReportResources() {
    // Q_INIT_RESOURCE is used outside any namespace, as Qt requires.
    Q_INIT_RESOURCE(report);
}

namespace quellix {

void EnsureReportResources() {
    // A function-local static runs the registration on the first call only.
    static const bool registered = (registerReportResources(), true);
    (void)registered;
}

} // namespace quellix
