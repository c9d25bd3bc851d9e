#include "core/ProjectEstimate.h"

#include <algorithm>

namespace quellix {

namespace {

// Passes messages on and remembers their texts.
class CollectingMessages : public Messages {
public:
    explicit CollectingMessages(Messages* next) : m_next(next) {}
    MessageButton show(MessageIcon icon, std::string_view text, unsigned buttons) override {
        texts.emplace_back(text);
        return m_next ? m_next->show(icon, text, buttons) : ButtonOk;
    }
    std::vector<std::string> texts;

private:
    Messages* m_next;
};

void copyOrders(const OrderArray& from, std::array<float, kHarmonicOrders>& to) {
    std::copy(from.begin() + 1, from.end(), to.begin());
}

void fillVerdicts(const ComplianceSet& set, int pcc, PccFigures& figures) {
    const size_t p = static_cast<size_t>(pcc);
    figures.ieee519Special = set.Ieee519SpecialPass[p] != 0;
    figures.ieee519General = set.Ieee519GeneralPass[p] != 0;
    figures.ieee519Dedicated = set.Ieee519DedicatedPass[p] != 0;
    figures.iec = set.IecPass[p] != 0;
    figures.ieee519IndividualViolations = set.IndividualHarmonicViolations[p];
}

SystemEstimate snapshotSystem(const Project& project, int index, bool completed, const Results& r) {
    SystemEstimate e;
    e.index = index;
    e.system = project.Systems[static_cast<size_t>(index)];
    e.description = SystemDescription(project, e.system.configurationCode, index, true);
    e.completed = completed;
    const int slot = ConfigSlot(e.system.configurationCode);
    if (slot < 0)
        return e;
    const size_t s = static_cast<size_t>(slot);
    e.inputKw = r.SlotInputKw[s];
    e.rsc = r.SlotShortCircuitRatio[s];
    for (int pcc : {PCC1, PCC2}) {
        const size_t p = static_cast<size_t>(pcc);
        PccFigures& f = e.pcc[p];
        f.fundamentalAmps = r.system.SystemFundamentalAmps[p];
        f.harmonicAmps = r.system.SystemHarmonicAmps[p];
        f.rmsAmps = r.system.SystemRmsAmps[p];
        f.currentThd = r.system.SystemCurrentThd[p];
        f.voltageThd = r.system.SystemVoltageThd[p];
        f.voltageThdShown = f.voltageThd;
        f.iscToLoad = r.system.SystemIscToLoad[p];
        fillVerdicts(r.systemCompliance, pcc, f);
        copyOrders(r.HarmonicAmps[p][s], f.harmonicAmpsByOrder);
        copyOrders(r.HarmonicPercent[p][s], f.harmonicPercent);
        copyOrders(r.HarmonicVolts[p][s], f.harmonicVolts);
        copyOrders(r.HarmonicVoltPercent[p][s], f.harmonicVoltPercent);
    }
    return e;
}

void snapshotTotals(const Results& r, ProjectEstimate& estimate) {
    const ProjectTotals& t = r.totals;
    estimate.totalLoad = t.TotalLoad;
    for (int pcc : {PCC1, PCC2}) {
        const size_t p = static_cast<size_t>(pcc);
        PccFigures& f = estimate.totals[p];
        f.fundamentalAmps = t.TotalFundamentalAmps[p];
        f.harmonicAmps = t.TotalHarmonicAmps[p];
        f.rmsAmps = t.TotalRmsAmps[p];
        f.currentThd = t.TotalCurrentThd[p];
        f.voltageThd = t.TotalVoltageThd[p];
        f.voltageThdShown = t.TotalVoltageThdShown[p];
        f.iscToLoad = t.TotalIscToLoad[p];
        f.kFactor = t.TotalKFactor[p];
        f.transformerLoadPercent = r.loading.TransformerLoadPercent[p];
        fillVerdicts(r.totalCompliance, pcc, f);
        copyOrders(r.HarmonicAmps[p][TotalSlot], f.harmonicAmpsByOrder);
        copyOrders(r.HarmonicPercent[p][TotalSlot], f.harmonicPercent);
        copyOrders(r.HarmonicVolts[p][TotalSlot], f.harmonicVolts);
        copyOrders(r.HarmonicVoltPercent[p][TotalSlot], f.harmonicVoltPercent);
    }
}

} // namespace

Ieee519OrderCheck CheckPointIeee519Orders(const PccFigures& totals, const SupplyInputs& supply, int pcc) {
    return CheckIeee519Orders({.scope = CheckScope::Point,
                               .iscToLoad = totals.iscToLoad,
                               .loadAmps = totals.fundamentalAmps,
                               .currentThd = totals.currentThd,
                               .voltageThd = totals.voltageThdShown,
                               .voltageThdOfSystems = totals.voltageThd,
                               .busVolts = BusVoltsAt(supply, pcc),
                               .currentPercent = totals.harmonicPercent,
                               .voltagePercent = totals.harmonicVoltPercent});
}

Ieee519OrderCheck CheckContributionIeee519Orders(const PccFigures& system, const PccFigures& totals,
                                                 const SupplyInputs& supply, int pcc) {
    return CheckIeee519Orders({.scope = CheckScope::SystemContribution,
                               .iscToLoad = totals.iscToLoad,
                               .loadAmps = totals.fundamentalAmps,
                               .currentThd = system.currentThd,
                               .voltageThd = system.voltageThd,
                               .busVolts = BusVoltsAt(supply, pcc),
                               .currentPercent = system.harmonicPercent,
                               .voltagePercent = system.harmonicVoltPercent});
}

ProjectEstimate EstimateProject(const Project& project, InputSource& inputs, SupplyInputs& supply,
                                const VoltageLimits& limits, Results& results, Messages& messages) {
    ProjectEstimate estimate;
    CollectingMessages shown(&messages);
    HarmonicEngine engine(project, inputs, supply, limits, results, shown);
    engine.updateNetworkModel();
    estimate.outcome = engine.calculateProjectTotals();
    snapshotTotals(results, estimate);
    estimate.message = results.consistencyMessage;

    // Each system once more on its own, for its figures; whatever it would say was said above.
    CollectingMessages silent(nullptr);
    HarmonicEngine perSystem(project, inputs, supply, limits, results, silent);
    const int count = std::min(project.NumSystems, kMaxSystems);
    for (int i = 1; i <= count; ++i) {
        const bool completed = perSystem.estimateSystem(i);
        estimate.systems.push_back(snapshotSystem(project, i, completed, results));
    }
    estimate.network = results.network;
    estimate.supply = supply;
    estimate.errors = shown.texts;
    return estimate;
}

} // namespace quellix
