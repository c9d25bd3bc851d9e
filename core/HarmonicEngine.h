#pragma once

#include "core/Compliance.h"
#include "core/Messages.h"
#include "core/ProjectEstimate.h"
#include "core/ProjectModel.h"
#include "core/Results.h"
#include "core/Spectra.h"
#include "core/SupplyInputs.h"

namespace quellix {

// The estimation engine: single systems, project totals, compliance and transformer loading over
// one project and one result set.
class HarmonicEngine {
public:
    HarmonicEngine(const Project& project, const VoltageLimits& limits, Results& results, Messages& messages);

    // Reads the project's supply and derives the network.
    void updateNetworkModel();

    // Estimates one system into its result slot and the system summary. Returns true when the
    // estimation ran to its end (the result labels are then to be refreshed); a floating-point
    // fault ends it silently and returns false.
    bool estimateSystem(int systemIndex);
    // The same for a record that is not (yet) part of the project: the system editor's scratch record.
    bool estimateRecord(const DriveSystem& system);

    // Estimates every system and the project totals; shows "Calculation Error Code: 0001" on a
    // fault in the totals' own arithmetic.
    TotalsOutcome calculateProjectTotals();
    // The project totals, loading and verdicts when the systems' currents add up to `pcc1` and
    // `pcc2` (orders 1..50 at each point): what calculateProjectTotals gives once it has added the
    // systems, for a design whose systems were estimated one by one. Shows no message; a fault in the
    // totals' arithmetic gives TotalsOutcome::Failed.
    TotalsOutcome totalsFromCurrents(const OrderArray& pcc1, const OrderArray& pcc2);

    // Derates both transformers for the K-factor of the last totals; "Calculation Error Code: 0002"
    // on a fault. Returns true when it completed.
    bool updateTransformerLoading();

    // Sets the results' supply consistency message: a user transformer larger than the utility
    // transformer, else an overloaded utility or user transformer, else none.
    void updateConsistencyMessage();

    void clearSlotResults();
    void clearSystemSummary();
    void clearProjectTotals();

    const SpectrumTables& spectra() const { return m_spectra; }
    const SupplyInputs& supply() const { return m_supply; }
    const Project& project() const { return m_project; }

private:
    void estimate(const DriveSystem& system);
    // The two halves of an estimation: the fundamental and harmonic currents of the system at
    // every point of common coupling (all the project totals add), then everything derived from
    // them (percentages, voltages, distortion, ratios, summary and compliance).
    void estimateCurrents(const DriveSystem& system, int slot);
    void completeSystemFigures(int slot);
    // A system of a totals run that only adds its currents, under the estimation's fault guard.
    void estimateCurrentsForTotals(const DriveSystem& system);
    bool tryEstimateCurrents(const DriveSystem& system);
    // Reads the project's supply and derives the network (once per totals run), then the voltage ratio.
    void prepareSupply();
    bool calculate(const DriveSystem* system);
    void computeTotals();
    void existingLoad(const PreExistingInputs& existing);
    // Everything the totals derive from the sums of the systems' currents in the total slot.
    void completeTotals(const PreExistingInputs& existing);

    void readSupply();

    const Project& m_project;
    // The supply last read from the project, as the network derivation left it.
    SupplyInputs m_supply;
    const VoltageLimits& m_limits;
    Results& m_results;
    Messages& m_messages;
    SpectrumTables m_spectra;
    bool m_supplyReadForTotals = false;
};

} // namespace quellix
