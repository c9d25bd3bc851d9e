#pragma once

#include <QString>

namespace quellix {

// An e-mail address as a mail program may be given it. Only one plain address goes on: local@domain with
// ASCII letters, digits and "._+-" before the "@" and dot-separated letters, digits and "-" after
// it (an international domain name is passed in its ASCII form). Anything else is refused with the
// reason, because the mail hand-off reads a scheme, "?", "&" or a leading "-" as instructions
// ("mailto:x?attach=FILE" attaches FILE).
struct MailAddressCheck {
    QString address; // what may be handed on; empty when there is none or it was refused
    QString refusal; // why the text was refused; empty when it was not
};
MailAddressCheck CheckMailAddress(const QString& text);

} // namespace quellix
