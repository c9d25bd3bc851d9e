#pragma once

#include "report/ReportDocument.h"

#include <vector>

namespace quellix {

// One thing placed on a page, as the document writers read it.
struct PlacedItem {
    const ReportText* text = nullptr;
    const ReportPicture* picture = nullptr;
    const ReportTable* table = nullptr;
    const ReportChart* chart = nullptr;
    MmRect rect;
};

// A line of the page: the items that stand side by side on it, left to right, each in a column that
// reaches to the next item (the last to its own right edge); `leadingMm` is the empty room before the
// first. A line of a rule holds no items.
struct PageLine {
    double topMm = 0;
    double leadingMm = 0;
    std::vector<PlacedItem> items;
    std::vector<double> columnWidthsMm;
    const ReportRule* rule = nullptr;
    bool atFoot = false; // part of the page's foot (note, disclaimer, footer rule), kept at the bottom
};

// The page read as the printed page is read: lines from top to bottom, items of a line left to right.
// Items share a line when their tops lie within a few millimetres and they do not overlap across the
// page; the footer's product name is left out (the writers set the footer line themselves). Lines in
// the lowest band of the page form its foot, which a writer keeps at the bottom of the page.
std::vector<PageLine> PageReadingOrder(const ReportPage& page);

} // namespace quellix
