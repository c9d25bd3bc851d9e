/*
 * A fixed-size tool window that holds one CalculatorWidget, with the widget's decimal separator
 * taken from the number format. It is centred only the first time it is shown, then shown
 * modelessly and given the keyboard focus.
 */
#include "shell/CalculatorWindow.h"

#include "shell/CalculatorWidget.h"
#include "shell/ModelessWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace quellix {

namespace {
constexpr int kClientWidth = 248;
constexpr int kClientHeight = 253;
} // namespace

// The first character of the format's decimal separator is used, or "." when the separator is
// empty.
CalculatorWindow::CalculatorWindow(const NumberFormat& format, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_calculator(new CalculatorWidget(
          format.decimalSeparator.empty() ? QChar('.') : QString::fromUtf8(format.decimalSeparator).at(0),
          this)) {
    setObjectName("TCalculatorForm");
    setWindowTitle("Calculator");
    setFixedSize(kClientWidth, kClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calculator);
    // Focus given to the window passes to the calculator, so the keys reach its keyPressEvent.
    setFocusProxy(m_calculator);
}

void CalculatorWindow::showCalculator() {
    // The window is placed only once; later shows keep wherever the user has moved it.
    if (!m_placed) {
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        QRect area = owner ? owner->frameGeometry() : QRect();
        // Without an owner window, or when its frame is empty, the window is centred on the
        // primary screen instead.
        if (area.isEmpty() && QGuiApplication::primaryScreen())
            area = QGuiApplication::primaryScreen()->availableGeometry();
        QRect frame(QPoint(), size());
        frame.moveCenter(area.center());
        move(frame.topLeft());
        m_placed = true;
    }
    ShowModeless(this);
    m_calculator->setFocus();
}

} // namespace quellix
