/*
 * Builds each configuration's harmonic spectrum table once and interpolates it at a short-circuit
 * ratio. The constructor scales each stored base table by a per-family factor. It writes the
 * scaled values into a working table on one of two shared axes, with 8 or 6 columns. Application
 * codes 0..13 map to families through m_familyOfCode, and codes 2 and 3 share the Reactor3 table.
 * InterpolateSpectrum finds the axis bracket with FindRscBracket, then blends the two columns
 * linearly for each order 2..50.
 */
#include "core/Spectra.h"

#include "core/CalculationFault.h"
#include "core/SpectrumData.h"

#include <cmath>
#include <span>

namespace quellix {

namespace {

// Base value c lands in column c + 2, so columns 2..n hold the stored points. Column 1, on the
// axis point 0, gets a copy of column 2. With equal columns 1 and 2, any ratio from 0 to the first
// real point gives the first point's value. A factor of exactly 1 skips the multiplication. Orders
// with no base row stay zero.
template <typename Row, typename Table>
void fillWorkingTable(Table& table, std::span<const Row> base, long double factor) {
    for (const Row& row : base) {
        auto& target = table.values[static_cast<size_t>(row.order)];
        for (size_t c = 0; c < row.values.size(); ++c) {
            const long double value = factor == 1.0L ? row.values[c] : row.values[c] * factor;
            target[c + 2] = static_cast<float>(value);
        }
        target[1] = target[2]; // Rsc 0 repeats the first point
    }
}

} // namespace

SpectrumTables::SpectrumTables() {
    m_axis8.points = {0, 0, 17.9, 19.9, 29.8, 49.7, 99.4, 198.8, 496.9};
    m_axis8.columns = 8;
    m_axis6.points = {0, 0, 17.5, 47.0, 93.9, 187.9, 469.6};
    m_axis6.columns = 6;

    using namespace spectrum_data;
    // Both lambdas set the axis pointer before filling, so every built family points at a member
    // axis that lives as long as the object.
    auto build8 = [this](Family family, std::span<const BaseRow7> base, long double factor) {
        m_tables[family].axis = &m_axis8;
        fillWorkingTable(m_tables[family], base, factor);
    };
    auto build6 = [this](Family family, std::span<const BaseRow5> base, long double factor) {
        m_tables[family].axis = &m_axis6;
        fillWorkingTable(m_tables[family], base, factor);
    };
    build8(SixPulse, SixPulseBase, 0.9L);
    build8(Reactor3, Reactor3Base, 0.9L);
    build8(LineReactor5, LineReactor5Base, 0.9L);
    build8(Reactor3Plus3, Reactor3Plus3Base, 0.9L);
    build8(Reactor5Plus3, Reactor5Plus3Base, 0.9L);
    build8(LineReactor8, LineReactor8Base, 0.9L);
    build6(TwelveIsolation, TwelvePulseBase, 1.15L);
    build6(TwelveAuto, TwelvePulseBase, 1.3L);
    build6(Eighteen, EighteenPulseBase, 1.0L);
    build6(TwentyFour, TwentyFourPulseBase, 1.05L);
    build8(ActiveFilter, ActiveFilterBase, 0.65L);
    build8(PassiveFilter, PassiveFilterBase, 1.2L);
    // LinearLoad gets no fill, so its value-initialized rows stay zero at every ratio.
    m_tables[LinearLoad].axis = &m_axis8; // all harmonics zero

    // An 8 % line reactor has its own data; it is not estimated with the 5 % + 3 % table.
    m_familyOfCode = {LinearLoad,    SixPulse,      Reactor3,     Reactor3,        LineReactor5,
                      Reactor3Plus3, Reactor5Plus3, LineReactor8, TwelveIsolation, TwelveAuto,
                      Eighteen,      TwentyFour,    ActiveFilter, PassiveFilter};
}

// The range 0..13 matches the 14 entries of m_familyOfCode. tableFor's at() throws
// std::out_of_range for any code outside it.
bool SpectrumTables::HasTable(int applicationType) const {
    return applicationType >= 0 && applicationType < 14;
}

const SpectrumTables::WorkingTable& SpectrumTables::tableFor(int applicationType) const {
    return m_tables[m_familyOfCode.at(static_cast<size_t>(applicationType))];
}

// The scan starts at column 1 and returns the first pair of points that encloses rsc. For example,
// rsc 25 on the 8-column axis skips 0..17.9 and 17.9..19.9, then matches 19.9..29.8 and returns
// {3, 4}.
std::pair<int, int> SpectrumTables::FindRscBracket(int applicationType, double rsc) const {
    const Axis& axis = *tableFor(applicationType).axis;
    for (int k = 1; k < axis.columns; ++k) {
        if (axis.points[static_cast<size_t>(k)] <= rsc && rsc <= axis.points[static_cast<size_t>(k + 1)])
            return {k, k + 1};
    }
    return {axis.columns, axis.columns};
}

OrderArray SpectrumTables::InterpolateSpectrum(int applicationType, double rsc) const {
    OrderArray percent{};
    InterpolateSpectrum(applicationType, rsc, percent);
    return percent;
}

void SpectrumTables::InterpolateSpectrum(int applicationType, double rsc, OrderArray& percent) const {
    const WorkingTable& table = tableFor(applicationType);
    const auto [lo, hi] = FindRscBracket(applicationType, rsc);
    const long double xlo = table.axis->points[static_cast<size_t>(lo)];
    const long double xhi = table.axis->points[static_cast<size_t>(hi)];
    long double span = xhi - xlo;
    // Equal bracket points only come from the last-column fallback, where a and b are the same
    // entry. A span of 1 avoids dividing by zero, and the result is then just that entry. For
    // example, rsc 600 gives {8, 8}, and every order takes column 8.
    if (span == 0.0L)
        span = 1.0L;
    // The weight is rounded through Single before use. For rsc 25 it is (25 - 19.9) / 9.9, about
    // 0.515.
    const float t = Single((static_cast<long double>(rsc) - xlo) / span);
    for (int h = 2; h <= kHarmonicOrders; ++h) {
        const auto& row = table.values[static_cast<size_t>(h)];
        const long double a = row[static_cast<size_t>(lo)];
        const long double b = row[static_cast<size_t>(hi)];
        percent[static_cast<size_t>(h)] = Single(a + (b - a) * t);
    }
}

float SpectrumTables::Entry(int applicationType, int order, int column) const {
    return tableFor(applicationType).values.at(static_cast<size_t>(order)).at(static_cast<size_t>(column));
}

} // namespace quellix
