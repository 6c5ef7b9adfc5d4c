// The time-rule editor in the shift settings dialog against the demo
// simulator, driven as a user does: the rules listed with the default
// rule's name translated, a rule loaded into the form (a default break when
// none is stored, a stored break unchanged whatever was shown before), a new
// rule placed by dragging its markers and saved with OK, a rule in use
// refused deletion, an unsaved rule removed with the form showing the rule
// that is current then, the default rule saved under its key, a form the
// checks refuse sending nothing, and the cells edited in place: each
// opened by a click on its label in the active window, changed, saved and
// shown again when the rule is loaded anew.

#include "attendance/classesmaintenancewidget.h"
#include "attendance/classessettwidget.h"
#include "attendance/draglabel.h"
#include "attendance/workhourstable.h"
#include "tests/attendance/attendancetestsupport.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/attendancemessages.h"
#include "sim/handlers/attendance.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTimeEdit>

#include <utility>

namespace {

int minutes(const QTime &t)
{
    return t.hour() * 60 + t.minute();
}

// A cell of the rule table edited as a user does: its label clicked, a value
// typed (a choice list stepped to its next item when no text is given).
struct CellCase
{
    const char *label;
    const char *editor;
    QString typed;
    int (*stored)(const TelvarAttendanceTime &);
    int value;
    QString shown;
};

} // namespace

Q_DECLARE_METATYPE(CellCase)

