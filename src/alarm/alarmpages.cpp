#include "alarm/alarmpages.h"

#include "alarm/overtemperatureprocessdialog.h"
#include "shell/pageapi/alarmprocessing.h"

void registerAlarmPages(const PageRegistrar &)
{
    alarmprocessing::setFactory([](QWidget *parent) -> AlarmProcessor * {
        auto *dialog = new OverTemperatureProcessDialog(parent);
        // The title bar's dialog keeps the scheme row (open-dialog flag).
        dialog->setNoticeRowVisible(true);
        return dialog;
    });
}
