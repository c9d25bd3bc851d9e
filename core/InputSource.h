#pragma once

#include "core/SupplyInputs.h"

namespace quellix {

// Where the engine reads its inputs at the start of each calculation: the wizard reads its fields,
// the command line the texts of a loaded project.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Copies the supply inputs that parse into `supply`; the others keep their value.
    virtual void ReadSupplyInputs(SupplyInputs& supply) = 0;
    virtual PreExistingInputs ReadPreExistingInputs() = 0;
};

} // namespace quellix
