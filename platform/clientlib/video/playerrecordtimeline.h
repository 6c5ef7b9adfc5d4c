#pragma once

// The record timeline of a player: the channels the timeline takes are
// given free windows before their records come (addUsedChannel), and leave
// them (deleteChannel); a channel's records play in its window from the
// time asked, within their span (addRecordData); the operator's moves of the
// time relocate the recorded windows (updateCurTime); a failed query shows
// its text in the channel's window (queryError).

#include "clientlib/playback/recordlist.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

class FormPlayer;

class PlayerRecordTimeline : public QObject
{
    Q_OBJECT
public:
    explicit PlayerRecordTimeline(FormPlayer *player);

private:
    void addChannels(const QVector<int> &channelIds);
    void removeChannels(const QVector<int> &channelIds);
    void playRecords(unsigned long time, const QVector<RecordList> &records);
    void moveTime(bool byOperator, int time);
    void showQueryError(const QString &errorText, const QString &channelUid);

    FormPlayer *m_player;
};
