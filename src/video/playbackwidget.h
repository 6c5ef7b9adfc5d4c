#pragma once

// Page 2, the playback page, as far as its side panel goes: the device tree
// with check boxes above the record search panel, and the days of the shown
// month on which the ticked channels have recordings marked in the calendar.
// The playback video area on the right comes with the client library's
// players.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class FormDeviceWidget;
class FormRecordSearchWidget;

class PlaybackWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit PlaybackWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

    FormDeviceWidget *deviceWidget() const { return m_devices; }
    FormRecordSearchWidget *searchWidget() const { return m_search; }

Q_SIGNALS:
    void treeEnabled(bool enabled);

public Q_SLOTS:
    void slot_queryRecordDays();
    void slot_refreshRecordDays(QVector<int> p_vecChannelId);
    void slot_addChannel(QVector<int> p_vecChannelId);
    void slot_clearAllChannel();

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
    QStringList m_tickedChannels;         // uids in the order ticked
    QMap<QString, QStringList> m_channelDays; // "yyyy-MM-dd" by channel uid
    QStringList m_shownDays;
    int m_outstanding = 0;
};
