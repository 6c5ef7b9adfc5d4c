/*
 * Turns exchanges over a raw client handle into plain values, with an empty string, -1 or false
 * standing for failure. An upload first asks the service for a name, then waits for a callback to
 * report the end of the transfer through a static atomic, so uploads must not overlap. Other
 * helpers bypass the connection and read the in-process simulator's files folder or tables
 * directly. The attribute query is only built here; the caller sends it.
 */
#include "tests/support/simrequests.h"

#include "message/filemessages.h"
#include "message/sessionmessages.h"
#include "message/snapfieldedmessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/snap.h"
#include "sim/records/snaprecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtTest/QTest>

#include <atomic>
#include <set>

namespace KelvaneTest {

std::string uploadFile(int handle, const std::string &folder, const QString &localPath)
{
    TelvarFileUploadNameRequestMessage name;
    name.set_folder(folder);
    name.set_suffix("jpg");
    TelvarFileUploadNameResponseMessage named;
    if (DAX_SendReqAndRecvResp(handle, name, named) != 0)
        return {};
    // The callback takes no context of ours: the state of the one transfer
    // under way lives here.
    static std::atomic<int> state;
    // Reset before the transfer opens: the static still holds the last upload's final state, which
    // would end the wait below at once.
    state = -1;
    long long transfer = 0;
    // Progress reports are ignored; only the two final states end the wait.
    const auto callback = [](int, long long, DAXFileTransferState s, qint64, void *) {
        if (s == DAX_FILE_DONE || s == DAX_FILE_FAILED)
            state = s;
        return 0;
    };
    if (DAX_uploadFileOpen(handle, localPath.toStdString(), named.get_remote_name(), callback, nullptr, &transfer) != 0)
        return {};
    // After a timeout the state is still -1, so the name is withheld. The transfer is closed
    // either way.
    waitUntil([] { return state >= 0; }, 10000);
    DAX_uploadFileClose(transfer);
    return state == DAX_FILE_DONE ? named.get_remote_name() : std::string();
}

std::string uploadBytes(int handle, const std::string &folder, const QString &localPath, const QByteArray &bytes)
{
    QFile file(localPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    // Closing flushes buffered bytes, so the upload, which opens the file by its path, finds all
    // of them.
    file.close();
    return uploadFile(handle, folder, localPath);
}

bool settle(int handle)
{
    TelvarHeartbeatResponseMessage answer;
    const bool answered = DAX_SendReqAndRecvResp(handle, TelvarHeartbeatRequestMessage(), answer) == 0;
    QCoreApplication::sendPostedEvents();
    return answered;
}

QByteArray storedFile(SimFixture &fixture, const std::string &name)
{
    QString dir;
    dir = fixture.sim().filesDir();
    QFile file(dir + QLatin1Char('/') + QString::fromStdString(name));
    // An empty stored file and an unreadable one give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int operationLogCount(int handle, int logType, int pageSize)
{
    TelvarQueryLogRequestMessage query;
    query.set_start_time(0);
    // The extra minute keeps entries stamped during this call inside the range.
    query.set_end_time(QDateTime::currentSecsSinceEpoch() + 60);
    query.set_page_size(pageSize);
    TelvarQueryLogResponseMessage logs;
    if (DAX_SendReqAndRecvResp(handle, query, logs) != 0)
        return -1;
    int n = 0;
    for (const auto &entry : logs.get_logs())
        n += entry.get_log_type() == logType ? 1 : 0;
    return n;
}

std::vector<std::string> faceSnapCameras(SimFixture &fixture)
{
    // The set drops repeats from cameras with several snapshots and gives the sorted order.
    std::set<std::string> cameras;
    fixture.sim().runTables([&](SimTables &store) {
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach(
                [&](const SimFaceSnap &s) { cameras.insert(s.get_info().get_channel_uid()); });
    });
    return std::vector<std::string>(cameras.begin(), cameras.end());
}

TelvarQueryCategoricalPropertyFaceRequestMessage attributeMonthRequest(const std::vector<std::string> &cameras)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    TelvarQueryCategoricalPropertyFaceRequestMessage req;
    ST_MSGQueryCategoricalPropertyFaceReq q;
    // Both bounds derive from one reading of the clock: at 2024-05-15 10:20:30 the range runs from
    // 2024-04-14 10:20:30 to 2024-05-16 10:20:30, in local time.
    const QDateTime now = QDateTime::currentDateTime();
    q.beginTime = now.addDays(-31).toString(format).toStdString();
    q.endTime = now.addDays(1).toString(format).toStdString();
    q.stranger = 1;
    q.registrar = 1;
    q.filterPerson = 1;
    q.filterReasons = {2, 3, 4};
    q.channelUids = cameras;
    req.setQueryInfo(q);
    req.pageNo = 1;
    req.pageSize = 50;
    req.queryType = 1;
    return req;
}

} // namespace KelvaneTest
