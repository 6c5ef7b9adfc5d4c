// Page 36 against the demo: the tree of thermal channels, a stored policy
// and a channel without one shown, Apply adding then changing the one policy
// of a channel, refused numbers sending nothing, the copy with a refused
// target, and the alarm configuration's page request.

#include "thermal/formstrategycopywidget.h"
#include "clientlib/widgets/treenode.h"
#include "thermal/formthermalsnappolicy.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "thermal/thermallogkinds.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/thermalmessages.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/thermal.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

// Drives the page through its widgets and compares the result with the simulator's own tables. The
// fixture is started and signed in once, while each test function and data row gets a fresh page.
// What a test stores stays for the next one, and Qt Test runs the slots in the order declared
// here. storedPolicyAndNoPolicyShown() must therefore come before applyAddsThenChanges(), which
// gives the second channel its policy.
class tst_ThermalSnapPolicy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void treeHoldsTheThermalChannels();
    void storedPolicyAndNoPolicyShown();
    void applyAddsThenChanges();
    void refusedNumbersSendNothing_data();
    void refusedNumbersSendNothing();
    void copyWithARefusedTarget();
    void alarmConfigOpensTheThermalTab();

private:
    std::vector<NODE> channelNodes() const;
    bool click(const QString &name);
    std::vector<ST_MSGThermalStrategyParamsInfo> stored(const std::string &uid = std::string());
    // Finds a widget of the page by object name. Name and type must both match, since findChild()
    // returns null otherwise and the callers use the result at once.
    template<class T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<SimFixture> m_fixture;
    // Owned by the test: made in init() and deleted in cleanup().
    FormThermalSnapPolicy *m_page = nullptr;
    QString m_withPolicy; // the seeded policy's channel uid
    QString m_without;    // the other thermal camera's
};

void tst_ThermalSnapPolicy::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // The order matters: the simulator must run before the sign in, and the pages made later read
    // their devices from that session.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    m_fixture->sim().runTables([&](SimTables &store) {
        m_withPolicy = QString::fromStdString(
                store.table<SimThermalPolicy>(simcollection::kThermalPolicy).all().front().get_policy().get_channelUID());
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            // A channel uid is the device uid with "#1" appended. Each match overwrites the one
            // before, so the last camera of type 13 other than the one with the seeded policy is
            // kept.
            const QString uid = QString::fromStdString(d.get_device_uid()) + QStringLiteral("#1");
            if (d.get_device_type_id() == 13 && uid != m_withPolicy)
                m_without = uid;
        });
    });
    // The tests rest on both channels, so a demo without them stops the run here.
    QVERIFY(!m_withPolicy.isEmpty() && !m_without.isEmpty());
}

void tst_ThermalSnapPolicy::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_ThermalSnapPolicy::init()
{
    // A new page has no channel chosen yet. treeHoldsTheThermalChannels() and
    // alarmConfigOpensTheThermalTab() check that state first. The page is also shown, because the
    // tests click on real rows and ask whether labels are visible.
    m_page = new FormThermalSnapPolicy;
    m_page->resize(1200, 700);
    m_page->show();
}

void tst_ThermalSnapPolicy::cleanup()
{
    // A fault left over by a test that stopped early would otherwise hit the next one, since the
    // simulator is shared.
    m_fixture->sim().clearFaults();
    delete m_page;
    m_page = nullptr;
}

// Lists the channel rows of the tree. The tree returns nodes of other kinds as well, and those are
// dropped by type.
std::vector<NODE> tst_ThermalSnapPolicy::channelNodes() const
{
    QVector<NODE> all;
    child<ZNTreeView>("treeViewChannel")->getAllItemData(all);
    std::vector<NODE> out;
    for (const NODE &n : all)
        if (DeviceTreeNodes::isSignalChannelDvice(n.type))
            out.push_back(n);
    return out;
}

