#pragma once

#include "core/ProjectEstimate.h"

#include <string>

namespace quellix {

// How a CSV file separates fields and writes decimals: RFC 4180 with "." decimals, or the
// convention of spreadsheets set up for a "," decimal separator (";" between fields).
struct CsvConvention {
    char fieldSeparator = ',';
    char decimalSeparator = '.';
};
inline constexpr CsvConvention kRfc4180Csv{',', '.'};
inline constexpr CsvConvention kSemicolonCommaCsv{';', ','};

// One field, quoted when it holds the separator, a quote or a line break (quotes doubled).
std::string CsvField(const std::string& text, const CsvConvention& convention);

// The harmonic spectra of the total system and of every system as CSV: a header row naming each
// column with its unit, then one row per order 1..50 with, for the total and then each system, the
// current in A and in % of the fundamental and the voltage in V and in % of the nominal voltage at
// PCC1 and at PCC2. Numbers are the stored values, written without grouping in the shortest form
// that reads back as the same value. Rows end with CR LF.
std::string SpectrumCsv(const Project& project, const ProjectEstimate& estimate,
                        const CsvConvention& convention = kRfc4180Csv);

} // namespace quellix
