#pragma once

#include "data/DriveCatalogData.h"

#include <vector>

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

// The model the system editor picks for a drive of `series` rated `motorPower` (HP, or kW when
// powerUnitsKW) on a supply of `supplyVolts`: the voltage groups within 10% of it.
CatalogMatch FindCatalogModelForDrive(int series, double supplyVolts, double motorPower, bool powerUnitsKW);

// The front-end configurations (application type codes, ascending) a model is offered with, as the
// system editor lets a user pick them: a six-pulse front end with the DC-link choke (none or 3%) and
// the AC input reactor (none, 3% or 5%) the model can take, where a reactor the model has built in is
// always there (a built-in AC reactor is the 3% one); the passive and the active filter; and the
// 18-pulse front end where the model has one. The 8% reactor, 12- and 24-pulse front ends are not
// catalog choices.
std::vector<int> OfferedConfigurations(const CatalogModel& model);
bool OffersConfiguration(const CatalogModel& model, int applicationType);

} // namespace quellix
