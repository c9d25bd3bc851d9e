/*
 * Builds the spectrum CSV. Columns are first gathered as headings paired with pointers into the
 * estimate's per-order arrays, four per point for the totals and then for each system. The header
 * row and one row per order are then written from that list. The CsvConvention decides both the
 * field separator and the decimal separator.
 */
#include "present/SpectrumCsv.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace quellix {

namespace {

constexpr const char* kRowEnd = "\r\n";

std::string number(float value, const CsvConvention& convention) {
    char buffer[64];
    // Fixed format without a precision writes the shortest text that reads back as the same float.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    std::string text(buffer, end);
    // Only the decimal point is swapped; fixed format never writes grouping.
    std::replace(text.begin(), text.end(), '.', convention.decimalSeparator);
    return text;
}

struct Column {
    std::string heading;
    // Points into the estimate, which must outlive the column list; only SpectrumCsv uses it.
    const std::array<float, kHarmonicOrders>* values;
};

void addPointColumns(std::vector<Column>& columns, const std::string& owner,
                     const std::array<PccFigures, 2>& points) {
    for (int pcc : {PCC1, PCC2}) {
        const PccFigures& f = points[static_cast<size_t>(pcc)];
        // The heading numbers points as pcc + 1.
        const std::string prefix = owner + " PCC" + std::to_string(pcc + 1);
        columns.push_back({prefix + " current (A)", &f.harmonicAmpsByOrder});
        columns.push_back({prefix + " current (% of fundamental)", &f.harmonicPercent});
        columns.push_back({prefix + " voltage (V)", &f.harmonicVolts});
        columns.push_back({prefix + " voltage (% of nominal)", &f.harmonicVoltPercent});
    }
}

} // namespace

std::string CsvField(const std::string& text, const CsvConvention& convention) {
    // A field with no separator, quote or line break goes out unchanged.
    if (text.find_first_of(std::string{convention.fieldSeparator, '"', '\r', '\n'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        // Each quote is doubled, so a"b becomes "a""b" once wrapped.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string SpectrumCsv(const Project& project, const ProjectEstimate& estimate,
                        const CsvConvention& convention) {
    std::vector<Column> columns;
    addPointColumns(columns, "Total", estimate.totals);
    for (const SystemEstimate& system : estimate.systems)
        addPointColumns(columns,
                        "System " + std::to_string(system.index) + " " +
                            SystemDisplayName(project, system.index),
                        system.pcc);

    std::string csv = CsvField("Order", convention);
    for (const Column& column : columns)
        csv += convention.fieldSeparator + CsvField(column.heading, convention);
    csv += kRowEnd;
    for (int h = 1; h <= kHarmonicOrders; ++h) {
        // The order is a plain integer, the same under either convention.
        csv += std::to_string(h);
        for (const Column& column : columns)
            csv +=
                convention.fieldSeparator + number((*column.values)[static_cast<size_t>(h - 1)], convention);
        csv += kRowEnd;
    }
    return csv;
}

} // namespace quellix
