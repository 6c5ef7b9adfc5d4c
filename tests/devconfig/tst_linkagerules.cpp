// The linkage page's rules without widgets: timer texts and weekday bits,
// defence ranges and the grid's, repeated actions, port masks, the child
// types of alarm codes and what counts as an unsaved change.

#include "clientlib/widgets/scheduletime.h"
#include "devconfig/linkage/linkagerules.h"

#include <QtCore/QTime>
#include <QtTest/QtTest>

namespace {

TelvarAlarmLinkageAction action(const char *uid, const char *sub, int preset, int ports, int seconds)
{
    TelvarAlarmLinkageAction a;
    a.channel_uid = uid;
    a.sub_channel_uid = sub;
    if (preset != linkage::kUnset) {
        a.ptz_operate_type = linkage::kPtzGoToPreset;
        a.ptz_action_id = preset;
    }
    a.io_port = ports;
    a.io_interval_time = seconds;
    return a;
}

} // namespace

class tst_LinkageRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timerTexts_data();
    void timerTexts();
    void weekdayBits_data();
    void weekdayBits();
    void defenceRanges_data();
    void defenceRanges();
    void repeatedActions_data();
    void repeatedActions();
    void portMasks_data();
    void portMasks();
    void childTypes_data();
    void childTypes();
    void childrenOffered_data();
    void childrenOffered();
    void childCodes_data();
    void childCodes();
    void whatCountsAsChanged();
};

void tst_LinkageRules::timerTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    QTest::newRow("morning") << "07-05" << QTime(7, 5);
    QTest::newRow("midnight") << "00-00" << QTime(0, 0);
    QTest::newRow("last minute") << "23-59" << QTime(23, 59);
    QTest::newRow("colon is no timer text") << "07:05" << QTime();
    QTest::newRow("hour 24") << "24-00" << QTime();
}

void tst_LinkageRules::timerTexts()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    QCOMPARE(linkage::timerTime(text), time);
    if (time.isValid())
        QCOMPARE(linkage::timerText(time), text);
}

void tst_LinkageRules::weekdayBits_data()
{
    QTest::addColumn<QString>("days"); // Monday first, "x" ticked
    QTest::addColumn<int>("bits");
    QTest::newRow("none") << "......." << 0;
    QTest::newRow("Monday is bit 0") << "x......" << 1;
    QTest::newRow("Sunday is bit 6") << "......x" << 64;
    QTest::newRow("working week") << "xxxxx.." << 31;
    QTest::newRow("all") << "xxxxxxx" << 127;
}

void tst_LinkageRules::weekdayBits()
{
    QFETCH(QString, days);
    QFETCH(int, bits);
    std::array<bool, 7> ticked{};
    for (int i = 0; i < 7; ++i)
        ticked[size_t(i)] = days.at(i) == QLatin1Char('x');
    QCOMPARE(linkage::weekdayBits(ticked), bits);
    QCOMPARE(linkage::weekdaysOf(bits), ticked);
}

void tst_LinkageRules::defenceRanges_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("endText");
    QTest::newRow("whole Sunday") << 0 << 0 << 86400 << "00-00" << "24-00";
    QTest::newRow("Saturday evening to midnight") << 6 << 64800 << 86400 << "18-00" << "24-00";
    QTest::newRow("half hours") << 3 << 30600 << 32400 << "08-30" << "09-00";
}

void tst_LinkageRules::defenceRanges()
{
    QFETCH(int, day);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, startText);
    QFETCH(QString, endText);
    ScheduleTimeParam param;
    param.setScheduleTimeList({ScheduleTime(day, quint32(start), quint32(end))});
    const auto records = linkage::defenceTimesOf(param);
    QCOMPARE(int(records.size()), 1);
    QCOMPARE(records.front().get_week_day(), day);
    QCOMPARE(QString::fromStdString(records.front().get_start_time()), startText);
    QCOMPARE(QString::fromStdString(records.front().get_end_time()), endText);
    QCOMPARE(linkage::scheduleOf(records), param);
}

void tst_LinkageRules::repeatedActions_data()
{
    QTest::addColumn<QList<TelvarAlarmLinkageAction>>("actions");
    QTest::addColumn<bool>("repeated");
    const int unset = linkage::kUnset;
    QTest::newRow("one action") << QList<TelvarAlarmLinkageAction>{action("a#1", "", 2, unset, unset)} << false;
    QTest::newRow("same camera and preset")
            << QList<TelvarAlarmLinkageAction>{action("a#1", "", 2, unset, unset), action("a#1", "", 2, unset, unset)}
            << true;
    QTest::newRow("same camera, other preset")
            << QList<TelvarAlarmLinkageAction>{action("a#1", "", 2, unset, unset), action("a#1", "", 3, unset, unset)}
            << false;
    QTest::newRow("same outputs, other durations")
            << QList<TelvarAlarmLinkageAction>{action("dev", "", unset, 5, 3), action("dev", "", unset, 5, 30)} << true;
    QTest::newRow("other child of one host")
            << QList<TelvarAlarmLinkageAction>{action("host#1", "7", unset, 1, 3), action("host#1", "8", unset, 1, 3)}
            << false;
    // Keys joined without a mark would take "a#1"+"12" for "a#11"+"2".
    QTest::newRow("uid and preset that run together")
            << QList<TelvarAlarmLinkageAction>{action("a#1", "", 12, unset, unset), action("a#11", "", 2, unset, unset)}
            << false;
}

