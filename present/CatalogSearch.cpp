#include "present/CatalogSearch.h"

#include <cstdlib>
#include <span>

namespace quellix {

namespace {

enum class SearchMode { Interactive, Restoring };

constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

double ratingOf(const CatalogModel& row, bool powerUnitsKW) {
    return powerUnitsKW ? row.loiMotorkW : row.loiMotorHP;
}

// A voltage group serves supplies within 10% of its voltage, both bounds included. Whole numbers keep
// the bounds exact (0.9 and 1.1 have no exact binary form).
bool withinVoltageWindow(int volts, int groupVoltage) {
    const long long v = 10LL * volts;
    return 9LL * groupVoltage <= v && v <= 11LL * groupVoltage;
}

bool isCandidate(const CatalogModel& row, int series, int volts, SearchMode mode) {
    if (row.InvID != series)
        return false;
    return mode == SearchMode::Interactive ? withinVoltageWindow(volts, row.loiVoltage)
                                           : row.loiVoltage == volts;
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
        if (row.InvID != series || !withinVoltageWindow(volts, row.loiVoltage))
            continue;
        if (row.loiVoltage == volts)
            return volts;
        const int distance = std::abs(row.loiVoltage - volts);
        if (bestDistance < 0 || distance < bestDistance ||
            (distance == bestDistance && row.loiVoltage < best)) {
            best = row.loiVoltage;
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
        if (row.InvID != series || row.loiVoltage != groupVoltage)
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

ReactorChoiceUpdate reactorChoice(bool builtIn, int currentIndex, EditorConfiguration configuration,
                                  SearchMode mode) {
    ReactorChoiceUpdate update;
    update.secondItemText = builtIn ? kReactorBuiltInItemText : kReactorThreePercentItemText;
    update.enabled = !builtIn;
    update.selectedIndex = currentIndex;
    if (mode == SearchMode::Interactive) {
        if (builtIn)
            update.selectedIndex = 1;
        else if (currentIndex < 0)
            update.selectedIndex = 0;
    } else if (configuration != EditorConfiguration::SixPulse) {
        // A six-pulse system's reactor choices come from its stored configuration code right after.
        update.selectedIndex = builtIn ? 1 : 0;
    }
    return update;
}

CatalogSearchResult search(const CatalogSearchInputs& inputs, const NumberFormat& format, SearchMode mode) {
    const std::span<const CatalogModel> rows = DriveCatalogRows();
    CatalogSearchResult result;
    result.configuration = inputs.configuration;
    result.dcLink.selectedIndex = inputs.dcLinkIndex;
    result.acReactor.selectedIndex = inputs.acReactorIndex;

    if (mode == SearchMode::Interactive) {
        result.systemButtonsEnabled = true;
        result.orderCodeColour = OrderCodeColour::Black;
    }

    if (inputs.series == SeriesLinearLoad) {
        result.orderCodeVisible = false;
        result.orderCodeText = std::string();
        result.catalogNumberText = std::string();
        return result;
    }

    const int volts = RoundHalfUp(ParseLocalizedNumber(inputs.supplyVoltageText, format).value);
    const double p = ParseLocalizedNumber(inputs.motorPowerText, format).value;

    std::size_t first = kNoRow;
    std::size_t last = kNoRow;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!isCandidate(rows[i], inputs.series, volts, mode))
            continue;
        if (first == kNoRow)
            first = i;
        last = i;
    }

    if (first == kNoRow) {
        if (mode == SearchMode::Interactive) {
            result.systemButtonsEnabled = false;
            result.configurationChoicesEnabled = false;
            result.eighteenPulseEnabled = false;
            result.dcLink.enabled = false;
            result.dcLink.selectedIndex = 0;
            result.acReactor.enabled = false;
            result.acReactor.selectedIndex = 0;
            result.orderCodeVisible = true;
            result.orderCodeColour = OrderCodeColour::Red;
            result.orderCodeText = std::string(kNoModelsFoundText);
            return result;
        }
        // Restoring a stored system never reports a missing model; the first catalog row stands in.
        first = 0;
        last = 0;
    }

    std::size_t chosen = 0;
    if (p <= ratingOf(rows[first], inputs.powerUnitsKW))
        chosen = first;
    else if (p >= ratingOf(rows[last], inputs.powerUnitsKW))
        chosen = last;
    else
        chosen = scanGroup(rows, inputs.series, groupVoltageToScan(rows, inputs.series, volts, first, last),
                           p, inputs.powerUnitsKW);

    const CatalogModel& model = rows[chosen];
    result.chosenRow = static_cast<int>(chosen) + 1;
    result.motorPowerText = FormatNumber(ratingOf(model, inputs.powerUnitsKW), 1, format);
    result.orderCodeVisible = true;
    result.orderCodeText = std::string(model.strCatalog);
    result.catalogNumberText = std::string(model.strCatalog);

    result.eighteenPulseEnabled = model.bool18P;
    if (!model.bool18P && result.configuration == EditorConfiguration::EighteenPulse)
        result.configuration = EditorConfiguration::SixPulse;

    result.dcLink = reactorChoice(model.boolDCLinkChoke3P, inputs.dcLinkIndex, result.configuration, mode);
    result.acReactor =
        reactorChoice(model.boolACLinkChoke3P, inputs.acReactorIndex, result.configuration, mode);
    return result;
}

} // namespace

const CatalogModel* CatalogRow(int index) {
    const std::span<const CatalogModel> rows = DriveCatalogRows();
    if (index < 1 || static_cast<std::size_t>(index) > rows.size())
        return nullptr;
    return &rows[static_cast<std::size_t>(index) - 1];
}

CatalogSearchResult SearchCatalog(const CatalogSearchInputs& inputs, const NumberFormat& format) {
    return search(inputs, format, SearchMode::Interactive);
}

CatalogSearchResult RestoreCatalogSelection(const CatalogSearchInputs& inputs, const NumberFormat& format) {
    return search(inputs, format, SearchMode::Restoring);
}

} // namespace quellix
