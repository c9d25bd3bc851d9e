/*
 * Estimates the harmonic currents, voltages and distortion of drive systems at three points of
 * common coupling and totals them over a project, writing everything into the shared Results. An
 * estimation clears the slot and summary figures, prepares the supply (inputs, network, voltage
 * ratio), then estimateCurrents fills per-order currents from an interpolated spectrum and
 * completeSystemFigures derives percentages, voltages, distortion, ratios and compliance from
 * them. A totals run adds each system's PCC1 and PCC2 currents into TotalSlot, then completeTotals
 * derives the project figures and transformer loading. CalculationFault is caught at each entry
 * point, leaving what was computed before it; m_supplyReadForTotals lets the systems of one totals
 * run skip rereading the supply.
 */
#include "core/HarmonicEngine.h"

#include "core/CalculationFault.h"
#include "core/MotorData.h"
#include "core/Network.h"
#include "core/NumberFormat.h"
#include "core/SupplyFields.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace quellix {

// Several application types share a result slot (types 2 and 3 both use slot 2, 6 and 7 slot 5);
// an invalid type gives -1, which every caller treats as nothing to estimate.
int ConfigSlot(int applicationType) {
    static constexpr int slots[kApplicationTypeCount] = {0, 1, 2, 2, 3, 4, 5, 5, 8, 7, 9, 11, 12, 13};
    if (!IsValidApplicationType(applicationType))
        return -1;
    return slots[applicationType];
}

namespace {

constexpr size_t idx(int i) {
    return static_cast<size_t>(i);
}

// The source inductance a point of common coupling sees.
float inductanceAt(const NetworkQuantities& network, int pcc) {
    // PCC1 sees the utility inductance, PCC2 the customer's, and any other value is treated as
    // PCC3.
    switch (pcc) {
    case PCC1:
        return network.UtilityInductanceMicroH;
    case PCC2:
        return network.CustomerInductanceMicroH;
    default:
        return network.Pcc3InductanceMicroH;
    }
}

// The first entry whose kVA is at least the input wins: 800 kVA gives 0.12, 1200 gives 0.15, 0 or
// less gives 0.08, and anything above 1500 falls through to 0.15.
float eddyLossFactor(double kva) {
    struct Pair {
        double kva;
        float factor;
    };
    static constexpr Pair table[] = {{0, 0.08f}, {1000, 0.12f}, {1500, 0.15f}};
    for (const Pair& pair : table)
        if (kva <= pair.kva)
            return pair.factor;
    return 0.15f;
}

} // namespace

HarmonicEngine::HarmonicEngine(const Project& project, const VoltageLimits& limits, Results& results,
                               Messages& messages)
    : m_project(project), m_limits(limits), m_results(results), m_messages(messages) {}

void HarmonicEngine::readSupply() {
    m_supply = SupplyInputsOf(m_project.customer);
}

void HarmonicEngine::updateNetworkModel() {
    readSupply();
    try {
        DeriveNetwork(m_supply, m_results.network);
    } catch (const CalculationFault&) {
        // The input ranges keep every divisor positive; should one still be zero, the network keeps
        // what it had and the next estimation reports nothing for it.
    }
    updateConsistencyMessage();
}

void HarmonicEngine::clearSlotResults() {
    Results& r = m_results;
    // writtenSlots is a bit mask that estimateCurrents sets, one bit per slot it has written.
    const unsigned written = r.writtenSlots;
    if (written == 0)
        return;
    // Slots nobody wrote are zero already. A slot's rows of one point of common coupling lie side
    // by side, so several written slots are cleared at once.
    const bool oneSlot = (written & (written - 1)) == 0;
    const int first = oneSlot ? std::countr_zero(written) : 0;
    const int count = oneSlot ? 1 : kSystemSlots;
    for (SlotArray* array :
         {&r.HarmonicAmps, &r.HarmonicPercent, &r.WeightedHarmonic, &r.HarmonicVolts, &r.HarmonicVoltPercent})
        for (auto& slots : *array)
            std::fill_n(slots.begin() + first, count, OrderArray{});
    r.writtenSlots = 0;
}

