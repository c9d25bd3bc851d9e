/*
 * The engine keeps the number being typed as text and turns it into a double only when an operator
 * or "=" needs it. The widget turns each button click and key press into one engine call and then
 * calls refresh, so the label always shows the engine's current state. m_pending and m_accumulator
 * hold the half-finished operation, m_lastOperator and m_lastOperand hold the one a repeated "="
 * applies again, and m_error blocks all input except C and CE.
 */
#include "shell/CalculatorWidget.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace quellix {

namespace {

// One limit for both things: the digits that can be typed and the significant digits of a shown
// result.
constexpr int kMaxDigits = 15;

// Only digits count, so a sign or a point does not use up the limit: "-1.5" counts 2.
int digitCount(const QString& text) {
    int count = 0;
    for (const QChar c : text)
        count += c.isDigit() ? 1 : 0;
    return count;
}

} // namespace

// With 'g' and 15 significant digits, trailing zeros and binary noise drop away: 0.1 + 0.2 shows
// "0.3", not "0.30000000000000004". Large values switch to an exponent, for example 1e20 shows
// "1e+20".
QString CalculatorEngine::format(double value) {
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    return QString::number(value, 'g', kMaxDigits);
}

double CalculatorEngine::displayValue() const {
    return m_display.toDouble();
}

// A result that is not finite sets the error and leaves the old text, which display() then hides
// behind "Error". Clearing m_typing makes the next digit start a new number instead of extending
// the result.
void CalculatorEngine::showResult(double value) {
    if (!std::isfinite(value)) {
        m_error = true;
        return;
    }
    m_display = format(value);
    m_typing = false;
}

// On division by zero or a result that is not finite, this sets the error and returns false, and
// callers then leave their state untouched. With no operator, the right operand is the result,
// unchanged.
bool CalculatorEngine::apply(Operator op, double left, double right, double& result) {
    switch (op) {
    case Operator::Add:
        result = left + right;
        break;
    case Operator::Subtract:
        result = left - right;
        break;
    case Operator::Multiply:
        result = left * right;
        break;
    case Operator::Divide:
        if (right == 0) {
            m_error = true;
            return false;
        }
        result = left / right;
        break;
    case Operator::None:
        result = right;
        break;
    }
    if (!std::isfinite(result)) {
        m_error = true;
        return false;
    }
    return true;
}

// The first digit after a result or an operator replaces the display. With no operation pending it
// also forgets the last one, so after "5 + 3 =", typing 7 and then "=" gives 7, not 10.
void CalculatorEngine::digit(int value) {
    if (m_error || value < 0 || value > 9)
        return;
    const QChar c = QChar('0' + value);
    if (!m_typing) {
        if (m_pending == Operator::None)
            m_lastOperator = Operator::None; // a new calculation
        m_display = c;
        m_typing = true;
        return;
    }
    // A lone zero is replaced, so "0" then 5 gives "5" and "-0" then 5 gives "-5". Once 15 digits
    // are typed, further digits are dropped.
    if (m_display == "0")
        m_display = c;
    else if (m_display == "-0")
        m_display = QStringLiteral("-") + c;
    else if (digitCount(m_display) < kMaxDigits)
        m_display += c;
}

// After a result or an operator, a point starts a new number as "0.". A second point in the same
// number is ignored.
void CalculatorEngine::point() {
    if (m_error)
        return;
    if (!m_typing) {
        m_display = QStringLiteral("0.");
        m_typing = true;
        return;
    }
    if (!m_display.contains('.'))
        m_display += '.';
}

void CalculatorEngine::setOperator(Operator op) {
    if (m_error)
        return;
    // This is immediate execution: when an operation is pending and a new number has been typed,
    // it is applied now. So "2 + 3 ×" shows 5, and "4 =" then gives 20. With no number typed since
    // the last operator ("2 + ×"), the operator is only replaced.
    if (m_pending != Operator::None && m_typing) {
        double result = 0;
        if (!apply(m_pending, m_accumulator, displayValue(), result))
            return;
        showResult(result);
    }
    // The shown value, whether a result or a typed number, becomes the left operand of the new
    // operator.
    m_accumulator = displayValue();
    m_pending = op;
    m_typing = false;
}

