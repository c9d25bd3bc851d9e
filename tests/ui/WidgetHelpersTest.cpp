/*
 * Checks the combo box helpers that keep an integer code with each entry, the key filters that
 * limit what a line edit or editable combo box takes, and the conversion of pipe-separated file
 * filter text into Qt's filter form. Each filter is built for a widget and then attached to it.
 * Key clicks, clipboard pastes and insert() calls are then sent through QTest, and the resulting
 * text and cursor position are compared. Text the program sets with setText() is expected to stay
 * unchanged, while insert() goes through the same rules as typing.
 */
#include "ui/WidgetHelpers.h"
#include "ui/Dialogs.h"
#include "ui/KeyFilters.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using namespace quellix;

namespace {

// A negative code and a null list both add nothing, which is why the list holds two entries and
// why looking up -1 finds no row.
TEST(CodedItems, FindSelectAndRead) {
    QComboBox list;
    AddCodedItem(&list, "Linear Load", 0);
    AddCodedItem(&list, "Alder", 1);
    AddCodedItem(&list, "ignored", -1);
    AddCodedItem(nullptr, "ignored", 2);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(FindItemByCode(&list, 1), 1);
    // An unknown code gives -1 rather than a row index.
    EXPECT_EQ(FindItemByCode(&list, 7), -1);
    EXPECT_EQ(FindItemByCode(&list, -1), -1);
    EXPECT_TRUE(SelectItemByCode(&list, 1));
    EXPECT_EQ(list.currentIndex(), 1);
    // A failed select leaves the current row as it was, so a caller can try a code without losing
    // the selection.
    EXPECT_FALSE(SelectItemByCode(&list, 9));
    EXPECT_EQ(list.currentIndex(), 1); // unchanged
    // The current row is 1 and its code is 1, so the fallback 5 is not used; a null list, as
    // checked below, gives the fallback back.
    EXPECT_EQ(SelectedItemCode(&list, 5), 1);
    EXPECT_EQ(ItemCode(&list, 10, 5), 0);
    EXPECT_EQ(SelectedItemCode(nullptr, 5), 5);
}

// With either separator pair, letters and '=' are dropped and both separators of the format pass:
// "1,2a3.5=" becomes "1,23.5". Backspace still removes the last character, so the filter does not
// block editing keys.
TEST(KeyFilters, NumericFieldsTakeDigitsAndTheFormatsSeparators) {
    struct Case {
        NumberFormat format;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {NumberFormat::fromSeparators(".", ","), "1,2a3.5=", "1,23.5"},
        {NumberFormat::fromSeparators(",", "."), "1.2a3,5x", "1.23,5"},
    };
    for (const Case& c : cases) {
        QLineEdit edit;
        KeyFilter::numeric(c.format, &edit)->attach(&edit);
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.shown);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(edit.text(), QString(c.shown).chopped(1));
    }
}

TEST(KeyFilters, TextDigitAndListFilters) {
    QLineEdit name, zip;
    // The project text filter drops brackets and '=', so "Pump [A]=1" becomes "Pump A1", and the
    // digit filter keeps only 0-9, so "4a5,0.1" becomes "4501".
    KeyFilter::projectText(&name)->attach(&name);
    KeyFilter::digits(&zip)->attach(&zip);
    QTest::keyClicks(&name, "Pump [A]=1");
    QTest::keyClicks(&zip, "4a5,0.1");
    EXPECT_EQ(name.text(), "Pump A1");
    EXPECT_EQ(zip.text(), "4501");

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("60");
    KeyFilter::comboLock(&combo)->attach(&combo);
    // end(false) puts the cursor after "60" with nothing selected, so an unfiltered Backspace
    // would delete the 0.
    combo.lineEdit()->end(false);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo.currentText(), "60");
}

