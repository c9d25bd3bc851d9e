/*
 * Tests the estimate JSON output at two levels: the JsonWriter on its own, and the whole estimate
 * text built from project files. The writer tests write strings, floats, doubles and members, then
 * parse the result with Qt's JSON reader to check that it is valid and reads back to the same
 * value. The estimate tests load a project through estimateFile, run the engine, and compare the
 * JSON with the engine's own figures, with stored expected files, and between the two IEEE 519
 * editions. The last test runs the real command line on a project file holding hostile text.
 */
#include "cli/Commands.h"
#include "cli/ConsoleMessages.h"
#include "cli/EstimateOutput.h"
#include "cli/JsonWriter.h"
#include "cli/LoadedProject.h"
#include "core/ProjectEstimate.h"
#include "persistence/SettingsStore.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

using namespace quellix;

namespace {

// Both paths are built from QUELLIX_FIXTURES_DIR: project fixtures and expected .json files live
// under cli/, and the shipped examples sit two directories up.
const std::string kFixtures = std::string(QUELLIX_FIXTURES_DIR) + "/cli/";
const std::string kExamples = std::string(QUELLIX_FIXTURES_DIR) + "/../../examples/";

// Parses text and records a non-fatal failure if it is not valid JSON, so one bad case does not
// stop the loop calling it; the message shows the error, its offset and at most the first 200
// characters.
QJsonDocument parse(const std::string& text) {
    QJsonParseError error{};
    // On a parse error the returned document is still used by the caller, so its lookups yield
    // empty values and the later comparisons fail as well.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << " at " << error.offset << " in " << text.substr(0, 200);
    return document;
}

// Reads the file in binary mode so line endings stay byte for byte, which the exact comparison
// against expected .json files relies on; a missing file gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct StringCase {
    const char* name;
    std::string bytes;
    std::string expected; // UTF-8
};

TEST(JsonWriter, StringsReadBackAsTheirText) {
    std::string allControls;
    std::string allControlsText;
    // Builds every control character from 1 to 0x1F (31 bytes); NUL is left out. The writer must
    // escape each one and the parser must give back the same bytes.
    for (char c = 1; c < 0x20; ++c) {
        allControls += c;
        allControlsText += c;
    }
    // Valid input must come back unchanged. Each invalid byte becomes one U+FFFD: the three bytes
    // of "surrogate half" give three replacement characters and the cut-off two-byte tail gives
    // two.
    const StringCase cases[] = {
        {"plain", "Raw water pumps", "Raw water pumps"},
        {"empty", "", ""},
        {"quotes and backslashes", R"(Say "hi" \ C:\drives\ "\")", R"(Say "hi" \ C:\drives\ "\")"},
        {"every control character", allControls, allControlsText},
        {"line breaks and tabs", "a\r\nb\tc", "a\r\nb\tc"},
        {"delete is kept", "a\x7f", "a\x7f"},
        {"non-ASCII as UTF-8", "Pumpe für Ölkühlung € – 𝄞 \u2028", "Pumpe für Ölkühlung € – 𝄞 \u2028"},
        {"lone high byte", "caf\xE9!", "caf\uFFFD!"},
        {"cut-off sequence at the end", "x\xE2\x82", "x\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
        {"surrogate half", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const StringCase& c : cases) {
        // The string is wrapped as the only element of an array, and element 0 is read back for
        // the comparison.
        std::string text = "[";
        AppendJsonString(text, c.bytes);
        text += "]";
        EXPECT_EQ(parse(text).array().at(0).toString().toStdString(), c.expected) << c.name << ": " << text;
    }
}

struct NumberCase {
    const char* name;
    float value;
    const char* text; // what the writer puts out
};

TEST(JsonWriter, NumbersAreTheShortestTextOfTheStoredValue) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const NumberCase cases[] = {
        {"zero", 0.0f, "0"},
        {"negative zero", -0.0f, "0"},
        {"whole number", 60.0f, "60"},
        {"float, not its double expansion", 101.43f, "101.43"},
        {"a tenth", 0.1f, "0.1"},
        {"small, in exponent form", 9.864325e-05f, "9.864325e-05"},
        {"large whole float as an integer", 123456790.0f, "123456792"},
        {"beyond 2^53 in exponent form", 1e20f, "1e+20"},
        {"largest float", std::numeric_limits<float>::max(), "3.4028235e+38"},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min(), "1e-45"},
        {"negative", -2.5f, "-2.5"},
        // JSON has no NaN or infinity: they are written as null, as before.
        {"not a number", std::numeric_limits<float>::quiet_NaN(), "null"},
        {"infinity", kInfinity, "null"},
        {"minus infinity", -kInfinity, "null"},
    };
    // Each value is written twice: alone into its own writer, to check the exact text, and into
    // one shared array that is parsed afterwards to check that the number reads back as the same
    // float.
    JsonWriter json(256);
    json.beginArray();
    for (const NumberCase& c : cases) {
        JsonWriter one(32);
        one.value(c.value);
        EXPECT_EQ(one.text(), c.text) << c.name;
        json.value(c.value);
    }
    json.endArray();
    const QJsonArray array = parse(json.text()).array();
    // Fatal, because the loop below indexes cases by array position and needs one element per
    // case.
    ASSERT_EQ(array.size(), static_cast<qsizetype>(std::size(cases)));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const NumberCase& c = cases[i];
        // Finite values must round-trip exactly once narrowed back to float; NaN and both
        // infinities must appear as JSON null.
        if (std::isfinite(c.value))
            EXPECT_EQ(static_cast<float>(array.at(i).toDouble()), c.value) << c.name;
        else
            EXPECT_TRUE(array.at(i).isNull()) << c.name;
    }
}