// There are three cases. With an operation pending, it is applied and remembered with its right
// operand: "5 + =" takes the shown 5 as the right operand and gives 10. A further "=" applies the
// remembered operation to the display again, giving 15. With nothing to repeat, the display is
// only reformatted, so "3." becomes "3".
void CalculatorEngine::equals() {
    if (m_error)
        return;
    double result = 0;
    if (m_pending != Operator::None) {
        const double operand = displayValue();
        if (!apply(m_pending, m_accumulator, operand, result))
            return;
        m_lastOperator = m_pending;
        m_lastOperand = operand;
        m_pending = Operator::None;
    } else if (m_lastOperator != Operator::None) {
        if (!apply(m_lastOperator, displayValue(), m_lastOperand, result))
            return;
    } else {
        result = displayValue();
    }
    showResult(result);
}

// Assigning a fresh engine resets every field, the error included.
void CalculatorEngine::clear() {
    *this = CalculatorEngine();
}

// In the error state this acts as C. Otherwise it zeroes only the number, keeps the pending
// operation, and counts the zero as typed: "8 − CE =" gives 8.
void CalculatorEngine::clearEntry() {
    if (m_error) {
        clear();
        return;
    }
    m_display = QStringLiteral("0");
    m_typing = true;
}

// Only a number being typed can be shortened; a result cannot. Removing the last digit of "-5"
// leaves "-", which becomes "0".
void CalculatorEngine::backspace() {
    if (m_error || !m_typing)
        return;
    m_display.chop(1);
    if (m_display.isEmpty() || m_display == "-")
        m_display = QStringLiteral("0");
}

// Negating works on a result as well as on a typed number, and it leaves m_typing unchanged. A
// bare "0" keeps no sign.
void CalculatorEngine::negate() {
    if (m_error || m_display == "0")
        return;
    if (m_display.startsWith('-'))
        m_display.remove(0, 1);
    else
        m_display.prepend('-');
}

CalculatorWidget::CalculatorWidget(QChar decimalSeparator, QWidget* parent)
    : QWidget(parent), m_decimalSeparator(decimalSeparator), m_display(new QLabel(this)),
      m_grid(new QGridLayout(this)) {
    setObjectName("Calculator");
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet("QPushButton { background-color: white; border: 1px solid #9aa7af; border-radius: 3px; }"
                  "QPushButton:pressed { background-color: #dde6eb; }"
                  "QLabel#Display { background-color: white; border: 1px solid #9aa7af; padding: 2px 6px; }");

    m_display->setObjectName("Display");
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont displayFont = m_display->font();
    displayFont.setPixelSize(22);
    m_display->setFont(displayFont);
    m_display->setMinimumHeight(34);

    m_grid->setContentsMargins(6, 6, 6, 6);
    m_grid->setSpacing(4);
    m_grid->addWidget(m_display, 0, 0, 1, 4);

    using Op = CalculatorEngine::Operator;
    // The button is the connection's context object, so each connection ends when its button is
    // destroyed.
    const auto onClick = [](QPushButton* button, auto action) {
        connect(button, &QPushButton::clicked, button, action);
    };
    // All operators sit in column 3, in rows 1 to 4.
    const auto operatorButton = [&](const QString& text, const QString& name, int row, Op op) {
        onClick(addButton(text, name, row, 3, false), [this, op] {
            m_engine.setOperator(op);
            refresh();
        });
    };

    onClick(addButton(QStringLiteral("\u2190"), "btnBackspace", 1, 0, false), [this] {
        m_engine.backspace();
        refresh();
    });
    onClick(addButton("CE", "btnClearEntry", 1, 1, false), [this] {
        m_engine.clearEntry();
        refresh();
    });
    onClick(addButton("C", "btnClear", 1, 2, false), [this] {
        m_engine.clear();
        refresh();
    });
    operatorButton(QStringLiteral("\u00f7"), "btnDivide", 1, Op::Divide);
    operatorButton(QStringLiteral("\u00d7"), "btnMultiply", 2, Op::Multiply);
    operatorButton(QStringLiteral("\u2212"), "btnSubtract", 3, Op::Subtract);
    operatorButton("+", "btnAdd", 4, Op::Add);

    // The digits are laid out like a keypad: 1 to 3 on row 4, 4 to 6 on row 3, 7 to 9 on row 2.
    // For example, 8 goes to row 4 − 7/3 = 2, column 7 % 3 = 1.
    for (int d = 1; d <= 9; ++d) {
        const int row = 4 - (d - 1) / 3;
        const int column = (d - 1) % 3;
        onClick(addButton(QString::number(d), QString("btn%1").arg(d), row, column, true), [this, d] {
            m_engine.digit(d);
            refresh();
        });
    }
    onClick(addButton(QStringLiteral("\u00b1"), "btnSign", 5, 0, false), [this] {
        m_engine.negate();
        refresh();
    });
    onClick(addButton("0", "btn0", 5, 1, true), [this] {
        m_engine.digit(0);
        refresh();
    });
    onClick(addButton(QString(m_decimalSeparator), "btnPoint", 5, 2, true), [this] {
        m_engine.point();
        refresh();
    });
    onClick(addButton("=", "btnEquals", 5, 3, false), [this] {
        m_engine.equals();
        refresh();
    });
    refresh();
}

