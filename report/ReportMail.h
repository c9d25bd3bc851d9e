#pragma once

#include "ui/MailAddress.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace quellix {

// The text of a mail hand-off result code (Simple MAPI numbering): 0 "SUCCESS" .. 26 "NO SUPPORTED",
// anything else "UNKNOWN".
std::string MailResultText(int code);

// A message handed to the user's mail program: it opens its compose window with these filled in.
struct MailRequest {
    QString recipient; // may be empty: no recipient; only a plain address (CheckMailAddress) is handed on
    QString subject = "Quellix Report";
    QString body = "\n";
    QString attachment; // the report's PDF
};

// Hands a message to the user's mail program; returns a result code as above, or -1 when no mail
// program could be started.
class MailProgram {
public:
    virtual ~MailProgram() = default;
    virtual int send(const MailRequest& request) = 0;
};

// The freedesktop way: `xdg-email --subject S --body B --attach FILE [ADDRESS]`.
class XdgEmailProgram : public MailProgram {
public:
    int send(const MailRequest& request) override;
    // The command line handed over, for checking.
    static QStringList arguments(const MailRequest& request);
};

// What the user is told after a hand-off; empty when nothing needs saying (sent, cancelled).
struct MailNotice {
    bool error = false;
    std::string text;
};
MailNotice NoticeForMailResult(int code, const QString& attachment);

} // namespace quellix
