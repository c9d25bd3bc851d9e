/*
 * Both public searches run one routine, `search`, which differs only by mode. It parses the typed
 * voltage and power in the user's number format, asks FindCatalogModel for a model and fills a
 * CatalogSearchResult whose empty optionals leave controls untouched. Interactive mode enables the
 * system buttons, uses the 10% voltage match and reports a missing model. Restoring mode matches
 * voltages exactly, never reports a missing model and leaves the buttons and the order-code colour
 * alone. The two reactor lists are set up last by reactorChoice, after the configuration has been
 * settled.
 */
#include "present/CatalogSearch.h"

#include "core/DriveCatalog.h"

namespace quellix {

namespace {

enum class SearchMode { Interactive, Restoring };

// The rating in the unit the editor shows: kW when powerUnitsKW is set, otherwise HP.
double ratingOf(const CatalogModel& row, bool powerUnitsKW) {
    return powerUnitsKW ? row.motorKw : row.motorHp;
}

// A built-in reactor turns the second item into "Incl." and disables the list; otherwise the
// second item reads "3%" and the list is enabled.
ReactorChoiceUpdate reactorChoice(bool builtIn, int currentIndex, EditorConfiguration configuration,
                                  SearchMode mode) {
    ReactorChoiceUpdate update;
    update.secondItemText = builtIn ? kReactorBuiltInItemText : kReactorThreePercentItemText;
    update.enabled = !builtIn;
    update.selectedIndex = currentIndex;
    // In interactive mode a built-in reactor forces item 1, and "nothing selected" (-1) becomes
    // item 0. Any other selection is kept, so an index of 2 stays 2.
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

// The no-model state of the interactive search: nothing can be added, the order code says why.
void showNoModel(CatalogSearchResult& result) {
    // chosenRow stays 0 and motorPowerText stays empty, so the editor keeps the typed power.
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
}

CatalogSearchResult search(const CatalogSearchInputs& inputs, const NumberFormat& format, SearchMode mode) {
    CatalogSearchResult result;
    result.configuration = inputs.configuration;
    // The input selections are copied first, so the early linear-load return still reports them
    // unchanged.
    result.dcLink.selectedIndex = inputs.dcLinkIndex;
    result.acReactor.selectedIndex = inputs.acReactorIndex;

    if (mode == SearchMode::Interactive) {
        result.systemButtonsEnabled = true;
        result.orderCodeColour = OrderCodeColour::Black;
    }

    // A linear-load series has no catalog model: the order code is hidden, both texts are cleared
    // and the reactor lists are not touched.
    if (inputs.series == SeriesLinearLoad) {
        result.orderCodeVisible = false;
        result.orderCodeText = std::string();
        result.catalogNumberText = std::string();
        return result;
    }

    CatalogQuery query;
    query.series = inputs.series;
    query.supplyVolts = ParseLocalizedNumber(inputs.supplyVoltageText, format).value;
    query.motorPower = ParseLocalizedNumber(inputs.motorPowerText, format).value;
    query.powerUnitsKW = inputs.powerUnitsKW;
    // Restoring needs the exact voltage group the stored system was saved with.
    query.match = mode == SearchMode::Interactive ? VoltageMatch::WithinTenPercent : VoltageMatch::Exact;
    CatalogMatch match = FindCatalogModel(query);

    if (!match) {
        if (mode == SearchMode::Interactive) {
            showNoModel(result);
            return result;
        }
        // Restoring a stored system never reports a missing model; the first catalog row stands in.
        match = {1, CatalogRow(1)};
    }

    const CatalogModel& model = *match.model;
    result.chosenRow = match.row;
    // The typed power is replaced by the catalog rating with one decimal.
    result.motorPowerText = FormatNumber(ratingOf(model, inputs.powerUnitsKW), 1, format);
    result.orderCodeVisible = true;
    result.orderCodeText = std::string(model.catalogNumber);
    result.catalogNumberText = std::string(model.catalogNumber);

    // The 18-pulse check must run before the reactor choices, because reactorChoice in restoring
    // mode depends on the final configuration. A model without 18-pulse moves a checked 18-pulse
    // choice back to six-pulse.
    result.eighteenPulseEnabled = OffersConfiguration(model, AppEighteenPulse);
    if (!*result.eighteenPulseEnabled && result.configuration == EditorConfiguration::EighteenPulse)
        result.configuration = EditorConfiguration::SixPulse;

    result.dcLink = reactorChoice(model.dcLinkChokeBuiltIn, inputs.dcLinkIndex, result.configuration, mode);
    result.acReactor =
        reactorChoice(model.acReactorBuiltIn, inputs.acReactorIndex, result.configuration, mode);
    return result;
}

} // namespace

// Interactive variant of the shared search.
CatalogSearchResult SearchCatalog(const CatalogSearchInputs& inputs, const NumberFormat& format) {
    return search(inputs, format, SearchMode::Interactive);
}

// Restoring variant: exact voltage match, and catalog row 1 takes the place of a missing model.
CatalogSearchResult RestoreCatalogSelection(const CatalogSearchInputs& inputs, const NumberFormat& format) {
    return search(inputs, format, SearchMode::Restoring);
}

} // namespace quellix
