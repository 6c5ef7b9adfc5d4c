// Uploads to the controllers at scale: the upload list of 20,000 doors
// (5,000 four-door controllers), pages 2, the middle one and the last of 50
// asked through the SDK beside the same pages from an indexed SQLite table
// of the same rows; and the progress dialog following one upload of 256
// doors with six rows each while the simulator pushes 2,000 items a second:
// the time per item beside the same cell updates on a bare
// QStandardItemModel in a QTableView, the longest stall of the GUI thread
// while it follows, and every row's final state shown. Medians of 7, in the
// same run.
// Built with: baselines/sqlitelistpage.cpp Qt5::Sql

#include "access/uploadprogressdialog.h"

#include "benchmarks/baselines/sqlitelistpage.h"
#include "benchmarks/accessseed.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntabledata.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/accessrecords.h"
#include "dm/devicetypetable.h"
#include "message/accessmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/simcollections.h"
#include "sim/simserver.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

#include <algorithm>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kControllers = 5000;
constexpr int kDoors = 4;
constexpr int kPageSize = 50;
constexpr int kUploadDoors = 256;
constexpr int kRuns = 7;
constexpr double kPageRatio = 2;
constexpr double kItemRatio = 2;
constexpr double kStallMs = 16;
// 2,000 items a second: 20 items every 10 ms.
constexpr int kStepMs = 10;
constexpr int kStepItems = 20;

