/*
 * Finds the cheapest set of system configurations whose estimated totals pass the requested
 * criterion at the chosen point. DesignSpace estimates each offered configuration of each system
 * once and builds a design's totals by summing those stored per-order currents. When the design
 * count is within the exact limit, a best-first walk visits designs in cost order; otherwise a
 * greedy distortion-reducing search and cost cuts feed a pool. Every candidate is then estimated
 * again on a copy of the project, and only those passing by that estimate become proposals.
 */
#include "core/MitigationAdvisor.h"

#include "core/DriveCatalog.h"
#include "core/Ieee519OrderCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <queue>

namespace quellix {

namespace {

constexpr size_t idx(int i) {
    return static_cast<size_t>(i);
}

// Costs closer than this are the same cost.
constexpr double kCostTolerance = 1e-9;

// One configuration a system can take, with its cost and its currents at PCC1 and PCC2.
struct Choice {
    int code = 0;
    double cost = 0;
    // Indexed by order: element 0 stays zero and element h holds order h, as ordersOf lays them
    // out.
    OrderArray pcc1{};
    OrderArray pcc2{};
};

struct SystemChoices {
    SystemOptions options;
    std::vector<Choice> choices; // cheapest first
    // An index into choices after sorting, not a configuration code.
    int current = 0;             // the choice the system has now
};

using Design = std::vector<int>; // a choice per system

// A system's change to configuration `code`: what the system editor stores for that configuration.
ConfigurationChange changeTo(const SystemOptions& options, int code) {
    // A linear-load choice never carries the built-in choke or reactor flags; any other code takes
    // the catalog model's flags.
    const bool drive = code != AppLinearLoad;
    return {options.system,
            options.currentCode,
            code,
            options.catalogNumber,
            drive && options.dcLinkChokeBuiltIn,
            drive && options.acReactorBuiltIn};
}

void applyChange(DriveSystem& system, const ConfigurationChange& change) {
    system.configurationCode = change.toCode;
    system.catalogNumber = change.catalogNumber;
    system.dcLinkReactorBuiltIn = change.dcLinkChokeBuiltIn;
    system.acReactorBuiltIn = change.acReactorBuiltIn;
}

DriveSystem withConfiguration(const DriveSystem& system, const SystemOptions& options, int code) {
    DriveSystem changed = system;
    // An unchanged code returns the system as it is, keeping its own catalog number and flags.
    if (code != system.configurationCode)
        applyChange(changed, changeTo(options, code));
    return changed;
}

OrderArray ordersOf(const std::array<float, kHarmonicOrders>& byOrder) {
    OrderArray orders{};
    // Shifts by one, so the first input element, order 1, lands at index 1.
    std::copy(byOrder.begin(), byOrder.end(), orders.begin() + 1);
    return orders;
}

// Everything the search needs of a project: the choices of every system, each estimated once, and the
// session that turns summed currents into totals.
class DesignSpace {
public:
    DesignSpace(const Project& project, const AdviceRequest& request)
        : m_project(project), m_request(request), m_session(m_project, request.limits, m_silent) {
        const std::vector<SystemOptions> options = ConfigurationOptions(project);
        for (const SystemOptions& option : options) {
            const DriveSystem& system = project.Systems[idx(option.system)];
            SystemChoices entry;
            entry.options = option;
            for (int code : option.codes) {
                const DriveSystem changed = withConfiguration(system, option, code);
                // Each configuration is estimated once here, and later designs only reuse these
                // currents.
                const SystemEstimate estimate = m_session.estimateRecord(changed);
                // A configuration the engine cannot estimate for this system is no choice.
                if (!estimate.completed && code != system.configurationCode)
                    continue;
                entry.choices.push_back({code, SystemCost(changed, request.costs),
                                         ordersOf(estimate.pcc[0].harmonicAmpsByOrder),
                                         ordersOf(estimate.pcc[1].harmonicAmpsByOrder)});
            }
            // Choice 0 must be the cheapest, because cheapestDesign and the cost-order walk rely
            // on it. The stable sort keeps the offered order among equal costs.
            std::stable_sort(entry.choices.begin(), entry.choices.end(),
                             [](const Choice& a, const Choice& b) { return a.cost < b.cost; });
            // Always finds an entry: the current code is among the codes and is never skipped
            // above.
            entry.current = static_cast<int>(
                std::find_if(entry.choices.begin(), entry.choices.end(),
                             [&](const Choice& c) { return c.code == system.configurationCode; }) -
                entry.choices.begin());
            m_systems.push_back(std::move(entry));
        }
    }