QPushButton* CalculatorWidget::addButton(const QString& text, const QString& name, int row, int column,
                                         bool digitStyle) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus); // keys go to the calculator, not to a button
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font = button->font();
    font.setBold(true);
    font.setPixelSize(digitStyle ? 21 : 17);
    button->setFont(font);
    m_grid->addWidget(button, row, column);
    return button;
}

QString CalculatorWidget::displayText() const {
    return m_display->text();
}

// The engine always uses "."; only numbers get the user's separator, and "Error" is left as it is.
void CalculatorWidget::refresh() {
    QString text = m_engine.display();
    if (!m_engine.hasError())
        text.replace('.', m_decimalSeparator);
    m_display->setText(text);
}

// Characters come from the key's text, so they follow the keyboard layout. Both "." and "," give
// the point whatever the separator is. The check for code points below 128 keeps out digits of
// other scripts, which isDigit also accepts.
void CalculatorWidget::keyPressEvent(QKeyEvent* event) {
    using Op = CalculatorEngine::Operator;
    const QString text = event->text();
    // When the key has no text (function keys) or more than one character, c is null and only the
    // key codes below can match.
    const QChar c = text.size() == 1 ? text[0] : QChar();
    bool handled = true;
    if (c.isDigit() && c.unicode() < 128)
        m_engine.digit(c.digitValue());
    else if (c == '.' || c == ',' || (!c.isNull() && c == m_decimalSeparator))
        m_engine.point();
    else if (c == '+')
        m_engine.setOperator(Op::Add);
    else if (c == '-')
        m_engine.setOperator(Op::Subtract);
    else if (c == '*' || c == 'x' || c == 'X')
        m_engine.setOperator(Op::Multiply);
    else if (c == '/')
        m_engine.setOperator(Op::Divide);
    else if (c == '=' || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_engine.equals();
    else if (event->key() == Qt::Key_Escape)
        m_engine.clear();
    else if (event->key() == Qt::Key_Delete)
        m_engine.clearEntry();
    else if (event->key() == Qt::Key_Backspace)
        m_engine.backspace();
    else if (event->key() == Qt::Key_F9)
        m_engine.negate();
    else
        handled = false;
    // An unhandled key goes to QWidget, which ignores it, so the parent can still act on it.
    if (!handled) {
        QWidget::keyPressEvent(event);
        return;
    }
    refresh();
    event->accept();
}

} // namespace quellix
