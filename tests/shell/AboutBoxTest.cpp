/*
 * Tests the About dialog and the splash window, which share a 626 x 338 picture size. The About
 * dialog is a fixed-size window whose picture label fills it, with the version label, link label
 * and OK button laid over the picture. The link sends its address to the shell passed to the
 * dialog, and OK closes the dialog as accepted. The splash window is a frameless, always-on-top
 * picture that a mouse click hides.
 */
#include "shell/AboutBox.h"
#include "shell/SplashWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WidgetFinder.h"
#include "ui/LinkLabel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quellix;
using namespace quellix::testing;

namespace {

TEST(AboutBox, ShowsThePictureVersionAndTheMakersAddress) {
    RecordingShell shell;
    AboutBox about(shell);
    about.show();
    EXPECT_EQ(about.windowTitle(), "About Quellix");
    EXPECT_EQ(about.size(), QSize(626, 338));
    // Equal minimum and maximum sizes stop the dialog from being resized, so the picture-sized
    // geometry checked above holds.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());

    const auto* picture = Find<QLabel>(&about, "ProgramPicture");
    // The picture covers the whole client rect, which is why the other widgets must lie inside
    // that rect to appear on it.
    EXPECT_EQ(picture->geometry(), about.rect());
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(Find<QLabel>(&about, "Version")->text(), "Version 1.0.2.1");

    auto* link = Find<LinkLabel>(&about, "WebLink");
    EXPECT_EQ(link->text(), "https://www.tarnwell.example");
    EXPECT_EQ(link->toolTip(), "Click here to visit our website");
    // Everything on the picture lies inside the window and above it.
    for (const QWidget* w : std::initializer_list<const QWidget*>{link, Find<QLabel>(&about, "Version"),
                                                                  Find<QPushButton>(&about, "OKButton")}) {
        EXPECT_TRUE(about.rect().contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_TRUE(w->isVisible());
    }
}

TEST(AboutBox, TheLinkOpensTheWebSiteAndCloseClosesTheWindow) {
    RecordingShell shell;
    AboutBox about(shell);
    about.show();
    QTest::mouseClick(Find<LinkLabel>(&about, "WebLink"), Qt::LeftButton);
    // The shell records each open request, so exactly one entry shows that a single click opened
    // the site once.
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], QUrl("https://www.tarnwell.example"));

    QTest::mouseClick(Find<QPushButton>(&about, "OKButton"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(SplashWindow, IsABorderlessPictureOnTopThatAClickHides) {
    SplashWindow splash;
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash.size(), QSize(626, 338));
    // The pixmap size is taken independent of the device, so a high-DPI picture still matches the
    // 626 x 338 window.
    EXPECT_EQ(splash.pixmap().deviceIndependentSize(), QSizeF(626, 338));

    splash.showNow();
    EXPECT_TRUE(splash.isVisible());
    QTest::mouseClick(&splash, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
}

} // namespace
