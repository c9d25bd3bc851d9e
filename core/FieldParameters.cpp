/*
 * Validates and stores numbered numeric input definitions in a fixed table indexed directly by
 * parameter number, and builds the shipped table of inputs. DefineFieldParameter checks every rule
 * before it touches a row, so a rejected definition leaves the table unchanged. Lookups through
 * operator[] throw std::out_of_range for any number not yet defined, so clampToRange and decimals
 * may only be called for defined numbers. DecimalsOfResolution turns a row's resolution step into
 * the number of decimals shown.
 */
#include "core/FieldParameters.h"

namespace quellix {

// Thresholds are tested from the largest down, so a value between two steps takes the lower one:
// 150 gives 2, 5 gives 0, and anything at or above 10000 gives 4.
int DecimalsOfResolution(double resolution) {
    if (resolution >= 10000)
        return 4;
    if (resolution >= 1000)
        return 3;
    if (resolution >= 100)
        return 2;
    if (resolution >= 10)
        return 1;
    return 0;
}

void FieldParameterTable::DefineFieldParameter(int number, char16_t groupLetter, char16_t groupDigit,
                                               const std::string& name, const std::string& unit,
                                               double defaultValue, double minimum, double maximum,
                                               double resolution, int editType, int flag) {
    const std::string no = " " + std::to_string(number);
    // m_rows has kCapacity + 1 entries and index 0 is never used, hence the 1..kCapacity check;
    // the count test uses m_count + 1, so once 300 rows exist even redefining a number throws
    // here.
    if (m_count + 1 > kCapacity || number < 1 || number > kCapacity)
        throw FieldParameterError("Maximum number of parameters exceeded !" + no);
    if (minimum >= maximum)
        throw FieldParameterError("PARAMETER LIST ERROR MIN>=MAX LIST NO. :" + no);
    if (resolution == 0)
        throw FieldParameterError("RANGE STEP LIST ERROR LIST NO. :" + no);
    // Zero has its own message above, so only negative or fractional steps reach this one.
    if (resolution < 1)
        throw FieldParameterError("RANGE STEP LIST ERROR LIST < 1 NO. :" + no);
    // Both bounds are inclusive: a default equal to the minimum or maximum is accepted.
    if (defaultValue < minimum || defaultValue > maximum)
        throw FieldParameterError("DEFAULT VALUE VF not in Range LIST NO :" + no);
    if (editType != 0 && editType != 1)
        throw FieldParameterError("EDIT TYPE is not 0/1 LIST NO :" + no);

    // The row is overwritten in place, so defining a number again replaces every field; only the
    // first definition raises m_count.
    FieldParameter& row = m_rows[static_cast<size_t>(number)];
    row.number = static_cast<std::uint16_t>(number);
    row.groupLetter = groupLetter;
    row.groupDigit = groupDigit;
    row.index = static_cast<std::uint16_t>(number);
    // Names are cut to 38 characters and units to 10; shorter strings are kept whole.
    row.name = name.substr(0, 38);
    row.unit = unit.substr(0, 10);
    row.value = defaultValue;
    row.minimum = minimum;
    row.maximum = maximum;
    row.resolution = resolution;
    row.editType = static_cast<std::uint8_t>(editType);
    row.flag = static_cast<std::uint8_t>(flag);
    if (!row.defined)
        ++m_count;
    row.defined = true;
}

bool FieldParameterTable::isDefined(int number) const {
    return number >= 1 && number <= kCapacity && m_rows[static_cast<size_t>(number)].defined;
}

const FieldParameter& FieldParameterTable::operator[](int number) const {
    if (!isDefined(number))
        throw std::out_of_range("field parameter " + std::to_string(number) + " is not defined");
    return m_rows[static_cast<size_t>(number)];
}

FieldParameter& FieldParameterTable::operator[](int number) {
    if (!isDefined(number))
        throw std::out_of_range("field parameter " + std::to_string(number) + " is not defined");
    return m_rows[static_cast<size_t>(number)];
}

// Example: FieldUserVolts allows 200..690, so 700 comes back as 690 and 150 as 200.
double FieldParameterTable::clampToRange(int number, double value) const {
    const FieldParameter& row = (*this)[number];
    if (value > row.maximum)
        return row.maximum;
    if (value < row.minimum)
        return row.minimum;
    return value;
}

int FieldParameterTable::decimals(int number) const {
    // The impedance rows use resolution 100, so they show 2 decimals.
    return DecimalsOfResolution((*this)[number].resolution);
}

FieldParameterTable DefineFieldParameters() {
    FieldParameterTable table;
    struct Row {
        int number;
        double defaultValue, minimum, maximum, resolution;
    };
    // Number 13 has no row, so isDefined(13) stays false and operator[](13) throws.
    static constexpr Row rows[] = {
        {FieldUtilityKva, 50000, 0.1, 50000, 1},   {FieldUtilityVolts, 13800, 100, 50000, 1},
        {FieldUtilityImpedance, 8, 0.01, 30, 100}, {FieldUtilityIsc, 10000, 100, 100000, 1},
        {FieldUserKva, 1500, 0.1, 50000, 1},       {FieldUserVolts, 480, 200, 690, 1},
        {FieldUserImpedance, 5.75, 0.01, 30, 100}, {FieldUserIsc, 10000, 100, 100000, 1},
        {FieldMotorPower, 100, 0.2, 10000, 10},    {FieldSystemCount, 1, 1, 100, 1},
        {FieldFrequency, 60, 45, 65, 1},           {FieldMotorEfficiency, 0.92, 0.5, 1, 100},
        {FieldExistingVoltageThd, 0, 0, 80, 10},   {FieldExistingCurrentThd, 0, 0, 80, 10},
        {FieldExistingRmsAmps, 0, 0, 10000, 1},
    };
    // Every row is defined in group A1 with an empty name and unit, edit type 0 and flag 1; a row
    // breaking a rule would throw out of this function.
    for (const Row& row : rows)
        table.DefineFieldParameter(row.number, u'A', u'1', "", "", row.defaultValue, row.minimum, row.maximum,
                                   row.resolution, 0, 1);
    return table;
}

} // namespace quellix
