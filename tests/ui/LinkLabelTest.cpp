/*
 * Drives LinkLabel through its defaults, clicks, hover and named properties. A click goes to the
 * shell when a URL is set, and otherwise emits clicked. Hover switches the colour and cursor, and
 * leaving restores the label's own. A RecordingShell stands in for the desktop. ShownLink gives
 * each test a shown label and a spy on clicked.
 */
#include "ui/LinkLabel.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

using namespace quellix;
using quellix::testing::RecordingShell;

namespace {

// Hover changes the WindowText palette colour, so the tests read it here.
QColor TextColor(const LinkLabel& link) {
    return link.palette().color(QPalette::WindowText);
}

void Enter(LinkLabel& link) {
    // Local, scene and global positions all sit at (2, 2) inside the label. Sending the event
    // directly needs no real pointer.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&link, &enter);
}

void Leave(LinkLabel& link) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
}

// Members construct in declaration order: the shell before the link that takes it, and the link
// before the spy that watches it.
struct ShownLink {
    RecordingShell shell;
    LinkLabel link{shell};
    QSignalSpy clicked{&link, &LinkLabel::clicked};
    ShownLink() {
        link.setText("www.tarnwell.example");
        // Shown and exposed so that QTest's mouse events reach the widget.
        link.show();
        (void)QTest::qWaitForWindowExposed(&link);
    }
};

TEST(LinkLabel, StartsAsAnUnderlinedBlueLabelFiftyPixelsWide) {
    RecordingShell shell;
    LinkLabel link(shell);
    EXPECT_TRUE(link.font().underline());
    EXPECT_EQ(TextColor(link), QColor(Qt::blue));
    EXPECT_EQ(link.width(), 50);
    EXPECT_TRUE(link.url().isEmpty());
}

TEST(LinkLabel, ClickOpensTheTargetThroughTheShell) {
    struct Case {
        const char* url;
        const char* opened;
    };
    // The expected form is the FullyEncoded URL: scheme-less text gains http, and a local path
    // becomes a file URL with its space encoded.
    const Case cases[] = {
        {"https://www.tarnwell.example", "https://www.tarnwell.example"},
        {"www.tarnwell.example", "http://www.tarnwell.example"}, // typed without a scheme
        {"/opt/quellix/Alder Brochure.pdf", "file:///opt/quellix/Alder%20Brochure.pdf"},
        {"mailto:sales@tarnwell.example", "mailto:sales@tarnwell.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        ShownLink s;
        s.link.setUrl(c.url);
        QTest::mouseClick(&s.link, Qt::LeftButton);
        ASSERT_EQ(s.shell.opened.size(), 1u);
        EXPECT_EQ(s.shell.opened[0].toString(QUrl::FullyEncoded), QString(c.opened));
        // A click with a URL goes only to the shell and emits no clicked signal.
        EXPECT_EQ(s.clicked.count(), 0);
    }
}

TEST(LinkLabel, WithoutUrlAClickIsAPlainClick) {
    ShownLink s;
    QTest::mouseClick(&s.link, Qt::LeftButton);
    EXPECT_EQ(s.clicked.count(), 1);
    EXPECT_TRUE(s.shell.opened.empty());

    // The program can click the link itself, as a menu command does.
    s.link.setUrl("https://www.tarnwell.example");
    // Opens through the shell; clicked stays at the one count from the earlier plain click.
    s.link.click();
    EXPECT_EQ(s.shell.opened.size(), 1u);
    EXPECT_EQ(s.clicked.count(), 1);
}

TEST(LinkLabel, OnlyALeftPressAndReleaseOnTheLabelClicks) {
    ShownLink s;
    s.link.setUrl("https://www.tarnwell.example");
    // A right click is ignored, and a left press inside released 20 pixels past the right edge
    // does not click either.
    QTest::mouseClick(&s.link, Qt::RightButton);
    QTest::mousePress(&s.link, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(&s.link, Qt::LeftButton, {}, QPoint(s.link.width() + 20, 2)); // dragged away
    EXPECT_TRUE(s.shell.opened.empty());
}

TEST(LinkLabel, HoverShowsTheHoverColourAndAHandAndLeavingRestoresBoth) {
    struct Case {
        const char* name;
        std::optional<Qt::CursorShape> ownCursor;
        QColor ownColor;
    };
    const Case cases[] = {
        {"defaults", std::nullopt, Qt::blue},
        {"own cursor and colour", Qt::IBeamCursor, QColor(0x20, 0x60, 0x20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingShell shell;
        QWidget window; // links sit on windows; only a child can drop its own cursor
        LinkLabel link(shell, &window);
        link.setHoverColor(Qt::magenta);
        if (c.ownCursor)
            link.setCursor(*c.ownCursor);
        QPalette p = link.palette();
        p.setColor(QPalette::WindowText, c.ownColor);
        link.setPalette(p);

        Enter(link);
        EXPECT_EQ(TextColor(link), QColor(Qt::magenta));
        EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
        // Leave must then restore the pre-hover colour and cursor, not hover ones saved by the
        // second enter.
        Enter(link); // a second enter must not remember the hover state
        Leave(link);
        EXPECT_EQ(TextColor(link), c.ownColor);
        // The attribute is set only when an own cursor was given; otherwise the label ends with no
        // cursor of its own.
        EXPECT_EQ(link.testAttribute(Qt::WA_SetCursor), c.ownCursor.has_value());
        if (c.ownCursor) {
            EXPECT_EQ(link.cursor().shape(), *c.ownCursor);
        }
    }
}

TEST(LinkLabel, PropertiesAreReachableByName) {
    RecordingShell shell;
    LinkLabel link(shell);
    // setProperty returns true only for declared Qt properties, so these assertions prove the
    // names URL and HoverColor exist.
    ASSERT_TRUE(link.setProperty("URL", "https://www.tarnwell.example"));
    ASSERT_TRUE(link.setProperty("HoverColor", QColor(Qt::red)));
    EXPECT_EQ(link.url(), "https://www.tarnwell.example");
    EXPECT_EQ(link.hoverColor(), QColor(Qt::red));
}

} // namespace
