#include "cli/EstimateOutput.h"
#include "cli/JsonWriter.h"
#include "core/Ieee519OrderCheck.h"

namespace quellix {

// Members are written in the alphabetical order the output has always had; a new member keeps it.

namespace {

void writeOrders(JsonWriter& json, std::string_view name, const std::array<float, kHarmonicOrders>& values) {
    json.key(name);
    json.beginArray();
    for (float v : values)
        json.value(v);
    json.endArray();
}

// `member` of every order, or null for every order when the check has no such limits.
void writeCheckedOrders(JsonWriter& json, std::string_view name,
                        const std::array<OrderCheck, kCheckedOrders>& checks, float OrderCheck::*member,
                        bool present = true) {
    json.key(name);
    json.beginArray();
    for (const OrderCheck& check : checks) {
        if (present)
            json.value(check.*member);
        else
            json.null();
    }
    json.endArray();
}

void writeClass(JsonWriter& json, int isclClass) {
    if (isclClass == kNoIscToLoadClass)
        json.null();
    else
        json.value(isclClass);
}

// The IEEE 519-2014 check by order of one point, or of one system's contribution against the
// limits of the point (no verdict); its arrays hold orders 2..50.
void writeIeee2014(JsonWriter& json, const Ieee519OrderCheck& c) {
    const bool point = c.scope == CheckScope::Point;
    const bool limits = c.hasIscToLoadClass();
    json.key("ieee519_2014");
    json.beginObject();
    json.key("bus_volts");
    json.value(c.busVolts);
    json.key("class_boundary");
    json.beginObject();
    json.key("class_with_less_load");
    writeClass(json, c.classWithLessLoad);
    json.key("class_with_more_load");
    writeClass(json, c.classWithMoreLoad);
    json.key("load_change_percent");
    json.value(kClassBoundaryLoadPercent);
    json.key("near");
    json.value(c.nearClassBoundary());
    json.endObject();
    writeCheckedOrders(json, "current_limits", c.current, &OrderCheck::limit, limits);
    writeCheckedOrders(json, "current_margins", c.current, &OrderCheck::margin, limits);
    json.key("current_orders_over");
    json.value(c.currentOrdersOver);
    json.key("error");
    if (limits)
        json.null();
    else
        json.value("Isc/IL is not a positive finite number");
    json.key("first_order");
    json.value(kFirstCheckedOrder);
    json.key("il_amps");
    json.value(c.loadAmps);
    json.key("il_basis");
    json.value("estimated full-load fundamental current of the project");
    json.key("isc_to_load");
    json.value(c.iscToLoad);
    json.key("isc_to_load_class");
    writeClass(json, c.isclClass);
    json.key("scope");
    json.value(point ? "point" : "system contribution");
    json.key("tdd");
    json.value(c.tdd);
    json.key("tdd_limit");
    if (limits)
        json.value(c.tddLimit);
    else
        json.null();
    json.key("tdd_over");
    json.value(c.tddOver);
    if (point) {
        json.key("verdict");
        if (c.judged)
            json.value(c.complies);
        else
            json.null();
    }
    json.key("voltage_limits");
    json.beginObject();
    json.key("individual_percent");
    json.value(c.voltageLimits.individualPercent);
    json.key("thd_percent");
    json.value(c.voltageLimits.thdPercent);
    json.endObject();
    writeCheckedOrders(json, "voltage_margins", c.voltage, &OrderCheck::margin);
    json.key("voltage_orders_over");
    json.value(c.voltageOrdersOver);
    json.key("voltage_thd");
    json.value(c.voltageThd);
    if (point) {
        json.key("voltage_thd_of_systems");
        json.value(c.voltageThdOfSystems);
    }
    json.key("voltage_thd_over");
    json.value(c.voltageThdOver);
    json.key("worst");
    json.beginObject();
    json.key("limit");
    json.value(c.worst.check.limit);
    json.key("margin");
    json.value(c.worst.check.margin);
    json.key("order");
    json.value(c.worst.check.order);
    json.key("quantity");
    json.value(c.worst.quantity == CheckedQuantity::Voltage ? "voltage" : "current");
    json.key("value");
    json.value(c.worst.check.value);
    json.endObject();
    json.endObject();
}

void writePcc(JsonWriter& json, std::string_view name, const PccFigures& f, bool totals,
              const Ieee519OrderCheck& check) {
    json.key(name);
    json.beginObject();
    json.key("current_thd");
    json.value(f.currentThd);
    json.key("fundamental_amps");
    json.value(f.fundamentalAmps);
    json.key("harmonic_amps");
    json.value(f.harmonicAmps);
    writeOrders(json, "harmonic_amps_by_order", f.harmonicAmpsByOrder);
    writeOrders(json, "harmonic_percent", f.harmonicPercent);
    if (!totals) {
        writeOrders(json, "harmonic_volt_percent", f.harmonicVoltPercent);
        writeOrders(json, "harmonic_volts", f.harmonicVolts);
    }
    json.key("iec");
    json.value(f.iec);
    writeIeee2014(json, check);
    json.key("ieee519_dedicated");
    json.value(f.ieee519Dedicated);
    json.key("ieee519_general");
    json.value(f.ieee519General);
    json.key("ieee519_individual_violations");
    json.value(f.ieee519IndividualViolations);
    json.key("ieee519_special");
    json.value(f.ieee519Special);
    json.key("isc_to_load");
    json.value(f.iscToLoad);
    if (totals) {
        json.key("k_factor");
        json.value(f.kFactor);
    }
    json.key("rms_amps");
    json.value(f.rmsAmps);
    if (totals) {
        json.key("transformer_load_percent");
        json.value(f.transformerLoadPercent);
    }
    json.key("voltage_thd");
    json.value(f.voltageThd);
    if (totals) {
        json.key("voltage_thd_shown");
        json.value(f.voltageThdShown);
    }
    json.endObject();
}

void writeNetworkSide(JsonWriter& json, std::string_view name, float inductanceMicroH, float ratedAmps,
                      float shortCircuitAmps) {
    json.key(name);
    json.beginObject();
    json.key("inductance_uh");
    json.value(inductanceMicroH);
    json.key("rated_amps");
    json.value(ratedAmps);
    json.key("short_circuit_amps");
    json.value(shortCircuitAmps);
    json.endObject();
}

void writeSupply(JsonWriter& json, const SupplyInputs& s) {
    json.key("supply");
    json.beginObject();
    json.key("frequency");
    json.value(s.LineFrequency);
    json.key("isc1");
    json.value(s.ISC1);
    json.key("isc2");
    json.value(s.ISC2);
    json.key("kva1");
    json.value(s.KVA1);
    json.key("kva2");
    json.value(s.KVA2);
    json.key("mode");
    json.value(s.kvaMode() ? "kVA" : "Isc");
    json.key("v1");
    json.value(s.V1);
    json.key("v2");
    json.value(s.V2);
    json.key("z1");
    json.value(s.Z1);
    json.key("z2");
    json.value(s.Z2);
    json.endObject();
}

void writeSystem(JsonWriter& json, const SystemEstimate& e, const ProjectEstimate& estimate) {
    const SupplyInputs& supply = estimate.supply;
    const DriveSystem& sys = e.system;
    json.beginObject();
    json.key("catalog");
    json.value(sys.catalogNumber);
    json.key("config_code");
    json.value(sys.configurationCode);
    json.key("count");
    json.value(static_cast<int>(sys.unitCount));
    json.key("description");
    json.value(e.description);
    json.key("efficiency");
    json.value(sys.motorEfficiency);
    json.key("index");
    json.value(e.index);
    json.key("input_kw");
    json.value(e.inputKw);
    json.key("motor_hp");
    json.value(sys.motorHp);
    json.key("motor_kw");
    json.value(sys.motorKw);
    json.key("name");
    json.value(sys.description);
    writePcc(json, "pcc1", e.pcc[0], false,
             CheckContributionIeee519Orders(e.pcc[0], estimate.totals[0], supply, PCC1));
    writePcc(json, "pcc2", e.pcc[1], false,
             CheckContributionIeee519Orders(e.pcc[1], estimate.totals[1], supply, PCC2));
    json.key("rsc");
    json.value(e.rsc);
    json.key("series");
    json.value(sys.seriesCode);
    json.endObject();
}

void writeEstimate(JsonWriter& json, const std::string& file, const Project& project,
                   const ProjectEstimate& estimate) {
    json.beginObject();

    json.key("errors");
    json.beginArray();
    for (const std::string& e : estimate.errors)
        json.value(e);
    json.endArray();
    json.key("file");
    json.value(file);
    json.key("message");
    json.value(estimate.message);

    const NetworkQuantities& n = estimate.network;
    json.key("network");
    json.beginObject();
    writeNetworkSide(json, "pcc1", n.UtilityInductanceMicroH, n.UtilityRatedAmps, n.UtilityShortCircuitAmps);
    writeNetworkSide(json, "pcc2", n.CustomerInductanceMicroH, n.CustomerRatedAmps,
                     n.CustomerShortCircuitAmps);
    json.endObject();

    writeSupply(json, estimate.supply);

    json.key("systems");
    json.beginArray();
    for (const SystemEstimate& e : estimate.systems)
        writeSystem(json, e, estimate);
    json.endArray();

    json.key("totals");
    json.beginObject();
    writePcc(json, "pcc1", estimate.totals[0], true,
             CheckPointIeee519Orders(estimate.totals[0], estimate.supply, PCC1));
    writePcc(json, "pcc2", estimate.totals[1], true,
             CheckPointIeee519Orders(estimate.totals[1], estimate.supply, PCC2));
    json.key("total_load");
    json.value(estimate.totalLoad);
    json.endObject();

    json.key("units");
    json.value(project.PowerUnitsKW ? "kW" : "HP");
    json.endObject();
}

// A 250-system estimate is over a megabyte of text: the command passes it on in pieces of this size.
constexpr std::size_t kChunkSize = 64 * 1024;

} // namespace

std::string EstimateJson(const std::string& file, const Project& project, const ProjectEstimate& estimate) {
    JsonWriter json(kChunkSize);
    writeEstimate(json, file, project, estimate);
    std::string text = json.take();
    text += '\n';
    return text;
}

void WriteEstimateJson(std::ostream& out, const std::string& file, const Project& project,
                       const ProjectEstimate& estimate) {
    JsonWriter json(out, kChunkSize);
    writeEstimate(json, file, project, estimate);
    json.finish();
    out << '\n';
}

} // namespace quellix
