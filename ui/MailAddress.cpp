/*
 * Checks text typed as an e-mail address and returns either the one address that may be handed to
 * a mail program or the reason for refusing it. Surrounding spaces are trimmed first. The tests
 * then run in a fixed order, and the first one that fails gives the reason: hidden characters,
 * spaces, a leading dash, a scheme prefix, total length, the characters on each side, a single
 * "@", the shape of the local part, and finally each domain label after conversion to ASCII. Empty
 * or all-space text yields both fields empty.
 */
#include "ui/MailAddress.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace quellix {

namespace {

// RFC 5321 limits: 64 characters before the "@", 254 in all, 63 in a domain label.
constexpr qsizetype kMaxLocalPart = 64;
constexpr qsizetype kMaxAddress = 254;

// These are categories a reader would not see in the address, such as zero-width or direction
// marks; any one of them refuses it.
bool isHidden(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format: // direction marks, zero-width characters
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
        return true;
    default:
        return false;
    }
}

bool isLocalPartChar(QChar c) {
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == '.' || c == '_' || c == '+' || c == '-';
}

QString quotedChar(QChar c) {
    return "\"" + QString(c) + "\"";
}

MailAddressCheck refused(const QString& reason) {
    return {QString(), reason};
}

} // namespace

MailAddressCheck CheckMailAddress(const QString& text) {
    // Spaces around an address are how a field was filled, not part of it.
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only the ASCII space is trimmed. A tab counts as a control character and is refused below.
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    const QString address = text.mid(first, last - first);
    if (address.isEmpty())
        return {};
    for (const QChar c : address)
        if (isHidden(c))
            return refused("it contains a control character");
    for (const QChar c : address)
        if (c.isSpace())
            return refused("it contains a space");
    if (address.startsWith('-'))
        return refused("it starts with \"-\"");
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    if (const QRegularExpressionMatch match = scheme.match(address); match.hasMatch())
        return refused("it is a link (\"" + match.captured() + "\"), not an address");
    if (address.size() > kMaxAddress)
        return refused("it is longer than " + QString::number(kMaxAddress) + " characters");

    const qsizetype at = address.indexOf('@');
    const QString local = at < 0 ? address : address.left(at);
    for (const QChar c : local)
        if (!isLocalPartChar(c))
            return refused("it contains " + quotedChar(c));
    const QString domainText = at < 0 ? QString() : address.mid(at + 1);
    // Non-ASCII characters pass here and are judged after conversion to ASCII. A second "@" also
    // passes so that the next test can name the real problem.
    for (const QChar c : domainText)
        if (c.unicode() < 128 && !c.isLetterOrNumber() && c != '.' && c != '-' && c != '@')
            return refused("it contains " + quotedChar(c));
    if (at < 0 || domainText.contains('@'))
        return refused("it is not one address of the form name@domain");
    if (local.isEmpty() || local.size() > kMaxLocalPart || local.startsWith('.') || local.endsWith('.') ||
        local.contains(".."))
        return refused("the part before \"@\" is not a plain name");

    // An international domain name goes on in its ASCII form; Qt refuses what IDNA forbids.
    const QString domain = QString::fromLatin1(QUrl::toAce(domainText));
    // Each label has 1 to 63 characters and starts and ends with a letter or digit. At least two
    // labels are required, so "user@localhost" is refused.
    static const QRegularExpression label("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$");
    const QStringList labels = domain.split('.');
    const bool domainOk =
        labels.size() >= 2 &&
        std::all_of(labels.begin(), labels.end(), [](const QString& l) { return label.match(l).hasMatch(); });
    if (!domainOk)
        return refused("the part after \"@\" is not a domain name");
    // The address handed on has no surrounding spaces and carries the domain in its ASCII form.
    return {local + '@' + domain, QString()};
}

} // namespace quellix
