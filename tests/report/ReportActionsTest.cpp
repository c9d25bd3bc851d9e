// The final-report commands: their checks and messages, the export dialog's proposal, overwriting,
// the RTF hand-off, printing and the e-mail attachment.
#include "report/ReportActions.h"
#include "core/Messages.h"
#include "tests/support/TestServices.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>

using namespace quellix;
using namespace quellix::testing;

namespace {

// Stands in for the mail program: it keeps every request, notes whether the attachment file
// existed at the moment of sending, and returns the chosen result.
struct RecordingMail : MailProgram {
    int send(const MailRequest& request) override {
        sent.push_back(request);
        // Checked inside send because the attachment may be removed once sending returns.
        attachmentExisted = QFileInfo::exists(request.attachment);
        return result;
    }
    std::vector<MailRequest> sent;
    bool attachmentExisted = false;
    // 0 means sent; the tests use -1 for no mail program and 17 for a send error.
    int result = 0;
};

// Each test starts from an active project with two systems and a project file, so only the field a
// test changes can stop a command.
struct ReportCommands : TestServices, ::testing::Test {
    ReportCommands() {
        // The preview dialog is counted and returns at once, so no window waits for input.
        services.runModal = [this](QDialog&) {
            ++modal;
            return 0;
        };
        state.active = true;
        state.systemCount = 2;
        state.projectFileName = "/jobs/Plant A.QLXProj";
        state.recipient = "dana@example.com";
    }
    // Counts its calls and returns two empty pages; tests read built to tell whether a command got
    // past its checks, and an image export makes one file per page.
    ReportActions::Build build = [this](const std::function<bool(int, int)>&) {
        ++built;
        ReportDocument document;
        document.pages.resize(2);
        return document;
    };

    RecordingMail mail;
    ReportActions actions{services, mail, nullptr};
    ReportProjectState state;
    int built = 0;
    int modal = 0;
    QTemporaryDir dir;
};

// With no project, all four commands stop with a message: preview and export show the text ending
// ".!", print and e-mail the text ending "!", in call order.
TEST_F(ReportCommands, ChecksComeFirstAndBuildNothing) {
    const std::string noProjectStop =
        "There is currently no active project, click on New under the File menu to start a project.!";
    const std::string noProject =
        "There is currently no active project, click on New under the File menu to start a project!";
    state.active = false;
    actions.preview(state, build);
    actions.print(state, build);
    actions.exportReport(state, ReportFormat::Pdf, build);
    actions.email(state, build);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{noProjectStop, noProject, noProjectStop, noProject}));

    state.active = true;
    state.systemCount = 0;
    actions.print(state, build);
    EXPECT_EQ(messages.shown.back().text, "Project does not contain any systems!");

    state.systemCount = 2;
    // A consistency message stops the e-mail with that text as an error, before anything is built
    // or sent.
    state.consistencyMessage =
        "The user transformer is sized incorrectly compared to the utility transformer!";
    actions.email(state, build);
    EXPECT_EQ(messages.shown.back().text, state.consistencyMessage.toStdString());
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::Error);
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(mail.sent.empty());
}

