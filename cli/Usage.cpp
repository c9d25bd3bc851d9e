/*
 * Builds usage text from fixed lines per command. A command topic gets its own line plus its
 * details, and AllCommands lists every command line, then all details. UsageError and UsageOnly
 * write it to err and both return 2, the exit code for bad usage.
 */
#include "cli/Usage.h"

namespace quellix {

namespace {

constexpr const char* kEstimate = "quellix-cli estimate FILE [--json | --csv | --xlsx OUT.xlsx]\n";
constexpr const char* kResave = "quellix-cli resave IN OUT\n";
constexpr const char* kAdvise = "quellix-cli advise FILE [--criterion NAME] [--pcc 1|2] [--json]\n";
constexpr const char* kAdviseDetails =
    "    NAME is ieee519-special, ieee519-general (the default), ieee519-dedicated, iec,\n"
    "    ieee519-2014 or ieee519-2022; --pcc 2 is the default, 1 needs PCC1 specified.\n";
constexpr const char* kVersion = "quellix-cli --version\n";
constexpr const char* kReport =
    "quellix-cli report FILE OUT [--summary] [--no-system-data] [--no-charts] [--graphs LIST]\n"
    "                                   [--ieee519-2014 | --ieee519-2022] [--mitigation]\n";
constexpr const char* kReportDetails =
    "    OUT ends in .pdf, .rtf, .html, .htm, .gif, .bmp, .jpg, .jpeg, .tif or .tiff;\n"
    "    LIST names the graphs 1..6 that are on, e.g. --graphs 1,5;\n"
    "    --ieee519-2014 and --ieee519-2022 add the IEEE 519 by-order page of the total system,\n"
    "    judged by the limits of that edition; --mitigation adds the cheapest design that passes\n"
    "    IEEE 519 General at PCC2 (quellix-cli advise gives the other criteria).\n";
constexpr const char* kDashDash = "\"--\" ends the options: the files named after it may start with \"-\"\n";

} // namespace

std::string UsageText(UsageTopic topic) {
    std::string text = "usage: ";
    switch (topic) {
    case UsageTopic::Estimate:
        return text + kEstimate + kDashDash;
    case UsageTopic::Resave:
        return text + kResave + kDashDash;
    case UsageTopic::Report:
        return text + kReport + kReportDetails + kDashDash;
    case UsageTopic::Advise:
        return text + kAdvise + kAdviseDetails + kDashDash;
    // AllCommands breaks out of the switch so the combined text below is built.
    case UsageTopic::AllCommands:
        break;
    }
    // The indent is as wide as "usage: ", so each later command line starts under the first one.
    const std::string indent = "       ";
    return text + kEstimate + indent + kResave + indent + kReport + indent + kAdvise + indent + kVersion +
           kReportDetails + kAdviseDetails + kDashDash;
}

// The problem comes before the usage, e.g. "error: report: name the project FILE and the report
// OUT to write", followed by the report usage.
int UsageError(std::ostream& err, const std::string& problem, UsageTopic topic) {
    err << "error: " << problem << "\n" << UsageText(topic);
    return 2;
}

int UsageOnly(std::ostream& err, UsageTopic topic) {
    err << UsageText(topic);
    return 2;
}

} // namespace quellix