TEST(JsonWriter, DoublesKeepEveryDigitTheyNeed) {
    // Doubles are written with every digit they need, so each value must read back bit-equal.
    // 1.0/3.0 needs all 17 significant digits, and 1e-300 is far below the float range.
    const double values[] = {5.75, 0.952, 1.0 / 3.0, 13800.0, 1e-300, 9007199254740993.0};
    JsonWriter json(256);
    json.beginArray();
    for (double v : values)
        json.value(v);
    json.endArray();
    const QJsonArray array = parse(json.text()).array();
    for (qsizetype i = 0; i < array.size(); ++i)
        EXPECT_EQ(array.at(i).toDouble(), values[i]) << json.text();
}

struct MemberCase {
    const char* name;
    std::function<void(JsonWriter&)> write;
    const char* text;
};

// Each member is written by one call: the name, then the value as value() writes it. A literal text
// stays a text rather than turning into a flag, a small unsigned count into a number.
TEST(JsonWriter, MembersWriteTheirNameAndValueInOneCall) {
    const MemberCase cases[] = {
        {"text literal", [](JsonWriter& j) { j.member("mode", "kVA"); }, R"({"mode":"kVA"})"},
        {"string, escaped", [](JsonWriter& j) { j.member("name", std::string("Pump \"A\"")); },
         R"({"name":"Pump \"A\""})"},
        {"flag", [](JsonWriter& j) { j.member("iec", false); }, R"({"iec":false})"},
        {"int", [](JsonWriter& j) { j.member("index", -3); }, R"({"index":-3})"},
        {"16-bit count", [](JsonWriter& j) { j.member("count", std::uint16_t{250}); }, R"({"count":250})"},
        {"float", [](JsonWriter& j) { j.member("rsc", 101.43f); }, R"({"rsc":101.43})"},
        {"double", [](JsonWriter& j) { j.member("z2", 5.75); }, R"({"z2":5.75})"},
        {"no value", [](JsonWriter& j) { j.member("tdd_limit", std::optional<float>()); },
         R"({"tdd_limit":null})"},
        {"a value", [](JsonWriter& j) { j.member("class", std::optional<int>(4)); }, R"({"class":4})"},
        {"numbers",
         [](JsonWriter& j) {
             // A NaN inside an array is written as null, like a lone NaN, so the array stays valid
             // JSON: the expected text is [1,0.5,null].
             j.member("orders", std::array<float, 3>{1.0f, 0.5f, std::numeric_limits<float>::quiet_NaN()});
         },
         R"({"orders":[1,0.5,null]})"},
        {"no numbers", [](JsonWriter& j) { j.member("orders", std::vector<float>()); }, R"({"orders":[]})"},
        {"texts",
         [](JsonWriter& j) {
             j.member("errors", std::vector<std::string>{"a", "b\n"});
         },
         R"({"errors":["a","b\n"]})"},
        {"several members and a nested object",
         [](JsonWriter& j) {
             // A named beginObject or beginArray writes the member name before opening, and commas
             // between members are inserted across nesting levels, as the expected text shows.
             j.member("a", 1);
             j.beginObject("b");
             j.member("c", true);
             j.endObject();
             j.beginArray("d");
             j.endArray();
             j.member("e", "x");
         },
         R"({"a":1,"b":{"c":true},"d":[],"e":"x"})"},
    };
    for (const MemberCase& c : cases) {
        JsonWriter json(64);
        json.beginObject();
        c.write(json);
        json.endObject();
        EXPECT_EQ(json.text(), c.text) << c.name;
        // Parsing again reports a failure if any case yields text that is not valid JSON, even
        // when it matches the expected string.
        parse(json.text());
    }
}

