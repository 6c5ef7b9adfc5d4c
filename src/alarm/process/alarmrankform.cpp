/*
 * Fills two rank boxes, shows the one that fits the dialog type and builds the processed alarm
 * from the choice. retranslate() loads the entries once the ranks are known and stores each rank
 * code as the entry's data; showRank() and proposeComparisonRank() search those codes, so they can
 * match only after that fill. processed() returns the message and leaves the sending to its
 * caller.
 */
#include "alarm/process/alarmrankform.h"

#include "alarm/process/overtemperatureprocess_p.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "dm/alarmrecords.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

AlarmRankForm::AlarmRankForm(const Widgets &widgets, QObject *dialog)
    : QObject(dialog), m_widgets(widgets), m_dialog(dialog)
{
}

void AlarmRankForm::retranslate()
{
    m_widgets.compareLabel->setText(AppLanguageTr::translate("TK_CompareConfim"));
    m_widgets.alarmLabel->setText(AppLanguageTr::translate("TK_AlarmConfim"));
    DaxClientAlarmManager::instance()->whenAlarmRanksKnown(m_dialog, [this] {
        const std::vector<TelvarAlarmRank> ranks = DaxClientAlarmManager::instance()->getAlarmRank();
        for (QComboBox *box : {m_widgets.compare, m_widgets.alarm}) {
            // clear() loses the choice, so its position is read first. With 4 ranks, position 2
            // stays 2 and no choice (-1) becomes 0; with no ranks the result is -1.
            const int current = box->currentIndex();
            box->clear();
            for (const TelvarAlarmRank &r : ranks)
                box->addItem(AppTranslationHelper::getStringAfterTranslation(r.get_rank_name()), r.get_rank_code());
            box->setCurrentIndex(qMin(qMax(0, current), box->count() - 1));
        }
    });
}

void AlarmRankForm::showFor(int dialogType)
{
    m_widgets.compareLabel->setVisible(dialogType == 1);
    m_widgets.compare->setVisible(dialogType == 1);
    // A type outside 1, 2, 3 and 5 shows neither row.
    const bool alarm = dialogType == 2 || dialogType == 3 || dialogType == 5;
    m_widgets.alarmLabel->setVisible(alarm);
    m_widgets.alarm->setVisible(alarm);
}

void AlarmRankForm::setReadOnly(bool readOnly)
{
    m_widgets.compare->setEnabled(!readOnly);
    m_widgets.alarm->setEnabled(!readOnly);
}

void AlarmRankForm::showRank(const TelvarAlarmMessage &alarm, bool last)
{
    QComboBox *box = m_widgets.alarm;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == alarm.get_rank_code()) {
            box->setCurrentIndex(i);
            // With last set the scan goes on, so a later entry of the same code wins. Without a
            // match the box keeps its choice.
            if (!last)
                return;
        }
    }
}

void AlarmRankForm::proposeComparisonRank(const TelvarAlarmMessage &alarm)
{
    QComboBox *box = m_widgets.compare;
    const int rank = box->findData(alarm.get_rank_code());
    // findData() gives -1 for an unknown code: entry 0 is then chosen, or -1 while the box is
    // empty.
    box->setCurrentIndex(rank >= 0 ? rank : qMin(0, box->count() - 1));
}

TelvarAlarmMessage AlarmRankForm::processed(const TelvarAlarmMessage &alarm, const QString &remark,
                                            int dialogType) const
{
    TelvarAlarmMessage message = alarm;
    message.alarm_note = remark.trimmed().toStdString();
    message.accept_time = QDateTime::currentDateTime().toString(QLatin1String(overtempprocess::kTimeFormat)).toStdString();
    message.accepter = overtempprocess::currentUserName().toStdString();
    message.occupier = message.accepter;
    message.alarm_status = 2;
    // Types other than 1 read the alarm's row, shown or not. A box without a choice gives an
    // invalid QVariant, which toInt() turns into 0.
    message.rank_code = (dialogType == 1 ? m_widgets.compare : m_widgets.alarm)->currentData().toInt();
    return message;
}
