/*
 * Renders a ProjectEstimate as one JSON document, either as a string (EstimateJson) or streamed to
 * an ostream (WriteEstimateJson); both build it through writeEstimate. writeEstimate writes file,
 * errors and message, then the network and supply inputs, one object per system and finally the
 * point totals. writePcc serves both each system's contribution and the totals, and
 * writeIeee519Orders adds one object per IEEE 519 edition to each. Point objects are checked with
 * CheckPointIeee519Orders; system objects use CheckContributionIeee519Orders against their point's
 * totals. The advice output also uses WriteEstimateTotalsJson.
 */
#include "cli/EstimateOutput.h"
#include "cli/EstimateTotalsJson.h"
#include "cli/JsonWriter.h"
#include "core/Ieee519OrderCheck.h"

#include <array>
#include <iterator>
#include <optional>

namespace quellix {

// Members are written in the alphabetical order the output has always had; a new member keeps it.

namespace {

// `value`, or nothing (written as null) when it is not there.
template <typename T> std::optional<T> presentIf(bool present, T value) {
    return present ? std::optional<T>(value) : std::nullopt;
}

// A class equal to kNoIscToLoadClass means no Isc/IL class was found, and it is written as null.
std::optional<int> isclClassOrNull(int isclClass) {
    return presentIf(isclClass != kNoIscToLoadClass, isclClass);
}

// `field` of every order, or null for every order when the check has no such limits.
void writeCheckedOrders(JsonWriter& json, std::string_view name,
                        const std::array<OrderCheck, kCheckedOrders>& checks, float OrderCheck::*field,
                        bool present = true) {
    // With `present` false the array still has one entry per checked order, all null, so its
    // length never depends on whether limits exist.
    json.beginArray(name);
    for (const OrderCheck& check : checks) {
        if (present)
            json.value(check.*field);
        else
            json.null();
    }
    json.endArray();
}

// The IEEE 519 check by order in one edition of one point, or of one system's contribution against
// the limits of the point (no verdict); its arrays hold orders 2..50.
void writeIeee519Orders(JsonWriter& json, const Ieee519OrderCheck& c) {
    // Point checks and contribution checks share one layout; only verdict and
    // voltage_thd_of_systems are written for points alone.
    const bool point = c.scope == CheckScope::Point;
    // Without an Isc/IL class there are no current limits: current_limits and current_margins
    // become null arrays, tdd_limit is null and error gives the reason.
    const bool limits = c.hasIscToLoadClass();
    // Keyed by edition, with only two names available, so every edition other than Y2014 is
    // written as ieee519_2022.
    json.beginObject(c.edition == Ieee519Edition::Y2014 ? "ieee519_2014" : "ieee519_2022");
    json.member("bus_volts", c.busVolts);
    json.beginObject("class_boundary");
    json.member("class_with_less_load", isclClassOrNull(c.classWithLessLoad));
    json.member("class_with_more_load", isclClassOrNull(c.classWithMoreLoad));
    json.member("load_change_percent", kClassBoundaryLoadPercent);
    json.member("near", c.nearClassBoundary());
    json.endObject();
    writeCheckedOrders(json, "current_limits", c.current, &OrderCheck::limit, limits);
    writeCheckedOrders(json, "current_margins", c.current, &OrderCheck::margin, limits);
    json.member("current_orders_over", c.currentOrdersOver);
    // error is null when limits exist and holds the fixed explanation otherwise.
    json.member("error", presentIf<std::string_view>(!limits, "Isc/IL is not a positive finite number"));
    json.member("first_order", kFirstCheckedOrder);
    json.member("il_amps", c.loadAmps);
    json.member("il_basis", "estimated full-load fundamental current of the project");
    json.member("isc_to_load", c.iscToLoad);
    json.member("isc_to_load_class", isclClassOrNull(c.isclClass));
    json.member("scope", point ? "point" : "system contribution");
    json.member("tdd", c.tdd);
    json.member("tdd_limit", presentIf(limits, c.tddLimit));
    json.member("tdd_over", c.tddOver);
    if (point)
        json.member("verdict", presentIf(c.judged, c.complies));
    json.beginObject("voltage_limits");
    json.member("individual_percent", c.voltageLimits.individualPercent);
    json.member("thd_percent", c.voltageLimits.thdPercent);
    json.endObject();
    // Voltage margins are written without the `present` flag, since the voltage limits do not
    // depend on the Isc/IL class.
    writeCheckedOrders(json, "voltage_margins", c.voltage, &OrderCheck::margin);
    json.member("voltage_orders_over", c.voltageOrdersOver);
    json.member("voltage_thd", c.voltageThd);
    if (point)
        json.member("voltage_thd_of_systems", c.voltageThdOfSystems);
    json.member("voltage_thd_over", c.voltageThdOver);
    json.beginObject("worst");
    json.member("limit", c.worst.check.limit);
    json.member("margin", c.worst.check.margin);
    json.member("order", c.worst.check.order);
    json.member("quantity", c.worst.quantity == CheckedQuantity::Voltage ? "voltage" : "current");
    json.member("value", c.worst.check.value);
    json.endObject();
    json.endObject();
}

using ChecksByEdition = std::array<Ieee519OrderCheck, std::size(kIeee519Editions)>;

// Builds one check per edition, in kIeee519Editions order, by calling checkOf with each edition;
// the writers emit the objects in that order.
template <typename CheckOf> ChecksByEdition checksByEdition(CheckOf checkOf) {
    ChecksByEdition checks;
    for (size_t i = 0; i < checks.size(); ++i)
        checks[i] = checkOf(kIeee519Editions[i]);
    return checks;
}

// `totals` selects the point-total layout: it adds k_factor, transformer_load_percent and
// voltage_thd_shown and drops the harmonic volt figures that each system object carries.
void writePcc(JsonWriter& json, std::string_view name, const PccFigures& f, bool totals,
              const ChecksByEdition& checks) {
    json.beginObject(name);
    json.member("current_thd", f.currentThd);
    json.member("fundamental_amps", f.fundamentalAmps);
    json.member("harmonic_amps", f.harmonicAmps);
    json.member("harmonic_amps_by_order", f.harmonicAmpsByOrder);
    json.member("harmonic_percent", f.harmonicPercent);
    if (!totals) {
        json.member("harmonic_volt_percent", f.harmonicVoltPercent);
        json.member("harmonic_volts", f.harmonicVolts);
    }
    json.member("iec", f.iec);
    // The edition objects fall between iec and ieee519_dedicated, which keeps the keys in
    // alphabetical order.
    for (const Ieee519OrderCheck& check : checks)
        writeIeee519Orders(json, check);
    json.member("ieee519_dedicated", f.ieee519Dedicated);
    json.member("ieee519_general", f.ieee519General);
    json.member("ieee519_individual_violations", f.ieee519IndividualViolations);
    json.member("ieee519_special", f.ieee519Special);
    json.member("isc_to_load", f.iscToLoad);
    if (totals)
        json.member("k_factor", f.kFactor);
    json.member("rms_amps", f.rmsAmps);
    if (totals)
        json.member("transformer_load_percent", f.transformerLoadPercent);
    json.member("voltage_thd", f.voltageThd);
    if (totals)
        json.member("voltage_thd_shown", f.voltageThdShown);
    json.endObject();
}

void writeNetworkSide(JsonWriter& json, std::string_view name, float inductanceMicroH, float ratedAmps,
                      float shortCircuitAmps) {
    json.beginObject(name);
    json.member("inductance_uh", inductanceMicroH);
    json.member("rated_amps", ratedAmps);
    json.member("short_circuit_amps", shortCircuitAmps);
    json.endObject();
}

void writeSupply(JsonWriter& json, const SupplyInputs& s) {
    json.beginObject("supply");
    json.member("frequency", s.LineFrequency);
    json.member("isc1", s.ISC1);
    json.member("isc2", s.ISC2);
    json.member("kva1", s.KVA1);
    json.member("kva2", s.KVA2);
    // mode reports which supply input applies, "kVA" or "Isc", as kvaMode() decides.
    json.member("mode", s.kvaMode() ? "kVA" : "Isc");
    json.member("v1", s.V1);
    json.member("v2", s.V2);
    json.member("z1", s.Z1);
    json.member("z2", s.Z2);
    json.endObject();
}

void writeSystem(JsonWriter& json, const SystemEstimate& e, const ProjectEstimate& estimate) {
    const SupplyInputs& supply = estimate.supply;
    const DriveSystem& sys = e.system;
    json.beginObject();
    json.member("catalog", sys.catalogNumber);
    json.member("config_code", sys.configurationCode);
    json.member("count", static_cast<int>(sys.unitCount));
    json.member("description", e.description);
    json.member("efficiency", sys.motorEfficiency);
    json.member("index", e.index);
    json.member("input_kw", e.inputKw);
    json.member("motor_hp", sys.motorHp);
    json.member("motor_kw", sys.motorKw);
    // name holds the system's own description, while the description key above holds the
    // estimate's description.
    json.member("name", sys.description);
    // Each system's contribution at a point is checked against that point's totals, so its class
    // and limits are those of the point.
    writePcc(json, "pcc1", e.pcc[0], false, checksByEdition([&](Ieee519Edition edition) {
                 return CheckContributionIeee519Orders(e.pcc[0], estimate.totals[0], supply, PCC1, edition);
             }));
    writePcc(json, "pcc2", e.pcc[1], false, checksByEdition([&](Ieee519Edition edition) {
                 return CheckContributionIeee519Orders(e.pcc[1], estimate.totals[1], supply, PCC2, edition);
             }));
    json.member("rsc", e.rsc);
    json.member("series", sys.seriesCode);
    json.endObject();
}

void writeEstimate(JsonWriter& json, const std::string& file, const Project& project,
                   const ProjectEstimate& estimate) {
    json.beginObject();

    // errors, file and message open the object, in line with the alphabetical order of the
    // remaining keys.
    json.member("errors", estimate.errors);
    json.member("file", file);
    json.member("message", estimate.message);

    const NetworkQuantities& n = estimate.network;
    json.beginObject("network");
    // The pcc1 side takes the utility quantities, and the pcc2 side the customer ones.
    writeNetworkSide(json, "pcc1", n.UtilityInductanceMicroH, n.UtilityRatedAmps, n.UtilityShortCircuitAmps);
    writeNetworkSide(json, "pcc2", n.CustomerInductanceMicroH, n.CustomerRatedAmps,
                     n.CustomerShortCircuitAmps);
    json.endObject();

    writeSupply(json, estimate.supply);

    json.beginArray("systems");
    for (const SystemEstimate& e : estimate.systems)
        writeSystem(json, e, estimate);
    json.endArray();

    WriteEstimateTotalsJson(json, estimate);

    json.member("units", project.PowerUnitsKW ? "kW" : "HP");
    json.endObject();
}

// A 250-system estimate is over a megabyte of text: the command passes it on in pieces of this size.
constexpr std::size_t kChunkSize = 64 * 1024;

} // namespace

// Writes a "totals" member into whatever object is open, so each caller places it inside its own
// object.
void WriteEstimateTotalsJson(JsonWriter& json, const ProjectEstimate& estimate) {
    json.beginObject("totals");
    writePcc(json, "pcc1", estimate.totals[0], true, checksByEdition([&](Ieee519Edition edition) {
                 return CheckPointIeee519Orders(estimate.totals[0], estimate.supply, PCC1, edition);
             }));
    writePcc(json, "pcc2", estimate.totals[1], true, checksByEdition([&](Ieee519Edition edition) {
                 return CheckPointIeee519Orders(estimate.totals[1], estimate.supply, PCC2, edition);
             }));
    json.member("total_load", estimate.totalLoad);
    json.endObject();
}

// Builds the whole document in memory; take() hands over the text, and a newline is appended to
// match the streamed form.
std::string EstimateJson(const std::string& file, const Project& project, const ProjectEstimate& estimate) {
    JsonWriter json(kChunkSize);
    writeEstimate(json, file, project, estimate);
    std::string text = json.take();
    text += '\n';
    return text;
}

void WriteEstimateJson(std::ostream& out, const std::string& file, const Project& project,
                       const ProjectEstimate& estimate) {
    // Streams to out in kChunkSize pieces; the writer is finished after the document is closed and
    // before the newline is written.
    JsonWriter json(out, kChunkSize);
    writeEstimate(json, file, project, estimate);
    json.finish();
    out << '\n';
}

} // namespace quellix
