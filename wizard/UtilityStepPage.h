#pragma once

#include "wizard/WizardContext.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace quellix {

// Step 2: the supply — utility transformer (PCC1), customer transformer (PCC2), frequency and how
// the transformers are given. It shows the transformers' load, blinking "Overloaded" while one is
// overloaded, and locks the secondary voltage and frequency while the project has systems.
class UtilityStepPage : public QWidget {
    Q_OBJECT
public:
    UtilityStepPage(WizardContext& context, QWidget* parent);

    // The transformers are given by kVA or by short-circuit current: captions and inputs follow.
    void applyTransformerMode();
    // Enables or disables the PCC1 group from the "Specify utility transformer" option.
    void applyPcc1Option();
    void setPcc1Checked(bool checked);
    // "Restore": the default supply for the project's power units.
    void restoreDefaults();

    // The inputs show the supply of the project's live record (pre-existing load included, in its
    // page's inputs).
    void showSupply();
    QString utilityName() const;
    void setUtilityName(const QString& name);
    int transformerMode() const;

    // Locks the secondary voltage and frequency while the project has systems (each change of the
    // project's content checks it).
    void lockSupplyInputs();
    void stopBlinking();

signals:
    // The secondary voltage was corrected on leaving it: the drive choice must follow.
    void supplyVoltageLeft();

private:
    // One transformer group: the rating (kVA or Isc in the same place), voltage and impedance, and
    // the load with its blinking "Overloaded".
    struct TransformerGroup {
        QGroupBox* group = nullptr;
        QLabel* ratingCaption = nullptr;
        QLabel* ratingUnits = nullptr;
        QLineEdit* kva = nullptr;
        QLineEdit* isc = nullptr;
        QWidget* volts = nullptr;
        QLineEdit* impedance = nullptr;
        QLabel* load = nullptr;
        QLabel* overload = nullptr;
        QTimer* blink = nullptr;
    };
    TransformerGroup buildTransformerGroup(const QString& title, const char* prefix, const char* kvaName,
                                           const char* iscName, QWidget* volts, const char* impedanceName,
                                           const char* loadName, const char* overloadName);

    void correctRangeAndRecalculate(QWidget* control);
    void correctSupplyInput(QWidget* control);
    void userImpedanceLeft();
    void specifyPcc1Clicked();
    void resetUtilityTransformer();
    void showTransformerLoading(const ProjectEstimate& estimate);
    void blink(int transformer);

    WizardContext& m_context;
    std::array<TransformerGroup, 2> m_transformers; // [UtilityTransformer], [UserTransformer]
    QLineEdit* m_utilityName;
    QComboBox* m_frequency;
    QLineEdit* m_hiddenFrequency;
    QComboBox* m_mode;
    QCheckBox* m_pcc1Enable;
    QPushButton* m_restore;
};

} // namespace quellix