// A project estimated as `quellix-cli estimate` does it.
struct Estimated {
    // Kept in one heap object, so the loaded project and its estimate stay together when the
    // caller holds the pointer.
    LoadedProject loaded;
    ProjectEstimate estimate;
};

// Loads a project and estimates it. A fresh MemorySettingsStore is used on each call; load errors
// are gathered in err and printed if LoadProject fails. The estimate still runs after a failed
// load, so later checks fail too.
std::unique_ptr<Estimated> estimateFile(const std::string& path) {
    auto e = std::make_unique<Estimated>();
    MemorySettingsStore settings;
    std::ostringstream err;
    ConsoleMessages messages(err);
    EXPECT_TRUE(LoadProject(path, e->loaded, messages, settings)) << err.str();
    const ProgramOptions& o = e->loaded.options;
    // Voltage limits come from the loaded options in the order special, general, dedicated.
    const VoltageLimits limits{o.voltageLimitSpecial, o.voltageLimitGeneral, o.voltageLimitDedicated};
    e->estimate = EstimateProject(e->loaded.project, limits, messages);
    return e;
}

// The stored float, read back from its JSON number.
void expectFloat(const QJsonValue& v, float expected, const std::string& where) {
    // Fatal within this helper only: a non-number returns from the helper, and the caller carries
    // on with the next figure.
    ASSERT_TRUE(v.isDouble()) << where;
    EXPECT_EQ(static_cast<float>(v.toDouble()), expected) << where;
}

