#pragma once

#include "core/NumberFormat.h"

#include <QWidget>

namespace quellix {

class CalculatorWidget;

// "Calculator" (`TCalculatorForm`): a small tool window with a four-function calculator. It is not
// modal: it stays open beside the wizard, and stays usable while the wizard is shown modally.
class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorWindow(const NumberFormat& format = {}, QWidget* parent = nullptr);

    // Shows the window without blocking, the first time centred on its parent (the main window).
    void showCalculator();

    CalculatorWidget* calculator() const { return m_calculator; }

private:
    CalculatorWidget* m_calculator;
    bool m_placed = false;
};

} // namespace quellix
