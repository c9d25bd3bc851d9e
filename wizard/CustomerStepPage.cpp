/*
 * Builds the first wizard step, a form of line edits for the project and customer texts, and ties
 * each edit through the kTextFields table to a string of the project's customer record. Typing
 * writes the text into the record and reports an undoable edit to the context. The exception is
 * while the context is showing the project: showTexts sets that state so that filling the edits
 * from the record does not come back as edits. Leaving an edit ends the field visit in the
 * history. The Clear button empties every table field and the Notes, refreshes the edits and
 * records a single edit.
 */
#include "wizard/CustomerStepPage.h"

#include "core/TextLengths.h"
#include "ui/KeyFilters.h"
#include "ui/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quellix {

// The step's edits and the record fields they fill.
struct CustomerStepPage::TextField {
    // Member pointers let one loop reach both the page's edit and the record's string for a row.
    // The table holds offsets that are applied to `this` and to the record, not the widgets
    // themselves.
    QLineEdit* CustomerStepPage::*edit;
    std::string CustomerInfo::*member;
    const char* caption; // the name of the edit in the Undo command
};

// Only edits listed here are written to the record, reported for undo and emptied by Clear.
// m_consultingEngineer is absent, so none of that happens to it.
const CustomerStepPage::TextField CustomerStepPage::kTextFields[] = {
    {&CustomerStepPage::m_projectName, &CustomerInfo::projectName, "Project Name"},
    {&CustomerStepPage::m_contact, &CustomerInfo::contact, "Contact"},
    {&CustomerStepPage::m_company, &CustomerInfo::company, "Company"},
    {&CustomerStepPage::m_title, &CustomerInfo::title, "Title"},
    {&CustomerStepPage::m_address, &CustomerInfo::address, "Address"},
    {&CustomerStepPage::m_city, &CustomerInfo::city, "City"},
    {&CustomerStepPage::m_state, &CustomerInfo::state, "State"},
    {&CustomerStepPage::m_zip, &CustomerInfo::zip, "Zip"},
    {&CustomerStepPage::m_country, &CustomerInfo::country, "Country"},
    {&CustomerStepPage::m_areaCode, &CustomerInfo::phoneArea, "Area Code"},
    {&CustomerStepPage::m_phone, &CustomerInfo::phoneNumber, "Phone"},
    {&CustomerStepPage::m_fax, &CustomerInfo::faxNumber, "Fax"},
    {&CustomerStepPage::m_email, &CustomerInfo::email, "E-mail"},
};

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
    // Column 1 is where addField puts every edit, so its stretch gives the edits the spare width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    int row = 0;
    // `row++` hands each call the current row and then moves on. The two composite rows below use
    // `row` for the label and `row++` for the layout.
    m_projectName = addField(grid, row++, "Project:", "ProjectName", kProjectNameLength);
    m_contact = addField(grid, row++, "Contact:", "ContactFor", kContactLength);
    m_title = addField(grid, row++, "Title:", "Titlefor", kTitleLength);
    m_company = addField(grid, row++, "Company:", "Companyfor", kCompanyLength);
    m_address = addField(grid, row++, "Address:", "AddressFor", kAddressLength);

    // City and State share one grid cell, so they are built by hand; addField would give each its
    // own row.
    grid->addWidget(new QLabel("City, State:", this), row, 0);
    auto* cityRow = new QHBoxLayout;
    m_city = new QLineEdit(this);
    m_city->setObjectName("CityFor");
    m_city->setMaxLength(kCityLength);
    m_state = new QLineEdit(this);
    m_state->setObjectName("StateFor");
    m_state->setMaxLength(kStateLength);
    m_state->setFixedWidth(40);
    cityRow->addWidget(m_city, 1);
    cityRow->addWidget(new QLabel(",", this));
    cityRow->addWidget(m_state);
    grid->addLayout(cityRow, row++, 1);

    m_zip = addField(grid, row++, "Zip:", "ZipFor", kZipLength);
    m_zip->setFixedWidth(80);
    m_country = addField(grid, row++, "Country:", "CountryFor", kCountryLength);

    // The area code and number share one cell between literal parentheses, in the same way as City
    // and State.
    grid->addWidget(new QLabel("Telephone:", this), row, 0);
    auto* phoneRow = new QHBoxLayout;
    m_areaCode = new QLineEdit(this);
    m_areaCode->setObjectName("AreaCodeFor");
    m_areaCode->setMaxLength(kAreaCodeLength);
    m_areaCode->setFixedWidth(50);
    m_phone = new QLineEdit(this);
    m_phone->setObjectName("TelFor");
    m_phone->setMaxLength(kPhoneLength);
    phoneRow->addWidget(new QLabel("(", this));
    phoneRow->addWidget(m_areaCode);
    phoneRow->addWidget(new QLabel(")", this));
    phoneRow->addWidget(m_phone, 1);
    grid->addLayout(phoneRow, row++, 1);

    m_fax = addField(grid, row++, "Fax:", "FaxFor", kFaxLength);
    m_email = addField(grid, row++, "E-mail:", "EmailFor", kEmailLength);

    // Kept for older projects and the report; not shown.
    m_consultingEngineer = new QLineEdit(this);
    m_consultingEngineer->setObjectName("ConsultingEngineer");
    // Although hidden, it still gets the text filter below and is emptied by every showTexts.
    m_consultingEngineer->hide();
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

    // One text filter object is attached to every table edit except Zip, which gets a digits-only
    // filter instead.
    KeyFilter* textFilter = KeyFilter::projectText(this);
    for (const TextField& field : kTextFields) {
        QLineEdit* edit = this->*field.edit;
        if (edit != m_zip)
            textFilter->attach(edit);
        // The lambda captures `field` by reference into the static table, which lives as long as
        // the program. Example: typing in City sets customer.city and records "Edit City" with the
        // object name "CityFor".
        connect(edit, &QLineEdit::textChanged, this, [this, &field, edit](const QString& text) {
            // setText in showTexts also emits textChanged. Returning here keeps loaded values from
            // being written back to the record and recorded as edits.
            if (m_context.showingProject())
                return;
            m_context.project().customer.*field.member = fromQ(text);
            m_context.projectEdited(QString("Edit ") + field.caption, edit->objectName());
        });
        connect(edit, &QLineEdit::editingFinished, this, [this] { m_context.state.history.endFieldVisit(); });
    }
    textFilter->attach(m_consultingEngineer);
    KeyFilter::digits(this)->attach(m_zip);

    // Qt calls slots in connection order, so the record already holds the new name when
    // projectNameChanged is emitted.
    connect(m_projectName, &QLineEdit::textChanged, this, &CustomerStepPage::projectNameChanged);
    connect(m_projectName, &QLineEdit::editingFinished, this, &CustomerStepPage::projectNameLeft);
    // Writes straight to the record, then showTexts pushes the empty strings into the edits under
    // the showing guard, so the per-field handlers stay silent. The single projectEdited call
    // makes the whole clear one step.
    connect(clear, &QPushButton::clicked, this, [this] {
        CustomerInfo& info = m_context.project().customer;
        for (const TextField& field : kTextFields)
            info.*field.member = std::string();
        // Notes are emptied too, although no edit on this page shows them.
        m_context.project().Notes.clear();
        showTexts();
        m_context.projectEdited("Clear Project and Customer Information");
    });
    connect(contact, &QPushButton::clicked, this, &CustomerStepPage::editContactInformation);
}

