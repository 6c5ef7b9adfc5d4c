#pragma once

// The day's earlier faces of a live view's channels: the first page (30) of
// the snapshot search in a time window, less the snapshots whose alarm has
// been processed, handed over newest last (the reverse of the search's
// order) in the live notices' form, so that the view's intake shows them as
// it shows live ones. The face-recognition live view and the temperature
// screening page use it. Nothing waits: both answers come later on the
// calling thread.

#include "message/alarmmessages.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <vector>

class TelvarSearchSnapFaceInfo;

struct HistoryQueryParam
{
    QString startTime; // "yyyy-MM-dd HH:mm:ss"
    QString endTime;
    QStringList channelUids;
};

class QueryHistoricalData : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 30;

    explicit QueryHistoricalData(QObject *parent = nullptr);

    // False when there is nothing to ask (no channel): no signal follows.
    // Otherwise signalHistoryCompareNotifyReceived follows once (possibly
    // empty), then finished(true); a refused search gives finished(false) only.
    bool queryHistoryData(const HistoryQueryParam &param);

    // One notice of a search result (the device type from the client's
    // caches: a recorder channel's type, else its device's).
    static TelvarCompareNotifyMessage noticeOf(const TelvarSearchSnapFaceInfo &face);
    // The kept results, newest last: those whose alarm is not among the
    // processed ones.
    static TelvarCompareNotifyMessageList join(const std::vector<TelvarSearchSnapFaceInfo> &faces,
                                               const std::vector<TelvarAlarmMessage> &alarms);

Q_SIGNALS:
    void signalHistoryCompareNotifyReceived(TelvarCompareNotifyMessageList compareNotifys);
    void finished(bool ok);
};
