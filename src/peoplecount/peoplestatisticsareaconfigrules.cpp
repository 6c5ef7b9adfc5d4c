#include "peoplecount/peoplestatisticsareaconfig.h"
#include "peoplecount/peoplestatisticsareaconfig_p.h"

// The area configuration page's buttons of the flow prevention and advanced
// parameter tabs, handed to the tabs (AreaRuleTabs).

void PeopleStatisticsAreaConfig::on_pushButtonDefenceTime_clicked()
{
    d->rules->showDefenceTime();
}

void PeopleStatisticsAreaConfig::on_pushButtonTrafficControlApply_clicked()
{
    if (pendingRequests() > 0)
        return; // a load or an Apply still under way
    d->rules->applyStrategy(d->areaId, d->areaName);
}

void PeopleStatisticsAreaConfig::on_pushButtonClearTimeApply_clicked()
{
    if (pendingRequests() > 0)
        return; // a load or an Apply still under way
    d->rules->applyAdvanced(d->areaId, d->areaName);
}

void PeopleStatisticsAreaConfig::on_pushButtonManualClear_clicked()
{
    d->rules->clearCount(d->areaId);
}

void PeopleStatisticsAreaConfig::on_pushButtonClearServerData_clicked()
{
    d->rules->clearStored(d->areaId, d->confirm);
}

void PeopleStatisticsAreaConfig::slotClearRegionStatisticsStateNotify(
        const TelvarClearRegionStatisticsStateNotificationMessage &notify)
{
    d->rules->clearNotified(notify);
}
