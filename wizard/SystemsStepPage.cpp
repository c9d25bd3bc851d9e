#include "SystemsStepPage.h"

#include "KeyFilters.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quellix {

SystemsStepPage::SystemsStepPage(WizardContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    auto* layout = new QVBoxLayout(this);
    auto* editor = new QWidget(this);
    editor->setObjectName("pnlSystemEditor");
    auto* grid = new QGridLayout(editor);
    auto addInput = [&](int row, const QString& caption, const char* name, QLabel* units) {
        grid->addWidget(new QLabel(caption, editor), row, 0);
        auto* edit = new QLineEdit(editor);
        edit->setObjectName(name);
        edit->setAlignment(Qt::AlignRight);
        grid->addWidget(edit, row, 1);
        if (units)
            grid->addWidget(units, row, 2);
        return edit;
    };
    m_powerUnits = new QLabel("HP", editor);
    m_powerUnits->setObjectName("lblMotorPowerUnits");
    QLineEdit* power = addInput(0, "Motor Power:", "A109", m_powerUnits);
    QLineEdit* count = addInput(1, "Number of Systems:", "A110", nullptr);
    QLineEdit* efficiency = addInput(2, "Motor Efficiency:", "A112", nullptr);
    editor->hide(); // opened by the project overview
    layout->addWidget(editor);
    layout->addStretch();

    KeyFilter* numeric = KeyFilter::numeric(context.format(), this);
    numeric->attach(power);
    numeric->attach(efficiency);
    KeyFilter::digits(this)->attach(count);
}

void SystemsStepPage::showPowerUnits(bool kw) {
    m_powerUnits->setText(kw ? "kW" : "HP");
}

} // namespace quellix
