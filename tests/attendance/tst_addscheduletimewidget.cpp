// The time-segment picker and the colour legend, as the operator uses them:
// ticking a rule unticks the rules it meets (touching ends meet, a rule
// over midnight in two ranges), OK hands out one list per offered day, the
// rules listed with their times; the palette, a swatch's dot and name, and
// the legend's rows.

#include "attendance/addscheduletimewidget.h"
#include "attendance/attendancecolors.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/attendancemessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

struct Rule
{
    const char *name;
    int in;
    int out;
    int outMax;
};

} // namespace

class tst_AddScheduleTimeWidget : public QObject
{
    Q_OBJECT

private:
    // The rules of the list, by name, as the server and the manager hold them.
    void useRules(const std::vector<Rule> &rules)
    {
        TelvarGetAttendanceTimeRuleResponseMessage listed;
        QCOMPARE(DAX_SendReqAndRecvResp(m_raw, TelvarGetAttendanceTimeRuleRequestMessage(), listed), 0);
        TelvarDelAttendanceTimeRuleRequestMessage del;
        for (const TelvarAttendanceTime &r : listed.get_time_rules())
            del.addID(r.get_id());
        if (!del.get_list_id().empty()) {
            TelvarDelAttendanceTimeRuleResponseMessage done;
            QCOMPARE(DAX_SendReqAndRecvResp(m_raw, del, done), 0);
        }
        for (const Rule &rule : rules) {
            TelvarAttendanceTime r;
            r.set_time_name(rule.name);
            r.set_clock_in_time(rule.in);
            r.set_clock_out_time(rule.out);
            r.set_clock_out_time_max(rule.outMax);
            r.set_show_color(3);
            TelvarAddAttendanceTimeRuleRequestMessage add;
            add.setAttendanceTimeInfo(r);
            TelvarAddAttendanceTimeRuleResponseMessage added;
            QCOMPARE(DAX_SendReqAndRecvResp(m_raw, add, added), 0);
        }
        bool fresh = false;
        DAXClientAttendanceManager::instance()->initAttendanceTimeRule(this, [&] { fresh = true; });
        QVERIFY(KelvaneTest::waitUntil([&] { return fresh; }));
        QCOMPARE(DAXClientAttendanceManager::instance()->getAttendanceTimeRuleList().size(), rules.size());
    }
    QListWidget *list() const { return m_picker->findChild<QListWidget *>(QStringLiteral("listWidget")); }
    QListWidgetItem *item(const char *prefix) const
    {
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->text().startsWith(QLatin1String(prefix)))
                return list()->item(i);
        return nullptr;
    }
    // A click on the row's check box, as the operator ticks it.
    void tick(QListWidgetItem *it)
    {
        QVERIFY(it);
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        Q_EMIT list()->itemClicked(it);
    }
    QString tip() const
    {
        auto *label = m_picker->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        return label && label->isVisible() ? label->text() : QString();
    }
    void reopen()
    {
        m_picker->close();
        m_picker->setDayCount(7);
        m_picker->showZNDialog();
    }

    std::unique_ptr<SimFixture> m_fixture;
    int m_raw = 0;
    QWidget *m_host = nullptr;
    AddScheduleTimeWidget *m_picker = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        KelvaneTest::initTestEnvironment();
        m_fixture = std::make_unique<SimFixture>();
        m_raw = m_fixture->startSignedIn();
        QVERIFY2(m_raw > 0, qPrintable(m_fixture->error()));
        m_host = new QWidget;
        m_host->resize(600, 600);
        m_host->show();
        m_picker = new AddScheduleTimeWidget(m_host);
    }

    void cleanupTestCase()
    {
        delete m_host;
        m_fixture.reset();
    }

    // 08:00-12:00 with a clock-out window of 30 ends at 12:30, where
    // 12:30-17:00 begins: they meet.
    void touchingRulesMeet()
    {
        useRules({{"Morning", 480, 720, 30}, {"Afternoon", 750, 1020, 0}, {"Evening", 1140, 1440, 0}});
        reopen();
        QCOMPARE(list()->count(), 3);
        QCOMPARE(item("Evening")->text(), QStringLiteral("Evening (19:00~24:00)"));
        tick(item("Morning"));
        QCOMPARE(tip(), QString());
        tick(item("Evening"));
        QCOMPARE(item("Morning")->checkState(), Qt::Checked);
        tick(item("Afternoon"));
        QCOMPARE(item("Morning")->checkState(), Qt::Unchecked);
        QCOMPARE(item("Evening")->checkState(), Qt::Checked);
        QCOMPARE(tip(), AppLanguageTr::translate("TK_SelectScheduleTimeConflict"));
    }

    void overnightRanges_data()
    {
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::addColumn<int>("outMax");
        QTest::addColumn<bool>("meets");
        QTest::newRow("07:00-09:00 meets 06:00+60") << 420 << 540 << 0 << true;
        QTest::newRow("07:01-09:00 does not") << 421 << 540 << 0 << false;
        QTest::newRow("21:00-21:59 does not") << 1260 << 1319 << 0 << false;
        QTest::newRow("21:00-22:00 meets") << 1260 << 1320 << 0 << true;
    }

    // A night rule 22:00-06:00 with a clock-out window of 60 holds
    // [1320, 1440] and [0, 420]. A click on an unticked row's text (which
    // does not tick it) unticks what it meets as well.
    void overnightRanges()
    {
        QFETCH(int, in);
        QFETCH(int, out);
        QFETCH(int, outMax);
        QFETCH(bool, meets);
        useRules({{"Night", 1320, 360, 60}, {"Other", in, out, outMax}});
        reopen();
        tick(item("Night"));
        Q_EMIT list()->itemClicked(item("Other")); // clicked, not ticked
        QCOMPARE(item("Night")->checkState(), meets ? Qt::Unchecked : Qt::Checked);
        QCOMPARE(item("Other")->checkState(), Qt::Unchecked);
    }

    // With seven days offered and day 3 ticked, OK hands out seven lists:
    // day 3 holds every ticked rule, stamped with its day.
    void okHandsOutEveryOfferedDay()
    {
        useRules({{"Early", 360, 600, 0}, {"Late", 840, 1200, 0}});
        reopen();
        tick(item("Early"));
        tick(item("Late"));
        auto *day3 = m_picker->findChild<QCheckBox *>(QStringLiteral("checkBox_3"));
        QTest::mouseClick(day3, Qt::LeftButton);
        QVERIFY(day3->isChecked());
        QVERIFY(m_picker->findChild<QCheckBox *>(QStringLiteral("checkBox_8"))->isHidden());
        QSignalSpy chosen(m_picker, &AddScheduleTimeWidget::sendAddScheduleTime);
        QTest::mouseClick(m_picker->findChild<QPushButton *>(QStringLiteral("surePushButton")), Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QVERIFY(!m_picker->isVisible());
        const auto days = chosen.first().first().value<ScheduleTimeRuleVec>();
        QCOMPARE(int(days.size()), 7);
        for (size_t d = 0; d < days.size(); ++d)
            QCOMPARE(days[d].empty(), d != 2);
        QCOMPARE(int(days[2].size()), 2);
        QCOMPARE(days[2][0].day, 3);
        QCOMPARE(days[2][0].clock_in_time, 360);
        QCOMPARE(days[2][1].day, 3);
        QCOMPARE(days[2][1].clock_out_time, 1200);
        // Opened again, nothing is ticked.
        reopen();
        QCOMPARE(item("Early")->checkState(), Qt::Unchecked);
        QVERIFY(!day3->isChecked());
    }

    void paletteAndLegend()
    {
        QCOMPARE(getAttendanceShowColor(5), QColor(QStringLiteral("#1FA193")));
        QCOMPARE(getAttendanceShowColor(1), QColor(QStringLiteral("#872C13")));
        QCOMPARE(getAttendanceShowColor(7), QColor(QStringLiteral("#A11F7E")));
        QVERIFY(!getAttendanceShowColor(0).isValid());
        QVERIFY(!getAttendanceShowColor(8).isValid());

        ShiftColorItemWidget swatch;
        swatch.resize(120, 34);
        swatch.setColor(9);
        QVERIFY(swatch.findChild<QLabel *>(QStringLiteral("colorLabel"))->styleSheet().contains(QStringLiteral("rgb(0, 0, 0)")));
        swatch.setColor(5);
        QVERIFY(swatch.findChild<QLabel *>(QStringLiteral("colorLabel"))->styleSheet().contains(QStringLiteral("rgb(31, 161, 147)")));
        swatch.setName(QStringLiteral("Day"));
        QCOMPARE(swatch.findChild<QLabel *>(QStringLiteral("shitfLabel"))->text(), QStringLiteral("Day"));
        const QString longName(60, QLatin1Char('W'));
        swatch.setName(longName);
        const QString shown = swatch.findChild<QLabel *>(QStringLiteral("shitfLabel"))->text();
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(shown.size() < longName.size());

        ShitfColorListWidget legend(m_host);
        legend.addColorItem(1, QStringLiteral("One"));
        legend.addColorItem(2, QStringLiteral("Two"));
        QCOMPARE(legend.colorItemCount(), 2);
        const auto names = [&] {
            QStringList out;
            for (QLabel *l : legend.findChildren<QLabel *>(QStringLiteral("shitfLabel")))
                out << l->text();
            return out;
        };
        QCOMPARE(names(), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
        legend.clearColorItems();
        QCOMPARE(legend.colorItemCount(), 0);
        QVERIFY(names().isEmpty());
        legend.addColorItem(3, QStringLiteral("Three"));
        QCOMPARE(names(), QStringList{QStringLiteral("Three")});
        // Switching to another window closes it; its rows stay for the next showing.
        legend.show();
        QVERIFY(legend.isVisible());
        QEvent deactivated(QEvent::WindowDeactivate);
        QApplication::sendEvent(&legend, &deactivated);
        QVERIFY(!legend.isVisible());
        QCOMPARE(legend.colorItemCount(), 1);
    }
};

QTEST_MAIN(tst_AddScheduleTimeWidget)
#include "tst_addscheduletimewidget.moc"
