/*
 * Small helpers for the program's windows. They key combo-box items by an integer code kept in
 * each item's data, enable and recolour groups of controls, and create and place common widgets. A
 * code of -1 means none: it is never added, never searched for, and read back as the default code.
 * SetControlsEnabled walks the widget tree and treats any widget with widget children as a
 * container, except a combo box.
 */
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace quellix {

void AddCodedItem(QComboBox* list, const QString& text, int code) {
    // Adding -1 is dropped without notice, because that value is kept free to mean no code.
    if (!list || code == -1)
        return;
    list->addItem(text, code);
}

int FindItemByCode(const QComboBox* list, int code) {
    if (!list || code == -1 || list->count() == 0)
        return -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toInt() == code)
            return i;
    return -1;
}

bool SelectItemByCode(QComboBox* list, int code) {
    const int index = FindItemByCode(list, code);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    // Reports whether the list actually shows that index now, instead of assuming that the call
    // took.
    return list->currentIndex() == index;
}

int ItemCode(const QComboBox* list, int index, int defaultCode) {
    if (!list || index < 0 || index >= list->count())
        return 0;
    const QVariant data = list->itemData(index);
    if (!data.isValid())
        return defaultCode;
    const int code = data.toInt();
    return code == -1 ? defaultCode : code;
}

int SelectedItemCode(const QComboBox* list, int defaultCode) {
    if (!list)
        return defaultCode;
    return ItemCode(list, list->currentIndex(), defaultCode);
}

namespace {

void colourEdit(QWidget* widget, bool enabled) {
    if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QTextEdit*>(widget) &&
        !qobject_cast<QPlainTextEdit*>(widget) && !qobject_cast<QComboBox*>(widget))
        return;
    QPalette palette = widget->palette();
    // The disabled text colour is copied into the active and inactive groups as well, so a
    // disabled edit shows it in every window state.
    const QColor text = enabled ? QColor(Qt::black) : palette.color(QPalette::Disabled, QPalette::Text);
    palette.setColor(QPalette::Active, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    widget->setPalette(palette);
}

bool hasChildWidget(const QWidget* widget) {
    for (const QObject* child : widget->children())
        if (child->isWidgetType())
            return true;
    return false;
}

} // namespace

QLineEdit* MakeNumberEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(110);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, const char* name, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

void SetControlsEnabled(QWidget* container, bool disable, bool recursive) {
    if (!container)
        return;
    container->setEnabled(!disable);
    colourEdit(container, !disable);
    // The direct children only, in their order; a child that holds widgets of its own is a container.
    const QObjectList children = container->children();
    for (QObject* object : children) {
        if (!object->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(object);
        // A combo box can have widget children of its own, such as its line edit, yet it is
        // handled as one control.
        const bool isContainer = hasChildWidget(child) && !qobject_cast<QComboBox*>(child);
        // Without recursion, a container is switched as a whole and only the container itself is
        // recoloured, although Qt's enabled state still reaches its children.
        if (isContainer && recursive) {
            SetControlsEnabled(child, disable, true);
            continue;
        }
        child->setEnabled(!disable);
        colourEdit(child, !disable);
    }
}

void PlaceValueLabel(QLabel* unitLabel, QLabel* valueLabel, int gap, int flags) {
    if (!unitLabel || !valueLabel)
        return;
    const int y = valueLabel->y();
    // A hidden unit gives its place to the value when PlaceAtHiddenUnit asks for it. If the value
    // already lies right of the unit, or PlaceAfterUnit is set, it goes gap pixels after the unit.
    // Otherwise it ends gap pixels before the unit. For example, with the unit at x 200, width 30
    // and gap 5, "after" puts the value at 235, and "before" puts a 40-wide value at 155.
    if (unitLabel->isHidden() && (flags & PlaceAtHiddenUnit)) {
        valueLabel->move(unitLabel->x(), y);
    } else if (valueLabel->x() > unitLabel->x() || (flags & PlaceAfterUnit)) {
        valueLabel->move(unitLabel->x() + unitLabel->width() + gap, y);
    } else {
        // The width is fitted to the text first, because the left edge is computed from it.
        valueLabel->adjustSize();
        valueLabel->move(unitLabel->x() - gap - valueLabel->width(), y);
    }
}

} // namespace quellix