void expectPcc(const QJsonObject& o, const PccFigures& f, bool totals, const std::string& where) {
    expectFloat(o["fundamental_amps"], f.fundamentalAmps, where + ".fundamental_amps");
    expectFloat(o["harmonic_amps"], f.harmonicAmps, where + ".harmonic_amps");
    expectFloat(o["rms_amps"], f.rmsAmps, where + ".rms_amps");
    expectFloat(o["current_thd"], f.currentThd, where + ".current_thd");
    expectFloat(o["voltage_thd"], f.voltageThd, where + ".voltage_thd");
    expectFloat(o["isc_to_load"], f.iscToLoad, where + ".isc_to_load");
    // The fallback for a missing or non-bool member is the opposite of the expected flag, so an
    // absent member cannot pass by accident.
    EXPECT_EQ(o["ieee519_special"].toBool(!f.ieee519Special), f.ieee519Special) << where;
    EXPECT_EQ(o["ieee519_general"].toBool(!f.ieee519General), f.ieee519General) << where;
    EXPECT_EQ(o["ieee519_dedicated"].toBool(!f.ieee519Dedicated), f.ieee519Dedicated) << where;
    EXPECT_EQ(o["iec"].toBool(!f.iec), f.iec) << where;
    // A fallback of -1 cannot equal a real count of violations, so a missing member fails.
    EXPECT_EQ(o["ieee519_individual_violations"].toInt(-1), f.ieee519IndividualViolations) << where;
    // Each per-order array must have exactly kHarmonicOrders entries, and entry h must read back
    // as the engine's float at index h.
    auto expectOrders = [&](const char* name, const std::array<float, kHarmonicOrders>& values) {
        const QJsonArray array = o[name].toArray();
        ASSERT_EQ(array.size(), kHarmonicOrders) << where << "." << name;
        for (int h = 0; h < kHarmonicOrders; ++h)
            expectFloat(array.at(h), values[static_cast<size_t>(h)],
                        where + "." + name + "[" + std::to_string(h) + "]");
    };
    expectOrders("harmonic_amps_by_order", f.harmonicAmpsByOrder);
    expectOrders("harmonic_percent", f.harmonicPercent);
    if (totals) {
        expectFloat(o["voltage_thd_shown"], f.voltageThdShown, where + ".voltage_thd_shown");
        expectFloat(o["k_factor"], f.kFactor, where + ".k_factor");
        expectFloat(o["transformer_load_percent"], f.transformerLoadPercent,
                    where + ".transformer_load_percent");
        // Totals hold 6 figures, 4 flags, 1 count, 2 order arrays and 3 totals-only figures, which
        // is 16, plus the two edition checks, giving 18. The count also catches extra members that
        // nothing above reads.
        EXPECT_EQ(o.size(), 18) << where; // with ieee519_2014 and ieee519_2022
    } else {
        expectOrders("harmonic_volts", f.harmonicVolts);
        expectOrders("harmonic_volt_percent", f.harmonicVoltPercent);
        // A system point has the 2 voltage arrays in place of the 3 totals figures: 6 + 4 + 1 + 2
        // + 2 = 15, plus the two checks, giving 17.
        EXPECT_EQ(o.size(), 17) << where; // with ieee519_2014 and ieee519_2022
    }
}