void HarmonicEngine::clearSystemSummary() {
    Results& r = m_results;
    r.system = SystemSummary{};
    r.SlotInputKw.fill(0);
    r.SlotFundamentalAmps.fill(0);
    r.SlotShortCircuitRatio.fill(0);
    for (auto* perPcc : {&r.SlotHarmonicAmps, &r.SlotRmsAmps, &r.SlotSpectrumThd, &r.SlotCurrentThd,
                         &r.SlotHarmonicVolts, &r.SlotVoltageThd, &r.SlotIscToLoad})
        for (auto& slots : *perPcc)
            slots.fill(0);
}

// Only the TotalSlot rows and the totals and their compliance are cleared; each system's own slot
// figures stay.
void HarmonicEngine::clearProjectTotals() {
    Results& r = m_results;
    for (SlotArray* array :
         {&r.HarmonicAmps, &r.HarmonicPercent, &r.WeightedHarmonic, &r.HarmonicVolts, &r.HarmonicVoltPercent})
        for (int pcc = 0; pcc < kPccCount; ++pcc)
            (*array)[idx(pcc)][TotalSlot].fill(0.0f);
    r.totals = ProjectTotals{};
    r.totalCompliance = ComplianceSet{};
}

bool HarmonicEngine::estimateSystem(int systemIndex) {
    // An index outside 1..kMaxSystems passes nullptr, so the supply is still prepared and the
    // loading updated, but no system is estimated.
    const bool inRange = systemIndex >= 1 && systemIndex <= kMaxSystems;
    return calculate(inRange ? &m_project.Systems[idx(systemIndex)] : nullptr);
}

bool HarmonicEngine::estimateRecord(const DriveSystem& system) {
    return calculate(&system);
}

bool HarmonicEngine::calculate(const DriveSystem* system) {
    // Clearing comes before any arithmetic so that a fault partway leaves zeros, not figures of an
    // earlier estimation.
    m_results.systemCompliance = ComplianceSet{};
    clearSlotResults();
    clearSystemSummary();

    bool completed = false;
    try {
        prepareSupply();
        if (system)
            estimate(*system);
        completed = true;
    } catch (const CalculationFault&) {
        // A fault ends the estimation where it stands; what was computed stays, the rest is zero.
    }
    // Loading is refreshed only after a completed estimation; on a fault the previous loading
    // stays.
    if (completed)
        updateTransformerLoading();
    updateConsistencyMessage();
    return completed;
}

void HarmonicEngine::prepareSupply() {
    // Inside a totals run the inputs were read once for all systems; they cannot change there.
    if (!m_supplyReadForTotals) {
        readSupply();
        DeriveNetwork(m_supply, m_results.network);
    }
    m_results.network.VoltageRatio = Single(CheckedDiv(m_supply.V2, m_supply.V1));
}

// A system whose configuration has no slot counts as completed without writing anything.
bool HarmonicEngine::tryEstimateCurrents(const DriveSystem& system) {
    try {
        prepareSupply();
        if (const int s = ConfigSlot(system.configurationCode); s >= 0)
            estimateCurrents(system, s);
        return true;
    } catch (const CalculationFault&) {
        return false;
    }
}

void HarmonicEngine::estimateCurrentsForTotals(const DriveSystem& system) {
    // A completed estimation writes every current of its slot, so the slot needs no clearing.
    if (tryEstimateCurrents(system))
        return;
    // A fault stops it partway over what an earlier system left in the slot: the system adds what
    // it computed up to the fault and zeros after it, as from a cleared slot. Estimating again from
    // a cleared slot stops at the same point.
    clearSlotResults();
    // The result of this second attempt is not needed: either way the slot holds what it computed,
    // from zeros.
    tryEstimateCurrents(system);
}

void HarmonicEngine::estimate(const DriveSystem& system) {
    // An invalid configuration skips both halves, so the cleared slot and summary stay zero.
    const int s = ConfigSlot(system.configurationCode);
    if (s < 0)
        return;
    estimateCurrents(system, s);
    completeSystemFigures(s);
}

