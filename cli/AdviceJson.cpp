/*
 * Serializes a MitigationAdvice as one JSON object streamed to `out` through a JsonWriter in 64
 * KiB pieces. WriteAdviceJson writes the top-level members in alphabetical key order.
 * writeProposal writes each DesignProposal, both the best reachable one and every listed proposal,
 * as its changes, cost, pass flag and the totals object it shares with the estimate output. The
 * writer is finished before the trailing newline is written.
 */
#include "cli/AdviceOutput.h"
#include "cli/EstimateTotalsJson.h"
#include "cli/JsonWriter.h"

namespace quellix {

namespace {

// Keys inside each change object also follow alphabetical order: catalog_number, from_code,
// system, to_code.
void writeProposal(JsonWriter& json, const DesignProposal& proposal) {
    json.beginObject();
    json.beginArray("changes");
    for (const ConfigurationChange& change : proposal.changes) {
        json.beginObject();
        json.member("catalog_number", change.catalogNumber);
        json.member("from_code", change.fromCode);
        json.member("system", change.system);
        json.member("to_code", change.toCode);
        json.endObject();
    }
    json.endArray();
    json.member("cost", proposal.cost);
    json.member("passes", proposal.passes);
    WriteEstimateTotalsJson(json, proposal.estimate);
    json.endObject();
}

} // namespace

void WriteAdviceJson(std::ostream& out, const ConfigurationCosts& costs, const MitigationAdvice& advice) {
    JsonWriter json(out, 64 * 1024);
    json.beginObject();
    // best_reachable is written only when the advice carries one; otherwise the key is absent
    // rather than null.
    if (advice.bestReachable) {
        json.key("best_reachable");
        writeProposal(json, *advice.bestReachable);
    }
    json.beginObject("costs");
    // One member per configuration code from 0 to kApplicationTypeCount - 1, keyed by the code as
    // text (for example "0", "1"), because JSON object keys are strings.
    for (int code = 0; code < kApplicationTypeCount; ++code)
        json.member(std::to_string(code), costs.of(code));
    json.endObject();
    json.member("criterion", AdviceCriterionKey(advice.criterion));
    json.member("current_cost", advice.currentCost);
    json.member("exact", advice.exact);
    json.beginArray("options");
    for (const SystemOptions& options : advice.options) {
        json.beginObject();
        json.beginArray("codes");
        for (int code : options.codes)
            json.value(code);
        json.endArray();
        json.member("system", options.system);
        json.endObject();
    }
    json.endArray();
    json.member("passes_now", advice.passesNow);
    // The point is written as the number 1 or 2 rather than as the PCC1 or PCC2 value itself.
    json.member("pcc", advice.pcc == PCC1 ? 1 : 2);
    json.beginArray("proposals");
    for (const DesignProposal& proposal : advice.proposals)
        writeProposal(json, proposal);
    json.endArray();
    json.member("still_fails", advice.stillFails);
    json.endObject();
    json.finish();
    out << '\n';
}

} // namespace quellix