TEST_F(ReportCommands, ExportProposesTheProjectNameAndAsksBeforeOverwriting) {
    // An empty answer stands for cancelling the file dialog.
    fileDialogs.answers = {QString()};
    actions.exportReport(state, ReportFormat::Pdf, build);
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    // The proposal takes the project file's base name with the format's extension; with no project
    // file it falls back to "Quellix Project".
    EXPECT_TRUE(fileDialogs.asked[0].directoryOrProposed.endsWith("/Plant A.pdf"));
    state.projectFileName.clear();
    fileDialogs.answers = {QString()};
    actions.exportReport(state, ReportFormat::Jpeg, build);
    EXPECT_TRUE(fileDialogs.asked[1].directoryOrProposed.endsWith("/Quellix Project.jpg"));
    EXPECT_EQ(built, 0); // cancelled in the dialog

    // The answer has no extension, so the export adds ".pdf" and remembers the folder, which the
    // next proposal then starts with.
    const QString target = dir.filePath("report"); // the extension is added
    fileDialogs.answers = {target};
    actions.exportReport(state, ReportFormat::Pdf, build);
    EXPECT_TRUE(QFileInfo::exists(target + ".pdf"));
    EXPECT_EQ(actions.lastExportFolder(), dir.path());
    EXPECT_TRUE(actions.proposedExportName(state).startsWith(dir.path()));

    // The file is emptied first, so a size of 0 afterwards shows that answering No left it
    // untouched.
    QFile(target + ".pdf").resize(0);
    fileDialogs.answers = {target + ".pdf"};
    messages.answers = {ButtonNo};
    actions.exportReport(state, ReportFormat::Pdf, build);
    EXPECT_EQ(messages.shown.back().text, (target + ".pdf already exists!\rOverwrite file?").toStdString());
    EXPECT_EQ(QFileInfo(target + ".pdf").size(), 0);

    // An RTF export is handed to the shell, which opens exactly the written file.
    fileDialogs.answers = {dir.filePath("report.rtf")};
    actions.exportReport(state, ReportFormat::Rtf, build);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].toLocalFile(), dir.filePath("report.rtf"));
}

// Preview and print each build once, so built reaches 2 even though the printer dialog is
// declined, and no message is shown.
TEST_F(ReportCommands, PreviewAndPrint) {
    actions.preview(state, build);
    EXPECT_EQ(modal, 1);
    printerDialogs.accept = false;
    actions.print(state, build);
    EXPECT_EQ(printerDialogs.shown, 1);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(messages.shown.empty());
}

// The PDF is written into a quellix-mail folder under the runtime location and named after the
// project file, and it exists when the mail program is called.
TEST_F(ReportCommands, EmailAttachesThePdfFromTheUsersOwnFolder) {
    actions.email(state, build);
    ASSERT_EQ(mail.sent.size(), 1u);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    EXPECT_EQ(QFileInfo(mail.sent[0].attachment).absolutePath(), QDir(runtime).filePath("quellix-mail"));
    EXPECT_EQ(mail.sent[0].recipient, "dana@example.com");
    EXPECT_EQ(mail.sent[0].subject, "Quellix Report");
    EXPECT_TRUE(mail.sent[0].attachment.endsWith("/Plant A.pdf"));
    EXPECT_TRUE(mail.attachmentExisted);
    EXPECT_TRUE(messages.shown.empty());

    // With no mail program the PDF stays on disk and the user is told its path; the second
    // request, mail.sent[1], holds that path.
    mail.result = -1; // no mail program
    actions.email(state, build);
    EXPECT_EQ(messages.shown.back().text, "No e-mail program could be started. The report was saved as " +
                                              mail.sent[1].attachment.toStdString() + ".");
    // Any other nonzero result gives the generic send error.
    mail.result = 17;
    actions.email(state, build);
    EXPECT_EQ(messages.shown.back().text, "Error detected while sending mail [INVALID MESSAGE]");
    QFile::remove(mail.sent[0].attachment);
}