    const std::vector<SystemChoices>& systems() const { return m_systems; }
    const Choice& choice(size_t system, int choice) const { return m_systems[system].choices[idx(choice)]; }

    Design currentDesign() const {
        Design design;
        for (const SystemChoices& s : m_systems)
            design.push_back(s.current);
        return design;
    }
    Design cheapestDesign() const { return Design(m_systems.size(), 0); }

    double cost(const Design& design) const {
        double total = 0;
        for (size_t i = 0; i < design.size(); ++i)
            total += choice(i, design[i]).cost;
        return total;
    }

    double designCount() const {
        // Counted in double so a product over many systems cannot overflow an integer; it is only
        // compared with the exact-design limit.
        double count = 1;
        for (const SystemChoices& s : m_systems)
            count *= static_cast<double>(s.choices.size());
        return count;
    }

    // The totals of a design, summed in project order as the engine sums them: the same figures.
    ProjectEstimate totals(const Design& design) {
        // Order 1 is summed too; element 0 is left at zero.
        OrderArray pcc1{}, pcc2{};
        for (size_t i = 0; i < design.size(); ++i) {
            const Choice& c = choice(i, design[i]);
            for (size_t h = 1; h <= kHarmonicOrders; ++h) {
                pcc1[h] += c.pcc1[h];
                pcc2[h] += c.pcc2[h];
            }
        }
        return m_session.totalsFromCurrents(pcc1, pcc2);
    }

    bool passes(const Design& design) {
        // Each call sums all systems again and builds totals through the session.
        return DesignPasses(totals(design), m_request.criterion, m_request.pcc);
    }

    std::vector<ConfigurationChange> changes(const Design& design) const {
        std::vector<ConfigurationChange> list;
        for (size_t i = 0; i < design.size(); ++i) {
            const SystemChoices& s = m_systems[i];
            const int to = s.choices[idx(design[i])].code;
            // A system left on its current code gives no change.
            if (to == s.options.currentCode)
                continue;
            list.push_back(changeTo(s.options, to));
        }
        return list;
    }