void HarmonicEngine::estimateCurrents(const DriveSystem& system, int s) {
    const int code = system.configurationCode;
    Results& r = m_results;
    const NetworkQuantities& net = r.network;
    const long double V2 = m_supply.V2;
    const double f = m_supply.LineFrequency;
    const long double ratio = net.VoltageRatio;
    // The slot is marked before any arithmetic so that a fault partway still gets it cleared by
    // the next clearSlotResults.
    r.writtenSlots |= 1u << s;

    // Input kW is motor kW over efficiency, then times the unit count, rounded to float after each
    // step: 100 kW at 0.92 for one unit gives about 108.7 kW.
    r.SlotInputKw[idx(s)] = Single(CheckedDiv(system.motorKw, system.motorEfficiency));
    r.SlotInputKw[idx(s)] = Single(static_cast<long double>(r.SlotInputKw[idx(s)]) * system.unitCount);
    const long double inputKw = r.SlotInputKw[idx(s)];

    float I1;
    // A linear load uses the motor power factor for its horsepower; every other configuration uses
    // the fixed product 0.96 × 0.97. Example: 108.7 kW at 480 V gives 108700 / (1.732 × 480 ×
    // 0.9312) ≈ 140.4 A.
    if (code == AppLinearLoad)
        I1 = Single(CheckedDiv(inputKw * 1000.0L, MotorPowerFactor(system.motorHp) * kSqrt3 * V2));
    else
        I1 = Single(CheckedDiv(inputKw * 1000.0L, kSqrt3 * V2 * 0.96L * 0.97L));
    r.SlotFundamentalAmps[idx(s)] = I1;

    // Source short-circuit amps come from the customer inductance in microhenries, V2 / (√3 · 2πf
    // · L); their ratio to I1 selects the spectrum.
    const long double sourceAmps =
        CheckedDiv(V2, kSqrt3 * 2.0L * kPi * f * net.CustomerInductanceMicroH * 1.0e-6L);
    const float rsc = Single(CheckedDiv(sourceAmps, I1));
    r.SlotShortCircuitRatio[idx(s)] = rsc;

    auto& pcc2Percent = r.HarmonicPercent[PCC2][idx(s)];
    // The interpolated percentages land in the PCC2 percent row and drive every harmonic current
    // below.
    m_spectra.InterpolateSpectrum(code, rsc, pcc2Percent);

    auto& pcc1 = r.HarmonicAmps[PCC1][idx(s)];
    auto& pcc2 = r.HarmonicAmps[PCC2][idx(s)];
    auto& pcc3 = r.HarmonicAmps[PCC3][idx(s)]; // PCC3 carries the PCC2 spectrum and fundamental
    pcc2[1] = I1;
    // PCC1 currents are the PCC2 currents scaled by the voltage ratio V2/V1.
    pcc1[1] = Single(I1 * ratio);
    pcc3[1] = I1;
    // The percentage, I1 and the ratio are floats, so both products are exact in double and the
    // quotient by 100 lies too far from any halfway point between two floats for rounding it to
    // double first to matter: each stored current is the float the extended-precision expression
    // rounds to.
    const double fundamental = I1;
    const double pcc1Ratio = net.VoltageRatio;
    // Example: a 30 % order on 140 A gives 42 A at PCC2 and PCC3, and 42 A times the ratio at
    // PCC1.
    for (size_t h = 2; h <= kHarmonicOrders; ++h) {
        const float a = SingleOf(pcc2Percent[h] * fundamental / 100.0);
        pcc2[h] = a;
        pcc3[h] = a;
        pcc1[h] = SingleOf(pcc1Ratio * a);
    }
}

