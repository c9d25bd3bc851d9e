#pragma once

#include "wizard/WizardContext.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quellix {

// Step 2: the supply — utility transformer (PCC1), customer transformer (PCC2), frequency and how
// the transformers are given.
class UtilityStepPage : public QWidget {
    Q_OBJECT
public:
    UtilityStepPage(WizardContext& context, QWidget* parent);

    void KVA_ISCChange();
    void PCC1_ENABLEClick();
    void reset_PCC1_data();
    void Restore_ButtonClick();
    // Enables or disables the PCC1 group from the "Specify utility transformer" option.
    void applyPcc1Option();
    void setPcc1Checked(bool checked);

    void loadSupply(const CustomerInfo& info);
    QString utilityName() const;
    void setUtilityName(const QString& name);
    int transformerMode() const;

    // Locks the secondary voltage and frequency while the project has systems.
    void lockSupplyInputs(bool hasSystems);

    QLabel* loadLabel(int transformer) const;
    QLabel* overloadLabel(int transformer) const;

signals:
    // The secondary voltage was corrected on leaving it: the drive choice must follow.
    void supplyVoltageLeft();

private:
    void CheckRange(QWidget* control);
    void CheckRange2(QWidget* control);
    void A107Exit();
    void setFieldText(int field, double value);

    WizardContext& m_context;
    QGroupBox* m_pcc1Group;
    QGroupBox* m_pcc2Group;
    QComboBox* m_mode;
    QCheckBox* m_pcc1Enable;
    QPushButton* m_restore;
};

} // namespace quellix
