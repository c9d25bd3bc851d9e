#include "core/DriveCatalog.h"

#include "core/NumberFormat.h"
#include "core/ProjectModel.h"

#include <cstdlib>
#include <span>

namespace quellix {

namespace {

constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

double ratingOf(const CatalogModel& row, bool powerUnitsKW) {
    return powerUnitsKW ? row.motorKw : row.motorHp;
}

// A voltage group serves supplies within 10% of its voltage, both bounds included. Whole numbers keep
// the bounds exact (0.9 and 1.1 have no exact binary form).
bool withinVoltageWindow(int volts, int groupVoltage) {
    const long long v = 10LL * volts;
    return 9LL * groupVoltage <= v && v <= 11LL * groupVoltage;
}

bool isCandidate(const CatalogModel& row, int series, int volts, VoltageMatch match) {
    if (row.series != series)
        return false;
    return match == VoltageMatch::WithinTenPercent ? withinVoltageWindow(volts, row.voltage)
                                                   : row.voltage == volts;
}

// The voltage group whose models are scanned when the motor power lies inside the candidates' range:
// the group at exactly the supply voltage, or else the candidate group nearest to it (the lower one
// on a tie).
int groupVoltageToScan(std::span<const CatalogModel> rows, int series, int volts, std::size_t first,
                       std::size_t last) {
    int best = 0;
    int bestDistance = -1;
    for (std::size_t i = first; i <= last; ++i) {
        const CatalogModel& row = rows[i];
        if (row.series != series || !withinVoltageWindow(volts, row.voltage))
            continue;
        if (row.voltage == volts)
            return volts;
        const int distance = std::abs(row.voltage - volts);
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && row.voltage < best)) {
            best = row.voltage;
            bestDistance = distance;
        }
    }
    return best;
}

// Scans one voltage group in catalog order for the model of motor power p: the exact rating, else the
// smallest model above p once a smaller one has been passed, else the last model of the group
// (catalog row 1 when the group has no rows).
std::size_t scanGroup(std::span<const CatalogModel> rows, int series, int groupVoltage, double p,
                      bool powerUnitsKW) {
    std::size_t fallback = 0;
    bool passedSmaller = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogModel& row = rows[i];
        if (row.series != series || row.voltage != groupVoltage)
            continue;
        fallback = i;
        const double rating = ratingOf(row, powerUnitsKW);
        if (p == rating)
            return i;
        if (p > rating)
            passedSmaller = true;
        else if (passedSmaller)
            return i;
    }
    return fallback;
}

} // namespace

const CatalogModel* CatalogRow(int row) {
    const std::span<const CatalogModel> rows = DriveCatalogRows();
    if (row < 1 || static_cast<std::size_t>(row) > rows.size())
        return nullptr;
    return &rows[static_cast<std::size_t>(row) - 1];
}

CatalogMatch FindCatalogModel(const CatalogQuery& query) {
    const std::span<const CatalogModel> rows = DriveCatalogRows();
    const int volts = RoundHalfUp(query.supplyVolts);
    const double p = query.motorPower;

    std::size_t first = kNoRow;
    std::size_t last = kNoRow;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!isCandidate(rows[i], query.series, volts, query.match))
            continue;
        if (first == kNoRow)
            first = i;
        last = i;
    }
    if (first == kNoRow)
        return {};

    std::size_t chosen = 0;
    if (p <= ratingOf(rows[first], query.powerUnitsKW))
        chosen = first;
    else if (p >= ratingOf(rows[last], query.powerUnitsKW))
        chosen = last;
    else
        chosen = scanGroup(rows, query.series, groupVoltageToScan(rows, query.series, volts, first, last), p,
                           query.powerUnitsKW);
    return {static_cast<int>(chosen) + 1, &rows[chosen]};
}

CatalogMatch FindCatalogModelForDrive(int series, double supplyVolts, double motorPower, bool powerUnitsKW) {
    return FindCatalogModel({.series = series,
                             .supplyVolts = supplyVolts,
                             .motorPower = motorPower,
                             .powerUnitsKW = powerUnitsKW,
                             .match = VoltageMatch::WithinTenPercent});
}

bool OffersConfiguration(const CatalogModel& model, int applicationType) {
    switch (applicationType) {
    case AppSixPulse:
        return !model.dcLinkChokeBuiltIn && !model.acReactorBuiltIn;
    case AppSixPulseDcLink3:
        return !model.acReactorBuiltIn;
    case AppSixPulseLineReactor3:
        return !model.dcLinkChokeBuiltIn;
    case AppSixPulseLineReactor5:
        return !model.dcLinkChokeBuiltIn && !model.acReactorBuiltIn;
    case AppSixPulseLineReactor3DcLink3:
        return true;
    case AppSixPulseLineReactor5DcLink3:
        return !model.acReactorBuiltIn;
    case AppEighteenPulse:
        return model.eighteenPulseAvailable;
    case AppPassiveFilter:
    case AppActiveFilter:
        return true;
    default:
        return false;
    }
}

std::vector<int> OfferedConfigurations(const CatalogModel& model) {
    std::vector<int> codes;
    for (int code = 0; code < kApplicationTypeCount; ++code)
        if (OffersConfiguration(model, code))
            codes.push_back(code);
    return codes;
}

} // namespace quellix
