// The attendance page's frame, as the operator meets it: the tabs each
// card's mode keeps and their titles, the settings list switching the page
// beside it (one at a time), the door permissions' holiday request landing
// on the holidays row, and a language change retitling what is present; the
// report's column chooser (select-all and single boxes as the operator
// clicks them); the guardian failures' retry and cancel.

#include "attendance/attendancemanage.h"
#include "attendance/report/attendancesearch.h"
#include "attendance/attendancetabheadersshow.h"
#include "attendance/mailtimerpushwidget.h"
#include "attendance/syncguardianwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/i18n/applanguagetr.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace {

// Reads the tab bar as it stands, left to right; a page that was taken out of the bar contributes
// nothing, even while it still exists as a child object.
QStringList tabTexts(const QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Identifies the pages by object name, which no translation touches, so the same expected list
// holds before and after a language change.
QStringList tabNames(const QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->widget(i)->objectName();
    return out;
}

// Translates at the moment of the call, so a data row built with it holds texts of the language
// then in force. The data functions run after initTestCase has chosen English.
QStringList texts(std::initializer_list<const char *> keys)
{
    QStringList out;
    for (const char *k : keys)
        out << AppLanguageTr::translate(k);
    return out;
}

// The settings pages the operator can see beside the list.
QStringList shownSettings(const AttendanceManage &page)
{
    QStringList out;
    // Asks isHidden(), the widget's own flag. The pages under test are not shown on screen, so
    // isVisible() would be false for all four rows and could not tell them apart.
    for (int row = 0; row < 4; ++row) {
        if (!page.settingWidget(row)->isHidden())
            out << page.settingWidget(row)->metaObject()->className();
    }
    return out;
}

void clickRow(QListWidget *list, int row)
{
    // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport;
    // sent to the list itself, the same point could be off by the frame.
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void changeLanguage(QWidget *page, const QString &language)
{
    // The language is switched before the event goes out, because the handler fetches its texts
    // while it runs. sendEvent() delivers at once, so the page is already retitled on return and
    // the event can live on the stack.
    AppLanguageTr::setLanguage(language);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(page, &change);
}

} // namespace

// Each test builds its own page or dialog, but the language belongs to the whole process. The
// tests that switch to Chinese return to English at the end, since later data rows and literals
// expect English.
class tst_AttendanceManage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        KelvaneTest::initTestEnvironment();
        AppLanguageTr::setLanguage(QStringLiteral("en"));
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("texts");
        // Names and titles are matched by position: the empty first entry of allTexts is the title
        // of AttendanceVideotab, and the four translated titles follow in the order of the
        // remaining names.
        const QStringList all = {"AttendanceVideotab", "AttendanceDataTab", "AttendanceGroupManageTab",
                                 "AttendanceScheduleManageTab", "AttendanceManageTab"};
        const QStringList allTexts = QStringList{QString()}
                                     + texts({"TK_AttendanceData", "TK_AttendanceGroupManage",
                                           "TK_AttendanceScheduleManage", "TK_AttendanceSetting"});
        QTest::newRow("0: the empty tab") << 0 << QStringList{"AttendanceVideotab"} << QStringList{QString()};
        QTest::newRow("1: page 40, the data") << 1 << QStringList{"AttendanceDataTab"} << texts({"TK_AttendanceData"});
        QTest::newRow("2: page 41, configuration")
                << 2 << QStringList{"AttendanceGroupManageTab", "AttendanceScheduleManageTab", "AttendanceManageTab"}
                << texts({"TK_AttendanceGroupManage", "TK_AttendanceScheduleManage", "TK_AttendanceSetting"});
        QTest::newRow("3: all five") << 3 << all << allTexts;
        // A mode of -1 gives the same five tabs as mode 3.
        QTest::newRow("-1: all five") << -1 << all << allTexts;
    }

    // Each mode keeps its tabs, in order, the first current; the others
    // stay (hidden) children of the page.
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, names);
        QFETCH(QStringList, texts);
        AttendanceManage page;
        page.setShowMode(mode);
        QCOMPARE(tabNames(page.tabs()), names);
        QCOMPARE(tabTexts(page.tabs()), texts);
        QCOMPARE(page.tabs()->currentIndex(), 0);
        // findChild() walks the object tree and not the tab bar. In mode 0 neither of these two
        // tabs is in the bar, yet both must be found; a mode that deleted its unused pages would
        // fail here.
        QVERIFY(page.findChild<AttendanceSearch *>(QStringLiteral("AttendanceDataTab")));
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("AttendanceManageTab")));
        // A language change titles only what is there, and nothing comes back.
        changeLanguage(&page, QStringLiteral("zh_CN"));
        QCOMPARE(tabNames(page.tabs()), names);
        // Mode 2 is picked because its first tab has a title that can change, unlike mode 0, whose
        // only tab has an empty one. The expected text is translated here, under Chinese, as the
        // fetched texts are English.
        if (mode == 2)
            QCOMPARE(page.tabs()->tabText(0), AppLanguageTr::translate("TK_AttendanceGroupManage"));
        changeLanguage(&page, QStringLiteral("en"));
        QCOMPARE(tabTexts(page.tabs()), texts);
    }

    void settingsRows_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("shown");
        // Without a click the page must already stand on row 0, so the list and the visible
        // settings page agree from the start.
        QTest::newRow("opens on the attendance points") << QList<int>{} << "AttendancePointSetting";
        QTest::newRow("holidays") << QList<int>{1} << "HolidayMaintenanceWidget";
        QTest::newRow("app push") << QList<int>{2} << "AppPushRulesWidget";
        QTest::newRow("mail push") << QList<int>{3} << "MailTimerPushWidget";
        // Two clicks catch a page that is shown without the former one being hidden: row 3 and
        // then row 0 would leave two class names in shownSettings() in place of one.
        QTest::newRow("mail push, then back to the points") << QList<int>{3, 0} << "AttendancePointSetting";
    }

    // A click on a row shows its page, and only that one.
    void settingsRows()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, shown);
        AttendanceManage page;
        page.setShowMode(2);
        page.resize(1300, 800);
        QListWidget *list = page.settingsList();
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(3)->text(), AppLanguageTr::translate("TK_MailTimePush"));
        // Mode 2 opens on the group tab, so the settings tab is brought forward before any row is
        // clicked.
        page.tabs()->setCurrentWidget(page.findChild<QWidget *>(QStringLiteral("AttendanceManageTab")));
        for (const int row : clicks)
            clickRow(list, row);
        QCOMPARE(shownSettings(page), QStringList{shown});
        QCOMPARE(list->currentRow(), clicks.isEmpty() ? 0 : clicks.last());
        // A list without a current row leaves the page shown.
        page.slotItemsChange(-1);
        QCOMPARE(shownSettings(page), QStringList{shown});
    }

    void holidayRequest_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("shown");
        QTest::newRow("page 41, holidays asked") << 2 << "HolidaySetting" << "AttendanceManageTab"
                                                 << "HolidayMaintenanceWidget";
        // The value decides as well as the key: with anything but HolidaySetting the page stays on
        // its first tab and on the first settings row.
        QTest::newRow("page 41, another value") << 2 << "Other" << "AttendanceGroupManageTab"
                                                << "AttendancePointSetting";
        // Even the right value moves nothing when the mode has no settings tab. The settings pages
        // exist all the same, which is why shownSettings() can still be compared for mode 1.
        QTest::newRow("page 40 has no settings") << 1 << "HolidaySetting" << "AttendanceDataTab"
                                                 << "AttendancePointSetting";
    }

    // The door permissions' holiday button asks page 41 for the holidays.
    void holidayRequest()
    {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(QString, tab);
        QFETCH(QString, shown);
        AttendanceManage page;
        page.setShowMode(mode);
        // The request comes after setShowMode(), once the tabs of the mode are settled. The map's
        // key names the asking widget and its value says what is wanted.
        page.processSpecialParam({{QStringLiteral("AccessControlPermissionsWidget"), value}});
        QCOMPARE(page.tabs()->currentWidget()->objectName(), tab);
        QCOMPARE(shownSettings(page), QStringList{shown});
    }

    // The list rows and the settings pages follow the language.
    void rowsRetitled()
    {
        AttendanceManage page;
        page.setShowMode(2);
        changeLanguage(&page, QStringLiteral("zh_CN"));
        QCOMPARE(page.settingsList()->item(1)->text(), AppLanguageTr::translate("TK_HolidayMaintenance"));
        // The comparison before this would also hold if the translation were still English on both
        // sides; this one proves that the text really changed.
        QVERIFY(page.settingsList()->item(1)->text() != QLatin1String("Holidays"));
        // The search starts at the holidays page, so a label of the same name elsewhere cannot
        // answer. The pointer is used again after the switch back to English, so the label has to
        // be retitled in place and not rebuilt.
        auto *holidays = page.settingWidget(1)->findChild<QLabel *>(QStringLiteral("labelTitle"));
        QVERIFY(holidays);
        QCOMPARE(holidays->text(), AppLanguageTr::translate("TK_HolidayMaintenance"));
        QVERIFY(holidays->text() != QLatin1String("Holidays"));
        changeLanguage(&page, QStringLiteral("en"));
        QCOMPARE(page.settingsList()->item(1)->text(), QStringLiteral("Holidays"));
        QCOMPARE(holidays->text(), QStringLiteral("Holidays"));
    }

    void chooser_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("ticked"); // boxes 0 to 15, 1 ticked
        QTest::addColumn<QList<bool>>("emitted"); // true: select-all's signal
        // Boxes 1 to 9 start ticked; select-all (0) and the six boxes 10 to 15 start clear.
        QTest::newRow("as built") << QList<int>{} << "0111111111000000" << QList<bool>{};
        QTest::newRow("select all on") << QList<int>{0} << "1111111111111111" << QList<bool>{true};
        // Clearing everything spares boxes 1 and 2, the fixed columns, so the second click does
        // not simply undo the first: boxes 3 to 9 end clear too.
        QTest::newRow("select all on and off") << QList<int>{0, 0} << "0110000000000000" << QList<bool>{true, true};
        QTest::newRow("one column of six on") << QList<int>{10} << "0111111111100000" << QList<bool>{false};
        // The sixth click completes the set and box 0 ticks itself. That must not send
        // select-all's signal, hence six entries of false and no true.
        QTest::newRow("the last clear column on")
                << QList<int>{10, 11, 12, 13, 14, 15} << "1111111111111111"
                << QList<bool>{false, false, false, false, false, false};
        // Clearing box 5 also clears box 0, since select-all may stay ticked only while every
        // column is.
        QTest::newRow("then one off") << QList<int>{0, 5} << "0111101111111111" << QList<bool>{true, false};
        QTest::newRow("the fixed columns take no click") << QList<int>{1, 2} << "0111111111000000" << QList<bool>{};
    }

    // Each click ticks what the operator sees and emits one signal.
    void chooser()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, ticked);
        QFETCH(QList<bool>, emitted);
        AttendanceTabHeadersShow chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const QMap<int, QCheckBox *> boxes = chooser.getCheckBoxMap();
        QCOMPARE(boxes.size(), 16);
        QList<bool> seen;
        // Both handlers append to one list, so the order of the two signals is checked along with
        // their number. The flag they carry is ignored.
        connect(&chooser, &AttendanceTabHeadersShow::signal_SelectAll, this, [&](bool) { seen << true; });
        connect(&chooser, &AttendanceTabHeadersShow::signal_HeadShow, this, [&](bool) { seen << false; });
        // Clicks near the left edge, where the indicator is. A QCheckBox reacts only within its
        // indicator and label, so the middle of a wide box with a short text could miss.
        for (const int i : clicks)
            QTest::mouseClick(boxes[i], Qt::LeftButton, Qt::NoModifier, QPoint(8, boxes[i]->height() / 2));
        QString state;
        for (int i = 0; i < 16; ++i)
            state += boxes[i]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(state, ticked);
        QCOMPARE(seen, emitted);
        QCOMPARE(boxes[3]->text(), AppLanguageTr::translate("TK_Department"));
        QCOMPARE(boxes[1]->objectName(), QStringLiteral("TableHeaderShowCheckBox"));
    }

    // Retry is told while the rows are still there, then clears and closes;
    // cancel keeps them for the next showing.
    void guardianFailures()
    {
        SyncGuardianWidget dialog;
        auto *table = dialog.findChild<ZNTableView *>(QStringLiteral("tableView"));
        QVERIFY(table);
        const auto rows = [] {
            QList<QList<ZNTableData>> out;
            for (int i = 1; i <= 2; ++i) {
                QList<ZNTableData> row;
                for (const QString &text : {QString::number(i), QStringLiteral("Li Wei"), QStringLiteral("Staff"),
                                            QStringLiteral("parent@example.org"), QStringLiteral("No app account")}) {
                    ZNTableData cell;
                    cell.text = text;
                    row << cell;
                }
                // The first cell doubles as the row's key, here "1" and "2", the same as its text.
                row.first().isKey = true;
                row.first().key = QString::number(i);
                out << row;
            }
            return out;
        };
        dialog.setTableData(rows());
        dialog.show();
        // A value of -1 means that the signal has not come; a real row count cannot be negative.
        int rowsWhenTold = -1;
        // The handler runs while the signal is being emitted, so it sees the table as a receiver
        // would. A dialog that cleared its rows first would record 0 here and not 2.
        connect(&dialog, &SyncGuardianWidget::sig_retrySync, this, [&] { rowsWhenTold = table->getRowCount(); });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("retryPushButton")), Qt::LeftButton);
        QCOMPARE(rowsWhenTold, 2);
        QCOMPARE(table->getRowCount(), 0);
        QVERIFY(!dialog.isVisible());
        dialog.setTableData(rows());
        dialog.show();
        // Reset for the second showing of the same dialog, so that a retry signal sent by the
        // cancel button would show up as something other than -1.
        rowsWhenTold = -1;
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cancelPushButton")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(rowsWhenTold, -1);
        QCOMPARE(table->getRowCount(), 2);
        // Column 3 holds the fourth text of each row; the cell and its header are both checked to
        // show that they belong together.
        QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("parent@example.org"));
        QCOMPARE(table->model()->headerData(3, Qt::Horizontal).toString(),
                 AppLanguageTr::translate("TK_AssociatingUsers"));
    }
};

// The widgets need a QApplication, which QTEST_MAIN creates here. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_AttendanceManage)
#include "tst_attendancemanage.moc"
