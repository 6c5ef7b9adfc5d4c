/*
 * Fills, shows and reads the over-temperature rows. The result box ties them together:
 * misinformation is index 0 with data 1, over-temperature index 1 with data 2. Visibility and the
 * sending of a reason go by the index, while stored results are matched by the data, so order and
 * data must change together. checkTemperature has to accept the text before processing() builds
 * the record.
 */
#include "alarm/process/overtemperatureconfirmform.h"

#include "alarm/process/addovertmpreason.h"
#include "alarm/process/alarmtemperature.h"
#include "alarm/process/overtemperatureprocess_p.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "dm/alarmrecords.h"
#include "dm/userrecords.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace overtemperatureconfirmform {

// Asked again at each check and each sending rather than kept; a unit setting other than 1 counts
// as Celsius.
bool fahrenheit()
{
    return AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
}

} // namespace overtemperatureconfirmform

OverTemperatureConfirmForm::OverTemperatureConfirmForm(const Widgets &widgets, QWidget *dialog)
    : QObject(dialog), m_widgets(widgets), m_dialog(dialog)
{
    // activated fires only when the user chooses, not on setCurrentIndex, so showDetails has to
    // update the reason rows itself.
    connect(m_widgets.result, QOverload<int>::of(&QComboBox::activated), this,
            &OverTemperatureConfirmForm::followResult);
    connect(m_widgets.addReason, &QPushButton::clicked, this, [this] {
        // The pop-up is made at the first click and then reused; the QPointer turns null if it is
        // deleted, and the next click makes a new one.
        if (!m_reasonDialog)
            m_reasonDialog = new AddOverTmpReason(m_dialog);
        m_reasonDialog->activateWindow();
        m_reasonDialog->show();
    });
    connect(DAXClientAIAlarmManager::instance(), &DAXClientAIAlarmManager::signalOverTmpReasonChanged, this,
            &OverTemperatureConfirmForm::readReasons);
}

void OverTemperatureConfirmForm::retranslate()
{
    m_widgets.temperatureLabel->setText(AppLanguageTr::translate("TK_RealTemperature"));
    m_widgets.resultLabel->setText(AppLanguageTr::translate("TK_TemperatureConfim"));
    m_widgets.reasonLabel->setText(AppLanguageTr::translate("TK_OverTempReason"));
    QComboBox *result = m_widgets.result;
    // Read before clear(), which resets the index to -1. At the first call the box is empty and
    // gives -1 too, which qMax turns into the first entry.
    const int confirm = result->currentIndex();
    result->clear();
    result->addItem(AppLanguageTr::translate("TK_MisInformation"), 1);
    result->addItem(AppLanguageTr::translate("TK_OverTemperature"), 2);
    result->setCurrentIndex(qMax(0, confirm));
    readReasons();
}

void OverTemperatureConfirmForm::readReasons()
{
    // The dialog asks: its questions are the ones it waits for.
    DAXClientAIAlarmManager::instance()->whenOverTempReasonsKnown(m_dialog, [this] {
        QComboBox *reason = m_widgets.reason;
        // The choice is remembered by reason id, since positions can shift when the list changes.
        // If that reason is gone, findData gives -1 and the box stays on its first entry.
        const int current = reason->currentData().isValid() ? reason->currentData().toInt() : -1;
        reason->clear();
        std::vector<NODE> nodes;
        DAXClientAIAlarmManager::instance()->getOverTempReasonNodeList(nodes);
        for (const NODE &n : nodes)
            reason->addItem(n.name, n.id);
        const int index = reason->findData(current);
        if (index >= 0)
            reason->setCurrentIndex(index);
    });
}

// Treats all seven widgets alike, whatever the result and whether or not reasons are offered. To
// narrow the rows again, call setReasonsOffered and then followResult afterwards.
void OverTemperatureConfirmForm::setShown(bool shown)
{
    for (QWidget *w : {static_cast<QWidget *>(m_widgets.temperatureLabel), static_cast<QWidget *>(m_widgets.temperature),
                       static_cast<QWidget *>(m_widgets.resultLabel), static_cast<QWidget *>(m_widgets.result),
                       static_cast<QWidget *>(m_widgets.reasonLabel), static_cast<QWidget *>(m_widgets.reason),
                       static_cast<QWidget *>(m_widgets.addReason)})
        w->setVisible(shown);
}

