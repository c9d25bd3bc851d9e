#pragma once

#include "wizard/WizardContext.h"

#include <QWidget>

class QGridLayout;
class QLineEdit;

namespace quellix {

// Step 1: the project and customer texts that head the report.
class CustomerStepPage : public QWidget {
    Q_OBJECT
public:
    CustomerStepPage(WizardContext& context, QWidget* parent);

    void ClearInfoClick();
    void StoreCustomerInfo(CustomerInfo& info) const;
    void loadTexts(const CustomerInfo& info);
    QString projectName() const;
    void setProjectName(const QString& name);

signals:
    void projectNameChanged();
    void projectNameLeft();
    void editContactInformation();

private:
    QLineEdit* addField(QGridLayout* grid, int row, const QString& label, const char* name, int maxLength);

    WizardContext& m_context;
};

} // namespace quellix
