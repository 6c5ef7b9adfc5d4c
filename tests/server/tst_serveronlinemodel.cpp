// The online-list model of the server page under the model tester: each
// kind's columns and cells from its answer, rows numbered from the asked
// page and size, the answer's page figures, an answer of another class
// refused, and a failed load that empties the list.

#include "clientlib/i18n/applanguagetr.h"
#include "message/servermessages.h"
#include "server/models/serveronlinemodel.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <memory>

// Feeds ServerOnlineModel with answers built in memory, without simulator or page, and reads rows,
// cells and page figures back through the model. answerOf() builds the response class that belongs
// to a kind, and setAnswer() takes it together with the page and size that were asked for. An item
// model tester is attached before the first answer, so a reset or row change that the model
// announces wrongly fails the test.
class tst_ServerOnlineModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void kinds_data();
    void kinds();
    void otherAnswerRefused();
    void failedLoadEmpties();
};

namespace {

// Returns the base class, so a test can offer one kind's answer to a model of another kind. The
// caller owns the result.
std::unique_ptr<TelvarResponseMessage> answerOf(int kind, int rows)
{
    // Generic, because the four response classes take the same setters. The total assumes two full
    // pages of 20 before page 3: three rows give 43. The page count of 4 does not follow from
    // that, as 43 rows at 20 a page make 3, so a model that worked the count out itself would be
    // noticed.
    auto figures = [](auto &r, int n) {
        r.set_page_no(3);
        r.set_page_count(4);
        r.set_page_size(20);
        r.set_total_count(40 + n);
    };
    switch (kind) {
    case ServerOnlineModel::OnlineUsers: {
        auto r = std::make_unique<TelvarGetCMUOnlineUsersResponseMessage>();
        for (int i = 0; i < rows; ++i) {
            TelvarOnlineUser u;
            u.set_user_name("user" + std::to_string(i));
            u.set_ip("10.0.0.1");
            u.set_port(80 + i);
            u.set_login_time("2026-03-04 05:06:07");
            u.set_online_time(i);
            r->users.push_back(u);
        }
        figures(*r, rows);
        return r;
    }
    case ServerOnlineModel::OnlineDevices: {
        auto r = std::make_unique<TelvarGetCMUOnlineDevicesResponseMessage>();
        for (int i = 0; i < rows; ++i) {
            TelvarOnlineDevice d;
            d.set_device_name("dev" + std::to_string(i));
            d.set_device_uid("uid");
            d.set_ip("10.0.0.2");
            d.set_port(81);
            r->devices.push_back(d);
        }
        figures(*r, rows);
        return r;
    }
    case ServerOnlineModel::MediaRelays: {
        auto r = std::make_unique<TelvarGetMDURelayInfoResponseMessage>();
        for (int i = 0; i < rows; ++i) {
            TelvarRelay relay;
            relay.set_channel_uid("ch" + std::to_string(i));
            relay.set_input_bitrate(100);
            r->relays.push_back(relay);
        }
        figures(*r, rows);
        return r;
    }
    // SnapSources comes here, as would any number without a case of its own, so a new kind needs a
    // case above.
    default: {
        auto r = std::make_unique<TelvarGetIAUSnapInfoResponseMessage>();
        for (int i = 0; i < rows; ++i) {
            TelvarSnap snap;
            snap.set_channel_uid("c" + std::to_string(i));
            snap.set_face_snap_count(5);
            r->snaps.push_back(snap);
        }
        figures(*r, rows);
        return r;
    }
    }
}

} // namespace

void tst_ServerOnlineModel::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("secondCell");
    // The cell is that of the first row, whose name answerOf() ends in 0.
    QTest::newRow("online users") << int(ServerOnlineModel::OnlineUsers) << 5 << "user0";
    QTest::newRow("online devices") << int(ServerOnlineModel::OnlineDevices) << 6 << "dev0";
    QTest::newRow("media relays") << int(ServerOnlineModel::MediaRelays) << 6 << "ch0";
    QTest::newRow("snapshot sources") << int(ServerOnlineModel::SnapSources) << 8 << "c0";
}

void tst_ServerOnlineModel::kinds()
{
    QFETCH(int, kind);
    QFETCH(int, columns);
    QFETCH(QString, secondCell);
    // The braces matter: with round ones this line would declare a function taking a parameter
    // named kind, not a model.
    ServerOnlineModel model{ServerOnlineModel::Kind(kind)};
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.columnCount(), columns);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), AppLanguageTr::translate("TK_Id"));
    const auto answer = answerOf(kind, 3);
    QVERIFY(model.setAnswer(*answer, 3, 20));
    QCOMPARE(model.rowCount(), 3);
    // Numbered from the asked page and size: page 3 of 20 starts at 41.
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("41"));
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("43"));
    // The key is the same running number as the first cell, so rows on different pages of one size
    // have different keys.
    QCOMPARE(model.index(0, 0).data(ZNTableModel::KeyRole).toString(), QStringLiteral("41"));
    QCOMPARE(model.index(0, 1).data().toString(), secondCell);
    const ServerOnlineModel::PageFigures f = model.figures();
    QCOMPARE(f.page, 3);
    QCOMPARE(f.pageCount, 4);
    QCOMPARE(f.pageSize, 20);
    QCOMPARE(f.totalCount, 43);
    // A smaller page replaces the rows.
    QVERIFY(model.setAnswer(*answerOf(kind, 1), 1, 10));
    // The answer was a temporary and is gone by now, so the model must have taken what it needs
    // during setAnswer().
    QCOMPARE(model.rowCount(), 1);
    // This answer still says page 3 of size 20, but page 1 of size 10 was asked for. The number is
    // (1 - 1) * 10 + 1 = 1; from the answer's own figures it would be 41.
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
}

void tst_ServerOnlineModel::otherAnswerRefused()
{
    ServerOnlineModel model(ServerOnlineModel::OnlineUsers);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model.setAnswer(*answerOf(ServerOnlineModel::OnlineUsers, 2), 1, 10));
    // Five rows are offered against the two held, so even a partly accepted answer would show in
    // the checks below.
    QVERIFY(!model.setAnswer(*answerOf(ServerOnlineModel::MediaRelays, 5), 1, 10));
    QCOMPARE(model.rowCount(), 2);
    // 40 + 2 from the first answer; the refused one would have brought 45.
    QCOMPARE(model.figures().totalCount, 42);
}

void tst_ServerOnlineModel::failedLoadEmpties()
{
    ServerOnlineModel model(ServerOnlineModel::MediaRelays);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model.setAnswer(*answerOf(ServerOnlineModel::MediaRelays, 3), 1, 10));
    // 25 differs from both the size asked for before (10) and the size in the answer (20), so the
    // figure checked below can only come from this argument. The page goes back to 1 even though
    // nothing is loaded.
    model.clearPage(25);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.figures().page, 1);
    QCOMPARE(model.figures().pageCount, 0);
    QCOMPARE(model.figures().pageSize, 25);
    QCOMPARE(model.figures().totalCount, 0);
    // Times that do not parse show empty.
    QVERIFY(ServerOnlineModel::displayTime("04/03/2026").isEmpty());
    // The same form as the login time in answerOf(). Only a non-empty result is asked for, which
    // leaves the display format open.
    QVERIFY(!ServerOnlineModel::displayTime("2026-03-04 05:06:07").isEmpty());
}

QTEST_MAIN(tst_ServerOnlineModel)
#include "tst_serveronlinemodel.moc"