// Looks at the offer and the form but not at the result, so followResult must come after it to
// hide the reason of a misinformation.
void OverTemperatureConfirmForm::setReasonsOffered(bool offered, bool shown)
{
    m_reasonsOffered = offered;
    for (QWidget *w : {static_cast<QWidget *>(m_widgets.reasonLabel), static_cast<QWidget *>(m_widgets.addReason),
                       static_cast<QWidget *>(m_widgets.reason)})
        w->setVisible(offered && shown);
}

void OverTemperatureConfirmForm::followResult()
{
    showReasonRows(m_widgets.result->currentIndex() == 1);
}

// Leaves the add button alone: it follows the offer, not the result.
void OverTemperatureConfirmForm::showReasonRows(bool shown)
{
    m_widgets.reason->setVisible(m_reasonsOffered && shown);
    m_widgets.reasonLabel->setVisible(m_reasonsOffered && shown);
}

void OverTemperatureConfirmForm::clear()
{
    m_widgets.temperature->clear();
    m_widgets.result->setCurrentIndex(0);
    m_widgets.reason->setCurrentIndex(0);
}

void OverTemperatureConfirmForm::detailsCame(const OverTemperatureAlarmRecord &details)
{
    if (details.get_confirm_result() > 1 && m_reasonsOffered)
        m_widgets.reason->show();
}

void OverTemperatureConfirmForm::showDetails(const OverTemperatureAlarmRecord &d)
{
    // Status 2 is what processing() sends, so such an alarm shows its stored result and reason,
    // looked up by id. A reason no longer in the list gives -1 and leaves the box without a
    // choice.
    if (d.get_alarm().get_alarm_status() == 2) {
        m_widgets.temperature->setText(TemperatureText::format(d.get_actual_temperature(), false, true));
        m_widgets.result->setCurrentIndex(m_widgets.result->findData(d.get_confirm_result()));
        m_widgets.reason->setCurrentIndex(m_widgets.reason->findData(d.get_reason_id()));
        followResult();
    } else {
        m_widgets.temperature->setText(TemperatureText::format(d.get_snap().get_temperature(), false, true));
        m_widgets.result->setCurrentIndex(1);
        m_widgets.reason->setCurrentIndex(0);
        showReasonRows(true);
    }
}

bool OverTemperatureConfirmForm::checkTemperature()
{
    QLineEdit *edit = m_widgets.temperature;
    switch (alarmtemperature::parse(edit->text(), overtemperatureconfirmform::fahrenheit(), nullptr)) {
    case alarmtemperature::Check::Ok:
        return true;
    case alarmtemperature::Check::Empty:
        edit->clear();
        edit->setPlaceholderText(AppLanguageTr::translate("TK_ActTempCanNotEmpty"));
        return false;
    // Covers both a malformed text and a value out of range: in Celsius, 365 has a valid form but
    // lies above 45. The field is cleared because a placeholder shows only while it is empty.
    default:
        edit->clear();
        edit->setPlaceholderText(AppLanguageTr::translate("TK_InvalidTempFormat"));
        return false;
    }
}

TelvarProcessOverTemperatureAlarm OverTemperatureConfirmForm::processing(int alarmId, const QString &remark) const
{
    double celsius = 0.0;
    // The check's result is not looked at here, and a refused text would leave 0.0 in the record;
    // hence checkTemperature first. With Fahrenheit set, 98.6 is sent as 37.0.
    alarmtemperature::parse(m_widgets.temperature->text(), overtemperatureconfirmform::fahrenheit(), &celsius);
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    TelvarProcessOverTemperatureAlarm record;
    record.alarm_id = alarmId;
    record.user_name = user.get_user_name();
    record.process_time = QDateTime::currentDateTime().toString(QLatin1String(overtempprocess::kTimeFormat)).toStdString();
    record.remark = remark.toStdString();
    record.alarm_status = 2;
    record.actual_temperature = celsius;
    record.confirm_result = m_widgets.result->currentData().toInt();
    // A misinformation, or an empty reason list with index -1, leaves reason_id at the record's
    // default.
    if (m_widgets.result->currentIndex() == 1 && m_widgets.reason->currentIndex() >= 0)
        record.reason_id = m_widgets.reason->currentData().toInt();
    return record;
}
