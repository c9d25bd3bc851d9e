#pragma once

#include "core/InputSource.h"
#include "core/ProjectModel.h"
#include "core/SupplyFields.h"

namespace quellix {

// The engine's inputs from the project itself: the supply and pre-existing load of its live record.
class ProjectInputSource : public InputSource {
public:
    explicit ProjectInputSource(const Project& project) : m_project(project) {}
    void ReadSupplyInputs(SupplyInputs& supply) override { supply = SupplyInputsOf(m_project.customer); }
    PreExistingInputs ReadPreExistingInputs() override { return PreExistingInputsOf(m_project.customer); }

private:
    const Project& m_project;
};

} // namespace quellix