// Puts the caption in column 0 and a length-limited edit in column 1 of the given row. The caller
// stores the returned edit in its member.
QLineEdit* CustomerStepPage::addField(QGridLayout* grid, int row, const QString& label, const char* name,
                                      int maxLength) {
    grid->addWidget(new QLabel(label, this), row, 0);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    grid->addWidget(edit, row, 1);
    return edit;
}

void CustomerStepPage::showTexts() {
    // The guard lives until the function returns, which covers every setText below.
    const WizardContext::ShowingProject showing(m_context);
    const CustomerInfo& info = m_context.project().customer;
    // Setting only the texts that differ avoids a needless textChanged and a cursor reset in
    // unchanged edits.
    for (const TextField& field : kTextFields)
        if ((this->*field.edit)->text() != toQ(info.*field.member))
            (this->*field.edit)->setText(toQ(info.*field.member));
    m_consultingEngineer->clear();
}

QString CustomerStepPage::projectName() const {
    return m_projectName->text();
}

void CustomerStepPage::focusProjectName() {
    m_projectName->setFocus();
}

// Reads the edits, not the record. Example: contact "A", empty title, company "B", empty address,
// city "X", state "Y", zip "1" gives "A", "B", "X, Y 1".
QStringList CustomerStepPage::addressLines() const {
    QStringList lines;
    for (const QLineEdit* edit : {m_contact, m_title, m_company, m_address}) {
        const QString text = edit->text();
        if (!text.isEmpty())
            lines << text;
    }
    const QString city = m_city->text();
    // The city line appears only when City is filled. An empty state and zip still leave their
    // separators, so city "X" alone gives "X,  ".
    if (!city.isEmpty())
        lines << city + ", " + m_state->text() + " " + m_zip->text();
    return lines;
}

} // namespace quellix
