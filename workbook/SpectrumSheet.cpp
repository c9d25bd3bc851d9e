/*
 * Writes one spectrum worksheet. Row 0 holds the headings, and each harmonic order
 * 1..kHarmonicOrders gets its own row. Column 0 holds the order, and each PCC has a block of eight
 * columns for currents, voltages, limits and margins. A column chart of both PCCs' current
 * percentages is placed to the right of the figures. Headings, cells and chart ranges all take
 * their positions from row() and column(), so they stay aligned. AddSpectrumSheet returns false,
 * with nothing written, when libxlsxwriter refuses to add a sheet with that name.
 */
#include "workbook/SpectrumSheet.h"

#include <optional>

namespace quellix {

namespace {

constexpr int kHeadingRow = 0;
constexpr int kOrderColumn = 0;
// This equals the number of PointColumn values, so the blocks of the two PCCs do not overlap.
constexpr int kColumnsPerPoint = 8;
constexpr int kFirstChartedOrder = 2; // the fundamental, always 100 %, would flatten the harmonics

enum PointColumn {
    CurrentAmps,
    CurrentPercent,
    VoltageVolts,
    VoltagePercent,
    CurrentLimit,
    CurrentMargin,
    VoltageLimit,
    VoltageMargin
};

// Column 0 is the order column. With pcc 0 the block covers columns 1..8, and with pcc 1 it covers
// 9..16.
int column(int pcc, PointColumn c) {
    return 1 + pcc * kColumnsPerPoint + c;
}

// Order n lands on row n, so the fundamental sits directly under the heading row.
int row(int order) {
    return kHeadingRow + order;
}

void writeHeadings(SheetWriter& sheet) {
    lxw_format* heading = sheet.formats().heading;
    sheet.text(kHeadingRow, kOrderColumn, "Order", heading);
    for (int pcc : {PCC1, PCC2}) {
        // The label is numbered pcc + 1.
        const std::string point = "PCC" + std::to_string(pcc + 1);
        sheet.text(kHeadingRow, column(pcc, CurrentAmps), "I " + point + " (A)", heading);
        sheet.text(kHeadingRow, column(pcc, CurrentPercent), "I " + point + " (% of fundamental)", heading);
        sheet.text(kHeadingRow, column(pcc, VoltageVolts), "V " + point + " (V)", heading);
        sheet.text(kHeadingRow, column(pcc, VoltagePercent), "V " + point + " (% of nominal)", heading);
        sheet.text(kHeadingRow, column(pcc, CurrentLimit), "I " + point + " IEEE 519-2014 limit (%)",
                   heading);
        sheet.text(kHeadingRow, column(pcc, CurrentMargin), "I " + point + " margin (% points)", heading);
        sheet.text(kHeadingRow, column(pcc, VoltageLimit), "V " + point + " IEEE 519-2014 limit (%)",
                   heading);
        sheet.text(kHeadingRow, column(pcc, VoltageMargin), "V " + point + " margin (% points)", heading);
    }
}

// The limit and margin of one order, stated with the decimals of its limit; none for the fundamental
// or when the check has no limits.
void writeCheck(SheetWriter& sheet, int order, int limitColumn,
                const std::array<OrderCheck, kCheckedOrders>& checks, bool present) {
    // Checks start at kFirstCheckedOrder, so entry 0 holds that order. The margin is written in
    // the column after the limit, which the enum keeps for both current and voltage.
    if (order < kFirstCheckedOrder || !present)
        return;
    const OrderCheck& check = checks[static_cast<std::size_t>(order - kFirstCheckedOrder)];
    // The limit and margin share the check's decimals, clamped to 0..3 by decimals().
    lxw_format* format = sheet.formats().decimals(check.decimals);
    sheet.number(row(order), limitColumn, check.limit, format);
    sheet.number(row(order), limitColumn + 1, check.margin, format);
}

void writeOrders(SheetWriter& sheet, const SpectrumSheetData& data) {
    const WorkbookFormats& f = sheet.formats();
    for (int order = 1; order <= kHarmonicOrders; ++order) {
        // The figure arrays are zero-based, so order n is read at index n - 1.
        const auto i = static_cast<std::size_t>(order - 1);
        sheet.number(row(order), kOrderColumn, order, f.integer);
        for (int pcc : {PCC1, PCC2}) {
            const PccFigures& figures = (*data.figures)[static_cast<std::size_t>(pcc)];
            const Ieee519OrderCheck& check = data.checks[static_cast<std::size_t>(pcc)];
            sheet.number(row(order), column(pcc, CurrentAmps), figures.harmonicAmpsByOrder[i], f.decimal3);
            sheet.number(row(order), column(pcc, CurrentPercent), figures.harmonicPercent[i], f.decimal2);
            sheet.number(row(order), column(pcc, VoltageVolts), figures.harmonicVolts[i], f.decimal3);
            sheet.number(row(order), column(pcc, VoltagePercent), figures.harmonicVoltPercent[i], f.decimal2);
            // Current limits are written only when the check has an Isc-to-load class, while
            // voltage limits are always written.
            writeCheck(sheet, order, column(pcc, CurrentLimit), check.current, check.hasIscToLoadClass());
            writeCheck(sheet, order, column(pcc, VoltageLimit), check.voltage, true);
        }
    }
}

// Each series takes its categories from the order column and its values from one PCC's
// current-percent column, and its name is that column's heading. The ranges refer to the sheet by
// data.name, so that must be the name the workbook accepted.
void addChart(lxw_workbook* workbook, lxw_worksheet* worksheet, const SpectrumSheetData& data) {
    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
    const auto first = static_cast<lxw_row_t>(row(kFirstChartedOrder));
    const auto last = static_cast<lxw_row_t>(row(kHarmonicOrders));
    for (int pcc : {PCC1, PCC2}) {
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        chart_series_set_categories(series, data.name.c_str(), first, kOrderColumn, last, kOrderColumn);
        const auto values = static_cast<lxw_col_t>(column(pcc, CurrentPercent));
        chart_series_set_values(series, data.name.c_str(), first, values, last, values);
        chart_series_set_name_range(series, data.name.c_str(), kHeadingRow, values);
    }
    chart_title_set_name(chart, data.title.c_str());
    chart_axis_set_name(chart->x_axis, "Harmonic order");
    chart_axis_set_name(chart->y_axis, "% of fundamental");
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);

