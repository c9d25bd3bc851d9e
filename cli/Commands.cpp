/*
 * Dispatches a quellix-cli command line. RunCli splits the arguments after the command word once,
 * treating only --xlsx as value-taking, and validates them for estimate and resave. advise
 * receives its raw arguments and parses them itself. estimate and resave load the project through
 * LoadProject with console messages, so a load failure returns 1. Usage problems go through
 * UsageError under the matching topic.
 */
#include "cli/Commands.h"

#include "cli/AdviseCommand.h"
#include "cli/CommandArguments.h"
#include "cli/ConsoleMessages.h"
#include "cli/EstimateOutput.h"
#include "cli/LoadedProject.h"
#include "cli/Usage.h"
#include "cli/WorkbookOutput.h"
#include "persistence/ProjectFile.h"
#include "present/SpectrumCsv.h"

namespace quellix {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

enum class EstimateFormat { Summary, Json, Csv, Workbook };

// `workbookFile` is where the workbook goes (EstimateFormat::Workbook only).
int estimate(const std::string& file, EstimateFormat outputFormat, const std::string& workbookFile,
             std::ostream& out, std::ostream& err, const SettingsStore& settings, const NumberFormat& format,
             const ProjectEstimator& estimator) {
    // Load and estimate messages go to err as console lines, which leaves out free for the chosen
    // output format.
    ConsoleMessages messages(err);
    LoadedProject loaded;
    if (!LoadProject(file, loaded, messages, settings))
        return 1;

    // The voltage limits come from the project's options, in the order special, general,
    // dedicated.
    const VoltageLimits limits{loaded.options.voltageLimitSpecial, loaded.options.voltageLimitGeneral,
                               loaded.options.voltageLimitDedicated};
    const ProjectEstimate result = estimator(loaded.project, limits, messages);
    // Only the workbook format can fail after the estimate; the stream formats write to out and
    // end with 0.
    switch (outputFormat) {
    case EstimateFormat::Json:
        WriteEstimateJson(out, file, loaded.project, result);
        break;
    case EstimateFormat::Csv:
        out << SpectrumCsv(loaded.project, result);
        break;
    case EstimateFormat::Summary:
        WriteEstimateSummary(out, file, loaded.project, result, format);
        break;
    case EstimateFormat::Workbook:
        if (!WriteEstimateWorkbook(workbookFile, loaded.project, result, messages))
            return 1;
        break;
    }
    return 0;
}

int resave(const std::string& in, const std::string& outFile, std::ostream& err,
           const SettingsStore& settings, const std::string& today) {
    ConsoleMessages messages(err);
    LoadedProject loaded;
    if (!LoadProject(in, loaded, messages, settings))
        return 1;
    // The loaded project is written straight back to outFile with today's date passed along; the
    // result is 0 only when the write succeeds.
    return WriteProjectFile(outFile, loaded.project, today, messages) ? 0 : 1;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const SettingsStore& settings, const NumberFormat& format, const std::string& today,
           const ProjectEstimator& estimator) {
    if (args.empty())
        return UsageOnly(err, UsageTopic::AllCommands);
    const std::string& command = args[0];
    // The split is made for every command but consulted only by estimate and resave; --xlsx is its
    // only value-taking option.
    const CommandArguments split = SplitCommandArguments(args, 1, {"--xlsx"});
    if (command == "estimate") {
        // Unknown options are rejected before the missing-value check, so a misspelt option is the
        // one named.
        for (const auto& [option, value] : split.options)
            if (option != "--json" && option != "--csv" && option != "--xlsx")
                return UsageError(err,
                                  "estimate: unknown option " + quoted(option) +
                                      "; the options are --json, --csv and --xlsx OUT.xlsx",
                                  UsageTopic::Estimate);
        if (!split.complete)
            return UsageError(err, "estimate: --xlsx needs the OUT.xlsx file to write", UsageTopic::Estimate);
        // Two options, even the same one given twice, are refused because the output formats
        // exclude each other.
        if (split.options.size() > 1)
            return UsageError(err, "estimate: give one of --json, --csv and --xlsx OUT.xlsx",
                              UsageTopic::Estimate);
        EstimateFormat outputFormat = EstimateFormat::Summary;
        std::string workbookFile;
        if (!split.options.empty()) {
            const auto& [option, value] = split.options.front();
            // An explicit empty value, as in --xlsx "", passes the split but names no file to
            // write.
            if (option == "--xlsx" && value.empty())
                return UsageError(err, "estimate: --xlsx needs the OUT.xlsx file to write",
                                  UsageTopic::Estimate);
            // Only --json, --csv and --xlsx survive the loop above, so whatever is not json or csv
            // here is --xlsx.
            outputFormat = option == "--json"  ? EstimateFormat::Json
                           : option == "--csv" ? EstimateFormat::Csv
                                               : EstimateFormat::Workbook;
            workbookFile = value;
        }
        if (split.operands.empty())
            return UsageError(err, "estimate: name the project FILE", UsageTopic::Estimate);
        if (split.operands.size() > 1)
            return UsageError(err, "estimate: one project FILE, not " + std::to_string(split.operands.size()),
                              UsageTopic::Estimate);
        return estimate(split.operands.front(), outputFormat, workbookFile, out, err, settings, format,
                        estimator);
    }
    if (command == "advise")
        return RunAdvise(std::vector<std::string>(args.begin() + 1, args.end()), out, err, settings, format);
    if (command == "resave") {
        if (!split.options.empty())
            return UsageError(
                err, "resave: unknown option " + quoted(split.options.front().first) + "; it takes none",
                UsageTopic::Resave);
        if (split.operands.size() != 2)
            return UsageError(err, "resave: name the project IN and the file OUT to write",
                              UsageTopic::Resave);
        return resave(split.operands[0], split.operands[1], err, settings, today);
    }
    // --version counts as a command only as the first argument, and then it must stand alone.
    if (command == "--version") {
        if (args.size() != 1)
            return UsageError(err, "--version takes no arguments", UsageTopic::AllCommands);
        out << "quellix-cli " << QUELLIX_VERSION << "\n";
        return 0;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        out << UsageText(UsageTopic::AllCommands);
        return 0;
    }
    return UsageError(err,
                      "unknown command " + quoted(command) +
                          "; the commands are estimate, report, resave, advise, --version and --help",
                      UsageTopic::AllCommands);
}

} // namespace quellix
