#pragma once

#include "core/FieldParameters.h"
#include "core/NumberFormat.h"

#include <QString>

#include <array>
#include <stdexcept>

class QWidget;

namespace quellix {

// A consistency guard of the binding broke: the program cannot go on.
class FieldBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Binds the numeric inputs A101 .. A116 to their field parameters, and moves values between the
// two. The page that owns an input binds it while it is built; each bound control also carries its
// parameter number in its "tag" property.
class FieldBinding {
public:
    FieldBinding(FieldParameterTable& fields, const NumberFormat& format);

    // Binds `control` (an edit or an editable list) to parameter `field`.
    void bind(int field, QWidget* control);
    // Tags a second control of a parameter that is not loaded or stored (the hidden frequency edit).
    static void tag(int field, QWidget* control);

    // Every defined parameter of the inputs must have a control: throws FieldBindingError otherwise.
    void requireEveryFieldBound() const;

    // Every bound control of the system editor shows its parameter's value (and is enabled). The
    // supply inputs show the project's live record instead (WizardContext::linkSupplyField).
    void loadFieldsFromParameters();
    // Every parameter of the system editor takes the value its control shows, unless the control
    // shows it unchanged.
    void storeFieldsToParameters();

    // Range correction on leaving a field: the text becomes the value clamped to the parameter's
    // bounds, with its decimals, at most 10 characters. Returns whether the value was corrected.
    bool correctRange(QWidget* control);

    // The control bound to a parameter (nullptr when none) and its text (empty when none).
    QWidget* control(int field) const;
    QString text(int field) const;
    void setText(int field, const QString& text);

    // The text of an edit or an editable list.
    static QString text(const QWidget* control);
    static void setText(QWidget* control, const QString& text);

private:
    static int tagOf(const QWidget* control);
    static constexpr int kFirstField = FieldUtilityKva;
    static constexpr int kLastField = FieldExistingRmsAmps;

    void forEachBound(auto action) const;
    // A parameter's value as its control shows it when loaded.
    QString shownText(int field) const;

    FieldParameterTable& m_fields;
    const NumberFormat& m_format;
    std::array<QWidget*, kLastField + 1> m_controls{};
};

} // namespace quellix
