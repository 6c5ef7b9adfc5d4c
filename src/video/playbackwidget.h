#pragma once

// Page 2, the playback page: the device tree with check boxes above the
// record search panel, the days of the shown month on which the ticked
// channels have recordings marked in the calendar, and on the right the
// playback video area (players, control bar and record timeline), the first
// page of the view stack.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class FormDeviceWidget;
class FormPlaybackVideoWidget;
class FormRecordSearchWidget;
class RecordInfoBySegment;
class QStackedWidget;

class PlaybackWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit PlaybackWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

    FormDeviceWidget *deviceWidget() const { return m_devices; }
    FormRecordSearchWidget *searchWidget() const { return m_search; }
    FormPlaybackVideoWidget *videoWidget() const { return m_video; }

    void releaseResource() override;

Q_SIGNALS:
    void treeEnabled(bool enabled);
    // Segments chosen on the timeline, for the record download window.
    void download(const QVector<RecordInfoBySegment> &records);
    void lockscreen();

public Q_SLOTS:
    void slot_queryRecordDays();
    void slot_refreshRecordDays(QVector<int> p_vecChannelId);
    void slot_addChannel(QVector<int> p_vecChannelId);
    void slot_clearAllChannel();
    void slot_queryError(const QString &error, const QString &channelUid);

protected:
    bool event(QEvent *event) override;

private:
    void queryRecordDays(const QStringList &uids);
    void storeChannelDays(const QString &uid, const QStringList &days);
    void mergeRecordDays();
    void showRecordDays(const QStringList &days);
    void countAnswer();

    FormDeviceWidget *m_devices = nullptr;
    FormRecordSearchWidget *m_search = nullptr;
    QStackedWidget *m_views = nullptr;
    FormPlaybackVideoWidget *m_video = nullptr;
    QStringList m_tickedChannels;         // uids in the order ticked
    QMap<QString, QStringList> m_channelDays; // "yyyy-MM-dd" by channel uid
    QStringList m_shownDays;
    int m_outstanding = 0;
};
