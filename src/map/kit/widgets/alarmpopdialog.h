#pragma once

// The real-time alarm list over a map: the alarms of the cameras and
// devices of the shown map as they arrive, newest on top, at most 100 rows,
// each numbered one above the row before it. A row shows the number, the
// channel's or device's name, the time of day, the type's name and, for a
// channel's alarm, a play button opening the channel's live video in an
// alarm clip player (made through the service registry: whichever area
// provides it; without one the row offers no play). Clear empties the list
// and the numbering starts again at 1.

#include "clientlib/widgets/basewidget.h"
#include "shell/pageapi/alarmclipplayer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QString>

class QLabel;
class QListWidget;
class QPushButton;
class TelvarAlarmMessage;

struct AlarmUnitInfo
{
    int m_nAlarmTypeCode = 0;
    QString m_strName;
    // The alarm time from its 11th character: " hh:mm:ss".
    QString m_strTime;
    int m_nNumber = 1;
    QString m_strUid;
    QString m_strAlarmTime;
    bool m_bShowPlay = true;
};

class AlarmUnitWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AlarmUnitWidget(QWidget *parent = nullptr);
    ~AlarmUnitWidget() override;

    void setAlarmInfo(const AlarmUnitInfo &info);
    AlarmUnitInfo getAlarmInfo() const { return m_info; }
    // Where the clip player opens (the map page); the row's parent by default.
    void setPlayerHost(QWidget *host) { m_playerHost = host; }
    AlarmClipPlayer *clipPlayer() const { return m_player.data(); }

    void initForm() override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_pushButtonPlay_clicked();

private:
    AlarmUnitInfo m_info;
    QLabel *m_number = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_type = nullptr;
    QPushButton *m_play = nullptr;
    QPointer<QWidget> m_playerHost;
    // Made on the first play, then kept with the row.
    QPointer<AlarmClipPlayer> m_player;
};

// The rows are the list's places, top to bottom: the alarms (newest first)
// are kept apart and shown on the rows at most every kFlushMs, so a burst of
// alarms makes no row widgets beyond the hundred and relabels each row once.
// A hidden list only keeps them: its rows are made when it shows.
class AlarmPopDialog : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 100;
    static constexpr int kFlushMs = 40;

    explicit AlarmPopDialog(QWidget *parent = nullptr);
    ~AlarmPopDialog() override;

    // isChannelAlarm: the message's uid is a channel's, else a device's (no
    // play button). An unknown or nameless channel or device adds nothing.
    void addAlarmMessage(const TelvarAlarmMessage &message, bool isChannelAlarm);
    void setShow(bool show);
    int rowCount() const { return m_infos.size(); }
    // The row of place index (0 the newest) with what it shows now.
    AlarmUnitWidget *row(int index);
    // Shows the alarms come since the last showing on the rows.
    void flush();
    QListWidget *list() const { return m_list; }

    void retranslateUi() override;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void on_pushButtonClear_clicked();

private:
    void insertAlarmRow(AlarmUnitInfo info);
    void removeRow(int index);
    AlarmUnitWidget *widgetAt(int index) const;

    QLabel *m_title = nullptr;
    QPushButton *m_clear = nullptr;
    QListWidget *m_list = nullptr;
    // Newest first, at most kMaxRows.
    QList<AlarmUnitInfo> m_infos;
    QTimer m_flushTimer;
    QElapsedTimer m_sinceFlush;
};
