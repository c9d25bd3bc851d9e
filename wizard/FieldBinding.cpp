/*
 * Keeps one control per parameter number in m_controls and moves values between the controls'
 * texts and the FieldParameterTable through the NumberFormat. bind fills both the array and the
 * control's "tag" property; correctRange later reads the tag back to find the parameter. Loading
 * and storing walk the bound controls through forEachBound and skip the supply fields.
 */
#include "wizard/FieldBinding.h"

#include "core/SupplyFields.h"

#include "ui/QtText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace quellix {

FieldBinding::FieldBinding(FieldParameterTable& fields, const NumberFormat& format)
    : m_fields(fields), m_format(format) {}

// Only edits and combo boxes are read. Any other widget, or null, gives an empty string.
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
    // A missing "tag" property converts to 0, so an untagged control also reads as 0.
    return control ? control->property("tag").toInt() : 0;
}

void FieldBinding::tag(int field, QWidget* control) {
    control->setProperty("tag", field);
}

void FieldBinding::bind(int field, QWidget* control) {
    // A number outside kFirstField..kLastField would index past m_controls.
    if (field < kFirstField || field > kLastField || !control)
        throw FieldBindingError("LIST TAG NUMBER = 0");
    tag(field, control);
    // Binding the same field again replaces the earlier control.
    m_controls[static_cast<size_t>(field)] = control;
}

void FieldBinding::requireEveryFieldBound() const {
    // Walks every number the table can hold, not just the bound range. A defined A1 parameter
    // outside that range has no control, so it throws too.
    for (int number = 1; number <= FieldParameterTable::kCapacity; ++number) {
        if (!m_fields.isDefined(number))
            continue;
        const FieldParameter& p = m_fields[number];
        if (p.groupLetter != u'A' || p.groupDigit != u'1')
            continue;
        if (!control(number))
            throw FieldBindingError("TAG NUMBER A1 NOT FOUND!");
    }
}

QWidget* FieldBinding::control(int field) const {
    return field >= kFirstField && field <= kLastField ? m_controls[static_cast<size_t>(field)] : nullptr;
}

QString FieldBinding::text(int field) const {
    return text(control(field));
}

void FieldBinding::setText(int field, const QString& text) {
    if (QWidget* bound = control(field))
        setText(bound, text);
}

// Visits only fields that have a control. A bound control whose parameter is undefined breaks the
// binding and throws.
void FieldBinding::forEachBound(auto action) const {
    for (int field = kFirstField; field <= kLastField; ++field)
        if (QWidget* bound = m_controls[static_cast<size_t>(field)]) {
            if (!m_fields.isDefined(field))
                throw FieldBindingError("LIST TAG NUMBER = 0");
            action(field, bound);
        }
}

QString FieldBinding::shownText(int field) const {
    const FieldParameter& p = m_fields[field];
    // The number of decimals follows the parameter's resolution.
    return toQ(FormatNumber(p.value, DecimalsOfResolution(p.resolution), m_format));
}

void FieldBinding::loadFieldsFromParameters() {
    forEachBound([this](int field, QWidget* control) {
        if (IsSupplyField(field))
            return;
        control->setEnabled(true);
        setText(control, shownText(field));
    });
}

void FieldBinding::storeFieldsToParameters() {
    // A field that holds no number (empty before the wizard first showed it) keeps its parameter. So
    // does a field that still shows its parameter as loaded: the value may hold more decimals than
    // the field shows (a file's 0.945 shown as 0.94), and what the user left alone stays as it is.
    forEachBound([this](int field, QWidget* control) {
        if (IsSupplyField(field))
            return;
        const QString shown = text(control);
        if (shown == shownText(field))
            return;
        const ParsedNumber parsed = ParseLocalizedNumber(fromQ(shown), m_format);
        // An unparsable or blank text leaves the parameter unchanged.
        if (parsed.ok() && !shown.trimmed().isEmpty())
            m_fields[field].value = parsed.value;
    });
}

bool FieldBinding::correctRange(QWidget* control) {
    const int tag = tagOf(control);
    // An untagged control or an undefined parameter is left untouched and counts as not corrected.
    if (tag == 0 || !m_fields.isDefined(tag))
        return false;
    const FieldParameter& p = m_fields[tag];
    // The parse status is not checked here; whatever value the parser returns is clamped.
    const double value = ParseLocalizedNumber(fromQ(text(control)), m_format).value;
    const double clamped = m_fields.clampToRange(tag, value);
    const QString corrected =
        toQ(FormatNumber(clamped, DecimalsOfResolution(p.resolution), m_format)).left(10);
    // Only a value moved by clamping counts as a change. A text that is merely reformatted, such
    // as "5" to "5.00", is rewritten but returns false.
    const bool changed = clamped != value;
    if (text(control) != corrected)
        setText(control, corrected);
    return changed;
}

} // namespace quellix
