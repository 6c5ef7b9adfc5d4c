// The schedule tab against the demo simulator, driven as a user does: the
// groups in id order with the default group's name translated, the rows'
// cells as the operator reads them (shift, today's times, the temporary
// mark), a page's numbering and size as the pager asks, a click on another
// group, and the times right in a time zone far from UTC. The person model's
// cells alone as a table.

#include "attendance/attendancemanage.h"
#include "attendance/attendanceschedulemanage.h"
#include "attendance/classessettwidget.h"
#include "attendance/calendartablewidget.h"
#include "attendance/models/attendancepersonmodel.h"
#include "attendance/personschedulewidget.h"
#include "attendance/schedulinginfoitem.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/attendancemessages.h"
#include "sim/handlers/attendance.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QTextLayout>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <ctime>

namespace {

// One row of the cells() table: the values put into a person record, then the texts expected in
// the table's shift and schedule columns.
struct CellCase
{
    int shiftId;
    // With both times set, 1 gives the plain times and 2 appends the bracketed temporary mark.
    int kind;
    // Start and end are minutes from midnight, so 540 is 9 * 60 and reads 09:00. An end may lie
    // past 1440 or below the start when the work runs overnight, and -99999 stands for a time not
    // set.
    int start;
    int end;
    QString shift;
    QString schedule;
};

// Builds a record whose name follows from the id (11 gives "Person 11"). The group id is fixed at
// 7, the key under which cells() registers the library path, so the path column resolves for both
// persons.
AttendanceArchiveDetail person(int id, int shift, int kind, int start, int end)
{
    AttendanceArchiveDetail p;
    p.set_archive_id(id);
    p.set_name("Person " + std::to_string(id));
    p.set_archive_group_id(7);
    p.set_attendance_class_id(shift);
    p.set_schedule_type(kind);
    p.set_start_minute(start);
    p.set_end_minute(end);
    return p;
}

} // namespace

// Lets CellCase travel in a QVariant, as addColumn and QFETCH need. It has to stand at global
// scope, after the struct is complete and before its first use in the data slot.
Q_DECLARE_METATYPE(CellCase)

class tst_AttendanceScheduleManage : public QObject
{
    Q_OBJECT

private:
    // The text of a cell as the table shows it.
    QString cell(int row, int column) const
    {
        // Reads through the view's own model, so the row counts within the page now loaded, not
        // within the whole group.
        return m_table->model()->index(row, column).data().toString();
    }

