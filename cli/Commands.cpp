#include "cli/Commands.h"

#include "cli/CommandArguments.h"
#include "cli/ConsoleMessages.h"
#include "cli/EstimateOutput.h"
#include "cli/LoadedProject.h"
#include "cli/ReportCommand.h"
#include "cli/WorkbookOutput.h"
#include "persistence/ProjectFile.h"
#include "present/SpectrumCsv.h"

namespace quellix {

namespace {

constexpr const char* kUsage = "usage: quellix-cli estimate FILE [--json | --csv | --xlsx OUT.xlsx]\n"
                               "       quellix-cli resave IN OUT\n"
                               "       quellix-cli --version\n";

int usage(std::ostream& err) {
    err << kUsage << kReportUsage;
    return 2;
}

enum class EstimateFormat { Summary, Json, Csv, Workbook };

// `workbookFile` is where the workbook goes (EstimateFormat::Workbook only).
int estimate(const std::string& file, EstimateFormat outputFormat, const std::string& workbookFile,
             std::ostream& out, std::ostream& err, const SettingsStore& settings, const NumberFormat& format,
             const ProjectEstimator& estimator) {
    ConsoleMessages messages(err);
    LoadedProject loaded;
    if (!LoadProject(file, loaded, messages, settings))
        return 1;

    const VoltageLimits limits{loaded.options.voltageLimitSpecial, loaded.options.voltageLimitGeneral,
                               loaded.options.voltageLimitDedicated};
    const ProjectEstimate result = estimator(loaded.project, limits, messages);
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
    return WriteProjectFile(outFile, loaded.project, today, messages) ? 0 : 1;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const SettingsStore& settings, const NumberFormat& format, const std::string& today,
           const ProjectEstimator& estimator) {
    if (args.empty())
        return usage(err);
    const std::string& command = args[0];
    const CommandArguments split = SplitCommandArguments(args, 1, {"--xlsx"});
    if (command == "estimate") {
        if (!split.complete || split.operands.size() != 1 || split.options.size() > 1)
            return usage(err);
        EstimateFormat outputFormat = EstimateFormat::Summary;
        std::string workbookFile;
        if (!split.options.empty()) {
            const auto& [option, value] = split.options.front();
            if (option == "--json")
                outputFormat = EstimateFormat::Json;
            else if (option == "--csv")
                outputFormat = EstimateFormat::Csv;
            else if (option == "--xlsx" && !value.empty())
                outputFormat = EstimateFormat::Workbook;
            else
                return usage(err);
            workbookFile = value;
        }
        return estimate(split.operands.front(), outputFormat, workbookFile, out, err, settings, format,
                        estimator);
    }
    if (command == "resave") {
        if (split.operands.size() != 2 || !split.options.empty())
            return usage(err);
        return resave(split.operands[0], split.operands[1], err, settings, today);
    }
    if (command == "--version" && args.size() == 1) {
        out << "quellix-cli " << QUELLIX_VERSION << "\n";
        return 0;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage << kReportUsage;
        return 0;
    }
    return usage(err);
}

} // namespace quellix
