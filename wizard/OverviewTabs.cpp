#include "wizard/OverviewTabs.h"

#include "ui/QtText.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quellix {

namespace {

QLabel* named(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel* value(QWidget* parent, const QString& name, const QString& text = "N/A") {
    QLabel* label = named(parent, name, text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(60);
    return label;
}

} // namespace

QString CategoryAggregateWord(int category) {
    static const char* words[] = {"Linear Load", "6 Pulse", "18 Pulse", "Passive Front End",
                                  "Active Front End"};
    return category >= 0 && category < 5 ? words[category] : QString();
}

OverviewTabs::OverviewTabs(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tpcSystems");
    layout->addWidget(m_tabs);
    m_tabs->addTab(buildNavigation(), "Navigation: ");
    m_tabs->addTab(buildAggregates(), "");
    m_tabs->addTab(buildMainSystemData(), "Main System Data: ");
    m_tabs->addTab(buildContribution(), "Harmonics Contribution:");
    m_harmonicData = new QWidget(m_tabs);
    m_harmonicData->setObjectName("ttsHarmonicData");
    new QVBoxLayout(m_harmonicData);
    m_tabs->addTab(m_harmonicData, "Harmonic Data:");
    showTabs(Navigation, {});
}

void OverviewTabs::setHarmonicDataWidget(QWidget* widget) {
    widget->setParent(m_harmonicData);
    m_harmonicData->layout()->addWidget(widget);
}

void OverviewTabs::showTabs(int active, std::initializer_list<int> visible) {
    for (int i = 0; i < m_tabs->count(); ++i) {
        bool shown = i == active;
        for (int v : visible)
            shown = shown || v == i;
        m_tabs->setTabVisible(i, shown);
    }
    m_tabs->setCurrentIndex(active);
}

QWidget* OverviewTabs::buildNavigation() {
    auto* page = new QWidget(this);
    page->setObjectName("ttsNavigation");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("<b>Navigation Help:</b>", page));
    const std::pair<const char*, std::vector<const char*>> topics[] = {
        {"How to add a drive system to the current project:",
         {"Click on the 'Add System' button to a drive system to the current project.",
          "Use alternate mouse button to click on any of the project categories then select 'Add System'."}},
        {"How to modify an existing drive system:",
         {"Select System then click on the 'Edit System' button.",
          "Use alternate mouse button on any of the defined systems then select 'Edit System'."}},
        {"How to remove a drive system from your project:",
         {"Select System then click on the 'Remove System' button.",
          "Use alternate mouse button on any of the defined systems then select 'Remove System'."}},
        {"How to change the project name:", {"Go to Step 1 and change main project name."}},
        {"How to modify the system name of an existing drive system:",
         {"Select System then click on the 'Edit System' button and change the system identification."}},
    };
    for (const auto& [question, answers] : topics) {
        layout->addWidget(new QLabel(QString("<b>%1</b>").arg(question), page));
        for (const char* answer : answers) {
            auto* label = new QLabel(QString("   • ") + answer, page);
            label->setWordWrap(true);
            layout->addWidget(label);
        }
    }
    auto* customer = new QPushButton("Customer Information", page);
    customer->setObjectName("btnCustomerInformation");
    auto* row = new QHBoxLayout;
    row->addWidget(customer);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    connect(customer, &QPushButton::clicked, this, &OverviewTabs::customerInformation);
    return page;
}

QWidget* OverviewTabs::buildAggregates() {
    auto* page = new QWidget(this);
    page->setObjectName("ttsApplTypeAggr");
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel("Number of Systems:", page), 0, 0);
    grid->addWidget(value(page, "lblAggrNumberOfSystemsValue", "0"), 0, 1);
    grid->addWidget(new QLabel("Total Power:", page), 1, 0);
    grid->addWidget(value(page, "lblAggrTotalPowerValue", "0.0"), 1, 1);
    grid->addWidget(named(page, "lblAggrTotalPowerUnits", "HP"), 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* OverviewTabs::buildMainSystemData() {
    auto* page = new QWidget(this);
    page->setObjectName("ttsMainSystemData");
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    int row = 0;
    auto add = [&](const QString& caption, const QString& name, const QString& unitName = {}) {
        auto* captionLabel = named(page, name + "Caption", caption);
        grid->addWidget(captionLabel, row, 0);
        auto* v = named(page, name + "Value");
        grid->addWidget(v, row, 1);
        if (!unitName.isEmpty())
            grid->addWidget(named(page, name + "Units"), row, 2);
        ++row;
    };
    add("Identification:", "lblMainIdentification");
    add("Type:", "lblMainType");
    add("DC-Link Reactor:", "lblMainDcLink", "units");
    add("AC Line Reactor:", "lblMainAcLine", "units");
    grid->setRowMinimumHeight(row++, 32 - grid->verticalSpacing());
    add("Power:", "lblMainPower", "units");
    add("Efficiency:", "lblMainEfficiency");
    add("# Systems:", "lblMainSystems");
    add("Drive and Installation Data:", "lblMainInstallation");
    add("Order Code:", "lblMainOrderCode");
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto* compliance = new QGroupBox(page);
    compliance->setObjectName("pnlSystemCompliance");
    auto* cgrid = new QGridLayout(compliance);
    cgrid->addWidget(new QLabel("<b>Compliance IEEE 519 (Individual system)</b>", compliance), 0, 0, 1, 4);
    const char* levels[] = {"Special", "General", "Dedicated"};
    for (int i = 0; i < 3; ++i)
        cgrid->addWidget(new QLabel(levels[i], compliance), 1, i + 1, Qt::AlignCenter);
    auto* iecCaption = named(compliance, "lblComplianceIec", "<b>Compliance IEC</b>");
    cgrid->addWidget(iecCaption, 0, 5);
    for (int pcc = 1; pcc <= 3; ++pcc) {
        for (int i = 0; i < 3; ++i) {
            QLabel* verdict = value(compliance, QString("lbl%1Pcc%2Ieee519").arg(levels[i]).arg(pcc));
            verdict->setAlignment(Qt::AlignCenter);
            if (pcc == 3)
                verdict->hide();
            else
                cgrid->addWidget(verdict, pcc + 1, i + 1);
        }
        QLabel* iec = value(compliance, QString("lblIecPcc%1Iec").arg(pcc));
        iec->setAlignment(Qt::AlignCenter);
        if (pcc == 3) {
            iec->hide();
            continue;
        }
        cgrid->addWidget(new QLabel(QString("PCC%1").arg(pcc), compliance), pcc + 1, 0);
        cgrid->addWidget(iec, pcc + 1, 5);
    }
    auto* shape = new QWidget(compliance);
    shape->setObjectName("shpHidePcc1");
    shape->hide();
    layout->addWidget(compliance);
    layout->addWidget(new QLabel("Additional Reactors", page));
    auto* note = new QLabel(
        "Note: The results of this estimation may not represent the actual installed system due to "
        "insufficient system data and / or limits of the estimating software.",
        page);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

QWidget* OverviewTabs::buildContribution() {
    auto* page = new QWidget(this);
    page->setObjectName("ttsHarmonicsContribution");
    auto* layout = new QVBoxLayout(page);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel("System Type:", page));
    typeRow->addWidget(named(page, "lblContributionSystemTypeValue"), 1);
    layout->addLayout(typeRow);

    auto* diagram = new QGroupBox(page);
    diagram->setObjectName("pnlContributionDiagram");
    auto* dgrid = new QGridLayout(diagram);
    dgrid->addWidget(new QLabel("<b>Utility (PCC1)</b>", diagram), 0, 0, 1, 3);
    dgrid->addWidget(new QLabel("<b>User (PCC2)</b>", diagram), 0, 3, 1, 3);
    const struct {
        const char* caption;
        const char* name;
        const char* unit;
    } rows[] = {{"KVA:", "Kva", "KVA"}, {"Voltage:", "Voltage", "V"}, {"Z:", "Z", "%"}, {"ISC:", "Isc", "A"}};
    int row = 1;
    for (const auto& r : rows) {
        dgrid->addWidget(new QLabel(r.caption, diagram), row, 0);
        dgrid->addWidget(value(diagram, QString("lblUtility%1Value").arg(r.name)), row, 1);
        dgrid->addWidget(new QLabel(r.unit, diagram), row, 2);
        dgrid->addWidget(new QLabel(r.caption, diagram), row, 3);
        dgrid->addWidget(value(diagram, QString("lblUser%1Value").arg(r.name)), row, 4);
        dgrid->addWidget(new QLabel(r.unit, diagram), row, 5);
        ++row;
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(value(diagram, "lblContributionFrequencyValue"));
    bottom->addWidget(named(diagram, "lblContributionFrequencyUnits", "Hz"));
    bottom->addSpacing(20);
    bottom->addWidget(new QLabel("System:", diagram));
    bottom->addWidget(value(diagram, "lblContributionLoadValue", "0"));
    bottom->addWidget(named(diagram, "lblContributionLoadUnits", "HP"));
    bottom->addStretch();
    dgrid->addLayout(bottom, row++, 0, 1, 6);
    dgrid->addWidget(new QLabel("PCC = Point of Common Coupling", diagram), row, 0, 1, 4);
    auto* limits = new QPushButton("View Limits", diagram);
    limits->setObjectName("btnContributionViewLimits");
    limits->setToolTip("Show power required graph");
    dgrid->addWidget(limits, row, 4, 1, 2);
    layout->addWidget(diagram);
    connect(limits, &QPushButton::clicked, this, &OverviewTabs::viewLimits);

    auto* table = new QGroupBox(page);
    table->setObjectName("pnlContributionResults");
    auto* tgrid = new QGridLayout(table);
    tgrid->addWidget(new QLabel("PCC1", table), 0, 1, Qt::AlignRight);
    tgrid->addWidget(new QLabel("PCC2", table), 0, 2, Qt::AlignRight);
    const struct {
        const char* caption;
        const char* name;
        const char* unit;
    } results[] = {{"Amps Fundamental:", "AmpsFundamental", "A"},
                   {"Amps Harmonics:", "AmpsHarmonics", "A"},
                   {"Isc/ILoad:", "IscLoad", ""},
                   {"V (THD):", "VThd", "%"},
                   {"I (TDD):", "ITdd", "%"}};
    row = 1;
    for (const auto& r : results) {
        tgrid->addWidget(new QLabel(r.caption, table), row, 0);
        for (int pcc = 1; pcc <= 3; ++pcc) {
            QLabel* v = value(table, QString("lbl%1Pcc%2Value").arg(r.name).arg(pcc), "0.0");
            if (pcc == 3)
                v->hide();
            else
                tgrid->addWidget(v, row, pcc);
        }
        tgrid->addWidget(new QLabel(r.unit, table), row, 3);
        ++row;
    }
    auto* shape = new QWidget(table);
    shape->setObjectName("shpStep3HideContributionPcc1");
    shape->hide();
    layout->addWidget(table);
    layout->addStretch();
    return page;
}

void OverviewTabs::UpdateSystemsAggregates(const Project& project, int category, const NumberFormat& format) {
    m_tabs->setTabText(CategoryAggregates, CategoryAggregateWord(category) + " Systems:");
    long long count = 0;
    double power = 0;
    for (int i = 1; i <= project.NumSystems && i <= kMaxSystems; ++i) {
        const DriveSystem& s = project.Systems[static_cast<size_t>(i)];
        if (GetSystemCategory(s.configurationCode) != category)
            continue;
        count += s.unitCount;
        power += s.unitCount * (project.PowerUnitsKW ? s.motorKw : s.motorHp);
    }
    findChild<QLabel*>("lblAggrNumberOfSystemsValue")->setText(toQ(FormatNumber(double(count), 0, format)));
    findChild<QLabel*>("lblAggrTotalPowerValue")->setText(toQ(FormatNumber(power, 1, format)));
    findChild<QLabel*>("lblAggrTotalPowerUnits")->setText(project.PowerUnitsKW ? "kW" : "HP");
}

bool OverviewTabs::UpdateMainSystemData(const Project& project, int i, const NumberFormat& format) {
    if (!IsValidSystemIndex(project, i))
        return false;
    const DriveSystem& s = project.Systems[static_cast<size_t>(i)];
    const std::string name = SystemDisplayName(project, i);
    if (GetSystemCategory(s.configurationCode) < 0 || name.empty())
        return false;
    auto set = [this](const char* label, const QString& text) { findChild<QLabel*>(label)->setText(text); };
    const int code = s.configurationCode;
    set("lblMainIdentificationValue", toQ(name));
    const QString type = toQ(SystemDescription(project, code, i, false));
    set("lblMainTypeValue", type);
    set("lblContributionSystemTypeValue", type);

    QString dc = "None";
    if (s.dcLinkReactorBuiltIn)
        dc = "Built-in";
    else if (code == 3 || code == 5 || code == 6)
        dc = "3";
    set("lblMainDcLinkValue", dc);
    set("lblMainDcLinkUnits", dc == "3" ? "%" : "");
    QString ac = "None";
    if (s.acReactorBuiltIn)
        ac = "Built-in";
    else if (code == 2 || code == 5)
        ac = "3";
    else if (code == 4 || code == 6)
        ac = "5";
    else if (code == 7)
        ac = "8";
    set("lblMainAcLineValue", ac);
    set("lblMainAcLineUnits", ac == "3" || ac == "5" || ac == "8" ? "%" : "");

    set("lblMainPowerValue", toQ(FormatNumber(project.PowerUnitsKW ? s.motorKw : s.motorHp, 1, format)));
    set("lblMainPowerUnits", project.PowerUnitsKW ? "kW" : "HP");
    const bool linear = code == AppLinearLoad;
    set("lblMainEfficiencyCaption", linear ? "Efficiency" : "Efficiency:");
    set("lblMainEfficiencyValue", toQ(FormatNumber(s.motorEfficiency, 2, format)));
    set("lblMainSystemsValue", QString::number(s.unitCount));
    set("lblMainInstallationCaption", linear ? "Motor Installation Data" : "Drive and Installation Data:");
    findChild<QLabel*>("lblMainOrderCodeCaption")->setVisible(!linear);
    findChild<QLabel*>("lblMainOrderCodeValue")->setVisible(!linear);
    set("lblMainOrderCodeValue", s.catalogNumber.empty() ? "N/A" : toQ(s.catalogNumber));
    return true;
}

void OverviewTabs::applyPcc1Cover(bool pcc1Specified) {
    m_pcc1Specified = pcc1Specified;
    placeCovers();
    ShowCoverShape(findChild<QWidget*>("shpHidePcc1"), !pcc1Specified);
    ShowCoverShape(findChild<QWidget*>("shpStep3HideContributionPcc1"), !pcc1Specified);
    findChild<QWidget*>("lblComplianceIec")->raise();
}

void OverviewTabs::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCovers();
}

void OverviewTabs::placeCovers() {
    auto span = [this](const char* first, const char* last) {
        QRect area = findChild<QWidget*>(first)->geometry().united(findChild<QWidget*>(last)->geometry());
        return area.adjusted(-4, -22, 4, 4);
    };
    QRect compliance = span("lblSpecialPcc1Ieee519", "lblIecPcc1Iec");
    compliance.setLeft(0);
    compliance.setTop(findChild<QWidget*>("lblSpecialPcc1Ieee519")->geometry().top() - 2);
    findChild<QWidget*>("shpHidePcc1")->setGeometry(compliance);
    findChild<QWidget*>("shpStep3HideContributionPcc1")
        ->setGeometry(span("lblAmpsFundamentalPcc1Value", "lblITddPcc1Value"));
}

} // namespace quellix