    // The fixture state below lives across the slots, which Qt Test runs in the order they are
    // declared. Several slots start from the group or page the slot before them left chosen, so
    // moving one changes what the next one sees.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    // Owned here and deleted in cleanupTestCase(). The tab, table and group list are widgets
    // inside this page, so their pointers are good only as long as it lives.
    AttendanceManage *m_page = nullptr;
    AttendanceScheduleManage *m_tab = nullptr;
    ZNTableView *m_table = nullptr;
    QListWidget *m_groups = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // Far from UTC: times of day must not move with the zone.
        qputenv("TZ", "Pacific/Kiritimati");
        // qputenv only changes the environment; tzset makes the C library read the zone again.
        // Both come before the clock, the simulator and the widgets work out any local time.
        tzset();
        KelvaneTest::initTestEnvironment();
        // The clock is set before the simulator starts, because the expected times depend on the
        // weekday and on the day of the month.
        m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning()); // a Wednesday
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        // A failed check returns from this slot at once. Qt Test then runs no test slot, but still
        // calls cleanupTestCase().
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
        m_page = new AttendanceManage;
        m_page->setShowMode(2);
        m_tab = m_page->scheduleTab();
        // The groups tab opens first; the operator turns to the schedule.
        m_page->tabs()->setCurrentWidget(m_tab);
        m_table = m_tab->findChild<ZNTableView *>(QStringLiteral("tableView"));
        m_groups = m_tab->findChild<QListWidget *>(QStringLiteral("listWidget"));
        // The spy is set up before the page is shown. wait() counts only a signal arriving after
        // it is called, so this relies on the first rows being delivered through the event loop
        // and not during show().
        QSignalSpy rows(m_tab, &AttendanceScheduleManage::personsLoaded);
        // The size matters later: it decides the column widths that namesShownWhole() measures
        // against and which rows can be reached by a click.
        m_page->resize(1200, 700);
        m_page->show();
        QVERIFY(rows.wait(10000));
    }

    void cleanupTestCase()
    {
        // Torn down in the reverse order of initTestCase(): the widgets go before the simulator
        // they talk to, and the clock goes last. If the setup stopped early the page is still
        // null, which delete accepts.
        delete m_page;
        m_fixture.reset();
        m_clock.reset();
    }

    void cells_data()
    {
        QTest::addColumn<CellCase>("c");
        // Built from the translation, not written out, so the expectation follows the language in
        // use.
        const QString temp = QLatin1Char('(') + AppLanguageTr::translate("TK_TempSchedule") + QLatin1Char(')');
        QTest::newRow("group shift") << CellCase{2, 1, 540, 1080, "Rotation", "09:00~18:00"};
        QTest::newRow("temporary") << CellCase{2, 2, 540, 1080, "Rotation", "09:00~18:00" + temp};
        // The end lies below the start: 1320 / 60 is 22:00 and 360 / 60 is 06:00 of the next day.
        QTest::newRow("overnight") << CellCase{2, 1, 1320, 360, "Rotation", "22:00~06:00"};
        // The same kind of night written on an axis that runs on past the day: 1500 - 1440 = 60,
        // shown as 01:00.
        QTest::newRow("past midnight of the axis") << CellCase{2, 1, 1320, 1500, "Rotation", "22:00~01:00"};
        // One missing time blanks the whole range; no half range such as "~18:00" is shown.
        QTest::newRow("start unset") << CellCase{2, 1, -99999, 1080, "Rotation", "------"};
        // The dashes carry no temporary mark, although the kind is 2.
        QTest::newRow("end unset, temporary") << CellCase{2, 2, 540, -99999, "Rotation", "------"};
        // Shift 9 is not among the names given to the model, so the name falls back to the
        // no-scheduling text while the times are still shown.
        QTest::newRow("unknown shift") << CellCase{9, 1, 540, 1080, AppLanguageTr::translate("TK_NoScheduling"), "09:00~18:00"};
        // The name registered for shift 1 is itself a translation key, which the model has to
        // translate for display.
        QTest::newRow("default shift's key") << CellCase{1, 1, 540, 1080, AppLanguageTr::translate("TK_DefaultFrequency"),
                                                        "09:00~18:00"};
    }

    void cells()
    {
        QFETCH(CellCase, c);
        AttendancePersonModel model;
        // Attached before the model is filled, so it checks the model's signals and indexes during
        // each of the calls below and reports a breach as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setColumns(AttendancePersonModel::tableColumns());
        model.setShiftNames({{1, QStringLiteral("TK_DefaultFrequency")}, {2, QStringLiteral("Rotation")}});
        model.setLibraryPaths({{7, QStringLiteral("All staff/Office")}});
        // The first row carries the case under test. The second is fixed and spans 0 to 1439, the
        // first and last minute of a day, and shows that one row's values don't spill into the
        // next. The number 41 is where the page's numbering begins.
        model.setPersons({person(11, c.shiftId, c.kind, c.start, c.end), person(12, 2, 1, 0, 1439)}, 41,
                         QStringLiteral("Office"));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("41"));
        // The key of a row is the person's id, 11, and not the running number 41 that its first
        // cell shows.
        QCOMPARE(model.keyOfRow(0), QStringLiteral("11"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Person 11"));
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("Office"));
        QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("All staff/Office"));
        QCOMPARE(model.index(0, 4).data().toString(), c.shift);
        QCOMPARE(model.index(0, 5).data().toString(), c.schedule);
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("42"));
        QCOMPARE(model.index(1, 5).data().toString(), QStringLiteral("00:00~23:59"));
        QVERIFY(model.person(12));
        // An id that is not among the loaded persons finds nothing.
        QVERIFY(!model.person(13));
    }

    // The demo's groups by id, the first loaded: its persons work the week
    // shift's Wednesday rule; the one with a temporary schedule says so.
    void showsTheDemoGroups()
    {
        QCOMPARE(m_groups->count(), 3);
        QCOMPARE(m_groups->item(0)->text(), AppLanguageTr::translate("TK_DefaultGroup"));
        QCOMPARE(m_groups->item(1)->text(), QStringLiteral("Office"));
        QCOMPARE(m_groups->item(2)->text(), QStringLiteral("Workshop shifts"));
        // No row has been clicked yet: the tab chooses the first group by itself.
        QCOMPARE(m_groups->currentRow(), 0);
        QCOMPARE(m_table->getRowCount(), 20);
        QCOMPARE(cell(0, 0), QStringLiteral("1"));
        QCOMPARE(cell(0, 2), AppLanguageTr::translate("TK_DefaultGroup"));
        QVERIFY(!cell(0, 3).isEmpty()); // the library's path
        QCOMPARE(cell(0, 4), AppLanguageTr::translate("TK_DefaultFrequency"));
        QCOMPARE(cell(0, 5), QStringLiteral("09:00~18:00"));

        QSignalSpy rows(m_tab, &AttendanceScheduleManage::personsLoaded);
        // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
        // coordinates, so the click has to be sent there and not to the list widget.
        QTest::mouseClick(m_groups->viewport(), Qt::LeftButton, {}, m_groups->visualItemRect(m_groups->item(1)).center());
        QVERIFY(rows.wait(10000));
        QCOMPARE(m_tab->findChild<QLabel *>(QStringLiteral("attendanceNameLabel"))->text(), QStringLiteral("Office"));
        const QString temp = QLatin1Char('(') + AppLanguageTr::translate("TK_TempSchedule") + QLatin1Char(')');
        int temporary = 0;
        // Each row must be either the marked night shift or the plain day shift. The count after
        // the loop then makes sure that exactly one person has the temporary schedule.
        for (int row = 0; row < m_table->getRowCount(); ++row) {
            QCOMPARE(cell(row, 2), QStringLiteral("Office"));
            if (cell(row, 5) == QStringLiteral("22:00~06:00") + temp)
                ++temporary;
            else
                QCOMPARE(cell(row, 5), QStringLiteral("09:00~18:00"));
        }
        QCOMPARE(temporary, 1);

        QTest::mouseClick(m_groups->viewport(), Qt::LeftButton, {}, m_groups->visualItemRect(m_groups->item(2)).center());
        QVERIFY(rows.wait(10000));
        QCOMPARE(cell(0, 4), QStringLiteral("Three-day rotation"));
        QCOMPARE(cell(0, 5), QStringLiteral("22:00~06:00")); // the 15th is the rotation's third day
    }

    // A click on a person's row remembers them; another group forgets them.
    void clickedPersonIsRemembered()
    {
        QSignalSpy rows(m_tab, &AttendanceScheduleManage::personsLoaded);
        // The rows are those of the third group, left chosen by showsTheDemoGroups(). Row 3 needs
        // at least four of them on the page.
        const QRect r = m_table->visualRect(m_table->model()->index(3, 1));
        QTest::mouseClick(m_table->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(m_tab->selectedPersonId(), m_table->tableModel()->keyOfRow(3).toInt());
        QTest::mouseClick(m_groups->viewport(), Qt::LeftButton, {}, m_groups->visualItemRect(m_groups->item(0)).center());
        QVERIFY(rows.wait(10000));
        // -99999 is the id reported when no person is selected.
        QCOMPARE(m_tab->selectedPersonId(), -99999);
    }

    void pagerAsks_data()
    {
        // The first two columns are what the pager sends; the others are the page and size that
        // must result and the number of the first row. That number is (page - 1) * size + 1, so
        // page 2 of 10 starts at 11.
        QTest::addColumn<int>("pageNum");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("askedPage");
        QTest::addColumn<int>("askedSize");
        QTest::addColumn<int>("firstNumber");
        QTest::newRow("page 0 is the first, of 50") << 0 << 20 << 1 << 50 << 1;
        QTest::newRow("a size below 10 is 50") << 2 << 5 << 2 << 50 << 51;
        QTest::newRow("page 2 of 10") << 2 << 10 << 2 << 10 << 11;
        QTest::newRow("page 3 of 20, numbered from 41") << 3 << 20 << 3 << 20 << 41;
    }

    void pagerAsks()
    {
        QFETCH(int, pageNum);
        QFETCH(int, pageSize);
        QFETCH(int, askedPage);
        QFETCH(int, askedSize);
        QFETCH(int, firstNumber);
        QSignalSpy rows(m_tab, &AttendanceScheduleManage::personsLoaded);
        auto *pager = m_tab->findChild<ZNPageToolView *>(QStringLiteral("pageToolView"));
        // Emits the pager's signal directly, which allows values such as page 0 or a size of 5 to
        // reach the tab.
        Q_EMIT pager->signalGoToPage(pageNum, pageSize);
        QVERIFY(rows.wait(10000));
        const DAXClientAttendanceManager::PageInfo page = DAXClientAttendanceManager::instance()->getPageInfo();
        QCOMPARE(page.pageNo, askedPage);
        QCOMPARE(page.pageSize, askedSize);
        // The pager has to take over the size really used: after a request for 5 it shows 50.
        QCOMPARE(pager->getCurPageSize(), askedSize);
        // The default group, chosen by the slot before, has 20 persons. Page 2 of 10 gives 20 - 10
        // = 10 rows; page 3 of 20 gives 20 - 40 = -20, which is bounded to an empty page.
        const int expectedRows = qBound(0, 20 - (askedPage - 1) * askedSize, askedSize);
        QCOMPARE(m_table->getRowCount(), expectedRows);
        // An empty page has no first cell to read, so the number is compared only where rows came.
        if (expectedRows > 0)
            QCOMPARE(cell(0, 0), QString::number(firstNumber));
    }

    // The shifts button opens the one shift settings dialog, each time.
    void shiftsButtonOpensTheDialog()
    {
        auto *button = m_tab->findChild<QPushButton *>(QStringLiteral("orderSetButton"));
        QTest::mouseClick(button, Qt::LeftButton);
        // A QPointer turns null if the dialog is destroyed. Closing must therefore only hide it,
        // or the comparison with the second opening's dialog fails.
        QPointer<ClassesSettWidget> dialog = m_tab->shiftDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        dialog->close();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_tab->shiftDialog(), dialog.data());
        QTRY_VERIFY(dialog->isVisible());
        // Apply has the tab reload its first page, saved or not (the shift
        // tab has nothing to save yet).
        QSignalSpy rows(m_tab, &AttendanceScheduleManage::personsLoaded);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("applyPushButton")), Qt::LeftButton);
        QVERIFY(rows.wait(10000));
        // The last pagerAsks() row left the tab on page 3, so a first number of 1 shows that Apply
        // went back to the first page.
        QCOMPARE(cell(0, 0), QStringLiteral("1"));
        QVERIFY(dialog->isVisible());
        dialog->close();
    }

    // Changed groups are picked up when the tab is shown next, not while
    // the operator works in it.
    void changedGroupsAtTheNextShowing()
    {
        // A group other than the first is chosen on purpose: a rebuild of the list that fell back
        // to row 0 would then be noticed.
        m_groups->setCurrentRow(2);
        Q_EMIT DAXClientAttendanceManager::instance()->updateAttendanceGroup();
        QCOMPARE(m_groups->currentRow(), 2);
        QCOMPARE(m_groups->count(), 3);
        QSignalSpy rows(m_tab, &AttendanceScheduleManage::personsLoaded);
        // Hiding and showing the tab stands in for the operator leaving it and coming back. The
        // spy exists before this, and the rows it waits for are the reload caused by the showing.
        m_tab->hide();
        m_tab->show();
        QVERIFY(rows.wait(10000));
        // The chosen group is still there: it stays chosen.
        QCOMPARE(m_groups->currentRow(), 2);
        QCOMPARE(cell(0, 2), QStringLiteral("Workshop shifts"));
    }

    // The office's schedule begins next month: its persons keep the shift's
    // name with nothing to work today, and the person's schedule shows the
    // shift from its first day once that month is chosen.
    void scheduleBeginningLater()
    {
        // The return type is a reference, so that update() works on the store's own table and not
        // on a copy.
        const auto schedules = [](SimTables &store) -> auto & {
            return store.table<TelvarAttendanceGroupSchedule>(simcollection::kAttendanceGroupSchedule);
        };
        TelvarAttendanceGroupSchedule held;
        // Keeps a copy of the schedule as the demo has it, to be put back at the end. The line
        // after the helper reads it straight away, so the function passed to runTables has to be
        // done when the call returns.
        m_fixture->sim().runTables([&](SimTables &store) { held = *schedules(store).find(2); });
        const auto setSchedule = [&](const TelvarAttendanceGroupSchedule &to) {
            // QVERIFY returns from the function it stands in, here just the inner lambda: a failed
            // update marks the test as failed while the slot runs on.
            m_fixture->sim().runTables([&](SimTables &store) { QVERIFY(schedules(store).update(to)); });
        };
        // Makes sure that schedule 2 belongs to group 2, whose persons are loaded by the click on
        // the list's second row below.
        QCOMPARE(held.get_attendance_group_id(), 2);
        TelvarAttendanceGroupSchedule later = held;
        later.set_start_time("2024-06-03 00:00:00");
        later.set_end_time("2024-06-30 00:00:00");
        setSchedule(later);
        QSignalSpy rows(m_tab, &AttendanceScheduleManage::personsLoaded);
        QTest::mouseClick(m_groups->viewport(), Qt::LeftButton, {}, m_groups->visualItemRect(m_groups->item(1)).center());
        QVERIFY(rows.wait(10000));
        // Looks for the first row without times, and doesn't take row 0 for granted, because one
        // person of this group has a temporary schedule. -1 means there is no such row and is
        // caught by the check that follows.
        const int row = [&] {
            for (int r = 0; r < m_table->getRowCount(); ++r)
                if (cell(r, 5) == QStringLiteral("------"))
                    return r;
            return -1;
        }();
        QVERIFY(row >= 0);
        QCOMPARE(cell(row, 4), AppLanguageTr::translate("TK_DefaultFrequency"));

        QVERIFY(KelvaneTest::clickRowButton(m_table, row, ZNOperatorEdit));
        PersonScheduleWidget *dialog = m_tab->personDialog();
        QVERIFY(dialog);
        // Being visible is not enough: the lists are filled by a request, so the checks on them
        // wait until loading is over.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible() && !dialog->isLoading(), 10000);
        QCOMPARE(dialog->normalList()->count(), 1);
        QVERIFY(dialog->rowOf(dialog->normalList()->item(0))->nameText().startsWith(
                AppLanguageTr::translate("TK_DefaultFrequency")));
        // findChild matches the object name exactly, so the spelling here has to be the one the
        // dialog uses.
        auto *month = dialog->findChild<QComboBox *>(QStringLiteral("mouthComboBox"));
        month->setCurrentIndex(5);
        // setCurrentIndex() does not emit activated(), which a combo box sends only for a user's
        // choice, so the signal is sent by hand. Index 5 counts from zero and is June.
        Q_EMIT month->activated(5);
        // Finds a day's cell by its distance from the first date on the grid: were that 27 May, 3
        // June would be cell 7 and 31 May cell 4. The first date is read again on each call
        // because choosing a month changes it.
        const auto lines = [&](const QDate &day) {
            CalendarTableWidget *calendar = dialog->calendar();
            const QDate first = calendar->cell(0)->getDate();
            QStringList out;
            for (TimeLineCellWidget *line : calendar->cell(int(first.daysTo(day)))->shownTimeLines())
                out << line->timeText();
            return out;
        };
        // Retried until the month's data has arrived. Only after that does the empty list for 31
        // May mean something, since before the answer it could be empty anyway.
        QTRY_COMPARE(lines(QDate(2024, 6, 3)), QStringList{"09:00~18:00"});
        QCOMPARE(lines(QDate(2024, 5, 31)), QStringList());
        dialog->close();
        // Puts the original schedule back into the store for the slots that follow.
        setSchedule(held);
    }

    // A switch of the language, there and back, keeps the group chosen.
    void languageSwitchKeepsTheGroup()
    {
        QSignalSpy rows(m_tab, &AttendanceScheduleManage::personsLoaded);
        // Office is already the chosen group after scheduleBeginningLater(), so a click on the
        // current row has to load its persons again for this wait to end.
        QTest::mouseClick(m_groups->viewport(), Qt::LeftButton, {}, m_groups->visualItemRect(m_groups->item(1)).center());
        QVERIFY(rows.wait(10000));
        auto *name = m_tab->findChild<QLabel *>(QStringLiteral("attendanceNameLabel"));
        // English comes last, so the language is back where the slot began.
        for (const QLocale::Language language : {QLocale::Chinese, QLocale::English}) {
            // Cleared before the switch, so that the wait below counts only rows loaded because of
            // it.
            rows.clear();
            AppTranslationHelper::instance()->changeAppTranslation(language);
            // Rows alone don't end the wait: it also needs the tab to have no request pending, so
            // that the texts are not read between two answers.
            QTRY_VERIFY_WITH_TIMEOUT(!rows.isEmpty() && ClientRequest::pendingCount(m_tab) == 0, 10000);
            QCOMPARE(m_groups->currentItem()->text(), QStringLiteral("Office"));
            QCOMPARE(name->text(), QStringLiteral("Office"));
            QCOMPARE(cell(0, 2), QStringLiteral("Office"));
        }
        // Unlike "Office", this name comes from a translation key, so it has to change back with
        // the language.
        QCOMPARE(m_groups->item(0)->text(), AppLanguageTr::translate("TK_DefaultGroup"));
    }

    // In either language, switched as the window's menu does, the demo
    // persons' names and library paths show whole in their cells, on two
    // lines where one is too narrow (a longer text has its tool tip).
    void namesShownWhole_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::newRow("English") << QLocale::English;
        QTest::newRow("Chinese") << QLocale::Chinese;
    }

    void namesShownWhole()
    {
        QFETCH(QLocale::Language, language);
        QSignalSpy rows(m_tab, &AttendanceScheduleManage::personsLoaded);
        // The desktop's font size, 9 points on its 100-dpi screen (the test
        // platform's own is larger), in the language's face.
        QFont desktop;
        // 9 points at 100 dpi are 9 * 100 / 72 = 12.5, rounded to 13 pixels. A pixel size holds
        // whatever resolution the test platform reports.
        desktop.setPixelSize(13);
        m_table->setFont(desktop);
        KelvaneTest::useLanguage(language);
        // Runs however the slot ends, also when a failed check returns early, so the next data row
        // starts in English with the table's inherited font.
        const auto restore = qScopeGuard([this] {
            KelvaneTest::useLanguage(QLocale::English);
            m_table->setFont(QFont());
        });
        QTRY_VERIFY_WITH_TIMEOUT(!rows.isEmpty() && ClientRequest::pendingCount(m_tab) == 0, 10000);
        rows.clear();
        QTest::mouseClick(m_groups->viewport(), Qt::LeftButton, {}, m_groups->visualItemRect(m_groups->item(2)).center());
        QVERIFY(rows.wait(10000));
        QCOMPARE(cell(0, 2), QStringLiteral("Workshop shifts"));
        // Lets layout work still queued after the rows' arrival take place before the cells'
        // rectangles are read.
        QCoreApplication::processEvents();
        // The space kept free at the left and right of a cell's text: the style's focus margin
        // plus one pixel.
        const int margin = m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1;
        // Texts that don't fit are collected, so one run names all of them with their measures
        // instead of stopping at the first.
        QStringList cut;
        // Column 1 holds the person's name and column 3 the library path.
        for (const int column : {1, 3}) {
            for (int row = 0; row < m_table->model()->rowCount(); ++row) {
                const QModelIndex index = m_table->model()->index(row, column);
                const QString text = index.data().toString();
                // The text wrapped at its word bounds into the cell's room,
                // as the table's style lays it out.
                const QRect room = m_table->visualRect(index).adjusted(margin, 0, -margin, 0);
                QTextLayout layout(text, m_table->font());
                QTextOption option;
                // WordWrap never breaks inside a word. A single word wider than the cell therefore
                // stays on its line and shows up in the width, not in the number of lines.
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
                qreal height = 0;
                qreal widest = 0;
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    // The line is laid out by this call, so its height and natural width can be
                    // read only afterwards.
                    line.setLineWidth(room.width());
                    height += line.height();
                    widest = qMax(widest, line.naturalTextWidth());
                }
                layout.endLayout();
                // Both ways of being cut count. In a cell 32 pixels high with lines of 15, two
                // lines take 30 and fit, while three take 45 and do not.
                if (widest > room.width() || height > room.height())
                    cut << text + QStringLiteral(" (%1 lines, %2x%3 in %4x%5)").arg(layout.lineCount()).arg(widest).arg(height).arg(room.width()).arg(room.height());
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }
};

// Supplies main() with the application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_AttendanceScheduleManage)
#include "tst_attendanceschedulemanage.moc"
