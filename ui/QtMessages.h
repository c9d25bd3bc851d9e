#pragma once

#include "core/Messages.h"

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace quellix {

// Message boxes of the program: QMessageBox with the icon and buttons asked for, titled with the
// application's name. The text is shown as it is, never as markup: messages quote names from files.
class QtMessages : public Messages {
public:
    // Shows the box modally and returns the button pressed; tests look at the box instead.
    using Run = std::function<int(QMessageBox&)>;
    explicit QtMessages(QWidget* parent = nullptr, Run run = {});
    void setParent(QWidget* parent) { m_parent = parent; }
    // The title of every box, e.g. "Tarnwell Quellix".
    void setCaption(const QString& caption) { m_caption = caption; }
    MessageButton show(MessageIcon icon, std::string_view text, unsigned buttons) override;

private:
    QWidget* m_parent;
    QString m_caption;
    Run m_run;
};

} // namespace quellix
