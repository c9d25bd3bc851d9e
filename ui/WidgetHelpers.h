#pragma once

#include <QString>

class QComboBox;
class QLabel;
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

enum PlaceValueFlags : int { PlaceAfterUnit = 2, PlaceAtHiddenUnit = 4 };
// Moves a value label next to its unit label.
void PlaceValueLabel(QLabel* unitLabel, QLabel* valueLabel, int gap, int flags);

} // namespace quellix
