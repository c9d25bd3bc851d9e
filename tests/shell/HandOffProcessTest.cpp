// Starts the real program twice: the second start hands its file to the first and ends.
#include "persistence/QSettingsStore.h"
#include "persistence/RecentProjects.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quellix;

namespace {

TEST(HandOffBetweenProcesses, SecondStartOpensItsFileInTheRunningProgram) {
    QTemporaryDir runtime;
    QSettingsStore store; // the same settings folder the started programs use
    Settings reg(store);
    reg.WriteBoolean("PROGRAM", "QHX_32", false);
    for (const char* h : {"H1", "H2", "H3", "H4"})
        reg.WriteString("QHIS", h, "");
    const QString file =
        QFileInfo(QStringLiteral(QUELLIX_FIXTURES_DIR "/cli/six-pulse-example.QLXProj")).absoluteFilePath();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QUELLIX_BINARY, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(runtime.filePath("Quellix.lock")); }, 10000));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QUELLIX_BINARY, {file});
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second start must end by itself";
    EXPECT_EQ(second.exitCode(), 0);

    // The running program opens the file on its next watch and puts it at the top of its list.
    const bool opened =
        QTest::qWaitFor([&] { return ReadRecentProjects(reg)[0] == file.toStdString(); }, 10000);
    first.kill();
    first.waitForFinished(5000);
    EXPECT_TRUE(opened) << first.readAllStandardError().toStdString();
    EXPECT_EQ(reg.ReadString("OpenFile", "Active", ""), "0");
}

} // namespace
