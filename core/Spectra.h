#pragma once

#include <array>
#include <utility>

namespace quellix {

constexpr int kHarmonicOrders = 50;
// Per-order values indexed by harmonic order 1..50 (element 0 unused).
using OrderArray = std::array<float, kHarmonicOrders + 1>;

// The working spectrum tables: each configuration's reference spectrum (percent of the fundamental
// per order and short-circuit-ratio point), built once from the stored base tables.
class SpectrumTables {
public:
    static constexpr int kMaxColumns = 8;

    SpectrumTables(); // builds the working tables

    bool HasTable(int applicationType) const;

    // Columns (1-based) on the axis of the configuration that enclose rsc; the first matching
    // bracket wins; above the last point or not a number both are the last column.
    std::pair<int, int> FindRscBracket(int applicationType, double rsc) const;

    // Percent of the fundamental for orders 2..50 at the short-circuit ratio; order 1 is left 0.
    OrderArray InterpolateSpectrum(int applicationType, double rsc) const;
    // The same into orders 2..50 of `percent`; order 1 is not touched.
    void InterpolateSpectrum(int applicationType, double rsc, OrderArray& percent) const;

    // A working-table entry: order h (1..50), column 1..n.
    float Entry(int applicationType, int order, int column) const;

private:
    struct Axis {
        std::array<double, kMaxColumns + 1> points{}; // 1-based
        int columns = 0;
    };
    struct WorkingTable {
        const Axis* axis = nullptr;
        std::array<std::array<float, kMaxColumns + 1>, kHarmonicOrders + 1> values{}; // [h][column]
    };
    enum Family {
        SixPulse,
        Reactor3,
        LineReactor5,
        Reactor3Plus3,
        Reactor5Plus3,
        LineReactor8,
        TwelveIsolation,
        TwelveAuto,
        Eighteen,
        TwentyFour,
        ActiveFilter,
        PassiveFilter,
        LinearLoad,
        FamilyCount
    };

    const WorkingTable& tableFor(int applicationType) const;

    Axis m_axis8;
    Axis m_axis6;
    std::array<WorkingTable, FamilyCount> m_tables{};
    std::array<Family, 14> m_familyOfCode{};
};

} // namespace quellix