// Every figure of the 250-system example read back from the JSON text is the engine's figure.
TEST(EstimateJson, EveryFigureReadsBackAsTheEngines) {
    const std::string file = kExamples + "stress-250-systems.QLXProj";
    const auto e = estimateFile(file);
    const ProjectEstimate& estimate = e->estimate;
    // The example must hold 250 systems, or the per-system loop below would compare against the
    // wrong count.
    ASSERT_EQ(estimate.systems.size(), 250u);
    const std::string text = EstimateJson(file, e->loaded.project, estimate);
    // The command line writes the same text in pieces (over a megabyte here, so many pieces).
    std::ostringstream streamed;
    WriteEstimateJson(streamed, file, e->loaded.project, estimate);
    ASSERT_GT(text.size(), 1'000'000u);
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing both megabyte-long texts,
    // as EXPECT_EQ would.
    EXPECT_TRUE(streamed.str() == text);
    const QJsonObject root = parse(text).object();

    EXPECT_EQ(root["file"].toString().toStdString(), file);
    EXPECT_EQ(root["units"].toString(), e->loaded.project.PowerUnitsKW ? "kW" : "HP");
    EXPECT_EQ(root["message"].toString().toStdString(), estimate.message);
    EXPECT_EQ(root["errors"].toArray().size(), static_cast<qsizetype>(estimate.errors.size()));

    const SupplyInputs& s = estimate.supply;
    const QJsonObject supply = root["supply"].toObject();
    const std::pair<const char*, double> supplyFigures[] = {
        {"kva1", s.KVA1}, {"v1", s.V1},     {"z1", s.Z1},
        {"isc1", s.ISC1}, {"kva2", s.KVA2}, {"v2", s.V2},
        {"z2", s.Z2},     {"isc2", s.ISC2}, {"frequency", s.LineFrequency}};
    // Supply figures are compared as doubles with exact equality, so any rounding in writing them
    // fails.
    for (const auto& [name, value] : supplyFigures)
        EXPECT_EQ(supply[name].toDouble(), value) << name;
    EXPECT_EQ(supply["mode"].toString(), s.kvaMode() ? "kVA" : "Isc");

    const NetworkQuantities& n = estimate.network;
    const QJsonObject network = root["network"].toObject();
    expectFloat(network["pcc1"]["rated_amps"], n.UtilityRatedAmps, "pcc1.rated_amps");
    expectFloat(network["pcc1"]["short_circuit_amps"], n.UtilityShortCircuitAmps, "pcc1.short_circuit_amps");
    expectFloat(network["pcc1"]["inductance_uh"], n.UtilityInductanceMicroH, "pcc1.inductance_uh");
    expectFloat(network["pcc2"]["rated_amps"], n.CustomerRatedAmps, "pcc2.rated_amps");
    expectFloat(network["pcc2"]["short_circuit_amps"], n.CustomerShortCircuitAmps, "pcc2.short_circuit_amps");
    expectFloat(network["pcc2"]["inductance_uh"], n.CustomerInductanceMicroH, "pcc2.inductance_uh");

    const QJsonArray systems = root["systems"].toArray();
    ASSERT_EQ(systems.size(), 250);
    for (qsizetype i = 0; i < systems.size(); ++i) {
        // The JSON systems are expected in the same order as estimate.systems, since index i is
        // used for both.
        const SystemEstimate& se = estimate.systems[static_cast<size_t>(i)];
        const DriveSystem& d = se.system;
        const QJsonObject o = systems.at(i).toObject();
        const std::string where = "systems[" + std::to_string(i) + "]";
        EXPECT_EQ(o["index"].toInt(), se.index) << where;
        EXPECT_EQ(o["name"].toString().toStdString(), d.description) << where;
        EXPECT_EQ(o["description"].toString().toStdString(), se.description) << where;
        EXPECT_EQ(o["catalog"].toString().toStdString(), d.catalogNumber) << where;
        EXPECT_EQ(o["config_code"].toInt(), d.configurationCode) << where;
        EXPECT_EQ(o["series"].toInt(), d.seriesCode) << where;
        EXPECT_EQ(o["count"].toInt(), d.unitCount) << where;
        EXPECT_EQ(o["motor_hp"].toDouble(), d.motorHp) << where;
        EXPECT_EQ(o["motor_kw"].toDouble(), d.motorKw) << where;
        EXPECT_EQ(o["efficiency"].toDouble(), d.motorEfficiency) << where;
        expectFloat(o["input_kw"], se.inputKw, where + ".input_kw");
        expectFloat(o["rsc"], se.rsc, where + ".rsc");
        expectPcc(o["pcc1"].toObject(), se.pcc[0], false, where + ".pcc1");
        expectPcc(o["pcc2"].toObject(), se.pcc[1], false, where + ".pcc2");
        // Stops after the first system with a failure, so one fault does not print up to 250 times
        // its messages.
        if (::testing::Test::HasFailure())
            break; // one broken system tells enough
    }

    const QJsonObject totals = root["totals"].toObject();
    EXPECT_EQ(totals["total_load"].toDouble(), estimate.totalLoad);
    expectPcc(totals["pcc1"].toObject(), estimate.totals[0], true, "totals.pcc1");
    expectPcc(totals["pcc2"].toObject(), estimate.totals[1], true, "totals.pcc2");
}

// The JSON text without its "ieee519_2014" members (objects of objects and arrays, no strings
// with brackets), each taken out with the comma that follows it.
std::string withoutIeee519ByOrderMembers(std::string text) {
    // Each key is searched from the start of the text again, since the previous match has been
    // erased.
    for (const std::string key : {"\"ieee519_2014\":", "\"ieee519_2022\":"})
        for (size_t at; (at = text.find(key)) != std::string::npos;) {
            // Scanning starts at the value's opening brace and counts braces until the depth drops
            // back to zero. The closing brace is consumed by ++end, so end stops just past it, and
            // one following comma is taken too. This works because the values hold no brackets
            // inside strings.
            size_t end = at + key.size();
            int depth = 0;
            do {
                depth += text[end] == '{' ? 1 : text[end] == '}' ? -1 : 0;
                ++end;
            } while (depth > 0 && end < text.size());
            if (end < text.size() && text[end] == ',')
                ++end;
            text.erase(at, end - at);
        }
    return text;
}

