#include "ui/WidgetHelpers.h"
#include "ui/Dialogs.h"
#include "ui/KeyFilters.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace quellix;

namespace {

TEST(CodedItems, FindSelectAndRead) {
    QComboBox list;
    AddCodedItem(&list, "Linear Load", 0);
    AddCodedItem(&list, "Alder", 1);
    AddCodedItem(&list, "ignored", -1);
    AddCodedItem(nullptr, "ignored", 2);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(FindItemByCode(&list, 1), 1);
    EXPECT_EQ(FindItemByCode(&list, 7), -1);
    EXPECT_EQ(FindItemByCode(&list, -1), -1);
    EXPECT_TRUE(SelectItemByCode(&list, 1));
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_FALSE(SelectItemByCode(&list, 9));
    EXPECT_EQ(list.currentIndex(), 1); // unchanged
    EXPECT_EQ(SelectedItemCode(&list, 5), 1);
    EXPECT_EQ(ItemCode(&list, 10, 5), 0);
    EXPECT_EQ(SelectedItemCode(nullptr, 5), 5);
}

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
    combo.lineEdit()->end(false);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo.currentText(), "60");
}

TEST(Dialogs, FilterTextBecomesQtFilters) {
    EXPECT_EQ(QtFileFilter("Quellix File (*.QLXProj;*.QLXE)|*.QLXProj;*.QLXE|"),
              "Quellix File (*.QLXProj *.QLXE)");
    EXPECT_EQ(QtFileFilter("Tarnwell Quellix Files (*.QLXProj)|*.QLXProj|)"),
              "Tarnwell Quellix Files (*.QLXProj)");
}

} // namespace
