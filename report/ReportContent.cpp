/*
 * Lays out every page of the report in millimetres. BuildReport makes the summary page; then,
 * unless only the summary is asked for, it adds the total-system chart page, the IEEE 519 by-order
 * page, the mitigation page and, for each system in the given order, a data page and one or two
 * chart pages. Each page adds named texts, tables, pictures, charts and rules at fixed rectangles,
 * and every page ends with addPageEnd's note, disclaimer, rule and footer text. A Context hands
 * the inputs, project and estimate to each helper, together with whether any pre-existing figure
 * is nonzero. addTable sizes each table from its row count and returns the top of whatever
 * follows.
 */
#include "report/ReportContent.h"

#include "core/Compliance.h"
#include "core/Ieee519OrderCheck.h"
#include "core/MotorData.h"
#include "core/SupplyFields.h"
#include "present/Ieee519OrderTexts.h"

#include <cmath>

namespace quellix {

namespace {

constexpr double kLeft = kPageMarginMm;
// The width between the two page margins; full-width texts, tables and rules use it.
constexpr double kContentWidth = kPageWidthMm - 2 * kPageMarginMm;
constexpr double kRowMm = 5.0;

constexpr const char* kPreExistingNote = "Note: Total system and IEEE 519 compliance calculation include "
                                         "pre-existing system except for IEC compliance calculation.";
constexpr const char* kDisclaimer =
    "DISCLAIMER: Software to be used for estimation purposes only. The results of this estimation may not "
    "represent the actual installed system due to insufficient system data and / or limits of the estimating "
    "software. We assume no responsibility for the accuracy of the supplied data or of this report.";

struct Context {
    const ReportInputs& in;
    const Project& project;
    const ProjectEstimate& estimate;
    bool anyPreExisting;
};

// Only the report's number format is taken from the context.
std::string fmt(const Context& c, double value, int decimals) {
    return FormatNumber(value, decimals, c.in.format);
}

ReportText& addText(ReportPage& page, std::string name, MmRect rect, std::string text,
                    TextStyle style = TextStyle::Field, TextAlign align = TextAlign::Left) {
    ReportText t;
    t.name = std::move(name);
    t.rect = rect;
    t.text = std::move(text);
    t.style = style;
    t.align = align;
    // The style fixes the font size and weight; a caller can still change either through the
    // returned reference.
    switch (style) {
    case TextStyle::Title:
        t.sizePx = 16;
        t.bold = true;
        break;
    case TextStyle::Heading:
        t.sizePx = 13;
        t.bold = true;
        break;
    case TextStyle::Small:
    case TextStyle::Footer:
        t.sizePx = 11;
        break;
    case TextStyle::Field:
        t.sizePx = 13;
        break;
    }
    page.texts.push_back(std::move(t));
    // The reference points into page.texts and stays valid only until the next text is added,
    // because push_back may move the elements.
    return page.texts.back();
}

// A table of the two sources or the two points: a row per line, a column per named field.
struct Column {
    std::string header;
    std::string name;
    std::array<std::string, 2> values; // PCC1 / utility, PCC2 / user
};

double addTable(ReportPage& page, const std::string& name, double top, const std::string& caption,
                const std::string& firstHeader, const std::array<std::string, 2>& rowLabels,
                const std::vector<Column>& columns, bool bothRows) {
    ReportTable table;
    table.name = name;
    table.caption = caption;
    table.headers.push_back(firstHeader);
    for (const Column& column : columns) {
        table.headers.push_back(column.header);
        table.cellNames.push_back(column.name);
    }
    // With bothRows false, row 0 (utility / PCC1) is skipped and only the second row is kept.
    for (int row = bothRows ? 0 : 1; row < 2; ++row) {
        std::vector<std::string> cells{rowLabels[static_cast<size_t>(row)]};
        for (const Column& column : columns)
            cells.push_back(column.values[static_cast<size_t>(row)]);
        table.rows.push_back(std::move(cells));
    }
    // Each body row gets kRowMm, plus 2.2 rows more: two rows give 5 × 4.2 = 21 mm, and one row
    // gives 16 mm.
    const double height = kRowMm * (2.2 + static_cast<double>(table.rows.size()));
    table.rect = {kLeft, top, kContentWidth, height};
    page.tables.push_back(std::move(table));
    // A 3 mm gap is left before the next item.
    return top + height + 3.0;
}

// The note, the disclaimer and the footer every page ends with. The footer's page numbers are
// written when the page is drawn.
void addPageEnd(ReportPage& page, const Context& c, int pageLayout) {
    // The note's name carries the page layout number, e.g. "PRE3" on a system data page.
    if (c.anyPreExisting)
        addText(page, "PRE" + std::to_string(pageLayout), {kLeft, 243, kContentWidth, 5}, kPreExistingNote,
                TextStyle::Small);
    // All of these sit at 243 mm or lower, inside the band PageReadingOrder marks as the page's
    // foot; it also leaves the FOOTER_PRODUCT text out of its lines.
    addText(page, "DISCLAIMER", {kLeft, 249, kContentWidth, 12}, kDisclaimer, TextStyle::Small);
    page.rules.push_back({{kLeft, 263, kContentWidth, 0}});
    addText(page, "FOOTER_PRODUCT", {kLeft, 264, 60, 5}, "Quellix", TextStyle::Footer).bold = true;
}

std::array<std::string, 2> perPcc(const Context& c, const std::array<PccFigures, 2>& figures,
                                  float PccFigures::*member, int decimals) {
    return {fmt(c, figures[0].*member, decimals), fmt(c, figures[1].*member, decimals)};
}

const char* yesNo(bool pass) {
    return pass ? "Yes" : "No";
}

std::array<std::string, 2> verdicts(const std::array<PccFigures, 2>& figures, bool PccFigures::*member) {
    return {yesNo(figures[0].*member), yesNo(figures[1].*member)};
}

const std::array<std::string, 2> kSources{"Utility XFMR", "User XFMR"};
const std::array<std::string, 2> kLocations{"PCC1", "PCC2"};

// Four verdict columns; the suffix keeps the total-system cell names ("_M1") apart from a system
// page's, and the PCC1 row appears only when specifyPcc1 is set.
double addComplianceTable(ReportPage& page, const Context& c, const std::string& name, double top,
                          const std::string& caption, const std::array<PccFigures, 2>& figures,
                          const std::string& suffix) {
    return addTable(
        page, name, top, caption, "Location", kLocations,
        {{"Special", "COMPLIANCE_SPECIAL" + suffix, verdicts(figures, &PccFigures::ieee519Special)},
         {"General", "COMPLIANCE_GENERAL" + suffix, verdicts(figures, &PccFigures::ieee519General)},
         {"Dedicated", "COMPLIANCE_DEDICATED" + suffix, verdicts(figures, &PccFigures::ieee519Dedicated)},
         {"IEC", "COMPLIANCE_IEC" + suffix, verdicts(figures, &PccFigures::iec)}},
        c.in.settings.specifyPcc1);
}

void addSummaryPage(ReportDocument& document, const Context& c) {
    ReportPage page;
    page.layout = 1;
    const ReportSettings& settings = c.in.settings;
    const ProjectEstimate& e = c.estimate;
    const CustomerInfo& customer = c.project.customer;

    page.pictures.push_back({"Picture2", {kLeft, 10, 79, 13}, PictureKind::MakerLogo, {}});
    // The heading is enlarged past the Field size through the returned reference.
    addText(page, "Memo87", {110, 10, 95.9, 10}, "Quellix Report", TextStyle::Field, TextAlign::Right)
        .sizePx = 24;
    addText(page, "Memo88", {150, 21, 15, 5}, "Date:");
    addText(page, "Memo89", {165, 21, 40.9, 5}, c.in.date, TextStyle::Field, TextAlign::Right);
    addText(page, "COMPANY_INFO_FIELD", {kLeft, 26, 100, 26}, settings.companyText);
    // The company logo is placed only when its PNG bytes were read.
    if (!settings.logoPng.empty())
        page.pictures.push_back(
            {"COMPANY_LOGO_FIELD", {139.9, 28, 66, 21}, PictureKind::CompanyLogo, settings.logoPng});
    if (settings.showCustomerBlock) {
        addText(page, "TO_Field", {kLeft, 55, 12, 5}, "To:");
        addText(page, "CUSTOMER_INFO_FIELD", {24, 55, 84, 28}, CustomerBlockText(customer));
    }
    addText(page, "PREPARED_BY_FIELD", {110, 55, 27, 5}, "Prepared by:");
    addText(page, "PREPBY_INFO_FIELD", {137, 55, 68.9, 28}, settings.preparedByText);
    addText(page, "Memo10", {kLeft, 85, 20, 5}, "Project:");
    addText(page, "PROJECT_NAME_FIELD", {30, 85, 175.9, 5}, customer.projectName);
    addText(page, "Memo11", {kLeft, 91, 20, 5}, "Utility:");
    addText(page, "SUMMARY_PAGE_UTILITY_LABEL", {30, 91, 78, 5}, customer.utilityName);
    addText(page, "Memo34", {110, 91, 25, 5}, "Total Load:");
    // Rounded to a whole number before formatting, and followed by kW or HP according to the
    // project's power units.
    addText(page, "SUMMARY_TOTAL_POWER", {135, 91, 70.9, 5},
            fmt(c, std::round(e.totalLoad), 0) + (c.project.PowerUnitsKW ? " kW" : " HP"));
    page.pictures.push_back({"Picture1", {kLeft, 98, kContentWidth, 24}, PictureKind::OneLineDiagram, {}});

    const SupplyInputs& s = e.supply;
    const NetworkQuantities& n = e.network;
    // The first table starts at 125 mm, below the one-line diagram; each later one starts where
    // the previous addTable left off.
    double y = addTable(
        page, "SOURCE_DATA_I", 125, "Source Data I", "Source", kSources,
        {{"Frequency (Hz)", "XFMR_FREQ_DATA_M1", {fmt(c, s.LineFrequency, 0), fmt(c, s.LineFrequency, 0)}},
         {"Rating (kVA)", "XFMR_RATING_DATA_M1", {fmt(c, s.KVA1, 0), fmt(c, s.KVA2, 0)}},
         {"Impedance Z (%)", "XFMR_IMPEDANCE_DATA_M1", {fmt(c, s.Z1, 2), fmt(c, s.Z2, 2)}},
         {"Sec. Voltage (V)", "XFMR_SECVOLT_DATA_M1", {fmt(c, s.V1, 0), fmt(c, s.V2, 0)}},
         {"Isc (A)",
          "XFMR_ISC_DATA_M1",
          {fmt(c, n.UtilityShortCircuitAmps, 0), fmt(c, n.CustomerShortCircuitAmps, 0)}}},
        true);
    y = addTable(
        page, "SOURCE_DATA_II", y, "Source Data II", "Source", kSources,
        {{"Rated Amps, rms (A)",
          "XFMR_RATED_AMPS_DATA_M1",
          {fmt(c, n.UtilityRatedAmps, 0), fmt(c, n.CustomerRatedAmps, 0)}},
         {"Amps Fundamental (A)", "XFMR_FUND_AMPS_DATA_M1",
          perPcc(c, e.totals, &PccFigures::fundamentalAmps, 1)},
         {"Amps Harmonics (A)", "XMFR_HARM_AMPS_DATA_M1", perPcc(c, e.totals, &PccFigures::harmonicAmps, 1)},
         {"Total Amps (A)", "XFMR_TOTAL_AMPS_DATA_M1", perPcc(c, e.totals, &PccFigures::rmsAmps, 1)}},
        true);
    std::vector<Column> summary{
        {"Current TDD (%)", "ITHD_DATA_PCT_M1", perPcc(c, e.totals, &PccFigures::currentThd, 1)},
        {"Voltage THD (%)", "VTHD_DATA_PCT_M1", perPcc(c, e.totals, &PccFigures::voltageThdShown, 1)},
        {"Isc/Load", "ISCILOAD_DATA_M1", perPcc(c, e.totals, &PccFigures::iscToLoad, 1)}};
    // The transformer-load column is added only when Program Setup asks for it.
    if (settings.showTransformerLoad)
        summary.push_back({"Transformer Load (%)", "TRANSFORMER_LOAD",
                           perPcc(c, e.totals, &PccFigures::transformerLoadPercent, 1)});
    y = addTable(page, "HARMONIC_SUMMARY_M1", y, "Harmonic Summary", "Location", kLocations, summary,
                 settings.specifyPcc1);
    addText(page, "Memo25", {kLeft, y, 150, 5},
            "Harmonic current distortion limit at PCC2 for specified system based on Isc/IL:");
    // The TDD limit comes from the Isc/IL class at PCC2 of the total system.
    const float limit = TddLimitOfClass(IscToLoadClass(e.totals[1].iscToLoad));
    addText(page, "DISTORTIONLIMITS", {160, y, 45.9, 5}, fmt(c, limit, 1) + "% TDD");
    // 7 mm leaves room for the limit line above the compliance table.
    y = addComplianceTable(page, c, "COMPLIANCE_M1", y + 7, "Compliance to IEEE 519 (Total System)", e.totals,
                           "_M1");

    const PreExistingInputs& x = c.in.existing;
    // The rule at 229 mm depends on HasPreExistingSystem; the texts below depend on
    // anyPreExisting, i.e. any nonzero pre-existing figure.
    if (HasPreExistingSystem(x.ExistingRmsAmps, x.ExistingVoltageThd, x.ExistingCurrentThd))
        page.rules.push_back({{kLeft, 229, kContentWidth, 0}});
    if (c.anyPreExisting) {
        addText(page, "PRESENT_TDD_SUMMARY", {kLeft, 230, 100, 5},
                "Pre-existing system present at time of estimation at PCC2:");
        // Figures are packed left to right from 112 mm, 31 mm apart, and zero ones are skipped:
        // with only a current THD given, it sits at 112.
        double x0 = 112;
        auto item = [&](const char* name, const std::string& text, double value) {
            if (value == 0)
                return;
            addText(page, name, {x0, 230, 31, 5}, text);
            x0 += 31;
        };
        item("IRMS_SUMMARY", "I (RMS): " + fmt(c, x.ExistingRmsAmps, 0) + "A", x.ExistingRmsAmps);
        item("ITHD_SUMMARY", "I (THD): " + fmt(c, x.ExistingCurrentThd, 1) + "%", x.ExistingCurrentThd);
        item("VTHD_SUMMARY", "V (THD): " + fmt(c, x.ExistingVoltageThd, 1) + "%", x.ExistingVoltageThd);
    }
    (void)y;
    addPageEnd(page, c, 1);
    document.pages.push_back(std::move(page));
}

void addChartPage(ReportDocument& document, const Context& c, int layout, int systemIndex,
                  const std::string& titleName, const std::string& title,
                  const std::array<std::string, 2>& slotNames,
                  const std::array<const ChartSnapshot*, 2>& charts) {
    ReportPage page;
    page.layout = layout;
    page.systemIndex = systemIndex;
    addText(page, titleName, {kLeft, 10, kContentWidth, 7}, title, TextStyle::Title);
    // The heading's name differs between the total-system page (layout 2) and the system chart
    // pages.
    addText(page, layout == 2 ? "Memo71" : "CHARTS_LABEL", {kLeft, 18, 60, 5}, "Chart(s)",
            TextStyle::Heading);
    // Slot tops are 25 and 130 mm, each 100 mm tall; a null chart leaves its slot empty.
    for (size_t slot = 0; slot < 2; ++slot)
        if (charts[slot])
            page.charts.push_back({slotNames[slot],
                                   {12.45, 25.0 + 105.0 * static_cast<double>(slot), 191, 100},
                                   *charts[slot]});
    addPageEnd(page, c, layout);
    document.pages.push_back(std::move(page));
}

void addSystemDataPage(ReportDocument& document, const Context& c, const SystemEstimate& system) {
    ReportPage page;
    page.layout = 3;
    page.systemIndex = system.index;
    const std::string name = SystemDisplayName(c.project, system.index);
    const DriveSystem& d = system.system;
    addText(page, "Memo7", {kLeft, 10, kContentWidth, 7}, name, TextStyle::Title);
    addText(page, "Memo57", {kLeft, 18, 60, 5}, "System Data", TextStyle::Heading);

    double y = 26;
    auto row = [&](const char* labelName, const std::string& label, const char* valueName,
                   const std::string& value) {
        addText(page, labelName, {kLeft, y, 62, 5}, label);
        addText(page, valueName, {74, y, 131.9, 5}, value);
        y += 6;
    };
    row("Memo14", "System Identification:", "System_ID01", name);
    row("Memo67", "Type:", "System_ID02",
        SystemDescription(c.project, d.configurationCode, system.index, true));
    const bool linear = d.configurationCode == AppLinearLoad;
    row("Field_MotorData_Label_01",
        linear ? "Total Linear Power:" : "Total Motor Power:", "Field_MotorData01",
        SystemPowerText(d, c.project.PowerUnitsKW, c.in.format));
    row("Field_MotorData_Label_02", "Motor Efficiency:", "Field_MotorData02", fmt(c, d.motorEfficiency, 2));
    // A linear load shows the power factor derived from motorHp; any other configuration shows
    // fixed 0.96 / 0.97.
    if (linear)
        row("Field_MotorData_Label_03", "Motor Power Factor:", "Field_MotorData03",
            fmt(c, MotorPowerFactor(d.motorHp), 2));
    else
        row("Field_MotorData_Label_03", "Drive Power Factor / Efficiency:", "Field_MotorData03",
            fmt(c, 0.96, 2) + " / " + fmt(c, 0.97, 2));
    row("Memo134", "Model Number:", "Field_Catalog01", d.catalogNumber.empty() ? "N/A" : d.catalogNumber);

    const NetworkQuantities& n = c.estimate.network;
    std::array<std::string, 2> total;
    // The total is the root of the sum of squares of harmonic and fundamental amps, e.g. 30 A and
    // 40 A give 50.0 A.
    for (size_t p = 0; p < 2; ++p) {
        const double h = system.pcc[p].harmonicAmps;
        const double f = system.pcc[p].fundamentalAmps;
        total[p] = fmt(c, std::sqrt(h * h + f * f), 1);
    }
    y = addTable(
        page, "SOURCE_DATA", y + 3, "Source Data", "Source", kSources,
        {{"Rated Amps, rms (A)",
          "XFMR_RATED_AMPS_DATA",
          {fmt(c, n.UtilityRatedAmps, 0), fmt(c, n.CustomerRatedAmps, 0)}},
         {"Amps Fundamental (A)", "XFMR_FUND_AMPS_DATA",
          perPcc(c, system.pcc, &PccFigures::fundamentalAmps, 1)},
         {"Amps Harmonics (A)", "XMFR_HARM_AMPS_DATA", perPcc(c, system.pcc, &PccFigures::harmonicAmps, 1)},
         {"Total Amps (A)", "XFMR_TOTAL_AMPS_DATA", total}},
        true);
    // Right-aligned at y, the top the Harmonic Summary below also starts at.
    addText(page, "Memo45", {110, y, 95.9, 5}, "(With all other systems removed)", TextStyle::Small,
            TextAlign::Right);
    y = addTable(page, "HARMONIC_SUMMARY", y, "Harmonic Summary", "Location", kLocations,
                 {{"Current TDD (%)", "ITHD_DATA_PCT", perPcc(c, system.pcc, &PccFigures::currentThd, 1)},
                  {"Voltage THD (%)", "VTHD_DATA_PCT", perPcc(c, system.pcc, &PccFigures::voltageThd, 1)},
                  {"Isc/Load", "ISCILOAD_DATA", perPcc(c, system.pcc, &PccFigures::iscToLoad, 1)}},
                 c.in.settings.specifyPcc1);
    addComplianceTable(page, c, "COMPLIANCE", y, "Compliance to IEEE 519 (Individual System)", system.pcc,
                       "");
    addPageEnd(page, c, 3);
    document.pages.push_back(std::move(page));
}

// The IEEE 519 check by order of the total system in the chosen edition: the verdict of each point
// with its figures, IL and any class-boundary note, the PCC2 current spectrum against its limits as a
// chart, and its orders in three tables side by side.
void addIeee519ByOrderPage(ReportDocument& document, const Context& c) {
    ReportPage page;
    page.layout = 6;
    const Ieee519Edition edition = c.in.options.ieee519Edition;
    const std::string editionName = Ieee519EditionName(edition);
    addText(page, "Ieee2014Title", {kLeft, 10, kContentWidth, 7}, editionName + " by Order (Total System)",
            TextStyle::Title);
    double y = 19;
    std::array<Ieee519OrderCheck, 2> checks;
    std::array<Ieee519OrderTexts, 2> texts;
    // Both points are checked before the PCC1 skip below; the chart and the order tables read only
    // PCC2.
    for (int pcc : {PCC1, PCC2}) {
        const size_t p = static_cast<size_t>(pcc);
        checks[p] = CheckPointIeee519Orders(c.estimate.totals[p], c.estimate.supply, pcc, edition);
        texts[p] = Ieee519OrderViewTexts(checks[p], c.in.format);
        if (pcc == PCC1 && !c.in.settings.specifyPcc1)
            continue;
        // pcc counts from zero, so the suffixes are "_PCC1" and "_PCC2".
        const std::string suffix = "_PCC" + std::to_string(pcc + 1);
        addText(page, "IEEE2014_VERDICT" + suffix, {kLeft, y, kContentWidth, 5},
                "PCC" + std::to_string(pcc + 1) + " - " + texts[p].verdict, TextStyle::Heading);
        addText(page, "IEEE2014_WORST" + suffix, {kLeft, y + 5, kContentWidth, 5}, texts[p].worst);
        addText(page, "IEEE2014_CURRENT" + suffix, {kLeft, y + 10, kContentWidth, 4}, texts[p].currentLine,
                TextStyle::Small);
        addText(page, "IEEE2014_VOLTAGE" + suffix, {kLeft, y + 14, kContentWidth, 4}, texts[p].voltageLine,
                TextStyle::Small);
        addText(page, "IEEE2014_LOAD" + suffix, {kLeft, y + 18, kContentWidth, 8}, texts[p].loadLine,
                TextStyle::Small);
        // Each point's block takes 26 mm: heading, worst order, current, voltage and a two-line
        // load text.
        y += 26;
    }

    const Ieee519OrderCheck& pcc2 = checks[PCC2];
    ChartSnapshot chart;
    chart.title = "Current by order at PCC2 (" + editionName + ")";
    chart.leftAxisTitle = "% of fundamental";
    chart.numberFormat = c.in.format;
    OrderLimitSnapshot orders;
    for (size_t i = 0; i < pcc2.current.size(); ++i) {
        orders.values[i] = pcc2.current[i].value;
        orders.limits[i] = pcc2.current[i].limit;
        orders.over[i] = pcc2.current[i].over;
    }
    chart.orderLimits = orders;
    page.charts.push_back({"IEEE2014_CHART", {kLeft, y + 2, kContentWidth, 58}, chart});
    y += 63;

    // Orders 2..18, 19..34 and 35..50.
    constexpr double gap = 4;
    // Three equal columns with two 4 mm gaps fill the content width.
    const double width = (kContentWidth - 2 * gap) / 3;
    // 51 only closes the last range.
    const int firstOrders[] = {2, 19, 35, 51};
    double bottom = y;
    for (int part = 0; part < 3; ++part) {
        ReportTable table;
        table.name = "IEEE2014_ORDERS" + std::to_string(part + 1);
        table.caption = part == 0 ? "PCC2 current by order" : "";
        table.headers = {"Order", "I (%)", "Limit (%)", "Margin"};
        table.cellNames = {"IEEE2014_VALUE", "IEEE2014_LIMIT", "IEEE2014_MARGIN"};
        for (int h = firstOrders[part]; h < firstOrders[part + 1]; ++h) {
            // Rows are indexed from the first order the check covers.
            const OrderRowTexts& row = texts[PCC2].rows[static_cast<size_t>(h - kFirstCheckedOrder)];
            table.rows.push_back({row.order + (row.currentOver ? " *" : ""), row.current, row.currentLimit,
                                  row.currentMargin});
        }
        const double height = kRowMm * (2.2 + static_cast<double>(table.rows.size()));
        table.rect = {kLeft + part * (width + gap), y, width, height};
        // The note goes under the tallest table: the first, with 17 orders, is 5 × 19.2 = 96 mm.
        bottom = std::max(bottom, y + height);
        page.tables.push_back(std::move(table));
    }
    addText(page, "IEEE2014_NOTE", {kLeft, bottom + 1, kContentWidth, 8},
            "* above its limit. Current in percent of IL; margin = limit - value, in percentage points; a "
            "value is "
            "judged and shown to the decimals of its limit. The voltage orders are the systems' own: a "
            "pre-existing distortion enters the voltage THD only.",
            TextStyle::Small);
    addPageEnd(page, c, 6);
    document.pages.push_back(std::move(page));
}

// The mitigation proposal: the cheapest design the advisor found that passes (or, when none does, the
// closest one) beside the current design at both points, and the systems it changes.
void addMitigationPage(ReportDocument& document, const Context& c, const MitigationAdvice& advice) {
    ReportPage page;
    page.layout = 7;
    addText(page, "MitigationTitle", {kLeft, 10, kContentWidth, 7}, "Mitigation Proposal", TextStyle::Title);
    const std::string criterion =
        std::string(AdviceCriterionTitle(advice.criterion)) + " at " + (advice.pcc == PCC1 ? "PCC1" : "PCC2");
    // The first proposal is the one shown.
    const DesignProposal* proposed = advice.proposals.empty() ? nullptr : &advice.proposals.front();
    std::string outcome;
    // The outcome line covers four cases: it passes now with a cheaper passing design, it passes
    // now with none, it fails with a passing design, and nothing passes.
    if (advice.passesNow)
        outcome = "The project passes " + criterion + " as it stands." +
                  (proposed ? " The cheapest design that still passes:" : " No cheaper design passes.");
    else if (proposed)
        outcome = "The cheapest design the catalog offers that passes " + criterion + ":";
    else
        outcome = "Nothing the catalog offers passes " + criterion + ". The closest design:";
    // When nothing passes, the closest design is shown instead; when the project already passes
    // and nothing cheaper does, no design tables are made.
    if (!proposed && advice.bestReachable && !advice.passesNow)
        proposed = &*advice.bestReachable;
    addText(page, "MITIGATION_OUTCOME", {kLeft, 19, kContentWidth, 5}, outcome, TextStyle::Heading);
    double y = 26;
    if (proposed) {
        for (int pcc : {PCC1, PCC2}) {
            if (pcc == PCC1 && !c.in.settings.specifyPcc1)
                continue;
            const size_t p = static_cast<size_t>(pcc);
            const PccFigures& now = advice.current.totals[p];
            const PccFigures& then = proposed->estimate.totals[p];
            // The verdict is worked out again from each estimate for the advice's criterion and
            // this point.
            const auto verdict = [&](const ProjectEstimate& e) {
                return std::string(DesignPasses(e, advice.criterion, pcc) ? "Yes" : "No");
            };
            const std::string point = pcc == PCC1 ? "PCC1" : "PCC2";
            y = addTable(page, "MITIGATION_" + point, y, "The designs at " + point, "Design",
                         {"Current design", "Proposed design"},
                         {{"Cost (relative)",
                           "MITIGATION_COST",
                           {fmt(c, advice.currentCost, 2), fmt(c, proposed->cost, 2)}},
                          {"Current TDD (%)",
                           "MITIGATION_TDD",
                           {fmt(c, now.currentThd, 1), fmt(c, then.currentThd, 1)}},
                          {"Voltage THD (%)",
                           "MITIGATION_VTHD",
                           {fmt(c, now.voltageThdShown, 1), fmt(c, then.voltageThdShown, 1)}},
                          {"Transformer Load (%)",
                           "MITIGATION_LOAD",
                           {fmt(c, now.transformerLoadPercent, 1), fmt(c, then.transformerLoadPercent, 1)}},
                          {std::string(AdviceCriterionTitle(advice.criterion)),
                           "MITIGATION_VERDICT",
                           {verdict(advice.current), verdict(proposed->estimate)}}},
                         true);
        }
        // As many changes as the page holds above its foot; the rest are counted.
        constexpr size_t kRowsOnThePage = 30;
        ReportTable changes;
        changes.name = "MITIGATION_CHANGES";
        changes.caption = "Systems that change";
        changes.headers = {"System", "From", "To", "Catalog Number"};
        changes.cellNames = {"MITIGATION_FROM", "MITIGATION_TO", "MITIGATION_CATALOG"};
        // At most kRowsOnThePage changes are listed.
        for (size_t i = 0; i < proposed->changes.size() && i < kRowsOnThePage; ++i) {
            const ConfigurationChange& change = proposed->changes[i];
            changes.rows.push_back({SystemDisplayName(c.project, change.system),
                                    std::string(ConfigurationText(change.fromCode)),
                                    std::string(ConfigurationText(change.toCode)),
                                    change.catalogNumber.empty() ? "N/A" : change.catalogNumber});
        }
        const double height = kRowMm * (2.2 + static_cast<double>(changes.rows.size()));
        changes.rect = {kLeft, y, kContentWidth, height};
        page.tables.push_back(std::move(changes));
        y += height + 1;
        // The rest are only counted: 42 changes give "and 12 more systems".
        if (proposed->changes.size() > kRowsOnThePage)
            addText(page, "MITIGATION_MORE", {kLeft, y, kContentWidth, 5},
                    "and " + std::to_string(proposed->changes.size() - kRowsOnThePage) +
                        " more systems (quellix-cli advise lists every change)",
                    TextStyle::Small);
    }
    addPageEnd(page, c, 7);
    document.pages.push_back(std::move(page));
}

// A linear search by system index; null when the estimate holds no such system.
const SystemEstimate* findSystem(const ProjectEstimate& estimate, int index) {
    for (const SystemEstimate& s : estimate.systems)
        if (s.index == index)
            return &s;
    return nullptr;
}

} // namespace

std::string CustomerBlockText(const CustomerInfo& customer) {
    std::string text;
    // Empty fields are skipped, so the block has no blank lines.
    auto line = [&text](const std::string& value) {
        if (value.empty())
            return;
        if (!text.empty())
            text += '\n';
        text += value;
    };
    line(customer.contact);
    line(customer.title);
    line(customer.company);
    line(customer.address);
    // The city line is added only when the city is given; state and zip are added even when empty.
    if (!customer.city.empty())
        line(customer.city + ", " + customer.state + " " + customer.zip);
    return text;
}

std::string SystemPowerText(const DriveSystem& system, bool powerUnitsKW, const NumberFormat& format) {
    // The power is per unit times the unit count, in the project's units.
    const double power = system.unitCount * (powerUnitsKW ? system.motorKw : system.motorHp);
    // One decimal below 1000 after rounding, none from there up: 3 × 250 HP = 750.0, 4 × 300 HP =
    // 1200.
    const int decimals = std::round(power) < 1000.0 ? 1 : 0;
    return FormatNumber(power, decimals, format) + (powerUnitsKW ? " kW" : "HP");
}

ReportDocument BuildReport(const ReportInputs& inputs, ReportChartSource& charts,
                           const std::function<bool(int, int)>& progress) {
    const PreExistingInputs& x = inputs.existing;
    // Any nonzero pre-existing figure adds the pre-existing note to every page and the
    // pre-existing line to page 1.
    const Context c{inputs, *inputs.project, *inputs.estimate,
                    x.ExistingRmsAmps != 0 || x.ExistingCurrentThd != 0 || x.ExistingVoltageThd != 0};
    ReportDocument document;
    addSummaryPage(document, c);
    // A summary-only report still gets the by-order and mitigation pages, but no chart or system
    // pages.
    if (inputs.options.summaryOnly) {
        if (inputs.options.ieee519ByOrderPage)
            addIeee519ByOrderPage(document, c);
        if (inputs.advice)
            addMitigationPage(document, c, *inputs.advice);
        return document;
    }

    const ReportOptions& options = inputs.options;
    // The total-system chart page is made only when the options ask for it and ProjectType is 1.
    if (HasTotalGraphPage(options) && c.project.ProjectType == 1) {
        const ChartSnapshot current = charts.totalChart(false);
        const ChartSnapshot voltage = charts.totalChart(true);
        // Graph 1 puts the current chart in the top slot; without it the voltage chart moves up
        // and the bottom slot stays empty.
        const ChartSnapshot* first = options.graph(1) ? &current : &voltage;
        const ChartSnapshot* second = options.graph(1) && options.graph(2) ? &voltage : nullptr;
        addChartPage(document, c, 2, 0, "Page2GraphTitle", "Total System Graphs at PCC2",
                     {"PICTURE_HARMONIC_CURRENT", "PICTURE_HARMONIC_VOLTAGE"}, {first, second});
    }
    if (options.ieee519ByOrderPage)
        addIeee519ByOrderPage(document, c);
    if (inputs.advice)
        addMitigationPage(document, c, *inputs.advice);

    const SystemPages pages = SystemPagesFor(options);
    const int total = static_cast<int>(inputs.systemOrder.size());
    int done = 0;
    for (int index : inputs.systemOrder) {
        // Progress is asked before each system with the count done so far; false returns the pages
        // made so far.
        if (progress && !progress(done, total))
            return document;
        ++done;
        const SystemEstimate* system = findSystem(c.estimate, index);
        // A system in the order without an estimate is counted but gets no pages.
        if (!system)
            continue;
        if (pages.data)
            addSystemDataPage(document, c, *system);
        if (!pages.firstChartPage)
            continue;
        // All four charts are drawn once per system, even when only one chart page is made.
        const std::array<ChartSnapshot, 4> drawn = charts.systemCharts(index);
        std::array<const ChartSnapshot*, 4> listed{};
        for (size_t i = 0; i < pages.graphs.size() && i < 4; ++i)
            listed[i] = &drawn[static_cast<size_t>(pages.graphs[i] - 3)];
        const std::string name = SystemDisplayName(c.project, index);
        addChartPage(document, c, 4, index, "Application_Name2", name,
                     {"HARMONIC_PICTURE1", "HARMONIC_PICTURE2"}, {listed[0], listed[1]});
        if (pages.secondChartPage)
            addChartPage(document, c, 5, index, "Application_Name3", name,
                         {"HARMONIC_PICTURE3", "HARMONIC_PICTURE4"}, {listed[2], listed[3]});
    }
    // A final call reports done equal to total when the build was not stopped.
    if (progress)
        progress(done, total);
    return document;
}

} // namespace quellix
