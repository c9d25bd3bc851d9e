// Handing the report to the user's mail program: the result texts, the command line, and a stand-in
// xdg-email on PATH.
#include "report/ReportMail.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace quellix;

namespace {

TEST(ReportMail, ResultTexts) {
    const struct {
        int code;
        const char* text;
    } cases[] = {{0, "SUCCESS"},
                 {1, "USER_ABORT"},
                 {7, "UNKNOWN"},
                 {11, "ATTACHMENT NOT FOUND"},
                 {15, "NO MESSAGES / BAD RECIPIENT"},
                 {16, "NO MESSAGES / BAD RECIPIENT"},
                 {17, "INVALID MESSAGE"},
                 {26, "NO SUPPORTED"},
                 {27, "UNKNOWN"},
                 {-3, "UNKNOWN"}};
    for (const auto& c : cases)
        EXPECT_EQ(MailResultText(c.code), c.text) << c.code;
    EXPECT_EQ(NoticeForMailResult(17, "/tmp/a.pdf").text,
              "Error detected while sending mail [INVALID MESSAGE]");
    EXPECT_TRUE(NoticeForMailResult(1, "/tmp/a.pdf").text.empty()); // closed without sending
    EXPECT_EQ(NoticeForMailResult(-1, "/tmp/Plant A.pdf").text,
              "No e-mail program could be started. The report was saved as /tmp/Plant A.pdf.");
}

TEST(ReportMail, CommandLineWithAndWithoutRecipient) {
    MailRequest request;
    request.attachment = "/tmp/Plant A.pdf";
    EXPECT_EQ(XdgEmailProgram::arguments(request),
              (QStringList{"--utf8", "--subject", "Quellix Report", "--body", "\n", "--attach",
                           "/tmp/Plant A.pdf"}));
    request.recipient = "dana@example.com";
    EXPECT_EQ(XdgEmailProgram::arguments(request).last(), "dana@example.com");
}

// A stand-in xdg-email that writes its arguments to a file and exits with a given code.
struct StandInMail : ::testing::Test {
    StandInMail() : savedPath(qgetenv("PATH")) { qputenv("PATH", dir.path().toLocal8Bit()); }
    ~StandInMail() override { qputenv("PATH", savedPath); }
    void install(int exitCode) {
        QFile script(dir.filePath("xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\nexit %2\n")
                         .arg(dir.filePath("args.txt"))
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString recorded() {
        QFile file(dir.filePath("args.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QTemporaryDir dir;
    QByteArray savedPath;
};

TEST_F(StandInMail, HandsTheAttachmentOverAndMapsItsExitCode) {
    MailRequest request;
    request.recipient = "dana@example.com";
    request.attachment = dir.filePath("Quellix Project.pdf");
    XdgEmailProgram mail;
    EXPECT_EQ(mail.send(request), -1); // nothing on PATH

    install(0);
    EXPECT_EQ(mail.send(request), 0);
    EXPECT_EQ(recorded(), "--utf8\n--subject\nQuellix Report\n--body\n\n\n--attach\n" + request.attachment +
                              "\ndana@example.com\n");
    install(3);
    EXPECT_EQ(mail.send(request), -1); // no mail program found
    install(2);
    EXPECT_EQ(mail.send(request), 11);
}

} // namespace
