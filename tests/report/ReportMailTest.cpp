// Handing the report to the user's mail program: the result texts, the command line, and a stand-in
// xdg-email on PATH.
#include "report/ReportMail.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace quellix;

namespace {

// Tests the hand-off of a saved report to the user's mail program. MailResultText and
// NoticeForMailResult turn the program's result code into the text the user sees, and
// CheckMailAddress decides whether a typed address is handed on or refused with a reason.
// XdgEmailProgram::arguments builds the xdg-email command line and send runs it. A single table of
// address cases drives both the argument check and a run of the installed xdg-email, so each
// case's expected address is compared with the mailto: link xdg-email would really open. The
// StandInMail fixture points PATH at a temporary directory, so send finds either nothing or a
// script whose exit code and recorded arguments the test sets.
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
    // Codes 7, 27 and -3 all give "UNKNOWN", so unlisted and negative codes share one text, while
    // 15 and 16 share one text between them.
    for (const auto& c : cases)
        EXPECT_EQ(MailResultText(c.code), c.text) << c.code;
    // A failed send becomes a notice with the result text in square brackets.
    EXPECT_EQ(NoticeForMailResult(17, "/tmp/a.pdf").text,
              "Error detected while sending mail [INVALID MESSAGE]");
    EXPECT_TRUE(NoticeForMailResult(1, "/tmp/a.pdf").text.empty()); // closed without sending
    // Code -1 means no program ran; the notice quotes the saved path as given, spaces included.
    EXPECT_EQ(NoticeForMailResult(-1, "/tmp/Plant A.pdf").text,
              "No e-mail program could be started. The report was saved as /tmp/Plant A.pdf.");
}

// What a customer's e-mail address may be: one plain address goes on, anything the mail hand-off could
// read as an instruction (a mailto: link with its own query, a list, an option, hidden characters)
// goes nowhere and is refused with a reason.
struct AddressCase {
    const char* name;
    // The raw user input, passed unchanged both to CheckMailAddress and to MailRequest::recipient.
    QString text;
    QString handedOn; // "" when nothing reaches the mail program
    QString reason;   // part of the refusal; "" when not refused
};

// Empty and blank input give neither an address nor a refusal, so a report may go out with no
// recipient. The international domain case expects the domain in its ASCII form. Each reason is
// only a fragment that the refusal must contain.
const AddressCase kAddressCases[] = {
    // valid
    {"plain", "dana@example.com", "dana@example.com", ""},
    {"spaces around", "  dana@example.com ", "dana@example.com", ""},
    {"dots plus and subdomains", "first.last+quellix@mail.example.co.uk",
     "first.last+quellix@mail.example.co.uk", ""},
    {"underscore dash digits", "O_Brien-2@plant-7.example.org", "O_Brien-2@plant-7.example.org", ""},
    {"international domain in ASCII form", "dana@m\u00fcller.de", "dana@xn--mller-kva.de", ""},
    {"empty", "", "", ""},
    {"blank", "   ", "", ""},
    // hostile: instructions to the mail program
    {"mailto link with attachment",
     "mailto:someone@example.org?attach=/home/user/.ssh/id_rsa&cc=x@example.org", "",
     "is a link (\"mailto:\")"},
    {"file link", "file:///home/user/.ssh/id_rsa", "", "is a link (\"file:\")"},
    {"query after the address", "someone@example.org?attach=/etc/passwd", "", "contains \"?\""},
    {"ampersand", "a&cc=b@example.org", "", "contains \"&\""},
    {"percent-encoded query", "dana@example.org%3Fattach%3D%2Fetc%2Fpasswd", "", "contains \"%\""},
    {"percent-encoded at", "dana%40example.org", "", "contains \"%\""},
    {"option", "--attach=/etc/passwd", "", "starts with \"-\""},
    {"option-like address", "-dana@example.org", "", "starts with \"-\""},
    {"comma list", "a@example.org,b@example.org", "", "contains \",\""},
    {"semicolon list", "a@example.org;b@example.org", "", "contains \";\""},
    {"two at signs", "a@b@example.org", "", "not one address"},
    {"path", "/home/user/.ssh/id_rsa", "", "contains \"/\""},
    {"backslash", "dana\\x@example.org", "", "contains \"\\\""},
    {"display name", "Dana <dana@example.org>", "", "contains a space"},
    {"angle brackets", "<dana@example.org>", "", "contains \"<\""},
    {"markup", "<b>dana@example.org</b>", "", "contains \"<\""},
    {"domain literal", "dana@[127.0.0.1]", "", "contains \"[\""},
    // hostile: hidden characters in a valid-looking address
    {"line feed and more", "dana@example.org\nattach=/etc/passwd", "", "control character"},
    {"carriage return at the end", "dana@example.org\r", "", "control character"},
    {"tab inside", "dana@exam\tple.org", "", "control character"},
    {"NUL", QString("dana@example.org") + QChar(0) + "x", "", "control character"},
    {"zero-width space", "dana@exam\u200bple.org", "", "control character"},
    {"right-to-left override", "\u202egro.elpmaxe@anad", "", "control character"},
    {"space inside", "dana @example.org", "", "contains a space"},
    // not an address
    {"no at", "dana.example.org", "", "name@domain"},
    {"leading dot", ".dana@example.org", "", "before \"@\""},
    {"double dot", "da..na@example.org", "", "before \"@\""},
    {"non-ASCII name", "j\u00f6rg@example.org", "", "contains \"\u00f6\""},
    {"single-label domain", "dana@localhost", "", "after \"@\""},
    {"label starting with a dash", "dana@-example.org", "", "after \"@\""},
    {"empty label", "dana@example..org", "", "after \"@\""},
    {"too long", QString(250, 'a') + "@example.org", "", "longer than 254"},
};

