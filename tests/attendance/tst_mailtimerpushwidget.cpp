// The mail push page against the demo simulator, as the operator uses it:
// the person push setting absent (every event ticked, Save creating it and
// then changing the rule of the answered id), present (its events, strategy
// and persons shown), failing to load (said, Save off, the stored setting
// untouched); a mail rule whose add is refused keeps the editor open with
// what was entered; two rules deleted in one request with its log entry.

#include "attendance/mailtimerpushwidget.h"
#include "attendance/models/mailrulelistmodel.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QScrollArea>

// Drives the real mail push page with mouse clicks against a simulator, then reads the simulator's
// tables directly to see what was stored. One fixture, and with it one store, serves the whole
// run, so a test starts from what the earlier ones left. Qt Test runs the slots in the order they
// are declared, and that order matters: the first save needs a store without a person setting, and
// the failed load later needs one that exists. Pages are built anew in each test, and the tests
// wait on the page's signals before looking at widgets or tables.
class tst_MailTimerPushWidget : public QObject
{
    Q_OBJECT

private:
    // Finds a widget by object name and class. When nothing matches, the warning names what was
    // asked for and the result is null.
    template<class T>
    T *child(QWidget *in, const char *name) const
    {
        T *w = in->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning() << "no" << name;
        return w;
    }

    // The page shown, with its setting, tree and first page in.
    std::unique_ptr<MailTimerPushWidget> showPage(bool expectTree = true)
    {
        auto page = std::make_unique<MailTimerPushWidget>();
        page->resize(1300, 900);
        // Both spies are attached before show, so a load that finishes early is still counted.
        QSignalSpy tree(page.get(), &MailTimerPushWidget::treeLoaded);
        QSignalSpy list(page.get(), &MailTimerPushWidget::pageLoaded);
        page->show();
        // The counts are polled together because either load may finish first; waiting on one spy
        // after the other would miss a signal that had already come.
        if (!QTest::qWaitFor([&] { return tree.count() > 0 && list.count() > 0; }, 10000))
            qWarning() << "the page did not load";
        if (expectTree && !page->isTreeLoaded())
            qWarning() << "no tree";
        return page;
    }

    // Gives the six event boxes as one string, in the order of the names below, with 1 for ticked.
    // "010010" therefore means that checkBoxNormalOut and checkBoxNotQiandao are ticked and the
    // other four are not.
    QString events(MailTimerPushWidget *page) const
    {
        QString out;
        for (const char *name : {"checkBoxNormalIn", "checkBoxNormalOut", "checkBoxChidao", "checkBoxZaotui",
                                 "checkBoxNotQiandao", "checkBoxNotQiantui"})
            out += child<QCheckBox>(page, name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }

    // A click on the person's node of a group, as the operator ticks it.
    void clickPerson(MailTimerPushWidget *page, const QString &groupUid, int personId)
    {
        auto *tree = child<ZNTreeViewSimplify>(page, "treeView");
        QModelIndex index;
        // A person's node is keyed by group and person, such as "002#" followed by the member id,
        // so the group has to be given too. A failed QVERIFY leaves this helper only, and the
        // calling test goes on to its own checks.
        QVERIFY(tree->treeModel()->findIndexByUid(groupUid + QLatin1Char('#') + QString::number(personId), index));
        // The click needs a place on screen: a node under a collapsed parent has no rectangle, and
        // one scrolled out of sight lies outside the viewport.
        tree->expand(index.parent());
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    }

    // Copies out the owner's rules that have send method 1, which is how the page's person setting
    // is told from the other mail rules in the same table. Returning copies lets the tests compare
    // rows after the table access has ended.
    std::vector<SimAttendanceMailRule> settings(int owner)
    {
        std::vector<SimAttendanceMailRule> out;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendanceMailRule>(simcollection::kAttendanceMailRule).forEach(
                    [&](const SimAttendanceMailRule &r) {
                        if (r.get_owner_id() == owner && r.get_rule().get_objTelvarAttendanceMail().get_send_mail_method() == 1)
                            out.push_back(r);
                    });
        });
        return out;
    }

    std::unique_ptr<SimFixture> m_fixture;
    // What startSignedIn returned, above 0 on success. It selects whose operation log is counted
    // and whose work is settled.
    int m_admin = 0;
    std::vector<int> m_office; //< the office group's persons (group 2, the tree's second group)

