/*
 * Tests HelpSystem, which binds to a help folder beside a given program folder and shows topic
 * pages in one help window. Each test builds a temporary program folder with generated pages and
 * passes a RecordingShell that records the URLs sent outside the window. Binding through
 * setHelpFile needs the contents page to exist. Once bound, showTopic maps a topic to its .htm
 * page, creates the window on first use and reuses it afterwards. The tests cover the navigation
 * actions, which links stay in the window and which go to the shell, the text shown for a missing
 * page, and refusing files outside the help folder.
 */
#include "shell/HelpSystem.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WidgetFinder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

using namespace quellix;
using quellix::testing::Find;
using quellix::testing::RecordingShell;

namespace {

// A stand-in for the program's folder: an executable directory with or without help pages.
class ProgramFolder {
public:
    QString path() const { return m_dir.path(); }
    // The title fills both <title> and <h1>, so it can be checked in the window title and in the
    // page text. The body is inserted as raw HTML.
    void addPage(const QString& name, const QString& title, const QString& body = {}) {
        QDir(m_dir.path()).mkpath("help");
        QFile file(QDir(m_dir.path()).filePath("help/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("<html><head><title>%1</title></head><body><h1>%1</h1>%2</body></html>")
                       .arg(title, body)
                       .toUtf8());
    }
    // Step_1 carries one link of each kind: a page-with-anchor link to Step_2 and an external web
    // address. Step_2 holds the named anchor "fields" that the first link targets.
    void addStandardPages() {
        addPage("HLP_CONTENTS.htm", "Contents");
        addPage(
            "Step_1.htm", "Step one",
            "<p><a href=\"Step_2.htm#fields\">next</a> <a href=\"https://www.tarnwell.example\">web</a></p>");
        addPage("Step_2.htm", "Step two", "<h2><a name=\"fields\"></a>Fields</h2>");
        addPage("PROGRAM_SETUP.htm", "Program Setup");
    }

private:
    QTemporaryDir m_dir;
};

// Only the file name of the browser's source is compared, so the temporary path and any fragment
// drop out.
QString ShownPage(const HelpSystem& help) {
    return help.window()->browser()->source().fileName();
}

TEST(HelpSystem, WithoutHelpBesideTheProgramTopicsDoNothing) {
    struct Case {
        const char* name;
        bool someOtherPage; // pages without the contents page are not a help folder
    };
    // The second case shows that pages without HLP_CONTENTS.htm do not bind. Unbound, showTopic
    // returns 0, creates no window and sends nothing to the shell.
    for (const Case c : {Case{"no help folder", false}, Case{"no contents page", true}}) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        if (c.someOtherPage)
            folder.addPage("Step_1.htm", "Step one");
        RecordingShell shell;
        HelpSystem help(shell, folder.path());
        help.setHelpFile(kHelpFileName);
        EXPECT_FALSE(help.isBound());
        EXPECT_EQ(help.showTopic("Step_1"), 0);
        EXPECT_EQ(help.window(), nullptr);
        EXPECT_TRUE(shell.opened.empty());
    }
}

// The folder and extension in the name are ignored. An absolute path under /opt and a .HLP name
// both give <program folder>/QLXW32.chm as the help file and <program folder>/help as the help
// directory.
TEST(HelpSystem, BindsTheHelpBesideTheExecutableWhateverFolderTheNameGives) {
    for (const char* name : {"QLXW32.chm", "/opt/elsewhere/QLXW32.chm", "QLXW32.HLP"}) {
        SCOPED_TRACE(name);
        ProgramFolder folder;
        folder.addStandardPages();
        RecordingShell shell;
        HelpSystem help(shell, folder.path());
        help.setHelpFile(name);
        ASSERT_TRUE(help.isBound());
        EXPECT_EQ(help.helpFile(), QDir(folder.path()).filePath("QLXW32.chm"));
        EXPECT_EQ(help.helpDirectory(), QDir(folder.path()).filePath("help"));
    }
}

// Once the contents page is removed, setHelpFile with another name cannot bind. The earlier
// binding and help file stay in place.
TEST(HelpSystem, AnEarlierBindingStaysWhenTheHelpCannotBeFoundAgain) {
    ProgramFolder folder;
    folder.addStandardPages();
    RecordingShell shell;
    HelpSystem help(shell, folder.path());
    help.setHelpFile(kHelpFileName);
    ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath("help/HLP_CONTENTS.htm")));
    help.setHelpFile("OTHER.chm");
    EXPECT_TRUE(help.isBound());
    EXPECT_EQ(help.helpFile(), QDir(folder.path()).filePath("QLXW32.chm"));
}

TEST(HelpSystem, EachTopicShowsItsPageInTheOneHelpWindow) {
    ProgramFolder folder;
    folder.addStandardPages();
    RecordingShell shell;
    HelpSystem help(shell, folder.path());
    help.setHelpFile(kHelpFileName);

    struct Case {
        const char* topic;
        const char* page;
        const char* title;
    };
    // "PROGRAM_SETUP.txt" shows that a topic's own extension is replaced by .htm.
    const Case cases[] = {
        {"Step_1", "Step_1.htm", "Step one"},
        {"HLP_CONTENTS", "HLP_CONTENTS.htm", "Contents"},
        {"PROGRAM_SETUP.txt", "PROGRAM_SETUP.htm", "Program Setup"}, // an extension is replaced
    };
    // The first window created is remembered, so every later topic must show in that same object.
    HelpWindow* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        EXPECT_EQ(help.showTopic(c.topic), 1);
        ASSERT_NE(help.window(), nullptr);
        if (!first)
            first = help.window();
        EXPECT_EQ(help.window(), first);
        EXPECT_TRUE(help.window()->isVisible());
        EXPECT_EQ(ShownPage(help), c.page);
        EXPECT_TRUE(help.window()->windowTitle().contains(c.title))
            << help.window()->windowTitle().toStdString();
    }
}