void HarmonicEngine::completeSystemFigures(int s) {
    Results& r = m_results;
    const NetworkQuantities& net = r.network;
    const long double V1 = m_supply.V1;
    const long double V2 = m_supply.V2;
    const double f = m_supply.LineFrequency;
    auto& amps = r.HarmonicAmps;
    auto& pct = r.HarmonicPercent;
    auto& weighted = r.WeightedHarmonic;
    const float I1 = amps[PCC2][idx(s)][1];
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        // Order 1 is 100 % by definition at every point; the harmonic loop starts at order 2.
        pct[idx(pcc)][idx(s)][1] = 100.0f;
        weighted[idx(pcc)][idx(s)][1] = 100.0f;
    }

    std::array<long double, kPccCount> thdSum{}, harmonicSum{}, rmsSum{};
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        const long double a1 = amps[idx(pcc)][idx(s)][1];
        // The RMS sums start from the fundamental squared; the harmonic sums added later hold
        // orders 2 and up only.
        rmsSum[idx(pcc)] = a1 * a1;
    }

    const float a1Fundamental = amps[PCC1][idx(s)][1];
    for (int h = 2; h <= kHarmonicOrders; ++h) {
        const size_t hh = idx(h);
        const long double p = pct[PCC2][idx(s)][hh];
        weighted[PCC2][idx(s)][hh] = Single(h * p * p);
        const float a = amps[PCC2][idx(s)][hh];
        thdSum[PCC2] += p * p;
        harmonicSum[PCC2] += static_cast<long double>(a) * a;

        const float a1 = amps[PCC1][idx(s)][hh];
        // PCC1 percentages are recomputed from the PCC1 currents against the PCC1 fundamental
        // rather than copied from PCC2.
        const float p1 = Single(CheckedDiv(100.0L * a1, a1Fundamental));
        pct[PCC1][idx(s)][hh] = p1;
        weighted[PCC1][idx(s)][hh] = Single(static_cast<long double>(h) * p1 * p1);
        thdSum[PCC1] += static_cast<long double>(p1) * p1;
        harmonicSum[PCC1] += static_cast<long double>(a1) * a1;
    }
    for (int pcc : {PCC1, PCC2})
        rmsSum[idx(pcc)] += harmonicSum[idx(pcc)];

    // Harmonic amps are the root-sum-square of orders 2 and up, RMS adds the fundamental, and
    // current THD is 100 × harmonic / fundamental: 42 A on 140 A gives 30 %.
    for (int pcc : {PCC1, PCC2}) {
        r.SlotHarmonicAmps[idx(pcc)][idx(s)] = Single(CheckedSqrt(harmonicSum[idx(pcc)]));
        r.SlotRmsAmps[idx(pcc)][idx(s)] = Single(CheckedSqrt(rmsSum[idx(pcc)]));
        r.SlotSpectrumThd[idx(pcc)][idx(s)] = Single(CheckedSqrt(thdSum[idx(pcc)]));
        r.SlotCurrentThd[idx(pcc)][idx(s)] =
            Single(CheckedDiv(100.0L * r.SlotHarmonicAmps[idx(pcc)][idx(s)], amps[idx(pcc)][idx(s)][1]));
    }

    for (int pcc : {PCC1, PCC2}) {
        auto& volts = r.HarmonicVolts[idx(pcc)][idx(s)];
        auto& voltPct = r.HarmonicVoltPercent[idx(pcc)][idx(s)];
        // Per-order voltage is current × the order-1 reactance × order, since reactance grows with
        // order; the phase voltage of 480 V is 277.1 V, and 2.771 V of harmonic voltage there is 1
        // %.
        const long double phaseVolts = (pcc == PCC1 ? V1 : V2) / kSqrt3;
        const long double reactance = HarmonicVoltage(1.0L, f, 1, inductanceAt(net, pcc)); // ohms at order 1
        volts[1] = Single(phaseVolts);
        voltPct[1] = 100.0f;
        const long double percentPerVolt = CheckedDiv(100.0L, volts[1]);
        long double voltSum = 0, voltPctSum = 0;
        for (int h = 2; h <= kHarmonicOrders; ++h) {
            const size_t hh = idx(h);
            volts[hh] = Single(amps[idx(pcc)][idx(s)][hh] * reactance * h);
            voltPct[hh] = Single(volts[hh] * percentPerVolt);
            voltSum += static_cast<long double>(volts[hh]) * volts[hh];
            voltPctSum += static_cast<long double>(voltPct[hh]) * voltPct[hh];
        }
        r.SlotHarmonicVolts[idx(pcc)][idx(s)] = Single(CheckedSqrt(voltSum));
        r.SlotVoltageThd[idx(pcc)][idx(s)] = Single(CheckedSqrt(voltPctSum));
    }

    // PCC3 is computed with the PCC2 spectrum, fundamental and inductance: it equals PCC2.
    for (SlotArray* array :
         {&r.HarmonicPercent, &r.WeightedHarmonic, &r.HarmonicVolts, &r.HarmonicVoltPercent})
        (*array)[PCC3][idx(s)] = (*array)[PCC2][idx(s)];
    for (auto* perPcc : {&r.SlotHarmonicAmps, &r.SlotRmsAmps, &r.SlotSpectrumThd, &r.SlotCurrentThd,
                         &r.SlotHarmonicVolts, &r.SlotVoltageThd})
        (*perPcc)[PCC3][idx(s)] = (*perPcc)[PCC2][idx(s)];

    // Each ratio divides the point's short-circuit amps by its own fundamental, so PCC1 uses the
    // ratio-scaled current.
    r.SlotIscToLoad[PCC1][idx(s)] = Single(CheckedDiv(net.UtilityShortCircuitAmps, amps[PCC1][idx(s)][1]));
    r.SlotIscToLoad[PCC2][idx(s)] = Single(CheckedDiv(net.CustomerShortCircuitAmps, I1));
    r.SlotIscToLoad[PCC3][idx(s)] = r.SlotIscToLoad[PCC2][idx(s)];

    SystemSummary& sum = r.system;
    // The summary copies the figures of slot s, so it always shows the system estimated last.
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        const size_t p = idx(pcc);
        sum.SystemFundamentalAmps[p] = amps[p][idx(s)][1];
        sum.SystemHarmonicAmps[p] = r.SlotHarmonicAmps[p][idx(s)];
        sum.SystemCurrentThd[p] = r.SlotCurrentThd[p][idx(s)];
        sum.SystemRmsAmps[p] = r.SlotRmsAmps[p][idx(s)];
        sum.SystemPhaseVolts[p] = r.HarmonicVolts[p][idx(s)][1];
        sum.SystemHarmonicVolts[p] = r.SlotHarmonicVolts[p][idx(s)];
        sum.SystemVoltageThd[p] = r.SlotVoltageThd[p][idx(s)];
        sum.SystemIscToLoad[p] = r.SlotIscToLoad[p][idx(s)];
    }

    std::array<PccComplianceInput, kPccCount> input;
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        const size_t p = idx(pcc);
        input[p] = {sum.SystemIscToLoad[p],       sum.SystemCurrentThd[p], sum.SystemVoltageThd[p],
                    r.SlotSpectrumThd[p][idx(s)], &pct[p][idx(s)],         &weighted[p][idx(s)]};
    }
    EvaluateCompliance(input, m_limits, r.systemCompliance);
}

