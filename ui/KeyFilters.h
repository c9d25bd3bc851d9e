#pragma once

#include "core/NumberFormat.h"

#include <QObject>

#include <functional>

namespace quellix {

// Discards key presses that a field must not take, before they reach it. Pasted text is not
// filtered here; the fields' range checks correct it when they are left.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    using Accept = std::function<bool(QChar)>;
    KeyFilter(Accept accept, QObject* parent);

    // Numeric inputs: digits, backspace and the format's two separators; nothing above code 255.
    static KeyFilter* numeric(const NumberFormat& format, QObject* parent);
    // Whole numbers: digits and backspace.
    static KeyFilter* digits(QObject* parent);
    // Texts that end up in the project file: everything except "=", "[" and "]".
    static KeyFilter* projectText(QObject* parent);
    // Lists that must not be cleared: everything except backspace.
    static KeyFilter* comboLock(QObject* parent);

    // Installs the filter on the widget (and on a combo box's line edit).
    void attach(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Accept m_accept;
};

} // namespace quellix
