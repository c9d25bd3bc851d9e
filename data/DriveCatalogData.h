#pragma once

#include <span>
#include <string_view>

namespace quellix {

// One model of the built-in drive catalog.
struct CatalogModel {
    int InvID;                   // drive series code 1..3
    int loiVoltage;              // rated input voltage class, V
    double loiMotorHP;           // rated motor power, HP
    double loiMotorkW;           // rated motor power, kW as the catalog lists it (not HP x 0.746)
    double loiInvFLA;            // drive rated current, A
    std::string_view strCatalog; // catalog (model) number
    bool boolDCLinkChoke3P;      // 3% DC-link choke built in
    bool boolACLinkChoke3P;      // 3% AC input reactor built in
    bool bool18P;                // also offered as an 18-pulse front end
};

// The catalog in catalog order: series ascending, then voltage ascending, then motor power ascending.
// Catalog row n (1-based) is element n - 1.
std::span<const CatalogModel> DriveCatalogRows();

} // namespace quellix
