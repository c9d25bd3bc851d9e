/*
 * Implements the hyperlink label. A click turns the URL into a target and hands it to the
 * ShellOpener, or emits clicked when no URL is set. Hover styling lasts from enter to leave: on
 * entry the colour and any cursor of the label's own are remembered, and on leave they are put
 * back. A click needs a left press and a release inside the label, and m_pressed carries the press
 * from one event to the other.
 */
#include "ui/LinkLabel.h"

#include "ui/Dialogs.h"

#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>

namespace quellix {

LinkLabel::LinkLabel(ShellOpener& shell, QWidget* parent) : QLabel(parent), m_shell(shell) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setTextColor(Qt::blue);
    resize(50, height());
}

QUrl LinkLabel::targetOf(const QString& url) {
    const QString trimmed = url.trimmed();
    // An absolute path becomes a file URL directly rather than being read as a typed address.
    if (QDir::isAbsolutePath(trimmed))
        return QUrl::fromLocalFile(trimmed);
    return QUrl::fromUserInput(trimmed);
}

void LinkLabel::click() {
    if (m_url.isEmpty()) {
        emit clicked();
        return;
    }
    // A target the shell cannot open is the shell's to report.
    m_shell.open(targetOf(m_url));
}

QColor LinkLabel::textColor() const {
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    // Only the first enter after a leave records the state, so a repeated enter event cannot
    // record the hover colour as the original.
    if (!m_beforeHover) {
        Remembered before{textColor(), std::nullopt};
        // WA_SetCursor shows whether the label set a cursor itself. Without one, leaving unsets
        // the cursor again rather than fixing the current one on the label.
        if (testAttribute(Qt::WA_SetCursor))
            before.cursor = cursor();
        m_beforeHover = before;
    }
    setTextColor(m_hoverColor);
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    if (m_beforeHover) {
        setTextColor(m_beforeHover->color);
        if (m_beforeHover->cursor)
            setCursor(*m_beforeHover->cursor);
        else
            unsetCursor();
        m_beforeHover.reset();
    }
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    // Accepting the press makes the label the receiver of the matching release.
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    event->accept();
    // A click is a left press and release on the label; moving off it before releasing cancels.
    if (rect().contains(event->position().toPoint()))
        click();
}

} // namespace quellix
