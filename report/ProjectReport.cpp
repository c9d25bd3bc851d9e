/*
 * Turns a project and its one estimate into a report document. MakeProjectReport gathers the
 * report inputs from the request and from Program Setup, reads the company logo once, asks the
 * mitigation advisor only when that page is wanted, and hands it all to BuildReport with a chart
 * source drawn from the same estimate. SystemsInCategoryOrder supplies the system order when the
 * request gives none, and ReportLines turns stored CR LF texts into plain lines. A logo that
 * cannot be read does not stop the report: its problem is added to the document's notices after
 * the build.
 */
#include "report/ProjectReport.h"

#include "core/SupplyFields.h"
#include "report/CompanyLogo.h"
#include "report/ReportCharts.h"
#include "report/ReportContent.h"
#include "report/ReportPictures.h"
#include "ui/QtText.h"

namespace quellix {

std::vector<int> SystemsInCategoryOrder(const Project& project) {
    std::vector<int> order;
    // Systems are numbered from 1, and the count is capped at kMaxSystems whatever NumSystems
    // holds.
    const int count = std::min(project.NumSystems, kMaxSystems);
    for (int category = 0; category < kCategoryCount; ++category)
        for (int i = 1; i <= count; ++i)
            if (GetSystemCategory(project.Systems[static_cast<size_t>(i)].configurationCode) == category)
                order.push_back(i);
    // A second pass adds the systems whose configuration has no category (GetSystemCategory below
    // 0), again in project order.
    for (int i = 1; i <= count; ++i)
        if (GetSystemCategory(project.Systems[static_cast<size_t>(i)].configurationCode) < 0)
            order.push_back(i);
    return order;
}

std::string ReportLines(const std::string& storedText) {
    std::string lines;
    for (size_t i = 0; i < storedText.size(); ++i) {
        // CR LF and a lone CR each become one newline, e.g. "a\r\nb\rc" gives "a\nb\nc"; the LF
        // after a CR is passed over by stepping i once more.
        if (storedText[i] == '\r') {
            lines += '\n';
            if (i + 1 < storedText.size() && storedText[i + 1] == '\n')
                ++i;
        } else {
            lines += storedText[i];
        }
    }
    return lines;
}

ReportDocument MakeProjectReport(const ProjectReportRequest& request, const ProjectEstimate& estimate,
                                 const std::function<bool(int, int)>& progress) {
    const Project& project = *request.project;
    const ProgramOptions& options = request.options;

    ReportInputs inputs;
    inputs.project = &project;
    inputs.estimate = &estimate;
    inputs.existing = PreExistingInputsOf(project.customer);
    inputs.options = request.reportOptions;
    inputs.settings.showCustomerBlock = options.showCustomerBlock;
    inputs.settings.specifyPcc1 = options.specifyPcc1;
    inputs.settings.showTransformerLoad = options.showTransformerLoad;
    inputs.settings.companyText = ReportLines(options.companyInfo);
    inputs.settings.preparedByText = ReportLines(options.preparedBy);
    // Kept until after the build, because the document that holds notices does not exist yet.
    std::string logoNotice;
    if (!options.logoFileName.empty()) {
        // Read once here: every page, format and copy of this report uses the same picture.
        const CompanyLogo logo = ReadCompanyLogo(toQ(options.logoFileName));
        if (logo.image.isNull())
            logoNotice = fromQ(logo.problem) + " The report is made without it.";
        else
            inputs.settings.logoPng = PngBytes(logo.image).toStdString();
    }
    inputs.format = request.format;
    inputs.date = request.date;
    inputs.systemOrder = request.systemOrder.empty() ? SystemsInCategoryOrder(project) : request.systemOrder;

    MitigationAdvice advice;
    // `advice` lives in this function, so inputs.advice points at it only for the BuildReport call
    // below.
    if (inputs.options.mitigationProposalPage) {
        AdviceRequest advise;
        advise.costs = options.advisorCosts;
        advise.limits = {options.voltageLimitSpecial, options.voltageLimitGeneral,
                         options.voltageLimitDedicated};
        advice = AdviseMitigation(project, advise);
        inputs.advice = &advice;
    }

    EstimateChartSource charts(estimate, options.charts, request.format);
    ReportDocument document = BuildReport(inputs, charts, progress);
    if (!logoNotice.empty())
        document.notices.push_back(logoNotice);
    return document;
}

} // namespace quellix
