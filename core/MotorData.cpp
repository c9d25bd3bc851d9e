#include "core/MotorData.h"

#include "core/NumberFormat.h"

#include <cmath>

namespace quellix {

namespace {

constexpr std::array<MotorFlaRow, kMotorFlaRows> kMotorFla = {{
    {0.5, 1.1},  {0.75, 1.6}, {1, 2.1},   {1.5, 3.0}, {2, 3.4},   {3, 4.8},   {5, 7.6},
    {7.5, 11.0}, {10, 14.0},  {15, 21},   {20, 27},   {25, 34},   {30, 40},   {40, 52},
    {50, 65},    {60, 77},    {75, 96},   {100, 124}, {125, 156}, {150, 180}, {200, 240},
    {250, 302},  {300, 361},  {350, 414}, {400, 477}, {450, 515}, {500, 590},
}};

double toHp(double motorPower, bool powerUnitsKW) {
    return powerUnitsKW ? KWtoHP(motorPower) : motorPower;
}

} // namespace

const std::array<MotorFlaRow, kMotorFlaRows>& MotorFullLoadCurrentTable() {
    return kMotorFla;
}

double MotorVoltageFactor(int volts) {
    switch (volts) {
    case 208:
        return 2.2;
    case 230:
        return 2.0;
    case 240:
        return 1.92;
    case 480:
        return 0.96;
    case 575:
        return 0.8;
    default:
        return 1.0; // 460 V and every voltage without its own factor
    }
}

double MotorEfficiency(double hp) {
    if (hp <= 5)
        return 0.879;
    if (hp <= 15)
        return 0.915;
    if (hp <= 40)
        return 0.936;
    if (hp <= 100)
        return 0.945;
    if (hp <= 200)
        return 0.952;
    return 0.958;
}

double MotorPowerFactor(double hp) {
    if (hp <= 5)
        return 0.84;
    if (hp < 20)
        return 0.86;
    if (hp < 100)
        return 0.89;
    return 0.91;
}

std::optional<double> EstimateMotorFLA(double motorPower, bool powerUnitsKW, double v2) {
    const long double p = toHp(motorPower, powerUnitsKW);
    int r = 0;
    while (r < kMotorFlaRows && kMotorFla[r].hp < p)
        ++r;
    if (r == kMotorFlaRows)
        return std::nullopt;

    // Straight line through the row found and the next one; below the row's size the line is
    // extended backwards, so the segment used is the one that starts at the row, not the one ending there.
    long double amps = kMotorFla[r].amps;
    if (r < kMotorFlaRows - 1) {
        const MotorFlaRow& lo = kMotorFla[r];
        const MotorFlaRow& hi = kMotorFla[r + 1];
        amps = static_cast<long double>(lo.amps) + (p - lo.hp) *
                                                       (static_cast<long double>(hi.amps) - lo.amps) /
                                                       (static_cast<long double>(hi.hp) - lo.hp);
    }
    // The factor goes by the whole-volt part of the supply voltage; anything far outside the range of
    // supply voltages simply has no factor of its own.
    const int volts = std::isfinite(v2) && std::fabs(v2) < 1e6 ? static_cast<int>(std::trunc(v2)) : 0;
    return static_cast<double>(amps * MotorVoltageFactor(volts));
}

} // namespace quellix
