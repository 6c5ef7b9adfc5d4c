// The attendance configuration pages against the demo simulator, as the
// operator uses them: holidays (days counted across months, years and a
// clock change; bad names and dates send nothing), the group dialog's
// names, the groups tab's add, rename and delete, the member list (greyed
// members of other groups, moves both ways, Save sending the complete list
// and an empty one, a failed load keeping Save off, the persons read once
// an opening), the attendance point dialog's channels, add, edit and a
// delete of several, and the guardian synchronisation with every outcome,
// a late batch and a refused start.

#include "ai/kit/platformpersontree.h"
#include "attendance/addholidayswidget.h"
#include "clientlib/look/appstylehelper.h"
#include "attendance/apppushruleswidget.h"
#include "attendance/attendanceforms.h"
#include "attendance/attendancegroupmanage.h"
#include "attendance/attendancegroupsetwidget.h"
#include "attendance/attendancelistmanagewidget.h"
#include "attendance/attendancepointsetdlg.h"
#include "attendance/attendancepointsetting.h"
#include "attendance/holidaymaintenancewidget.h"
#include "attendance/mailtimerpushwidget.h"
#include "attendance/syncguardianwidget.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreeview.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "dm/airecords.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/records/aicollections.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "message/attendancemessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/listclick.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

class tst_AttendanceConfigPages : public QObject
{
    // The simulator pushes one last guardian sync batch, as a run's late
    // answer; true once the client has taken it.
    bool pushLateGuardianBatch()
    {
        TelvarSyncGuardianStateNotifyMessage n;
        n.states = {ST_MSGGuardianSyncState()};
        n.end_flag = true;
        TelvarSimControlRequestMessage req;
        req.set_action("notify");
        req.set_notify_op("TelvarSyncGuardianStateNotifyMessage");
        req.set_notify_body(n.toCbor());
        TelvarSimControlResponseMessage resp;
        QSignalSpy taken(DAXClientAttendanceManager::instance(),
                         &DAXClientAttendanceManager::signalTelvarSyncGuardianStateNotifyMessage);
        return DAX_SendReqAndRecvResp(m_admin, req, resp) == 0 && (!taken.isEmpty() || taken.wait(10000));
    }

    Q_OBJECT

    template<class T>
    static T *child(QObject *in, const char *name)
    {
        T *w = in->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning() << "no" << name;
        return w;
    }

    static QString cell(ZNTableView *table, int row, int column) { return table->getTableData(row, column).text; }

    // Confirms the question on screen as the OK button does.
    static void confirm(QWidget *page)
    {
        for (ZNMessageDialog *d : page->findChildren<ZNMessageDialog *>()) {
            if (d->isVisible()) {
                d->shortcutEnter();
                return;
            }
        }
        qWarning() << "no question shown";
    }

    template<class T>
    std::vector<T> rows(const QString &collection)
    {
        std::vector<T> out;
        m_fixture->sim().runTables([&](SimTables &store) { out = store.table<T>(collection).all(); });
        return out;
    }

    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;

private Q_SLOTS:
    void initTestCase()
    {
        KelvaneTest::initTestEnvironment();
        AppLanguageTr::setLanguage(QStringLiteral("en"));
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        m_admin = m_fixture->startSignedIn();
        QVERIFY2(m_admin > 0, qPrintable(m_fixture->error()));
    }

