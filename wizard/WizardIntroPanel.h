#pragma once

class QCheckBox;
class QPushButton;
class QWidget;

namespace quellix {

// The introduction panel the wizard opens on: the welcome, the five steps, "Start Project", "Help",
// "Main Menu" and the "Show introduction screen" option, which it hands back.
QWidget* BuildWizardIntroPanel(QWidget* parent, QPushButton*& start, QPushButton*& help,
                               QPushButton*& mainMenu, QCheckBox*& introScreen);

} // namespace quellix
