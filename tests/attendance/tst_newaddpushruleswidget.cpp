// The push rule editor against the demo simulator, driven as the operator
// does: app rules added and modified (the request's fields as stored: user,
// association, sources, events, a changed rule keeping whether it is in
// use), an add without a user refused before anything is sent, a mail rule
// whose strategy is gone refused, users of equal names both choosable; and
// how entries are listed (by id, by name, equal names told apart).

#include "attendance/newaddpushruleswidget.h"
#include "attendance/pushrulenames.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "dm/userrecords.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/user.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// Exercises the push rule editor through its boxes and buttons and then compares the simulator's
// stored rules with what was entered. The tests share one signed-in fixture and, apart from the
// first-opening test, one editor, which is reopened with openDialog and has its lists awaited
// before use. App rules are sent by the editor itself and end with updatePushRules. Mail rules are
// handed to the owner through a signal, and the editor then waits to be told the outcome. The
// listing of names is tested apart from the editor, on plain vectors.
struct Named
{
    int id;
    const char *name;
};

// One row of the app rule test, filled by position, so the order of the members matters. In the
// first row {false, 1, two groups, {}, 2, {2, 3}, 2, 2, 2, 2, 2, 1, 1} the user is 2, the sources
// are groups 2 and 3, enable is 2, the four abnormal events are on and the two normal ones are
// off.
struct EditCase
{
    bool modify;                 // a stored rule (id 50, below) is changed
    int association;             // chosen in the form
    std::vector<std::string> ticked; // entries ticked by their shown text
    std::vector<const char *> toggled; // event boxes clicked
    // The rule as stored afterwards.
    int user;
    // Group ids when the association is 1. Left empty in the modify row, because its person ids
    // are known only at run time and are taken from m_officePersons.
    std::vector<int> sources;
    // 2 is in use and 1 is not. The events in the next line use the same two values for on and
    // off.
    int enable;
    int late, leaveEarly, noIn, noOut, normalIn, normalOut;
};

} // namespace

Q_DECLARE_METATYPE(QVector<pushrules::NamedEntry>)
Q_DECLARE_METATYPE(EditCase)

class tst_NewAddPushRulesWidget : public QObject
{
    Q_OBJECT

private:
    // Searches the shared editor only; a test that makes its own editor has to look up its widgets
    // there.
    template<class T>
    T *child(const char *name) const
    {
        T *w = m_editor->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning() << "no" << name;
        return w;
    }

    // Polls the three flags and waits for no signal, so it returns at once when the lists are
    // already in from an earlier opening.
    bool waitLoaded()
    {
        return QTest::qWaitFor(
                [this] { return m_editor->groupsLoaded() && m_editor->usersLoaded() && m_editor->strategiesLoaded(); },
                10000);
    }

    void tick(const QString &text)
    {
        auto *box = child<ZNCheckboxComboBox>("comboBoxLinkedList");
        const int index = box->findText(text);
        // The failure message is the text that was not found. The check leaves this helper only,
        // not the test that called it.
        QVERIFY2(index >= 0, qPrintable(text));
        box->setItemChecked(index, true);
    }

    // Gives an empty string for a missing or hidden tip, so text left over in a hidden label does
    // not pass for a message on screen.
    QString tipText() const
    {
        auto *tip = m_editor->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        return tip && tip->isVisible() ? tip->text() : QString();
    }

    // Returns a pointer into the server's own table, or null when there is no such rule. Callers
    // use it inside their run block and copy out what they need before the block ends.
    const SimAttendancePushRule *storedRule(SimServer &server, int id)
    {
        return server.store().table<SimAttendancePushRule>(simcollection::kAttendancePushRule).find(id);
    }

    // The largest stored rule id: a rule added later has a larger one.
    int lastRuleId()
    {
        // Starting from 0 gives a usable result for an empty table too, since the tests only
        // compare the value before and after.
        int last = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAttendancePushRule>(simcollection::kAttendancePushRule).forEach(
                    [&](const SimAttendancePushRule &r) { last = std::max(last, r.get_id()); });
        });
        return last;
    }

    std::unique_ptr<SimFixture> m_fixture;
    // Parent and owner of the shared editor, which is deleted with it.
    QWidget *m_host = nullptr;
    NewAddPushRulesWidget *m_editor = nullptr;
    std::vector<int> m_officePersons;

