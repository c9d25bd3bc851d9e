#pragma once

#include <xlsxwriter.h>

#include <optional>
#include <string>

namespace quellix {

// The cell formats of the workbook, made once per workbook.
struct WorkbookFormats {
    explicit WorkbookFormats(lxw_workbook* workbook);

    lxw_format* heading;  // bold, wrapped, on a shaded band
    lxw_format* section;  // bold
    lxw_format* integer;  // 0
    lxw_format* decimal1; // 0.0
    lxw_format* decimal2; // 0.00
    lxw_format* decimal3; // 0.000
    lxw_format* general;  // a number as entered

    // The format of a figure stated with `decimals` (0..3) decimals.
    lxw_format* decimals(int decimals) const;
};

// Writes one worksheet cell by cell: numbers as numbers, texts as texts (never read as a formula).
class SheetWriter {
public:
    SheetWriter(lxw_worksheet* sheet, const WorkbookFormats& formats) : m_sheet(sheet), m_formats(formats) {}

    void text(int row, int column, const std::string& value, lxw_format* format = nullptr);
    void number(int row, int column, double value, lxw_format* format);
    // A number, or an empty cell when there is none.
    void number(int row, int column, std::optional<double> value, lxw_format* format);

    lxw_worksheet* sheet() const { return m_sheet; }
    const WorkbookFormats& formats() const { return m_formats; }

private:
    lxw_worksheet* m_sheet;
    const WorkbookFormats& m_formats;
};

} // namespace quellix
