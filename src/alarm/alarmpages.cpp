/*
 * Provides the factory for the alarm processing dialog through the service registry and hands the
 * registrar three page descriptors: the real-time list, the alarm search and the over-temperature
 * list. A descriptor carries an id and a function that creates its page; the first two also carry
 * a link function that joins the page's download and lock-screen signals to PageLinks. No widget
 * is built during registration, since that happens when the stored functions are called.
 */
#include "alarm/alarmpages.h"

#include "alarm/alarmrealwidget.h"
#include "alarm/allalramwidget.h"
#include "alarm/lists/overtemperaturealarm.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "shell/pageapi/alarmprocessing.h"
#include "shell/pageapi/pagelinks.h"
#include "shell/pageapi/serviceregistry.h"

void registerAlarmPages(const PageRegistrar &registrar)
{
    ServiceRegistry::instance().provide<AlarmProcessor>([](QWidget *parent) -> AlarmProcessor * {
        auto *dialog = new OverTemperatureProcessDialog(parent);
        // The title bar's dialog keeps the scheme row (open-dialog flag).
        dialog->setNoticeRowVisible(true);
        return dialog;
    });

    PageDescriptor real;
    real.id = FunctionRealtimeAlarm;
    real.create = [] { return new AlarmRealWidget; };
    real.link = [](BaseWidget *page, PageLinks *links) {
        // The cast is unchecked, so this function must be given a page made by the create function
        // of the same descriptor.
        auto *alarms = static_cast<AlarmRealWidget *>(page);
        QObject::connect(alarms, &AlarmRealWidget::download, links, &PageLinks::downloadSpan);
        QObject::connect(alarms, &AlarmRealWidget::lockscreen, links, &PageLinks::lockscreen);
    };
    registrar(std::move(real));

    PageDescriptor search;
    search.id = FunctionAlarmSearch;
    search.create = [] { return new AllAlramWidget; };
    search.link = [](BaseWidget *page, PageLinks *links) {
        auto *alarms = static_cast<AllAlramWidget *>(page);
        QObject::connect(alarms, &AllAlramWidget::download, links, &PageLinks::downloadSpan);
        QObject::connect(alarms, &AllAlramWidget::lockscreen, links, &PageLinks::lockscreen);
    };
    registrar(std::move(search));

    PageDescriptor overTemperature;
    overTemperature.id = FunctionOverTemperatureAlarm;
    overTemperature.create = [] {
        auto *list = new OverTemperatureAlarm;
        list->setStandalonePage(true);
        return list;
    };
    registrar(std::move(overTemperature));
}