private Q_SLOTS:
    void initTestCase()
    {
        KelvaneTest::initTestEnvironment();
        AppLanguageTr::setLanguage(QStringLiteral("en"));
        m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        m_fixture->sim().runTables([&](SimTables &store) {
            // Two accounts the administrator made, of one name.
            for (const int id : {70, 71}) {
                TelvarUser u;
                u.id = id;
                u.user_name = "duty";
                u.role_id = 2;
                u.group_id = 1;
                u.create_user_id = 1;
                store.table<TelvarUser>(simcollection::kUser).insert(u);
            }
            store.table<SimAttendanceMember>(simcollection::kAttendanceMember).forEach([&](const SimAttendanceMember &m) {
                if (m.get_attendance_group_id() == 2)
                    m_officePersons.push_back(m.get_id());
            });
            // A rule of the guard's on two office persons, not in use.
            SimAttendancePushRule row;
            // A fixed id lets the modify case find this rule again. Rules added later must get
            // larger ids, as lastRuleId relies on that to find them.
            row.set_id(50);
            row.set_owner_id(1);
            ST_MSGAttendanceAppPushRules rule;
            rule.set_user_id(3);
            rule.set_association_type(2);
            rule.set_enable(1);
            // The one event switched on. The others stay unset here and are expected as 1 once the
            // rule has been saved from the form.
            rule.set_late(2);
            rule.set_source_id_list({m_officePersons.at(0), m_officePersons.at(1)});
            row.set_rule(rule);
            store.table<SimAttendancePushRule>(simcollection::kAttendancePushRule).insert(row);
        });
        // Signing in comes after the seeding, so the extra accounts and the stored rule are there
        // before the editor asks for its lists.
        QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
        m_host = new QWidget;
        m_host->resize(900, 700);
        // A child widget counts as visible only while its parents are shown, so without this the
        // isVisible checks on the editor could not succeed.
        m_host->show();
        m_editor = new NewAddPushRulesWidget(m_host);
        QVERIFY(QTest::qWaitFor([this] { return m_editor->groupsLoaded() && m_editor->usersLoaded(); }, 10000));
    }

    void cleanupTestCase()
    {
        // The editor goes with its host before the simulator is taken down, so it does not outlive
        // the server it talks to.
        delete m_host;
        m_fixture.reset();
    }

    void sortedNames_data()
    {
        QTest::addColumn<QVector<pushrules::NamedEntry>>("in");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("ids");
        // The shown text is left empty on the way in; sortedByName has to fill it, and the test
        // reads it from the result.
        const auto e = [](int id, const char *name) { return pushrules::NamedEntry{id, QString::fromUtf8(name), {}}; };
        QTest::newRow("by name, not by id") << QVector<pushrules::NamedEntry>{e(3, "Cara"), e(1, "Ben"), e(2, "Ada")}
                                            << QStringList{"Ada", "Ben", "Cara"} << QList<int>{2, 1, 3};
        // Id 9 comes first in the input, yet 4 is listed before it: equal names are ordered by id.
        // "Ann" has no double and so gets no number.
        QTest::newRow("equal names, both kept, told apart")
                << QVector<pushrules::NamedEntry>{e(9, "Li Wei"), e(4, "Li Wei"), e(5, "Ann")}
                << QStringList{"Ann", "Li Wei (4)", "Li Wei (9)"} << QList<int>{5, 4, 9};
        // Id 7 appears twice with one name and becomes a single "Tom" without a number, because
        // the number is for different persons with equal names.
        QTest::newRow("one person in two groups is one entry")
                << QVector<pushrules::NamedEntry>{e(7, "Tom"), e(8, "Sue"), e(7, "Tom")} << QStringList{"Sue", "Tom"}
                << QList<int>{8, 7};
        QTest::newRow("collation, not code points") << QVector<pushrules::NamedEntry>{e(1, "beta"), e(2, "Alpha")}
                                                    << QStringList{"Alpha", "beta"} << QList<int>{2, 1};
    }

    void sortedNames()
    {
        QFETCH(QVector<pushrules::NamedEntry>, in);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, ids);
        QStringList gotShown;
        QList<int> gotIds;
        for (const pushrules::NamedEntry &n : pushrules::sortedByName(in)) {
            gotShown << n.shown;
            gotIds << n.id;
        }
        QCOMPARE(gotShown, shown);
        QCOMPARE(gotIds, ids);
    }

    void appRule_data()
    {
        QTest::addColumn<EditCase>("c");
        QTest::newRow("add for two groups, the abnormal events")
                << EditCase{false, 1, {"Office", "Workshop shifts"}, {}, 2, {2, 3}, 2, 2, 2, 2, 2, 1, 1};
        // A click toggles what an add starts with, so late goes from 2 to 1 and normal check-in
        // from 1 to 2, while the other four keep their defaults.
        QTest::newRow("add for the default group, normal check-in too, late off")
                << EditCase{false, 1, {"Default group"}, {"checkBoxNormalCheckIn", "checkBoxLate"}, 2, {1}, 2,
                            1, 2, 2, 2, 2, 1};
        // One click on normal check-out turns its 1 into 2. Late stays 2 and enable stays 1, where
        // an add would store 2.
        QTest::newRow("modify keeps the rule off, sources and user as loaded")
                << EditCase{true, 2, {}, {"checkBoxNormalCheckOut"}, 3, {}, 1, 2, 1, 1, 1, 1, 2};
    }

    // What the form sends is what the server stores.
    void appRule()
    {
        QFETCH(EditCase, c);
        const int before = lastRuleId();
        if (c.modify) {
            ST_MSGAttendanceAppPushRules rule;
            m_fixture->sim().run([&](SimServer &server) {
                rule = storedRule(server, 50)->get_rule();
                // The seeding set the id on the row but not on the rule inside it, so it is added
                // here for the editor to know which rule it changes.
                rule.set_id(50);
            });
            m_editor->setAppPushRules(rule);
            // The rule is handed over before the dialog opens. The second argument picks the kind:
            // 0 shows the user box and hides the strategies, and 1, used for mail rules, does the
            // reverse.
            m_editor->openDialog(NewAddPushRulesWidget::ModifyDialog, 0);
        } else {
            m_editor->openDialog(NewAddPushRulesWidget::AddDialog, 0);
        }
        QVERIFY(waitLoaded());
        QVERIFY(m_editor->isVisible());
        QVERIFY(!child<QComboBox>("comboBoxEmail")->isVisible());
        auto *users = child<QComboBox>("comboBoxUser");
        if (c.modify) {
            QCOMPARE(users->currentText(), QStringLiteral("guard"));
            QCOMPARE(child<ZNCheckboxComboBox>("comboBoxLinkedList")->checkedData().size(), 2);
        } else {
            // An add starts with no user chosen, so the operator has to pick one and cannot save a
            // first entry by accident.
            QCOMPARE(users->currentIndex(), -1);
            users->setCurrentIndex(users->findText(QStringLiteral("operator")));
        }
        auto *association = child<QComboBox>("comboBoxAssociationTypes");
        QCOMPARE(association->currentData().toInt(), c.modify ? 2 : 1);
        for (const std::string &t : c.ticked)
            tick(QString::fromStdString(t));
        for (const char *box : c.toggled)
            QTest::mouseClick(child<QCheckBox>(box), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        QSignalSpy updated(m_editor, &NewAddPushRulesWidget::updatePushRules);
        QTest::mouseClick(child<QPushButton>("surePushButton"), Qt::LeftButton);
        QVERIFY(updated.wait(10000));
        QVERIFY(!m_editor->isVisible());
        const int lastAfter = lastRuleId();
        // The largest id may grow only for an add; a modify that created a new rule would fail
        // here.
        QCOMPARE(lastAfter > before, !c.modify);
        ST_MSGAttendanceAppPushRules stored;
        m_fixture->sim().run([&](SimServer &server) {
            // An add is read from the newest row, a modify from rule 50. If the row is missing,
            // the default rule stays in place and the comparisons below report it.
            const SimAttendancePushRule *row = storedRule(server, c.modify ? 50 : lastAfter);
            if (row)
                stored = row->get_rule();
        });
        const std::vector<int> sources =
                c.modify ? std::vector<int>{m_officePersons.at(0), m_officePersons.at(1)} : c.sources;
        QCOMPARE(stored.get_user_id(), c.user);
        QCOMPARE(stored.get_association_type(), c.modify ? 2 : c.association);
        std::vector<int> storedSources = stored.get_source_id_list();
        std::vector<int> expectedSources = sources;
        // Both lists are sorted because the order of the sources does not matter, only which ones
        // are stored.
        std::sort(storedSources.begin(), storedSources.end());
        std::sort(expectedSources.begin(), expectedSources.end());
        QCOMPARE(storedSources, expectedSources);
        QCOMPARE(stored.get_enable(), c.enable);
        QCOMPARE((std::vector<int>{stored.get_late(), stored.get_leave_early(), stored.get_no_clock_in(),
                                   stored.get_no_clock_out(), stored.get_normal_clock_in(), stored.get_normal_clock_out()}),
                 (std::vector<int>{c.late, c.leaveEarly, c.noIn, c.noOut, c.normalIn, c.normalOut}));
    }

    // The page opens a stored rule in an editor it has just made, before
    // the groups are in: once they are, the rule's groups are ticked.
    void storedGroupsShownOnFirstOpening()
    {
        // A new editor is needed, as the shared one already has its groups. The groupsLoaded check
        // after opening confirms that the rule really came first.
        NewAddPushRulesWidget editor(m_host);
        ST_MSGAttendanceAppPushRules rule;
        rule.set_id(51);
        rule.set_user_id(3);
        rule.set_association_type(1);
        rule.set_enable(2);
        // Given as 3, 2 but shown as "Office,Workshop shifts": the text follows the order of the
        // list, not that of the stored ids.
        rule.set_source_id_list({3, 2});
        editor.setAppPushRules(rule);
        editor.openDialog(NewAddPushRulesWidget::ModifyDialog, 0);
        QVERIFY(!editor.groupsLoaded());
        QVERIFY(QTest::qWaitFor([&] { return editor.groupsLoaded() && editor.usersLoaded(); }, 10000));
        auto *box = editor.findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxLinkedList"));
        QCOMPARE(box->shownText(), QStringLiteral("Office,Workshop shifts"));
        QCOMPARE(editor.findChild<QComboBox *>(QStringLiteral("comboBoxUser"))->currentText(), QStringLiteral("guard"));
    }

    // An add with no user chosen, or with nothing linked, says so and sends
    // nothing; the form keeps what was entered.
    void refusedBeforeSending()
    {
        m_editor->openDialog(NewAddPushRulesWidget::AddDialog, 0);
        QVERIFY(waitLoaded());
        // With a group linked, the user is the only thing lacking, so the first message can be due
        // to that alone. The second half turns it round: a user is chosen and the group is
        // unticked.
        tick(QStringLiteral("Office"));
        QTest::mouseClick(child<QPushButton>("surePushButton"), Qt::LeftButton);
        QCOMPARE(tipText(), AppLanguageTr::translate("TK_InvalidUser"));
        // Checked straight after the click, when a request that had been sent would still be
        // waiting for its answer.
        QCOMPARE(ClientRequest::pendingCount(m_editor), 0);
        auto *users = child<QComboBox>("comboBoxUser");
        users->setCurrentIndex(users->findText(QStringLiteral("operator")));
        child<ZNCheckboxComboBox>("comboBoxLinkedList")->setItemChecked(
                child<ZNCheckboxComboBox>("comboBoxLinkedList")->findText(QStringLiteral("Office")), false);
        QTest::mouseClick(child<QPushButton>("surePushButton"), Qt::LeftButton);
        QCOMPARE(tipText(), AppLanguageTr::translate("TK_AttendanceGroupCanNotEmpty"));
        QCOMPARE(ClientRequest::pendingCount(m_editor), 0);
        QVERIFY(m_editor->isVisible());
        QCOMPARE(users->currentText(), QStringLiteral("operator"));
        // The editor is shared, so it is closed here and not left open for the next test.
        m_editor->close();
    }

    // A mail rule whose strategy is gone shows none and is refused rather
    // than stored with strategy 0; a strategy chosen again lets it through.
    void mailRuleWithoutStrategy()
    {
        ST_MSGAttendanceMailRules rule;
        rule.objTelvarAttendanceMail.set_id(1);
        // No listed strategy has this id, so the box has nothing to select and stands at -1.
        rule.objTelvarAttendanceMail.set_mail_strategy_id(99);
        rule.objTelvarAttendanceMail.set_association_type(1);
        rule.objTelvarAttendanceMail.set_enable(1);
        rule.set_sourceIDList({3});
        m_editor->setMailRules(rule);
        m_editor->openDialog(NewAddPushRulesWidget::ModifyDialog, 1);
        QVERIFY(waitLoaded());
        auto *strategies = child<QComboBox>("comboBoxEmail");
        QVERIFY(strategies->isVisible());
        QCOMPARE(strategies->currentIndex(), -1);
        QVERIFY(!child<QComboBox>("comboBoxUser")->isVisible());
        // For a mail rule OK only emits this signal, with the rule as its second argument. The
        // test takes the owner's part and answers through mailRuleRefused and mailRuleStored.
        QSignalSpy handed(m_editor, &NewAddPushRulesWidget::sig_OKButtonClicked);
        QTest::mouseClick(child<QPushButton>("surePushButton"), Qt::LeftButton);
        QCOMPARE(tipText(), AppLanguageTr::translate("TK_ConfigMailStrategyFirst"));
        QCOMPARE(handed.count(), 0);
        strategies->setCurrentIndex(strategies->findText(QStringLiteral("Facility manager")));
        // Enter does the same as a click on OK, and this time the rule passes and is handed over
        // once.
        m_editor->shortcutEnter();
        QCOMPARE(handed.count(), 1);
        const auto sent = handed.at(0).at(1).value<ST_MSGAttendanceMailRules>();
        QCOMPARE(sent.get_objTelvarAttendanceMail().get_mail_strategy_id(), 2);
        QCOMPARE(sent.get_objTelvarAttendanceMail().get_enable(), 1);
        // The rule above did not set a send method, yet it is handed over with 2. The enable value
        // of 1 comes through unchanged.
        QCOMPARE(sent.get_objTelvarAttendanceMail().get_send_mail_method(), 2);
        QCOMPARE(sent.get_sourceIDList(), std::vector<int>{3});
        // Handed over, the editor waits for its owner's answer.
        QVERIFY(m_editor->isVisible());
        // OK is off while the answer is awaited, so the same rule cannot be handed over twice. A
        // refusal turns it on again and keeps the editor open; only mailRuleStored closes it.
        QVERIFY(!child<QPushButton>("surePushButton")->isEnabled());
        m_editor->mailRuleRefused();
        QVERIFY(m_editor->isVisible());
        QVERIFY(child<QPushButton>("surePushButton")->isEnabled());
        m_editor->mailRuleStored();
        QVERIFY(!m_editor->isVisible());
    }

    // Two users named alike are both listed, told apart, and the one chosen
    // is the one stored.
    void usersOfEqualNames()
    {
        m_editor->openDialog(NewAddPushRulesWidget::AddDialog, 0);
        QVERIFY(waitLoaded());
        auto *users = child<QComboBox>("comboBoxUser");
        // Collected only for the failure message, which then shows every entry that was on offer.
        QStringList listed;
        for (int i = 0; i < users->count(); ++i)
            listed << users->itemText(i);
        QVERIFY2(users->findText(QStringLiteral("duty (70)")) >= 0, qPrintable(listed.join(QLatin1Char('|'))));
        // The index of the second of the two namesakes. Choosing this one matters: a lookup by the
        // bare name could settle on user 70 and go unnoticed if that were the expected one.
        const int eight = users->findText(QStringLiteral("duty (71)"));
        QVERIFY(eight >= 0);
        users->setCurrentIndex(eight);
        tick(QStringLiteral("Workshop shifts"));
        const int before = lastRuleId();
        QSignalSpy updated(m_editor, &NewAddPushRulesWidget::updatePushRules);
        QTest::mouseClick(child<QPushButton>("surePushButton"), Qt::LeftButton);
        QVERIFY(updated.wait(10000));
        const int newId = lastRuleId();
        QVERIFY(newId > before);
        // Stays 0 when the new rule is not found, so the comparison with 71 fails and does not
        // pass by chance.
        int user = 0;
        m_fixture->sim().run([&](SimServer &server) {
            if (const SimAttendancePushRule *row = storedRule(server, newId))
                user = row->get_rule().get_user_id();
        });
        QCOMPARE(user, 71);
    }
};

QTEST_MAIN(tst_NewAddPushRulesWidget)
#include "tst_newaddpushruleswidget.moc"
