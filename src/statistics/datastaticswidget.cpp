/*
 * Sets up the statistics page as a tab widget whose chart tabs each get a service type from 1 to
 * 9. The titles are set by looking up each tab's widget, so they stay right after setShowMode has
 * removed some tabs. Both steps end by widening the tab bar for the current titles.
 */
#include "statistics/datastaticswidget.h"

#include "ui_datastaticswidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "statistics/basicchart.h"

#include <QtWidgets/QTabBar>

namespace {

// Tabs at least this wide, so the translated titles are not cut.
void fitTabBar(QTabWidget *tabs, int minWidth)
{
    // Replaces the tab widget's own style sheet, so repeated calls do not pile up rules.
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(minWidth));
    tabs->tabBar()->adjustSize();
}

} // namespace

DataStaticsWidget::DataStaticsWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::DataStaticsWidget)
{
    ui->setupUi(this);
    initForm();
}

DataStaticsWidget::~DataStaticsWidget()
{
    delete ui;
}

void DataStaticsWidget::initForm()
{
    ui->tabOrganization->setServiceType(1);
    ui->tabDevice->setServiceType(2);
    ui->tabOrganizationOnline->setServiceType(3);
    ui->tabDeviceOnline->setServiceType(4);
    ui->tabOverTemperature->setServiceType(5);
    ui->tabStudent->setServiceType(6);
    ui->tabOrgaTrafficsStatistics->setServiceType(7);
    ui->tabDeviceTrafficsStatistics->setServiceType(8);
    ui->tabOrganizationOverTemperature->setServiceType(9);
    ui->tabWidget->setCurrentIndex(0);
    retranslateUi();
}

void DataStaticsWidget::retranslateUi()
{
    const std::pair<QWidget *, const char *> tabs[] = {
            {ui->tabOrganization, "TK_OrganizationAlm"},
            {ui->tabDevice, "TK_DeviceAlmStatistics"},
            {ui->tabOrganizationOnline, "TK_OrganizationOnline"},
            {ui->tabDeviceOnline, "TK_DeviceOnline"},
            {ui->tabOverTemperature, "TK_PersonnelGroupingOverTemp"},
            {ui->tabStudent, "TK_PersonnelOverTemp"},
            {ui->tabOrgaTrafficsStatistics, "TK_OrgaTrafficsStatistics"},
            {ui->tabDeviceTrafficsStatistics, "TK_DeviceTrafficsStatistics"},
            {ui->tabOrganizationOverTemperature, "TK_OrganizationOverTemp"},
    };
    for (const auto &tab : tabs) {
        // removeTab takes a page out of the tab widget without deleting it, so the pointers stay
        // valid and indexOf gives -1 for a removed page.
        const int index = ui->tabWidget->indexOf(tab.first);
        if (index >= 0)
            ui->tabWidget->setTabText(index, AppLanguageTr::translate(tab.second));
    }
    fitTabBar(ui->tabWidget, 140);
}

// Removal goes by position, so it depends on the tab order in the form. Later tabs move down after
// each removal, which is why the index stays the same within a loop. Of nine tabs, mode 0 keeps
// positions 0 to 3. Mode 1 drops 0 to 3 and then the former 7 and 8, keeping 4 to 6. Mode 2 keeps
// 7 and 8.
void DataStaticsWidget::setShowMode(int mode)
{
    if (mode == 0) {
        for (int i = 0; i < 5; ++i)
            ui->tabWidget->removeTab(4);
    } else if (mode == 1) {
        for (int i = 0; i < 4; ++i)
            ui->tabWidget->removeTab(0);
        for (int i = 0; i < 2; ++i)
            ui->tabWidget->removeTab(3);
    } else if (mode == 2) {
        for (int i = 0; i < 7; ++i)
            ui->tabWidget->removeTab(0);
    }
    fitTabBar(ui->tabWidget, 140);
}