// Both keys belong to the one action found by object name. Triggering it hides the window, and the
// next showTopic shows it again before the second key is tried.
TEST(HelpSystem, EscapeAndCtrlWCloseTheHelpWindow) {
    ProgramFolder folder;
    folder.addStandardPages();
    RecordingShell shell;
    HelpSystem help(shell, folder.path());
    help.setHelpFile(kHelpFileName);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        help.showTopic("Step_1");
        ASSERT_TRUE(help.window()->isVisible());
        auto* close = help.window()->findChild<QAction*>("actHelpClose");
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(close->shortcuts().contains(key)) << key.toString().toStdString();
        close->trigger();
        EXPECT_FALSE(help.window()->isVisible()) << key.toString().toStdString();
    }
}

// Showing two topics in a row builds history. Back is enabled and forward is not, until back has
// been used. Contents jumps to HLP_CONTENTS.htm from anywhere.
TEST(HelpSystem, BackForwardAndContentsMoveThroughThePages) {
    ProgramFolder folder;
    folder.addStandardPages();
    RecordingShell shell;
    HelpSystem help(shell, folder.path());
    help.setHelpFile(kHelpFileName);
    help.showTopic("Step_1");
    help.showTopic("Step_2");
    auto* back = Find<QAction>(help.window(), "actHelpBack");
    auto* forward = Find<QAction>(help.window(), "actHelpForward");
    auto* contents = Find<QAction>(help.window(), "actHelpContents");

    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    back->trigger();
    EXPECT_EQ(ShownPage(help), "Step_1.htm");
    EXPECT_TRUE(forward->isEnabled());
    forward->trigger();
    EXPECT_EQ(ShownPage(help), "Step_2.htm");
    contents->trigger();
    EXPECT_EQ(ShownPage(help), "HLP_CONTENTS.htm");
}

TEST(HelpSystem, LinksToPagesStayInTheWindowAndOtherLinksGoToTheShell) {
    ProgramFolder folder;
    folder.addStandardPages();
    RecordingShell shell;
    HelpSystem help(shell, folder.path());
    help.setHelpFile(kHelpFileName);
    help.showTopic("Step_1");
    // Clicks are simulated by emitting anchorClicked with the URL the browser would report: the
    // relative link resolved against the current page, and the web address unchanged.
    QTextBrowser* browser = help.window()->browser();

    // What the browser reports for a click on each of the page's two links.
    emit browser->anchorClicked(browser->source().resolved(QUrl("Step_2.htm#fields")));
    EXPECT_EQ(ShownPage(help), "Step_2.htm");
    EXPECT_EQ(browser->source().fragment(), "fields");
    EXPECT_TRUE(shell.opened.empty());

    // The web address goes to the shell exactly once, and the page shown stays as it was.
    emit browser->anchorClicked(QUrl("https://www.tarnwell.example"));
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], QUrl("https://www.tarnwell.example"));
    EXPECT_EQ(ShownPage(help), "Step_2.htm");
}

// An unknown topic still returns 1. The window then shows a text naming the missing file and
// saying it was not found.
TEST(HelpSystem, APageMissingFromTheHelpIsNamedInTheWindow) {
    ProgramFolder folder;
    folder.addStandardPages();
    RecordingShell shell;
    HelpSystem help(shell, folder.path());
    help.setHelpFile(kHelpFileName);
    EXPECT_EQ(help.showTopic("Step_9"), 1);
    const QString text = help.window()->browser()->toPlainText();
    EXPECT_TRUE(text.contains("Step_9.htm")) << text.toStdString();
    EXPECT_TRUE(text.contains("not found")) << text.toStdString();
}

// The help window shows the help folder's pages only: a link to any other file on the disk, however
// it is written, is a page that is not part of the help.
TEST(HelpSystem, FilesOutsideTheHelpFolderAreNotShown) {
    ProgramFolder folder;
    folder.addStandardPages();
    QFile outside(QDir(folder.path()).filePath("private.htm"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("<html><body>private text</body></html>");
    outside.close();
    RecordingShell shell;
    HelpSystem help(shell, folder.path());
    help.setHelpFile(kHelpFileName);
    help.showTopic("Step_1");
    QTextBrowser* browser = help.window()->browser();
    // These are three spellings of the same outside file: relative to the page, absolute, and
    // absolute through help/... Each must show "not found" instead of the file's text, and none
    // goes to the shell.
    const QUrl links[] = {QUrl("../private.htm"), QUrl::fromLocalFile(outside.fileName()),
                          QUrl::fromLocalFile(QDir(folder.path()).filePath("help/../private.htm"))};
    for (const QUrl& link : links) {
        emit browser->anchorClicked(link);
        const QString text = browser->toPlainText();
        EXPECT_FALSE(text.contains("private text")) << link.toString().toStdString();
        EXPECT_TRUE(text.contains("not found")) << link.toString().toStdString();
    }
    EXPECT_TRUE(shell.opened.empty());
}

} // namespace
