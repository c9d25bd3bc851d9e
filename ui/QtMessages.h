#pragma once

#include "core/Messages.h"

#include <QString>

class QWidget;

namespace quellix {

// Message boxes of the program: QMessageBox with the icon and buttons asked for, titled with the
// application's name.
class QtMessages : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    // The title of every box, e.g. "Tarnwell Quellix".
    void setCaption(const QString& caption) { m_caption = caption; }
    MessageButton show(MessageIcon icon, std::string_view text, unsigned buttons) override;

private:
    QWidget* m_parent;
    QString m_caption;
};

} // namespace quellix
