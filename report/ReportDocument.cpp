/*
 * Finds a page's texts, tables, charts and pictures by a linear search on their name, returning
 * the first match or null, and builds the footer line printed on each page.
 */
#include "report/ReportDocument.h"

#include <algorithm>

namespace quellix {

namespace {

// With duplicate names the earliest entry wins; the returned pointer addresses the vector's
// element, so it stops being valid once that vector grows or is destroyed.
template <typename Item> const Item* findNamed(const std::vector<Item>& items, const std::string& name) {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.name == name; });
    return found == items.end() ? nullptr : &*found;
}

} // namespace

const ReportText* ReportPage::text(const std::string& name) const {
    return findNamed(texts, name);
}

const ReportTable* ReportPage::table(const std::string& name) const {
    return findNamed(tables, name);
}

const ReportChart* ReportPage::chart(const std::string& name) const {
    return findNamed(charts, name);
}

const ReportPicture* ReportPage::picture(const std::string& name) const {
    return findNamed(pictures, name);
}

std::string PageFooterText(int pageNumber, int pageCount) {
    // The trailing space is part of the text: page 2 of 7 reads "Page 2 of 7 ".
    return "Page " + std::to_string(pageNumber) + " of " + std::to_string(pageCount) + " ";
}

} // namespace quellix
