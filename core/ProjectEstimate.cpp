/*
 * Runs the harmonic engine over a project and copies what it leaves in its Results into
 * ProjectEstimate and SystemEstimate snapshots. An EstimateSession owns one engine bound to one
 * project, its own Results and a message relay. Each public call first lets the engine write into
 * those Results, then snapshots the totals, a system and the supply from them. The relay forwards
 * the engine's messages and keeps their texts for the estimate's errors, and it can be silenced
 * while systems are estimated again. The two IEEE 519 checks feed snapshot figures to
 * CheckIeee519Orders.
 */
#include "core/ProjectEstimate.h"

#include "core/HarmonicEngine.h"
#include "core/Results.h"

#include <algorithm>

namespace quellix {

namespace {

// Passes messages on and remembers their texts; while quiet it says nothing and remembers nothing.
class SessionMessages : public Messages {
public:
    explicit SessionMessages(Messages& next) : m_next(next) {}
    // While quiet, the caller gets ButtonOk as its answer, and no message is shown or kept.
    MessageButton show(MessageIcon icon, std::string_view text, unsigned buttons) override {
        if (quiet)
            return ButtonOk;
        texts.emplace_back(text);
        return m_next.show(icon, text, buttons);
    }
    bool quiet = false;
    std::vector<std::string> texts;

private:
    Messages& m_next;
};

void copyOrders(const OrderArray& from, std::array<float, kHarmonicOrders>& to) {
    // Skips the first element of the source, so to[0] takes from[1]; `to` must hold at least one
    // element fewer than `from`.
    std::copy(from.begin() + 1, from.end(), to.begin());
}

void fillVerdicts(const ComplianceSet& set, int pcc, PccFigures& figures) {
    const size_t p = static_cast<size_t>(pcc);
    // Any nonzero pass flag in the engine's arrays counts as a pass.
    figures.ieee519Special = set.Ieee519SpecialPass[p] != 0;
    figures.ieee519General = set.Ieee519GeneralPass[p] != 0;
    figures.ieee519Dedicated = set.Ieee519DedicatedPass[p] != 0;
    figures.iec = set.IecPass[p] != 0;
    figures.ieee519IndividualViolations = set.IndividualHarmonicViolations[p];
}

SystemEstimate snapshotSystem(const DriveSystem& system, int index, std::string description, bool completed,
                              const Results& r) {
    SystemEstimate e;
    e.index = index;
    e.system = system;
    e.description = std::move(description);
    e.network = r.network;
    e.completed = completed;
    // A configuration with a negative slot has no per-slot figures, so the estimate keeps only its
    // identity, network and completion flag.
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
        // For a single system the shown voltage THD is the computed one; only the totals carry a
        // separate shown value.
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
        // The totals' per-order figures sit in the TotalSlot column of the same arrays that hold
        // each slot's figures.
        copyOrders(r.HarmonicAmps[p][TotalSlot], f.harmonicAmpsByOrder);
        copyOrders(r.HarmonicPercent[p][TotalSlot], f.harmonicPercent);
        copyOrders(r.HarmonicVolts[p][TotalSlot], f.harmonicVolts);
        copyOrders(r.HarmonicVoltPercent[p][TotalSlot], f.harmonicVoltPercent);
    }
}

// The loading and the supply as the engine leaves them after the last step of a calculation.
void snapshotSupply(const Results& r, const SupplyInputs& supply, ProjectEstimate& estimate) {
    const TransformerLoading& l = r.loading;
    for (int transformer : {UtilityTransformer, UserTransformer}) {
        const size_t t = static_cast<size_t>(transformer);
        estimate.transformers[t] = {l.TransformerEddyLossFactor[t], l.TransformerKFactor[t],
                                    l.TransformerDerating[t],       l.TransformerCapacityAmps[t],
                                    l.TransformerLoadAmps[t],       l.TransformerLoadPercent[t]};
    }
    estimate.transformerLoadCompleted = l.completed;
    estimate.network = r.network;
    // The supply is the engine's copy, read after the calculation rather than taken from the
    // project.
    estimate.supply = supply;
}

} // namespace

Ieee519OrderCheck CheckPointIeee519Orders(const PccFigures& totals, const SupplyInputs& supply, int pcc,
                                          Ieee519Edition edition) {
    // The point check judges the shown total voltage THD and passes the systems' own voltage THD
    // alongside it.
    return CheckIeee519Orders({.scope = CheckScope::Point,
                               .iscToLoad = totals.iscToLoad,
                               .loadAmps = totals.fundamentalAmps,
                               .currentThd = totals.currentThd,
                               .voltageThd = totals.voltageThdShown,
                               .voltageThdOfSystems = totals.voltageThd,
                               .busVolts = BusVoltsAt(supply, pcc),
                               .currentPercent = totals.harmonicPercent,
                               .voltagePercent = totals.harmonicVoltPercent,
                               .edition = edition});
}

Ieee519OrderCheck CheckContributionIeee519Orders(const PccFigures& system, const PccFigures& totals,
                                                 const SupplyInputs& supply, int pcc,
                                                 Ieee519Edition edition) {
    // A system's contribution is judged with the point's short-circuit ratio and load current,
    // because the limits belong to the point, but with the system's own THD and per-order
    // percentages.
    return CheckIeee519Orders({.scope = CheckScope::SystemContribution,
                               .iscToLoad = totals.iscToLoad,
                               .loadAmps = totals.fundamentalAmps,
                               .currentThd = system.currentThd,
                               .voltageThd = system.voltageThd,
                               .busVolts = BusVoltsAt(supply, pcc),
                               .currentPercent = system.harmonicPercent,
                               .voltagePercent = system.harmonicVoltPercent,
                               .edition = edition});
}

