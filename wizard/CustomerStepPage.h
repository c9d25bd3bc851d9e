#pragma once

#include "wizard/WizardContext.h"

#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLineEdit;

namespace quellix {

// Step 1: the project and customer texts that head the report.
class CustomerStepPage : public QWidget {
    Q_OBJECT
public:
    CustomerStepPage(WizardContext& context, QWidget* parent);

    // The edits show the texts of the project's live record.
    void showTexts();
    QString projectName() const;
    void focusProjectName();
    // The customer's address as the report heads it: contact, title, company, address, then
    // "city, state zip"; empty lines are left out.
    QStringList addressLines() const;

signals:
    void projectNameChanged(const QString& name);
    void projectNameLeft();
    void editContactInformation();

private:
    struct TextField;
    static const TextField kTextFields[];

    QLineEdit* addField(QGridLayout* grid, int row, const QString& label, const char* name, int maxLength);

    WizardContext& m_context;
    QLineEdit* m_projectName;
    QLineEdit* m_contact;
    QLineEdit* m_title;
    QLineEdit* m_company;
    QLineEdit* m_address;
    QLineEdit* m_city;
    QLineEdit* m_state;
    QLineEdit* m_zip;
    QLineEdit* m_country;
    QLineEdit* m_areaCode;
    QLineEdit* m_phone;
    QLineEdit* m_fax;
    QLineEdit* m_email;
    QLineEdit* m_consultingEngineer;
};

} // namespace quellix
