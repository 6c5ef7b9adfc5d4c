#pragma once

#include "clientlib/video/playctrlparam.h"
#include "clientlib/widgets/zndialog.h"
#include "dm/alarmrecords.h"
#include "shell/pageapi/alarmprocessing.h"

#include "alarm/process/processalarmqueue.h"

#include <QtCore/QList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

class AlarmMatchPane;
class AlarmNoteField;
class AlarmRankForm;
class AlarmSchemeRow;
class ChannelAlarmPane;
class OverTemperatureConfirmForm;
class ProcessQueueBar;
class ZNLoaddingWidget;
namespace Ui {
class OverTemperatureProcessDialog;
}

// The one dialog in which an operator looks at a single alarm and records
// its processing. Owners queue alarms (addAlarm: the title bar, the alarm
// pages) and the operator steps through them, or open it for one
// over-temperature snapshot target (openDialog). Each kind of alarm gets
// its view: a text card for server and device alarms, the channel's clip for
// channel alarms, the snapshot and the matched person for comparison,
// temperature and without-mask alarms. Confirming sends the result and the
// remark; the server records the operator. signalAlarmFinished follows
// every successful processing, signalProcessFinished the processing of a
// snapshot target.
class OverTemperatureProcessDialog : public ZNDialog, public AlarmProcessor
{
    Q_OBJECT
public:
    explicit OverTemperatureProcessDialog(QWidget *parent = nullptr);
    ~OverTemperatureProcessDialog() override;

    // AlarmProcessor
    void addAlarm(const ProcessAlarmItem &item, bool realTime) override;
    // An open dialog to the front with the keyboard focus, after an
    // operator asked to process alarms (their own click, not a push).
    void bringForward();
    QWidget *widget() override { return this; }
    bool processTargetOnly(const QVariant &target) override;

    // One over-temperature snapshot target; the queue is not touched.
    void openDialog(const TelvarSnapTargetSource &target, bool showCounter);
    // Empties the queue; callers queue again right after.
    void clearAlarms();
    // The scheme row (open-dialog flag and channel notice), kept only by the
    // title bar's dialog.
    void setNoticeRowVisible(bool visible);
    // The channel notice alone (shown for channel alarms only): the real-time
    // alarm page, whose notices it delays, keeps it without the scheme's flag.
    void setChannelNoticeRowVisible(bool visible);
    void hideNotePlusRow();
    void showNotePlusRow();
    bool getAlarmQVariant(QVariant &payload) const;

    int queueSize() const { return m_queue.size(); }
    int currentIndex() const { return m_queue.currentIndex(); }
    int dialogType() const { return m_dialogType; }
    // A question of the dialog (an alarm's details, a processing) waits for its answer.
    bool isWaiting() const;

public Q_SLOTS:
    bool isRealAlarm();
    // The current payload as an alarm record; false without one, or when
    // the alarm is no longer valid (it then leaves the queue).
    bool getAlarmMeassage(TelvarAlarmMessage &message);
    bool alarmIsValid(const TelvarAlarmMessage &message);
    void loadComboxInfo();
    void loadTemperatureInfo();
    void loadComparisonInfo();
    void loadMaskInfo();
    void loadChannelInfo();
    void loadRealTimeInfo();
    void processTemperatureAlarm();
    void processRealTimeAlarm();
    void processCompleted();

Q_SIGNALS:
    void signalProcessFinished(QVector<TelvarSnapTargetSource> snapSourceVec);
    void signalAlarmFinished();
    // Window, channel id, play type (32 live, 16 the recorded clip), start,
    // position, end ("yyyy-MM-dd hh:mm:ss"), stream type.
    void playWndVideo(const int &window, const int &channelId, const int &playType, const QString &start,
                      const QString &position, const QString &end, const int streamType);
    void stop(const PlayCtrlParam &param);

private Q_SLOTS:
    void on_pushButtonClose_clicked();
    void on_pushButtonConfirm_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonPreAlarm_clicked();
    void on_pushButtonNextAlarm_clicked();
    void on_pushButtonPrint_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;
    void shortcutEnter() override;
    void shortcutClose() override;

private:
    void loadAlarmInfo();
    // Drops the details asked and the pictures fetched for the alarm shown.
    void dropShownDetails();
    void updateAlarmNavigation();
    // The countdown's jump to the newest entry, unless a processing waits.
    void slotCloseDialog();
    void setDialogType(int type, const QString &title);
    void clearDialog();
    void setProcessedReadOnly(bool readOnly);
    void setAllButtonsEnabled(bool enabled);
    // Sends a processing; its answer completes the entry or keeps it with a tip.
    template <typename Response, typename Request>
    void sendProcessing(const Request &request, int alarmId);
    void showTemperatureForm(const OverTemperatureAlarmRecord &details);

    Ui::OverTemperatureProcessDialog *ui;
    QList<TelvarSnapTargetSource> m_snapTargets;
    TelvarSnapTargetSource m_curSnapTarget;
    // The snapshot and person of the temperature, comparison and mask alarms.
    AlarmMatchPane *m_match = nullptr;
    // The previous and next buttons, the counter and the countdown.
    ProcessQueueBar *m_bar = nullptr;
    int m_dialogType = 2;
    ProcessAlarmQueue m_queue;
    int m_curKind = 0;
    QVariant m_curPayload;
    // The actual temperature, the result and the reason.
    OverTemperatureConfirmForm *m_temperatureForm = nullptr;
    // The clip and thermal lines of a channel alarm.
    ChannelAlarmPane *m_channel = nullptr;
    // A processing was sent and not answered yet.
    bool m_processing = false;
    ZNLoaddingWidget *m_processingLoading = nullptr;
    // The comparison's and the alarm's rank.
    AlarmRankForm *m_ranks = nullptr;
    // The remark and its added line.
    AlarmNoteField *m_noteField = nullptr;
    // The open-dialog flag and the channel notice.
    AlarmSchemeRow *m_scheme = nullptr;
};
