/*
 * Hands the report to the user's mail program through the xdg-email command and turns the outcome
 * into something to tell the user. arguments builds the command line from a MailRequest, and send
 * runs it with time limits, mapping xdg-email's exit status onto the shared result numbering.
 * MailResultText names a result code, and NoticeForMailResult decides from the code whether the
 * user gets a message and whether it is an error.
 */
#include "report/ReportMail.h"

#include <QDir>
#include <QProcess>

#include <array>

namespace quellix {

std::string MailResultText(int code) {
    static const std::array<const char*, 27> texts = {"SUCCESS",
                                                      "USER_ABORT",
                                                      "EMAIL FAILURE",
                                                      "LOGON FAILURE",
                                                      "DISK FULL",
                                                      "INSUFFICIENT MEMORY",
                                                      "ACCESS DENIED",
                                                      "UNKNOWN",
                                                      "TOO MANY SESSIONS",
                                                      "TOO MANY FILES",
                                                      "TOO MANY RECIPIENTS",
                                                      "ATTACHMENT NOT FOUND",
                                                      "ATTACHMENT OPEN FAILURE",
                                                      "ATTACHMENT WRITE FAILURE",
                                                      "UNKNOWN RECIPIENT",
                                                      "NO MESSAGES / BAD RECIPIENT",
                                                      "NO MESSAGES / BAD RECIPIENT",
                                                      "INVALID MESSAGE",
                                                      "MESSAGE TOO BIG",
                                                      "INVALID SESSION",
                                                      "MAIL TYPE NOT SUPPORTED",
                                                      "AMBIGUOUS RECIPIENT",
                                                      "MESSAGE IN USE",
                                                      "NETWORK FAILURE",
                                                      "INVALID EDIT FIELDS",
                                                      "INVALID RECIPIENTS",
                                                      "NO SUPPORTED"};
    // Codes outside the table, such as -1 or 27, read as "UNKNOWN".
    if (code < 0 || code >= static_cast<int>(texts.size()))
        return "UNKNOWN";
    return texts[static_cast<size_t>(code)];
}

QStringList XdgEmailProgram::arguments(const MailRequest& request) {
    // Subject and body are always passed, so the defaults "Quellix Report" and "\n" apply when the
    // caller sets nothing.
    QStringList args{"--utf8", "--subject", request.subject, "--body", request.body};
    if (!request.attachment.isEmpty())
        args << "--attach" << request.attachment;
    // xdg-email takes a "mailto:" argument as the whole message, query and all; only a checked
    // plain address is handed on.
    if (const QString address = CheckMailAddress(request.recipient).address; !address.isEmpty())
        args << address;
    // The address goes last, after all the options, as in `xdg-email ... [ADDRESS]`.
    return args;
}

int XdgEmailProgram::send(const MailRequest& request) {
    QProcess process;
    process.start("xdg-email", arguments(request));
    // When xdg-email cannot be started within 10 s (for example, when it is not installed), the
    // result is -1, which the notice reports as no mail program and names the saved file.
    if (!process.waitForStarted(10000))
        return -1;
    // xdg-email returns once the mail program has its compose window.
    if (!process.waitForFinished(120000)) {
        // After 120 s the process is killed and the hand-off counts as 2, "EMAIL FAILURE". A
        // crashed run below counts the same.
        process.kill();
        return 2;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return 2;
    switch (process.exitCode()) {
    case 0:
        return 0;
    case 1:
        return 17; // the command line was refused: an invalid message
    case 2:
        return 11; // the attachment does not exist
    case 5:
        return 12; // no permission to read the attachment
    default:
        return -1; // 3: no mail program found; 4: it could not be started
    }
}

// A result of -1 gives an informational notice rather than an error. Codes 0 to 3 (success, user
// abort, e-mail failure and logon failure) say nothing. Higher codes are errors, so 17 reads
// "Error detected while sending mail [INVALID MESSAGE]".
MailNotice NoticeForMailResult(int code, const QString& attachment) {
    if (code == -1)
        return {false, "No e-mail program could be started. The report was saved as " +
                           QDir::toNativeSeparators(attachment).toStdString() + "."};
    if (code > 3)
        return {true, "Error detected while sending mail [" + MailResultText(code) + "]"};
    return {};
}

} // namespace quellix