TotalsOutcome HarmonicEngine::calculateProjectTotals() {
    // Totals are cleared first so that a fault or an empty project leaves no earlier totals
    // behind.
    clearProjectTotals();
    if (m_project.NumSystems <= 0) {
        // Nothing loads the transformers: no figure of an earlier project may survive.
        m_results.loading = TransformerLoading{};
        updateConsistencyMessage();
        return TotalsOutcome::NoSystems;
    }

    TotalsOutcome outcome = TotalsOutcome::Completed;
    try {
        computeTotals();
    } catch (const CalculationFault&) {
        // Only faults reaching this handler show the message; faults inside single-system
        // estimations are caught inside them.
        m_messages.information(kCalculationError0001);
        outcome = TotalsOutcome::Failed;
    }
    // Reset even after a fault so that later single estimations read the supply again.
    m_supplyReadForTotals = false;
    updateConsistencyMessage();
    return outcome;
}

void HarmonicEngine::computeTotals() {
    Results& r = m_results;
    // The existing load is computed before any system so that a fault in it ends the run with no
    // system added.
    const PreExistingInputs existing = PreExistingInputsOf(m_project.customer);
    existingLoad(existing);

    auto& amps = r.HarmonicAmps;
    const int count = std::min(m_project.NumSystems, kMaxSystems);
    readSupply();
    bool networkDerived = true;
    try {
        DeriveNetwork(m_supply, r.network);
    } catch (const CalculationFault&) {
        networkDerived = false; // each system then faults on its own, as it would reading the inputs
    }
    m_supplyReadForTotals = networkDerived;
    for (int i = 1; i <= count; ++i) {
        // The totals take only the currents of a system. The last one is estimated in full, which
        // leaves the single-system results as estimating every system in full would.
        if (i < count)
            estimateCurrentsForTotals(m_project.Systems[idx(i)]);
        else
            estimateSystem(i);
        // The slot is looked up again and added right after each system is estimated, because two
        // systems sharing a slot overwrite each other's currents.
        const int s = ConfigSlot(m_project.Systems[idx(i)].configurationCode);
        if (s < 0)
            continue;
        for (int pcc : {PCC1, PCC2}) {
            OrderArray& total = amps[idx(pcc)][TotalSlot];
            const OrderArray& system = amps[idx(pcc)][idx(s)];
            // Only PCC1 and PCC2 are added; completeTotals copies PCC2 into PCC3.
            for (size_t h = 1; h <= kHarmonicOrders; ++h)
                total[h] += system[h];
        }
    }
    // The existing load only needs V2 once the systems have read the supply inputs.
    m_supplyReadForTotals = false;
    completeTotals(existing);
}