// What a key press could not type does not get in by the clipboard, by a drop or by insert() either.
TEST(KeyFilters, PastedTextFollowsTheTypingRules) {
    enum class Filter { Text, Digits, Numeric };
    struct Case {
        const char* name;
        Filter filter;
        QString before;
        int cursor;
        QString pasted;
        QString after;
        int cursorAfter;
    };
    // The cursor ends after the kept text: "Pump " at 5 plus the six kept characters "APP1 x"
    // gives 11, and "=[" keeps nothing, so the cursor stays at 1. The line break case counts
    // "\r\n" as a single space, giving 28 characters.
    const Case cases[] = {
        {"tag in an empty name", Filter::Text, "", 0, "[NOTES]", "NOTES", 5},
        {"key in the middle", Filter::Text, "Pump ", 5, "APP=1 [x]", "Pump APP1 x", 11},
        {"before the end", Filter::Text, "AB", 1, "=[", "AB", 1},
        {"line breaks become spaces", Filter::Text, "", 0, "Line one\r\nline two\rthree\nfour",
         "Line one line two three four", 28},
        {"non-Latin text is kept", Filter::Text, "", 0, "\u6CF5\u7AD9 \u0394", "\u6CF5\u7AD9 \u0394", 4},
        {"digits only", Filter::Digits, "1", 1, "2-3 4a\n5", "12345", 5},
        {"numbers are left to their range check", Filter::Numeric, "", 0, "1,5x", "1,5x", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs once through the clipboard and once through insert(), and both must give
        // the same text and cursor.
        for (const bool byClipboard : {true, false}) {
            QLineEdit edit;
            switch (c.filter) {
            case Filter::Text:
                KeyFilter::projectText(&edit)->attach(&edit);
                break;
            case Filter::Digits:
                KeyFilter::digits(&edit)->attach(&edit);
                break;
            case Filter::Numeric:
                KeyFilter::numeric(NumberFormat::fromSeparators(".", ","), &edit)->attach(&edit);
                break;
            }
            edit.setText(c.before);
            edit.setCursorPosition(c.cursor);
            if (byClipboard) {
                // This writes the application clipboard, so whatever it held before the test is
                // replaced.
                QGuiApplication::clipboard()->setText(c.pasted);
                edit.paste();
            } else {
                edit.insert(c.pasted);
            }
            EXPECT_EQ(edit.text(), c.after) << (byClipboard ? "pasted" : "inserted");
            EXPECT_EQ(edit.cursorPosition(), c.cursorAfter) << (byClipboard ? "pasted" : "inserted");
        }
    }
}

// Text the program puts in a field, such as a project read from its file, is shown as it is.
TEST(KeyFilters, TextSetByTheProgramIsKept) {
    QLineEdit name;
    KeyFilter::projectText(&name)->attach(&name);
    // setText() bypasses the filter, so the brackets and '=' stay; typing "=3" afterwards adds
    // only the 3, and insert() drops the brackets of "[New] ".
    name.setText("Plant [A] = 2");
    EXPECT_EQ(name.text(), "Plant [A] = 2");
    QTest::keyClicks(&name, "=3");
    EXPECT_EQ(name.text(), "Plant [A] = 23");
    name.setCursorPosition(0);
    name.insert("[New] ");
    EXPECT_EQ(name.text(), "New Plant [A] = 23");
}

TEST(Dialogs, FilterTextBecomesQtFilters) {
    // The expected result is the description before the first '|', with the ';' between patterns
    // written as a space; the pattern after the '|' and a stray ')' after the last '|' add
    // nothing.
    EXPECT_EQ(QtFileFilter("Quellix File (*.QLXProj;*.QLXE)|*.QLXProj;*.QLXE|"),
              "Quellix File (*.QLXProj *.QLXE)");
    EXPECT_EQ(QtFileFilter("Tarnwell Quellix Files (*.QLXProj)|*.QLXProj|)"),
              "Tarnwell Quellix Files (*.QLXProj)");
}

} // namespace
