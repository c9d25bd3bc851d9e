#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quellix {

// List items carry an integer code (a configuration code, a series code, a system index).
void AddCodedItem(QComboBox* list, const QString& text, int code);
int FindItemByCode(const QComboBox* list, int code);             // -1 when not found
bool SelectItemByCode(QComboBox* list, int code);                // true when the selection took
int ItemCode(const QComboBox* list, int index, int defaultCode); // 0 outside the list
int SelectedItemCode(const QComboBox* list, int defaultCode);

// Enables or disables a container and its direct children (recursively on request); edits get
// black text when enabled and the grey-text colour when disabled.
void SetControlsEnabled(QWidget* container, bool disable, bool recursive);

// A right-aligned numeric input of the wizard's width.
QLineEdit* MakeNumberEdit(QWidget* parent, const char* name);
// A push button with its caption, object name and tooltip.
QPushButton* MakeButton(QWidget* parent, const QString& caption, const char* name, const QString& hint);

enum PlaceValueFlags : int { PlaceAfterUnit = 2, PlaceAtHiddenUnit = 4 };
// Moves a value label next to its unit label.
void PlaceValueLabel(QLabel* unitLabel, QLabel* valueLabel, int gap, int flags);

} // namespace quellix
