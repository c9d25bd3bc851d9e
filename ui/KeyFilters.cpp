#include "ui/KeyFilters.h"

#include "ui/QtText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace quellix {

namespace {

constexpr QChar kBackspace(0x08);

bool isEditingKey(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyFilter::KeyFilter(Accept accept, QObject* parent) : QObject(parent), m_accept(std::move(accept)) {}

KeyFilter* KeyFilter::numeric(const NumberFormat& format, QObject* parent) {
    const QString decimal = toQ(format.decimalSeparator);
    const QString thousand = toQ(format.thousandSeparator);
    return new KeyFilter(
        [decimal, thousand](QChar c) {
            if (c.unicode() > 255)
                return false;
            return c == kBackspace || c.isDigit() || QString(c) == decimal || QString(c) == thousand;
        },
        parent);
}

KeyFilter* KeyFilter::digits(QObject* parent) {
    return new KeyFilter([](QChar c) { return c == kBackspace || (c >= '0' && c <= '9'); }, parent);
}

KeyFilter* KeyFilter::projectText(QObject* parent) {
    return new KeyFilter([](QChar c) { return c != '=' && c != '[' && c != ']'; }, parent);
}

KeyFilter* KeyFilter::comboLock(QObject* parent) {
    return new KeyFilter([](QChar c) { return c != kBackspace; }, parent);
}

void KeyFilter::attach(QWidget* widget) {
    widget->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false; // shortcuts and clipboard keys
    if (key->key() == Qt::Key_Backspace)
        return !m_accept(kBackspace);
    if (isEditingKey(key) || key->text().isEmpty())
        return false;
    for (QChar c : key->text())
        if (!m_accept(c))
            return true; // swallowed
    return false;
}

} // namespace quellix