// The customer's address comes from the project file: what is not one plain address is left out, and
// the user is told which address and why before the mail program opens without a recipient.
TEST_F(ReportCommands, EmailLeavesOutARecipientThatIsNotAPlainAddress) {
    // handedOn is the recipient the mail program receives; told is the exact information text, or
    // empty when none is expected.
    const struct {
        const char* name;
        QString recipient;
        QString handedOn;
        std::string told; // "" when nothing is said
    } cases[] = {
        {"plain address", "dana@example.com", "dana@example.com", ""},
        {"no address", "", "", ""},
        {"mailto link with an attachment", "mailto:someone@example.org?attach=/home/user/.ssh/id_rsa", "",
         "The customer's e-mail address \"mailto:someone@example.org?attach=/home/user/.ssh/id_rsa\" is not "
         "given to the e-mail program because it is a link (\"mailto:\"), not an address. The e-mail opens "
         "without a recipient."},
        {"hidden line feed", "dana@example.org\nattach=/etc/passwd", "",
         "The customer's e-mail address \"dana@example.org\ufffdattach=/etc/passwd\" is not given to the "
         "e-mail "
         "program because it contains a control character. The e-mail opens without a recipient."},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so shown.size() and sent[0] refer to this case only.
        messages.shown.clear();
        mail.sent.clear();
        state.recipient = c.recipient;
        actions.email(state, build);
        ASSERT_EQ(mail.sent.size(), 1u) << c.name;
        EXPECT_EQ(mail.sent[0].recipient, c.handedOn) << c.name;
        // A recipient that is left out still lets the mail open, with exactly one information
        // message naming the address; in the told text the hidden line feed appears as U+FFFD.
        if (c.told.empty()) {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.name;
            EXPECT_EQ(messages.shown[0].text, c.told) << c.name;
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information) << c.name;
        }
        QFile::remove(mail.sent[0].attachment);
    }
}

} // namespace

namespace {

// An image export under the name of an earlier one asks once for the whole earlier set; replacing it
// leaves exactly the new pages (the build makes 2).
TEST_F(ReportCommands, ImageExportAsksOnceBeforeReplacingAnEarlierSetOfPages) {
    const QString target = dir.filePath("pages.jpg");
    // Three pages of an earlier export sit beside the target name before anything is asked.
    for (int page = 1; page <= 3; ++page)
        QFile(dir.filePath(QString("pages-%1.jpg").arg(page))).open(QIODevice::WriteOnly);
    const QStringList earlier = QDir(dir.path()).entryList(QDir::Files);
    // The question names the first earlier page and counts the rest: three earlier pages give
    // "pages-1.jpg and 2 more pages".
    const std::string question =
        (dir.filePath("pages-1.jpg") + " and 2 more pages of an earlier export already exist!\r"
                                       "Replace them? The pages the new export does not need are removed.")
            .toStdString();

    fileDialogs.answers = {target};
    messages.answers = {ButtonNo};
    // Answering No asks once, builds nothing and leaves the folder as it was.
    actions.exportReport(state, ReportFormat::Jpeg, build);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, question);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), earlier);

    fileDialogs.answers = {target};
    messages.answers = {ButtonYes};
    // Answering Yes writes the two new pages and removes pages-3.jpg, which the new export does
    // not need; the same question is the only message.
    actions.exportReport(state, ReportFormat::Jpeg, build);
    ASSERT_EQ(messages.shown.size(), 2u); // the question only
    EXPECT_EQ(messages.shown[1].text, question);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"pages-1.jpg", "pages-2.jpg"}));

    // A one-page set is one file, asked about as any file is.
    QFile(dir.filePath("single.gif")).open(QIODevice::WriteOnly);
    // A single existing image file gets the ordinary overwrite question instead of the page-set
    // one.
    fileDialogs.answers = {dir.filePath("single.gif")};
    messages.answers = {ButtonNo};
    actions.exportReport(state, ReportFormat::Gif, build);
    EXPECT_EQ(messages.shown.back().text,
              (dir.filePath("single.gif") + " already exists!\rOverwrite file?").toStdString());
}

// A failed export says which file and why, in the system's words.
TEST_F(ReportCommands, AFailedExportNamesTheFileAndTheReason) {
    // The folder "missing" does not exist, so writing fails with ENOENT and the message ends with
    // the system's text for that error.
    const QString target = dir.filePath("missing/report.html");
    fileDialogs.answers = {target};
    actions.exportReport(state, ReportFormat::Html, build);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].text, "An error occurred during export of the report !\n" +
                                          target.toStdString() +
                                          " could not be written: " + SystemErrorText(ENOENT));
}

} // namespace
