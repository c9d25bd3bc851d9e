#pragma once

#include "core/HarmonicEngine.h"
#include "core/NumberFormat.h"

class QWidget;

namespace quellix {

// The engine's inputs read from the wizard's fields at the start of every calculation.
class WizardInputSource : public InputSource {
public:
    WizardInputSource(QWidget* root, const NumberFormat& format) : m_root(root), m_format(format) {}
    void ReadSupplyInputs(SupplyInputs& supply) override;
    PreExistingInputs ReadPreExistingInputs() override;

private:
    QWidget* m_root;
    const NumberFormat& m_format;
};

} // namespace quellix
