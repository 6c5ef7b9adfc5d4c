// The shift editor and the group day schedule against the demo simulator,
// driven as a user does: a rotation shift built in the week table from the
// time-segment picker and saved with the dialog's OK; a picked rule meeting
// one the day holds asked about, cancelled and confirmed; a delete question
// cancelled and a conflict confirmed after it, which leaves the shift on the
// server; a shift in use refused deletion; a group's schedule added, then set
// by the id the server holds; OK refused while a group's schedule could not
// be read; the copy to other groups with one group's write failing; the
// month calendar's cells with the demo holiday, and a schedule list row;
// the person schedule dialog: a temporary schedule added and applied (the
// holiday hiding a day), one meeting the shift refused before it is sent,
// an unsaved row dropped without a request, a delete refreshing the tab,
// and a failed load emptying the group schedule's list.

#include "attendance/addscheduletimewidget.h"
#include "attendance/calendartablewidget.h"
#include "attendance/classessetttabwidget.h"
#include "attendance/classessettwidget.h"
#include "attendance/copytoattendancegroupwidget.h"
#include "attendance/dailyschedulingwidget.h"
#include "attendance/personschedulewidget.h"
#include "attendance/scheduletimetable.h"
#include "attendance/schedulinginfoitem.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/attendancemessages.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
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
#include <QtWidgets/QScrollBar>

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
        m_fixture->sim().runTables([&](SimTables &store) {
            if (const SimAttendanceShift *s =
                        store.table<SimAttendanceShift>(simcollection::kAttendanceShift).find(id))
                out = s->get_shift();
        });
        return out;
    }
    int shiftCount()
    {
        int n = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            n = store.table<SimAttendanceShift>(simcollection::kAttendanceShift).count();
        });
        return n;
    }
    std::optional<TelvarAttendanceGroupSchedule> storedSchedule(int group)
    {
        std::optional<TelvarAttendanceGroupSchedule> out;
        m_fixture->sim().runTables([&](SimTables &store) {
            store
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
        m_fixture->sim().runTables([&](SimTables &store) {
            TelvarAttendanceGroup g;
            g.set_id(40);
            g.set_attendance_group_name("Night crew");
            store.table<TelvarAttendanceGroup>(simcollection::kAttendanceGroup).insert(g);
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
        // Each list's second item, chosen from the keyboard.
        const auto chooseNext = [](QComboBox *box) {
            if (!box->isVisible() || !box->isEnabled())
                return false;
            const int from = box->currentIndex();
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Down);
            return box->currentIndex() == from + 1;
        };
        auto *unit = child<QComboBox>(m_editor, "circleComboBox");
        QCOMPARE(unit->currentIndex(), 0);
        // The units read alike after the length: "1 week", "3 days".
        QCOMPARE(unit->itemText(0), QStringLiteral("week"));
        QCOMPARE(unit->itemText(1), QStringLiteral("days"));
        QVERIFY(chooseNext(unit));
        auto *length = child<QComboBox>(m_editor, "timesComboBox");
        QCOMPARE(length->currentIndex(), 0);
        QVERIFY(chooseNext(length));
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

    // The editor's tips, a refused name's and a save's, stand clear of the
    // name field the operator is typing in; the saved shift is listed under
    // its new name without the mark.
    void tipsLeaveTheName()
    {
        auto *name = child<QLineEdit>(m_editor, "shiftsLineEdit");
        const auto tipCovers = [&] {
            auto *label = m_editor->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
            const QRect field(name->mapTo(m_editor, QPoint(0, 0)), name->size());
            return label && label->geometry().intersects(field);
        };
        click(m_editor, "addPushButton");
        const int row = shifts()->count() - 1;
        QVERIFY(shifts()->item(row)->text().endsWith(QLatin1Char('*')));
        name->setText(QString());
        click(m_dialog, "applyPushButton");
        QCOMPARE(tip(m_editor), AppLanguageTr::translate("TK_NameEmpty"));
        QVERIFY(!tipCovers());
        name->setText(QStringLiteral("Late crew"));
        QSignalSpy updated(m_dialog, &ClassesSettWidget::signalUpdateSchedule);
        click(m_dialog, "applyPushButton");
        QVERIFY(updated.wait(10000));
        QCOMPARE(tip(m_editor), AppLanguageTr::translate("TK_ApplySuccessAndParamTakeEffect"));
        QVERIFY(!tipCovers());
        QCOMPARE(shifts()->item(row)->text(), QStringLiteral("Late crew"));
    }

    // A date field takes what is typed into the part of the date clicked,
    // wherever in the part the click lands: the year, the month or the day
    // replaced whole.
    void datesTyped_data()
    {
        QTest::addColumn<int>("clickedAfter"); // characters of "2027-01-31" before the click
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("year, at its start") << 0 << QStringLiteral("2028") << QDate(2028, 1, 31);
        QTest::newRow("year, inside it") << 2 << QStringLiteral("2028") << QDate(2028, 1, 31);
        QTest::newRow("month, inside it") << 6 << QStringLiteral("03") << QDate(2027, 3, 31);
        QTest::newRow("day, at its end") << 10 << QStringLiteral("15") << QDate(2027, 1, 15);
    }

    void datesTyped()
    {
        QFETCH(int, clickedAfter);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        m_dialog->close();
        DailySchedulingWidget day(m_host);
        QSignalSpy loaded(&day, &DailySchedulingWidget::scheduleLoaded);
        day.setAttendanceGroup(40);
        day.showZNDialog();
        QVERIFY(loaded.wait(10000));
        QApplication::setActiveWindow(&day);
        auto *end = child<QDateEdit>(&day, "endDateEdit");
        end->setDate(QDate(2027, 1, 31));
        auto *text = end->findChild<QLineEdit *>();
        QCOMPARE(text->text(), QStringLiteral("2027-01-31"));
        // Half a digit before or after the character boundary, inside the part.
        const QFontMetrics metrics(text->font());
        const int half = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
        int x = text->contentsRect().left() + text->textMargins().left() + 2
                + metrics.horizontalAdvance(text->text().left(clickedAfter));
        x += clickedAfter == 10 ? -half : half;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QTest::keyClicks(end, typed);
        QCOMPARE(end->date(), date);
        QCOMPARE(text->text(), date.toString(QStringLiteral("yyyy-MM-dd")));
        day.close();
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

    // May 2024 (the demo holiday on the 20th): a temporary schedule without
    // holidays skips the 20th, a week piece shows on Sundays, the filter
    // hides a kind, the same piece added twice leaves one line with the
    // second's times, a removed piece stays gone after a refresh.
    void calendarCells()
    {
        bool fresh = false;
        DAXClientAttendanceManager::instance()->initAttendanceHolidays(this, [&] { fresh = true; });
        QVERIFY(KelvaneTest::waitUntil([&] { return fresh; }));
        CalendarTableWidget calendar;
        calendar.setDate(QDate(2024, 5, 10));
        QVERIFY(KelvaneTest::waitUntil([&] { return calendar.cell(0)->getDate() == QDate(2024, 4, 29); }));
        QCOMPARE(calendar.cell(0)->dayStyle(), QStringLiteral("color:#686868;"));
        QCOMPARE(calendar.cell(16)->dayText(), QStringLiteral("15"));
        QCOMPARE(calendar.cell(16)->dayStyle(), QStringLiteral("color:#1976d2;")); // today
        QCOMPARE(calendar.header(6)->text(), AppLanguageTr::translate("TK_WeekSeven"));
        const auto lines = [&](const QDate &day) {
            ScheduleItemWidget *cell = calendar.cell(int(QDate(2024, 4, 29).daysTo(day)));
            QStringList out;
            for (TimeLineCellWidget *line : cell->shownTimeLines())
                out << line->timeText();
            return out.join(QLatin1Char(' '));
        };
        CalendarScheduleInfo temp;
        temp.schedule_type = 3;
        temp.schedule_id = 9;
        temp.time_rule_id = 4;
        temp.start_date = QDate(2024, 5, 18);
        temp.end_date = QDate(2024, 5, 22);
        temp.clock_in_time = QDateTime(QDate(2024, 5, 1), QTime(22, 0));
        temp.clock_out_time = QDateTime(QDate(2024, 5, 1), QTime(6, 0));
        temp.show_color = 7;
        calendar.addSchedule(temp);
        QCOMPARE(lines(QDate(2024, 5, 19)), QStringLiteral("22:00~06:00"));
        QCOMPARE(lines(QDate(2024, 5, 20)), QString());
        QCOMPARE(lines(QDate(2024, 5, 22)), QStringLiteral("22:00~06:00"));
        QCOMPARE(lines(QDate(2024, 5, 23)), QString());
        CalendarScheduleInfo sunday;
        sunday.schedule_type = 2;
        sunday.schedule_id = 1;
        sunday.time_rule_id = 1;
        sunday.cycle_time_unit = 1;
        sunday.cycle_time_value = 1;
        sunday.cycle_day = 7;
        sunday.start_date = QDate(2024, 5, 1);
        sunday.end_date = QDate(2024, 5, 31);
        sunday.clock_in_time = QDateTime(QDate(2024, 5, 1), QTime(9, 0));
        sunday.clock_out_time = QDateTime(QDate(2024, 5, 1), QTime(18, 0));
        sunday.show_color = 6;
        sunday.holiday_valid = 1;
        calendar.addSchedule(sunday);
        QCOMPARE(lines(QDate(2024, 5, 19)), QStringLiteral("22:00~06:00 09:00~18:00"));
        QCOMPARE(lines(QDate(2024, 5, 18)), QStringLiteral("22:00~06:00"));
        calendar.setScheduleFilter(3);
        QCOMPARE(lines(QDate(2024, 5, 19)), QStringLiteral("22:00~06:00"));
        calendar.setScheduleFilter(1);
        temp.clock_in_time = QDateTime(QDate(2024, 5, 1), QTime(21, 0));
        calendar.addSchedule(temp);
        QCOMPARE(lines(QDate(2024, 5, 21)), QStringLiteral("21:00~06:00"));
        calendar.removeSchedule(temp);
        calendar.setDate(QDate(2024, 5, 3));
        QVERIFY(KelvaneTest::waitUntil([&] { return lines(QDate(2024, 5, 26)) == QStringLiteral("09:00~18:00"); }));
        QCOMPARE(lines(QDate(2024, 5, 21)), QString());
    }

    // A row marks its name once and unmarks every "*"; its delete button
    // hands back its list item, null when it has none.
    // The calendar's labels and separators keep their layouts between
    // paints; they must paint what a QLabel and QFrame's sunken line paint.
    void calendarPaintsAsPlainWidgets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("width");
        const int right = int(Qt::AlignRight | Qt::AlignVCenter);
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("day number, right") << QStringLiteral("28") << right << QString() << true << 41;
        QTest::newRow("today's colour") << QStringLiteral("7") << right << QStringLiteral("color:#1976d2;") << true << 40;
        QTest::newRow("another month") << QStringLiteral("31") << right << QStringLiteral("color:#686868;") << true << 37;
        QTest::newRow("time line, left") << QStringLiteral("22:00~06:00") << left << QString() << true << 90;
        QTest::newRow("cut by its width") << QStringLiteral("08:30~17:30") << left << QString() << true << 30;
        QTest::newRow("disabled") << QStringLiteral("09:00~12:00") << left << QString() << false << 80;
        QTest::newRow("centred, Chinese") << QStringLiteral("星期一") << int(Qt::AlignCenter) << QString() << true << 61;
    }

    void calendarPaintsAsPlainWidgets()
    {
        QFETCH(QString, text);
        QFETCH(int, align);
        QFETCH(QString, sheet);
        QFETCH(bool, enabled);
        QFETCH(int, width);
        QWidget host;
        QLabel plain(&host);
        QLabel *kept = ScheduleItemWidget::makeLabel(&host);
        for (QLabel *label : {&plain, kept}) {
            label->setText(text);
            label->setAlignment(Qt::Alignment(align));
            label->setStyleSheet(sheet);
            label->setEnabled(enabled);
            label->resize(width, 17);
        }
        QCOMPARE(kept->grab().toImage(), plain.grab().toImage());
        // A second paint draws from the kept layout.
        QCOMPARE(kept->grab().toImage(), plain.grab().toImage());
        // A new text, then a new font, are laid out again.
        for (QLabel *label : {&plain, kept})
            label->setText(text + QStringLiteral("1"));
        QCOMPARE(kept->grab().toImage(), plain.grab().toImage());
        for (QLabel *label : {&plain, kept}) {
            QFont bigger = label->font();
            bigger.setPointSize(bigger.pointSize() + 3);
            label->setFont(bigger);
        }
        QCOMPARE(kept->grab().toImage(), plain.grab().toImage());

        QFrame shaded(&host);
        shaded.setFrameShape(QFrame::HLine);
        shaded.setFrameShadow(QFrame::Sunken);
        QFrame *separator = ScheduleItemWidget::makeSeparator(&host);
        for (QFrame *line : {&shaded, separator}) {
            line->setEnabled(enabled);
            line->resize(width, 2);
        }
        QCOMPARE(separator->grab().toImage(), shaded.grab().toImage());
    }

    void schedulingRow()
    {
        SchedulingInfoItem row;
        row.setNameText(QStringLiteral("Early*shift"));
        row.slot_editItemStatus(true);
        row.slot_editItemStatus(true);
        QCOMPARE(row.nameText(), QStringLiteral("Earlyshift*"));
        row.slot_editItemStatus(false);
        QCOMPARE(row.nameText(), QStringLiteral("Earlyshift"));
        std::vector<QListWidgetItem *> deleted;
        connect(&row, &SchedulingInfoItem::sendDelete, this, [&](QListWidgetItem *item) { deleted.push_back(item); });
        QTest::mouseClick(row.deleteButton(), Qt::LeftButton);
        QCOMPARE(deleted, std::vector<QListWidgetItem *>{nullptr});
        QListWidget list;
        auto *item = new QListWidgetItem(&list);
        row.setListWidgetItem(item);
        QTest::mouseClick(row.deleteButton(), Qt::LeftButton);
        QCOMPARE(deleted.back(), item);
    }

    // The last person of the default group (the week shift, Monday to
    // Friday 09:00-18:00; the demo's temporary schedule is the first's).
    AttendanceArchiveDetail defaultPerson()
    {
        AttendanceArchiveDetail p;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
                if (m.get_attendance_group_id() == 1)
                    p.set_archive_id(m.get_id());
            });
        });
        p.set_name("Pat");
        p.set_attendance_group_id(1);
        p.set_attendance_class_id(1);
        return p;
    }
    int tempCount(int person)
    {
        int n = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store
                    .table<TelvarAttendanceArchiveTempSchedule>(simcollection::kAttendanceTempSchedule)
                    .forEach([&](const TelvarAttendanceArchiveTempSchedule &t) { n += t.get_archive_id() == person; });
        });
        return n;
    }
    QStringList dayLines(PersonScheduleWidget &dialog, const QDate &day)
    {
        CalendarTableWidget *calendar = dialog.calendar();
        const QDate first = calendar->cell(0)->getDate();
        QStringList out;
        for (TimeLineCellWidget *line : calendar->cell(int(first.daysTo(day)))->shownTimeLines())
            out << line->timeText();
        return out;
    }
    void chooseRule(PersonScheduleWidget &dialog, const QString &name)
    {
        auto *box = child<QComboBox>(&dialog, "shiftComboBox");
        box->setCurrentIndex(box->findText(name));
        QVERIFY(box->currentIndex() > 0);
    }

    void personSchedule()
    {
        PersonScheduleWidget dialog(m_host);
        const AttendanceArchiveDetail person = defaultPerson();
        const int before = tempCount(person.get_archive_id());
        dialog.setPersonInfo(person);
        dialog.showZNDialog();
        QVERIFY(KelvaneTest::waitUntil([&] { return !dialog.isLoading(); }, 10000));
        QCOMPARE(dialog.normalList()->count(), 1);
        QVERIFY(dialog.rowOf(dialog.normalList()->item(0))->nameText().startsWith(
                AppLanguageTr::translate("TK_DefaultFrequency")));
        // The group schedule's row, its name and dates, is shown whole.
        {
            QListWidget *normal = dialog.normalList();
            QWidget *row = dialog.rowOf(normal->item(0));
            QTRY_VERIFY(row->isVisible());
            const QRect shown = QRect(row->mapTo(normal->viewport(), QPoint()), row->size());
            QVERIFY2(normal->viewport()->rect().contains(shown),
                     qPrintable(QStringLiteral("row %1,%2 %3x%4 in %5x%6").arg(shown.x()).arg(shown.y())
                                .arg(shown.width()).arg(shown.height())
                                .arg(normal->viewport()->width()).arg(normal->viewport()->height())));
            QVERIFY(!normal->horizontalScrollBar()->isVisible());
            QVERIFY(!normal->verticalScrollBar()->isVisible());
        }
        // May 2024: the week shift on weekdays only.
        QVERIFY(KelvaneTest::waitUntil([&] { return dayLines(dialog, QDate(2024, 5, 13)) == QStringList{"09:00~18:00"}; }));
        QCOMPARE(dayLines(dialog, QDate(2024, 5, 18)), QStringList());

        // A night schedule around the holiday of the 20th, not on holidays.
        click(&dialog, "addTempSchedulePushButton");
        QListWidgetItem *added = dialog.tempList()->currentItem();
        QVERIFY(added);
        QVERIFY(dialog.rowOf(added)->nameText().endsWith(QLatin1Char('*')));
        chooseRule(dialog, QStringLiteral("Overnight"));
        child<QDateEdit>(&dialog, "startDateEdit")->setDate(QDate(2024, 5, 18));
        child<QDateEdit>(&dialog, "endDateEdit")->setDate(QDate(2024, 5, 22));
        child<QCheckBox>(&dialog, "holidayVaildCheckBox")->setChecked(false);
        QSignalSpy updated(&dialog, &PersonScheduleWidget::updatePersonSchedule);
        click(&dialog, "applyPushButton");
        QVERIFY(updated.wait(10000));
        QCOMPARE(tempCount(person.get_archive_id()), before + 1);
        QCOMPARE(dialog.rowOf(added)->nameText(), QStringLiteral("Overnight"));
        QCOMPARE(dayLines(dialog, QDate(2024, 5, 19)), QStringList{"22:00~06:00"});
        QCOMPARE(dayLines(dialog, QDate(2024, 5, 20)), QStringList{"09:00~18:00"}); // the shift is valid on holidays
        QCOMPARE(dayLines(dialog, QDate(2024, 5, 21)), (QStringList{"09:00~18:00", "22:00~06:00"}));

        // The day rule on a Monday meets the shift: refused before a request.
        click(&dialog, "addTempSchedulePushButton");
        QListWidgetItem *colliding = dialog.tempList()->currentItem();
        chooseRule(dialog, AppLanguageTr::translate("TK_TimeName.Default"));
        child<QDateEdit>(&dialog, "startDateEdit")->setDate(QDate(2024, 5, 13));
        child<QDateEdit>(&dialog, "endDateEdit")->setDate(QDate(2024, 5, 13));
        click(&dialog, "applyPushButton");
        QCOMPARE(tip(&dialog), AppLanguageTr::translate("TK_TempScheduleAndShiftScheduleConflict"));
        QVERIFY(!dialog.isApplying());
        QCOMPARE(tempCount(person.get_archive_id()), before + 1);

        // The unsaved row goes without a request; the applied one through
        // the server, and the tab is told.
        const int rows = dialog.tempList()->count();
        QTest::mouseClick(dialog.rowOf(colliding)->deleteButton(), Qt::LeftButton);
        QVERIFY(answer(dialog.messageDialog(), true));
        QCOMPARE(dialog.tempList()->count(), rows - 1);
        dialog.tempList()->setCurrentItem(added);
        const int signals_ = updated.count();
        QTest::mouseClick(dialog.rowOf(added)->deleteButton(), Qt::LeftButton);
        QVERIFY(answer(dialog.messageDialog(), true));
        QVERIFY(KelvaneTest::waitUntil([&] { return updated.count() > signals_; }));
        QCOMPARE(tempCount(person.get_archive_id()), before);
        QCOMPARE(dayLines(dialog, QDate(2024, 5, 19)), QStringList());
    }

    // A failed read of the group schedule shows no earlier person's
    // schedule and gives the conflict test none.
    void personScheduleFailedLoad()
    {
        PersonScheduleWidget dialog(m_host);
        dialog.setPersonInfo(defaultPerson());
        dialog.showZNDialog();
        QVERIFY(KelvaneTest::waitUntil([&] { return !dialog.isLoading(); }, 10000));
        QCOMPARE(dialog.normalList()->count(), 1);
        SimFault fault;
        fault.op = "TelvarGetAttendanceGroupScheduleRequestMessage";
        fault.kind = SimFault::ErrorCode;
        fault.value = -1;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        dialog.setPersonInfo(defaultPerson());
        QVERIFY(KelvaneTest::waitUntil([&] { return !dialog.isLoading(); }, 10000));
        QCOMPARE(dialog.normalList()->count(), 0);
        QVERIFY(tip(&dialog).startsWith(AppLanguageTr::translate("TK_GetAttendanceGroupScheduleFailed")));
    }
};

QTEST_MAIN(tst_ScheduleDialogs)
#include "tst_scheduledialogs.moc"
