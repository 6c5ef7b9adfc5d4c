#pragma once

// Page 2, the playback page. On the left the tool box (checkable device
// tree, operation panel) above the record search panel; on the right a
// stack of the normal playback area (players, control bar, record timeline)
// and the thumbnail grid. The page wires them together and does two things
// of its own: it marks the days of the shown month on which the ticked
// channels have recordings, and it switches between normal playback and the
// grid (the grid starts at the playback's time on the selected window's
// channel; a cell's locate button comes back at that cell's time). Channels
// another page asks for are opened on the first show at the latest.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class FormDeviceWidget;
class FormGridWidget;
class FormPlaybackVideoWidget;
class FormRecordSearchWidget;
class PlaybackToolBox;
class RecordInfoBySegment;
class QStackedWidget;
class TelvarResponseMessage;

class PlaybackWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit PlaybackWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void processSpecialParam(const ParamMap &params) override;
    void releaseResource() override;

    PlaybackToolBox *toolBox() const { return m_toolBox; }
    FormDeviceWidget *deviceWidget() const;
    FormRecordSearchWidget *searchWidget() const { return m_search; }
    FormPlaybackVideoWidget *videoWidget() const { return m_video; }
    FormGridWidget *gridWidget() const { return m_grid; }
    bool isGridShown() const;
    QStringList shownRecordDays() const { return m_shownDays; }
    // The day whose channels with recordings were last asked for ("yyyy-MM-dd").
    QString recordChannelDate() const { return m_channelDate; }

    // Window layout for a number of channels: 1 one window, up to 4 four,
    // up to 9 nine, more sixteen.
    static int layoutModeFor(int channelCount);

Q_SIGNALS:
    void recordChannelList(const QVector<QString> &channelUids);
    void treeEnabled(bool enabled);
    // Segments chosen on the timeline, for the record download window.
    void download(const QVector<RecordInfoBySegment> &records);
    void fullScreen();
    void lockscreen();
    void locateTime(const unsigned long &time);
    void pause(const bool &all);

public Q_SLOTS:
    void slot_queryRecordDays();
    void slot_queryVideoDevices();
    void slot_refreshRecordDays(QVector<int> p_vecChannelId);
    void slot_addChannel(QVector<int> p_vecChannelId);
    void slot_clearAllChannel();
    void slot_queryError(const QString &error, const QString &channelUid);
    void slot_checkedCountIsFull();
    void slot_fullScreen();
    void slot_gridHandle();
    void slot_backToPlayback(int p_nWinId);

private:
    void buildForm();
    void connectParts();
    void openChannels(const ParamMap &params);
    void queryRecordDays(const QStringList &uids);
    void storeChannelDays(const QString &uid, const QStringList &days);
    void mergeRecordDays();
    void showRecordDays(const QStringList &days);
    void countAnswer();
    // A channel's record days answered (or not: response null).
    void recordDaysAnswered(int code, const TelvarResponseMessage *response);
    void followPlaybackTime(bool follow);

    PlaybackToolBox *m_toolBox = nullptr;
    FormRecordSearchWidget *m_search = nullptr;
    QStackedWidget *m_views = nullptr;
    FormPlaybackVideoWidget *m_video = nullptr;
    FormGridWidget *m_grid = nullptr;
    QStringList m_tickedChannels;         // uids in the order ticked
    QMap<QString, QStringList> m_channelDays; // "yyyy-MM-dd" by channel uid
    QStringList m_shownDays;
    int m_outstanding = 0;
    ParamMap m_deferredChannels;          // asked for before the first show
    bool m_shownOnce = false;
    bool m_connected = false;
    QMetaObject::Connection m_followTime; // playback time -> search panel
    quint64 m_channelTicket = 0;          // channels with recordings of m_channelDate
    QString m_channelDate;
};