// Picks the channel with this uid and waits for its policy. True comes back only if policyShown
// arrives within 10 seconds with true as its first argument. A uid that is not in the tree gives
// false.
bool tst_ThermalSnapPolicy::click(const QString &uid)
{
    for (const NODE &n : channelNodes()) {
        // A node carries the channel's id, not its uid, so the uid is looked up in the session's
        // devices.
        const TelvarChannel *c = SessionDevices::getChannelById(n.id);
        if (c && QString::fromStdString(c->get_channel_uid()) == uid) {
            // A click on the channel's row, as the operator picks it.
            ZNTreeView *tree = child<ZNTreeView>("treeViewChannel");
            const QModelIndex index = tree->getSelectedNode(n.uid);
            if (!index.isValid())
                return false;
            // The rectangle of a row scrolled out of sight lies outside the viewport, and a click
            // at its centre would miss the row.
            tree->scrollTo(index);
            // The spy must exist before the click. Its wait() counts only signals that arrive
            // while it waits, so the answer is expected through the event loop and not within the
            // click itself.
            QSignalSpy shown(m_page, &FormThermalSnapPolicy::policyShown);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
            return shown.wait(10000) && shown.first().first().toBool();
        }
    }
    return false;
}

// Copies the policies straight from the simulator's table, without asking the page. An empty uid
// means the policies of every channel.
std::vector<ST_MSGThermalStrategyParamsInfo> tst_ThermalSnapPolicy::stored(const std::string &uid)
{
    std::vector<ST_MSGThermalStrategyParamsInfo> out;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimThermalPolicy>(simcollection::kThermalPolicy).forEach([&](const SimThermalPolicy &p) {
            if (uid.empty() || p.get_policy().get_channelUID() == uid)
                out.push_back(p.get_policy());
        });
    });
    return out;
}

void tst_ThermalSnapPolicy::treeHoldsTheThermalChannels()
{
    const std::vector<NODE> nodes = channelNodes();
    QVERIFY(nodes.size() >= 2);
    for (const NODE &n : nodes) {
        const TelvarChannel *c = SessionDevices::getChannelById(n.id);
        QVERIFY(c);
        const TelvarDevice *dev = SessionDevices::getDevicesById(c->get_device_id());
        QVERIFY(dev);
        // A channel belongs here if either its device or the channel itself is of type 13.
        QVERIFY2(dev->get_device_type_id() == 13 || c->get_channel_type_id() == 13, qPrintable(n.name));
    }
    // Nothing is chosen yet, so there is no policy to edit.
    QVERIFY(!child<QWidget>("widgetPolicy")->isEnabled());
}

void tst_ThermalSnapPolicy::storedPolicyAndNoPolicyShown()
{
    QVERIFY(click(m_withPolicy));
    QVERIFY(child<QWidget>("widgetPolicy")->isEnabled());
    QVERIFY(child<ZNSwitchControl>("switchControlEnable")->isToggled());
    QCOMPARE(child<QLineEdit>("lineEditSnapInterval")->text(), QStringLiteral("2"));
    QCOMPARE(child<QLineEdit>("lineEditSnapCount")->text(), QStringLiteral("3"));
    QCOMPARE(m_page->scheduleTime().getScheduleTimeList().size(), 5);
    // Times are seconds from midnight: 8 * 3600 = 28800 is 08:00 and 18 * 3600 + 1800 = 66600 is
    // 18:30. The five entries start with day 0.
    QVERIFY(m_page->scheduleTime().getScheduleTimeList().first() == ScheduleTime(0, 8 * 3600, 18 * 3600 + 1800));

    // The same page goes on to a channel without a policy. The defaults must replace all that the
    // first channel left in the fields: switch off, 1 and 1, and seven whole days.
    QVERIFY(click(m_without));
    QVERIFY(!child<ZNSwitchControl>("switchControlEnable")->isToggled());
    QCOMPARE(child<QLineEdit>("lineEditSnapInterval")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLineEdit>("lineEditSnapCount")->text(), QStringLiteral("1"));
    QCOMPARE(m_page->scheduleTime().getScheduleTimeList().size(), 7);
    // Day 6 is the last of the week, and 86400 is the midnight that ends it.
    QVERIFY(m_page->scheduleTime().getScheduleTimeList().last() == ScheduleTime(6, 0, 86400));
}