private Q_SLOTS:
    void initTestCase()
    {
        KelvaneTest::initTestEnvironment();
        AppLanguageTr::setLanguage(QStringLiteral("en"));
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        m_admin = m_fixture->startSignedIn();
        QVERIFY2(m_admin > 0, qPrintable(m_fixture->error()));
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
                if (m.get_attendance_group_id() == 2)
                    m_office.push_back(m.get_id());
            });
        });
        // The tests index the first three members: two are picked in the save test, and the second
        // and third are stored in settingPresent.
        QVERIFY(m_office.size() >= 3);
    }

    // Runs after every test, failed ones too, so a fault that was injected but not used up cannot
    // hit the next test's requests.
    void cleanup() { m_fixture->sim().clearFaults(); }

    void cleanupTestCase() { m_fixture.reset(); }

    // The setting's Save shows whole without scrolling where a 1280x800 or
    // a 1280x720 window leaves the settings page, at the desktop's font.
    void saveShownWithoutScrolling_data()
    {
        QTest::addColumn<QSize>("size");
        // The sizes are those of the page, not the window: in both rows the page gets 240 less in
        // width and 160 less in height, so 1280x720 leaves 1040x560.
        QTest::newRow("1280x800") << QSize(1040, 640);
        QTest::newRow("1280x720") << QSize(1040, 560);
    }

    void saveShownWithoutScrolling()
    {
        QFETCH(QSize, size);
        // Built here and not by showPage, whose fixed 1300x900 would defeat the size under test.
        // The font is set before the page is shown, so the layout is measured with it.
        auto page = std::make_unique<MailTimerPushWidget>();
        QFont desktop;
        desktop.setPixelSize(13);
        page->setFont(desktop);
        page->resize(size);
        QSignalSpy tree(page.get(), &MailTimerPushWidget::treeLoaded);
        page->show();
        QVERIFY(tree.wait(10000));
        auto *save = child<QPushButton>(page.get(), "pushButtonSave");
        // Polled and not checked once, because the tree being in does not by itself mean that Save
        // is already enabled.
        QTRY_VERIFY(save->isEnabled());
        QCOMPARE(child<QScrollArea>(page.get(), "scrollArea")->verticalScrollBar()->value(), 0);
        // The visible region is cut by the scroll area's viewport, so it equals the full rectangle
        // only when no edge of the button is hidden. With the scroll bar at 0, that holds without
        // scrolling.
        QCOMPARE(save->visibleRegion().boundingRect(), save->rect());
        // The rule list below keeps a row or more.
        auto *table = child<ZNTableView>(page.get(), "widgetTable");
        QVERIFY(table->viewport()->height() >= table->verticalHeader()->defaultSectionSize());
    }


    // No setting: every event ticked, no person, the first strategy; Save
    // creates it (-99999) and the next Save changes the rule of the id the
    // answer named.
    void settingAbsentThenSaved()
    {
        auto page = showPage();
        QVERIFY(page->isSettingLoaded());
        // The id stays unset until the server's answer to the first Save names one. That
        // difference decides whether a Save creates a setting or changes one.
        QCOMPARE(page->personRuleId(), int(telvar::kUnsetInt));
        QCOMPARE(events(page.get()), QStringLiteral("111111"));
        QCOMPARE(child<QComboBox>(page.get(), "comboBoxMailPolicy")->currentText(), QStringLiteral("Duty desk"));
        QCOMPARE(page->selectedCount(), 0);
        QVERIFY(page->selectableCount() >= 60);
        auto *save = child<QPushButton>(page.get(), "pushButtonSave");
        QVERIFY(save->isEnabled());
        clickPerson(page.get(), QStringLiteral("002"), m_office[0]);
        QCOMPARE(page->selectedCount(), 1);
        QVERIFY(child<QLabel>(page.get(), "labelTreeNote")->text().endsWith(QStringLiteral(": 1")));
        QSignalSpy saved(page.get(), &MailTimerPushWidget::saved);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(saved.wait(10000));
        const int id = page->personRuleId();
        QVERIFY(id > 0);
        // Exactly one row, both here and after the second Save, shows that the second Save changed
        // the setting and did not add another beside it.
        QCOMPARE(int(settings(1).size()), 1);
        QCOMPARE(settings(1).front().get_id(), id);
        QCOMPARE(settings(1).front().get_rule().get_sourceIDList(), std::vector<int>{m_office[0]});

        // The click goes near the left edge because a check box reacts only on its indicator and
        // label; the middle of a wide box may be empty space.
        QTest::mouseClick(child<QCheckBox>(page.get(), "checkBoxNormalIn"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        clickPerson(page.get(), QStringLiteral("002"), m_office[1]);
        QTest::mouseClick(save, Qt::LeftButton);
        // wait returns on a new emission, so the signal of the first Save cannot satisfy this one
        // even though the spy is shared.
        QVERIFY(saved.wait(10000));
        QCOMPARE(page->personRuleId(), id);
        const std::vector<SimAttendanceMailRule> after = settings(1);
        QCOMPARE(int(after.size()), 1);
        // The event was ticked by default and has been clicked once, so it is stored as 1, the
        // value for off.
        QCOMPARE(after.front().get_rule().get_objTelvarAttendanceMail().get_normal_clock_in(), 1);
        QCOMPARE(after.front().get_rule().get_sourceIDList(), (std::vector<int>{m_office[0], m_office[1]}));
        QVERIFY(KelvaneTest::operationLogCount(m_admin, 107) >= 2);
    }

    // A stored setting shows its events, its strategy and its persons; a
    // reopened page shows what the last Save stored.
    void settingPresent()
    {
        // The rows are copied out first, so that none is removed while the table is being walked.
        const std::vector<SimAttendanceMailRule> old = settings(1);
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &rules = store.table<SimAttendanceMailRule>(simcollection::kAttendanceMailRule);
            for (const SimAttendanceMailRule &r : old)
                rules.remove(r.get_id());
            SimAttendanceMailRule row;
            row.set_owner_id(1);
            ST_MSGAttendanceMailRules rule;
            TelvarAttendanceMail mail;
            // With association type 2 the source ids are persons, which is why member ids go into
            // the list below.
            mail.set_association_type(2);
            mail.set_send_mail_method(1);
            mail.set_mail_strategy_id(2);
            // 2 means on. The two events set here are the two ones of "010010"; the events left
            // unset have to show as unticked.
            mail.set_normal_clock_out(2);
            mail.set_no_clock_in(2);
            rule.set_objTelvarAttendanceMail(mail);
            rule.set_sourceIDList({m_office[1], m_office[2]});
            row.set_rule(rule);
            rules.insert(row);
        });
        auto page = showPage();
        QVERIFY(page->personRuleId() > 0);
        QCOMPARE(events(page.get()), QStringLiteral("010010"));
        QCOMPARE(child<QComboBox>(page.get(), "comboBoxMailPolicy")->currentText(), QStringLiteral("Facility manager"));
        QCOMPARE(page->selectedCount(), 2);
        auto *tree = child<ZNTreeViewSimplify>(page.get(), "treeView");
        // Asks the tree itself, beside the page's own count, and expects the two persons alone,
        // without their group's node.
        QVector<NODE> checked;
        tree->getItemDataChecked(checked);
        QCOMPARE(checked.size(), 2);
    }

    // The default group's name is a translation key: a language switch
    // retitles its node in the shown tree, and switching back restores it.
    void groupNamesFollowTheLanguage()
    {
        auto page = showPage();
        auto *tree = child<ZNTreeViewSimplify>(page.get(), "treeView");
        QStandardItem *first = tree->treeModel()->itemByUid(QStringLiteral("001"));
        QVERIFY(first);
        const QString english = AppLanguageTr::translate("TK_DefaultGroup");
        QCOMPARE(first->text(), english);
        const auto switchTo = [&](const QString &language) {
            AppLanguageTr::setLanguage(language);
            // The event is sent and not posted, so the page has handled it before this lambda
            // returns and the texts can be read at once.
            QEvent change(QEvent::LanguageChange);
            QApplication::sendEvent(page.get(), &change);
        };
        switchTo(QStringLiteral("zh_CN"));
        const QString chinese = AppLanguageTr::translate("TK_DefaultGroup");
        // Without this check a missing translation would give the same text in both languages, and
        // the comparisons below would pass without any retitling.
        QVERIFY(chinese != english);
        // The node is looked up again by its uid and not read through the earlier pointer, so the
        // check holds even if the switch rebuilds the tree.
        QCOMPARE(tree->treeModel()->itemByUid(QStringLiteral("001"))->text(), chinese);
        switchTo(QStringLiteral("en"));
        QCOMPARE(tree->treeModel()->itemByUid(QStringLiteral("001"))->text(), english);
    }

    // A setting that cannot be read is said to be so, and Save stays off:
    // the stored setting is never overwritten with what the page shows.
    void settingFailsToLoad()
    {
        const std::vector<SimAttendanceMailRule> before = settings(1);
        QVERIFY(!before.empty());
        // Injected before the page exists, because the page asks for its setting while it opens.
        // The count of 1 limits the fault to a single request.
        SimFault fault;
        fault.op = "TelvarGetAttendanceMailRulesRequestMessage";
        fault.kind = SimFault::ErrorCode;
        fault.value = -1;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        auto page = showPage();
        QVERIFY(!page->isSettingLoaded());
        auto *tip = page->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        // Only the start of the tip is compared, which leaves room for further text after the
        // message.
        QVERIFY(tip && tip->text().startsWith(AppLanguageTr::translate("TK_GetPushSettingFailed")));
        auto *save = child<QPushButton>(page.get(), "pushButtonSave");
        QVERIFY(!save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(KelvaneTest::settle(m_admin));
        QCOMPARE(ClientRequest::pendingCount(page.get()), 0);
        const std::vector<SimAttendanceMailRule> after = settings(1);
        QCOMPARE(int(after.size()), int(before.size()));
        // Comparing the whole encoded record catches a change in any field, including those that
        // the page does not show.
        QCOMPARE(after.front().toCbor(), before.front().toCbor());
    }

    // A refused add keeps the editor open with what was entered; OK again
    // sends it, and the new rule is on the list.
    void addRefusedKeepsEditor()
    {
        auto page = showPage();
        // The row count is taken now and compared as a difference later, since the list's length
        // depends on the demo data and on earlier tests.
        const int rows = child<ZNTableView>(page.get(), "widgetTable")->getRowCount();
        NewAddPushRulesWidget *editor = page->ruleEditor();
        QTest::mouseClick(child<QPushButton>(page.get(), "pushButtonAdd"), Qt::LeftButton);
        QVERIFY(editor->isVisible());
        // The linked list needs its groups before "Office" can be found in it, and a mail rule
        // also needs its strategies before OK can be accepted.
        QVERIFY(QTest::qWaitFor([&] { return editor->groupsLoaded() && editor->strategiesLoaded(); }, 10000));
        auto *linked = child<ZNCheckboxComboBox>(editor, "comboBoxLinkedList");
        linked->setItemChecked(linked->findText(QStringLiteral("Office")), true);
        SimFault fault;
        fault.op = "TelvarAddAttendanceMailRulesRequestMessage";
        fault.kind = SimFault::ErrorCode;
        fault.value = -1;
        // One failure only: the first OK is refused and the second goes through, with no need to
        // clear the fault in between.
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        QSignalSpy changed(page.get(), &MailTimerPushWidget::rulesChanged);
        QTest::mouseClick(child<QPushButton>(editor, "surePushButton"), Qt::LeftButton);
        // rulesChanged comes after a refusal as well. It says that the answer is in, not that the
        // rule was stored, so the editor's state has to be checked separately.
        QVERIFY(changed.wait(10000));
        QVERIFY(editor->isVisible());
        QCOMPARE(linked->checkedTexts(), QStringList{QStringLiteral("Office")});
        QVERIFY(child<QPushButton>(editor, "surePushButton")->isEnabled());
        // Made only after the refusal, so the emission it waits for is the reload that follows the
        // accepted add.
        QSignalSpy listed(page.get(), &MailTimerPushWidget::pageLoaded);
        QTest::mouseClick(child<QPushButton>(editor, "surePushButton"), Qt::LeftButton);
        QVERIFY(listed.wait(10000));
        QVERIFY(!editor->isVisible());
        QCOMPARE(child<ZNTableView>(page.get(), "widgetTable")->getRowCount(), rows + 1);
    }

    // Two ticked rows go in one request, and the log names both.
    void twoRulesDeleted()
    {
        auto page = showPage();
        auto *table = child<ZNTableView>(page.get(), "widgetTable");
        QVERIFY(table->getRowCount() >= 2);
        ZNTableModel *model = table->tableModel();
        // The keys are read while the rows still exist; they are needed after the deletion to look
        // for the rules in the store.
        const QStringList ids = {model->keyOfRow(0), model->keyOfRow(1)};
        model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(table->getIdsSelected(), ids);
        const int logged = KelvaneTest::operationLogCount(m_admin, 109);
        QTest::mouseClick(child<QPushButton>(page.get(), "pushButtonDelete"), Qt::LeftButton);
        ZNMessageDialog *ask = page->deleteDialog();
        QVERIFY(ask->isVisible());
        QSignalSpy changed(page.get(), &MailTimerPushWidget::rulesChanged);
        // Confirms the question. The click on Delete has only opened the dialog, and the deletion
        // starts here.
        ask->shortcutEnter();
        QVERIFY(changed.wait(10000));
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &rules = store.table<SimAttendanceMailRule>(simcollection::kAttendanceMailRule);
            QVERIFY(!rules.find(ids[0].toInt()));
            QVERIFY(!rules.find(ids[1].toInt()));
        });
        QVERIFY(KelvaneTest::settle(m_admin));
        // Two rules but one more log entry, as they went in a single request. The audit table
        // counted below holds one row for each rule instead.
        QCOMPARE(KelvaneTest::operationLogCount(m_admin, 109), logged + 1);
        int audited = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendanceAudit>(simcollection::kAttendanceAudit).forEach([&](const SimAttendanceAudit &a) {
                if (a.get_action() == "delete mail push rule")
                    ++audited;
            });
        });
        // An absolute count works because no other test here deletes through the page;
        // settingPresent takes its rows straight out of the table, past the request handler.
        QCOMPARE(audited, 2);
    }
};

QTEST_MAIN(tst_MailTimerPushWidget)
#include "tst_mailtimerpushwidget.moc"
