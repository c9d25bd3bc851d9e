/*
 * Builds the wizard's welcome panel as a widget owned by `parent`, with a heading, the five
 * numbered step captions, two benefit lines and a bottom row of three buttons and the intro-screen
 * checkbox. Only the buttons and the checkbox are handed back, through the reference parameters,
 * so the caller can connect them. Every other widget is just laid out and left to the panel's
 * ownership.
 */
#include "wizard/WizardIntroPanel.h"

#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quellix {

QWidget* BuildWizardIntroPanel(QWidget* parent, QPushButton*& start, QPushButton*& help,
                               QPushButton*& mainMenu, QCheckBox*& introScreen) {
    auto* panel = new QWidget(parent);
    panel->setObjectName("PROJECTPANEL");
    auto* layout = new QVBoxLayout(panel);
    // Wide side margins keep the text in from the window edges: 60 left and right, 40 top, 30
    // bottom.
    layout->setContentsMargins(60, 40, 60, 30);
    auto* welcome = new QLabel("Welcome to the Quellix", panel);
    QFont big = welcome->font();
    big.setPixelSize(28);
    big.setBold(true);
    welcome->setFont(big);
    layout->addWidget(welcome);
    layout->addWidget(new QLabel("Follow each step to complete your harmonics estimation.", panel));
    layout->addSpacing(20);
    const char* steps[] = {"Project and Customer Information", "Utility Information",
                           "Define System(s) / Project Overview", "Harmonics Estimation",
                           "View, Print or E-mail Harmonics Report"};
    // The bound 5 must match the length of `steps`; captions are numbered from i + 1, so index 0
    // shows "1." and index 4 shows "5.".
    for (int i = 0; i < 5; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString("%1.").arg(i + 1), panel));
        // Stretch factor 1 gives the caption the row's spare width, so the numbers stay in a
        // narrow column at the left.
        row->addWidget(new QLabel(steps[i], panel), 1);
        layout->addLayout(row);
    }
    layout->addSpacing(20);
    layout->addWidget(new QLabel("Reduce Maintenance Cost & Ambient Noise", panel));
    auto* energy = new QLabel("Lower Energy Bills & CO<sub>2</sub> Emissions", panel);
    // Rich text is needed for the <sub> tag to render as a subscript rather than appear literally.
    energy->setTextFormat(Qt::RichText);
    layout->addWidget(energy);
    // This stretch pushes the button row to the bottom of the panel, whatever the window height.
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    start = MakeButton(panel, "&Start Project", "btnStartProject", "Proceed to Step 1.");
    help = MakeButton(panel, "&Help", "btnIntroHelp", "Get Help!");
    mainMenu = MakeButton(panel, "&Main Menu", "btnMainMenu", "Go back to the main menu");
    buttons->addWidget(start);
    buttons->addWidget(help);
    buttons->addWidget(mainMenu);
    // The stretch between the buttons and the checkbox puts the checkbox at the right end of the
    // row.
    buttons->addStretch();
    introScreen = new QCheckBox("Show introduction screen", panel);
    introScreen->setObjectName("IntroScreen");
    introScreen->setToolTip("Uncheck to show introduction screen with every new project");
    buttons->addWidget(introScreen);
    layout->addLayout(buttons);
    return panel;
}

} // namespace quellix