bool SupplyFlagged(std::string_view consistencyMessage) {
    // Only a real message flags: the shortest is far longer than ten characters.
    return consistencyMessage.size() > 10;
}

const SystemEstimate* ProjectEstimate::system(int index) const {
    // A linear search for the first estimate with this index; nullptr when none matches.
    const auto found = std::find_if(systems.begin(), systems.end(),
                                    [index](const SystemEstimate& e) { return e.index == index; });
    return found == systems.end() ? nullptr : &*found;
}

struct EstimateSession::Engine {
    Engine(const Project& p, const VoltageLimits& limits, Messages& next)
        : project(p), messages(next), engine(p, limits, results, messages) {}

    SystemEstimate systemOf(int index, bool completed) const {
        const DriveSystem& system = project.Systems[static_cast<size_t>(index)];
        return snapshotSystem(system, index,
                              SystemDescription(project, system.configurationCode, index, true), completed,
                              results);
    }

    // Members are constructed in declaration order, so the Results and the relay exist before the
    // HarmonicEngine that receives references to them. Moving engine above them would hand it
    // objects that are not yet constructed.
    const Project& project;
    Results results;
    SessionMessages messages;
    HarmonicEngine engine;
};

EstimateSession::EstimateSession(const Project& project, const VoltageLimits& limits, Messages& messages)
    : m_engine(std::make_unique<Engine>(project, limits, messages)) {}

EstimateSession::~EstimateSession() = default;

std::string EstimateSession::updateSupply() {
    // Only the network model is updated; the returned text is whatever consistency message the
    // Results hold afterwards.
    m_engine->engine.updateNetworkModel();
    return m_engine->results.consistencyMessage;
}

const SupplyInputs& EstimateSession::supply() const {
    return m_engine->engine.supply();
}

EstimateSession::Recalculation EstimateSession::recalculate(int currentSystem) {
    Engine& e = *m_engine;
    // Texts from earlier calls are dropped so that the estimate's errors hold only this
    // recalculation's messages.
    e.messages.texts.clear();
    Recalculation recalculation;
    ProjectEstimate& estimate = recalculation.project;
    // The network model is refreshed before the totals are calculated, so the totals use the
    // current supply.
    e.engine.updateNetworkModel();
    estimate.outcome = e.engine.calculateProjectTotals();
    // The totals are copied out before the current system is estimated into the same Results.
    snapshotTotals(e.results, estimate);
    // An invalid current system leaves recalculation.current at its default.
    if (IsValidSystemIndex(e.project, currentSystem))
        recalculation.current = e.systemOf(currentSystem, e.engine.estimateSystem(currentSystem));
    // The consistency message is refreshed only after both calculations, and then copied together
    // with the supply.
    e.engine.updateConsistencyMessage();
    estimate.message = e.results.consistencyMessage;
    snapshotSupply(e.results, e.engine.supply(), estimate);
    estimate.errors = e.messages.texts;
    return recalculation;
}

ProjectEstimate EstimateSession::estimateAll() {
    Engine& e = *m_engine;
    e.messages.texts.clear();
    ProjectEstimate estimate;
    e.engine.updateNetworkModel();
    estimate.outcome = e.engine.calculateProjectTotals();
    snapshotTotals(e.results, estimate);
    estimate.message = e.results.consistencyMessage;
    estimate.errors = e.messages.texts;

    // Each system once more on its own, for its figures; whatever it would say was said above.
    e.messages.quiet = true;
    // The count is clamped to kMaxSystems, a negative count reserves nothing, and systems are
    // numbered from 1.
    const int count = std::min(e.project.NumSystems, kMaxSystems);
    estimate.systems.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 1; i <= count; ++i)
        estimate.systems.push_back(e.systemOf(i, e.engine.estimateSystem(i)));
    // Messages flow again once the loop is done, so later calls on the session are heard.
    e.messages.quiet = false;
    snapshotSupply(e.results, e.engine.supply(), estimate);
    return estimate;
}

SystemEstimate EstimateSession::estimateSystem(int systemIndex) {
    Engine& e = *m_engine;
    // The engine runs even for an invalid index; the result then carries a default system, index 0
    // and no description, together with the engine's completion flag.
    const bool completed = e.engine.estimateSystem(systemIndex);
    if (!IsValidSystemIndex(e.project, systemIndex))
        return snapshotSystem(DriveSystem{}, 0, {}, completed, e.results);
    return e.systemOf(systemIndex, completed);
}

SystemEstimate EstimateSession::estimateRecord(const DriveSystem& system) {
    Engine& e = *m_engine;
    // A record outside the project gets index 0 and no description.
    const bool completed = e.engine.estimateRecord(system);
    return snapshotSystem(system, 0, {}, completed, e.results);
}

ProjectEstimate EstimateSession::totalsFromCurrents(const OrderArray& pcc1, const OrderArray& pcc2) {
    Engine& e = *m_engine;
    ProjectEstimate estimate;
    // Unlike the other calls, this one keeps earlier message texts and fills no errors; the totals
    // come from the two given order arrays.
    estimate.outcome = e.engine.totalsFromCurrents(pcc1, pcc2);
    snapshotTotals(e.results, estimate);
    estimate.message = e.results.consistencyMessage;
    snapshotSupply(e.results, e.engine.supply(), estimate);
    return estimate;
}

ProjectEstimate EstimateProject(const Project& project, const VoltageLimits& limits, Messages& messages) {
    // Each call builds and discards its own session, so no Results carry over between calls.
    return EstimateSession(project, limits, messages).estimateAll();
}

} // namespace quellix
