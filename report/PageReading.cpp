#include "report/PageReading.h"

#include <algorithm>

namespace quellix {

namespace {

// Tops closer than this share a line: a label and its value, a logo beside the company address.
constexpr double kSameLineMm = 3.0;
constexpr const char* kFooterProduct = "FOOTER_PRODUCT";
// Where the foot of every page begins: the pre-existing note, the disclaimer and the footer's rule.
constexpr double kFootTopMm = 240.0;

bool overlapsAcross(const MmRect& a, const MmRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width;
}

PageLine ruleLine(const ReportRule& rule) {
    PageLine line;
    line.topMm = rule.rect.y;
    line.rule = &rule;
    return line;
}

void setColumns(PageLine& line) {
    std::stable_sort(line.items.begin(), line.items.end(),
                     [](const PlacedItem& a, const PlacedItem& b) { return a.rect.x < b.rect.x; });
    line.leadingMm = std::max(0.0, line.items.front().rect.x - kPageMarginMm);
    for (size_t i = 0; i < line.items.size(); ++i) {
        const MmRect& r = line.items[i].rect;
        const double end = i + 1 < line.items.size() ? line.items[i + 1].rect.x : r.x + r.width;
        line.columnWidthsMm.push_back(end - r.x);
    }
}

} // namespace

std::vector<PageLine> PageReadingOrder(const ReportPage& page) {
    // Gathered pictures first, then texts, tables and charts, so that of two items at the same height
    // a text comes before the table it stands over.
    std::vector<PlacedItem> items;
    for (const ReportPicture& p : page.pictures)
        items.push_back({nullptr, &p, nullptr, nullptr, p.rect});
    for (const ReportText& t : page.texts)
        if (t.name != kFooterProduct)
            items.push_back({&t, nullptr, nullptr, nullptr, t.rect});
    for (const ReportTable& t : page.tables)
        items.push_back({nullptr, nullptr, &t, nullptr, t.rect});
    for (const ReportChart& c : page.charts)
        items.push_back({nullptr, nullptr, nullptr, &c, c.rect});
    std::stable_sort(items.begin(), items.end(),
                     [](const PlacedItem& a, const PlacedItem& b) { return a.rect.y < b.rect.y; });

    std::vector<PageLine> lines;
    for (const PlacedItem& item : items) {
        PageLine* last = lines.empty() ? nullptr : &lines.back();
        const bool joins = last && item.rect.y < last->topMm + kSameLineMm &&
                           std::none_of(last->items.begin(), last->items.end(), [&](const PlacedItem& other) {
                               return overlapsAcross(other.rect, item.rect);
                           });
        if (joins) {
            last->items.push_back(item);
            continue;
        }
        PageLine line;
        line.topMm = item.rect.y;
        line.items.push_back(item);
        lines.push_back(std::move(line));
    }
    for (PageLine& line : lines)
        setColumns(line);

    // A rule goes before the first line that starts at or below it.
    for (const ReportRule& rule : page.rules) {
        const auto below = std::find_if(lines.begin(), lines.end(), [&](const PageLine& line) {
            return !line.rule && line.topMm >= rule.rect.y;
        });
        lines.insert(below, ruleLine(rule));
    }
    for (PageLine& line : lines)
        line.atFoot = line.topMm >= kFootTopMm;
    return lines;
}

} // namespace quellix