    void cleanup() { m_fixture->sim().clearFaults(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void holidayDays_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("days");
        QTest::newRow("one day") << "2024-05-01 00:00:00" << "2024-05-01 00:00:00" << 1;
        QTest::newRow("three days") << "2024-05-01 00:00:00" << "2024-05-03 00:00:00" << 3;
        QTest::newRow("across a month") << "2024-02-28 00:00:00" << "2024-03-01 00:00:00" << 3;
        QTest::newRow("across a year") << "2024-12-30 00:00:00" << "2025-01-02 00:00:00" << 4;
        QTest::newRow("across a clock change") << "2024-03-30 00:00:00" << "2024-04-01 00:00:00" << 3;
        QTest::newRow("unreadable") << "2024-05-01" << "2024-05-03 00:00:00" << 0;
    }

    void holidayDays()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, days);
        QCOMPARE(attendanceform::holidayDays(start.toStdString(), end.toStdString()), days);
    }

    // Bad input sends nothing; a holiday added through the dialog is listed
    // with its days, modified, and deleted after the question.
    void holidayLife()
    {
        HolidayMaintenanceWidget page;
        QSignalSpy loaded(&page, &HolidayMaintenanceWidget::loaded);
        page.show();
        QVERIFY(loaded.wait(10000));
        auto *table = child<ZNTableView>(&page, "tableView");
        const int before = table->getRowCount();
        QTest::mouseClick(child<QPushButton>(&page, "addPushButton"), Qt::LeftButton);
        AddHolidaysWidget *dialog = page.dialog();
        QVERIFY(dialog && dialog->isVisible());
        auto *name = child<QLineEdit>(dialog, "holidaysNameLineEdit");
        auto *start = child<QDateEdit>(dialog, "startDateEdit");
        auto *end = child<QDateEdit>(dialog, "endDateEdit");
        auto *ok = child<QPushButton>(dialog, "surePushButton");
        const size_t stored = rows<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday).size();
        for (const QString &bad : {QString(), QStringLiteral("A/B"), QString(21, QLatin1Char('x'))}) {
            name->setText(bad);
            QTest::mouseClick(ok, Qt::LeftButton);
            QCOMPARE(ClientRequest::pendingCount(dialog), 0);
            QVERIFY(dialog->isVisible());
        }
        name->setText(QStringLiteral("Turn of the year"));
        start->setDate(QDate(2024, 12, 30));
        end->setDate(QDate(2024, 12, 29));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(ClientRequest::pendingCount(dialog), 0);
        QCOMPARE(rows<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday).size(), stored);
        end->setDate(QDate(2025, 1, 2));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(loaded.wait(10000));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(table->getRowCount(), before + 1);
        const int row = before;
        QCOMPARE(cell(table, row, 1), QStringLiteral("Turn of the year"));
        QCOMPARE(cell(table, row, 2), QStringLiteral("4"));
        QCOMPARE(cell(table, row, 3), QStringLiteral("2024-12-30"));
        const QString id = table->getTableData(row, 0).key;
        const auto added = rows<TelvarAttendanceHoliday>(simcollection::kAttendanceHoliday).back();
        QCOMPARE(added.get_start_time(), std::string("2024-12-30 00:00:00"));
        QCOMPARE(added.get_end_time(), std::string("2025-01-02 00:00:00"));

        QCOMPARE(table->getTableData(row, 0).key, id);
        QVERIFY(KelvaneTest::clickRowButton(table, row, ZNOperatorEdit));
        QVERIFY(dialog->isVisible());
        QCOMPARE(name->text(), QStringLiteral("Turn of the year"));
        name->setText(QStringLiteral("Year end"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(cell(table, row, 1), QStringLiteral("Year end"));

        // A failed delete keeps the row; a confirmed one removes it.
        SimFault fault;
        fault.op = "TelvarDelAttendanceHolidaysRequestMessage";
        fault.kind = SimFault::ErrorCode;
        fault.value = -1;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        QVERIFY(KelvaneTest::clickRowButton(table, row, ZNOperatorDelete));
        confirm(&page);
        QVERIFY(KelvaneTest::settle(m_admin));
        QTRY_COMPARE(ClientRequest::pendingCount(&page), 0);
        QCOMPARE(table->getRowCount(), before + 1);
        QVERIFY(KelvaneTest::clickRowButton(table, row, ZNOperatorDelete));
        confirm(&page);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(table->getRowCount(), before);
    }

    // The holiday dialog's dates, under the program's style: the day typed
    // into the field, and the year typed into its calendar's year field.
    void holidayDatesTyped()
    {
        AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
        auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        HolidayMaintenanceWidget page;
        QSignalSpy loaded(&page, &HolidayMaintenanceWidget::loaded);
        page.show();
        QVERIFY(loaded.wait(10000));
        QTest::mouseClick(child<QPushButton>(&page, "addPushButton"), Qt::LeftButton);
        AddHolidaysWidget *dialog = page.dialog();
        QVERIFY(dialog && dialog->isVisible());
        auto *start = child<QDateEdit>(dialog, "startDateEdit");
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(8, start->height() / 2));
        QTest::keyClicks(start, QStringLiteral("20270304"));
        QCOMPARE(start->date(), QDate(2027, 3, 4));
        QCOMPARE(start->text(), QStringLiteral("2027-03-04"));
        // The calendar opened by the field's arrow; its year clicked, typed
        // and confirmed with Return.
        QCalendarWidget *calendar = start->calendarWidget();
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() - 8, start->height() / 2));
        QTRY_VERIFY(calendar->isVisible());
        auto *yearButton = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
        auto *yearEdit = calendar->findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit"));
        QVERIFY(yearButton && yearEdit);
        QTest::mouseClick(yearButton, Qt::LeftButton);
        QVERIFY(yearEdit->isVisible());
        // The year field shows its whole year.
        QVERIFY(yearEdit->findChild<QLineEdit *>()->width() >= yearEdit->fontMetrics().horizontalAdvance(yearEdit->text()));
        QTest::keyClicks(yearEdit, QStringLiteral("2025"));
        QTest::keyClick(yearEdit, Qt::Key_Return);
        QCOMPARE(calendar->yearShown(), 2025);
        QCOMPARE(yearButton->text(), QStringLiteral("2025"));
    }

    void groupDialogNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sent");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("special character") << QStringLiteral("a*b") << false;
        QTest::newRow("20 characters") << QString(20, QLatin1Char('n')) << true;
        QTest::newRow("21 characters") << QString(21, QLatin1Char('n')) << false;
    }

    void groupDialogNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, sent);
        AttendanceGroupSetWidget dialog;
        QSignalSpy spy(&dialog, &AttendanceGroupSetWidget::sendSetAttendanceGroup);
        dialog.showDialog(0);
        child<QLineEdit>(&dialog, "lineEditName")->setText(name);
        QTest::mouseClick(child<QPushButton>(&dialog, "savePushButton"), Qt::LeftButton);
        QCOMPARE(spy.count(), sent ? 1 : 0);
        QCOMPARE(dialog.isVisible(), !sent);
    }

    // Add appends a group without selecting it; rename changes the item;
    // delete removes it after the question.
    void groupsTab()
    {
        AttendanceGroupManage tab;
        QSignalSpy groups(&tab, &AttendanceGroupManage::groupsLoaded);
        QSignalSpy members(&tab, &AttendanceGroupManage::membersLoaded);
        tab.resize(1200, 700);
        tab.show();
        QVERIFY(members.wait(10000));
        QListWidget *list = tab.groupList();
        const int count = list->count();
        QVERIFY(count >= 3);
        QCOMPARE(list->item(0)->text(), AppLanguageTr::translate("TK_DefaultGroup"));
        auto *table = child<ZNTableView>(&tab, "tableView");
        QVERIFY(table->getRowCount() > 0);
        QVERIFY(!cell(table, 0, 4).isEmpty()); // the library's path
        // The group's name typed into the dialog of the tab's own buttons.
        auto *groupDialog = tab.findChild<AttendanceGroupSetWidget *>();
        QVERIFY(groupDialog);
        const auto nameGroup = [&](const char *button, const QString &name) {
            QTest::mouseClick(child<QPushButton>(&tab, button), Qt::LeftButton);
            if (!groupDialog->isVisible())
                return false;
            child<QLineEdit>(groupDialog, "lineEditName")->setText(name);
            QTest::mouseClick(child<QPushButton>(groupDialog, "savePushButton"), Qt::LeftButton);
            return !groupDialog->isVisible();
        };
        QVERIFY(nameGroup("addGroupButton", QStringLiteral("Night crew")));
        QTRY_COMPARE(list->count(), count + 1);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(KelvaneTest::clickListRow(list, count));
        QCOMPARE(list->currentRow(), count);
        QVERIFY(nameGroup("editLibButton", QStringLiteral("Night watch")));
        QTRY_COMPARE(list->item(count)->text(), QStringLiteral("Night watch"));
        QCOMPARE(child<QLabel>(&tab, "attendanceNameLabel")->text(), QStringLiteral("Night watch"));
        QTest::mouseClick(child<QPushButton>(&tab, "deleteGroupButton"), Qt::LeftButton);
        confirm(&tab);
        QTRY_COMPARE(list->count(), count);
        for (const auto &g : rows<TelvarAttendanceGroup>(simcollection::kAttendanceGroup))
            QVERIFY(g.get_attendance_group_name() != "Night watch");
    }

    // Office's members: checked and greyed on the left, unchecked on the
    // right; workshop members greyed and unchecked. A free person moves in,
    // Save sends the whole list; all move out and Save sends an empty one.
    void memberLists()
    {
        AttendanceListManageWidget dialog;
        QSignalSpy loaded(&dialog, &AttendanceListManageWidget::treesLoaded);
        QSignalSpy saved(&dialog, &AttendanceListManageWidget::saveAnswered);
        dialog.setAttendanceGroupInfo(QStringLiteral("Office"), 2);
        dialog.showZNDialog();
        QVERIFY(loaded.wait(20000));
        std::map<int, int> groupOf;
        for (const SimAttendanceMember &m : rows<SimAttendanceMember>(simcollection::kAttendanceMember))
            groupOf[m.get_id()] = m.get_attendance_group_id();
        QVector<NODE> left, right;
        dialog.libraryTree()->getAllItemData(left);
        dialog.memberTree()->getAllItemData(right);
        int office = 0, free = -1;
        for (const NODE &n : left) {
            if (n.type != NodeTypePerson)
                continue;
            const auto g = groupOf.find(n.id);
            if (g == groupOf.end()) {
                QVERIFY(n.enabled);
                if (free < 0)
                    free = n.id;
                continue;
            }
            QVERIFY2(!n.enabled, qPrintable(QStringLiteral("%1 %2 of group %3").arg(n.name, n.uid).arg(g->second)));
            QCOMPARE(n.checked, g->second == 2);
            office += g->second == 2;
        }
        QVERIFY(office > 0 && free > 0);
        QCOMPARE(right.size(), office);
        for (const NODE &n : right)
            QVERIFY(!n.checked && n.enabled);

        // The free person ticked and moved right.
        NODE pick;
        for (const NODE &n : left) {
            if (n.id == free && n.type == NodeTypePerson)
                pick = n;
        }
        // A click on the person ticks it, as the operator's does.
        QModelIndex index;
        QVERIFY(dialog.libraryTree()->treeModel()->findIndexByUid(pick.uid, index));
        dialog.libraryTree()->slotTreeItemClicked(index);
        QVERIFY(child<QPushButton>(&dialog, "pushButtonAddAttendance")->isEnabled());
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonAddAttendance"), Qt::LeftButton);
        right.clear();
        dialog.memberTree()->getAllItemData(right);
        QCOMPARE(right.size(), office + 1);
        QTest::mouseClick(child<QPushButton>(&dialog, "savePushButton"), Qt::LeftButton);
        QVERIFY(saved.wait(10000));
        QCOMPARE(saved.last().at(0).toBool(), true);
        int stored = 0;
        for (const SimAttendanceMember &m : rows<SimAttendanceMember>(simcollection::kAttendanceMember))
            stored += m.get_attendance_group_id() == 2;
        QCOMPARE(stored, office + 1);

        // Every member out: the empty list empties the group.
        child<QCheckBox>(&dialog, "attendanceGroupCheckBox")->click();
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonSubAttendance"), Qt::LeftButton);
        right.clear();
        dialog.memberTree()->getAllItemData(right);
        QVERIFY(right.isEmpty());
        left.clear();
        dialog.libraryTree()->getAllItemData(left);
        for (const NODE &n : left) {
            if (n.type == NodeTypePerson && (n.id == free || groupOf.count(n.id) && groupOf[n.id] == 2))
                QVERIFY(n.enabled && !n.checked);
        }
        QTest::mouseClick(child<QPushButton>(&dialog, "savePushButton"), Qt::LeftButton);
        QVERIFY(saved.wait(10000));
        stored = 0;
        for (const SimAttendanceMember &m : rows<SimAttendanceMember>(simcollection::kAttendanceMember))
            stored += m.get_attendance_group_id() == 2;
        QCOMPARE(stored, 0);

        // A member list that cannot be read keeps Save off.
        SimFault fault;
        fault.op = "TelvarGetAttendanceGroupArchiveRequestMessage";
        fault.kind = SimFault::ErrorCode;
        fault.value = -1;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        dialog.setAttendanceGroupInfo(QStringLiteral("Workshop shifts"), 3);
        QVERIFY(loaded.wait(20000));
        QVERIFY(!child<QPushButton>(&dialog, "savePushButton")->isEnabled());
    }

    // The library tree as the operator meets it, under the program's style:
    // a closed library shows its arrow, a double-click opens it and ticks
    // nothing, a click ticks it with its persons and the counter says how
    // many of the free persons are ticked, a second click unticks them.
    void memberLibraryTreeOpensAndCounts()
    {
        AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
        auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        AttendanceListManageWidget dialog;
        QSignalSpy loaded(&dialog, &AttendanceListManageWidget::treesLoaded);
        dialog.setAttendanceGroupInfo(QStringLiteral("Office"), 2);
        dialog.showZNDialog();
        QVERIFY(loaded.wait(20000));
        ZNTreeViewSimplify *tree = dialog.libraryTree();
        ZNStandardItemModelSimp *model = tree->treeModel();
        auto *counter = child<QLabel>(&dialog, "personNumLabel");
        QVector<NODE> nodes;
        tree->getAllItemData(nodes);
        int persons = 0;
        for (const NODE &n : nodes)
            persons += n.type == NodeTypePerson ? 1 : 0;
        QCOMPARE(counter->text().section(QLatin1Char('/'), 1), QString::number(persons));

        // A closed library with free persons below it.
        QModelIndex library;
        int free = 0;
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int r = 0; r < model->rowCount(parent) && !library.isValid(); ++r) {
                const QModelIndex at = model->index(r, 0, parent);
                if (model->hasChildren(at) && !tree->isExpanded(at) && model->itemFromIndex(at)->isEnabled()) {
                    // The free persons of its branch.
                    int enabled = 0;
                    std::function<void(const QModelIndex &)> count = [&](const QModelIndex &branch) {
                        for (int c = 0; c < model->rowCount(branch); ++c) {
                            const QModelIndex below = model->index(c, 0, branch);
                            QStandardItem *item = model->itemFromIndex(below);
                            if (ZNStandardItemModelSimp::nodeOf(item).type == NodeTypePerson)
                                enabled += item->isEnabled() ? 1 : 0;
                            count(below);
                        }
                    };
                    count(at);
                    if (enabled > 0) {
                        library = at;
                        free = enabled;
                        return;
                    }
                }
                walk(at);
            }
        };
        walk(QModelIndex());
        QVERIFY(library.isValid());
        for (QModelIndex up = library.parent(); up.isValid(); up = up.parent())
            tree->expand(up);
        tree->scrollTo(library);
        const QRect row = tree->visualRect(library);
        QVERIFY(!row.isEmpty());

        // Its arrow: the space before the row is not blank.
        const QImage shot = tree->viewport()->grab().toImage();
        const QRect branch(qMax(0, row.left() - tree->indentation()), row.top(), tree->indentation(), row.height());
        QSet<QRgb> colours;
        for (int y = branch.top(); y <= branch.bottom(); ++y)
            for (int x = branch.left(); x <= branch.right(); ++x)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 1, "no arrow before a closed library");

        const QString counted = counter->text();
        const int before = library.data(Qt::CheckStateRole).toInt();
        const QPoint at = row.center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &twice);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(tree->isExpanded(library));
        QCOMPARE(library.data(Qt::CheckStateRole).toInt(), before);
        QCOMPARE(counter->text(), counted);

        const int ticked = counted.section(QLatin1Char('/'), 0, 0).toInt();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(library).center());
        QTRY_COMPARE(library.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(counter->text(), QStringLiteral("%1/%2").arg(ticked + free).arg(persons));
        QVERIFY(child<QPushButton>(&dialog, "pushButtonAddAttendance")->isEnabled());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(library).center());
        QTRY_COMPARE(library.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(counter->text(), QStringLiteral("0/%1").arg(persons));
    }

    // The member lists are asked as the dialog shows, not after a pause: the
    // persons' reading has begun once the pass that showed it has ended.
    void memberListLoadStartsWithTheShow()
    {
        AttendanceListManageWidget dialog;
        QSignalSpy loaded(&dialog, &AttendanceListManageWidget::treesLoaded);
        auto *persons = dialog.findChild<PlatformPersonTree *>();
        QVERIFY(persons);
        dialog.setAttendanceGroupInfo(QStringLiteral("Office"), 2);
        dialog.showZNDialog();
        QVERIFY(!persons->isBuilding());
        QCoreApplication::processEvents();
        QVERIFY(persons->isBuilding() || loaded.count() == 1);
        QVERIFY(loaded.count() == 1 || loaded.wait(20000));
    }

    // Each opening reads the persons once, in pages of a thousand: the
    // library tree builds nothing of its own when the dialog is shown.
    void memberListOpeningsReadThePersonsOnce()
    {
        AttendanceListManageWidget dialog;
        QSignalSpy loaded(&dialog, &AttendanceListManageWidget::treesLoaded);
        auto *persons = dialog.findChild<PlatformPersonTree *>();
        QVERIFY(persons);
        QSignalSpy built(persons, &PlatformPersonTree::built);
        for (int opening = 1; opening <= 2; ++opening) {
            dialog.setAttendanceGroupInfo(QStringLiteral("Office"), 2);
            dialog.showZNDialog();
            QVERIFY(!persons->isBuilding());
            QVERIFY(loaded.wait(20000));
            QCOMPARE(built.count(), opening);
            const int read = built.last().at(0).toInt();
            QVERIFY(read > PlatformPersonTree::kPageSize);
            QCOMPARE(persons->pagesAsked(), (read + PlatformPersonTree::kMaxPageSize - 1) / PlatformPersonTree::kMaxPageSize);
            dialog.close();
        }
    }

    // The channels offered, a point added, edited and two deleted at once.
    void points()
    {
        AttendancePointSetting page;
        QSignalSpy loaded(&page, &AttendancePointSetting::loaded);
        // The device trees are told of every change of the points.
        QSignalSpy trees(DeviceTreeView::instance(), &DeviceTreeView::deviceTreeViewUpdated);
        page.resize(1000, 600);
        page.show();
        QVERIFY(loaded.wait(10000));
        auto *table = child<ZNTableView>(&page, "tableView");
        const int seeded = table->getRowCount();
        QCOMPARE(seeded, 2);
        QTest::mouseClick(child<QPushButton>(&page, "attendanceAdd"), Qt::LeftButton);
        AttendancePointSetDlg *dialog = page.dialog();
        QVERIFY(dialog && dialog->isVisible());
        auto *combo = child<QComboBox>(dialog, "comboBox");
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        QVERIFY2(offered.contains(QStringLiteral("Gate Lane In")) || offered.join(',').contains("Gate Lane In"),
                 qPrintable(offered.join(',')));
        for (const QString &used : {QStringLiteral("Library Entrance"), QStringLiteral("Office Turnstile A")})
            QVERIFY2(!offered.join(',').contains(used), qPrintable(offered.join(',')));
        // Saving with no group ticked sends nothing.
        QTest::mouseClick(child<QPushButton>(dialog, "pushButtonSave"), Qt::LeftButton);
        QCOMPARE(ClientRequest::pendingCount(dialog), 0);
        auto *groups = child<ZNTreeViewSimplify>(dialog, "treeView");
        QVector<NODE> nodes;
        groups->getAllItemData(nodes);
        QVERIFY(nodes.size() >= 3);
        nodes[1].checked = true;
        groups->updateNode({nodes[1]});
        QTest::mouseClick(child<QPushButton>(dialog, "pushButtonSave"), Qt::LeftButton);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(table->getRowCount(), seeded + 1);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(trees.count(), 1);
        QCOMPARE(trees.last().at(0).toInt(), 5);

        // Edit the first row: its camera alone, and the switch saved off.
        const QString uid = table->getTableData(0, 0).key;
        QVERIFY(KelvaneTest::clickRowButton(table, 0, ZNOperatorEdit));
        QVERIFY(dialog->isVisible());
        QCOMPARE(combo->count(), 1);
        dialog->findChild<ZNSwitchControl *>(QStringLiteral("widgetSwitchControl"))->setToggle(false);
        QTest::mouseClick(child<QPushButton>(dialog, "pushButtonSave"), Qt::LeftButton);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(cell(table, 0, 3), AppLanguageTr::translate("TK_StrategyDisabled"));
        QCOMPARE(trees.count(), 2);
        // The log's names: the channel's, none for a channel the lists lack.
        const TelvarChannel *edited = SessionDevices::getChannelByUid(uid);
        QVERIFY(edited);
        QCOMPARE(DeviceTreeView::getNameByChannelUID(uid), QByteArray::fromStdString(edited->get_channel_name()));
        QVERIFY(!DeviceTreeView::getNameByChannelUID(uid).isEmpty());
        QVERIFY(DeviceTreeView::getNameByChannelUID(QStringLiteral("no-such-channel")).isEmpty());

        // Nothing ticked: nothing asked; two ticked: one request for both.
        QTest::mouseClick(child<QPushButton>(&page, "attendanceDelete"), Qt::LeftButton);
        QCOMPARE(ClientRequest::pendingCount(&page), 0);
        ZNTableModel *model = table->tableModel();
        model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        QTest::mouseClick(child<QPushButton>(&page, "attendanceDelete"), Qt::LeftButton);
        confirm(&page);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(table->getRowCount(), seeded - 1);
        QCOMPARE(int(rows<SimAttendancePoint>(simcollection::kAttendancePoint).size()), seeded - 1);
        QCOMPARE(trees.count(), 3);
        QCOMPARE(trees.last().at(0).toInt(), 5);
    }

    // The settings pages head alike: each title in the points page's style.
    void titlesAlike()
    {
        AttendancePointSetting points;
        HolidayMaintenanceWidget holidays;
        AppPushRulesWidget app;
        MailTimerPushWidget mail;
        const auto *model = child<QLabel>(&points, "labelTitle");
        const QList<const QLabel *> titles{child<QLabel>(&holidays, "labelTitle"), child<QLabel>(&app, "labelTitle"),
                                          child<QLabel>(&mail, "labelPolicySettingTitle")};
        // The style sheet styles a title by its style type.
        QVERIFY(model->property(AppStyleHelper::styleTypeProperty()).isValid());
        for (const QLabel *title : titles) {
            QCOMPARE(title->property(AppStyleHelper::styleTypeProperty()), model->property(AppStyleHelper::styleTypeProperty()));
            QCOMPARE(title->font(), model->font());
        }
    }

    // The settings pages, as the settings list shows them, have their
    // titles and the lines beside them in one place: the mail push's two
    // sections head as the other pages do.
    void titlesPlacedAlike_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::newRow("English") << QLocale::English;
        QTest::newRow("Chinese") << QLocale::Chinese;
    }

    void titlesPlacedAlike()
    {
        QFETCH(QLocale::Language, language);
        KelvaneTest::useLanguage(language);
        const auto restore = qScopeGuard([] { KelvaneTest::useLanguage(QLocale::English); });
        QWidget host;
        host.resize(1040, 640);
        auto *points = new AttendancePointSetting(&host);
        auto *holidays = new HolidayMaintenanceWidget(&host);
        auto *app = new AppPushRulesWidget(&host);
        auto *mail = new MailTimerPushWidget(&host);
        const QList<QPair<QWidget *, const char *>> pages{{points, "labelTitle"}, {holidays, "labelTitle"},
                                                          {app, "labelTitle"}, {mail, "labelPolicySettingTitle"}};
        for (const auto &p : pages)
            p.first->resize(host.size());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Where a title begins and where the line beside it begins.
        const auto placeOf = [](QWidget *page, const char *title, const char *line) {
            const auto *label = page->findChild<QLabel *>(QLatin1String(title));
            const auto *frame = page->findChild<QFrame *>(QLatin1String(line));
            return qMakePair(label->mapTo(page, QPoint(0, 0)), frame->mapTo(page, QPoint(0, 0)).x());
        };
        const auto model = placeOf(points, "labelTitle", "line");
        const auto check = [&](QWidget *page, const char *title, const char *line, bool top) {
            const auto at = placeOf(page, title, line);
            if (top)
                QCOMPARE(at.first, model.first);
            else
                QCOMPARE(at.first.x(), model.first.x());
            // The line as far on, or after a longer title, which shows whole.
            QVERIFY(at.second >= model.second);
            QCOMPARE(KelvaneTest::labelOverflow(page->findChild<QLabel *>(QLatin1String(title))), 0);
        };
        for (const auto &p : pages)
            check(p.first, p.second, "line", true);
        check(mail, "labelPolicyListTitle", "line_2", false);
    }

    // The demo's ten guardians: made and present rules, one left alone, an
    // account of no user, a person of no group; failure rows with reasons;
    // a batch after the end changes nothing; a second run counts from 0.
    void guardianSync()
    {
        DAXClientAttendanceManager::instance()->setCustomizationFunc(true);
        AppPushRulesWidget page;
        QSignalSpy rules(&page, &AppPushRulesWidget::rulesLoaded);
        QSignalSpy ended(&page, &AppPushRulesWidget::syncEnded);
        page.resize(1100, 700);
        page.show();
        QVERIFY(rules.count() > 0 || rules.wait(10000));
        // A rule in use reads as the mail rules and the points read.
        auto *rulesTable = child<ZNTableView>(&page, "tableView");
        QVERIFY(rulesTable->getRowCount() > 0);
        QCOMPARE(cell(rulesTable, 0, 4), QStringLiteral("Enabled"));
        QCOMPARE(cell(rulesTable, 0, 4), AppLanguageTr::translate("TK_Enable"));
        auto *sync = child<QPushButton>(&page, "syncPushButton");
        QVERIFY(sync->isVisible());
        QTest::mouseClick(sync, Qt::LeftButton);
        confirm(&page);
        QVERIFY(ended.wait(10000));
        QCOMPARE(ended.last().at(0).toInt(), 10);
        const int failed = ended.last().at(1).toInt();
        QCOMPARE(failed + ended.last().at(2).toInt(), 10);
        SyncGuardianWidget *failures = page.failureWindow();
        QVERIFY(failures && failures->isVisible());
        auto *table = child<ZNTableView>(failures, "tableView");
        QCOMPARE(table->getRowCount(), failed);
        QStringList reasons;
        for (int r = 0; r < table->getRowCount(); ++r) {
            reasons << cell(table, r, 4);
            QVERIFY(!cell(table, r, 1).isEmpty());
            QVERIFY(!cell(table, r, 3).isEmpty());
        }
        for (const char *key : {"TK_ConflictsWithExistingSchemes", "TK_SynchronousAbnormal", "TK_NotAttendanceOfficer"})
            QVERIFY2(reasons.contains(AppLanguageTr::translate(key)), qPrintable(reasons.join(',')));
        // The progress window shows the outcome, successes beside failures,
        // until it is closed.
        DevProgressDialog *progress = page.progressWindow();
        QVERIFY(progress && progress->isVisible());
        // It blocks the page and the list until closed: it lies above the
        // list, the window the operator's keys and clicks reach.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(progress));
        auto *counts = child<QLabel>(progress, "labelProcess");
        const QString outcome =
                AppLanguageTr::translate("TK_ProcessCounts").arg(10).arg(10).arg(10 - failed).arg(failed);
        QCOMPARE(counts->text(), outcome);
        QVERIFY(sync->isEnabled());

        // A late batch reopens nothing and counts into nothing.
        QVERIFY(pushLateGuardianBatch());
        QCOMPARE(counts->text(), outcome);
        QCOMPARE(table->getRowCount(), failed);
        QTest::mouseClick(child<QPushButton>(progress, "pushButtonClose"), Qt::LeftButton);
        QVERIFY(!progress->isVisible());

        // Again: the rules made the first time are there now, so the same
        // failures come and no more.
        QTest::mouseClick(sync, Qt::LeftButton);
        confirm(&page);
        QVERIFY(ended.wait(10000));
        QCOMPARE(ended.last().at(1).toInt(), failed);
        QCOMPARE(table->getRowCount(), failed);
        QVERIFY(progress->isVisible());
        QCOMPARE(counts->text(), outcome);

        // A refused start shows why and listens to nothing.
        SimFault fault;
        fault.op = "TelvarSyncGuardianRequestMessage";
        fault.kind = SimFault::ErrorCode;
        fault.value = -1;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        QTest::mouseClick(sync, Qt::LeftButton);
        confirm(&page);
        QTRY_VERIFY(!page.isSyncRunning());
        auto *tip = page.findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        QVERIFY(tip && tip->text().startsWith(AppLanguageTr::translate("TK_SyncGuardianFailed")));
        const int runs = ended.count();
        QVERIFY(pushLateGuardianBatch());
        QCOMPARE(ended.count(), runs);
        DAXClientAttendanceManager::instance()->setCustomizationFunc(false);
    }

};

QTEST_MAIN(tst_AttendanceConfigPages)
#include "tst_attendanceconfigpages.moc"