// The text is the one the program has always written, member order and number forms included
// (the expected files were written by the earlier QJsonDocument-based output); the IEEE 519 checks by
// order of both editions were added beside the existing members later and are checked in CliTest and
// below.
TEST(EstimateJson, TextIsUnchanged) {
    // Each fixture name gives both the project file and its expected .json; only the bare file
    // name goes into EstimateJson, so the "file" member matches the stored text.
    for (const char* name : {"six-pulse-example", "active-filter", "isc-mode-kw-preexisting"}) {
        const std::string file = std::string(name) + ".QLXProj";
        const auto e = estimateFile(kFixtures + file);
        const std::string text = EstimateJson(file, e->loaded.project, e->estimate);
        // one check at each point of every system and of the totals
        size_t checks = 0;
        for (const char* key : {"\"ieee519_2014\":", "\"ieee519_2022\":"})
            for (size_t at = 0; (at = text.find(key, at)) != std::string::npos; ++at)
                ++checks;
        // There are two editions, two points (pcc1 and pcc2), and each system plus the totals;
        // with 3 systems that is 2 × 2 × 4 = 16 checks.
        EXPECT_EQ(checks, 2 * 2 * (e->estimate.systems.size() + 1)) << name;
        // Once both edition checks are removed, the text must match the expected file byte for
        // byte, including member order and number forms.
        EXPECT_EQ(withoutIeee519ByOrderMembers(text), readFile(kFixtures + std::string(name) + ".json"))
            << name;
    }
}

// Beside "ieee519_2014" every point of the totals and of every system holds "ieee519_2022" with the
// same members: the same class, TDD, voltage limits and voltage figures, the 2022 current limits (even
// orders 2, 4, 6 at half, above the 6th at the whole odd limit of their range) and what follows from them.
TEST(EstimateJson, The2022CheckStandsBesideThe2014OneWithTheSameMembers) {
    const auto e = estimateFile(kFixtures + "six-pulse-example.QLXProj");
    const QJsonObject root = parse(EstimateJson("six.QLXProj", e->loaded.project, e->estimate)).object();
    std::vector<std::pair<std::string, QJsonObject>> points;
    for (const char* pcc : {"pcc1", "pcc2"}) {
        // Gathers the totals point and every system point for each connection point, so the
        // comparisons below cover all of them.
        points.emplace_back(std::string("totals ") + pcc, root["totals"][pcc].toObject());
        for (const QJsonValue system : root["systems"].toArray())
            points.emplace_back(std::string("system ") + pcc, system[pcc].toObject());
    }
    for (const auto& [where, point] : points) {
        const QJsonObject y2014 = point["ieee519_2014"].toObject();
        const QJsonObject y2022 = point["ieee519_2022"].toObject();
        // Both editions must have the same keys in the same order before any value is compared.
        ASSERT_EQ(y2014.keys(), y2022.keys()) << where;
        for (const char* same :
             {"bus_volts", "class_boundary", "isc_to_load_class", "tdd", "tdd_limit", "tdd_over",
              "voltage_limits", "voltage_margins", "voltage_thd", "voltage_thd_over", "scope"})
            EXPECT_EQ(y2014[same], y2022[same]) << where << " " << same;
        const QJsonArray limits2014 = y2014["current_limits"].toArray();
        const QJsonArray limits2022 = y2022["current_limits"].toArray();
        // There are 49 entries, one per order from 2 to 50, so order n sits at index n - 2.
        ASSERT_EQ(limits2022.size(), 49) << where;
        for (int order = 2; order <= 50; ++order) {
            // The 2022 limit as a multiple of the 2014 one: order 9 gives 1.0, order 4 gives 2.0,
            // order 8 gives 4.0.
            const double share2022 = order % 2 == 1 ? 1.0 : order <= 6 ? 2.0 : 4.0; // against 2014
            EXPECT_NEAR(limits2022.at(order - 2).toDouble(), share2022 * limits2014.at(order - 2).toDouble(),
                        1e-6)
                << where << " order " << order;
        }
    }
}

