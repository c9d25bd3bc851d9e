/*
 * Creates the workbook's shared cell formats and writes single cells through libxlsxwriter. Int
 * rows and columns are cast to the library's row and column types.
 */
#include "workbook/SheetWriter.h"

#include <algorithm>
#include <array>

namespace quellix {

namespace {

// Each call adds a new format object to the workbook, so these formats are made once per workbook
// and then shared.
lxw_format* numberFormat(lxw_workbook* workbook, const char* pattern) {
    lxw_format* format = workbook_add_format(workbook);
    format_set_num_format(format, pattern);
    return format;
}

} // namespace

// The members are initialised in their declaration order, which matches the order of this list.
WorkbookFormats::WorkbookFormats(lxw_workbook* workbook)
    : heading(workbook_add_format(workbook)), section(workbook_add_format(workbook)),
      integer(numberFormat(workbook, "0")), decimal1(numberFormat(workbook, "0.0")),
      decimal2(numberFormat(workbook, "0.00")), decimal3(numberFormat(workbook, "0.000")),
      general(numberFormat(workbook, "General")) {
    format_set_bold(heading);
    format_set_text_wrap(heading);
    format_set_align(heading, LXW_ALIGN_VERTICAL_TOP);
    // The background colour is given as 0xRRGGBB.
    format_set_bg_color(heading, 0xDDE6F0);
    format_set_bottom(heading, LXW_BORDER_THIN);
    format_set_bold(section);
}

// Values outside 0..3 are clamped, so -1 gives the integer format and 5 gives decimal3.
lxw_format* WorkbookFormats::decimals(int decimals) const {
    const std::array<lxw_format*, 4> byDecimals{integer, decimal1, decimal2, decimal3};
    return byDecimals[static_cast<std::size_t>(std::clamp(decimals, 0, 3))];
}

void SheetWriter::text(int row, int column, const std::string& value, lxw_format* format) {
    worksheet_write_string(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                           value.c_str(), format);
}

void SheetWriter::number(int row, int column, double value, lxw_format* format) {
    worksheet_write_number(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                           format);
}

// An empty optional writes nothing, leaving the cell blank.
void SheetWriter::number(int row, int column, std::optional<double> value, lxw_format* format) {
    if (value)
        number(row, column, *value, format);
}

} // namespace quellix
