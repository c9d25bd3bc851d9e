#include "ui/KeyFilters.h"

#include "ui/QtText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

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

// Takes out of the text the user puts into a line edit (pasted, dropped, typed) what the filter
// refuses, and turns line breaks into spaces; the rest of the text is left alone. Text the program
// sets is taken as it is: setText() empties the edit's undo history before the text is validated,
// while every change by the user has been recorded there by then.
class InsertedTextFilter : public QValidator {
public:
    InsertedTextFilter(QLineEdit* edit, KeyFilter::Accept accept)
        : QValidator(edit), m_edit(edit), m_accept(std::move(accept)), m_last(edit->text()) {}

    State validate(QString& input, int& pos) const override {
        if (m_edit->isUndoAvailable() && input != m_last) {
            // The inserted part lies between what the text before and after the change share.
            const qsizetype shorter = std::min(input.size(), m_last.size());
            qsizetype start = 0;
            while (start < shorter && input[start] == m_last[start])
                ++start;
            qsizetype end = input.size();
            while (end > start && input.size() - end < shorter - start &&
                   input[end - 1] == m_last[m_last.size() - (input.size() - end) - 1])
                --end;
            const int cursor = pos;
            QString kept = input.left(start);
            for (qsizetype i = start; i < end; ++i) {
                QChar c = input[i];
                if (c == '\r' && i + 1 < end && input[i + 1] == '\n') {
                    if (i < cursor)
                        --pos;
                    continue; // CR LF is one line break
                }
                if (c == '\r' || c == '\n')
                    c = ' ';
                if (c != kBackspace && m_accept(c))
                    kept += c;
                else if (i < cursor)
                    --pos;
            }
            kept += input.mid(end);
            input = kept;
        }
        m_last = input;
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
    KeyFilter::Accept m_accept;
    mutable QString m_last; // the text as it stood after the last change
};

} // namespace

KeyFilter::KeyFilter(Accept accept, QObject* parent, Pasted pasted)
    : QObject(parent), m_accept(std::move(accept)), m_pasted(pasted) {}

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
    return new KeyFilter([](QChar c) { return c == kBackspace || (c >= '0' && c <= '9'); }, parent,
                         Pasted::Filtered);
}

KeyFilter* KeyFilter::projectText(QObject* parent) {
    return new KeyFilter([](QChar c) { return c != '=' && c != '[' && c != ']'; }, parent, Pasted::Filtered);
}

KeyFilter* KeyFilter::comboLock(QObject* parent) {
    return new KeyFilter([](QChar c) { return c != kBackspace; }, parent);
}

void KeyFilter::attach(QWidget* widget) {
    widget->installEventFilter(this);
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
        edit = combo->lineEdit();
        edit->installEventFilter(this);
    }
    if (edit && m_pasted == Pasted::Filtered)
        edit->setValidator(new InsertedTextFilter(edit, m_accept));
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
