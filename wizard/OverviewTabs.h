#pragma once

#include "core/NumberFormat.h"
#include "core/ProjectModel.h"
#include "wizard/FigureLabels.h"

#include <QWidget>

class QLabel;
class QTabWidget;

namespace quellix {

// The tabs of the project overview that describe the tree selection: navigation help, the totals
// of a category, and the data, contribution and graphs of one system.
class OverviewTabs : public QWidget {
    Q_OBJECT
public:
    enum Tab {
        Navigation = 0,
        CategoryAggregates = 1,
        MainSystemData = 2,
        HarmonicsContribution = 3,
        HarmonicData = 4,
        Ieee519ByOrder = 5
    };

    explicit OverviewTabs(QWidget* parent);

    QTabWidget* tabs() const { return m_tabs; }
    // Puts the system graphs' widget on the "Harmonic Data:" tab.
    void setHarmonicDataWidget(QWidget* widget);
    // Puts the by-order check's widget on the "IEEE 519-2014 by order" tab.
    void setIeee519ByOrderWidget(QWidget* widget);

    // Makes `active` the current tab and shows only the tabs in `visible` (plus `active`).
    void showTabs(int active, std::initializer_list<int> visible);

    // The count and power of the systems of a category, on the category's totals tab.
    void showCategoryTotals(const Project& project, int category, const NumberFormat& format);
    // The data block of system i; false when the system has no category or no name to show.
    bool showSystemData(const Project& project, int systemIndex, const NumberFormat& format);
    // The figures and verdicts of one system, and its contribution.
    void showSystemFigures(const FigureTexts& texts);
    void showContribution(const ContributionTexts& texts);
    // The contribution's load units ("kW" or "HP") and the load of a project without systems.
    void showContributionLoadUnits(bool kw);
    void showNoSystemsLoad();

    // Leaves the PCC1 columns of the compliance and contribution blocks blank (PCC1 not specified).
    void applyPcc1Cover(bool pcc1Specified);

signals:
    void customerInformation();
    void viewLimits();

private:
    QWidget* buildNavigation();
    QWidget* buildAggregates();
    QWidget* buildMainSystemData();
    QWidget* buildContribution();

    // The "Main System Data" block.
    struct SystemDataLabels {
        QLabel* identification = nullptr;
        QLabel* type = nullptr;
        QLabel* dcLink = nullptr;
        QLabel* dcLinkUnits = nullptr;
        QLabel* acLine = nullptr;
        QLabel* acLineUnits = nullptr;
        QLabel* power = nullptr;
        QLabel* powerUnits = nullptr;
        QLabel* efficiencyCaption = nullptr;
        QLabel* efficiency = nullptr;
        QLabel* systems = nullptr;
        QLabel* installationCaption = nullptr;
        QLabel* orderCodeCaption = nullptr;
        QLabel* orderCode = nullptr;
    };

    QTabWidget* m_tabs;
    QWidget* m_harmonicData;
    QWidget* m_byOrder;
    QLabel* m_categoryCount = nullptr;
    QLabel* m_categoryPower = nullptr;
    QLabel* m_categoryPowerUnits = nullptr;
    SystemDataLabels m_system;
    FigureLabels m_systemFigures;
    QLabel* m_systemType = nullptr;
    SupplyLabels m_supply;
    QLabel* m_contributionLoad = nullptr;
    QLabel* m_contributionLoadUnits = nullptr;
    std::vector<QWidget*> m_pcc1Headings; // the "PCC1" heading and row captions of the blocks
};

// The caption word of a category's totals tab: "Linear Load", "6 Pulse", "18 Pulse",
// "Passive Front End", "Active Front End".
QString CategoryAggregateWord(int category);

} // namespace quellix
