/*
 * Runs the report command. It checks the arguments and the OUT extension and gathers the options.
 * It then loads and estimates the project, refuses what the program refuses, and builds and
 * exports the document. Usage errors return 2 before the project file is touched. Load, refusal
 * and export failures return 1. On success, each written file name goes to out on its own line.
 */
#include "cli/ReportCommand.h"

#include "cli/CommandArguments.h"
#include "cli/ConsoleMessages.h"
#include "cli/LoadedProject.h"
#include "cli/Usage.h"
#include "core/SupplyFields.h"
#include "report/ProjectReport.h"
#include "report/ReportExport.h"
#include "report/ReportRefusal.h"

#include <QString>

#include <optional>

namespace quellix {

namespace {

int usageError(std::ostream& err, const std::string& problem) {
    return UsageError(err, "report: " + problem, UsageTopic::Report);
}

// "1,5" → graphs 1 and 5 on, the others off; none for anything but numbers 1..6 separated by commas.
std::optional<std::array<bool, 6>> parseGraphs(const std::string& list) {
    std::array<bool, 6> graphs{};
    const QStringList items = QString::fromStdString(list).split(',');
    for (const QString& item : items) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok);
        if (!ok || number < 1 || number > 6)
            return std::nullopt;
        graphs[static_cast<size_t>(number - 1)] = true;
    }
    return graphs;
}

} // namespace

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const SettingsStore& settings, const NumberFormat& format, const std::string& today,
                     const ProjectEstimator& estimator) {
    // "--graphs" is named as the option that takes a value; an incomplete split means its LIST is
    // missing.
    const CommandArguments split = SplitCommandArguments(args, 1, {"--graphs"});
    if (!split.complete)
        return usageError(err, "--graphs needs a LIST of graphs, e.g. --graphs 1,5");
    if (split.operands.size() != 2)
        return usageError(err, "name the project FILE and the report OUT to write");
    const std::string& file = split.operands[0];
    const QString target = QString::fromStdString(split.operands[1]);
    // The format comes from OUT's file name, so a name without one of the listed extensions is
    // rejected before anything is loaded.
    const std::optional<ReportFormat> reportFormat = ReportFormatOfFile(target);
    if (!reportFormat)
        return usageError(err,
                          "\"" + split.operands[1] +
                              "\" is not a report format: OUT ends in .pdf, .rtf, .html, .htm, .gif, .bmp, "
                              ".jpg, .jpeg, .tif or .tiff");
    ReportOptions options;
    for (const auto& [option, value] : split.options) {
        if (option == "--summary") {
            options.summaryOnly = true;
        } else if (option == "--no-system-data") {
            options.systemData = false;
        } else if (option == "--no-charts") {
            options.chartPages = false;
        } else if (option == "--ieee519-2014" || option == "--ieee519-2022") {
            const Ieee519Edition edition =
                option == "--ieee519-2014" ? Ieee519Edition::Y2014 : Ieee519Edition::Y2022;
            // Repeating the same edition is accepted; only asking for both editions is an error.
            if (options.ieee519ByOrderPage && options.ieee519Edition != edition)
                return usageError(err, "give one of --ieee519-2014 and --ieee519-2022");
            options.ieee519ByOrderPage = true;
            options.ieee519Edition = edition;
        } else if (option == "--mitigation") {
            options.mitigationProposalPage = true;
        } else if (option == "--graphs") {
            const auto graphs = parseGraphs(value);
            if (!graphs)
                return usageError(err,
                                  "--graphs \"" + value +
                                      "\": LIST is one or more of the graphs 1 to 6, separated by commas, "
                                      "e.g. --graphs 1,5");
            options.graphs = *graphs;
        } else {
            return usageError(err, "unknown option \"" + option +
                                       "\"; the options are --summary, --no-system-data, --no-charts, "
                                       "--graphs LIST, --ieee519-2014, --ieee519-2022 and --mitigation");
        }
    }
    // The rules are applied once all options are read, so the result does not depend on the order
    // the options were given in.
    ApplyReportOptionRules(options);

    ConsoleMessages messages(err);
    LoadedProject loaded;
    if (!LoadProject(file, loaded, messages, settings))
        return 1;

    // The voltage limits come from the loaded program options, not from the command line.
    const VoltageLimits limits{loaded.options.voltageLimitSpecial, loaded.options.voltageLimitGeneral,
                               loaded.options.voltageLimitDedicated};
    // This single estimate feeds both the refusal check and the whole report.
    const ProjectEstimate estimate = estimator(loaded.project, limits, messages);
    // The report is refused as in the program: no systems, or a supply the results page flags.
    if (const auto refusal = RefuseReport(loaded.project.NumSystems, estimate.message)) {
        err << "error: " << refusal->text << "\n";
        return 1;
    }

    ProjectReportRequest request;
    request.project = &loaded.project;
    request.options = loaded.options;
    request.reportOptions = options;
    request.format = format;
    request.date = today;
    const ReportDocument document = MakeProjectReport(request, estimate);
    // Notices about the document go to err as warnings and do not stop the export.
    for (const std::string& notice : document.notices)
        messages.warning(notice);
    const ExportOutcome outcome = ExportReport(document, *reportFormat, target);
    if (!outcome.ok) {
        err << "error: An error occurred during export of the report ! " << outcome.error.toStdString()
            << "\n";
        return 1;
    }
    for (const QString& written : outcome.files)
        out << written.toStdString() << "\n";
    return 0;
}

} // namespace quellix
