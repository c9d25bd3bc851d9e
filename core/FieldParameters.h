#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace quellix {

// One numeric input of the wizard (A101 .. A116) with its default, bounds and resolution.
struct FieldParameter {
    std::uint16_t number = 0;
    char16_t groupLetter = 0;
    char16_t groupDigit = 0;
    std::uint16_t index = 0;
    std::string name;
    std::string unit;
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double resolution = 1.0;   // 1, 10, 100, 1000, 10000: 0 to 4 decimals
    std::uint8_t editType = 0; // 0 numeric, 1 list
    std::uint8_t flag = 1;
    bool defined = false;
};

// A definition of the table broke one of its rules; the text names the rule and the parameter.
class FieldParameterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parameter numbers of the inputs.
enum FieldNumber : int {
    FieldUtilityKva = 1,
    FieldUtilityVolts = 2,
    FieldUtilityImpedance = 3,
    FieldUtilityIsc = 4,
    FieldUserKva = 5,
    FieldUserVolts = 6,
    FieldUserImpedance = 7,
    FieldUserIsc = 8,
    FieldMotorPower = 9,
    FieldSystemCount = 10,
    FieldFrequency = 11,
    FieldMotorEfficiency = 12,
    FieldExistingVoltageThd = 14,
    FieldExistingCurrentThd = 15,
    FieldExistingRmsAmps = 16,
};

class FieldParameterTable {
public:
    static constexpr int kCapacity = 300;

    // Checks one row and stores it at its number; throws FieldParameterError on a broken rule.
    void DefineFieldParameter(int number, char16_t groupLetter, char16_t groupDigit, const std::string& name,
                              const std::string& unit, double defaultValue, double minimum, double maximum,
                              double resolution, int editType, int flag);

    bool isDefined(int number) const;
    const FieldParameter& operator[](int number) const;
    FieldParameter& operator[](int number);

    // Clamps a value into the parameter's bounds.
    double clampToRange(int number, double value) const;
    int decimals(int number) const;

private:
    std::array<FieldParameter, kCapacity + 1> m_rows{};
    int m_count = 0;
};

// Decimals shown for a resolution: 10000 → 4, 1000 → 3, 100 → 2, 10 → 1, otherwise 0.
int DecimalsOfResolution(double resolution);

// The shipped table of the fifteen inputs.
FieldParameterTable DefineFieldParameters();

} // namespace quellix
