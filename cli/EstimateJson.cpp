#include "cli/EstimateOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <charconv>

namespace quellix {

namespace {

// The shortest decimal that reads back as the same float, as a double: 101.43f prints "101.43",
// not the double expansion of the float.
double jsonNumber(float value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double out = 0;
    std::from_chars(buffer, end, out);
    return out;
}

QJsonArray orders(const std::array<float, kHarmonicOrders>& values) {
    QJsonArray array;
    for (float v : values)
        array.append(jsonNumber(v));
    return array;
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QJsonObject pccObject(const PccFigures& f, bool totals) {
    QJsonObject o;
    o["fundamental_amps"] = jsonNumber(f.fundamentalAmps);
    o["harmonic_amps"] = jsonNumber(f.harmonicAmps);
    o["rms_amps"] = jsonNumber(f.rmsAmps);
    o["current_thd"] = jsonNumber(f.currentThd);
    o["voltage_thd"] = jsonNumber(f.voltageThd);
    o["isc_to_load"] = jsonNumber(f.iscToLoad);
    o["ieee519_special"] = f.ieee519Special;
    o["ieee519_general"] = f.ieee519General;
    o["ieee519_dedicated"] = f.ieee519Dedicated;
    o["iec"] = f.iec;
    o["ieee519_individual_violations"] = f.ieee519IndividualViolations;
    o["harmonic_amps_by_order"] = orders(f.harmonicAmps_);
    o["harmonic_percent"] = orders(f.harmonicPercent);
    if (totals) {
        o["voltage_thd_shown"] = jsonNumber(f.voltageThdShown);
        o["k_factor"] = jsonNumber(f.kFactor);
        o["transformer_load_percent"] = jsonNumber(f.transformerLoadPercent);
    } else {
        o["harmonic_volts"] = orders(f.harmonicVolts);
        o["harmonic_volt_percent"] = orders(f.harmonicVoltPercent);
    }
    return o;
}

} // namespace

std::string EstimateJson(const std::string& file, const Project& project, const ProjectEstimate& estimate) {
    const SupplyInputs& s = estimate.supply;
    QJsonObject supply{
        {"kva1", s.KVA1},
        {"v1", s.V1},
        {"z1", s.Z1},
        {"isc1", s.ISC1},
        {"kva2", s.KVA2},
        {"v2", s.V2},
        {"z2", s.Z2},
        {"isc2", s.ISC2},
        {"frequency", s.LineFrequency},
        {"mode", s.kvaMode() ? "kVA" : "Isc"},
    };
    const NetworkQuantities& n = estimate.network;
    QJsonObject network{
        {"pcc1", QJsonObject{{"rated_amps", jsonNumber(n.UtilityRatedAmps)},
                             {"short_circuit_amps", jsonNumber(n.UtilityShortCircuitAmps)},
                             {"inductance_uh", jsonNumber(n.UtilityInductanceMicroH)}}},
        {"pcc2", QJsonObject{{"rated_amps", jsonNumber(n.CustomerRatedAmps)},
                             {"short_circuit_amps", jsonNumber(n.CustomerShortCircuitAmps)},
                             {"inductance_uh", jsonNumber(n.CustomerInductanceMicroH)}}},
    };

    QJsonArray systems;
    for (const SystemEstimate& e : estimate.systems) {
        const DriveSystem& sys = e.system;
        QJsonObject o{
            {"index", e.index},
            {"name", text(sys.description)},
            {"description", text(e.description)},
            {"config_code", sys.configurationCode},
            {"series", sys.seriesCode},
            {"catalog", text(sys.catalogNumber)},
            {"count", sys.unitCount},
            {"motor_hp", sys.motorHp},
            {"motor_kw", sys.motorKw},
            {"efficiency", sys.motorEfficiency},
            {"input_kw", jsonNumber(e.inputKw)},
            {"rsc", jsonNumber(e.rsc)},
            {"pcc1", pccObject(e.pcc[0], false)},
            {"pcc2", pccObject(e.pcc[1], false)},
        };
        systems.append(o);
    }

    QJsonObject totals{
        {"total_load", estimate.totalLoad},
        {"pcc1", pccObject(estimate.totals[0], true)},
        {"pcc2", pccObject(estimate.totals[1], true)},
    };

    QJsonArray errors;
    for (const std::string& e : estimate.errors)
        errors.append(text(e));

    QJsonObject root{
        {"file", text(file)},
        {"units", project.PowerUnitsKW ? "kW" : "HP"},
        {"supply", supply},
        {"network", network},
        {"systems", systems},
        {"totals", totals},
        {"message", text(estimate.message)},
        {"errors", errors},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

} // namespace quellix