    // The design as the program estimates it once it is applied to the project.
    DesignProposal proposal(const Design& design) const {
        // Unlike passes, this applies the changes to a copy of the project and runs a full
        // estimate; the proposal's passes comes from that estimate.
        DesignProposal p;
        p.changes = changes(design);
        Project changed = m_project;
        ApplyConfigurationChanges(changed, p.changes);
        SilentMessages silent;
        p.estimate = EstimateProject(changed, m_request.limits, silent);
        p.cost = DesignCost(changed, m_request.costs);
        p.passes = DesignPasses(p.estimate, m_request.criterion, m_request.pcc);
        return p;
    }

private:
    const Project& m_project;
    const AdviceRequest& m_request;
    SilentMessages m_silent;
    EstimateSession m_session;
    std::vector<SystemChoices> m_systems;
};

// Passing designs found so far, each once.
class DesignPool {
public:
    // emplace leaves a design already present untouched, with its first cost.
    void add(const Design& design, double cost) { m_designs.emplace(design, cost); }
    // The designs cheapest first (ties in the order of the designs), below `below`.
    std::vector<Design> cheapest(double below) const {
        std::vector<std::pair<double, Design>> sorted;
        for (const auto& [design, cost] : m_designs)
            if (cost < below - kCostTolerance)
                sorted.emplace_back(cost, design);
        std::sort(sorted.begin(), sorted.end());
        std::vector<Design> designs;
        for (auto& entry : sorted)
            designs.push_back(std::move(entry.second));
        return designs;
    }

private:
    std::map<Design, double> m_designs;
};

// Every design in cost order, from the cheapest: each design is reached once, from the design that
// has one system's choice one step cheaper, changing only systems at or after the last one changed.
// Stops once `wanted` designs pass, or the cost reaches `below`.
std::vector<Design> cheapestInCostOrder(DesignSpace& space, double below, size_t wanted) {
    // sequence breaks equal-cost ties in push order. last is the system changed most recently, the
    // first one a child may change.
    struct Node {
        double cost;
        long sequence;
        Design design;
        size_t last;
        bool operator>(const Node& other) const {
            return cost != other.cost ? cost > other.cost : sequence > other.sequence;
        }
    };
    const auto& systems = space.systems();
    // std::greater makes this a min-heap on cost, then on sequence.
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    long sequence = 0;
    Design first = space.cheapestDesign();
    queue.push({space.cost(first), sequence++, first, 0});
    std::vector<Design> found;
    while (!queue.empty() && found.size() < wanted) {
        Node node = queue.top();
        queue.pop();
        // Choices are sorted cheapest first, so a child never costs less than its parent and
        // popped costs never decrease. Once one cost reaches below, every later one does too.
        if (node.cost >= below - kCostTolerance)
            break;
        if (space.passes(node.design))
            found.push_back(node.design);
        // Example with two systems of two choices each: [0,0] yields [1,0] with last 0 and [0,1]
        // with last 1. [1,0] then yields [1,1]. [0,1] may change only system 1, already at its
        // last choice, so [1,1] is pushed once.
        for (size_t i = node.last; i < systems.size(); ++i) {
            if (idx(node.design[i] + 1) >= systems[i].choices.size())
                continue;
            Design next = node.design;
            ++next[i];
            const double cost =
                node.cost - space.choice(i, node.design[i]).cost + space.choice(i, next[i]).cost;
            queue.push({cost, sequence++, std::move(next), i});
        }
    }
    return found;
}

// The greedy search: from the design given, repeatedly the one change of one system that takes the
// most distortion off the point per cost added (a change that saves cost and takes distortion off
// first), until the design passes or no change takes any off. The distortion is the point's harmonic
// currents, each order weighed by its IEEE 519 limit.
class GreedySearch {
public:
    GreedySearch(DesignSpace& space, const AdviceRequest& request, int isclClass) : m_space(space) {
        // Any pcc other than PCC1 is read as PCC2.
        const int point = request.pcc == PCC1 ? PCC1 : PCC2;
        for (int h = 2; h <= kHarmonicOrders; ++h) {
            // Uses the 2014 limits whatever edition the request names. Each order weighs 1/limit²,
            // so order 5 in class 2 (4 %) weighs 1/16, and an order with no limit weighs nothing.
            const double limit = Ieee519CurrentLimit(h, isclClass, Ieee519Edition::Y2014).percent();
            m_weights[idx(h)] = limit > 0 ? 1.0 / (limit * limit) : 0.0;
        }
        for (const SystemChoices& s : space.systems()) {
            std::vector<OrderArray> amps;
            for (const Choice& c : s.choices)
                amps.push_back(point == PCC1 ? c.pcc1 : c.pcc2);
            m_amps.push_back(std::move(amps));
        }
    }

