// The built quellix-cli program, started as a user starts it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kFixtures = QStringLiteral(QUELLIX_FIXTURES_DIR "/cli/");

struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class CliProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Runs `program` on its own settings folder and the offscreen platform, without the environment
    // variables `unset`.
    ProgramRun run(const QString& program, const QStringList& arguments, const QString& folder = {},
                   const QStringList& unset = {}) {
        QProcess process;
        process.setWorkingDirectory(folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        for (const QString& variable : unset)
            environment.remove(variable);
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

    QTemporaryDir home;
    const QString cli = QStringLiteral(QUELLIX_CLI_BINARY);
    const QString reportProgram = QStringLiteral(QUELLIX_CLI_REPORT_BINARY);
};

TEST_F(CliProgram, EstimatesAsJson) {
    const ProgramRun r = run(cli, {"estimate", kFixtures + "six-pulse-example.QLXProj", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(r.out, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(root["units"].toString(), "HP");
    EXPECT_EQ(root["systems"][0]["name"].toString(), "Pump 1");
}

// quellix-cli hands the report command to quellix-cli-report beside it, with the whole command line.
TEST_F(CliProgram, ReportCommandIsHandedToTheReportProgram) {
    const QString pdf = home.filePath("summary.pdf");
    const ProgramRun r = run(cli, {"report", kFixtures + "six-pulse-example.QLXProj", pdf, "--summary"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    const ProgramRun bad = run(cli, {"report", kFixtures + "six-pulse-example.QLXProj"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("usage: quellix-cli report")) << bad.err.toStdString();
}

// Installed, the report program is an internal helper off PATH, under <prefix>/libexec/quellix, and
// quellix-cli finds it there from its own folder.
TEST_F(CliProgram, TheInstalledCommandFindsItsHelperUnderLibexec) {
    QDir prefix(home.path());
    ASSERT_TRUE(prefix.mkpath("bin") && prefix.mkpath("libexec/quellix"));
    ASSERT_TRUE(QFile::copy(cli, prefix.filePath("bin/quellix-cli")));
    ASSERT_TRUE(QFile::copy(reportProgram, prefix.filePath("libexec/quellix/quellix-cli-report")));
    const QString pdf = home.filePath("installed.pdf");
    const ProgramRun r = run(prefix.filePath("bin/quellix-cli"),
                             {"report", kFixtures + "six-pulse-example.QLXProj", pdf, "--summary"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST_F(CliProgram, AMissingReportProgramIsReported) {
    QDir prefix(home.path());
    ASSERT_TRUE(prefix.mkpath("bin"));
    const QString alone = prefix.filePath("bin/quellix-cli");
    ASSERT_TRUE(QFile::copy(cli, alone));
    const ProgramRun r =
        run(alone, {"report", kFixtures + "six-pulse-example.QLXProj", home.filePath("x.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("error: cannot start " +
                                 prefix.filePath("libexec/quellix/quellix-cli-report").toUtf8() + ": "))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(home.filePath("x.pdf")));
}

// Run by a cron job or in a container, without XDG_RUNTIME_DIR, what a command prints is its own:
// nothing but the written file's name when it succeeds, its own error when it fails.
TEST_F(CliProgram, WithoutARuntimeFolderOnlyTheCommandSpeaks) {
    const QString project = kFixtures + "six-pulse-example.QLXProj";
    const QString missing = home.filePath("nope.QLXProj");
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QByteArray err;
    };
    const Case cases[] = {
        {"report", {"report", project, home.filePath("plant.pdf")}, 0, ""},
        {"image report", {"report", project, home.filePath("pages.jpg"), "--summary"}, 0, ""},
        {"report of a missing file",
         {"report", missing, home.filePath("gone.pdf")},
         1,
         "error: File does not exist!\n" + missing.toUtf8() + "\n"},
        {"estimate", {"estimate", project}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = run(cli, c.arguments, home.path(), {"XDG_RUNTIME_DIR"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.err, c.err);
    }
}

// "--" ends the options: files whose names start with a dash are given after it, to every command,
// and reach the report program as the command's files, not as options of Qt's.
TEST_F(CliProgram, FilesNamedLikeOptionsFollowTheEndOfTheOptions) {
    QDir folder(home.path());
    for (const char* name : {"-plant.QLXProj", "-platform"})
        ASSERT_TRUE(QFile::copy(kFixtures + "six-pulse-example.QLXProj", folder.filePath(name)));
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* written; // the file the command writes, if any
    };
    const Case cases[] = {
        {"estimate", {"estimate", "--json", "--", "-plant.QLXProj"}, 0, nullptr},
        {"resave", {"resave", "--", "-plant.QLXProj", "-copy.QLXProj"}, 0, "-copy.QLXProj"},
        {"report", {"report", "--summary", "--", "-plant.QLXProj", "-summary.pdf"}, 0, "-summary.pdf"},
        {"report of a file named as Qt's option",
         {"report", "--summary", "--", "-platform", "p.pdf"},
         0,
         "p.pdf"},
        {"a dash name without the end of the options is an unknown option",
         {"estimate", "-plant.QLXProj"},
         2,
         nullptr},
        {"the options end only once", {"estimate", "--", "-plant.QLXProj", "--json"}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = run(cli, c.arguments, home.path());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        if (c.written) {
            EXPECT_TRUE(folder.exists(c.written));
        }
    }
    const ProgramRun json = run(cli, {"estimate", "--json", "--", "-plant.QLXProj"}, home.path());
    EXPECT_EQ(QJsonDocument::fromJson(json.out).object()["file"].toString(), "-plant.QLXProj");
}

} // namespace
