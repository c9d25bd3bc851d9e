/*
 * Tests the calculator widget and the tool window that holds it. Press turns a space-separated key
 * script into clicks on buttons found by object name. A fresh widget is built for each case, so
 * the tables check the chained-operator rules, the 15-digit limit, sticky errors, the decimal
 * separator and the keyboard input separately. The window tests check the tool-window flags, the
 * button styling, and that the calculator can still be clicked while a window-modal or
 * application-modal dialog runs its own event loop.
 */
#include "shell/CalculatorWindow.h"
#include "shell/CalculatorWidget.h"
#include "tests/support/WidgetFinder.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace quellix;
using quellix::testing::Find;

namespace {

// Clicks the calculator's buttons by name: "1 2 + 3 =" clicks btn1, btn2, btnAdd, btn3, btnEquals.
void Press(QWidget& calculator, const QString& keys) {
    // Keys missing from this table become "btn" plus the key, so "7" clicks btn7. Splitting on
    // spaces keeps multi-character keys such as "CE" and "+-" as single tokens.
    static const QMap<QString, QString> names = {
        {"+", "btnAdd"},       {"-", "btnSubtract"}, {"*", "btnMultiply"}, {"/", "btnDivide"},
        {"=", "btnEquals"},    {".", "btnPoint"},    {"C", "btnClear"},    {"CE", "btnClearEntry"},
        {"<", "btnBackspace"}, {"+-", "btnSign"}};
    for (const QString& key : keys.split(' ', Qt::SkipEmptyParts)) {
        const QString name = names.value(key, "btn" + key);
        QTest::mouseClick(Find<QPushButton>(&calculator, name), Qt::LeftButton);
    }
}

struct Case {
    const char* keys;
    const char* shown;
};

TEST(Calculator, ButtonsCalculateLikeAPocketCalculator) {
    // Operators apply left to right, each taking the number shown: "2 + 3 * 4 =" works out 2 + 3 =
    // 5 when "*" is pressed, then 5 * 4 = 20. In "2 * 3 = =" the second "=" repeats "* 3" on 6,
    // giving 18.
    const Case cases[] = {
        {"1 2 + 3 4 =", "46"},
        {"9 - 1 2 =", "-3"},
        {"7 / 2 =", "3.5"},
        {"1 / 3 =", "0.333333333333333"}, // 15 significant digits
        {". 1 + . 2 =", "0.3"},           // no binary noise in the last digit
        {"1 . 5 0 0 * 2 =", "3"},         // no trailing zeros
        {"2 + 3 * 4 =", "20"},            // operators apply left to right
        {"2 * 3 = =", "18"},              // "=" again repeats "* 3"
        {"5 + =", "10"},                  // the shown number is the second operand
        {"5 +- * 2 =", "-10"},
        {"1 2 3 < =", "12"},
        {"1 . . 5", "1.5"}, // a second point is ignored
        {"5 + 3 CE 4 =", "9"},
        {"9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9", "999999999999999"}, // at most 15 digits
        {"1 0 0 0 0 0 0 0 * 1 0 0 0 0 0 0 0 0 0 =", "1e+16"},
        {"2 = 3", "3"}, // a digit after "=" starts anew
        {"0 < < +-", "0"},
    };
    for (const Case& c : cases) {
        // A new widget for each case keeps any pending operator, operand or error from carrying
        // into the next case.
        CalculatorWidget calculator;
        Press(calculator, c.keys);
        EXPECT_EQ(calculator.displayText().toStdString(), c.shown) << c.keys;
    }
}

TEST(Calculator, DivisionByZeroShowsErrorUntilCleared) {
    CalculatorWidget calculator;
    Press(calculator, "8 / 0 =");
    EXPECT_EQ(calculator.displayText().toStdString(), "Error");
    // Once the display shows Error, further digits and operators leave it unchanged; only "C"
    // below clears it.
    Press(calculator, "4 + 1 =");
    EXPECT_EQ(calculator.displayText().toStdString(), "Error");
    Press(calculator, "C");
    EXPECT_EQ(calculator.displayText().toStdString(), "0");
    Press(calculator, "2 + 2 =");
    EXPECT_EQ(calculator.displayText().toStdString(), "4");
}

TEST(Calculator, UsesTheDecimalSeparatorOfTheNumberFormat) {
    // The widget is built with ',' as its separator; the "." key still maps to btnPoint, whose
    // face then reads ",".
    CalculatorWidget calculator(',');
    EXPECT_EQ(Find<QPushButton>(&calculator, "btnPoint")->text(), ",");
    Press(calculator, "1 . 5 * 3 =");
    EXPECT_EQ(calculator.displayText().toStdString(), "4,5");
}

TEST(Calculator, TakesTheKeyboard) {
    // Typed characters map onto the buttons: '\r' acts as '=', 'x' as '*', and both ',' and '.' as
    // the point, so "1,5+1.5=" gives 1.5 + 1.5 = 3.
    const Case cases[] = {
        {"12*3=", "36"},
        {"7/2\r", "3.5"},
        {"1,5+1.5=", "3"},
        {"8x2-1=", "15"},
    };
    for (const Case& c : cases) {
        CalculatorWidget calculator;
        QTest::keyClicks(&calculator, c.keys);
        EXPECT_EQ(calculator.displayText().toStdString(), c.shown) << c.keys;
    }
    CalculatorWidget calculator;
    QTest::keyClicks(&calculator, "123");
    QTest::keyClick(&calculator, Qt::Key_Backspace);
    EXPECT_EQ(calculator.displayText().toStdString(), "12");
    // F9 flips the sign of the shown number, and Escape then clears everything back to "0".
    QTest::keyClick(&calculator, Qt::Key_F9);
    EXPECT_EQ(calculator.displayText().toStdString(), "-12");
    QTest::keyClick(&calculator, Qt::Key_Escape);
    EXPECT_EQ(calculator.displayText().toStdString(), "0");
}

TEST(CalculatorWindow, IsASmallToolWindowWithBoldDigitsOnWhiteButtons) {
    CalculatorWindow window;
    EXPECT_EQ(window.windowTitle(), "Calculator");
    EXPECT_EQ(window.size(), QSize(248, 253));
    // A tool window with no minimize or maximize buttons and no modality, so it can float beside
    // the main window.
    EXPECT_EQ(window.windowType(), Qt::Tool);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window.isModal());

