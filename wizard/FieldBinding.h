#pragma once

#include "core/FieldParameters.h"
#include "core/NumberFormat.h"

#include <QString>

#include <stdexcept>
#include <vector>

class QWidget;

namespace quellix {

// A consistency guard of the binding broke: the program cannot go on.
class FieldBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Binds the numeric inputs A101 .. A116 to their field parameters through each control's "tag"
// property, and moves values between the two.
class FieldBinding {
public:
    FieldBinding(QWidget* root, FieldParameterTable& fields, const NumberFormat& format);

    // Gives every control of a defined parameter its tag; a parameter without a control is fatal.
    void AssignFieldTags();

    // Mode 0 loads every bound control from its parameter, mode 1 stores every control into it.
    void set_fields(int mode);

    // Range correction on leaving a field: the text becomes the value clamped to the parameter's
    // bounds, with its decimals, at most 10 characters. Returns whether the value was corrected.
    bool correctRange(QWidget* control);

    // The controls bound, in binding order.
    const std::vector<QWidget*>& controls() const { return m_controls; }

    static QString text(const QWidget* control);
    static void setText(QWidget* control, const QString& text);
    static int tagOf(const QWidget* control);

private:
    QWidget* m_root;
    FieldParameterTable& m_fields;
    const NumberFormat& m_format;
    std::vector<QWidget*> m_controls;
};

} // namespace quellix
