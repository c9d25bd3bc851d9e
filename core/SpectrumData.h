/*
 * Declares the stored base spectra that SpectrumTables scales into its working tables. Each row
 * names a harmonic order and lists its values at axis points 2..n.
 */
#pragma once

#include <array>
#include <span>

namespace quellix::spectrum_data {

// One harmonic order of a base table: the values at the axis points 2..n.
struct BaseRow7 {
    int order;
    std::array<float, 7> values;
};
// Five values fill columns 2..6 of the 6-column axis; BaseRow7's seven fill columns 2..8 of the
// 8-column axis.
struct BaseRow5 {
    int order;
    std::array<float, 5> values;
};

extern const std::span<const BaseRow7> SixPulseBase;
extern const std::span<const BaseRow7> Reactor3Base;
extern const std::span<const BaseRow7> LineReactor5Base;
extern const std::span<const BaseRow7> Reactor3Plus3Base;
extern const std::span<const BaseRow7> Reactor5Plus3Base;
extern const std::span<const BaseRow7> ActiveFilterBase;
extern const std::span<const BaseRow7> PassiveFilterBase;
extern const std::span<const BaseRow5> TwelvePulseBase;
extern const std::span<const BaseRow5> EighteenPulseBase;
extern const std::span<const BaseRow5> TwentyFourPulseBase;
extern const std::span<const BaseRow7> LineReactor8Base;

} // namespace quellix::spectrum_data
