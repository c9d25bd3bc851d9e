#pragma once

#include "core/InputSource.h"
#include "core/NumberFormat.h"
#include "core/SupplyFields.h"

class QComboBox;

namespace quellix {

class FieldBinding;

// The supply and pre-existing-load inputs as the bound fields show them; the mode is left unset.
SupplyFieldTexts BoundSupplyFieldTexts(const FieldBinding& binding);

// The engine's inputs read from the wizard's fields at the start of every calculation.
class WizardInputSource : public InputSource {
public:
    // `mode` is the list of how the transformers are given (kVA or short-circuit current).
    WizardInputSource(const FieldBinding& binding, const QComboBox* mode, const NumberFormat& format)
        : m_binding(binding), m_mode(mode), m_format(format) {}
    void ReadSupplyInputs(SupplyInputs& supply) override;
    PreExistingInputs ReadPreExistingInputs() override;

private:
    const FieldBinding& m_binding;
    const QComboBox* m_mode;
    const NumberFormat& m_format;
};

} // namespace quellix
