#pragma once

#include "data/DriveCatalogData.h"

namespace quellix {

// Catalog row by its 1-based row number; nullptr outside the catalog.
const CatalogModel* CatalogRow(int row);

// How a supply voltage selects the catalog's voltage groups.
enum class VoltageMatch {
    WithinTenPercent, // every group whose voltage lies within 10% of the supply voltage, bounds included
    Exact,            // only the group at the supply voltage
};

// What a model is looked up for.
struct CatalogQuery {
    int series = 0;            // drive series code
    double supplyVolts = 0;    // rounded half up to whole volts before it is compared with the groups
    double motorPower = 0;     // HP, or kW when powerUnitsKW
    bool powerUnitsKW = false; // compare with the catalog's kW column instead of its HP column
    VoltageMatch match = VoltageMatch::WithinTenPercent;
};

// The model a lookup found: its 1-based catalog row and the row itself; row 0 and no model when none.
struct CatalogMatch {
    int row = 0;
    const CatalogModel* model = nullptr;
    explicit operator bool() const { return model != nullptr; }
};

// The model of a series for a supply voltage and a motor power. The candidates are the series' models
// in the voltage groups the supply voltage matches, in catalog order. A motor power at or below the
// first candidate's rating takes the first candidate, one at or above the last candidate's rating the
// last candidate. In between, one group is scanned: the group at the supply voltage, or else the
// candidate group nearest to it (the lower one on a tie); the scan takes the exact rating, else the
// smallest model above the motor power once a smaller one has been passed, else the group's last model.
// No model when the series has none in the matched groups.
CatalogMatch FindCatalogModel(const CatalogQuery& query);

} // namespace quellix
