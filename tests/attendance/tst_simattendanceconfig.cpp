// The attendance configuration against the real simulator: groups (names,
// rename, a delete taking memberships, schedule and point links), member
// lists (complete lists, persons of other groups refused), attendance
// points (which channels may be points, one a channel, groups that exist,
// the session's scope) and holidays; every refusal stores nothing; a change
// told only to the sessions of the attendance pages.

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/attendanceerrors.h"
#include "message/attendancemessages.h"
#include "message/telvarerrorcode.h"
#include "message/orgamessages.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/user.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simscope.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"

#include <QtTest/QtTest>

#include <functional>

// Drives one simulator through its request interface and checks both the answer codes and the
// records left in its store. A single fixture and its first login serve the whole run, so the
// tests share one store and compare it with a snapshot taken on the way. Requests go out through
// send, while runStore reaches into the store to pick persons and channels that suit a case and to
// look at the result. The _data slots feed rows to the slot of the same name, and a row that is
// accepted and adds a record deletes it again, so the next row meets the same store. The
// declaration here lets a whole holiday travel as one column of such a row.
Q_DECLARE_METATYPE(TelvarAttendanceHoliday)

namespace {

// Resp comes first in the template list because it cannot be deduced when out is left away: such
// callers name it, as in send<SomeResponse>(handle, req), while send(handle, add, &added) deduces
// both types.
template<class Resp, class Req>
int send(int handle, const Req &req, Resp *out = nullptr)
{
    Resp resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    // The copy is made whatever the code, so after a refusal too nothing of an earlier answer
    // remains in a response object that is used again.
    if (out)
        *out = resp;
    return code;
}

// The group ids go in exactly as given, duplicates and empty lists included, because some cases
// are about what the simulator makes of them. The tests have states 1 and 2 accepted and 3
// refused.
ST_MSGAttendanceMapDeviceStrategy pointOf(const std::string &uid, std::vector<int> groups, int enable = 2)
{
    ST_MSGAttendanceMapDeviceStrategy p;
    p.set_dev_chn_uid(uid);
    p.set_enable_state(enable);
    p.set_attendance_group_ids(std::move(groups));
    return p;
}

// The times stay plain text and are not parsed here, so a malformed or impossible date reaches the
// simulator and is judged there.
TelvarAttendanceHoliday holidayOf(const char *name, const char *start, const char *end)
{
    TelvarAttendanceHoliday h;
    h.set_holiday_name(name);
    h.set_start_time(start);
    h.set_end_time(end);
    return h;
}

// Hands back the code alone: a point is edited and deleted by its channel uid, so no test needs
// anything from the response. The handle is a parameter because the scope test adds as another
// user.
int addPoint(int handle, const ST_MSGAttendanceMapDeviceStrategy &p)
{
    TelvarAddAttendanceMapDeviceStrategyRequestMessage req;
    req.setAttendanceMapDeviceStrategy(p);
    return send<TelvarAddAttendanceMapDeviceStrategyResponseMessage>(handle, req);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. What one test leaves in the store is therefore there for the next: a
// forgotten point, for example, would break the count of two with which pointLife starts.
class tst_SimAttendanceConfig : public QObject
{
    Q_OBJECT

    // What the configuration's stores hold, to see that a refusal stored
    // nothing.
    QByteArray stored()
    {
        // The four tables are strung together in a fixed order, so two snapshots are equal only if
        // the records and their order agree. The audit table is left out: an add followed by its
        // delete gives the old bytes again although both are audited.
        QByteArray out;
        m_fixture->sim().runStore([&](SimStore &store) {
            for (const auto &r : store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).all())
                out += r.toCbor();
            for (const auto &r : store.table<SimAttendanceMember>(simcollection::kAttendanceMember).all())
                out += r.toCbor();
            for (const auto &r : store.table<SimAttendancePoint>(simcollection::kAttendancePoint).all())
                out += r.toCbor();
            for (const auto &r : store.table<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday).all())
                out += r.toCbor();
        });
        return out;
    }

