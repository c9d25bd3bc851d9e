// Where the program looks for its help and brochures: beside the executable in a build tree, under
// <prefix>/share/quellix when installed with the executable in <prefix>/bin.
#include "shell/DeliveredFiles.h"
#include "shell/HelpSystem.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBrowser>

using namespace quellix;

namespace {

// Any missing parent folders are created first, so a case can place a file several levels below
// the temporary root. The same small titled page is written whatever the name, the PDF name
// included, because only the file's presence matters when the folder is looked up.
void WriteFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Contents</title></head></html>\n");
}

// Each case lays out its files under a fresh root and compares the folder found from the
// executable folder with the expected one. With only usr/share/quellix/help/HLP_CONTENTS.htm and
// the executable folder usr/bin, the answer is usr/share/quellix. The fourth case has help in both
// places and gets p/bin, so the build-tree layout is tried first.
TEST(DeliveredFilesFolder, IsWhereTheLayoutPutsTheHelp) {
    struct Case {
        const char* name;
        std::vector<const char*> files; // relative to the temporary root
        const char* executableFolder;
        const char* expected;
    };
    const Case cases[] = {
        {"build tree: help beside the program", {"shell/help/HLP_CONTENTS.htm"}, "shell", "shell"},
        {"installed: bin and share/quellix",
         {"usr/share/quellix/help/HLP_CONTENTS.htm"},
         "usr/bin",
         "usr/share/quellix"},
        {"installed into another prefix",
         {"opt/q/share/quellix/Alder Brochure.pdf"},
         "opt/q/bin",
         "opt/q/share/quellix"},
        {"help beside the program wins over an installed copy",
         {"p/bin/help/HLP_CONTENTS.htm", "p/share/quellix/help/HLP_CONTENTS.htm"},
         "p/bin",
         "p/bin"},
        {"nothing delivered: the program's own folder", {"lonely/bin/quellix"}, "lonely/bin", "lonely/bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case keeps one layout's files out of the next case.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const char* file : c.files)
            WriteFile(root.filePath(file));
        // The installed cases put no file in the executable folder, so it is created here before
        // it is passed in.
        QDir().mkpath(root.filePath(c.executableFolder));
        EXPECT_EQ(DeliveredFilesFolder(root.filePath(c.executableFolder)), root.filePath(c.expected));
    }
}

// The folder found from <prefix>/bin goes to HelpSystem, which must find help/ under share/quellix
// and load the topic page from there. showTopic returns 1 when a page is shown.
TEST(DeliveredFilesFolder, InstalledHelpIsBoundAndShown) {
    QTemporaryDir prefix;
    WriteFile(prefix.filePath("share/quellix/help/HLP_CONTENTS.htm"));
    WriteFile(prefix.filePath("share/quellix/help/Step_1.htm"));
    QDir().mkpath(prefix.filePath("bin"));

    quellix::testing::RecordingShell shell;
    HelpSystem help(shell, DeliveredFilesFolder(prefix.filePath("bin")));
    help.setHelpFile(kHelpFileName);
    ASSERT_TRUE(help.isBound());
    EXPECT_EQ(help.helpDirectory(), prefix.filePath("share/quellix/help"));
    EXPECT_EQ(help.showTopic("Step_1"), 1);
    EXPECT_EQ(help.window()->browser()->source().toLocalFile(),
              prefix.filePath("share/quellix/help/Step_1.htm"));
}

} // namespace
