// Starts the real program, then several more starts at once: each hands its files to the first and
// ends, and the first opens every file, in order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <memory>
#include <vector>

namespace {

class HandOffBetweenProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("runtime");
        QFile::setPermissions(root.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(root.path()).mkpath("config/TARNWELL");
        QDir(root.path()).mkpath("projects");
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue("SETUP/PROGRAM/QHX_32", "0"); // not the first run
        settings.sync();
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
    }

    void TearDown() override {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished(5000);
        }
        if (HasFailure())
            std::cerr << "The running program said:\n" << first.readAllStandardError().toStdString() << "\n";
    }

    QString settingsFile() const { return root.filePath("config/TARNWELL/QLX.conf"); }

    QString project(const QString& name) {
        const QString path = root.filePath("projects/" + name);
        QFile::copy(QStringLiteral(QUELLIX_FIXTURES_DIR "/cli/six-pulse-example.QLXProj"), path);
        return path;
    }

    std::unique_ptr<QProcess> start(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(root.filePath("projects"));
        process->start(QUELLIX_BINARY, arguments);
        return process;
    }

    // The running program's recent list, newest first, as it has stored it. Read from a copy under a
    // new name each time: QSettings keeps what it read of a file by name, and a file written again within
    // one tick of the file system's clock, at the same size, would read as unchanged.
    QStringList recentProjects() {
        const QString copy = root.filePath(QString("settings read %1.conf").arg(++reads));
        QFile::copy(settingsFile(), copy);
        QSettings settings(copy, QSettings::IniFormat);
        QStringList list;
        for (const char* entry : {"H1", "H2", "H3", "H4"})
            list.append(settings.value(QString("SETUP/QHIS/") + entry).toString());
        QFile::remove(copy);
        return list;
    }

    void startFirst() {
        first.setProcessEnvironment(environment);
        first.start(QUELLIX_BINARY, {});
        ASSERT_TRUE(first.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(root.filePath("runtime/Quellix.socket")); }, 10000));
    }

    QTemporaryDir root;
    QProcessEnvironment environment;
    QProcess first;
    int reads = 0;
};

TEST_F(HandOffBetweenProcesses, SimultaneousStartsHandEveryFileOver) {
    startFirst();
    const QStringList files = {project("a.QLXProj"), project("b b.QLXProj"), project("c.QLXProj"),
                               project("d.QLXProj")};

    // Four starts at once; one names its file relative to its own folder.
    std::vector<std::unique_ptr<QProcess>> starts;
    starts.push_back(start({"a.QLXProj"}));
    for (qsizetype i = 1; i < files.size(); ++i)
        starts.push_back(start({files[i]}));
    for (const auto& start : starts) {
        ASSERT_TRUE(start->waitForFinished(20000)) << "a second start must end by itself";
        EXPECT_EQ(start->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start->exitCode(), 0) << start->readAllStandardError().toStdString();
    }
    const bool allOpened = QTest::qWaitFor(
        [&] {
            QStringList recent = recentProjects();
            recent.sort();
            return recent == files;
        },
        20000);
    EXPECT_TRUE(allOpened) << recentProjects().join(" | ").toStdString();

    // Two files on one command line are two files, opened in the order given.
    const QString e = project("e.QLXProj");
    const QString f = project("f.QLXProj");
    const auto both = start({e, f});
    ASSERT_TRUE(both->waitForFinished(20000));
    EXPECT_EQ(both->exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return recentProjects().mid(0, 2) == QStringList({f, e});
        },
        20000))
        << recentProjects().join(" | ").toStdString();
}

TEST_F(HandOffBetweenProcesses, TheFirstStartOpensItsOwnFiles) {
    const QString a = project("first a.QLXProj");
    const QString b = project("first b.QLXProj");
    first.setProcessEnvironment(environment);
    first.setWorkingDirectory(root.filePath("projects"));
    first.start(QUELLIX_BINARY, {"first a.QLXProj", b});
    ASSERT_TRUE(first.waitForStarted(5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return recentProjects().mid(0, 2) == QStringList({b, a});
        },
        20000))
        << recentProjects().join(" | ").toStdString();
}

} // namespace
