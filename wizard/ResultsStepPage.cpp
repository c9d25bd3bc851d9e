#include "ResultsStepPage.h"

#include "KeyFilters.h"
#include "SupplyFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quellix {

ResultsStepPage::ResultsStepPage(WizardContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    auto* outer = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName("Step4PanelMulti");
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);

    auto* headingRow = new QHBoxLayout;
    auto* heading = new QLabel("Harmonics Estimation", panel);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(18);
    heading->setFont(headingFont);
    headingRow->addWidget(heading);
    headingRow->addStretch();
    headingRow->addWidget(new QLabel("Step 4", panel));
    layout->addLayout(headingRow);

    auto* identification = new QHBoxLayout;
    identification->addWidget(new QLabel("Project Indentification:", panel));
    m_projectIdentification = new QLabel(panel);
    m_projectIdentification->setObjectName("lblStep5ProjectIdentificationValue");
    identification->addWidget(m_projectIdentification, 1);
    layout->addLayout(identification);

    auto* existing = new QGroupBox("Pre-Existing System", panel);
    existing->setObjectName("pnlStep5PreExistingSystem");
    auto* grid = new QGridLayout(existing);
    KeyFilter* numeric = KeyFilter::numeric(context.format(), this);
    const struct {
        const char* caption;
        const char* name;
        const char* unit;
    } inputs[] = {{"I (RMS):", "A116", "A"}, {"V (THD):", "A114", "%"}, {"I (THD):", "A115", "%"}};
    int row = 0;
    for (const auto& input : inputs) {
        grid->addWidget(new QLabel(input.caption, existing), row, 0);
        auto* edit = new QLineEdit(existing);
        edit->setObjectName(input.name);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(90);
        numeric->attach(edit);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { A114Exit(edit); });
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(input.unit, existing), row, 2);
        ++row;
    }
    grid->setColumnStretch(3, 1);
    layout->addWidget(existing);

    auto* note =
        new QLabel("Note: Total system and IEEE 519 compliance calculation includes pre-existing system "
                   "defined above. Pre-existing system is not taken into account for IEC compliance.",
                   panel);
    note->setObjectName("pnlStep5Note");
    note->setWordWrap(true);
    note->hide();
    layout->addWidget(note);
    layout->addStretch();
    auto* disclaimer =
        new QLabel("DISCLAIMER: Software to be used for estimation purposes only. The results of this "
                   "estimation may not represent the actual installed system due to insufficient "
                   "system data and / or limits of the estimating software.",
                   panel);
    disclaimer->setWordWrap(true);
    layout->addWidget(disclaimer);
}

void ResultsStepPage::ShowResultsPanel(const QString& projectName) {
    QWidget* panel = findChild<QWidget*>("Step4PanelMulti");
    panel->show();
    panel->raise();
    m_projectIdentification->setText(projectName);
}

void ResultsStepPage::A114Exit(QWidget* control) {
    if (m_context.binding().correctRange(control))
        m_context.services.beep();
    m_context.RefreshProject();
}

void ResultsStepPage::updatePreExistingNote() {
    m_context.binding().set_fields(1);
    const FieldParameterTable& fields = m_context.state.fields;
    findChild<QWidget*>("pnlStep5Note")
        ->setVisible(HasPreExistingSystem(fields[FieldExistingRmsAmps].value,
                                          fields[FieldExistingVoltageThd].value,
                                          fields[FieldExistingCurrentThd].value));
}

} // namespace quellix