void tst_ThermalSnapPolicy::applyAddsThenChanges()
{
    QVERIFY(click(m_without));
    const std::string uid = m_page->currentChannelUid().toStdString();
    // The first Apply must be an add, which holds only while no earlier test has stored a policy
    // for this channel.
    QVERIFY(stored(uid).empty());
    const int handle = m_fixture->login();
    // The log may hold entries already, so the test counts the growth and not the total.
    const int logsBefore = KelvaneTest::operationLogCount(handle, LogKind::SetThermalSnapPolicy);
    child<QLineEdit>("lineEditSnapInterval")->setText(QStringLiteral("4"));
    child<QLineEdit>("lineEditSnapCount")->setText(QStringLiteral("2"));
    QSignalSpy applied(m_page, &FormThermalSnapPolicy::policyApplied);
    child<QPushButton>("pushButtonApply")->click();
    QVERIFY(applied.wait(10000));
    QCOMPARE(applied.first().first().toBool(), true);
    std::vector<ST_MSGThermalStrategyParamsInfo> policies = stored(uid);
    QCOMPARE(int(policies.size()), 1);
    QCOMPARE(policies.front().get_snapInterval(), 4);
    QCOMPARE(policies.front().get_snapCount(), 2);
    // Applied without opening the editor: the whole week, to the day's end.
    QCOMPARE(int(policies.front().get_timeList().size()), 7);
    // The end of 86400 seconds is stored as hours and minutes, 86400 / 3600 = 24, and not cut to
    // 23-59 or wrapped to 00-00.
    QCOMPARE(QString::fromStdString(policies.front().get_timeList().back().get_endTime()), QStringLiteral("24-00"));

    // The channel has a policy now, so this Apply must change it. A second add would leave two
    // entries in stored(uid).
    child<QLineEdit>("lineEditSnapInterval")->setText(QStringLiteral("6"));
    applied.clear();
    child<QPushButton>("pushButtonApply")->click();
    QVERIFY(applied.wait(10000));
    policies = stored(uid);
    QCOMPARE(int(policies.size()), 1);
    QCOMPARE(policies.front().get_snapInterval(), 6);
    // Two Applies make two log entries. The count is polled because the log may be written after
    // the page has its answer.
    QVERIFY(KelvaneTest::waitUntil(
            [&] { return KelvaneTest::operationLogCount(handle, LogKind::SetThermalSnapPolicy) == logsBefore + 2; },
            10000));
}

void tst_ThermalSnapPolicy::refusedNumbersSendNothing_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("count");
    // 0 and 11 lie just outside the range 1-10 that the page names in its reason. The valid field
    // of each row is 3.
    QTest::newRow("interval 0") << "0" << "3";
    QTest::newRow("interval 11") << "11" << "3";
    QTest::newRow("count empty") << "3" << "";
    QTest::newRow("interval not a number") << "abc" << "3";
}

void tst_ThermalSnapPolicy::refusedNumbersSendNothing()
{
    QFETCH(QString, interval);
    QFETCH(QString, count);
    QVERIFY(click(m_withPolicy));
    const auto before = stored();
    child<QLineEdit>("lineEditSnapInterval")->setText(interval);
    child<QLineEdit>("lineEditSnapCount")->setText(count);
    QSignalSpy applied(m_page, &FormThermalSnapPolicy::policyApplied);
    child<QPushButton>("pushButtonApply")->click();
    // No request is on its way right after the click, and the short wait below shows that none is
    // answered later either.
    QCOMPARE(ClientRequest::pendingCount(m_page), 0);
    QVERIFY(!applied.wait(300));
    QVERIFY(stored() == before);
    // An interval of 3 marks the row whose count is wrong; in the others the interval is. A new
    // row has to keep to this, or the wrong field is checked.
    QLineEdit *refused = interval == QLatin1String("3") ? child<QLineEdit>("lineEditSnapCount")
                                                        : child<QLineEdit>("lineEditSnapInterval");
    // The value stays as typed; the reason stands beside the field, whole.
    QCOMPARE(refused->text(), interval == QLatin1String("3") ? count : interval);
    // The label is named after its field, for example lineEditSnapCountRefusal.
    auto *why = m_page->findChild<QLabel *>(refused->objectName() + QStringLiteral("Refusal"));
    QVERIFY(why);
    QVERIFY(why->isVisible());
    QVERIFY(why->text().contains(QStringLiteral("1-10")));
    // The label must be at least as wide as its text, or the end of the reason would be cut off.
    QVERIFY(why->width() >= why->fontMetrics().horizontalAdvance(why->text()));
    // Typing again clears it.
    QTest::keyClick(refused, Qt::Key_5);
    QVERIFY(!why->isVisible());
}