void tst_LinkageRules::repeatedActions()
{
    QFETCH(QList<TelvarAlarmLinkageAction>, actions);
    QFETCH(bool, repeated);
    QCOMPARE(linkage::hasRepeatedActions(std::vector<TelvarAlarmLinkageAction>(actions.begin(), actions.end())),
             repeated);
}

void tst_LinkageRules::portMasks_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QVector<int>>("ports");
    QTest::newRow("ports 1 and 3") << 5 << QVector<int>{1, 3};
    QTest::newRow("port 16") << 0x8000 << QVector<int>{16};
    QTest::newRow("bit 16 ignored") << (0x10000 | 2) << QVector<int>{2};
    QTest::newRow("unset") << linkage::kUnset << QVector<int>{};
}

void tst_LinkageRules::portMasks()
{
    QFETCH(int, mask);
    QFETCH(QVector<int>, ports);
    QCOMPARE(linkage::portsFromMask(mask), ports);
    QCOMPARE(linkage::maskOfPorts(ports), mask == linkage::kUnset ? 0 : (mask & 0xffff));
}

void tst_LinkageRules::childTypes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("child");
    QTest::newRow("2501 door contact") << 2501 << 1;
    QTest::newRow("2506") << 2506 << 6;
    QTest::newRow("2536 emergency button") << 2536 << 7;
    QTest::newRow("2510") << 2510 << 10;
    QTest::newRow("2511 skips 11") << 2511 << 12;
    QTest::newRow("2513") << 2513 << 15;
    QTest::newRow("2532 every child") << 2532 << linkage::kEveryChild;
    QTest::newRow("motion: no child alarm") << 201 << -1;
    QTest::newRow("2514: none") << 2514 << -1;
}

void tst_LinkageRules::childTypes()
{
    QFETCH(int, code);
    QFETCH(int, child);
    QCOMPARE(linkage::childDeviceTypeOf(code), child);
}

void tst_LinkageRules::childrenOffered_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("devType");
    QTest::addColumn<bool>("offered");
    QTest::newRow("2501 offers a door contact") << 2501 << 1 << true;
    QTest::newRow("2501 not a smoke detector") << 2501 << 2 << false;
    QTest::newRow("2511 offers type 12") << 2511 << 12 << true;
    QTest::newRow("2511 not type 11") << 2511 << 11 << false;
    QTest::newRow("2537 offers a wired zone") << 2537 << 7 << true;
    QTest::newRow("2532 offers every child") << 2532 << 14 << true;
    QTest::newRow("motion offers no child") << 201 << 1 << false;
}

void tst_LinkageRules::childrenOffered()
{
    QFETCH(int, code);
    QFETCH(int, devType);
    QFETCH(bool, offered);
    QCOMPARE(linkage::childOffered(devType, linkage::childDeviceTypeOf(code)), offered);
}

void tst_LinkageRules::childCodes_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("code");
    QTest::newRow("first child of a host") << QStringLiteral("001002#17") << 1 << QStringLiteral("001002#17#1");
    QTest::newRow("third child") << QStringLiteral("001#5") << 3 << QStringLiteral("001#5#3");
}

void tst_LinkageRules::childCodes()
{
    QFETCH(QString, host);
    QFETCH(int, n);
    QFETCH(QString, code);
    QCOMPARE(linkage::childNodeUid(host, n), code);
    // Below the host, where the tree places a code of three parts.
    QCOMPARE(code.section(QLatin1Char('#'), 0, 1), host);
}

void tst_LinkageRules::whatCountsAsChanged()
{
    ST_MSGAlarmLinkageStrategy stored = linkage::newStrategy(QStringLiteral("S"));
    stored.ptz_actions.push_back(action("a#1", "", 2, linkage::kUnset, linkage::kUnset));
    ST_MSGAlarmLinkageStrategy shown = stored;
    // Hidden switches the editor passes through do not count.
    shown.enable_trigger_alarm = linkage::kOn;
    shown.enable_app_push_strategy = linkage::kOn;
    QVERIFY(linkage::sameActions(shown, stored));
    // Nor a mail choice while mail is off.
    shown.email_strategy_id = 4;
    QVERIFY(linkage::sameActions(shown, stored));
    shown.enable_email_strategy = linkage::kOn;
    QVERIFY(!linkage::sameActions(shown, stored));
    shown = stored;
    shown.ptz_actions.front().ptz_action_id = 3;
    QVERIFY(!linkage::sameActions(shown, stored));
    shown = stored;
    // An unset switch reads as off.
    shown.enable_io_action = linkage::kUnset;
    QVERIFY(linkage::sameActions(shown, stored));
    ST_MSGAlarmLinkageStrategy trigger = stored;
    QVERIFY(linkage::sameTrigger(trigger, stored));
    trigger.alarm_type = 202;
    QVERIFY(!linkage::sameTrigger(trigger, stored));
    auto times = stored.get_defence_times();
    QVERIFY(linkage::sameDefence(times, stored.get_defence_times()));
    times.back().end_time = "23-30";
    QVERIFY(!linkage::sameDefence(times, stored.get_defence_times()));
}

Q_DECLARE_METATYPE(TelvarAlarmLinkageAction)

QTEST_GUILESS_MAIN(tst_LinkageRules)
#include "tst_linkagerules.moc"
