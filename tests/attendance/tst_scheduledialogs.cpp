// The shift editor and the group day schedule against the demo simulator,
// driven as a user does: a rotation shift built in the week table from the
// time-segment picker and saved with the dialog's OK; a picked rule meeting
// one the day holds asked about, cancelled and confirmed; a delete question
// cancelled and a conflict confirmed after it, which leaves the shift on the
// server; a shift in use refused deletion; a group's schedule added, then set
// by the id the server holds; OK refused while a group's schedule could not
// be read; the copy to other groups with one group's write failing.

#include "attendance/addscheduletimewidget.h"
#include "attendance/classessetttabwidget.h"
#include "attendance/classessettwidget.h"
#include "attendance/copytoattendancegroupwidget.h"
#include "attendance/dailyschedulingwidget.h"
#include "attendance/scheduletimetable.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/attendancemessages.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/simfaults.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <optional>

class tst_ScheduleDialogs : public QObject
{
    Q_OBJECT

private:
    template<class T>
    T *child(QWidget *in, const char *name) const
    {
        T *w = in->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning() << "no" << name;
        return w;
    }
    QListWidget *shifts() const { return child<QListWidget>(m_editor, "listWidget"); }
    ScheduleTimeTable *table() const { return child<ScheduleTimeTable>(m_editor, "scheduleTimeWidget"); }
    QString tip(QWidget *of) const
    {
        auto *label = of->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        return label && label->isVisible() ? label->text() : QString();
    }
    void click(QWidget *in, const char *name) { QTest::mouseClick(child<QPushButton>(in, name), Qt::LeftButton); }
    void clickShift(int row)
    {
        QListWidget *l = shifts();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }
    int rowOf(const QString &text) const
    {
        for (int i = 0; i < shifts()->count(); ++i)
            if (shifts()->item(i)->text() == text)
                return i;
        return -1;
    }
    // Answers the open question of a message dialog.
    bool answer(ZNMessageDialog *dialog, bool confirm)
    {
        if (!KelvaneTest::waitUntil([&] { return dialog->isVisible(); }))
            return false;
        QTest::mouseClick(dialog->findChild<QPushButton *>(confirm ? QStringLiteral("pushButtonConfirm")
                                                                   : QStringLiteral("pushButtonCancel")),
                          Qt::LeftButton);
        return !dialog->isVisible();
    }
    // Opens the dialog on the shift tab with the server's shifts listed.
    bool open()
    {
        m_dialog->showShiftDialog();
        return KelvaneTest::waitUntil([&] { return !m_editor->isBusy() && shifts()->count() >= 2; }, 10000);
    }
    // The picker's choice: the rules named ticked for the days named.
    void pick(const QStringList &rules, const QList<int> &days)
    {
        click(m_editor, "addTimePushButton");
        AddScheduleTimeWidget *picker = m_editor->picker();
        QVERIFY(picker && picker->isVisible());
        auto *list = picker->findChild<QListWidget *>(QStringLiteral("listWidget"));
        QVERIFY(KelvaneTest::waitUntil([&] { return list->count() >= 4; }));
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            for (const QString &rule : rules) {
                if (item->text().startsWith(rule))
                    item->setCheckState(Qt::Checked);
            }
        }
        for (int day : days) {
            auto *box = picker->findChild<QCheckBox *>(QStringLiteral("checkBox_%1").arg(day));
            QVERIFY(box->isVisible());
            box->click();
            QVERIFY(box->isChecked());
        }
        QSignalSpy chosen(picker, &AddScheduleTimeWidget::sendAddScheduleTime);
        click(picker, "surePushButton");
        QCOMPARE(chosen.count(), 1);
    }
    ST_MSGAttendanceShift storedShift(int id)
    {
        ST_MSGAttendanceShift out;
        m_fixture->sim().run([&](SimServer &server) {
            if (const SimAttendanceShift *s =
                        server.store().table<SimAttendanceShift>(simcollection::kAttendanceShift).find(id))
                out = s->get_shift();
        });
        return out;
    }
    int shiftCount()
    {
        int n = 0;
        m_fixture->sim().run([&](SimServer &server) {
            n = server.store().table<SimAttendanceShift>(simcollection::kAttendanceShift).count();
        });
        return n;
    }
    std::optional<TelvarAttendanceGroupSchedule> storedSchedule(int group)
    {
        std::optional<TelvarAttendanceGroupSchedule> out;
        m_fixture->sim().run([&](SimServer &server) {
            server.store()
                    .table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule)
                    .forEach([&](const TelvarAttendanceGroupSchedule &s) {
                        if (s.get_attendance_group_id() == group)
                            out = s;
                    });
        });
        return out;
    }
    // The rules the week table shows, as "day:id" in order.
    QStringList tableRules() const
    {
        QStringList out;
        for (const DayScheduleTimeRuleList &day : table()->getScheduleTimeRules())
            for (const DayScheduleTimeRule &r : day)
                out << QStringLiteral("%1:%2").arg(r.day).arg(r.id);
        return out;
    }

    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    QWidget *m_host = nullptr;
    ClassesSettWidget *m_dialog = nullptr;
    ClassesSettTabWidget *m_editor = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        KelvaneTest::initTestEnvironment();
        m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning());
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
        // A group of its own, without a schedule.
        m_fixture->sim().run([&](SimServer &server) {
            TelvarAttendanceGroup g;
            g.set_id(40);
            g.set_attendance_group_name("Night crew");
            server.store().table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).insert(g);
        });
        m_host = new QWidget;
        m_host->resize(1300, 900);
        m_host->show();
        m_dialog = new ClassesSettWidget(m_host);
        m_dialog->resize(1280, 800);
        m_editor = m_dialog->shiftEditor();
        QVERIFY(open());
    }

    void cleanupTestCase()
    {
        delete m_host;
        m_fixture.reset();
        m_clock.reset();
    }

    void init()
    {
        m_fixture->sim().clearFaults();
        if (!m_dialog->isVisible())
            QVERIFY(open());
    }

    // The demo's shifts in id order, the default one translated; the
    // rotation's three days in the table, numbered.
    void listsTheShifts()
    {
        QCOMPARE(shifts()->item(0)->text(), AppLanguageTr::translate("TK_DefaultFrequency"));
        QCOMPARE(shifts()->item(1)->text(), QStringLiteral("Three-day rotation"));
        QCOMPARE(table()->rowLabel(0)->text(), AppLanguageTr::translate("TK_WeekOne"));
        QVERIFY(table()->rowBar(6)->isVisible());
        clickShift(1);
        QCOMPARE(child<QLineEdit>(m_editor, "shiftsLineEdit")->text(), QStringLiteral("Three-day rotation"));
        QCOMPARE(child<QComboBox>(m_editor, "timesComboBox")->currentText(), QStringLiteral("3"));
        QCOMPARE(child<QComboBox>(m_editor, "timesComboBox")->count(), 10);
        QCOMPARE(table()->rowLabel(2)->text(), QStringLiteral("3"));
        QVERIFY(table()->rowBar(2)->isVisible());
        QVERIFY(!table()->rowBar(3)->isVisible());
        QCOMPARE(tableRules(), (QStringList{"1:2", "2:3", "3:4"}));
    }

    // A rotation of two days built from the picker and saved with OK: the
    // server holds it with its days, the list names it without the mark.
    void buildsARotation()
    {
        const int before = shiftCount();
        click(m_editor, "addPushButton");
        const int row = shifts()->count() - 1;
        QVERIFY(shifts()->item(row)->text().endsWith(QLatin1Char('*')));
        auto *unit = child<QComboBox>(m_editor, "circleComboBox");
        unit->setCurrentIndex(1);
        Q_EMIT unit->activated(1);
        auto *length = child<QComboBox>(m_editor, "timesComboBox");
        length->setCurrentIndex(1);
        Q_EMIT length->activated(1);
        QVERIFY(table()->rowBar(1)->isVisible());
        QVERIFY(!table()->rowBar(2)->isVisible());
        pick({QStringLiteral("Morning")}, {1});
        pick({QStringLiteral("Overnight")}, {2});
        QCOMPARE(tableRules(), (QStringList{"1:2", "2:4"}));
        child<QLineEdit>(m_editor, "shiftsLineEdit")->setText(QStringLiteral("Early and night"));
        QSignalSpy updated(m_dialog, &ClassesSettWidget::signalUpdateSchedule);
        click(m_dialog, "surePushButton");
        QVERIFY(updated.wait(10000));
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(shiftCount(), before + 1);
        const int id = shifts()->item(row)->data(Qt::UserRole + 1).value<ST_MSGAttendanceShift>()
                               .get_attendance_class().get_id();
        const ST_MSGAttendanceShift stored = storedShift(id);
        QCOMPARE(stored.get_attendance_class().get_attendance_class_name(), std::string("Early and night"));
        QCOMPARE(stored.get_attendance_class().get_cycle_time_unit(), 2);
        QCOMPARE(stored.get_attendance_class().get_cycle_time_value(), 2);
        QCOMPARE(int(stored.get_day_time_rules().size()), 2);
        QCOMPARE(stored.get_day_time_rules()[1].get_time_rule_ids(), std::vector<int>{4});
        QCOMPARE(shifts()->item(row)->text(), QStringLiteral("Early and night"));
    }

    // A picked rule meeting the day's rule: cancelled, the table keeps what
    // it had; confirmed, the new rule takes the old one's place.
    void pickedRuleMeetingTheDay()
    {
        clickShift(1); // the rotation: day 1 morning 06:00-14:00
        pick({QStringLiteral("Afternoon")}, {1}); // from 14:00, within the morning's clock-out window
        QVERIFY(answer(m_editor->messageDialog(), false));
        QCOMPARE(tableRules(), (QStringList{"1:2", "2:3", "3:4"}));
        pick({QStringLiteral("Afternoon")}, {1});
        QVERIFY(answer(m_editor->messageDialog(), true));
        QCOMPARE(tableRules(), (QStringList{"1:3", "2:3", "3:4"}));
    }

    // The delete question cancelled, then a conflict confirmed: only the
    // table changes, the shift stays on the server and in the list.
    void cancelledDeleteThenConfirmedConflict()
    {
        const int before = shiftCount();
        clickShift(1);
        click(m_editor, "deletePushButton");
        QVERIFY(answer(m_editor->messageDialog(), false));
        pick({QStringLiteral("Afternoon")}, {1});
        QVERIFY(answer(m_editor->messageDialog(), true));
        QVERIFY(KelvaneTest::waitUntil([&] { return !m_editor->isBusy(); }));
        QCOMPARE(shiftCount(), before);
        QCOMPARE(storedShift(2).get_attendance_class().get_attendance_class_name(), std::string("Three-day rotation"));
        QCOMPARE(rowOf(QStringLiteral("Three-day rotation")), 1);
    }

    // A shift a group works cannot go; an unsaved one goes without a request.
    void deletes()
    {
        clickShift(0);
        click(m_editor, "deletePushButton");
        QVERIFY(answer(m_editor->messageDialog(), true));
        QVERIFY(KelvaneTest::waitUntil([&] { return tip(m_editor) == AppLanguageTr::translate("TK_ShiftsIsUse"); }));
        QCOMPARE(shifts()->item(0)->text(), AppLanguageTr::translate("TK_DefaultFrequency"));

        const int before = shiftCount();
        const int count = shifts()->count();
        click(m_editor, "addPushButton");
        QCOMPARE(shifts()->count(), count + 1);
        click(m_editor, "deletePushButton");
        QVERIFY(answer(m_editor->messageDialog(), true));
        QCOMPARE(shifts()->count(), count);
        QCOMPARE(shiftCount(), before);
    }

    // A name the checks refuse sends nothing.
    void refusedName()
    {
        clickShift(1);
        child<QLineEdit>(m_editor, "shiftsLineEdit")->setText(QString());
        const int before = shiftCount();
        QVERIFY(!m_editor->saveShift());
        QCOMPARE(tip(m_editor), AppLanguageTr::translate("TK_NameEmpty"));
        child<QLineEdit>(m_editor, "shiftsLineEdit")->setText(QString(21, QLatin1Char('a')));
        QVERIFY(!m_editor->saveShift());
        QCOMPARE(shiftCount(), before);
    }

    // A group without a schedule gets one (add), and the next opening sets
    // it by the id the server holds.
    void groupScheduleAddedThenSet()
    {
        m_dialog->close();
        bool fresh = false;
        DAXClientAttendanceManager::instance()->initAttendanceGroup(this, [&] { fresh = true; });
        QVERIFY(KelvaneTest::waitUntil([&] { return fresh; }));
        DailySchedulingWidget day(m_host);
        QSignalSpy loaded(&day, &DailySchedulingWidget::scheduleLoaded);
        day.setAttendanceGroup(40);
        day.showZNDialog();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(day.scheduleId(), telvar::kUnsetInt);
        auto *shift = child<QComboBox>(&day, "shiftsComboBox");
        shift->setCurrentIndex(shift->findText(QStringLiteral("Three-day rotation")));
        child<QDateEdit>(&day, "startDateEdit")->setDate(QDate(2024, 6, 1));
        child<QDateEdit>(&day, "endDateEdit")->setDate(QDate(2024, 6, 30));
        QSignalSpy saved(&day, &DailySchedulingWidget::signalUpdateSchedule);
        click(&day, "surePushButton");
        QVERIFY(answer(day.messageDialog(), true));
        QVERIFY(saved.wait(10000));
        QVERIFY(!day.isVisible());
        const std::optional<TelvarAttendanceGroupSchedule> added = storedSchedule(40);
        QVERIFY(added);
        QCOMPARE(added->get_attendance_class_id(), 2);
        QCOMPARE(added->get_start_time(), std::string("2024-06-01 00:00:00"));

        day.setAttendanceGroup(40);
        day.showZNDialog();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(day.scheduleId(), added->get_id());
        QCOMPARE(child<QDateEdit>(&day, "endDateEdit")->date(), QDate(2024, 6, 30));
        child<QDateEdit>(&day, "endDateEdit")->setDate(QDate(2024, 7, 31));
        child<QCheckBox>(&day, "holidayVaildCheckBox")->setChecked(true);
        click(&day, "surePushButton");
        QVERIFY(answer(day.messageDialog(), true));
        QVERIFY(saved.wait(10000));
        const std::optional<TelvarAttendanceGroupSchedule> set = storedSchedule(40);
        QCOMPARE(set->get_id(), added->get_id());
        QCOMPARE(set->get_end_time(), std::string("2024-07-31 00:00:00"));
        QCOMPARE(set->get_enable_holiday_valid(), 2);

        // An end before the start is refused before anything is sent.
        day.setAttendanceGroup(40);
        day.showZNDialog();
        QVERIFY(loaded.wait(10000));
        child<QDateEdit>(&day, "endDateEdit")->setDate(QDate(2024, 5, 1));
        click(&day, "surePushButton");
        QVERIFY(answer(day.messageDialog(), true));
        QCOMPARE(tip(&day), AppLanguageTr::translate("TK_StartDateGreaterThanEndDate"));
        QCOMPARE(storedSchedule(40)->get_end_time(), std::string("2024-07-31 00:00:00"));
    }

    // A failed read of the group's schedule leaves OK off: the id read for
    // the group shown before cannot be sent for this one.
    void failedReadRefusesOk()
    {
        DailySchedulingWidget day(m_host);
        QSignalSpy loaded(&day, &DailySchedulingWidget::scheduleLoaded);
        day.setAttendanceGroup(1);
        QVERIFY(loaded.wait(10000));
        QVERIFY(day.isScheduleLoaded());
        SimFault fault;
        fault.op = "TelvarGetAttendanceGroupScheduleRequestMessage";
        fault.kind = SimFault::ErrorCode;
        fault.value = -1;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        day.setAttendanceGroup(40);
        day.showZNDialog();
        QVERIFY(loaded.wait(10000));
        QVERIFY(!day.isScheduleLoaded());
        auto *ok = child<QPushButton>(&day, "surePushButton");
        QVERIFY(!ok->isEnabled());
        day.shortcutEnter();
        QVERIFY(!day.messageDialog()->isVisible());
    }

    // The copy to three groups with one group's write failing: the others
    // are written, the dialog stays open naming the failed group, and the
    // update signal follows.
    void copyWithOneGroupFailing()
    {
        DailySchedulingWidget day(m_host);
        QSignalSpy loaded(&day, &DailySchedulingWidget::scheduleLoaded);
        day.setAttendanceGroup(2);
        QVERIFY(loaded.wait(10000));
        auto *copyButton = child<QPushButton>(&day, "copyPushButton");
        QVERIFY(copyButton->isVisibleTo(&day));
        child<QDateEdit>(&day, "startDateEdit")->setDate(QDate(2024, 9, 1));
        child<QDateEdit>(&day, "endDateEdit")->setDate(QDate(2024, 9, 30));
        day.showZNDialog();
        QTest::mouseClick(copyButton, Qt::LeftButton);
        CopyToAttendanceGroupWidget *copy = day.copyDialog();
        QVERIFY(copy && copy->isVisible());
        QVERIFY(copy->groupBox(1) && copy->groupBox(3) && copy->groupBox(40));
        copy->groupBox(1)->setChecked(true);
        copy->groupBox(3)->setChecked(true);
        QVERIFY(!copy->allBox()->isChecked());
        // The first set (group 1's, ids in order) fails.
        SimFault fault;
        fault.op = "TelvarSetAttendanceGroupScheduleRequestMessage";
        fault.kind = SimFault::ErrorCode;
        fault.value = -1;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        QSignalSpy updated(copy, &CopyToAttendanceGroupWidget::signalUpdateSchedule);
        QTest::mouseClick(copy->sureButton(), Qt::LeftButton);
        QVERIFY(updated.wait(10000));
        QVERIFY(KelvaneTest::waitUntil([&] { return !copy->isBusy(); }));
        QVERIFY(copy->isVisible());
        QVERIFY(tip(copy).startsWith(AppLanguageTr::translate("TK_CopyScheduleFailedGroups")));
        QVERIFY(tip(copy).contains(copy->groupBox(1)->text()));
        QVERIFY(!tip(copy).contains(copy->groupBox(3)->text()));
        QCOMPARE(storedSchedule(3)->get_start_time(), std::string("2024-09-01 00:00:00"));
        QVERIFY(storedSchedule(1)->get_start_time() != std::string("2024-09-01 00:00:00"));

        // Every box ticked one by one ticks the select-all box.
        for (int group : {1, 2, 3, 40})
            copy->groupBox(group)->setChecked(true);
        QVERIFY(copy->allBox()->isChecked());
    }
};

QTEST_MAIN(tst_ScheduleDialogs)
#include "tst_scheduledialogs.moc"