// Unlike calculateProjectTotals, an empty project here leaves the transformer loading and
// consistency message as they were.
TotalsOutcome HarmonicEngine::totalsFromCurrents(const OrderArray& pcc1, const OrderArray& pcc2) {
    clearProjectTotals();
    if (m_project.NumSystems <= 0)
        return TotalsOutcome::NoSystems;
    Results& r = m_results;
    TotalsOutcome outcome = TotalsOutcome::Completed;
    try {
        const PreExistingInputs existing = PreExistingInputsOf(m_project.customer);
        existingLoad(existing);
        readSupply();
        DeriveNetwork(m_supply, r.network);
        r.network.VoltageRatio = Single(CheckedDiv(m_supply.V2, m_supply.V1));
        r.HarmonicAmps[PCC1][TotalSlot] = pcc1;
        r.HarmonicAmps[PCC2][TotalSlot] = pcc2;
        completeTotals(existing);
    } catch (const CalculationFault&) {
        outcome = TotalsOutcome::Failed;
    }
    updateConsistencyMessage();
    return outcome;
}

void HarmonicEngine::existingLoad(const PreExistingInputs& existing) {
    ProjectTotals& t = m_results.totals;
    const long double rms = existing.ExistingRmsAmps;
    // Existing harmonic amps are the current THD share of the RMS, and the fundamental is what
    // remains: 100 A RMS at 30 % gives 30 A harmonic and about 95.4 A fundamental.
    const long double existingHarmonic = existing.ExistingCurrentThd / 100.0L * rms;
    t.ExistingFundamentalAmps =
        static_cast<double>(CheckedSqrt(rms * rms - existingHarmonic * existingHarmonic));
    t.ExistingHarmonicAmps = static_cast<double>(existingHarmonic);
}

