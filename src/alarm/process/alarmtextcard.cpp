/*
 * Fills the card's two labels from an alarm record, passing the time through the shared time
 * display and the device and type names through translation.
 */
#include "alarm/process/alarmtextcard.h"

#include "alarm/process/overtemperatureprocess_p.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/i18n/apptranslationhelper.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

namespace alarmtextcard {

void show(QLabel *text, QLabel *picture, const TelvarAlarmMessage &alarm)
{
    text->setWordWrap(true);
    // The three-argument arg() fills all places in one pass, so a device name that itself contains
    // %3 stays as it is. Escaping follows translation, so that markup characters in the final text
    // show as text.
    text->setText(QStringLiteral("<p> %1 &nbsp;&nbsp; %2 <br></br><br></br> %3</p>")
                          .arg(overtempprocess::displayTime(alarm.get_alarm_time()).toHtmlEscaped(),
                               AppTranslationHelper::getStringAfterTranslation(alarm.get_device_name()).toHtmlEscaped(),
                               AppTranslationHelper::getStringAfterTranslation(
                                       AlarmTypes::getAlarmNameByCode(alarm.get_alarm_type_code()))
                                       .toHtmlEscaped()));
    picture->setPixmap(QPixmap(QStringLiteral(":/images/home/hdd/hddAlarm.png")));
}

} // namespace alarmtextcard