TEST(ReportMail, OnlyAPlainRecipientReachesTheMailProgram) {
    for (const AddressCase& c : kAddressCases) {
        const MailAddressCheck check = CheckMailAddress(c.text);
        EXPECT_EQ(check.address, c.handedOn) << c.name;
        // An empty expected reason requires no refusal at all; otherwise only the fragment is
        // checked, so the wording around it may change.
        if (QString(c.reason).isEmpty())
            EXPECT_TRUE(check.refusal.isEmpty()) << c.name << ": " << check.refusal.toStdString();
        else
            EXPECT_TRUE(check.refusal.contains(c.reason)) << c.name << ": " << check.refusal.toStdString();

        // The request takes the raw text, not the checked address, so arguments must do its own
        // check. It appends the handed-on address after the attachment and appends nothing for
        // refused or blank input.
        MailRequest request;
        request.recipient = c.text;
        request.attachment = "/tmp/Plant A.pdf";
        // The fixed part of every command line; the body is a single newline.
        QStringList expected{"--utf8", "--subject", "Quellix Report",  "--body",
                             "\n",     "--attach",  "/tmp/Plant A.pdf"};
        if (!c.handedOn.isEmpty())
            expected << c.handedOn;
        EXPECT_EQ(XdgEmailProgram::arguments(request), expected) << c.name;
    }
}

TEST(ReportMail, CommandLineWithAndWithoutRecipient) {
    MailRequest request;
    request.attachment = "/tmp/Plant A.pdf";
    EXPECT_EQ(XdgEmailProgram::arguments(request),
              (QStringList{"--utf8", "--subject", "Quellix Report", "--body", "\n", "--attach",
                           "/tmp/Plant A.pdf"}));
    // The recipient is always the last argument, after --attach and its path.
    request.recipient = "dana@example.com";
    EXPECT_EQ(XdgEmailProgram::arguments(request).last(), "dana@example.com");
}

