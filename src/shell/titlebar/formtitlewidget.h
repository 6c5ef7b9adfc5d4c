#pragma once

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/alarmrecords.h"
#include "shell/pageapi/alarmprocessing.h"

#include <QtCore/QList>

namespace Ui { class FormTitleWidget; }
class AlarmProcessQueue;
class AlarmProcessor;
class TelvarCompareNotifyMessage;
class AlarmSound;
class ZNMessageDialog;

// The title bar of every top-level window: logo, title, the download,
// operation and settings buttons (main window only) and the minimise,
// maximise and close buttons. Dragging it moves the window, a double click
// maximises or restores it.
//
// The main window's title bar is the end of the alarm road: each pushed
// alarm is counted and shown in the marquee as the notification record of its
// type says, queued for processing when the record asks for it, and announced
// by the alarm sound or a spoken prompt. Secondary windows never get alarms.
class FormTitleWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormTitleWidget(QWidget *parent = nullptr);
    ~FormTitleWidget() override;

    void initForm() override;
    void retranslateUi() override;
    // 1: the window is normal (the button maximises); 0: maximised.
    void setMaxButtonState(int state);
    // A secondary window's title bar has only minimise, maximise and close.
    void hideMainWindowItems();
    // Alarms waiting to be processed; null until the first one is queued.
    AlarmProcessQueue *processQueue() const { return m_processQueue; }
    // The alarm area's processing dialog, made for the first alarm queued
    // when an area registered one; else null.
    AlarmProcessor *alarmProcessor() const { return m_processor; }
    // The alarm sound, prepared on its own thread when the window becomes
    // the main window (or at the first sound asked for), else null.
    AlarmSound *alarmSound() const { return m_sound; }

public Q_SLOTS:
    // alarms: the alarms pushed together with alarm, which the count uses.
    void slot_alarmNotifyReceived(const TelvarAlarmMessage &alarm, const QList<TelvarAlarmMessage> &alarms);
    void slotAlarmConfigChanged();
    // Temperature results of the analysis servers whose alarm type's scheme
    // opens the dialog are queued like alarms.
    void slotCompareNotifyReceived(const TelvarCompareNotifyMessage &notice);
    // Hands a queued alarm to the alarm area's processing dialog.
    void slotProcessAlarm(const ProcessAlarmItem &item, bool realTime);
    void slotLoginConfigChanged(const AppConfigLogin &config);
    void slotMainFlag(bool main = false);
    // type 5: a temperature alarm (its own spoken prompt). text is not used.
    void slotPlaySound(int type = 0, const QString &text = QString());
    void slotShowSpeechErrorInfo(int code);

Q_SIGNALS:
    void minimum();
    void maximize();
    void closeWnd();
    void alarmLamp();
    void moveDistance(QPoint globalPos, QPoint distance);
    void signalDownload();
    void signalOperate();
    void signalSetting();
    void signalSystem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void ensureAlarmSound();
    void prepareSpeech();

    Ui::FormTitleWidget *ui = nullptr;
    bool m_bDragging = false;
    QPoint m_pressOffset;
    QPoint m_pressPoint;
    int m_nLanguageId = 0;
    // Set once the window becomes the main window; only its title bar
    // receives the alarm notifications.
    bool m_bMain = false;
    AlarmProcessQueue *m_processQueue = nullptr;
    AlarmProcessor *m_processor = nullptr;
    AlarmSound *m_sound = nullptr;
    ZNMessageDialog *m_speechErrorDialog = nullptr;
};
