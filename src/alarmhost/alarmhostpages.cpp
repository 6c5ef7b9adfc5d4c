#include "alarmhost/alarmhostpages.h"

#include "alarmhost/formotherconfigsetwidget.h"
#include "shell/pageapi/serviceregistry.h"

void registerAlarmhostPages(const PageRegistrar &)
{
    ServiceRegistry::instance().provideNamed<DevConfigKindHost>(
            DevConfigKindHost::serviceName(2), [](QWidget *parent) { return new FormOtherConfigSetWidget(parent); });
}