// Totals whose Isc/IL is no positive finite number (here none were estimated) have no class: the
// check says so instead of judging in the loosest class.
TEST(EstimateJson, IscToLoadWithoutClassIsAnError) {
    ProjectEstimate estimate;
    // Only the pcc2 totals get an infinite Isc/IL. The pcc1 totals keep the value of a
    // default-constructed ProjectEstimate, and the loop below expects the same error for both.
    estimate.totals[1].iscToLoad = std::numeric_limits<float>::infinity();
    // An empty Project and an estimate with no systems still give a full totals section.
    const QJsonObject root = parse(EstimateJson("none.QLXProj", Project{}, estimate)).object();
    // the voltage is still judged, on the 13.8 kV and 480 V buses
    for (auto [pcc, thdLimit] : {std::pair{"pcc1", 5.0}, std::pair{"pcc2", 8.0}}) {
        const QJsonObject check = root["totals"][pcc]["ieee519_2014"].toObject();
        EXPECT_EQ(check["error"].toString(), "Isc/IL is not a positive finite number") << pcc;
        EXPECT_TRUE(check["verdict"].isNull()) << pcc;
        EXPECT_TRUE(check["isc_to_load_class"].isNull()) << pcc;
        EXPECT_TRUE(check["tdd_limit"].isNull()) << pcc;
        const QJsonArray limits = check["current_limits"].toArray();
        ASSERT_EQ(limits.size(), 49) << pcc;
        // Index 3 is order 5. With no class there is no current limit, so both the limit and its
        // margin are null, while the voltage limit is still a number.
        EXPECT_TRUE(limits.at(3).isNull()) << pcc;
        EXPECT_TRUE(check["current_margins"].toArray().at(3).isNull()) << pcc;
        EXPECT_EQ(check["voltage_limits"]["thd_percent"].toDouble(), thdLimit) << pcc;
    }
}

// Names, descriptions and the file's own name may hold anything a user can type.
TEST(EstimateJson, HostileNamesStayValidJson) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quellix-cli-json-test";
    std::filesystem::create_directories(dir);
    // The file name holds a quote, a backslash and a UTF-8 é, so the "file" member must escape it
    // and keep its bytes.
    const std::string path = (dir / "odd \"name\" \\ \xC3\xA9.QLXProj").string();
    std::string project = readFile(kFixtures + "six-pulse-example.QLXProj");
    // The file is Windows-1252: 0xE9 is "é", 0x80 "€".
    const std::string hostileName = "Say \"hi\" \\ C:\\x\t\x01 caf\xE9 \x80 }]";
    // Replaces exactly the 10 characters "APP=Pump 1" in the first system's line with the hostile
    // name. The name holds a tab, byte 0x01, Windows-1252 bytes and closing brackets.
    const size_t at = project.find("APP=Pump 1");
    ASSERT_NE(at, std::string::npos);
    project.replace(at, 10, "APP=" + hostileName);
    std::ofstream(path, std::ios::binary) << project;

    MemorySettingsStore settings;
    std::ostringstream out, err;
    // Runs the real command line with a fixed NumberFormat and a fixed date string, so the output
    // does not depend on the machine. Exit code 0 is required, and err is printed if it fails.
    ASSERT_EQ(RunCli({"estimate", path, "--json"}, out, err, settings, NumberFormat{}, "12/12/2026"), 0)
        << err.str();
    const QJsonObject root = parse(out.str()).object();
    EXPECT_EQ(root["file"].toString(), QString::fromStdString(path));
    // The name comes back with its quotes, backslashes, tab and control byte intact, and with the
    // Windows-1252 bytes turned into UTF-8. The closing brackets stay text inside the string.
    EXPECT_EQ(root["systems"][0]["name"].toString().toStdString(), "Say \"hi\" \\ C:\\x\t\x01 café € }]");
    EXPECT_EQ(root["systems"][0]["description"].toString(), "Alder Drive - 6 Pulse");
    // Removes the project file; the temporary directory is left in place and reused by later runs.
    std::filesystem::remove(path);
}

} // namespace
