// The reading order the document writers share: a page read line by line as it is printed.
#include "report/PageReading.h"

#include <gtest/gtest.h>

using namespace quellix;

namespace {

ReportText text(std::string name, MmRect rect) {
    ReportText t;
    t.name = std::move(name);
    t.rect = rect;
    return t;
}

// The names on each line, "|" between lines, "-" for a rule.
std::string lineNames(const std::vector<PageLine>& lines) {
    std::string out;
    for (const PageLine& line : lines) {
        if (!out.empty())
            out += " | ";
        if (line.rule)
            out += "-";
        for (const PlacedItem& item : line.items) {
            if (&item != &line.items.front())
                out += " ";
            out += item.text      ? item.text->name
                   : item.picture ? item.picture->name
                   : item.table   ? item.table->name
                                  : item.chart->name;
        }
    }
    return out;
}

// A page whose items are stored in no useful order, like the layouts that add pictures first and
// the page end last.
ReportPage scrambledPage() {
    ReportPage page;
    page.texts = {
        text("DISCLAIMER", {10, 249, 195.9, 12}), text("FOOTER_PRODUCT", {10, 264, 60, 5}),
        text("DateValue", {165, 21, 40.9, 5}),    text("Title", {110, 10, 95.9, 10}),
        text("DateLabel", {150, 21, 15, 5}),      text("Company", {10, 26, 100, 26}),
        text("Removed", {110, 60, 95.9, 5}), // stands on the caption line of the table below
    };
    page.pictures = {{"Diagram", {10, 98, 195.9, 24}, PictureKind::OneLineDiagram, {}},
                     {"Logo", {10, 10, 79, 13}, PictureKind::MakerLogo, {}},
                     {"CompanyLogo", {139.9, 28, 66, 21}, PictureKind::CompanyLogo, {}}};
    ReportTable table;
    table.name = "Summary";
    table.rect = {10, 60, 195.9, 20};
    page.tables = {table};
    table.name = "Right";
    table.rect = {140, 150, 60, 20};
    page.tables.push_back(table);
    table.name = "Left";
    table.rect = {10, 150, 60, 20};
    page.tables.push_back(table);
    page.rules = {{{10, 263, 195.9, 0}}, {{10, 140, 195.9, 0}}};
    return page;
}

TEST(PageReadingOrder, LinesTopToBottomItemsLeftToRightAsPrinted) {
    const ReportPage page = scrambledPage();
    const std::vector<PageLine> lines = PageReadingOrder(page);
    EXPECT_EQ(lineNames(lines),
              "Logo Title | DateLabel DateValue | Company CompanyLogo | Removed | Summary | "
              "Diagram | - | Left Right | DISCLAIMER | -");

    // Columns reach to the next item, the last to its own right edge; the room before the first stays.
    const PageLine& date = lines[1];
    EXPECT_DOUBLE_EQ(date.leadingMm, 140);
    ASSERT_EQ(date.columnWidthsMm.size(), 2u);
    EXPECT_DOUBLE_EQ(date.columnWidthsMm[0], 15);
    EXPECT_DOUBLE_EQ(date.columnWidthsMm[1], 40.9);
    const PageLine& company = lines[2];
    EXPECT_DOUBLE_EQ(company.leadingMm, 0);
    EXPECT_DOUBLE_EQ(company.columnWidthsMm[0], 129.9);

    // The disclaimer and the footer's rule are the page's foot; the rest is not.
    for (const PageLine& line : lines)
        EXPECT_EQ(line.atFoot, line.topMm >= 249) << line.topMm;
}

} // namespace