    window.showCalculator();
    auto* seven = Find<QPushButton>(&window, "btn7");
    EXPECT_TRUE(seven->font().bold());
    EXPECT_EQ(seven->font().pixelSize(), 21);
    // The face of the button, away from its border and its digit, is white.
    const QImage face = seven->grab().toImage();
    // The pixel is sampled a sixth of the way across at mid height, clear of the border and of the
    // centred digit. A lightness of 245 or more allows for slight shading from the style.
    const QColor colour = face.pixelColor(face.width() / 6, face.height() / 2);
    EXPECT_GE(colour.lightness(), 245) << colour.name().toStdString();
    // Nothing hangs outside the window.
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        EXPECT_TRUE(window.rect().contains(button->geometry().translated(button->parentWidget()->pos())))
            << button->objectName().toStdString();
}

TEST(CalculatorWindow, CanBeUsedWhileAModalWindowIsOpen) {
    // Both modalities are run, because the window system blocks input differently for a dialog
    // modal to its parent and for one modal to the whole application.
    for (const Qt::WindowModality modality : {Qt::WindowModal, Qt::ApplicationModal}) {
        SCOPED_TRACE(modality == Qt::WindowModal ? "modal to the main window" : "modal to the application");
        QWidget mainWindow;
        mainWindow.show();
        CalculatorWindow window({}, &mainWindow);
        QDialog wizard(&mainWindow); // stands in for the modal wizard
        wizard.setWindowModality(modality);
        QString shown;
        // The zero-delay timer fires only once wizard.exec() has started its event loop, so the
        // clicks happen while the modal dialog is open.
        QTimer::singleShot(0, &wizard, [&] {
            window.showCalculator();
            (void)QTest::qWaitForWindowExposed(&window);
            // Real clicks through the window system, which drops input to windows a modal window blocks.
            for (const char* name : {"btn4", "btnMultiply", "btn2", "btnEquals"}) {
                auto* button = Find<QPushButton>(&window, name);
                // A click through the QWindow takes a point in window coordinates, hence the
                // button centre is mapped to the window first.
                QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(&window, button->rect().center()));
            }
            shown = window.calculator()->displayText();
            // Rejecting the wizard ends exec(), so the checks below run; without it exec() would
            // never return.
            wizard.reject();
        });
        wizard.exec();
        EXPECT_EQ(shown.toStdString(), "8");
        EXPECT_TRUE(window.isVisible()); // it stays open when the wizard closes
    }
}

} // namespace
