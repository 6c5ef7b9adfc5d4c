#pragma once

// The real-time alarm panel of the monitoring screen's map view: the
// latest alarms as rows, newest on top, refreshed every 10 s from what
// arrived meanwhile (at most 21 rows, the oldest row reused), and the live
// video of the newest alarm channels in up to three small windows over the
// map beside the panel. A row's press goes to the map view, which shows
// where the alarm's camera stands. While the pointer is over the rows a
// refresh waits, so that they hold still under it; it comes when the
// pointer leaves.
//
// The page's tool panels, size and full screen come from the shell's
// LivePageState, whose area (the map container) is the parent of the video
// windows and decides by its height which windows may show.

#include "clientlib/widgets/basewidget.h"
#include "monitor/models/realtimealarms.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QScopedPointer>
#include <QtGui/QColor>
#include <memory>

class AlarmClipPlayer;
class LivePageState;
class PointerHold;
class QTimer;
class WidgetAlarmItem;
namespace Ui { class RealTimeAlarmStatistic; }

class RealTimeAlarmStatistic : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 10000;

    // Without a state the panel keeps one of its own (LivePageState::standalone).
    explicit RealTimeAlarmStatistic(QWidget *parent = nullptr, LivePageState *state = nullptr);
    ~RealTimeAlarmStatistic() override;

    void initForm() override;
    void retranslateUi() override;
    void releaseResource() override;

    // For the page's tests and benchmark: rows oldest first, the windows
    // lower to upper (null where no player is provided), whether each shows
    // an alarm's video, the alarms chosen at the last refresh.
    const QList<WidgetAlarmItem *> &rows() const { return m_rows; }
    AlarmClipPlayer *videoWindow(int window) const;
    bool windowInUse(int window) const;
    const QList<AlarmVideoInfo> &videoInfos() const { return m_videoInfos; }
    int queuedAlarms() const { return m_queue.size(); }
    int newAlarmCount() const { return m_queue.newAlarmCount(); }
    QTimer *refreshTimer() const { return m_refreshTimer; }

Q_SIGNALS:
    // A row was pressed; the map view takes it.
    void sig_AlarmMessageClicked(const TelvarAlarmMessage &message);

public Q_SLOTS:
    void slot_alarmNotifyReceived(const TelvarAlarmMessage &alarmMessage,
                                  const QList<TelvarAlarmMessage> &alarmMsgList);
    void slotRefreshTimeOut();
    void slotToolWidgetDisplay(bool state);
    void slotResizeWidget();
    void slotFullScreenStateChange(bool state);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initAlarmVideoWidgets();
    void addAlarmRow();
    // names: the alarm names already looked up in this pass, by type.
    void setRowTexts(WidgetAlarmItem *row, const TelvarAlarmMessage &message, QHash<int, QString> *names = nullptr);
    void refreshAlarmVideos(int n);
    void moveWindows();
    void applyVisibility();
    int containerHeight() const;
    void closeWindow(int window);

    QScopedPointer<Ui::RealTimeAlarmStatistic> ui;
    QList<WidgetAlarmItem *> m_rows;
    AlarmQueue m_queue;
    QTimer *m_refreshTimer = nullptr;
    QTimer *m_releaseTimer = nullptr;
    QList<AlarmVideoInfo> m_videoInfos;
    // Children of the map container; it may delete them before the panel.
    QPointer<AlarmClipPlayer> m_videos[RealTimeAlarmRules::kWindows];
    bool m_inUse[RealTimeAlarmRules::kWindows] = {false, false, false};
    // The alarm type each window's title names.
    static constexpr int kNoTitle = -1;
    int m_titleCodes[RealTimeAlarmRules::kWindows] = {kNoTitle, kNoTitle, kNoTitle};
    bool m_toolPanelShown = false;
    std::unique_ptr<PointerHold> m_hold;
    // A refresh came while the pointer was over the rows.
    bool m_refreshWaits = false;
    LivePageState *m_state = nullptr;
    QColor m_rowColour;
};