void HarmonicEngine::completeTotals(const PreExistingInputs& existing) {
    Results& r = m_results;
    ProjectTotals& t = r.totals;
    auto& amps = r.HarmonicAmps;
    const int count = std::min(m_project.NumSystems, kMaxSystems);
    // Every system's PCC3 currents are its PCC2 currents, so their sums are too.
    amps[PCC3][TotalSlot] = amps[PCC2][TotalSlot];

    // Example: 95.4 A of existing fundamental at 480 V gives about 79.3 kVA.
    t.ExistingKva = static_cast<double>(kSqrt3 * t.ExistingFundamentalAmps * m_supply.V2 / 1000.0L);

    const NetworkQuantities& net = r.network;
    const long double ratio = net.VoltageRatio;
    // The existing load sits on the customer side, so at PCC1 it is scaled by the voltage ratio
    // like the system currents.
    t.TotalFundamentalAmps[PCC1] = Single(amps[PCC1][TotalSlot][1] + t.ExistingFundamentalAmps * ratio);
    t.TotalFundamentalAmps[PCC2] = Single(amps[PCC2][TotalSlot][1] + t.ExistingFundamentalAmps);
    t.TotalFundamentalAmps[PCC3] = t.TotalFundamentalAmps[PCC2];

    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        const size_t p = idx(pcc);
        auto& percent = r.HarmonicPercent[p][TotalSlot];
        auto& weighted = r.WeightedHarmonic[p][TotalSlot];
        for (int h = 1; h <= kHarmonicOrders; ++h) {
            const size_t hh = idx(h);
            // Order 1 is also divided by the total fundamental, which includes the existing load,
            // so it falls below 100 % whenever an existing load is present.
            percent[hh] = Single(CheckedDiv(amps[p][TotalSlot][hh], t.TotalFundamentalAmps[p]) * 100.0L);
            weighted[hh] = Single(static_cast<long double>(h) * percent[hh] * percent[hh]);
        }
        const long double existingAmps =
            pcc == PCC1 ? t.ExistingHarmonicAmps * ratio : t.ExistingHarmonicAmps;
        // The existing harmonic current and its THD seed the sums; the THD enters as given, in its
        // own percent, not rescaled to the total fundamental.
        long double harmonicSum = existingAmps * existingAmps;
        long double percentSum =
            static_cast<long double>(existing.ExistingCurrentThd) * existing.ExistingCurrentThd;
        for (int h = 2; h <= kHarmonicOrders; ++h) {
            const long double a = amps[p][TotalSlot][idx(h)];
            harmonicSum += a * a;
            percentSum += static_cast<long double>(percent[idx(h)]) * percent[idx(h)];
        }
        t.TotalHarmonicAmps[p] = Single(CheckedSqrt(harmonicSum));
        const long double harmonic = t.TotalHarmonicAmps[p];
        const long double fundamental = t.TotalFundamentalAmps[p];
        t.TotalRmsAmps[p] = Single(CheckedSqrt(harmonic * harmonic + fundamental * fundamental));
        t.TotalCurrentThd[p] = Single(CheckedSqrt(percentSum));
    }

    for (int pcc : {PCC1, PCC2}) {
        const auto& a = amps[idx(pcc)][TotalSlot];
        // K-factor is Σ(h·Ih/I1)² over Σ(Ih/I1)², with order 1 contributing 1 to each: a lone 5th
        // at 20 % gives 2 / 1.04 ≈ 1.923.
        long double numerator = 1, denominator = 1;
        for (int h = 2; h <= kHarmonicOrders; ++h) {
            const long double share = CheckedDiv(a[idx(h)], a[1]);
            numerator += (h * share) * (h * share);
            denominator += share * share;
        }
        t.TotalKFactor[idx(pcc)] = denominator > 0 ? Single(numerator / denominator) : 1.0f;
    }

    // This loop also fills the PCC3 voltage rows with the PCC3 inductance; only TotalVoltageThd
    // for PCC3 is then replaced by the PCC2 value.
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        const size_t p = idx(pcc);
        auto& volts = r.HarmonicVolts[p][TotalSlot];
        auto& voltPct = r.HarmonicVoltPercent[p][TotalSlot];
        volts[1] = Single((pcc == PCC1 ? m_supply.V1 : m_supply.V2) / kSqrt3);
        voltPct[1] = 100.0f;
        const long double reactance =
            HarmonicVoltage(1.0L, m_supply.LineFrequency, 1, inductanceAt(net, pcc));
        const long double percentPerVolt = CheckedDiv(100.0L, volts[1]);
        long double voltPctSum = 0;
        for (int h = 2; h <= kHarmonicOrders; ++h) {
            const size_t hh = idx(h);
            volts[hh] = Single(amps[p][TotalSlot][hh] * reactance * h);
            voltPct[hh] = Single(volts[hh] * percentPerVolt);
            voltPctSum += static_cast<long double>(voltPct[hh]) * voltPct[hh];
        }
        t.TotalVoltageThd[p] = Single(CheckedSqrt(voltPctSum));
    }
    t.TotalVoltageThd[PCC3] = t.TotalVoltageThd[PCC2];

    t.TotalIscToLoad[PCC1] = Single(CheckedDiv(net.UtilityShortCircuitAmps, t.TotalFundamentalAmps[PCC1]));
    t.TotalIscToLoad[PCC2] = Single(CheckedDiv(net.CustomerShortCircuitAmps, t.TotalFundamentalAmps[PCC2]));
    t.TotalIscToLoad[PCC3] = t.TotalIscToLoad[PCC2];

    const long double existingVthd = existing.ExistingVoltageThd;
    const long double thd1 = t.TotalVoltageThd[PCC1];
    const long double thd2 = t.TotalVoltageThd[PCC2];
    // The shown figure combines the existing voltage THD, scaled by the ratio at PCC1, with the
    // computed one as a root-sum-square: 3 % and 4 % give 5 %.
    t.TotalVoltageThdShown[PCC1] =
        Single(CheckedSqrt((existingVthd * ratio) * (existingVthd * ratio) + thd1 * thd1));
    t.TotalVoltageThdShown[PCC2] = Single(CheckedSqrt(existingVthd * existingVthd + thd2 * thd2));
    t.TotalVoltageThdShown[PCC3] = t.TotalVoltageThdShown[PCC2];

    // Loading must follow the K-factors and total fundamentals above, which it reads.
    updateTransformerLoading();

    long double load = 0;
    // Total load counts each system's units at motor kW or hp as PowerUnitsKW says, plus the
    // existing kVA, converted with KWtoHP when the units are hp.
    for (int i = 1; i <= count; ++i) {
        const DriveSystem& system = m_project.Systems[idx(i)];
        load += static_cast<long double>(system.unitCount) *
                (m_project.PowerUnitsKW ? system.motorKw : system.motorHp);
    }
    load += m_project.PowerUnitsKW ? t.ExistingKva : KWtoHP(t.ExistingKva);
    t.TotalLoad = static_cast<double>(load);

    std::array<PccComplianceInput, kPccCount> input;
    for (int pcc = 0; pcc < kPccCount; ++pcc) {
        const size_t p = idx(pcc);
        // The totals have no separate spectrum THD, so the current THD is passed in both places.
        input[p] = {t.TotalIscToLoad[p],
                    t.TotalCurrentThd[p],
                    t.TotalVoltageThd[p],
                    t.TotalCurrentThd[p],
                    &r.HarmonicPercent[p][TotalSlot],
                    &r.WeightedHarmonic[p][TotalSlot]};
    }
    EvaluateCompliance(input, m_limits, r.totalCompliance);
}

