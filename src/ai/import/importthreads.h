#pragma once

// The small worker threads of the person imports:
// - AddPersonInfoThread adds persons whose pictures are uploaded to platform
//   libraries, in batches of at most 50; a refused batch is retried person
//   by person.
// - AddNvrPersonInfoThread adds persons to a recorder's libraries, one
//   request at a time.
// Each reports through signals that reach the import queued.

#include "dm/aiimportrecords.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <atomic>
#include <string>

using TelvarArchiveList = QList<TelvarArchive>;
using TelvarArchiveInfoList = QList<TelvarArchiveInfo>;
Q_DECLARE_METATYPE(TelvarArchiveList)
Q_DECLARE_METATYPE(TelvarArchiveInfoList)

// A recorder person with its picture entries as the sheet or folder named
// them, in the order of the record's (server-side) picture list.
struct ST_NvrPersonInfo
{
    ST_MSGNvrPersonIndex person;
    std::vector<std::string> entries;
};
Q_DECLARE_METATYPE(ST_NvrPersonInfo)

// Registers the meta types above; called before the first signal.
void registerImportMetaTypes();

class AddPersonInfoThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kBatch = 50;

    explicit AddPersonInfoThread(QObject *parent = nullptr);
    ~AddPersonInfoThread() override;

    // The person map becomes a copy of persons.
    void setPersonsList(const QMap<std::string, TelvarArchiveInfo> &persons);
    void addPersonNo(const std::string &number);
    // One person into the map and its number into the queue: what an import
    // does for each person whose pictures are all uploaded, without copying
    // the whole map each time.
    void addPerson(const std::string &number, const TelvarArchiveInfo &info);
    // The import's counts, which tell whether more persons are to come.
    void setTotalCount(const int &total);
    void setSuccessCount(const int &count);
    void setFailCount(const int &count);
    void stop();
    // After stop() and wait(): empty again, ready for another start().
    void reset();

Q_SIGNALS:
    void sendSuccessItem(const TelvarArchiveList &persons);
    void sendFailItem(const QString &reason, const TelvarArchiveInfoList &persons);

protected:
    void run() override;

private:
    // Sleeps up to ms, waking early when stopped; false when stopped.
    bool pause(int ms);
    // Under m_lock: a full batch waits, or the last persons of the import do.
    bool batchDue() const;
    void sendBatch(const std::vector<TelvarArchiveInfo> &batch);

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_total{0};
    std::atomic<int> m_succeeded{0};
    std::atomic<int> m_failed{0};
    int m_elapsed = 0;
    QMutex m_lock;
    // Woken (under m_lock) by a person handed over, a count changed and the stop.
    QWaitCondition m_changed;
    QList<std::string> m_numbers;
    QMap<std::string, TelvarArchiveInfo> m_persons;
};

class AddNvrPersonInfoThread : public QThread
{
    Q_OBJECT
public:
    explicit AddNvrPersonInfoThread(QObject *parent = nullptr);
    ~AddNvrPersonInfoThread() override;

    void setPersonsList(const QMap<std::string, ST_NvrPersonInfo> &persons);
    void addPersonNo(const int &deviceId, const std::string &personNo);
    // The person into the map and its number into the queue, as the import
    // does once all its pictures are up (no copy of the whole map).
    void addPerson(const int &deviceId, const std::string &personNo, const ST_NvrPersonInfo &info);
    void stop() { m_stop = true; }
    void reset();

Q_SIGNALS:
    void sendSuccessItem(const ST_NvrPersonInfo &person);
    void sendFailItem(const QString &remark, const ST_NvrPersonInfo &person);

protected:
    void run() override;

private:
    bool pause(int ms);

    std::atomic<bool> m_stop{false};
    QMutex m_lock;
    QList<std::string> m_listPersonNo;
    QMap<std::string, ST_NvrPersonInfo> m_persons;
    int m_deviceId = 0;
    int m_nElapseTime = 0;
};
