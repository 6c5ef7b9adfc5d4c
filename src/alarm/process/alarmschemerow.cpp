/*
 * Ties two settings to the alarm on show: the open-dialog flag of its type and the delay notice of
 * its channel. The flag is written as soon as it is toggled, while the notice is written only by
 * saveNotice(), which compares the widgets with the setting remembered in m_shown. The owner first
 * says what is offered, then passes the alarm, since showNoticeFor() shows nothing that was not
 * offered before.
 */
#include "alarm/process/alarmschemerow.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/alarmmessages.h"

#include <QtGui/QFontInfo>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

// The type code starts unset, so a toggle before the first alarm is shown stores nothing.
AlarmSchemeRow::AlarmSchemeRow(QCheckBox *openDialog, QCheckBox *notice, QComboBox *delay, QObject *parent)
    : QObject(parent), m_openDialog(openDialog), m_typeCode(telvar::kUnsetInt), m_notice(notice), m_delay(delay)
{
    m_notice->hide();
    m_delay->hide();
    connect(m_openDialog, &QCheckBox::toggled, this, &AlarmSchemeRow::storeOpenDialog);
}

void AlarmSchemeRow::retranslate()
{
    m_openDialog->setText(AppLanguageTr::translate("TK_OpenDialog"));
    // Read before clear() resets it; -1, when nothing was chosen yet, becomes the first delay
    // below.
    const int delay = m_delay->currentIndex();
    QSignalBlocker block(m_delay);
    m_delay->clear();
    int longest = 0;
    for (const char *key : {"TK_DelayTime30Min", "TK_DelayTime2Hour", "TK_DelayTime6Hour", "TK_DelayTime24Hour"}) {
        const QString text = AppLanguageTr::translate(key);
        m_delay->addItem(text);
        longest = qMax(longest, int(text.size()));
    }
    m_delay->setCurrentIndex(qMax(0, delay));
    // Chinese characters are wider than Latin ones.
    const int language = AppConfigHelper::instance()->getLoginConfig().LanguageID;
    const double factor = language == 25 || language == 345 ? 1.5 : language == 59 ? 1.1 : 0.65;
    // pixelSize() of a font is -1 when its size was set in points; QFontInfo then supplies the
    // real one. At 12 pixels, factor 0.65 and a longest text of 10 characters, the list is at
    // least 78 pixels wide.
    const int pixels = qMax(m_delay->font().pixelSize(), QFontInfo(m_delay->font()).pixelSize());
    m_delay->view()->setMinimumWidth(int(pixels * factor * longest));
}

void AlarmSchemeRow::setShown(bool shown)
{
    m_openDialog->setVisible(shown);
    setNoticeOffered(shown);
}

void AlarmSchemeRow::showOpenDialogOf(const TelvarAlarmMessage *alarm)
{
    if (!alarm) {
        m_typeCode = telvar::kUnsetInt;
        return;
    }
    m_typeCode = alarm->get_alarm_type_code();
    // Showing the stored flag must not count as a tick by the operator: unblocked, a changed box
    // would run storeOpenDialog() and write the setting back.
    QSignalBlocker block(m_openDialog);
    m_openDialog->setChecked(AppConfigHelper::instance()->curConfigAlarm(m_typeCode).openDialog);
}

void AlarmSchemeRow::storeOpenDialog(bool checked)
{
    if (m_typeCode == telvar::kUnsetInt)
        return;
    AppConfigHelper *config = AppConfigHelper::instance();
    // The whole scheme is read and written back, so its other settings survive the change of the
    // flag.
    ConfigAlarm scheme = config->curConfigAlarm(m_typeCode);
    // The default scheme stands for types without their own: the change
    // makes one for this type.
    scheme.alarmTypeCode = m_typeCode;
    scheme.openDialog = checked;
    config->setConfigAlarm(scheme);
}

// Offering alone shows nothing: the widgets appear with the next showNoticeFor() that gets an
// alarm. Withdrawing the offer hides them at once.
void AlarmSchemeRow::setNoticeOffered(bool offered)
{
    m_offered = offered;
    if (!offered) {
        m_notice->hide();
        m_delay->hide();
    }
}

void AlarmSchemeRow::showNoticeFor(const TelvarAlarmMessage *channelAlarm)
{
    if (!m_offered || !channelAlarm) {
        m_notice->hide();
        m_delay->hide();
        return;
    }
    // Starts from the defaults so that nothing of the previous channel remains when no stored
    // setting matches. The first match wins.
    m_shown = CHANNELALARMNOTICECONFIG();
    const QString uid = QString::fromStdString(channelAlarm->get_uid());
    for (const CHANNELALARMNOTICECONFIG &n : qAsConst(AppConfigHelper::instance()->getChannelAlarmNoticeConfig())) {
        if (n.matches(uid, channelAlarm->get_area_id(), channelAlarm->get_alarm_type_code())) {
            m_shown.noticeOn = n.noticeOn;
            m_shown.delayIndex = n.delayIndex;
            break;
        }
    }
    // The key comes from the alarm itself, match or not, so saveNotice() can store a first setting
    // for this channel, area and type.
    m_shown.alarmTypeCode = channelAlarm->get_alarm_type_code();
    m_shown.alarmUid = uid;
    m_shown.areaId = channelAlarm->get_area_id();
    m_notice->setChecked(m_shown.noticeOn);
    m_delay->setCurrentIndex(m_shown.delayIndex);
    m_notice->show();
    m_delay->show();
}

void AlarmSchemeRow::saveNotice()
{
    // isHidden() tells whether the box itself was hidden, so a notice on offer is still saved when
    // the dialog around it is not visible.
    if (m_notice->isHidden() || m_shown.alarmUid.isEmpty())
        return;
    const bool on = m_notice->isChecked();
    const int delay = m_delay->currentIndex();
    if (on == m_shown.noticeOn && delay == m_shown.delayIndex)
        return;
    // The remembered setting moves along, so a second confirmation without a change writes
    // nothing.
    m_shown.noticeOn = on;
    m_shown.delayIndex = delay;
    // Kept in config.ini: the choice holds after a restart.
    AppConfigHelper::instance()->saveChannelAlarmNoticeConfig(m_shown);
}
