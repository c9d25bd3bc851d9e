#include "wizard/FieldBinding.h"

#include "ui/QtText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace quellix {

namespace {

// The controls in the order they are loaded and stored.
constexpr const char* kBoundControls[] = {"A101", "A102", "A103",  "A104", "A105", "A106", "A107", "A108",
                                          "A109", "A110", "A111D", "A112", "A114", "A115", "A116"};

} // namespace

FieldBinding::FieldBinding(QWidget* root, FieldParameterTable& fields, const NumberFormat& format)
    : m_root(root), m_fields(fields), m_format(format) {}

QString FieldBinding::text(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return {};
}

void FieldBinding::setText(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setEditText(text);
}

int FieldBinding::tagOf(const QWidget* control) {
    return control ? control->property("tag").toInt() : 0;
}

void FieldBinding::AssignFieldTags() {
    for (int number = 1; number <= FieldParameterTable::kCapacity; ++number) {
        if (!m_fields.isDefined(number))
            continue;
        const FieldParameter& p = m_fields[number];
        if (p.groupLetter != u'A' || p.groupDigit != u'1')
            continue;
        const QString name = QString("A1%1").arg(number, 2, 10, QChar('0'));
        QWidget* control = m_root->findChild<QWidget*>(name);
        if (number == FieldFrequency)
            control = m_root->findChild<QWidget*>("A111D");
        if (!control)
            throw FieldBindingError("TAG NUMBER A1 NOT FOUND!");
        control->setProperty("tag", number);
        if (number == FieldFrequency)
            if (QWidget* hidden = m_root->findChild<QWidget*>("A111"))
                hidden->setProperty("tag", number);
    }
    m_controls.clear();
    for (const char* name : kBoundControls)
        if (QWidget* control = m_root->findChild<QWidget*>(name))
            m_controls.push_back(control);
}

void FieldBinding::set_fields(int mode) {
    for (QWidget* control : m_controls) {
        const int tag = tagOf(control);
        if (tag == 0 || !m_fields.isDefined(tag))
            throw FieldBindingError("LIST TAG NUMBER = 0");
        FieldParameter& p = m_fields[tag];
        if (mode == 0) {
            control->setEnabled(true);
            setText(control, toQ(FormatNumber(p.value, DecimalsOfResolution(p.resolution), m_format)));
        } else {
            p.value = ParseLocalizedNumber(fromQ(text(control)), m_format).value;
        }
    }
}

bool FieldBinding::correctRange(QWidget* control) {
    const int tag = tagOf(control);
    if (tag == 0 || !m_fields.isDefined(tag))
        return false;
    const FieldParameter& p = m_fields[tag];
    const double value = ParseLocalizedNumber(fromQ(text(control)), m_format).value;
    const double clamped = m_fields.clampToRange(tag, value);
    const QString corrected =
        toQ(FormatNumber(clamped, DecimalsOfResolution(p.resolution), m_format)).left(10);
    const bool changed = clamped != value;
    if (text(control) != corrected)
        setText(control, corrected);
    return changed;
}

} // namespace quellix