// A stand-in xdg-email that writes its arguments to a file and exits with a given code.
struct StandInMail : ::testing::Test {
    // PATH is replaced rather than extended, so only this directory is searched. Before install
    // there is no xdg-email at all; the destructor puts the old PATH back.
    StandInMail() : savedPath(qgetenv("PATH")) { qputenv("PATH", dir.path().toLocal8Bit()); }
    ~StandInMail() override { qputenv("PATH", savedPath); }
    // Each call overwrites the script, so one test can try several exit codes in turn.
    void install(int exitCode) {
        QFile script(dir.filePath("xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes each argument on its own line. The body "\n" is therefore recorded as
        // two newlines.
        script.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\nexit %2\n")
                         .arg(dir.filePath("args.txt"))
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        // Owner-execute permission is required, or the script could not be run as a program.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Returns an empty string when the script never ran and args.txt does not exist.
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
    // The directory on PATH is still empty here, so send has nothing to start.
    EXPECT_EQ(mail.send(request), -1); // nothing on PATH

    install(0);
    EXPECT_EQ(mail.send(request), 0);
    // After "--body" come three newlines: the one ending that line and the two that the body's own
    // newline produces.
    EXPECT_EQ(recorded(), "--utf8\n--subject\nQuellix Report\n--body\n\n\n--attach\n" + request.attachment +
                              "\ndana@example.com\n");
    // send maps exit code 3 to -1, the same result as a missing program, and exit code 2 to 11.
    install(3);
    EXPECT_EQ(mail.send(request), -1); // no mail program found
    install(2);
    EXPECT_EQ(mail.send(request), 11);
}

// The freedesktop xdg-email itself, with a hook that records the mailto: link it would open: whatever
// the customer's address holds, the link names no file but the report and no one but that address.
TEST(ReportMail, TheRealXdgEmailAttachesOnlyTheReport) {
    const QString xdgEmail = QStandardPaths::findExecutable("xdg-email");
    if (xdgEmail.isEmpty())
        GTEST_SKIP() << "xdg-email is not installed";
    QTemporaryDir dir(QDir::tempPath() + "/quellix-mail-XXXXXX"); // nothing xdg-email would encode
    QFile hook(dir.filePath("xdg-email-hook.sh"));
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    // printf '%s' writes the hook's first argument with no trailing newline, so endsWith below can
    // compare the link exactly.
    hook.write(QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(dir.filePath("link.txt")).toUtf8());
    hook.close();
    hook.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    // The directory is placed ahead of the old PATH, so the hook is found first while the real
    // xdg-email and its helpers still resolve.
    qputenv("PATH", dir.path().toLocal8Bit() + ":" + savedPath);
    // An empty file is enough; it gives the attachment a path that exists.
    QFile report(dir.filePath("Plant.pdf"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.close();

    XdgEmailProgram mail;
    for (const AddressCase& c : kAddressCases) {
        // Removing the previous link means a case whose send records nothing fails to open the
        // file rather than reading a stale link.
        QFile::remove(dir.filePath("link.txt"));
        MailRequest request;
        request.recipient = c.text;
        request.attachment = report.fileName();
        // Refused addresses must still send successfully, only without a recipient.
        EXPECT_EQ(mail.send(request), 0) << c.name;
        QFile recorded(dir.filePath("link.txt"));
        ASSERT_TRUE(recorded.open(QIODevice::ReadOnly)) << c.name;
        const QString link = QString::fromUtf8(recorded.readAll());
        // xdg-email percent-encodes the address ("+" as %2B); decoded it is the address handed on.
        const QString addressed = QUrl::fromPercentEncoding(link.section('?', 0, 0).toUtf8());
        // For refused or blank input the expected link is plain "mailto:" with no address.
        EXPECT_EQ(addressed, "mailto:" + c.handedOn) << c.name << ": " << link.toStdString();
        // Exactly one attachment, and it is the report, which must be the last query parameter.
        EXPECT_EQ(link.count("attach="), 1) << c.name << ": " << link.toStdString();
        EXPECT_TRUE(link.endsWith("&attach=" + report.fileName())) << c.name << ": " << link.toStdString();
        // No cc= or to= may reach the link from anything the address held.
        EXPECT_FALSE(link.contains("cc=") || link.contains("to=")) << c.name << ": " << link.toStdString();
    }
    qputenv("PATH", savedPath);
}

} // namespace