    lxw_chart_options placement{};
    placement.x_offset = 10;
    placement.y_offset = 10;
    placement.x_scale = 1.6;
    placement.y_scale = 1.5;
    // The chart is anchored on the heading row, one column to the right of the last figure column,
    // PCC2's voltage margin.
    worksheet_insert_chart_opt(worksheet, kHeadingRow,
                               static_cast<lxw_col_t>(column(PCC2, VoltageMargin) + 1), chart, &placement);
}

} // namespace

bool AddSpectrumSheet(lxw_workbook* workbook, const WorkbookFormats& formats, const SpectrumSheetData& data) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, data.name.c_str());
    if (worksheet == nullptr)
        return false;
    SheetWriter sheet(worksheet, formats);
    writeHeadings(sheet);
    writeOrders(sheet, data);
    // The tall heading row fits the wrapped headings. Freezing one row and one column keeps the
    // headings and orders in view while scrolling.
    worksheet_set_row(worksheet, kHeadingRow, 45, nullptr);
    worksheet_set_column(worksheet, kOrderColumn, kOrderColumn, 7, nullptr);
    worksheet_set_column(worksheet, 1, static_cast<lxw_col_t>(column(PCC2, VoltageMargin)), 12, nullptr);
    worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(kHeadingRow + 1), 1);
    addChart(workbook, worksheet, data);
    return true;
}

} // namespace quellix
