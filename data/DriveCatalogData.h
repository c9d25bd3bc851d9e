#pragma once

#include <span>
#include <string_view>

namespace quellix {

// One model of the built-in drive catalog.
struct CatalogModel {
    int series;                     // drive series code 1..3
    int voltage;                    // rated input voltage class, V
    double motorHp;                 // rated motor power, HP
    double motorKw;                 // rated motor power, kW as the catalog lists it (not HP x 0.746)
    double driveAmps;               // drive rated current, A
    std::string_view catalogNumber; // catalog (model) number
    bool dcLinkChokeBuiltIn;        // 3% DC-link choke built in
    bool acReactorBuiltIn;          // 3% AC input reactor built in
    bool eighteenPulseAvailable;    // also offered as an 18-pulse front end
};

// The catalog in catalog order: series ascending, then voltage ascending, then motor power ascending.
// Catalog row n (1-based) is element n - 1.
std::span<const CatalogModel> DriveCatalogRows();

} // namespace quellix
