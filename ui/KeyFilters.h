#pragma once

#include "core/NumberFormat.h"

#include <QObject>

#include <functional>

namespace quellix {

// Discards key presses that a field must not take, before they reach it. Text fields and whole
// numbers hold to the same rule for pasted or dropped text: what a key press could not type is taken
// out of it, and a line break becomes a space. Pasted text in numeric inputs is left to their range
// checks, which correct it when the field is left.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    using Accept = std::function<bool(QChar)>;
    enum class Pasted { Kept, Filtered };
    KeyFilter(Accept accept, QObject* parent, Pasted pasted = Pasted::Kept);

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
    Pasted m_pasted;
};

} // namespace quellix
