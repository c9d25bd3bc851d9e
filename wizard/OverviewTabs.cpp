/*
 * Builds the tabbed sheet shown beside the system tree: navigation help, totals for one system
 * category, one system's data with compliance verdicts, its harmonic contribution, and two
 * container pages that receive widgets built elsewhere. The builders create every label once and
 * store it in members, in the per-PCC m_systemFigures array (through member pointers from
 * kVerdictColumns and kFigureRows) and in m_supply. The show methods then only set texts on those
 * stored labels. Tabs are addressed by index, so the order of addTab in the constructor fixes what
 * showTabs and setTabText refer to. PCC1 headings are gathered in m_pcc1Headings so applyPcc1Cover
 * can switch them with the PCC1 figures.
 */
#include "wizard/OverviewTabs.h"

#include "wizard/FigureLabel.h"

#include "present/Ieee519OrderTexts.h"
#include "ui/QtText.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quellix {

namespace {

// A plain caption label that carries an objectName and no value formatting.
QLabel* named(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Value labels are FigureLabels and start as "N/A" unless a builder gives another initial text.
QLabel* value(QWidget* parent, const QString& name, const QString& text = "N/A") {
    auto* label = new FigureLabel(text, 60, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// Categories 0 to 4 map to their words; any other value gives an empty string, so the tab reads "
// Systems:". For example, category 2 gives "18 Pulse Systems:".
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
    // This tab is added untitled; showCategoryTotals gives it its title.
    m_tabs->addTab(buildAggregates(), "");
    m_tabs->addTab(buildMainSystemData(), "Main System Data: ");
    m_tabs->addTab(buildContribution(), "Harmonics Contribution:");
    // The page starts empty with only a vertical layout, so setHarmonicDataWidget can add to
    // layout() later.
    m_harmonicData = new QWidget(m_tabs);
    m_harmonicData->setObjectName("ttsHarmonicData");
    new QVBoxLayout(m_harmonicData);
    m_tabs->addTab(m_harmonicData, "Harmonic Data:");
    m_byOrder = new QWidget(m_tabs);
    m_byOrder->setObjectName("ttsIeee2014");
    new QVBoxLayout(m_byOrder);
    m_tabs->addTab(m_byOrder, kIeee519ByOrderTitle);
    // The sheet opens with only the Navigation tab visible and current.
    showTabs(Navigation, {});
}

void OverviewTabs::setHarmonicDataWidget(QWidget* widget) {
    // The widget is reparented into the page; each call adds one more widget below the previous
    // one.
    widget->setParent(m_harmonicData);
    m_harmonicData->layout()->addWidget(widget);
}

void OverviewTabs::setIeee519ByOrderWidget(QWidget* widget) {
    // Two points with their texts, charts and tables need more height than the sheet has beside the
    // tree: the sheet scrolls rather than squeezing the charts under the tables.
    auto* scroll = new QScrollArea(m_byOrder);
    // widgetResizable lets the inner widget follow the viewport width, and with the horizontal bar
    // off only vertical scrolling remains.
    scroll->setObjectName("scbIeee2014");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(widget);
    m_byOrder->layout()->setContentsMargins(0, 0, 0, 0);
    m_byOrder->layout()->addWidget(scroll);
}

void OverviewTabs::showTabs(int active, std::initializer_list<int> visible) {
    // A tab is visible when it is the active one or is listed in visible, and every other tab is
    // hidden. For example, showTabs(2, {3, 4}) shows tabs 2, 3 and 4 and makes 2 current.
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
    // Each topic is a bold question followed by its answers as wrapped bullet lines.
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
    // The button only forwards its click to customerInformation; nothing on this sheet acts on it.
    connect(customer, &QPushButton::clicked, this, &OverviewTabs::customerInformation);
    return page;
}

QWidget* OverviewTabs::buildAggregates() {
    auto* page = new QWidget(this);
    page->setObjectName("ttsApplTypeAggr");
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel("Number of Systems:", page), 0, 0);
    // "0" and "0.0" stand until showCategoryTotals first fills this page.
    m_categoryCount = value(page, "lblAggrNumberOfSystemsValue", "0");
    grid->addWidget(m_categoryCount, 0, 1);
    grid->addWidget(new QLabel("Total Power:", page), 1, 0);
    m_categoryPower = value(page, "lblAggrTotalPowerValue", "0.0");
    grid->addWidget(m_categoryPower, 1, 1);
    m_categoryPowerUnits = named(page, "lblAggrTotalPowerUnits", "HP");
    grid->addWidget(m_categoryPowerUnits, 1, 2);
    // The stretch column and row keep the three figures packed at the top left.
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
    struct Row {
        QLabel* caption;
        QLabel* value;
        QLabel* units;
    };
    // Each call adds one row of caption, value and optional units labels named name plus
    // "Caption", "Value" or "Units", and advances the shared row counter captured by reference.
    auto add = [&](const QString& caption, const QString& name, bool withUnits = false) {
        Row r{named(page, name + "Caption", caption), nullptr, nullptr};
        grid->addWidget(r.caption, row, 0);
        r.value = named(page, name + "Value");
        r.value->setTextFormat(Qt::PlainText); // names and codes from the project file
        grid->addWidget(r.value, row, 1);
        if (withUnits) {
            r.units = named(page, name + "Units");
            grid->addWidget(r.units, row, 2);
        }
        ++row;
        return r;
    };
    m_system.identification = add("Identification:", "lblMainIdentification").value;
    m_system.type = add("Type:", "lblMainType").value;
    const Row dcLink = add("DC-Link Reactor:", "lblMainDcLink", true);
    m_system.dcLink = dcLink.value;
    m_system.dcLinkUnits = dcLink.units;
    const Row acLine = add("AC Line Reactor:", "lblMainAcLine", true);
    m_system.acLine = acLine.value;
    m_system.acLineUnits = acLine.units;
    // A blank spacer row, whose minimum height is 32 less the grid's vertical spacing, separates
    // the reactor rows from the power rows; row++ consumes it.
    grid->setRowMinimumHeight(row++, 32 - grid->verticalSpacing());
    const Row power = add("Power:", "lblMainPower", true);
    m_system.power = power.value;
    m_system.powerUnits = power.units;
    const Row efficiency = add("Efficiency:", "lblMainEfficiency");
    m_system.efficiencyCaption = efficiency.caption;
    m_system.efficiency = efficiency.value;
    m_system.systems = add("# Systems:", "lblMainSystems").value;
    m_system.installationCaption = add("Drive and Installation Data:", "lblMainInstallation").caption;
    const Row orderCode = add("Order Code:", "lblMainOrderCode");
    m_system.orderCodeCaption = orderCode.caption;
    m_system.orderCode = orderCode.value;
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto* compliance = new QGroupBox(page);
    compliance->setObjectName("pnlSystemCompliance");
    auto* cgrid = new QGridLayout(compliance);
    cgrid->addWidget(new QLabel("<b>Compliance IEEE 519 (Individual system)</b>", compliance), 0, 0, 1, 4);
    for (int i = 0; i < 3; ++i)
        cgrid->addWidget(new QLabel(kVerdictColumns[i].level, compliance), 1, i + 1, Qt::AlignCenter);
    cgrid->addWidget(named(compliance, "lblComplianceIec", "<b>Compliance IEC</b>"), 0, 5);
    // Labels are made for PCC1 to PCC3 so every entry of m_systemFigures holds labels, but only
    // PCC1 and PCC2 are placed in the grid, at rows 2 and 3. The PCC3 labels are created hidden.
    for (int pcc = 1; pcc <= 3; ++pcc) {
        PccFigureLabels& labels = m_systemFigures[static_cast<size_t>(pcc - 1)];
        for (int i = 0; i < 3; ++i) {
            QLabel* verdict =
                value(compliance, QString("lbl%1Pcc%2Ieee519").arg(kVerdictColumns[i].level).arg(pcc));
            // The label is stored in whichever PccFigureLabels member the column's member pointer
            // names.
            labels.*kVerdictColumns[i].label = verdict;
            verdict->setAlignment(Qt::AlignCenter);
            if (pcc == 3)
                verdict->hide();
            else
                cgrid->addWidget(verdict, pcc + 1, i + 1);
        }
        QLabel* iec = value(compliance, QString("lblIecPcc%1Iec").arg(pcc));
        labels.iec = iec;
        iec->setAlignment(Qt::AlignCenter);
        if (pcc == 3) {
            iec->hide();
            continue;
        }
        auto* rowHeading = new QLabel(QString("PCC%1").arg(pcc), compliance);
        // The PCC1 row heading is kept so applyPcc1Cover can hide it with the PCC1 column.
        if (pcc == 1)
            m_pcc1Headings.push_back(rowHeading);
        cgrid->addWidget(rowHeading, pcc + 1, 0);
        cgrid->addWidget(iec, pcc + 1, 5);
    }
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
    m_systemType = named(page, "lblContributionSystemTypeValue");
    typeRow->addWidget(m_systemType, 1);
    layout->addLayout(typeRow);

    auto* diagram = new QGroupBox(page);
    diagram->setObjectName("pnlContributionDiagram");
    auto* dgrid = new QGridLayout(diagram);
    dgrid->addWidget(new QLabel("<b>Utility (PCC1)</b>", diagram), 0, 0, 1, 3);
    dgrid->addWidget(new QLabel("<b>User (PCC2)</b>", diagram), 0, 3, 1, 3);
    int row = 1;
    // Each supply row fills six grid columns: caption, utility value and unit, then the same three
    // for the user transformer.
    for (const SupplyRow& r : kSupplyRows) {
        dgrid->addWidget(new QLabel(r.caption, diagram), row, 0);
        QLabel* utility = value(diagram, QString("lblUtility%1Value").arg(r.name));
        m_supply.transformers[UtilityTransformer].*r.label = utility;
        dgrid->addWidget(utility, row, 1);
        dgrid->addWidget(new QLabel(r.unit, diagram), row, 2);
        dgrid->addWidget(new QLabel(r.caption, diagram), row, 3);
        QLabel* user = value(diagram, QString("lblUser%1Value").arg(r.name));
        m_supply.transformers[UserTransformer].*r.label = user;
        dgrid->addWidget(user, row, 4);
        dgrid->addWidget(new QLabel(r.unit, diagram), row, 5);
        ++row;
    }
    auto* bottom = new QHBoxLayout;
    m_supply.frequency = value(diagram, "lblContributionFrequencyValue");
    bottom->addWidget(m_supply.frequency);
    bottom->addWidget(named(diagram, "lblContributionFrequencyUnits", "Hz"));
    bottom->addSpacing(20);
    bottom->addWidget(new QLabel("System:", diagram));
    m_contributionLoad = value(diagram, "lblContributionLoadValue", "0");
    bottom->addWidget(m_contributionLoad);
    m_contributionLoadUnits = named(diagram, "lblContributionLoadUnits", "HP");
    bottom->addWidget(m_contributionLoadUnits);
    bottom->addStretch();
    // The frequency and load line spans all six columns under the transformer rows.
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
    auto* pcc1Heading = new QLabel("PCC1", table);
    // The PCC1 heading of the results table joins the verdict heading in m_pcc1Headings.
    m_pcc1Headings.push_back(pcc1Heading);
    tgrid->addWidget(pcc1Heading, 0, 1, Qt::AlignRight);
    tgrid->addWidget(new QLabel("PCC2", table), 0, 2, Qt::AlignRight);
    row = 1;
    for (const FigureRow& r : kFigureRows) {
        tgrid->addWidget(new QLabel(r.caption, table), row, 0);
        // PCC1 and PCC2 values go to grid columns 1 and 2, and the unit goes to column 3; PCC3
        // values exist only as hidden labels.
        for (int pcc = 1; pcc <= 3; ++pcc) {
            QLabel* v = value(table, QString("lbl%1Pcc%2Value").arg(r.name).arg(pcc), "0.0");
            m_systemFigures[static_cast<size_t>(pcc - 1)].*r.label = v;
            if (pcc == 3)
                v->hide();
            else
                tgrid->addWidget(v, row, pcc);
        }
        tgrid->addWidget(new QLabel(r.unit, table), row, 3);
        ++row;
    }
    layout->addWidget(table);
    layout->addStretch();
    return page;
}

void OverviewTabs::showCategoryTotals(const Project& project, int category, const NumberFormat& format) {
    m_tabs->setTabText(CategoryAggregates, CategoryAggregateWord(category) + " Systems:");
    long long count = 0;
    double power = 0;
    // Systems are indexed from 1 and the loop stops at kMaxSystems even if NumSystems is larger.
    // Each system counts unitCount times: 3 units of 10 HP and 1 of 25 HP give 4 systems and 55.0
    // HP.
    for (int i = 1; i <= project.NumSystems && i <= kMaxSystems; ++i) {
        const DriveSystem& s = project.Systems[static_cast<size_t>(i)];
        if (GetSystemCategory(s.configurationCode) != category)
            continue;
        count += s.unitCount;
        power += s.unitCount * (project.PowerUnitsKW ? s.motorKw : s.motorHp);
    }
    m_categoryCount->setText(toQ(FormatNumber(double(count), 0, format)));
    m_categoryPower->setText(toQ(FormatNumber(power, 1, format)));
    m_categoryPowerUnits->setText(project.PowerUnitsKW ? "kW" : "HP");
}

bool OverviewTabs::showSystemData(const Project& project, int i, const NumberFormat& format) {
    // On any false return no label is touched, so the page keeps whatever system it showed before.
    if (!IsValidSystemIndex(project, i))
        return false;
    const DriveSystem& s = project.Systems[static_cast<size_t>(i)];
    const std::string name = SystemDisplayName(project, i);
    if (!IsValidApplicationType(s.configurationCode) || name.empty())
        return false;
    const int code = s.configurationCode;
    m_system.identification->setText(toQ(name));
    const QString type = toQ(SystemDescription(project, code, i, false));
    m_system.type->setText(type);
    m_systemType->setText(type);

    QString dc = "None";
    // A built-in reactor takes precedence; otherwise codes 3, 5 and 6 show "3". For example, code
    // 5 without built-in reactors shows 3 % on both DC-link and AC line.
    if (s.dcLinkReactorBuiltIn)
        dc = "Built-in";
    else if (code == 3 || code == 5 || code == 6)
        dc = "3";
    m_system.dcLink->setText(dc);
    // The "%" unit appears only beside a numeric value, never beside "None" or "Built-in".
    m_system.dcLinkUnits->setText(dc == "3" ? "%" : "");
    QString ac = "None";
    // As for DC, built-in wins; otherwise codes 2 and 5 give 3, codes 4 and 6 give 5, code 7 gives
    // 8, and every other code gives "None".
    if (s.acReactorBuiltIn)
        ac = "Built-in";
    else if (code == 2 || code == 5)
        ac = "3";
    else if (code == 4 || code == 6)
        ac = "5";
    else if (code == 7)
        ac = "8";
    m_system.acLine->setText(ac);
    m_system.acLineUnits->setText(ac == "3" || ac == "5" || ac == "8" ? "%" : "");

    m_system.power->setText(toQ(FormatNumber(project.PowerUnitsKW ? s.motorKw : s.motorHp, 1, format)));
    m_system.powerUnits->setText(project.PowerUnitsKW ? "kW" : "HP");
    // A linear load changes two captions and hides the order code row; the order code text is
    // still set so it is current when the row reappears.
    const bool linear = code == AppLinearLoad;
    m_system.efficiencyCaption->setText(linear ? "Efficiency" : "Efficiency:");
    m_system.efficiency->setText(toQ(FormatNumber(s.motorEfficiency, 2, format)));
    m_system.systems->setText(QString::number(s.unitCount));
    m_system.installationCaption->setText(linear ? "Motor Installation Data"
                                                 : "Drive and Installation Data:");
    m_system.orderCodeCaption->setVisible(!linear);
    m_system.orderCode->setVisible(!linear);
    m_system.orderCode->setText(s.catalogNumber.empty() ? "N/A" : toQ(s.catalogNumber));
    return true;
}

void OverviewTabs::showSystemFigures(const FigureTexts& texts) {
    // ShowFigures receives all three PCC entries, including the hidden PCC3 labels.
    ShowFigures(m_systemFigures, texts);
}

void OverviewTabs::showContribution(const ContributionTexts& texts) {
    ShowSupply(m_supply, texts.supply);
    m_contributionLoad->setText(toQ(texts.load));
    m_contributionLoadUnits->setText(toQ(texts.loadUnits));
}

void OverviewTabs::showContributionLoadUnits(bool kw) {
    m_contributionLoadUnits->setText(kw ? "kW" : "HP");
}

void OverviewTabs::showNoSystemsLoad() {
    // Only the load figure is replaced; the units label keeps its last text.
    m_contributionLoad->setText(kNoSystemsContributionLoad);
}

void OverviewTabs::applyPcc1Cover(bool pcc1Specified) {
    // Only the PCC1 figures and the collected PCC1 headings are covered or revealed; the PCC2
    // column is always shown.
    ShowPcc1Column(m_systemFigures[PCC1], m_pcc1Headings, pcc1Specified);
}

} // namespace quellix
