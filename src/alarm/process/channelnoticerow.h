#pragma once

// The channel notice of the processing dialog: for a channel alarm, whether
// its channel's alarms of its type come again only after a delay (30 min,
// 2 h, 6 h or 24 h), shown from the setting kept for that channel, area and
// type, and stored when a confirmation changed it. Offered only by the
// owners whose alarms it delays.

#include "clientlib/alarm/channelalarmnotice.h"

#include <QtCore/QObject>

class QCheckBox;
class QComboBox;
class TelvarAlarmMessage;

class ChannelNoticeRow : public QObject
{
public:
    ChannelNoticeRow(QCheckBox *notice, QComboBox *delay, QObject *parent);

    // The delays' texts in the language chosen now; the delay shown stays.
    void retranslate();
    void setOffered(bool offered);
    // The row for the alarm shown: the setting of a channel alarm when the
    // row is offered, else hidden.
    void showFor(const TelvarAlarmMessage *channelAlarm);
    // Stores the row when it differs from the setting it showed.
    void save();

private:
    QCheckBox *m_notice;
    QComboBox *m_delay;
    bool m_offered = false;
    // The setting of the channel alarm shown.
    CHANNELALARMNOTICECONFIG m_shown;
};