    // Returns whether the design it ends on passes.
    bool run(Design& design) {
        std::array<double, kHarmonicOrders + 1> sums{};
        // Order 1 is left out of the sums and of the distortion.
        for (size_t i = 0; i < design.size(); ++i)
            for (size_t h = 2; h <= kHarmonicOrders; ++h)
                sums[h] += m_amps[i][idx(design[i])][h];
        // Each step lowers the distortion strictly, so no design repeats and the loop ends.
        while (!m_space.passes(design)) {
            const double now = distortion(sums);
            size_t bestSystem = 0;
            int bestChoice = -1;
            double bestKey = std::numeric_limits<double>::infinity();
            bool bestFree = false;
            for (size_t i = 0; i < design.size(); ++i) {
                const OrderArray& from = m_amps[i][idx(design[i])];
                for (size_t k = 0; k < m_amps[i].size(); ++k) {
                    if (static_cast<int>(k) == design[i])
                        continue;
                    const OrderArray& to = m_amps[i][k];
                    double after = 0;
                    for (size_t h = 2; h <= kHarmonicOrders; ++h) {
                        // The point's current of order h with system i moved from its present
                        // choice to k.
                        const double a = sums[h] - from[h] + to[h];
                        after += m_weights[h] * a * a;
                    }
                    const double reduction = now - after;
                    // Requires a reduction above a tiny share of the present distortion; the
                    // negated test also rejects NaN.
                    if (!(reduction > now * 1e-12))
                        continue;
                    const double added =
                        m_space.choice(i, static_cast<int>(k)).cost - m_space.choice(i, design[i]).cost;
                    const bool free = added <= 0;
                    // Among free changes the largest saving, among the others the least cost per reduction.
                    const double key = free ? added : added / reduction;
                    // Any free change beats every costed one. Within each kind the smallest key
                    // wins, and a tie keeps the first found.
                    if ((free && !bestFree) || (free == bestFree && key < bestKey)) {
                        bestFree = free;
                        bestKey = key;
                        bestSystem = i;
                        bestChoice = static_cast<int>(k);
                    }
                }
            }
            // No change lowers the distortion, so the design stays where the search stopped.
            if (bestChoice < 0)
                return false;
            for (size_t h = 2; h <= kHarmonicOrders; ++h)
                sums[h] +=
                    m_amps[bestSystem][idx(bestChoice)][h] - m_amps[bestSystem][idx(design[bestSystem])][h];
            design[bestSystem] = bestChoice;
        }
        return true;
    }

private:
    double distortion(const std::array<double, kHarmonicOrders + 1>& sums) const {
        double total = 0;
        for (size_t h = 2; h <= kHarmonicOrders; ++h)
            total += m_weights[h] * sums[h] * sums[h];
        return total;
    }

    DesignSpace& m_space;
    std::array<double, kHarmonicOrders + 1> m_weights{};
    std::vector<std::vector<OrderArray>> m_amps;
};

// From a passing design, each system in turn (the largest possible saving first) takes the cheapest
// choice that keeps the design passing, until no system can save more. Every passing design on the
// way goes to the pool.
void improve(DesignSpace& space, Design& design, DesignPool& pool) {
    const auto& systems = space.systems();
    bool improved = true;
    // Each accepted move strictly lowers the cost, so the passes end.
    while (improved) {
        improved = false;
        std::vector<size_t> order(design.size());
        std::iota(order.begin(), order.end(), size_t{0});
        // Systems furthest above their cheapest choice go first. The order is rebuilt on every
        // pass because the design changes.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return space.choice(a, design[a]).cost - space.choice(a, 0).cost >
                   space.choice(b, design[b]).cost - space.choice(b, 0).cost;
        });
        for (size_t i : order) {
            const int was = design[i];
            // Choices run cheapest first, so the first one that keeps the design passing is the
            // cheapest possible for this system.
            for (int k = 0; k < static_cast<int>(systems[i].choices.size()); ++k) {
                // Only choices cheaper than the present one by more than the tolerance are tried.
                if (space.choice(i, k).cost >= space.choice(i, was).cost - kCostTolerance)
                    continue;
                design[i] = k;
                if (space.passes(design)) {
                    pool.add(design, space.cost(design));
                    improved = true;
                    break;
                }
                // A failing try is undone before the next.
                design[i] = was;
            }
        }
    }
}

} // namespace

