/*
 * Builds the "Summary" worksheet: a label column, with the values at PCC1 and PCC2 in the two
 * columns beside it. AddSummarySheet adds the sheet and wraps it in a SheetWriter and a
 * SummaryRows cursor. It then writes the project rows and calls writeSupply, writeTotals,
 * writeOrderCheck and writeMessages in that order. Every writer appends through the same cursor,
 * so the order of these calls is the order of the sections on the sheet. PointValue holds either a
 * number or a text for one cell, and each builds the pair of them by calling a lambda for PCC1 and
 * then PCC2.
 */
#include "workbook/SummarySheet.h"

#include "present/ResultLabels.h"

#include <array>
#include <optional>
#include <string>

namespace quellix {

namespace {

constexpr int kLabelColumn = 0;
// A point's column is kFirstPointColumn + pcc, so PCC1 lands in column 1 and PCC2 in column 2;
// this relies on the point numbers also indexing the two-element value arrays.
constexpr int kFirstPointColumn = 1; // PCC1, then PCC2

// One value at each point: a number (none leaves the cell empty) or a text.
struct PointValue {
    std::optional<double> number;
    std::string text;
    // Decides which of the two fields is written; the other is ignored.
    bool isText = false;
};
PointValue num(double value) {
    return {value, {}, false};
}
// The optional overload lets results that may be absent pass straight through, leaving the cell
// blank.
PointValue num(std::optional<double> value) {
    return {value, {}, false};
}
PointValue txt(std::string value) {
    return {std::nullopt, std::move(value), true};
}

// Writes the summary top to bottom, one labelled row at a time.
class SummaryRows {
public:
    explicit SummaryRows(SheetWriter& sheet) : m_sheet(sheet) {}

