/*
 * Shows the program's messages in a QMessageBox. It translates the program's icon and button flags
 * into Qt's, then maps the pressed button back. The run function can be replaced so that a box
 * need not block; by default it executes the box modally.
 */
#include "ui/QtMessages.h"

#include "ui/QtText.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace quellix {

QtMessages::QtMessages(QWidget* parent, Run run)
    : m_parent(parent), m_run(run ? std::move(run) : [](QMessageBox& box) { return box.exec(); }) {}

MessageButton QtMessages::show(MessageIcon icon, std::string_view text, unsigned buttons) {
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::Information:
        boxIcon = QMessageBox::Information;
        break;
    case MessageIcon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case MessageIcon::Error:
        boxIcon = QMessageBox::Critical;
        break;
    case MessageIcon::Question:
        boxIcon = QMessageBox::Question;
        break;
    case MessageIcon::None:
        break;
    }
    QMessageBox::StandardButtons standard;
    if (buttons & ButtonYes)
        standard |= QMessageBox::Yes;
    if (buttons & ButtonNo)
        standard |= QMessageBox::No;
    if (buttons & ButtonOk)
        standard |= QMessageBox::Ok;
    if (buttons & ButtonCancel)
        standard |= QMessageBox::Cancel;
    // Without a parent of its own, the box belongs to the active window, if there is one.
    QWidget* parent = m_parent ? m_parent : QApplication::activeWindow();
    const QString caption = m_caption.isEmpty() ? QApplication::applicationName() : m_caption;
    QMessageBox box(boxIcon, caption, toQ(text), standard, parent);
    box.setTextFormat(Qt::PlainText);
    // Any result other than Yes, No or Ok reads as Cancel, including a box closed without a
    // button, even when Cancel was not offered.
    switch (m_run(box)) {
    case QMessageBox::Yes:
        return ButtonYes;
    case QMessageBox::No:
        return ButtonNo;
    case QMessageBox::Ok:
        return ButtonOk;
    default:
        return ButtonCancel; // Cancel, or the box closed
    }
}

} // namespace quellix