void seedDoors(SimFixture &fixture)
{
    bench::seedDoorControllers(fixture, kControllers, kDoors,
                               [](SimTables &store, const TelvarDevice &d, const TelvarChannel &c) {
                                   SimDoorUpload row;
                                   row.device_id = d.get_id();
                                   row.channel_id = c.get_id();
                                   row.organisation_id = 1;
                                   row.uid = c.get_channel_uid();
                                   row.device_name = d.get_device_name();
                                   row.pending = (c.get_channel_number() % 2) ? (1 << 2) : 0;
                                   store.table<SimDoorUpload>(simcollection::kAccessDoorUpload).insert(row);
                               });
    fixture.sim().run([](SimServer &server) { simaccess::setUploadPace(server, kStepMs, kStepItems); });
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The longest gap between the GUI thread's turns while something runs.
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-accessrules-bench");
    program.header("%d doors of %d controllers; an upload of %d doors with six rows each at %d items a second",
                   kControllers * kDoors, kControllers, kUploadDoors, 1000 / kStepMs * kStepItems);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    seedDoors(program.fixture());
    Report &report = program.report();
    report.section("setup: sign in");
    if (!program.signIn())
        return bench::kNotStarted;
    const int handle = ClientSession::getCurClientHandle();

    // 1. The upload list's pages.
    const int total = kControllers * kDoors;
    bench::baseline::SqliteListPage baseline(total, 120, [](int i, QString *time, qint64 *key) {
        *time = QString::number(i).rightJustified(8, QLatin1Char('0'));
        *key = 1;
    });
    if (!baseline.isOpen())
        return program.fail("the SQLite baseline did not open");
    const int pages = (total + kPageSize - 1) / kPageSize;
    const struct { const char *name; int page; } asked[] = {{"page 2", 2}, {"the middle page", pages / 2}, {"the last page", pages}};
    report.section("1. the upload list of 20,000 doors, 50 a page (medians of 7, interleaved)");
    for (const auto &a : asked) {
        std::vector<double> sdk, sqlite;
        int rows = -1;
        int counted = -1;
        for (int run = 0; run < kRuns; ++run) {
            TelvarGetAccessControlUploadStateRequestMessage req;
            req.setCmd("get_access_control_upload_state");
            req.setPageNum(a.page);
            req.setPageSize(kPageSize);
            TelvarGetAccessControlUploadStateResponseMessage resp;
            Clock::time_point t = Clock::now();
            if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
                return program.fail("the upload list was refused");
            sdk.push_back(msBetween(t, Clock::now()));
            rows = int(resp.get_doorStateList().size());
            counted = resp.get_total_count();
            int sqliteTotal = 0;
            t = Clock::now();
            baseline.page(std::nullopt, QString(), QString(), false, a.page, kPageSize, &sqliteTotal);
            sqlite.push_back(msBetween(t, Clock::now()));
        }
        report.exactly(std::string(a.name) + ": doors counted", counted, "", total);
        report.exactly(std::string(a.name) + ": rows", rows, "", kPageSize);
        report.versus(std::string(a.name) + " through the SDK vs SQLite", median(sdk), median(sqlite), "ms", kPageRatio);
    }

    // 2. The progress dialog following one upload.
    std::vector<ST_MSGACUploadData> doors;
    for (int i = 1; i <= kUploadDoors; ++i) {
        ST_MSGACUploadData d;
        d.id = i;
        d.uid = "door-" + std::to_string(i) + "#1";
        d.dataTypeList = {1, 2, 3, 4};
        doors.push_back(d);
    }
    TelvarSetAccessControlUploadDataRequestMessage request;
    request.setVecACUploadDataList(doors);
    QWidget page;
    page.resize(1000, 700);
    page.show();
    UploadProgressDialog dialog(&page);
    auto *table = dialog.findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    std::vector<TelvarAccessControlUploadStateNotifyMessage> notices;
    QObject::connect(DAXClientAccessControlManager::instance(),
                     &DAXClientAccessControlManager::signalAccessControlUploadStateNotify, &page,
                     [&](const TelvarAccessControlUploadStateNotifyMessage &n) { notices.push_back(n); });
    bench::StallMeter stalls;
    // The same meter over a second of nothing: what the machine itself adds.
    stalls.start();
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    stalls.stop();
    const double idleStall = stalls.longestGapMs();
    bool answered = false;
    TelvarSetAccessControlUploadDataResponseMessage started;
    double openMs = 0;
    DAXClientAccessControlManager::instance()->setAccessControlUploadData(
            request, &page, [&](int code, const TelvarSetAccessControlUploadDataResponseMessage &answer) {
                answered = code == 0;
                started = answer;
                if (!answered)
                    return;
                const Clock::time_point t = Clock::now();
                dialog.openUploadTask(accessupload::TaskUpload, &request, &started);
                // Shown and painted once: its opening, not its following.
                dialog.repaint();
                openMs = msBetween(t, Clock::now());
                // From here the dialog follows the task.
                stalls.start();
            });
    QElapsedTimer waited;
    waited.start();
    while (!dialog.isEnded() && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    stalls.stop();
    const double longestStall = stalls.longestGapMs();
    if (!answered || !dialog.isEnded())
        return program.fail("the upload did not end");
    const int rowCount = table->model()->rowCount();
    const int last = table->model()->columnCount() - 1;
    int finalShown = 0;
    for (int r = 0; r < rowCount; ++r) {
        const QString text = table->model()->index(r, last).data().toString();
        // Neither the first text nor one of the steps before the end.
        if (text != AppLanguageTr::translate("TK_Uploading")
            && text != AppLanguageTr::translate("TK_ACCESS_OPERATE_TYPE_TASK_STATE_WAITING")
            && !text.startsWith(AppLanguageTr::translate("TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPDATING")))
            ++finalShown;
    }
    int items = 0;
    for (const auto &n : notices)
        items += int(n.get_itemList().size());

    // The same notices again through the dialog and through a bare model.
    std::vector<double> perItem, perItemBare;
    for (int run = 0; run < kRuns; ++run) {
        dialog.openUploadTask(accessupload::TaskUpload, &request, &started);
        QApplication::processEvents();
        Clock::time_point t = Clock::now();
        for (const auto &n : notices)
            Q_EMIT DAXClientAccessControlManager::instance()->signalAccessControlUploadStateNotify(n);
        QApplication::processEvents();
        perItem.push_back(msBetween(t, Clock::now()) * 1000.0 / std::max(1, items));

        QTableView bareView;
        QStandardItemModel bare(rowCount, 4);
        QHash<QString, int> rowOfKey;
        for (int r = 0; r < rowCount; ++r) {
            rowOfKey.insert(table->getTableData(r, 0).key, r);
            for (int c = 0; c < 4; ++c)
                bare.setItem(r, c, new QStandardItem(table->model()->index(r, c).data().toString()));
        }
        bareView.setModel(&bare);
        bareView.resize(875, 590);
        bareView.show();
        QApplication::processEvents();
        t = Clock::now();
        for (const auto &n : notices) {
            for (const ST_MSGACUploadItemState &i : n.get_itemList()) {
                const int r = rowOfKey.value(QString::fromStdString(i.get_uid()) + QLatin1Char('|')
                                                     + QString::number(i.get_dataType()),
                                             -1);
                if (r >= 0)
                    bare.item(r, 3)->setText(QString::number(i.get_state()));
            }
        }
        QApplication::processEvents();
        perItemBare.push_back(msBetween(t, Clock::now()) * 1000.0 / std::max(1, items));
    }
    report.section("2. the progress dialog following 256 doors, six rows each, at 2,000 items a second");
    report.exactly("rows", rowCount, "", kUploadDoors * 6);
    report.exactly("rows showing their final state", finalShown, "", kUploadDoors * 6);
    report.versus("time per item: the dialog vs a bare QStandardItemModel", median(perItem), median(perItemBare), "us",
                  kItemRatio);
    report.info("the dialog opened and painted with its 1,536 rows", openMs, "ms");
    report.info("longest GUI-thread stall over a second of nothing", idleStall, "ms");
    report.below("longest GUI-thread stall while following", longestStall, "ms", kStallMs);
    return program.finish();
}
