#pragma once

#include "clientlib/widgets/zndialog.h"
#include "dm/alarmrecords.h"

#include <QtCore/QMap>

#include <vector>

class OverTemperatureConfirmForm;
class TelvarProcessOverTemperatureAlarm;
class ZNLoaddingWidget;
namespace Ui {
class AlarmSearchProcessDlg;
}

// Processes the alarms ticked in an alarm list in one go. The first alarm's
// class picks the mode: over-temperature alarms (class 5) take the measured
// temperature, the result and a reason, one request per alarm; every other
// class a rank, all alarms in one update. Both take a remark.
// Confirming sends and returns; signalAlarmFinished follows a successful
// answer, after the dialog closed; a refusal leaves the dialog open with the
// error's text.
class AlarmSearchProcessDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit AlarmSearchProcessDlg(QWidget *parent = nullptr);
    ~AlarmSearchProcessDlg() override;

    void openDialog(const QMap<int, OverTemperatureAlarmRecord> &alarms);
    void openDialog(const std::vector<TelvarAlarmMessage> &alarms);
    int typeFlag() const { return m_typeFlag; }

    void retranslateUi() override;
    void initForm() override;
    void shortcutEnter() override { on_pushButtonOk_clicked(); }
    void shortcutClose() override { close(); }

Q_SIGNALS:
    void signalAlarmFinished();

private Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked() { close(); }
    void on_pushButtonClose_clicked() { close(); }

protected:
    bool doVerifyLineEditText(QLineEdit *, QString &) override { return true; }

private:
    void arrangeFor(int typeFlag);
    void processAlarm(std::vector<TelvarAlarmMessage> alarms);
    void processOverTempAlarm(QMap<int, OverTemperatureAlarmRecord> alarms);
    // Sends records[next] and, once it is answered, the next one.
    void sendOverTempRecord(std::vector<TelvarProcessOverTemperatureAlarm> records, size_t next);
    // The confirm button is off while a processing is asked.
    void beginProcessing();
    void endProcessing();

    Ui::AlarmSearchProcessDlg *ui;
    std::vector<TelvarAlarmMessage> m_alarmList;
    QMap<int, OverTemperatureAlarmRecord> m_overTempAlarms;
    int m_typeFlag = telvar::kUnsetInt;
    OverTemperatureConfirmForm *m_temperatureForm = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    bool m_processing = false;
    // The session's ranks have filled the rank box.
    bool m_ranksKnown = false;
};
