#pragma once

#include "core/HarmonicEngine.h"
#include "core/Results.h"
#include "tests/support/EstimateFixture.h"

#include <memory>

namespace quellix::testing {

// The estimate fixture's project with the core's engine over it, for the tests of the engine's own
// arithmetic and result slots.
struct EngineFixture : EstimateFixture {
    EngineFixture() { rebuild(); }

    void rebuild() { engine = std::make_unique<HarmonicEngine>(project, limits, results, messages); }

    Results results;
    std::unique_ptr<HarmonicEngine> engine;
};

} // namespace quellix::testing
