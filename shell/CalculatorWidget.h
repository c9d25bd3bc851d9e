#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace quellix {

// The arithmetic of a pocket calculator with immediate execution: operators apply left to right
// ("2 + 3 × 4 =" gives 20), "=" repeated repeats the last operation, "5 + =" gives 10. Results are
// shown with automatic precision: up to 15 significant digits, no trailing zeros. Division by zero
// or an overflow shows "Error" until C (or CE) clears it.
class CalculatorEngine {
public:
    enum class Operator { None, Add, Subtract, Multiply, Divide };

    void digit(int value);
    void point();
    void setOperator(Operator op);
    void equals();
    void clear();      // C: everything
    void clearEntry(); // CE: the number being typed
    void backspace();
    void negate();

    // The display text with "." as the decimal point; "Error" after a failed operation.
    QString display() const { return m_error ? QStringLiteral("Error") : m_display; }
    bool hasError() const { return m_error; }

    static QString format(double value);

private:
    double displayValue() const;
    bool apply(Operator op, double left, double right, double& result);
    void showResult(double value);

    QString m_display = QStringLiteral("0");
    bool m_typing = false; // the display holds a number being typed, not a result
    double m_accumulator = 0;
    Operator m_pending = Operator::None;
    Operator m_lastOperator = Operator::None; // for a repeated "="
    double m_lastOperand = 0;
    bool m_error = false;
};

// A four-function calculator: display, digit and operator buttons, and the keyboard
// (digits, the decimal point or comma, + - * / x, Enter or =, Esc for C, Delete for CE,
// Backspace, F9 for ±).
class CalculatorWidget : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorWidget(QChar decimalSeparator = '.', QWidget* parent = nullptr);

    QString displayText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* addButton(const QString& text, const QString& name, int row, int column, bool digitStyle);
    void refresh();

    CalculatorEngine m_engine;
    QChar m_decimalSeparator;
    QLabel* m_display;
    QGridLayout* m_grid;
};

} // namespace quellix
