/*
 * Implements the advise command. It splits its arguments, builds an AdviceRequest from the options
 * and loads the project, then runs AdviseMitigation and writes the result as JSON or as a summary.
 * Every usage problem is prefixed "advise: " and reported through UsageError under the advise
 * topic. A project that fails to load returns 1 after LoadProject has reported the reason through
 * ConsoleMessages.
 */
#include "cli/AdviseCommand.h"

#include "cli/AdviceOutput.h"
#include "cli/CommandArguments.h"
#include "cli/ConsoleMessages.h"
#include "cli/LoadedProject.h"
#include "cli/Usage.h"
#include "core/MitigationAdvisor.h"

#include <optional>

namespace quellix {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Joins the criterion keys as prose: keys a, b and c give "a, b or c", and a single key stands
// alone.
std::string criterionKeys() {
    std::string keys;
    const auto& criteria = AdviceCriteria();
    for (size_t i = 0; i < criteria.size(); ++i)
        keys += (i == 0 ? "" : i + 1 == criteria.size() ? " or " : ", ") + std::string(criteria[i].key);
    return keys;
}

int usageError(std::ostream& err, const std::string& problem) {
    return UsageError(err, "advise: " + problem, UsageTopic::Advise);
}

} // namespace

int RunAdvise(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const SettingsStore& settings, const NumberFormat& format) {
    // Only --criterion and --pcc take values, so --json never consumes the argument after it.
    const CommandArguments split = SplitCommandArguments(args, 0, {"--criterion", "--pcc"});
    if (!split.complete)
        return usageError(err, args.back() + " needs a value");
    AdviceRequest request;
    bool json = false;
    // Options are applied in order, so a repeated --criterion or --pcc leaves the last one in
    // force.
    for (const auto& [option, value] : split.options) {
        if (option == "--json") {
            json = true;
        } else if (option == "--criterion") {
            const std::optional<AdviceCriterion> criterion = AdviceCriterionFromKey(value);
            if (!criterion)
                return usageError(err,
                                  "--criterion " + quoted(value) + ": the criteria are " + criterionKeys());
            request.criterion = *criterion;
        } else if (option == "--pcc") {
            if (value != "1" && value != "2")
                return usageError(err, "--pcc " + quoted(value) + ": the point is 1 or 2");
            request.pcc = value == "1" ? PCC1 : PCC2;
        } else {
            return usageError(err, "unknown option " + quoted(option) +
                                       "; the options are --criterion NAME, --pcc 1|2 and --json");
        }
    }
    if (split.operands.empty())
        return usageError(err, "name the project FILE");
    if (split.operands.size() > 1)
        return usageError(err, "one project FILE, not " + std::to_string(split.operands.size()));

    const std::string& file = split.operands.front();
    ConsoleMessages messages(err);
    LoadedProject loaded;
    if (!LoadProject(file, loaded, messages, settings))
        return 1;
    // This check runs after loading because whether PCC1 is specified is an option of the loaded
    // project.
    if (request.pcc == PCC1 && !loaded.options.specifyPcc1)
        return usageError(err, "--pcc \"1\": PCC1 is not specified (Program Setup leaves the utility "
                               "transformer out); the point is 2");

    // Costs and voltage limits come from the loaded options, not the command line. The same costs
    // go to the writers, so the printed cost table matches the one the advisor used.
    request.costs = loaded.options.advisorCosts;
    request.limits = {loaded.options.voltageLimitSpecial, loaded.options.voltageLimitGeneral,
                      loaded.options.voltageLimitDedicated};
    const MitigationAdvice advice = AdviseMitigation(loaded.project, request);
    if (json)
        WriteAdviceJson(out, request.costs, advice);
    else
        WriteAdviceSummary(out, file, loaded.project, request.costs, advice, format);
    return 0;
}

} // namespace quellix
