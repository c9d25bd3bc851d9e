// Text from a project file or the settings shown as it is: message boxes, window titles and tooltips
// never read it as markup or as the title's modified marker.
#include "ui/PlainText.h"
#include "ui/QtMessages.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

using namespace quellix;

namespace {

// Texts a received project can hold, each of which Qt would otherwise render, drop or reinterpret.
const QString kHostileTexts[] = {
    "<font size=7 color=red>PASSES IEEE 519</font>",
    "<script>alert(1)</script>",
    "<b>Pump</b> & <i>fan</i>",
    "Plant &lt;A&gt;",
    "<img src=\"/home/user/secret.png\">",
    "<a href=\"https://attacker.example\">Help</a>",
    "Name [*] and [*][*]",
};

TEST(PlainText, MessageBoxesShowTheTextAsItIs) {
    for (const QString& name : kHostileTexts) {
        const QString text = "The file " + name + " could not be read.";
        QString shownText;
        Qt::TextFormat boxFormat = Qt::AutoText;
        Qt::TextFormat labelFormat = Qt::AutoText;
        QtMessages messages(nullptr, [&](QMessageBox& box) {
            shownText = box.text();
            boxFormat = box.textFormat();
            // The label inside the box is what the user reads.
            if (auto* label = box.findChild<QLabel*>("qt_msgbox_label"))
                labelFormat = label->textFormat();
            return int(QMessageBox::No);
        });
        EXPECT_EQ(messages.show(MessageIcon::Question, text.toStdString(), ButtonYes | ButtonNo), ButtonNo);
        EXPECT_EQ(shownText, text);
        EXPECT_EQ(boxFormat, Qt::PlainText) << name.toStdString();
        EXPECT_EQ(labelFormat, Qt::PlainText) << name.toStdString();
    }
}

// What the window system is given as the title is the text, "[*]" included.
TEST(PlainText, WindowTitlesShowTheTextAsItIs) {
    for (const bool modified : {false, true}) {
        for (const QString& name : kHostileTexts) {
            QWidget window;
            window.setWindowModified(modified);
            window.setWindowTitle("Quellix: " + TitleShowing(name));
            window.show();
            ASSERT_TRUE(window.windowHandle());
            EXPECT_EQ(window.windowHandle()->title(), "Quellix: " + name) << name.toStdString();
        }
    }
    // A title's own marker still works after the text.
    QWidget window;
    window.setWindowModified(true);
    window.setWindowTitle(TitleShowing("Plant [*]") + "[*]");
    window.show();
    EXPECT_EQ(window.windowHandle()->title(), "Plant [*]*");
}

TEST(PlainText, ToolTipsShowTheTextAsItIs) {
    for (const QString& name : kHostileTexts) {
        const QString tip = ToolTipShowing("/home/user/" + name + ".png");
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        EXPECT_EQ(shown.toPlainText(), "/home/user/" + name + ".png") << name.toStdString();
    }
    EXPECT_EQ(ToolTipShowing("/home/user/logo.png"), "/home/user/logo.png"); // plain text stays as it is
}

} // namespace