void tst_ThermalSnapPolicy::copyWithARefusedTarget()
{
    QVERIFY(click(m_withPolicy));
    const std::string source = m_page->currentChannelUid().toStdString();
    m_page->slot_copyPolicyTo();
    FormStrategyCopyWidget *dialog = m_page->copyDialog();
    QVERIFY(dialog->isVisible());
    auto *targets = dialog->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxCopyToDevList"));
    // One target is to be refused and at least one must go through.
    QVERIFY(targets->count() >= 2);
    // Nothing is ticked until the operator ticks it: here every target.
    QVERIFY(targets->checkedData().isEmpty());
    for (int i = 0; i < targets->count(); ++i)
        targets->setItemChecked(i, true);
    QCOMPARE(targets->checkedData().size(), targets->count());
    for (const QVariant &uid : targets->checkedData())
        QVERIFY(uid.toString().toStdString() != source);
    const size_t before = stored().size();
    int adds = 0; // targets without a policy yet
    // Counts the targets that will need an add. The fault below catches add requests only, so
    // without one nothing would be refused.
    for (const QVariant &uid : targets->checkedData())
        adds += stored(uid.toString().toStdString()).empty() ? 1 : 0;
    QVERIFY(adds > 0);
    // The first write is refused, the others go through.
    m_fixture->sim().injectFault({"TelvarAddThermalStrategyRequestMessage", SimFault::ErrorCode, -8, 1});
    QSignalSpy finished(dialog, &FormStrategyCopyWidget::copyFinished);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    QVERIFY(finished.wait(10000));
    // The signal gives the copies written first and the refused ones second. With three targets,
    // two of them without a policy, it says 2 and 1, and the table grows by 2 - 1 = 1.
    QCOMPARE(finished.first().at(1).toInt(), 1);
    QCOMPARE(finished.first().at(0).toInt(), targets->count() - 1);
    // The refused target was an add: one policy fewer than targets added.
    QCOMPARE(stored().size(), before + size_t(adds) - 1);
    auto *errors = dialog->findChild<QListWidget *>(QStringLiteral("listWidgetError"));
    QCOMPARE(errors->count(), 1);
    QVERIFY(errors->item(0)->text().contains(QStringLiteral("    ")));
    QVERIFY(dialog->isVisible());
    // After a refusal the dialog stays open with its list of errors, and OK is disabled so that
    // the same copy is not sent again by another click.
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->isEnabled());
    // Every copy written has the source's numbers.
    for (const ST_MSGThermalStrategyParamsInfo &p : stored()) {
        // Looks at the policies that have the source's count of 3. Such a policy must have the
        // source's interval of 2 as well.
        if (p.get_channelUID() != source && p.get_snapCount() == 3)
            QCOMPARE(p.get_snapInterval(), 2);
    }
}

void tst_ThermalSnapPolicy::alarmConfigOpensTheThermalTab()
{
    QSignalSpy opened(m_page, &BaseWidget::gotoFunctionCard);
    child<QPushButton>("pushButtonAlarmConfig")->click();
    // Without a channel there is no device to open, so the click asks for nothing.
    QCOMPARE(opened.count(), 0); // no channel yet
    QVERIFY(click(m_withPolicy));
    child<QPushButton>("pushButtonAlarmConfig")->click();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().at(0).value<FunctionWidget>(), FunctionDeviceConfig);
    const ParamMap params = opened.first().at(1).value<ParamMap>();
    QCOMPARE(params.value(QStringLiteral("tabIndex")), QStringLiteral("InfraredThermalConfigTab"));
    QVERIFY(!params.value(QStringLiteral("deviceUid")).isEmpty());
}

// The tests need real widgets, so this main creates a QApplication.
QTEST_MAIN(tst_ThermalSnapPolicy)
#include "tst_thermalsnappolicy.moc"
