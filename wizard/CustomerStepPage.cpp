#include "wizard/CustomerStepPage.h"

#include "ui/KeyFilters.h"
#include "ui/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quellix {

namespace {

struct TextField {
    const char* name;
    std::string CustomerInfo::*member;
};

// The step's edits and the record fields they fill.
constexpr TextField kTextFields[] = {
    {"ProjectName", &CustomerInfo::projectName}, {"ContactFor", &CustomerInfo::contact},
    {"Companyfor", &CustomerInfo::company},      {"Titlefor", &CustomerInfo::title},
    {"AddressFor", &CustomerInfo::address},      {"CityFor", &CustomerInfo::city},
    {"StateFor", &CustomerInfo::state},          {"ZipFor", &CustomerInfo::zip},
    {"CountryFor", &CustomerInfo::country},      {"AreaCodeFor", &CustomerInfo::phoneArea},
    {"TelFor", &CustomerInfo::phoneNumber},      {"FaxFor", &CustomerInfo::faxNumber},
    {"EmailFor", &CustomerInfo::email},
};

} // namespace

CustomerStepPage::CustomerStepPage(WizardContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("Project and Customer Information", this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(18);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    layout->addWidget(
        new QLabel("Please enter customer information. This information will be displayed together "
                   "with the results on the final report.",
                   this));

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    int row = 0;
    addField(grid, row++, "Project:", "ProjectName", 45);
    addField(grid, row++, "Contact:", "ContactFor", 45);
    addField(grid, row++, "Title:", "Titlefor", 25);
    addField(grid, row++, "Company:", "Companyfor", 45);
    addField(grid, row++, "Address:", "AddressFor", 45);

    grid->addWidget(new QLabel("City, State:", this), row, 0);
    auto* cityRow = new QHBoxLayout;
    auto* city = new QLineEdit(this);
    city->setObjectName("CityFor");
    city->setMaxLength(45);
    auto* state = new QLineEdit(this);
    state->setObjectName("StateFor");
    state->setMaxLength(2);
    state->setFixedWidth(40);
    cityRow->addWidget(city, 1);
    cityRow->addWidget(new QLabel(",", this));
    cityRow->addWidget(state);
    grid->addLayout(cityRow, row++, 1);

    addField(grid, row++, "Zip:", "ZipFor", 5)->setFixedWidth(80);
    addField(grid, row++, "Country:", "CountryFor", 45);

    grid->addWidget(new QLabel("Telephone:", this), row, 0);
    auto* phoneRow = new QHBoxLayout;
    auto* area = new QLineEdit(this);
    area->setObjectName("AreaCodeFor");
    area->setMaxLength(3);
    area->setFixedWidth(50);
    auto* phone = new QLineEdit(this);
    phone->setObjectName("TelFor");
    phone->setMaxLength(25);
    phoneRow->addWidget(new QLabel("(", this));
    phoneRow->addWidget(area);
    phoneRow->addWidget(new QLabel(")", this));
    phoneRow->addWidget(phone, 1);
    grid->addLayout(phoneRow, row++, 1);

    addField(grid, row++, "Fax:", "FaxFor", 25);
    addField(grid, row++, "E-mail:", "EmailFor", 45);

    // Kept for older projects and the report; not shown.
    auto* consultingEngineer = new QLineEdit(this);
    consultingEngineer->setObjectName("ConsultingEngineer");
    consultingEngineer->hide();
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto* contact = new QPushButton("Edit contact information", this);
    contact->setObjectName("ReportSetup");
    contact->setToolTip("Edit \"Prepared by\" information");
    auto* clear = new QPushButton("Clear", this);
    clear->setObjectName("ClearInfo");
    clear->setToolTip("Clear project and customer information");
    buttons->addWidget(contact);
    buttons->addWidget(clear);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    KeyFilter* textFilter = KeyFilter::projectText(this);
    for (const TextField& field : kTextFields) {
        auto* edit = findChild<QLineEdit*>(field.name);
        if (field.member != &CustomerInfo::zip)
            textFilter->attach(edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_context.project().ProjectModified = true; });
    }
    textFilter->attach(consultingEngineer);
    KeyFilter::digits(this)->attach(findChild<QLineEdit*>("ZipFor"));

    auto* projectName = findChild<QLineEdit*>("ProjectName");
    connect(projectName, &QLineEdit::textChanged, this, &CustomerStepPage::projectNameChanged);
    connect(projectName, &QLineEdit::editingFinished, this, &CustomerStepPage::projectNameLeft);
    connect(clear, &QPushButton::clicked, this, &CustomerStepPage::ClearInfoClick);
    connect(contact, &QPushButton::clicked, this, &CustomerStepPage::editContactInformation);
}

QLineEdit* CustomerStepPage::addField(QGridLayout* grid, int row, const QString& label, const char* name,
                                      int maxLength) {
    grid->addWidget(new QLabel(label, this), row, 0);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    grid->addWidget(edit, row, 1);
    return edit;
}

void CustomerStepPage::ClearInfoClick() {
    for (const TextField& field : kTextFields)
        findChild<QLineEdit*>(field.name)->clear();
    findChild<QLineEdit*>("ConsultingEngineer")->clear();
    m_context.project().Notes.clear();
}

void CustomerStepPage::StoreCustomerInfo(CustomerInfo& info) const {
    for (const TextField& field : kTextFields)
        info.*field.member = fromQ(findChild<QLineEdit*>(field.name)->text());
}

void CustomerStepPage::loadTexts(const CustomerInfo& info) {
    for (const TextField& field : kTextFields)
        findChild<QLineEdit*>(field.name)->setText(toQ(info.*field.member));
}

QString CustomerStepPage::projectName() const {
    return findChild<QLineEdit*>("ProjectName")->text();
}

void CustomerStepPage::setProjectName(const QString& name) {
    findChild<QLineEdit*>("ProjectName")->setText(name);
}

} // namespace quellix