    // Every heading except the first is preceded by one blank row. For example, the first
    // section's heading takes row 0; if its rows fill 1 to 3, m_row is 4 and the next heading is
    // written at row 5.
    void section(const std::string& title, bool pointColumns = true) {
        if (m_row > 0)
            ++m_row;
        const WorkbookFormats& f = m_sheet.formats();
        m_sheet.text(m_row, kLabelColumn, title, f.heading);
        if (pointColumns) {
            m_sheet.text(m_row, kFirstPointColumn, "PCC1", f.heading);
            m_sheet.text(m_row, kFirstPointColumn + 1, "PCC2", f.heading);
        }
        ++m_row;
    }
    // The format applies only to number cells; text cells are written without one. So the nullptr
    // passed for the yes/no rows changes nothing.
    void points(const std::string& label, const std::array<PointValue, 2>& values, lxw_format* format) {
        m_sheet.text(m_row, kLabelColumn, label);
        for (int pcc : {PCC1, PCC2}) {
            const PointValue& value = values[static_cast<std::size_t>(pcc)];
            if (value.isText)
                m_sheet.text(m_row, kFirstPointColumn + pcc, value.text);
            else
                m_sheet.number(m_row, kFirstPointColumn + pcc, value.number, format);
        }
        ++m_row;
    }
    // For figures that belong to the whole project rather than to a point, the value goes only in
    // the PCC1 column and the PCC2 column stays empty.
    void single(const std::string& label, const PointValue& value, lxw_format* format = nullptr) {
        m_sheet.text(m_row, kLabelColumn, label);
        if (value.isText)
            m_sheet.text(m_row, kFirstPointColumn, value.text);
        else
            m_sheet.number(m_row, kFirstPointColumn, value.number, format);
        ++m_row;
    }

private:
    SheetWriter& m_sheet;
    // Zero-based index of the next row to write, advanced by every call. It starts at 0 so the
    // first section gets no leading blank row.
    int m_row = 0;
};

// A value of each point worked out by `of`.
template <typename Of> std::array<PointValue, 2> each(Of of) {
    return {of(PCC1), of(PCC2)};
}

// The Supply rows show the entered inputs per point. The Network rows put the utility figure under
// PCC1 and the customer figure under PCC2.
void writeSupply(SummaryRows& rows, const WorkbookFormats& f, const ProjectEstimate& estimate) {
    const SupplyInputs& s = estimate.supply;
    const NetworkQuantities& n = estimate.network;
    rows.section("Supply");
    rows.points("Transformer rating (kVA)", {num(s.KVA1), num(s.KVA2)}, f.general);
    rows.points("Secondary voltage (V)", {num(s.V1), num(s.V2)}, f.general);
    rows.points("Impedance (%)", {num(s.Z1), num(s.Z2)}, f.decimal2);
    rows.points("Short-circuit current entered (A)", {num(s.ISC1), num(s.ISC2)}, f.general);
    rows.single("Frequency (Hz)", num(s.LineFrequency), f.general);
    // The mode is shown as text, since kvaMode() decides which of the kVA or Isc inputs above were
    // used.
    rows.single("Transformers entered by", txt(s.kvaMode() ? "kVA" : "Isc"));

    rows.section("Network");
    rows.points("Rated current (A)", {num(n.UtilityRatedAmps), num(n.CustomerRatedAmps)}, f.decimal1);
    rows.points("Short-circuit current (A)",
                {num(n.UtilityShortCircuitAmps), num(n.CustomerShortCircuitAmps)}, f.integer);
    rows.points("Source inductance (µH)", {num(n.UtilityInductanceMicroH), num(n.CustomerInductanceMicroH)},
                f.decimal2);
}

// `project` is read only for the power unit in the load label; every figure comes from the totals
// of each point.
void writeTotals(SummaryRows& rows, const WorkbookFormats& f, const Project& project,
                 const ProjectEstimate& estimate) {
    const auto& t = estimate.totals;
    auto at = [&t](int pcc) -> const PccFigures& { return t[static_cast<std::size_t>(pcc)]; };
    rows.section("Total system");
    // The unit in the label follows the same PowerUnitsKW switch as the "Units" row of the Project
    // section.
    rows.single(std::string("Total load (") + (project.PowerUnitsKW ? "kW" : "HP") + ")",
                num(estimate.totalLoad), f.decimal1);
    rows.points("Fundamental current (A)", each([&](int p) { return num(at(p).fundamentalAmps); }),
                f.decimal1);
    rows.points("Harmonic current (A)", each([&](int p) { return num(at(p).harmonicAmps); }), f.decimal1);
    rows.points("RMS current (A)", each([&](int p) { return num(at(p).rmsAmps); }), f.decimal1);
    rows.points("TDD (%)", each([&](int p) { return num(at(p).currentThd); }), f.decimal2);
    rows.points("Voltage THD (%)", each([&](int p) { return num(at(p).voltageThdShown); }), f.decimal2);
    rows.points("Voltage THD of these systems (%)", each([&](int p) { return num(at(p).voltageThd); }),
                f.decimal2);
    rows.points("Isc/IL", each([&](int p) { return num(at(p).iscToLoad); }), f.decimal1);
    rows.points("Transformer load (%)", each([&](int p) { return num(at(p).transformerLoadPercent); }),
                f.decimal1);
    rows.points("K-factor", each([&](int p) { return num(at(p).kFactor); }), f.decimal2);

    rows.section("Verdicts");
    // Verdicts are shown as text through YesNo rather than as numbers.
    rows.points("IEEE 519 Special", each([&](int p) { return txt(YesNo(at(p).ieee519Special)); }), nullptr);
    rows.points("IEEE 519 General", each([&](int p) { return txt(YesNo(at(p).ieee519General)); }), nullptr);
    rows.points("IEEE 519 Dedicated", each([&](int p) { return txt(YesNo(at(p).ieee519Dedicated)); }),
                nullptr);
    rows.points("IEC", each([&](int p) { return txt(YesNo(at(p).iec)); }), nullptr);
    rows.points("Orders above the IEEE 519 individual limit",
                each([&](int p) { return num(at(p).ieee519IndividualViolations); }), f.integer);
}

// Gives the worst order's quantity as a word. None, or any value not listed, falls through to an
// empty string, so that cell is blank text.
const char* quantityName(CheckedQuantity quantity) {
    switch (quantity) {
    case CheckedQuantity::Current:
        return "current";
    case CheckedQuantity::Voltage:
        return "voltage";
    case CheckedQuantity::None:
        break;
    }
    return "";
}

void writeOrderCheck(SummaryRows& rows, const WorkbookFormats& f,
                     const std::array<Ieee519OrderCheck, 2>& checks) {
    auto at = [&checks](int pcc) -> const Ieee519OrderCheck& {
        return checks[static_cast<std::size_t>(pcc)];
    };
    // Shows `value` only when the check has an Isc/IL class. Without one, the class and the TDD
    // limit cells stay empty instead of showing a number.
    auto ifClass = [&](int pcc, double value) {
        return num(at(pcc).hasIscToLoadClass() ? std::optional<double>(value) : std::nullopt);
    };

    rows.section("IEEE 519-2014 by order");
    // When the point could not be judged, the cell carries the reason instead of a yes/no, because
    // there is no verdict to give.
    rows.points("IEEE 519-2014", each([&](int p) {
                    return txt(at(p).judged ? YesNo(at(p).complies)
                                            : "Isc/IL is not a positive finite number");
                }),
                nullptr);
    rows.points("Isc/IL", each([&](int p) { return num(at(p).iscToLoad); }), f.decimal1);
    rows.points("Isc/IL class", each([&](int p) { return ifClass(p, at(p).isclClass); }), f.integer);
    rows.points("Near a class boundary (±10 % load)",
                each([&](int p) { return txt(YesNo(at(p).nearClassBoundary())); }), nullptr);
    rows.points("IL, estimated full-load fundamental current (A)",
                each([&](int p) { return num(at(p).loadAmps); }), f.decimal1);
    // The worst-order rows read `worst` directly and are written even when the check was not
    // judged; the value, limit and margin use finer formats than the order itself.
    rows.points("Worst order", each([&](int p) { return num(at(p).worst.check.order); }), f.integer);
    rows.points("Worst order quantity", each([&](int p) { return txt(quantityName(at(p).worst.quantity)); }),
                nullptr);
    rows.points("Worst order value (%)", each([&](int p) { return num(at(p).worst.check.value); }),
                f.decimal2);
    rows.points("Worst order limit (%)", each([&](int p) { return num(at(p).worst.check.limit); }),
                f.decimal3);
    rows.points("Worst order margin (% points)", each([&](int p) { return num(at(p).worst.check.margin); }),
                f.decimal3);
    rows.points("TDD (%)", each([&](int p) { return num(at(p).tdd); }), f.decimal2);
    rows.points("TDD limit (%)", each([&](int p) { return ifClass(p, at(p).tddLimit); }), f.decimal1);
    rows.points("TDD over its limit", each([&](int p) { return txt(YesNo(at(p).tddOver)); }), nullptr);
    rows.points("Current orders over their limit", each([&](int p) { return num(at(p).currentOrdersOver); }),
                f.integer);
    rows.points("Bus voltage (V)", each([&](int p) { return num(at(p).busVolts); }), f.general);
    rows.points("Voltage THD (%)", each([&](int p) { return num(at(p).voltageThd); }), f.decimal2);
    rows.points("Voltage THD of these systems (%)",
                each([&](int p) { return num(at(p).voltageThdOfSystems); }), f.decimal2);
    rows.points("Voltage THD limit (%)", each([&](int p) { return num(at(p).voltageLimits.thdPercent); }),
                f.decimal1);
    rows.points("Voltage THD over its limit", each([&](int p) { return txt(YesNo(at(p).voltageThdOver)); }),
                nullptr);
    rows.points("Individual voltage limit (%)",
                each([&](int p) { return num(at(p).voltageLimits.individualPercent); }), f.decimal1);
    rows.points("Voltage orders over their limit", each([&](int p) { return num(at(p).voltageOrdersOver); }),
                f.integer);
}

// The section has no PCC headings because its rows are project-wide. The "Calculation" label
// always appears: as one empty row when there are no errors, otherwise once per error in their
// stored order.
void writeMessages(SummaryRows& rows, const ProjectEstimate& estimate) {
    rows.section("Messages", false);
    rows.single("Supply", txt(estimate.message));
    if (estimate.errors.empty())
        rows.single("Calculation", txt(""));
    for (const std::string& error : estimate.errors)
        rows.single("Calculation", txt(error));
}

} // namespace

// Must run after the totals and the point checks are computed, since it only reads them. The sheet
// is named kSummarySheetName, and the column widths are set after all rows are written.
void AddSummarySheet(lxw_workbook* workbook, const WorkbookFormats& formats, const Project& project,
                     const ProjectEstimate& estimate, const std::array<Ieee519OrderCheck, 2>& pointChecks) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, kSummarySheetName);
    SheetWriter sheet(worksheet, formats);
    SummaryRows rows(sheet);
    rows.section("Project", false);
    rows.single("Project name", txt(project.customer.projectName));
    rows.single("Units", txt(project.PowerUnitsKW ? "kW" : "HP"));
    rows.single("Systems", num(static_cast<double>(estimate.systems.size())), formats.integer);
    writeSupply(rows, formats, estimate);
    writeTotals(rows, formats, project, estimate);
    writeOrderCheck(rows, formats, pointChecks);
    writeMessages(rows, estimate);
    // The widths are in character units: 46 fits the longest labels, and 14 is set for both point
    // columns at once.
    worksheet_set_column(worksheet, kLabelColumn, kLabelColumn, 46, nullptr);
    worksheet_set_column(worksheet, kFirstPointColumn, kFirstPointColumn + 1, 14, nullptr);
}

} // namespace quellix