bool HarmonicEngine::updateTransformerLoading() {
    Results& r = m_results;
    TransformerLoading& loading = r.loading;
    bool completed = false;
    try {
        for (int transformer : {UtilityTransformer, UserTransformer}) {
            const size_t t = idx(transformer);
            const int pcc = transformer == UtilityTransformer ? PCC1 : PCC2;
            const double kva = transformer == UtilityTransformer ? m_supply.KVA1 : m_supply.KVA2;
            const float rated =
                transformer == UtilityTransformer ? r.network.UtilityRatedAmps : r.network.CustomerRatedAmps;
            // Derating is √((1 + P) / (K·P + 1)): P = 0.15 and K = 1.923 give about 0.945, so a
            // 1000 A transformer carries about 945 A before the load percent reaches 100.
            const long double P = loading.TransformerEddyLossFactor[t] = eddyLossFactor(kva);
            const long double K = loading.TransformerKFactor[t] = r.totals.TotalKFactor[idx(pcc)];
            loading.TransformerLoadAmps[t] = r.totals.TotalFundamentalAmps[idx(pcc)];
            loading.TransformerDerating[t] = Single(CheckedSqrt(CheckedDiv(1.0L + P, K * P + 1.0L)));
            loading.TransformerCapacityAmps[t] =
                Single(static_cast<long double>(loading.TransformerDerating[t]) * rated);
            loading.TransformerLoadPercent[t] = Single(
                CheckedDiv(loading.TransformerLoadAmps[t], loading.TransformerCapacityAmps[t]) * 100.0L);
        }
        completed = true;
    } catch (const CalculationFault&) {
        m_messages.information(kCalculationError0002);
    }
    // A fault partway leaves the fields written before it, with completed false.
    loading.completed = completed;
    updateConsistencyMessage();
    return completed;
}

void HarmonicEngine::updateConsistencyMessage() {
    Results& r = m_results;
    // The checks run in order of priority: transformer sizing first, then the utility overload,
    // then the user overload.
    if (m_supply.KVA1 < m_supply.KVA2)
        r.consistencyMessage = kUserTransformerSizing;
    else if (r.loading.overloaded(UtilityTransformer))
        r.consistencyMessage = kUtilityOverloaded;
    else if (r.loading.overloaded(UserTransformer))
        r.consistencyMessage = kUserOverloaded;
    else
        r.consistencyMessage.clear();
}

} // namespace quellix