    // The uid of the first channel of the named device.
    std::string channelOf(const char *device, int index = 0)
    {
        // Stays empty when no device has the name or it has too few channels, so a caller must
        // check the result before a code can be put down to the case under test.
        std::string uid;
        m_fixture->sim().runStore([&](SimStore &store) {
            const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                    [&](const TelvarDevice &x) { return x.get_device_name() == device; });
            if (!d)
                return;
            const auto channels = simChannelsOfDevice(store, d->get_id());
            // With index 0 and no channels the test is 0 > 0, so nothing is read; index 1 needs at
            // least two channels.
            if (int(channels.size()) > index)
                uid = channels[size_t(index)]->get_channel_uid();
        });
        return uid;
    }

    // Any channel of a device that matches, none of the used ones.
    std::string channelWhere(const std::function<bool(SimStore &, const TelvarDevice &, const TelvarChannel &)> &pred)
    {
        // The walk visits the whole table, and the first match is kept by asking whether uid is
        // still empty. An empty result means that no free channel satisfied pred.
        std::string uid;
        m_fixture->sim().runStore([&](SimStore &store) {
            store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
                const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(c.get_device_id());
                // The order matters: d is tested before it is dereferenced for pred, and pred is
                // asked only about channels that are not points yet.
                if (uid.empty() && d && !simattendance::pointOfChannel(store, c.get_channel_uid()) && pred(store, *d, c))
                    uid = c.get_channel_uid();
            });
        });
        return uid;
    }

    // Declared before the fixture, so that it is also destroyed after it, the same order as in
    // cleanupTestCase.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    // Session handle of the first login. The tests make nearly all their changes through it, and a
    // usable handle is greater than 0.
    int m_admin = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // The clock is in place before the simulator starts, so that start-up and seeding already
        // run with it there.
        m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning());
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        // A failure in initTestCase makes Qt Test skip the test functions, so none of them has to
        // check the fixture again. The second argument puts the fixture's own error into the log.
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        m_admin = m_fixture->login();
        QVERIFY(m_admin > 0);
    }

    void cleanupTestCase()
    {
        // Reverse order of the set-up: the simulator goes while its clock still exists.
        m_fixture.reset();
        m_clock.reset();
    }

    // A change is told to the other sessions that may open an attendance
    // page, never to an account that opens none.
    void changeNoticeOnlyToTheAttendancePages()
    {
        // A second session of the same account as m_admin. It shows that the notice goes by
        // session: this one is told of the change, the one that made it is not.
        const int observer = m_fixture->login();
        const int guardian = m_fixture->login(QStringLiteral("guardian"));
        QVERIFY(observer > 0 && guardian > 0);
        // Set up after the logins and before the first change, so it catches every notice the two
        // requests below cause.
        QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
        // Counts anew over all pushes recorded so far, so it can be called repeatedly while more
        // arrive. Argument 0 of the signal is the session handle and argument 1 the message.
        const auto notices = [&](int handle) {
            int n = 0;
            for (const QList<QVariant> &push : pushes) {
                const auto m = push.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
                // The condition adds 1 or 0. The dynamic_cast leaves out other kinds of notice,
                // which may reach the same session and would spoil the count.
                n += push.at(0).toInt() == handle && dynamic_cast<TelvarAttendanceChangeNotifyMessage *>(m.data());
            }
            return n;
        };
        TelvarAddAttendanceGroupRequestMessage add;
        add.setName("Told group");
        TelvarAddAttendanceGroupResponseMessage added;
        QCOMPARE(send(m_admin, add, &added), 0);
        // The delete is the second change to be told, and it also takes the group out of the store
        // for the tests that follow.
        TelvarDelAttendanceGroupRequestMessage del;
        del.addID(added.get_id());
        QCOMPARE((send<TelvarDelAttendanceGroupResponseMessage>(m_admin, del)), 0);
        // Notices arrive through the event loop, so this waits for them instead of looking once.
        // Two are due, one for the add and one for the delete.
        QTRY_VERIFY(notices(observer) >= 2);
        // What the server pushed to the guardian before this answer has arrived.
        TelvarGetAlarmTypeListRequestMessage ask;
        QCOMPARE((send<TelvarGetAlarmTypeListResponseMessage>(guardian, ask)), 0);
        // Delivers what is still queued for objects of this thread. Without it a count of zero
        // could just mean that a notice had not been handed over yet.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(notices(guardian), 0);
        // The session that made both changes has its answers already and gets no notice of its own
        // work.
        QCOMPARE(notices(m_admin), 0);
    }

    void groupNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        // One code covers all the ways a name can be wrong, so the rows differ only in the text.
        const int invalid = TelvarError::AttendanceNameInvalid;
        QTest::newRow("empty") << QString() << invalid;
        QTest::newRow("blank") << QStringLiteral("   ") << invalid;
        QTest::newRow("special character") << QStringLiteral("Night/Day") << invalid;
        // This row and the next hold the upper bound from both sides: 20 characters pass and 21
        // are refused.
        QTest::newRow("21 characters") << QString(21, QLatin1Char('a')) << invalid;
        QTest::newRow("20 characters") << QString(20, QLatin1Char('b')) << 0;
        // Letters outside ASCII are accepted. These three characters travel as nine bytes, since
        // toStdString gives UTF-8.
        QTest::newRow("Chinese") << QStringLiteral("研发部") << 0;
    }

    // A group's name as an add and as a rename; a refusal stores nothing.
    void groupNames()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        // Taken anew for each row, and used for both outcomes: unchanged after a refusal, and the
        // same again once an accepted group has been deleted.
        const QByteArray before = stored();
        TelvarAddAttendanceGroupRequestMessage add;
        add.setName(name.toStdString());
        TelvarAddAttendanceGroupResponseMessage added;
        QCOMPARE(send(m_admin, add, &added), code);
        TelvarAttendanceGroup renamed;
        // Group 2 is a stored one, so a refused rename can only be due to the name.
        renamed.set_id(2);
        renamed.set_attendance_group_name(name.toStdString());
        TelvarSetAttendanceGroupRequestMessage set;
        set.setAttendanceGroup(renamed);
        // The rename is sent for bad names only. An accepted one would really change group 2, and
        // the comparison at the end would fail.
        if (code) {
            QCOMPARE((send<TelvarSetAttendanceGroupResponseMessage>(m_admin, set)), code);
            QCOMPARE(stored(), before);
            return;
        }
        // The tests use groups 1 to 3 as present from the start, so a new group must get a higher
        // id and not take the place of one of those.
        QVERIFY(added.get_id() > 3);
        TelvarDelAttendanceGroupRequestMessage del;
        del.addID(added.get_id());
        QCOMPARE((send<TelvarDelAttendanceGroupResponseMessage>(m_admin, del)), 0);
        QCOMPARE(stored(), before);
    }

    // A rename keeps the members; a delete takes members, schedule and point
    // links, and a delete naming an unknown id deletes nothing.
    void groupRenameAndDelete()
    {
        // Group ids come again after a delete: the audit read is this test's.
        int auditedBefore = 0;
        // Remembers the highest audit id so far. Everything audited with a higher id later belongs
        // to this test, even if an earlier group had the same id.
        m_fixture->sim().runStore([&](SimStore &store) {
            store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).forEach(
                    [&](const SimAttendanceAudit &a) { auditedBefore = std::max(auditedBefore, a.get_id()); });
        });
        TelvarAddAttendanceGroupRequestMessage add;
        add.setName("Night shift");
        TelvarAddAttendanceGroupResponseMessage added;
        QCOMPARE(send(m_admin, add, &added), 0);
        const int id = added.get_id();
        TelvarAttendanceGroup g;
        g.set_id(id);
        g.set_attendance_group_name("Night crew");
        TelvarSetAttendanceGroupRequestMessage set;
        set.setAttendanceGroup(g);
        QCOMPARE((send<TelvarSetAttendanceGroupResponseMessage>(m_admin, set)), 0);
        // Same name, other id: the name was accepted a moment ago, so the refusal is about the
        // unknown group.
        g.set_id(9999);
        set.setAttendanceGroup(g);
        QCOMPARE((send<TelvarSetAttendanceGroupResponseMessage>(m_admin, set)), int(TelvarError::AttendanceGroupUnknown));

        // Two persons no group holds join it; a point serves it and group 2.
        std::vector<int> free;
        // Member records are kept under the person's id, so a person is in one group at most and a
        // single find tells whether they are free.
        m_fixture->sim().runStore([&](SimStore &store) {
            store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
                if (free.size() < 2 && !store.table<SimAttendanceMember>(simcollection::kAttendanceMember).find(p.get_id()))
                    free.push_back(p.get_id());
            });
        });
        // Fails here if the demo data has too few free persons, and not later with a misleading
        // count.
        QCOMPARE(int(free.size()), 2);
        TelvarSetAttendanceArchiveRequestMessage members;
        members.set_attendance_group_id(id);
        members.setArchiveList(free);
        QCOMPARE((send<TelvarSetAttendanceArchiveResponseMessage>(m_admin, members)), 0);
        // This channel's point will serve two groups, so it must outlive the delete of one of
        // them.
        const std::string uid = channelOf("Main Hall Check-in");
        QVERIFY(!uid.empty());
        QCOMPARE(addPoint(m_admin, pointOf(uid, {id, 2})), 0);
        // This point serves the new group alone, so the delete leaves it with no group and it has
        // to go as well.
        const std::string only = channelOf("Canteen Face Camera");
        QVERIFY(!only.empty());
        QCOMPARE(addPoint(m_admin, pointOf(only, {id})), 0);

        // Page number and size keep the defaults of the message. The request is used again after
        // the delete, where it must be refused.
        TelvarGetAttendanceArchiveRequestMessage page;
        page.set_attendance_group_id(id);
        TelvarGetAttendanceArchiveResponseMessage listed;
        QCOMPARE(send(m_admin, page, &listed), 0);
        QCOMPARE(listed.get_total_count(), 2);
        // The persons were collected in store order and the page lists them in the same order, so
        // the first of each must match. The name shows that the page adds the person's data to the
        // bare member record.
        QCOMPARE(listed.get_archives().front().get_archive_id(), free.front());
        QVERIFY(!listed.get_archives().front().get_archive_name().empty());

        // Taken with members and points in place, so the comparison would show if the refused
        // delete had removed any of them.
        const QByteArray before = stored();
        TelvarDelAttendanceGroupRequestMessage del;
        // The valid id stands first on purpose: a handler that checked and deleted one id at a
        // time would have removed the group before it came to 9999.
        del.setListID({id, 9999});
        QCOMPARE((send<TelvarDelAttendanceGroupResponseMessage>(m_admin, del)), int(TelvarError::AttendanceGroupUnknown));
        QCOMPARE(stored(), before);
        del.setListID({id});
        QCOMPARE((send<TelvarDelAttendanceGroupResponseMessage>(m_admin, del)), 0);
        m_fixture->sim().runStore([&](SimStore &store) {
            for (const int person : free)
                QVERIFY(!store.table<SimAttendanceMember>(simcollection::kAttendanceMember).find(person));
            // The point that served the new group and group 2 is still there and has lost only the
            // one link, so its list went from two ids to {2}. The point that served the new group
            // alone is gone.
            const SimAttendancePoint *kept = simattendance::pointOfChannel(store, uid);
            QVERIFY(kept);
            QCOMPARE(kept->get_point().get_attendance_group_ids(), std::vector<int>{2});
            QVERIFY(!simattendance::pointOfChannel(store, only));
        });
        QCOMPARE(send(m_admin, page, &listed), int(TelvarError::AttendanceGroupUnknown));
        // Each change of the group audited once, the refused ones not at all.
        std::vector<std::string> actions;
        m_fixture->sim().runStore([&](SimStore &store) {
            store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).forEach([&](const SimAttendanceAudit &a) {
                // Three filters are needed: newer than the start of this test, aimed at this id,
                // and an action on the group itself, since a target id alone does not say what
                // kind of record it belongs to.
                if (a.get_id() > auditedBefore && a.get_target_id() == id
                    && QByteArray::fromStdString(a.get_action()).endsWith("attendance group"))
                    actions.push_back(a.get_action());
            });
        });
        // Three entries for three accepted changes, in the order they were made. The rename of
        // 9999 and the refused delete would show up here as extra entries if they were audited
        // under this id.
        QCOMPARE(actions, (std::vector<std::string>{"add attendance group", "rename attendance group",
                                                    "delete attendance group"}));
        // The surviving point is removed too, since pointLife expects the seeded points only.
        TelvarDelAttendanceMapDeviceStrategyRequestMessage undo;
        undo.addDevChnUID(uid);
        QCOMPARE((send<TelvarDelAttendanceMapDeviceStrategyResponseMessage>(m_admin, undo)), 0);
    }

    // The three pages of a group's members: the group's own refusal for one
    // not stored, each page's bounds.
    void memberPages_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("code");
        const int invalid = TelvarError::InvalidParam;
        // A group that is stored and has members, so the rows using it test the page bounds alone
        // and an accepted page cannot come back empty.
        const int group = kSimDefaultAttendanceGroupId;
        const QString members = QStringLiteral("members");
        const QString detail = QStringLiteral("detail");
        const QString names = QStringLiteral("names");
        // The members page has a code of its own for an unknown group; the detail and names pages
        // answer the same mistake with NotFound.
        QTest::newRow("members of an unknown group") << members << 9999 << 1 << 10 << int(TelvarError::AttendanceGroupUnknown);
        QTest::newRow("members, page size 0") << members << group << 1 << 0 << invalid;
        // Upper bound of the members page: 501 is refused here and 500 accepted two rows further
        // on. The names page has a higher one, 1000 accepted and 1001 refused.
        QTest::newRow("members, page size 501") << members << group << 1 << 501 << invalid;
        QTest::newRow("members, page 0") << members << group << 0 << 10 << invalid;
        QTest::newRow("members, page size 500") << members << group << 1 << 500 << 0;
        QTest::newRow("detail of an unknown group") << detail << 9999 << 1 << 10 << int(TelvarError::NotFound);
        QTest::newRow("detail, page 0") << detail << group << 0 << 10 << invalid;
        QTest::newRow("detail, page size 500") << detail << group << 1 << 500 << 0;
        QTest::newRow("names of an unknown group") << names << 9999 << 1 << 10 << int(TelvarError::NotFound);
        QTest::newRow("names, page size 0") << names << group << 1 << 0 << invalid;
        QTest::newRow("names, page size 1001") << names << group << 1 << 1001 << invalid;
        QTest::newRow("names, page 0") << names << group << 0 << 10 << invalid;
        QTest::newRow("names, page size 1000") << names << group << 1 << 1000 << 0;
    }

    void memberPages()
    {
        QFETCH(QString, request);
        QFETCH(int, group);
        QFETCH(int, pageNo);
        QFETCH(int, pageSize);
        QFETCH(int, code);
        // The three requests share their setters but no type used here, so a generic lambda serves
        // them all. The two arguments are empty messages that mainly fix the types: req is filled
        // in, resp receives the answer.
        auto ask = [&](auto req, auto resp) {
            req.set_attendance_group_id(group);
            req.set_page_no(pageNo);
            req.set_page_size(pageSize);
            const int answered = send(m_admin, req, &resp);
            // The number of entries goes back with the code, so that a refused page can also be
            // checked for listing nobody.
            return std::make_pair(answered, int(resp.get_archives().size()));
        };
        std::pair<int, int> answer;
        if (request == QLatin1String("members"))
            answer = ask(TelvarGetAttendanceArchiveRequestMessage(), TelvarGetAttendanceArchiveResponseMessage());
        else if (request == QLatin1String("detail"))
            answer = ask(TelvarGetAttendanceArchiveDetailRequestMessage(),
                         TelvarGetAttendanceArchiveDetailResponseMessage());
        else
            answer = ask(TelvarGetAttendanceGroupArchiveRequestMessage(),
                         TelvarGetAttendanceGroupArchiveResponseMessage());
        QCOMPARE(answer.first, code);
        // The demo's default group has members: an accepted page lists them.
        QCOMPARE(answer.second > 0, code == 0);
    }

    // The list is the group's complete list: who is not named leaves, an
    // empty list empties it; a person of another group or an unknown one
    // refuses the whole list.
    void memberLists()
    {
        TelvarAddAttendanceGroupRequestMessage add;
        add.setName("Visitors");
        TelvarAddAttendanceGroupResponseMessage added;
        QCOMPARE(send(m_admin, add, &added), 0);
        const int id = added.get_id();
        std::vector<int> free;
        // One person already in group 2, needed below for a list that must be refused; 0 means
        // none found yet.
        int ofOffice = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
                const SimAttendanceMember *m =
                        store.table<SimAttendanceMember>(simcollection::kAttendanceMember).find(p.get_id());
                // Three are needed, so that the one in the middle can be dropped and the two
                // around it must stay.
                if (!m && free.size() < 3)
                    free.push_back(p.get_id());
                // The test for 0 keeps the first such person and passes over the later ones.
                if (m && m->get_attendance_group_id() == 2 && !ofOffice)
                    ofOffice = p.get_id();
            });
        });
        QCOMPARE(int(free.size()), 3);
        QVERIFY(ofOffice > 0);
        // Sends the ids as the whole new list of the group; the group itself is fixed by the
        // capture.
        auto setList = [&](std::vector<int> ids) {
            TelvarSetAttendanceArchiveRequestMessage req;
            req.set_attendance_group_id(id);
            req.setArchiveList(ids);
            return send<TelvarSetAttendanceArchiveResponseMessage>(m_admin, req);
        };
        // Reads the store and not a member page, so the check does not depend on paging. The ids
        // come in the table's order, the same in which free was collected, which is why the
        // vectors can be compared directly.
        auto members = [&] {
            std::vector<int> ids;
            m_fixture->sim().runStore([&](SimStore &store) {
                store.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
                    if (m.get_attendance_group_id() == id)
                        ids.push_back(m.get_id());
                });
            });
            return ids;
        };
        QCOMPARE(setList(free), 0);
        QCOMPARE(members(), free);
        // Leaving free[1] out is the whole removal: no request takes a single person out.
        QCOMPARE(setList({free[0], free[2]}), 0);
        QCOMPARE(members(), (std::vector<int>{free[0], free[2]}));
        const QByteArray before = stored();
        // free[1] was dropped just above and could join again, and it stands before the bad id. If
        // the list were taken person by person, it would be back in the group and the snapshot
        // would differ.
        QCOMPARE(setList({free[1], ofOffice}), int(TelvarError::AttendanceMemberInOtherGroup));
        QCOMPARE(setList({free[1], 987654}), int(TelvarError::AttendanceMemberUnknown));
        // No persons are named, so the unknown group is the only thing left to refuse.
        TelvarSetAttendanceArchiveRequestMessage unknownGroup;
        unknownGroup.set_attendance_group_id(9999);
        QCOMPARE((send<TelvarSetAttendanceArchiveResponseMessage>(m_admin, unknownGroup)),
                 int(TelvarError::AttendanceGroupUnknown));
        QCOMPARE(stored(), before);
        // An empty list is a valid order to remove everyone, not a missing parameter.
        QCOMPARE(setList({}), 0);
        QVERIFY(members().empty());
    }

    void offeredChannels_data()
    {
        // A keyword, not a channel: the uids come from the running store, so offeredChannels looks
        // them up when it handles the row.
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("code");
        QTest::newRow("face camera") << "face camera" << 0;
        QTest::newRow("access terminal") << "terminal" << int(TelvarError::AttendancePointChannelNotOffered);
        QTest::newRow("plain camera") << "plain camera" << int(TelvarError::AttendancePointChannelNotOffered);
        QTest::newRow("already a point") << "used" << int(TelvarError::AttendancePointExists);
        QTest::newRow("unknown channel") << "unknown" << int(TelvarError::AttendancePointChannelUnknown);
        QTest::newRow("unknown group") << "unknown group" << int(TelvarError::AttendancePointGroupUnknown);
        // A point without any group is refused with the same code as one that names an unknown
        // group.
        QTest::newRow("no group") << "no group" << int(TelvarError::AttendancePointGroupUnknown);
        QTest::newRow("switch 3") << "switch 3" << int(TelvarError::AttendanceSwitchInvalid);
    }

    // Which channels may become points; each refusal stores nothing.
    void offeredChannels()
    {
        QFETCH(QString, which);
        QFETCH(int, code);
        // Starts from a request that would be accepted, and each branch below spoils one thing, so
        // the code can be traced to it. The face camera row matches no branch and sends the
        // request as it is.
        ST_MSGAttendanceMapDeviceStrategy p = pointOf(channelOf("Gate Lane In"), {2});
        if (which == QLatin1String("terminal")) {
            p.set_dev_chn_uid(channelWhere([](SimStore &, const TelvarDevice &d, const TelvarChannel &) {
                return d.get_device_type_id() == 104;
            }));
        } else if (which == QLatin1String("plain camera")) {
            // Asks the simulator's own offersPoint, so the row takes the first free channel that
            // it rules out.
            p.set_dev_chn_uid(channelWhere([](SimStore &store, const TelvarDevice &d, const TelvarChannel &c) {
                return !simattendance::offersPoint(store, c);
            }));
        } else if (which == QLatin1String("used")) {
            // Looked up by device name, because channelWhere passes over channels that are already
            // points.
            p.set_dev_chn_uid(channelOf("Library Entrance"));
        } else if (which == QLatin1String("unknown")) {
            p.set_dev_chn_uid("no#such#channel");
        } else if (which == QLatin1String("unknown group")) {
            // Group 2 exists and 9999 does not: one unknown id is enough to refuse the whole
            // point.
            p.set_attendance_group_ids({2, 9999});
        } else if (which == QLatin1String("no group")) {
            p.set_attendance_group_ids({});
        } else if (which == QLatin1String("switch 3")) {
            p.set_enable_state(3);
        }
        // An empty uid means that a lookup found nothing. It has to fail here, as a refusal
        // further down could otherwise have the wrong cause.
        QVERIFY(!p.get_dev_chn_uid().empty());
        const QByteArray before = stored();
        QCOMPARE(addPoint(m_admin, p), code);
        if (code) {
            QCOMPARE(stored(), before);
            return;
        }
        // Only the accepted row gets here; its point is removed so that the channel is free again
        // for pointLife.
        TelvarDelAttendanceMapDeviceStrategyRequestMessage del;
        del.addDevChnUID(p.get_dev_chn_uid());
        QCOMPARE((send<TelvarDelAttendanceMapDeviceStrategyResponseMessage>(m_admin, del)), 0);
        QCOMPARE(stored(), before);
    }

    // Add, edit and delete several at once; a delete naming a channel that
    // is no point deletes none; the seeded points are listed in uid order.
    void pointLife()
    {
        TelvarGetAttendanceMapDeviceStrategyResponseMessage listed;
        QCOMPARE(send(m_admin, TelvarGetAttendanceMapDeviceStrategyRequestMessage(), &listed), 0);
        const int seeded = int(listed.get_strategies().size());
        // Holds only if the tests before this one removed their points.
        QCOMPARE(seeded, 2);
        const std::string a = channelOf("Gate Lane In");
        const std::string b = channelOf("Staff Door Panel");
        // Group 2 is named twice; the list read back below must be {2, 3}.
        QCOMPARE(addPoint(m_admin, pointOf(a, {2, 2, 3})), 0);
        QCOMPARE(addPoint(m_admin, pointOf(b, {1}, 1)), 0);
        TelvarSetAttendanceMapDeviceStrategyRequestMessage set;
        // Changes both the groups and the state of b, from {1} and 1 to {3} and 2, so the values
        // read back show that the edit replaced both.
        set.setAttendanceMapDeviceStrategy(pointOf(b, {3}, 2));
        QCOMPARE((send<TelvarSetAttendanceMapDeviceStrategyResponseMessage>(m_admin, set)), 0);
        // A channel that exists but is no point: an edit is refused and does not create one.
        set.setAttendanceMapDeviceStrategy(pointOf(channelOf("Canteen Face Camera"), {3}));
        QCOMPARE((send<TelvarSetAttendanceMapDeviceStrategyResponseMessage>(m_admin, set)),
                 int(TelvarError::AttendancePointUnknown));
        QCOMPARE(send(m_admin, TelvarGetAttendanceMapDeviceStrategyRequestMessage(), &listed), 0);
        QCOMPARE(int(listed.get_strategies().size()), seeded + 2);
        // Compares each uid with the one before it, hence the start at 1. The strict comparison
        // also rules out a channel listed twice.
        for (size_t i = 1; i < listed.get_strategies().size(); ++i)
            QVERIFY(listed.get_strategies()[i - 1].get_dev_chn_uid() < listed.get_strategies()[i].get_dev_chn_uid());
        for (const auto &p : listed.get_strategies()) {
            if (p.get_dev_chn_uid() == a)
                QCOMPARE(p.get_attendance_group_ids(), (std::vector<int>{2, 3}));
            if (p.get_dev_chn_uid() == b) {
                QCOMPARE(p.get_attendance_group_ids(), std::vector<int>{3});
                QCOMPARE(p.get_enable_state(), 2);
            }
        }
        const QByteArray before = stored();
        TelvarDelAttendanceMapDeviceStrategyRequestMessage del;
        // The real point is named before the channel that is none, so a delete that worked entry
        // by entry would already have removed it.
        del.addDevChnUID(a);
        del.addDevChnUID(channelOf("Canteen Face Camera"));
        QCOMPARE((send<TelvarDelAttendanceMapDeviceStrategyResponseMessage>(m_admin, del)),
                 int(TelvarError::AttendancePointUnknown));
        QCOMPARE(stored(), before);
        // A new request is needed, since del still carries the uid that had it refused.
        TelvarDelAttendanceMapDeviceStrategyRequestMessage both;
        both.addDevChnUID(a);
        both.addDevChnUID(b);
        QCOMPARE((send<TelvarDelAttendanceMapDeviceStrategyResponseMessage>(m_admin, both)), 0);
        QCOMPARE(send(m_admin, TelvarGetAttendanceMapDeviceStrategyRequestMessage(), &listed), 0);
        QCOMPARE(int(listed.get_strategies().size()), seeded);
    }

    // A user lists, adds and deletes points only on the channels they see.
    void pointsOutOfScope()
    {
        m_fixture->sim().runStore([&](SimStore &store) {
            // Works on a copy of the role and writes it back with update. With the configuration
            // right added before the login, what is refused below is refused for the channel and
            // not for a missing privilege.
            TelvarRole role = *store.table<TelvarRole>(simcollection::kRole).find(5);
            role.menu_privilege_ids.push_back(FunctionAttendanceConfig);
            store.table<TelvarRole>(simcollection::kRole).update(role);
        });
        const int supervisor = m_fixture->login(QStringLiteral("supervisor"));
        QVERIFY(supervisor > 0);
        std::string unseen;
        int seenPoints = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            const TelvarUser *user = store.table<TelvarUser>(simcollection::kUser).find(5);
            QVERIFY(user);
            // The same scope class the simulator offers, built for this user, so the expected
            // values follow the demo data and need no fixed list of channels.
            const SimScope scope = SimScope::ofUser(store, *user);
            store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
                // scope.channel gives a nonzero result for a channel outside the scope, so the
                // plain call picks an unseen one and the negated call further down counts the seen
                // ones. The channel must also be free and offered, which leaves the scope as the
                // only ground for a refusal.
                if (unseen.empty() && scope.channel(c.get_channel_uid()) && simattendance::offersPoint(store, c)
                    && !simattendance::pointOfChannel(store, c.get_channel_uid()))
                    unseen = c.get_channel_uid();
            });
            store.table<SimAttendancePoint>(simcollection::kAttendancePoint).forEach([&](const SimAttendancePoint &p) {
                if (!scope.channel(p.get_point().get_dev_chn_uid()))
                    ++seenPoints;
            });
        });
        QVERIFY(!unseen.empty());
        const QByteArray before = stored();
        // The answer is the one for a channel that does not exist, so it does not tell the user
        // that the channel is there.
        QCOMPARE(addPoint(supervisor, pointOf(unseen, {2})), int(TelvarError::AttendancePointChannelUnknown));
        TelvarGetAttendanceMapDeviceStrategyResponseMessage listed;
        QCOMPARE(send(supervisor, TelvarGetAttendanceMapDeviceStrategyRequestMessage(), &listed), 0);
        // The points outside the scope are left out of the list without an error.
        QCOMPARE(int(listed.get_strategies().size()), seenPoints);
        // With fewer than two points in view, at least one of the two named below is hidden, and
        // that must refuse the delete for both. A user who sees them both could really delete
        // them, so the request is not sent then.
        if (seenPoints < 2) {
            TelvarDelAttendanceMapDeviceStrategyRequestMessage del;
            del.addDevChnUID(channelOf("Library Entrance"));
            del.addDevChnUID(channelOf("Office Turnstile A"));
            QCOMPARE((send<TelvarDelAttendanceMapDeviceStrategyResponseMessage>(supervisor, del)),
                     int(TelvarError::AttendancePointUnknown));
        }
        QCOMPARE(stored(), before);
    }

    void holidays_data()
    {
        QTest::addColumn<TelvarAttendanceHoliday>("holiday");
        QTest::addColumn<int>("code");
        // Start and end may be equal, which makes a holiday of one day; only an end before the
        // start is refused.
        QTest::newRow("one day") << holidayOf("Spring", "2024-05-01 00:00:00", "2024-05-01 00:00:00") << 0;
        QTest::newRow("over the year's end") << holidayOf("Turn", "2024-12-30 00:00:00", "2025-01-02 00:00:00") << 0;
        QTest::newRow("end before start") << holidayOf("Back", "2024-05-02 00:00:00", "2024-05-01 00:00:00")
                                          << int(TelvarError::AttendanceEndBeforeStart);
        // The time of day is required even though each accepted row has it at midnight.
        QTest::newRow("date without time") << holidayOf("Short", "2024-05-01", "2024-05-02 00:00:00")
                                           << int(TelvarError::AttendanceDateInvalid);
        // The text has the right form, but February 2024 has 29 days, so the check must go by the
        // calendar and not just by the pattern.
        QTest::newRow("no such day") << holidayOf("Odd", "2024-02-30 00:00:00", "2024-03-01 00:00:00")
                                     << int(TelvarError::AttendanceDateInvalid);
        QTest::newRow("empty name") << holidayOf("", "2024-05-01 00:00:00", "2024-05-01 00:00:00")
                                    << int(TelvarError::AttendanceNameInvalid);
        QTest::newRow("special character") << holidayOf("A<b>", "2024-05-01 00:00:00", "2024-05-01 00:00:00")
                                           << int(TelvarError::AttendanceNameInvalid);
    }

    // A holiday as an add and a set; a refusal stores nothing, an accepted
    // one is deleted again (an unknown id in the delete keeps it).
    void holidays()
    {
        QFETCH(TelvarAttendanceHoliday, holiday);
        QFETCH(int, code);
        const QByteArray before = stored();
        TelvarAddAttendanceHolidaysRequestMessage add;
        add.setAttendanceHoliday(holiday);
        TelvarAddAttendanceHolidaysResponseMessage added;
        QCOMPARE(send(m_admin, add, &added), code);
        // Only a refused row is sent with id 1; the set must then give the same code as the add.
        // For an accepted row the id is replaced below before anything is sent, so holiday 1 stays
        // as it was.
        holiday.set_id(1);
        TelvarSetAttendanceHolidaysRequestMessage set;
        set.setAttendanceHoliday(holiday);
        if (code) {
            QCOMPARE((send<TelvarSetAttendanceHolidaysResponseMessage>(m_admin, set)), code);
            QCOMPARE(stored(), before);
            return;
        }
        // The content is known to be good from the add, so the unknown id alone explains the
        // refusal.
        holiday.set_id(9999);
        set.setAttendanceHoliday(holiday);
        QCOMPARE((send<TelvarSetAttendanceHolidaysResponseMessage>(m_admin, set)),
                 int(TelvarError::AttendanceHolidayUnknown));
        TelvarDelAttendanceHolidaysRequestMessage del;
        // The new holiday is named first and must still be there afterwards: the delete that
        // follows succeeds only if this one removed nothing.
        del.setListID({added.get_id(), 9999});
        QCOMPARE((send<TelvarDelAttendanceHolidaysResponseMessage>(m_admin, del)),
                 int(TelvarError::AttendanceHolidayUnknown));
        del.setListID({added.get_id()});
        QCOMPARE((send<TelvarDelAttendanceHolidaysResponseMessage>(m_admin, del)), 0);
        QCOMPARE(stored(), before);
    }
};

// Builds a main with a QCoreApplication: the waits and posted events above need an event loop, but
// no display. The moc include after it is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_SimAttendanceConfig)
#include "tst_simattendanceconfig.moc"
