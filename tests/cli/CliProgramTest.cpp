// The built quellix-cli program, started as a user starts it.
#include <gtest/gtest.h>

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

    // Runs `program` on its own settings folder and the offscreen platform.
    ProgramRun run(const QString& program, const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

    QTemporaryDir home;
    const QString cli = QStringLiteral(QUELLIX_CLI_BINARY);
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

TEST_F(CliProgram, AMissingReportProgramIsReported) {
    const QString alone = home.filePath("quellix-cli");
    ASSERT_TRUE(QFile::copy(cli, alone));
    const ProgramRun r =
        run(alone, {"report", kFixtures + "six-pulse-example.QLXProj", home.filePath("x.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("error: cannot start " + home.filePath("quellix-cli-report").toUtf8()))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(home.filePath("x.pdf")));
}

} // namespace