class tst_ClassesMaintenanceWidget : public QObject
{
    Q_OBJECT

private:
    // The editor's own widget first: the shift tab beside it names some of
    // its widgets alike.
    template<class T>
    T *child(const char *name) const
    {
        T *w = m_editor->findChild<T *>(QLatin1String(name));
        if (!w)
            w = m_dialog->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning() << "no" << name;
        return w;
    }
    QListWidget *list() const { return child<QListWidget>("listWidget"); }
    QString tip() const
    {
        auto *label = m_editor->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        return label && label->isVisible() ? label->text() : QString();
    }
    void clickItem(int row)
    {
        QListWidget *l = list();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }
    int rowOf(const QString &text) const
    {
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->text() == text)
                return i;
        return -1;
    }
    TelvarAttendanceTime storedRule(int id)
    {
        TelvarAttendanceTime out;
        m_fixture->sim().runTables([&](SimTables &store) {
            if (const TelvarAttendanceTime *r =
                        store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime).find(id))
                out = *r;
        });
        return out;
    }
    // Opens the dialog on the time-rule tab with the server's rules listed.
    bool open()
    {
        m_dialog->showShiftDialog();
        QTabBar *tabs = m_dialog->findChild<QTabBar *>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        return KelvaneTest::waitUntil([&] { return !m_editor->isBusy() && list()->count() >= 4; }, 10000);
    }

    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    QWidget *m_host = nullptr;
    ClassesSettWidget *m_dialog = nullptr;
    ClassesMaintenanceWidget *m_editor = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        KelvaneTest::initTestEnvironment();
        m_clock = std::make_unique<TestClock>(TestClock::ordinaryMorning());
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
        m_host = new QWidget;
        m_host->resize(1300, 900);
        m_host->show();
        m_dialog = new ClassesSettWidget(m_host);
        m_dialog->resize(1280, 800);
        m_editor = m_dialog->timeRuleEditor();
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
        if (!m_dialog->isVisible())
            QVERIFY(open());
    }

    void listsTheRules()
    {
        QCOMPARE(list()->count(), 4);
        QCOMPARE(list()->item(0)->text(), AppLanguageTr::translate("TK_TimeName.Default"));
        QCOMPARE(child<QLineEdit>("nameLineEdit")->text(), AppLanguageTr::translate("TK_TimeName.Default"));
        QCOMPARE(child<QTimeEdit>("checkInLineEdit")->time(), QTime(9, 0));
        QCOMPARE(child<QTimeEdit>("restTimeLineEdit")->time(), QTime(12, 0));
        QCOMPARE(child<QLineEdit>("lateTimeLineEdit")->text(), QStringLiteral("4.0"));
        QCOMPARE(child<QLabel>("labelNOClockInHour")->text(), QStringLiteral("4.0") + AppLanguageTr::translate("TK_Hour"));
        QCOMPARE(child<QLabel>("labelBeforeClockInMinutes")->text(), QStringLiteral("60") + AppLanguageTr::translate("TK_Minutes"));
    }

    // What a missing punch counts as: minutes stored, hours shown; a whole
    // day reads "24", none "0.0".
    void missingPunchAmounts()
    {
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &rules = store.table<TelvarAttendanceTime>(simcollection::kAttendanceTime);
            TelvarAttendanceTime r = *rules.find(4);
            r.set_no_clock_in_as_time(1440);
            r.set_no_clock_out_as_time(0);
            rules.update(r);
        });
        m_dialog->close();
        QVERIFY(open());
        clickItem(rowOf(QStringLiteral("Overnight")));
        QCOMPARE(child<QLineEdit>("lateTimeLineEdit")->text(), QStringLiteral("24"));
        QCOMPARE(child<QLabel>("labelNOClockInHour")->text(), QStringLiteral("24") + AppLanguageTr::translate("TK_Hour"));
        QCOMPARE(child<QLineEdit>("earlyTimeLineEdit")->text(), QStringLiteral("0.0"));
        QCOMPARE(child<QLabel>("labelNOClockOutHour")->text(), QStringLiteral("0.0") + AppLanguageTr::translate("TK_Hour"));
    }

    // A missing punch's state and the hours it counts sit in the two
    // halves of one column and read as one phrase ("Absent , 4.0h"): the
    // state's comma leads to the amount beside it, not to a gap.
    void missingPunchReadsAsOnePhrase()
    {
        QTRY_VERIFY(child<QLabel>("label")->isVisible());
        const auto shownText = [this](const char *name) {
            QLabel *label = child<QLabel>(name);
            const QRect r = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(),
                                                         int(label->alignment()), true, label->text());
            return QRect(label->mapTo(m_editor, r.topLeft()), r.size());
        };
        for (const auto &[state, amount] : {std::pair("label", "labelNOClockInHour"),
                                            std::pair("label_2", "labelNOClockOutHour")}) {
            QVERIFY2(child<QLabel>(state)->text().endsWith(QStringLiteral(" ,")), state);
            const QRect stateText = shownText(state), amountText = shownText(amount);
            const int blank = child<QLabel>(state)->fontMetrics().horizontalAdvance(QLatin1Char(' '));
            QVERIFY2(stateText.right() < amountText.left() && amountText.left() - stateText.right() <= 4 * blank,
                     qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                        .arg(state).arg(stateText.right()).arg(amount).arg(amountText.left())));
        }
    }

    // While the rules are on their way the list and the rule table take no
    // edits the rebuild would throw away.
    void formWaitsForTheRules()
    {
        m_dialog->close();
        SimFault fault;
        fault.op = "TelvarGetAttendanceTimeRuleRequestMessage";
        fault.kind = SimFault::Delay;
        fault.value = 300;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        m_dialog->showShiftDialog();
        QVERIFY(m_editor->isBusy());
        QVERIFY(!child<QPushButton>("addPushButton")->isEnabled());
        QVERIFY(KelvaneTest::waitUntil([&] { return !m_editor->isBusy(); }, 10000));
        QVERIFY(child<QPushButton>("addPushButton")->isEnabled());
        QCOMPARE(list()->count(), 4);
    }

    // Rules without a stored break show one of two minutes in the middle of
    // their working time; a stored break arrives as stored, even after a
    // rule whose break ended earlier.
    void loadsBreaks()
    {
        clickItem(rowOf(QStringLiteral("Morning"))); // 06:00-14:00, none stored
        QCOMPARE(child<QTimeEdit>("restTimeLineEdit")->time(), QTime(10, 0));
        QCOMPARE(child<QTimeEdit>("restTimeLineEdit_2")->time(), QTime(10, 2));
        clickItem(rowOf(QStringLiteral("Overnight"))); // 22:00-06:00: the middle is 02:00 of the next day
        QCOMPARE(child<QTimeEdit>("restTimeLineEdit")->time(), QTime(2, 0));
        QCOMPARE(m_editor->workingRule().break_time_start, 1560);
        clickItem(rowOf(QStringLiteral("Morning"))); // the break shown ends at 10:02
        clickItem(0);                                // stored 12:00-13:00
        QCOMPARE(child<QTimeEdit>("restTimeLineEdit")->time(), QTime(12, 0));
        QCOMPARE(m_editor->workingRule().break_time_start, 720);
        QCOMPARE(m_editor->workingRule().break_time_end, 780);
    }

    // A new rule placed by dragging its clock-in marker, saved with OK: the
    // dialog closes once the server took it, with the times the form shows.
    void addDragAndSave()
    {
        QSignalSpy schedule(m_dialog, &ClassesSettWidget::signalUpdateSchedule);
        QTest::mouseClick(child<QPushButton>("addPushButton"), Qt::LeftButton);
        QCOMPARE(list()->count(), 5);
        const QString name = AppLanguageTr::translate("TK_NewAttendanceRule") + QStringLiteral("4");
        QCOMPARE(list()->currentItem()->text(), name + QLatin1Char('*'));
        QCOMPARE(child<QTimeEdit>("checkInLineEdit")->time(), QTime(8, 30));
        auto *timeline = child<WorkHoursTable>("widgetWorkHoursTable");
        const int width = timeline->bar(0)->width();
        attendancetest::dragMarker(timeline->marker(0), width / 24, 3); // later by about an hour
        const int clockIn = minutes(child<QTimeEdit>("checkInLineEdit")->time());
        QVERIFY2(clockIn > 530 && clockIn < 600, qPrintable(QString::number(clockIn)));
        QCOMPARE(m_editor->workingRule().clock_in_time, clockIn);
        QCOMPARE(timeline->getTimeRuleInfo().clock_in_time, clockIn);

        QTest::mouseClick(child<QPushButton>("surePushButton"), Qt::LeftButton);
        QVERIFY(m_dialog->isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), 10000);
        QCOMPARE(schedule.count(), 1);
        QCOMPARE(list()->currentItem()->text(), name);
        const int id = list()->currentItem()->data(Qt::UserRole + 1).value<TelvarAttendanceTime>().get_id();
        QVERIFY(id > 4);
        const TelvarAttendanceTime stored = storedRule(id);
        QCOMPARE(QString::fromStdString(stored.get_time_name()), name);
        QCOMPARE(stored.get_clock_in_time(), clockIn);
        QCOMPARE(stored.get_clock_out_time(), 1080);
        QCOMPARE(stored.get_break_time_start(), 720);
    }

    // The rotation's afternoon cannot go; the list keeps it.
    void deleteInUseIsRefused()
    {
        const int row = rowOf(QStringLiteral("Afternoon"));
        clickItem(row);
        const int count = list()->count();
        QTest::mouseClick(child<QPushButton>("deletePushButton"), Qt::LeftButton);
        QTRY_COMPARE(tip(), AppLanguageTr::translate("TK_AttendanceRuleIsUse"));
        QCOMPARE(list()->count(), count);
        QCOMPARE(storedRule(3).get_time_name(), std::string("Afternoon"));
    }

    // An unsaved rule goes without a request; the form then shows the rule
    // that is current.
    void deleteUnsavedLoadsTheCurrentRule()
    {
        QTest::mouseClick(child<QPushButton>("addPushButton"), Qt::LeftButton);
        const int count = list()->count();
        QTest::mouseClick(child<QPushButton>("deletePushButton"), Qt::LeftButton);
        QCOMPARE(ClientRequest::pendingCount(m_editor), 0);
        QCOMPARE(list()->count(), count - 1);
        QCOMPARE(tip(), AppLanguageTr::translate("TK_DelAttendanceRuleSuccess"));
        QVERIFY(list()->currentItem());
        const TelvarAttendanceTime current = list()->currentItem()->data(Qt::UserRole + 1).value<TelvarAttendanceTime>();
        QCOMPARE(minutes(child<QTimeEdit>("checkInLineEdit")->time()), current.get_clock_in_time());
        QCOMPARE(child<QLineEdit>("nameLineEdit")->text(), list()->currentItem()->text());
    }

    // Saved as shown, the default rule keeps its key.
    void defaultRuleKeepsItsKey()
    {
        clickItem(0);
        child<QLineEdit>("lateMinuteLineEdit")->setText(QStringLiteral("7"));
        QSignalSpy schedule(m_dialog, &ClassesSettWidget::signalUpdateSchedule);
        QTest::mouseClick(child<QPushButton>("applyPushButton"), Qt::LeftButton);
        QVERIFY(schedule.wait(10000));
        QCOMPARE(tip(), AppLanguageTr::translate("TK_SetAttendanceRuleSuccess"));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(storedRule(1).get_time_name(), std::string("TK_TimeName.Default"));
        QCOMPARE(storedRule(1).get_clock_in_time_delay(), 7);
    }

    // A form the checks refuse sends nothing and keeps the dialog open.
    void refusedFormSendsNothing()
    {
        clickItem(rowOf(QStringLiteral("Morning")));
        const TelvarAttendanceTime before = storedRule(2);
        child<QTimeEdit>("checkOutLineEdit")->setTime(QTime(6, 0));
        QTest::mouseClick(child<QPushButton>("surePushButton"), Qt::LeftButton);
        QCOMPARE(tip(), AppLanguageTr::translate("TK_WorkOnTimeAndWorkOffTimeUnequal"));
        QCOMPARE(ClientRequest::pendingCount(m_editor), 0);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(storedRule(2) == before);
    }

    // The editor's tips, a refused name's and a save's, stand clear of the
    // name field.
    void tipsLeaveTheName()
    {
        clickItem(rowOf(QStringLiteral("Afternoon")));
        auto *name = child<QLineEdit>("nameLineEdit");
        const auto tipCovers = [&] {
            auto *label = m_editor->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
            const QRect field(name->mapTo(m_editor, QPoint(0, 0)), name->size());
            return label && label->geometry().intersects(field);
        };
        const QString kept = name->text();
        name->setText(QString());
        QTest::mouseClick(child<QPushButton>("applyPushButton"), Qt::LeftButton);
        QCOMPARE(tip(), AppLanguageTr::translate("TK_NameEmpty"));
        QVERIFY(!tipCovers());
        name->setText(kept);
        QSignalSpy schedule(m_dialog, &ClassesSettWidget::signalUpdateSchedule);
        QTest::mouseClick(child<QPushButton>("applyPushButton"), Qt::LeftButton);
        QVERIFY(schedule.wait(10000));
        QCOMPARE(tip(), AppLanguageTr::translate("TK_SetAttendanceRuleSuccess"));
        QVERIFY(!tipCovers());
    }

    // A click on a cell's label opens its editor; a click on the page's
    // free area closes it again. An emptied window shows the empty mark and
    // keeps the rule's value.
    void cellsEditInPlace()
    {
        clickItem(0);
        auto *label = child<QLabel>("labelBeforeClockInMinutes");
        auto *edit = child<QLineEdit>("beforeWorkTimeLineEdit");
        QVERIFY(edit->isHidden());
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(!edit->isHidden());
        QVERIFY(label->isHidden());
        const int before = m_editor->workingRule().clock_in_time_min;
        edit->clear();
        QCOMPARE(label->text(), AppLanguageTr::translate("TK_Empty"));
        QCOMPARE(m_editor->workingRule().clock_in_time_min, before);
        edit->setText(QStringLiteral("00"));
        QCOMPARE(label->text(), QStringLiteral("0"));
        QCOMPARE(m_editor->workingRule().clock_in_time_min, 0);
        QApplication::setActiveWindow(m_dialog);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // A press no child took reaches the page.
        attendancetest::sendMouse(m_editor, QEvent::MouseButtonPress, m_editor->mapToGlobal(QPoint(5, m_editor->height() - 5)), Qt::LeftButton);
        QVERIFY(edit->isHidden());
        QVERIFY(!label->isHidden());
    }

    void cellValuesAreStored_data()
    {
        const QString minutes = AppLanguageTr::translate("TK_Minutes");
        const QString hours = AppLanguageTr::translate("TK_Hour");
        QTest::addColumn<CellCase>("c");
        QTest::newRow("clock-in window before")
                << CellCase{"labelBeforeClockInMinutes", "beforeWorkTimeLineEdit", QStringLiteral("45"),
                            [](const TelvarAttendanceTime &r) { return int(r.get_clock_in_time_min()); }, 45,
                            QStringLiteral("45") + minutes};
        QTest::newRow("clock-in window after")
                << CellCase{"labelAfterClockInMinutes", "affterWorkTimeLineEdit", QStringLiteral("20"),
                            [](const TelvarAttendanceTime &r) { return int(r.get_clock_in_time_max()); }, 20,
                            QStringLiteral("20") + minutes};
        QTest::newRow("lateness tolerated")
                << CellCase{"labelcheckInBufferTime", "lateMinuteLineEdit", QStringLiteral("12"),
                            [](const TelvarAttendanceTime &r) { return int(r.get_clock_in_time_delay()); }, 12,
                            QStringLiteral("12") + minutes};
        QTest::newRow("missing clock-in counts as")
                << CellCase{"label", "workStateComboBox", QString(),
                            [](const TelvarAttendanceTime &r) { return int(r.get_no_clock_in_state()); }, 3,
                            AppLanguageTr::translate("TK_Late") + QStringLiteral(" ,")};
        QTest::newRow("missing clock-in hours")
                << CellCase{"labelNOClockInHour", "lateTimeLineEdit", QStringLiteral("2.5"),
                            [](const TelvarAttendanceTime &r) { return int(r.get_no_clock_in_as_time()); }, 150,
                            QStringLiteral("2.5") + hours};
        QTest::newRow("clock-out window before")
                << CellCase{"labelBeforeClockOutMinutes", "beforeWorkOffLineEdit", QStringLiteral("25"),
                            [](const TelvarAttendanceTime &r) { return int(r.get_clock_out_time_min()); }, 25,
                            QStringLiteral("25") + minutes};
        QTest::newRow("clock-out window after")
                << CellCase{"labelAfterClockOutMinutes", "affterWorkOffLineEdit", QStringLiteral("90"),
                            [](const TelvarAttendanceTime &r) { return int(r.get_clock_out_time_max()); }, 90,
                            QStringLiteral("90") + minutes};
        QTest::newRow("early leave tolerated")
                << CellCase{"labelcheckOutBufferTime", "earlyMinuteLineEdit", QStringLiteral("8"),
                            [](const TelvarAttendanceTime &r) { return int(r.get_clock_out_time_early()); }, 8,
                            QStringLiteral("8") + minutes};
        QTest::newRow("missing clock-out counts as")
                << CellCase{"label_2", "workStateComboBox_2", QString(),
                            [](const TelvarAttendanceTime &r) { return int(r.get_no_clock_out_state()); }, 3,
                            AppLanguageTr::translate("TK_LeaveEarly") + QStringLiteral(" ,")};
        QTest::newRow("missing clock-out hours")
                << CellCase{"labelNOClockOutHour", "earlyTimeLineEdit", QStringLiteral("1.5"),
                            [](const TelvarAttendanceTime &r) { return int(r.get_no_clock_out_as_time()); }, 90,
                            QStringLiteral("1.5") + hours};
    }

    // In the active window the editor that a click opens keeps the focus
    // and stays open for typing; a press on the free area closes it, the
    // label shows the value, Apply stores it and loading the rule again
    // shows it.
    void cellValuesAreStored()
    {
        QFETCH(CellCase, c);
        const int morning = rowOf(QStringLiteral("Morning"));
        clickItem(morning);
        QApplication::setActiveWindow(m_dialog);
        QTRY_VERIFY(m_dialog->isActiveWindow());
        auto *label = child<QLabel>(c.label);
        auto *editor = child<QWidget>(c.editor);
        QVERIFY(editor->isHidden());
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(label->isHidden());
        QVERIFY(!editor->isHidden());
        QTRY_VERIFY(editor->hasFocus());
        if (c.typed.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Down);
        } else {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, c.typed);
        }
        attendancetest::sendMouse(m_editor, QEvent::MouseButtonPress,
                                  m_editor->mapToGlobal(QPoint(5, m_editor->height() - 5)), Qt::LeftButton);
        QVERIFY(editor->isHidden());
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), c.shown);

        QSignalSpy schedule(m_dialog, &ClassesSettWidget::signalUpdateSchedule);
        QTest::mouseClick(child<QPushButton>("applyPushButton"), Qt::LeftButton);
        QVERIFY(schedule.wait(10000));
        QCOMPARE(tip(), AppLanguageTr::translate("TK_SetAttendanceRuleSuccess"));
        QCOMPARE(c.stored(storedRule(2)), c.value);

        clickItem(rowOf(QStringLiteral("Afternoon")));
        QVERIFY(label->text() != c.shown);
        clickItem(morning);
        QCOMPARE(label->text(), c.shown);
    }

    // The timeline scrolled to its end with its right button, as far as the
    // button goes, shows the axis's last label whole, in the dialog as a
    // 1280x800 or a 1280x720 screen shows it (its own 1036 x 753, fitted to
    // the screen's height) and in either language.
    void timelineEndShowsTheLastLabel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QLocale::Language>("language");
        for (const QSize size : {QSize(1036, 753), QSize(1036, 720)}) {
            QTest::addRow("%dx%d English", size.width(), size.height()) << size << QLocale::English;
            QTest::addRow("%dx%d Chinese", size.width(), size.height()) << size << QLocale::Chinese;
        }
    }

    void timelineEndShowsTheLastLabel()
    {
        QFETCH(QSize, size);
        QFETCH(QLocale::Language, language);
        KelvaneTest::useLanguage(language);
        const QSize before = m_dialog->size();
        m_dialog->resize(size);
        const auto restore = qScopeGuard([&] {
            KelvaneTest::useLanguage(QLocale::English);
            m_dialog->resize(before);
        });
        auto *timeline = child<WorkHoursTable>("widgetWorkHoursTable");
        auto *moreRight = timeline->findChild<QPushButton *>(QStringLiteral("pushButtonMoreRight"));
        auto *hours = timeline->findChild<QWidget *>(QStringLiteral("widgetHours"));
        QTRY_VERIFY(hours->isVisible());
        QTRY_VERIFY(hours->visibleRegion().boundingRect().width() < hours->width());
        for (int i = 0; i < 40 && moreRight->isEnabled(); ++i)
            QTest::mouseClick(moreRight, Qt::LeftButton);
        QVERIFY(!moreRight->isEnabled());
        QLabel *last = nullptr;
        for (QLabel *l : hours->findChildren<QLabel *>())
            if (!last || l->x() > last->x())
                last = l;
        QVERIFY(last);
        QCOMPARE(last->text(), QStringLiteral("12"));
        // The label's text, from where it starts to where it ends.
        const int from = last->mapTo(hours, last->contentsRect().topLeft()).x();
        const int to = from + last->fontMetrics().horizontalAdvance(last->text()) - 1;
        const QRect shown = hours->visibleRegion().boundingRect();
        QVERIFY2(shown.left() <= from && to <= shown.right(),
                 qPrintable(QStringLiteral("label at %1..%2, shown %3..%4")
                                    .arg(from).arg(to).arg(shown.left()).arg(shown.right())));
    }
};

QTEST_MAIN(tst_ClassesMaintenanceWidget)
#include "tst_classesmaintenancewidget.moc"
