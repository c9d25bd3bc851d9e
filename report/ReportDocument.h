#pragma once

#include "core/NumberFormat.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quellix {

// Positions on a page in millimetres from the page's top-left corner.
struct MmRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// US Letter with 10 mm margins on every side.
inline constexpr double kPageWidthMm = 215.9;
inline constexpr double kPageHeightMm = 279.4;
inline constexpr double kPageMarginMm = 10.0;

enum class TextAlign { Left, Right, Center };
enum class TextStyle { Field, Title, Heading, Small, Footer };

// A named text object. Two-line fields hold "\n" between the PCC1 and the PCC2 value.
struct ReportText {
    std::string name;
    MmRect rect;
    std::string text;
    TextStyle style = TextStyle::Field;
    TextAlign align = TextAlign::Left;
    double sizePx = 13; // font size in pixels at 96 dpi
    bool bold = false;
};

// A table: a caption above, a header row and body rows. Each body row is a row label and one cell per
// value column; a cell may hold two lines.
struct ReportTable {
    std::string name;
    MmRect rect;
    std::string caption;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> cellNames; // the field name of each value column
};

enum class PictureKind { MakerLogo, OneLineDiagram, CompanyLogo };

struct ReportPicture {
    std::string name;
    MmRect rect;
    PictureKind kind = PictureKind::MakerLogo;
    std::string png; // the company logo as PNG bytes, read once when the report was built
};

// A spectrum of orders 2..50 against its limits: drawn as bars with the limit as a step line.
struct OrderLimitSnapshot {
    std::array<float, 49> values{}; // index 0 is order 2
    std::array<float, 49> limits{};
    std::array<bool, 49> over{};
};

// What one harmonic bar chart shows: enough to draw it again with the chart code of the windows.
struct ChartSnapshot {
    std::string title;
    std::string leftAxisTitle;
    std::array<float, 50> bars{}; // index 0 is order 1
    int barCount = 0;
    bool automaticMaximum = true;
    double axisMaximum = 100;
    std::optional<double> axisStep;
    int axisLabelDecimals = 2;
    int valueDecimals = 1;
    bool valuesVisible = false;
    NumberFormat numberFormat; // of the axis labels and the bar values, as the tables show numbers
    std::optional<OrderLimitSnapshot> orderLimits; // set: the chart is a by-order limit chart
};

struct ReportChart {
    std::string name;
    MmRect rect;
    ChartSnapshot chart;
};

struct ReportRule {
    MmRect rect; // a horizontal line across the rectangle's top edge
};

// One output page: which of the five layouts it is and what is placed on it.
struct ReportPage {
    int layout = 1;      // 1 summary, 2 total-system graphs, 3 system data, 4 and 5 system graphs,
                         // 6 the IEEE 519 by-order page, 7 the mitigation proposal
    int systemIndex = 0; // the system of pages 3 to 5
    std::vector<ReportText> texts;
    std::vector<ReportTable> tables;
    std::vector<ReportPicture> pictures;
    std::vector<ReportChart> charts;
    std::vector<ReportRule> rules;

    const ReportText* text(const std::string& name) const;
    const ReportTable* table(const std::string& name) const;
    const ReportChart* chart(const std::string& name) const;
    const ReportPicture* picture(const std::string& name) const;
};

// The report, built once and then painted, printed or written in any format.
struct ReportDocument {
    std::vector<ReportPage> pages;
    std::string title = "Quellix Report";
    // What the user is to be told once about the report as built (a logo that was left out).
    std::vector<std::string> notices;
};

// "Page N of M " as the footer reads.
std::string PageFooterText(int pageNumber, int pageCount);

} // namespace quellix