std::vector<SystemOptions> ConfigurationOptions(const Project& project) {
    std::vector<SystemOptions> list;
    // Systems are numbered from 1 and capped at kMaxSystems.
    const int count = std::min(project.NumSystems, kMaxSystems);
    const bool kw = project.PowerUnitsKW;
    for (int i = 1; i <= count; ++i) {
        const DriveSystem& system = project.Systems[idx(i)];
        SystemOptions options;
        options.system = i;
        options.currentCode = system.configurationCode;
        options.codes = {system.configurationCode};
        // Linear loads, and systems set to the linear configuration, keep only their current code.
        if (system.seriesCode != SeriesLinearLoad && system.configurationCode != AppLinearLoad) {
            if (const CatalogMatch match = FindCatalogModelForDrive(
                    system.seriesCode, project.customer.V2, kw ? system.motorKw : system.motorHp, kw)) {
                options.codes = OfferedConfigurations(*match.model);
                // The binary search and upper_bound take the offered codes as ascending. The
                // current code is inserted in place, so the list stays sorted and the current code
                // is always a choice.
                if (!std::binary_search(options.codes.begin(), options.codes.end(), system.configurationCode))
                    options.codes.insert(std::upper_bound(options.codes.begin(), options.codes.end(),
                                                          system.configurationCode),
                                         system.configurationCode);
                options.catalogNumber = std::string(match.model->catalogNumber);
                options.dcLinkChokeBuiltIn = match.model->dcLinkChokeBuiltIn;
                options.acReactorBuiltIn = match.model->acReactorBuiltIn;
            }
        }
        list.push_back(std::move(options));
    }
    return list;
}

void ApplyConfigurationChanges(Project& project, const std::vector<ConfigurationChange>& changes) {
    for (const ConfigurationChange& change : changes) {
        // Changes naming an invalid system are skipped.
        if (!IsValidSystemIndex(project, change.system))
            continue;
        applyChange(project.Systems[idx(change.system)], change);
    }
}

MitigationAdvice AdviseMitigation(const Project& project, const AdviceRequest& request) {
    MitigationAdvice advice;
    advice.criterion = request.criterion;
    // Any pcc other than PCC1 is treated as PCC2.
    advice.pcc = request.pcc == PCC1 ? PCC1 : PCC2;
    {
        SilentMessages silent;
        advice.current = EstimateProject(project, request.limits, silent);
    }
    advice.passesNow = DesignPasses(advice.current, request.criterion, advice.pcc);
    advice.currentCost = DesignCost(project, request.costs);

    DesignSpace space(project, request);
    for (const SystemChoices& s : space.systems())
        advice.options.push_back(s.options);
    // When the project passes now, only cheaper designs are proposed; otherwise any cost is
    // allowed.
    const double below = advice.passesNow ? advice.currentCost : std::numeric_limits<double>::infinity();

    std::vector<Design> candidates;
    if (space.designCount() <= request.exactDesignLimit) {
        advice.exact = true;
        // These pass by the summed totals; each is estimated again below.
        candidates = cheapestInCostOrder(space, below, kMaxProposals);
    } else {
        DesignPool pool;
        const int isclClass =
            std::max(Ieee519IscToLoadClass(advice.current.totals[idx(advice.pcc)].iscToLoad), 2);
        GreedySearch greedy(space, request, isclClass);
        Design design = space.cheapestDesign();
        if (greedy.run(design)) {
            // baselineCost is set only when the greedy search reaches a passing design.
            advice.baselineCost = space.cost(design);
            pool.add(design, advice.baselineCost);
            improve(space, design, pool);
        }
        if (advice.passesNow) {
            // A project that passes now also gets cost cuts from its own design.
            Design current = space.currentDesign();
            improve(space, current, pool);
        }
        candidates = pool.cheapest(below);
    }

    for (const Design& design : candidates) {
        if (advice.proposals.size() >= kMaxProposals)
            break;
        DesignProposal proposal = space.proposal(design);
        // A candidate that fails the full estimate is dropped.
        if (proposal.passes)
            advice.proposals.push_back(std::move(proposal));
    }

    if (advice.proposals.empty() && !advice.passesNow) {
        // Nothing passes: the design the greedy search ends on, where no change takes more off.
        const int isclClass =
            std::max(Ieee519IscToLoadClass(advice.current.totals[idx(advice.pcc)].iscToLoad), 2);
        GreedySearch greedy(space, request, isclClass);
        Design design = space.cheapestDesign();
        // The result is not checked, because a failing end point is what gets reported.
        greedy.run(design);
        DesignProposal closest = space.proposal(design);
        advice.stillFails = DesignShortfalls(closest.estimate, request.criterion, advice.pcc);
        advice.bestReachable = std::move(closest);
    }
    return advice;
}

} // namespace quellix
