#pragma once

// What fills the person snapshot panel, without widgets: the live face
// comparisons of analysis devices whose snapshot has a measured
// over-temperature (tested before anything is fetched, so other faces cost
// no transfer) and today's strangers, asked for at each refresh of the
// host. A record enters its list once its pictures have arrived; the
// pictures of listed entries, and only those, are kept in the two picture
// groups.
//
// Transfers and the query are this object's: nothing of them runs once it
// is released or destroyed, and an answer or picture of an earlier stranger
// query is dropped.

#include "clientlib/ailive/filedatacachegroup.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/filerequest.h"
#include "message/alarmmessages.h"
#include "monitor/models/personsnaplists.h"

#include <QtCore/QObject>
#include <QtCore/QSet>

#include <functional>
#include <vector>

class PersonSnapFeeds : public QObject
{
    Q_OBJECT
public:
    explicit PersonSnapFeeds(QObject *parent = nullptr);
    ~PersonSnapFeeds() override;

    // Whether comparisons are taken now (the panel's visibility).
    void setIntakeGate(std::function<bool()> open) { m_intakeOpen = std::move(open); }

    // Live comparisons (live: they came from the client's notices).
    void processCompareNotifies(const TelvarCompareNotifyMessageList &notices, bool live);
    void processCompareNotify(const TelvarCompareNotifyMessage &notice, bool live);
    void compareNotifyReceived(TelvarSnapTargetInfo snapshot, TelvarArchiveCompareInfo compareInfo, bool live);

    // Today's strangers: page 1 of 6 from midnight to now.
    void searchStrangers();

    // Ends the feeds: the query and the transfers under way are dropped.
    void release();
    bool isReleased() const { return m_released; }

    // Strangers whose face arrived, in the answer's order.
    const QList<TempGroupInfo> &strangers() const { return m_strangerList; }
    // The records of the last successful query.
    const std::vector<TempGroupInfo> &strangerInfos() const { return m_strangerInfos; }
    const OverTemperatureList &overTemperature() const { return m_overTemp; }
    const FileDataCacheGroup &snapCache() const { return m_snapCache; }
    const FileDataCacheGroup &faceCache() const { return m_faceCache; }
    int pendingCompareTasks() const { return m_compareTasks.size(); }
    int pendingStrangerTasks() const { return m_strangerTasks.size(); }
    bool strangerQueryPending() const { return m_query != 0; }

    static QString localFacePath(const QString &serverPath);
    // Where the stranger's first face is kept: the placeholder for a path
    // the cache refuses.
    static QString facePictureOf(const TempGroupInfo &record);

Q_SIGNALS:
    // A list took an entry, or the stranger list was emptied by a query.
    void listsChanged();
    // A stranger query ended (ok false: refused or failed).
    void strangerQueryEnded(bool ok);
    // What the panel shows: a tip (level) over itself, or a flow-down message (kind).
    void tipRequested(const QString &text, int level);
    void messageRequested(const QString &text, int kind);

private:
    void downloadPic(const QString &picPath, const TempGroupInfo &record, quint64 generation);
    void strangerTaskEnded(FileRequest::Ticket ticket, quint64 generation, const TempGroupInfo &record, bool ok);
    void compareTaskEnded(FileRequest::Ticket ticket, const SnapComparesMessage &record, bool ok);
    bool serversKnown();

    std::function<bool()> m_intakeOpen;
    bool m_released = false;
    bool m_serversKnown = false;
    bool m_queryWanted = false;
    QList<TempGroupInfo> m_strangerList;
    std::vector<TempGroupInfo> m_strangerInfos;
    QSet<FileRequest::Ticket> m_strangerTasks;
    QSet<FileRequest::Ticket> m_compareTasks;
    OverTemperatureList m_overTemp;
    FileDataCacheGroup m_snapCache;
    FileDataCacheGroup m_faceCache;
    ClientRequest::Ticket m_query = 0;
    // Raised by each query; a transfer of an earlier one is dropped.
    quint64 m_generation = 0;
};
