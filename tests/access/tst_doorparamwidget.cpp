// The access-control settings page's door tab as an operator uses it against
// the real simulator: the tree lists the demo's doors and face panels, a click
// loads a door, each control changes its one group, an unchanged form (also
// after a language change) sends nothing, a rename and a schedule are stored
// and read back, an offline controller's door is not shown.

#include "access/accesscontrolconfig.h"
#include "access/settings/doorparamwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/scheduletimedialog.h"
#include "dm/devicerecords.h"
#include "tests/access/accesstestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/kit/zntoolbox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <memory>

using Edit = std::function<void(DoorParamWidget *)>;
using Codes = std::vector<int>;
// QTest keeps the cells of a data table in QVariant, so both alias types must be registered as
// metatypes before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Codes)

class tst_DoorParamWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this slot once before the tests and cleanupTestCase once after them. The tests
    // in between run in declaration order against one shared simulator, so what one stores is
    // still there for the next. That is why the tests that open a door of the library controller
    // use different indexes: 1 for the edit rows, 2 for the language change, 3 for the rename.
    void initTestCase();
    void cleanupTestCase();
    void pageListsTheDoorsAndShowsTheFirst();
    void eachControlChangesItsGroup_data();
    void eachControlChangesItsGroup();
    void languageChangeSendsNothing();
    void renameAndScheduleAreStoredAndReadBack();
    void facePanelSendsItsGroup();
    void offlineDoorIsNotShown();

private:
    const TelvarDevice *device(const char *name);
    std::vector<TelvarChannel> doors(const char *name);
    ZNTreeView *tree(DoorParamWidget *w);
    // The result is a copy of the first node for which the predicate holds, or a default NODE when
    // there is none. Callers read an empty uid as "not in the tree".
    NODE nodeOf(DoorParamWidget *w, std::function<bool(const NODE &)> which);
    bool clickNode(DoorParamWidget *w, const NODE &node);
    bool openDoor(DoorParamWidget *w, int channelId);

    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DoorParamWidget::initTestCase()
{
    // The environment is prepared before the fixture is created, and English is set here because
    // later checks compare against literal English texts such as the tab title.
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // A result of zero or less means the sign-in failed; the fixture's own error text then becomes
    // the failure message.
    QVERIFY2(m_fixture->startSignedIn() > 0, qPrintable(m_fixture->error()));
    // The device list may arrive after the sign-in has returned, so the check polls the event
    // loop. The tests look up doors by controller name and rely on the list being there.
    QTRY_VERIFY(device("Library Door Controller"));
}

void tst_DoorParamWidget::cleanupTestCase()
{
    m_fixture.reset();
}

const TelvarDevice *tst_DoorParamWidget::device(const char *name)
{
    return accesstest::device(name);
}

std::vector<TelvarChannel> tst_DoorParamWidget::doors(const char *name)
{
    return accesstest::doors(name);
}

ZNTreeView *tst_DoorParamWidget::tree(DoorParamWidget *w)
{
    return w->toolBox()->getDeviceWidget()->treeView();
}

NODE tst_DoorParamWidget::nodeOf(DoorParamWidget *w, std::function<bool(const NODE &)> which)
{
    QVector<NODE> all;
    // The nodes are copied into a flat list, so the search does not depend on which branches of
    // the tree are expanded.
    tree(w)->getAllItemData(all);
    for (const NODE &n : qAsConst(all)) {
        if (which(n))
            return n;
    }
    return NODE();
}

// Clicks a node the way a mouse would, by its position in the view, not by calling the selection
// model. Returns false without clicking when the node is not in the tree, which includes the
// default NODE that nodeOf gives for no match.
bool tst_DoorParamWidget::clickNode(DoorParamWidget *w, const NODE &node)
{
    ZNTreeView *t = tree(w);
    const QModelIndex index = t->indexOfUid(node.uid);
    if (!index.isValid())
        return false;
    // The scroll must come before visualRect: the rectangle of a row outside the visible part lies
    // outside the viewport, and a click at its centre would miss the row. The click goes to the
    // viewport because that is the widget in which an item view receives mouse events for its
    // rows.
    t->scrollTo(index);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(index).center());
    return true;
}

// True means the door was found, clicked and loaded with success. False covers a node that is not
// in the tree, no doorLoaded signal within 10 seconds, and a signal whose first argument is false.
bool tst_DoorParamWidget::openDoor(DoorParamWidget *w, int channelId)
{
    // The type is compared together with the id, so a node of another kind with the same number is
    // not taken for the door.
    const NODE door = nodeOf(w, [channelId](const NODE &n) { return n.type == NodeTypeChannel && n.id == channelId; });
    // The spy has to exist before the click, or a signal emitted during the click would be lost.
    QSignalSpy loaded(w, &DoorParamWidget::doorLoaded);
    if (!clickNode(w, door))
        return false;
    // wait() returns true just for a signal that arrives after it is called. The count is
    // therefore checked first, so that a load already finished inside the click does not cost the
    // full timeout and then fail.
    return (loaded.count() > 0 || loaded.wait(10000)) && loaded.last().at(0).toBool();
}

void tst_DoorParamWidget::pageListsTheDoorsAndShowsTheFirst()
{
    AccessControlConfig page;
    page.resize(1200, 760);
    QCOMPARE(page.tabWidget()->tabText(0), QStringLiteral("Door settings"));
    DoorParamWidget *w = page.doorParamWidget();
    // The spy is attached before show(), since showing the page is what starts the first load.
    QSignalSpy loaded(w, &DoorParamWidget::doorLoaded);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The tree: every door of the three controllers and the face panels,
    // nothing that only gives video.
    for (const char *controller : {"Office Door Controller", "Library Door Controller", "Warehouse Door Controller"}) {
        for (const TelvarChannel &c : doors(controller)) {
            // The id is copied to a local so that the lambda can capture it by value.
            const int id = c.get_id();
            // The controller's name is passed as the failure message, as the loop would otherwise
            // not tell which of the three lacks a door.
            QVERIFY2(!nodeOf(w, [id](const NODE &n) { return n.type == NodeTypeChannel && n.id == id; }).uid.isEmpty(),
                     controller);
        }
    }
    QVERIFY(!nodeOf(w, [](const NODE &n) { return n.name == QStringLiteral("Office Turnstile A"); }).uid.isEmpty());
    QVERIFY(nodeOf(w, [](const NODE &n) { return n.name == QStringLiteral("Gate Recorder"); }).uid.isEmpty());
    // The first door is chosen and shown as soon as the page shows.
    QVERIFY(loaded.count() > 0 || loaded.wait(10000));
    QVERIFY(loaded.last().at(0).toBool());
    auto *content = w->findChild<QWidget *>(QStringLiteral("widgetContent"));
    QVERIFY(content->isVisible());
    // The first entry can be a controller's door or a face panel. A door fills the name field,
    // while a panel shows its own widget instead, so either one counts as a shown form.
    QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("lineEditNameValue"))->text().isEmpty()
            || w->findChild<QWidget *>(QStringLiteral("widgetFacePanel"))->isVisible());
    // A device node hides the form.
    const NODE controller = nodeOf(w, [](const NODE &n) { return n.name == QStringLiteral("Library Door Controller"); });
    QVERIFY(clickNode(w, controller));
    // The form is hidden in reaction to the click, possibly a little later, so the check polls
    // instead of reading the state once.
    QTRY_VERIFY(!content->isVisible());
}

void tst_DoorParamWidget::eachControlChangesItsGroup_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Codes>("codes");
    // The three makers below return an Edit to be run later, on the widget the test creates for
    // its row. They capture plain char pointers, which is fine because the arguments are string
    // literals that live as long as the program.
    const auto line = [](const char *name, const char *text) {
        return Edit([name, text](DoorParamWidget *w) {
            auto *e = w->findChild<QLineEdit *>(QLatin1String(name));
            // With the old text selected, the first typed key replaces it. Typing, unlike setText,
            // goes through the field's validator, which the decimal row depends on.
            e->selectAll();
            QTest::keyClicks(e, QLatin1String(text));
        });
    };
    const auto click = [](const char *name) {
        return Edit([name](DoorParamWidget *w) {
            QTest::mouseClick(w->findChild<QWidget *>(QLatin1String(name)), Qt::LeftButton);
        });
    };
    const auto pick = [](const char *name, int code) {
        return Edit([name, code](DoorParamWidget *w) {
            auto *c = w->findChild<QComboBox *>(QLatin1String(name));
            // The entry is chosen by its stored code, not by its position. findData returns -1 for
            // a code the box does not hold, and setting that index would clear the selection.
            c->setCurrentIndex(c->findData(code));
        });
    };
    QTest::newRow("nothing") << Edit([](DoorParamWidget *) {}) << Codes{};
    QTest::newRow("name") << line("lineEditNameValue", "Front gate") << Codes{accessconfig::DoorName};
    // Typing the same name again must give no change: the form is judged by its values compared
    // with the loaded ones, not by whether a field was touched.
    QTest::newRow("name retyped") << Edit([](DoorParamWidget *w) {
        auto *e = w->findChild<QLineEdit *>(QStringLiteral("lineEditNameValue"));
        const QString was = e->text();
        e->selectAll();
        QTest::keyClicks(e, was);
    }) << Codes{};
    QTest::newRow("relay") << pick("comboBoxRelayWorkModeValue", 3) << Codes{accessconfig::RelayWorkMode};
    QTest::newRow("keep time") << line("lineEditOpenDoorKeepTimeValue", "12") << Codes{accessconfig::OpenDoor};
    // A decimal part is refused as typed; an emptied field keeps the
    // stored time rather than sending 0.
    QTest::newRow("keep time decimal") << line("lineEditOpenDoorKeepTimeValue", "7.5") << Codes{accessconfig::OpenDoor};
    QTest::newRow("keep time emptied") << Edit([](DoorParamWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("lineEditOpenDoorKeepTimeValue"))->clear();
    }) << Codes{};
    QTest::newRow("long press") << click("checkBoxNormallyOpen") << Codes{accessconfig::ExitSwitch};
    QTest::newRow("exit switch") << click("widgetOutDoorSwitchValue") << Codes{accessconfig::ExitSwitch};
    QTest::newRow("reader format") << pick("comboBoxCardReaderParamValue", 6) << Codes{accessconfig::CardReader};
    // Going to another format and back ends at the loaded value, so the group must drop out of the
    // request again.
    QTest::newRow("reader format and back") << Edit([](DoorParamWidget *w) {
        auto *c = w->findChild<QComboBox *>(QStringLiteral("comboBoxCardReaderParamValue"));
        const int was = c->currentIndex();
        c->setCurrentIndex(c->findData(6));
        c->setCurrentIndex(was);
    }) << Codes{};
    QTest::newRow("out keypad") << click("widgetOutDoorPassWordKeyBoardValue") << Codes{accessconfig::CardReader};
    QTest::newRow("unregistered") << click("widgetUnregisterAlarmValue") << Codes{accessconfig::UnregisteredCard};
    QTest::newRow("magnetic") << click("widgetDoorMagneticValue") << Codes{accessconfig::DoorMagnetic};
    QTest::newRow("duress") << click("widgetCoerceAlarmValue") << Codes{accessconfig::Duress};
    // One request carries both groups. The lists are compared element by element, so the name has
    // to come before the duress group.
    QTest::newRow("two groups") << Edit([=](DoorParamWidget *w) {
        line("lineEditNameValue", "Side gate")(w);
        click("widgetCoerceAlarmValue")(w);
    }) << Codes{accessconfig::DoorName, accessconfig::Duress};
}

// Runs once per row with a new widget on the same door. Rows that expect a change just build the
// request and never press Apply, so nothing is stored and each row starts from the same values.
void tst_DoorParamWidget::eachControlChangesItsGroup()
{
    QFETCH(Edit, edit);
    QFETCH(Codes, codes);
    DoorParamWidget w;
    w.resize(1142, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(openDoor(&w, doors("Library Door Controller").at(1).get_id()));
    edit(&w);
    // The request is built from the form without being sent, which lets the test read exactly what
    // Apply would send.
    const TelvarSetAccessControlConfigsRequestMessage request = w.buildSetRequest();
    QCOMPARE(request.configsTypeList, codes);
    QCOMPARE(int(request.configsDevice.size()), 1);
    QCOMPARE(request.configsDevice.front().uid, doors("Library Door Controller").at(1).get_channel_uid());
    QCOMPARE(request.devAttr, accessconfig::kDoor);
    // The extra check belongs to one row, recognised by its tag; renaming that row in the table
    // would silently skip it.
    if (QTest::currentDataTag() == QByteArray("keep time decimal"))
        QCOMPARE(request.openDoorParam.openDoorKeepTime, 75);
    if (codes.empty()) {
        // With nothing to send, applied comes during the click itself, so the count is read
        // without waiting. No request pending for this widget shows that nothing went out.
        QSignalSpy applied(&w, &DoorParamWidget::applied);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(ClientRequest::pendingCount(&w), 0);
    }
}

void tst_DoorParamWidget::languageChangeSendsNothing()
{
    DoorParamWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(openDoor(&w, doors("Library Door Controller").at(2).get_id()));
    auto *relay = w.findChild<QComboBox *>(QStringLiteral("comboBoxRelayWorkModeValue"));
    auto *keyboard = w.findChild<QComboBox *>(QStringLiteral("comboBoxBoardManageValue"));
    // The codes behind the entries are remembered along with one visible text, because a language
    // change may replace the texts but must keep the chosen codes.
    const QVariant relayWas = relay->currentData();
    const QVariant keyboardWas = keyboard->currentData();
    const QString relayText = relay->currentText();
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the new text can be read on the next line
    // and the same event object on the stack can be sent twice.
    QCoreApplication::sendEvent(&w, &change);
    const QString relayChinese = relay->currentText();
    // English is restored before any check runs. A failing QVERIFY leaves the function at once and
    // would otherwise leave the later tests in Chinese.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCoreApplication::sendEvent(&w, &change);
    // Proves that the texts really were translated; without this the two code comparisons would
    // also pass if the event had done nothing.
    QVERIFY(relayChinese != relayText);
    QCOMPARE(relay->currentData(), relayWas);
    QCOMPARE(keyboard->currentData(), keyboardWas);
    QCOMPARE(w.buildSetRequest().configsTypeList, Codes{});
}

void tst_DoorParamWidget::renameAndScheduleAreStoredAndReadBack()
{
    DoorParamWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Held as a copy, because doors() returns its vector by value and a reference into it would
    // not outlive this statement's temporary.
    const TelvarChannel door = doors("Library Door Controller").at(3);
    QVERIFY(openDoor(&w, door.get_id()));
    auto *name = w.findChild<QLineEdit *>(QStringLiteral("lineEditNameValue"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Reading room"));
    // The exit switch's schedule: Monday 08:00-12:00 only. A cancelled
    // door-magnetic dialog first leaves nothing bound to the next one.
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButtonDoorMagneticTimeSetValue")),
                      Qt::LeftButton);
    // The same dialog object serves both schedule buttons, so the test waits for it to show and to
    // close before it presses the next button.
    QTRY_VERIFY(w.scheduleDialog()->isVisible());
    QTest::mouseClick(w.scheduleDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonCancel")),
                      Qt::LeftButton);
    QTRY_VERIFY(!w.scheduleDialog()->isVisible());
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButtonOutDoorTimeSetValue")), Qt::LeftButton);
    QTRY_VERIFY(w.scheduleDialog()->isVisible());
    ScheduleTime monday;
    monday.setWeekDay(1);
    // Times are in seconds since midnight: 8 * 3600 = 28800 is 08:00 and 12 * 3600 = 43200 is
    // 12:00. The controller's copy, read back below, holds them as "08-00" and "12-00".
    monday.setStartTime(8 * 3600);
    monday.setEndTime(12 * 3600);
    ScheduleTimeParam week;
    week.setScheduleTimeList({monday});
    w.scheduleDialog()->setScheduleTimeParam(week);
    QTest::mouseClick(w.scheduleDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // The cancelled dialog must add no door-magnetic group here; just the name and the confirmed
    // exit schedule count as changes.
    QCOMPARE(w.buildSetRequest().configsTypeList, (Codes{accessconfig::DoorName, accessconfig::ExitSwitch}));

    QSignalSpy applied(&w, &DoorParamWidget::applied);
    auto *apply = w.findChild<QPushButton *>(QStringLiteral("pushButtonApply"));
    QTest::mouseClick(apply, Qt::LeftButton);
    QVERIFY(!apply->isEnabled()); // until the answer
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.last().at(0).toBool());
    // The cache and the tree carry the new name; a second Apply sends nothing.
    QCOMPARE(SessionDevices::getChannelById(door.get_id())->get_channel_name(), std::string("Reading room"));
    QTRY_VERIFY(!nodeOf(&w, [](const NODE &n) { return n.name == QStringLiteral("Reading room"); }).uid.isEmpty());
    // After a successful Apply the stored values become the ones the form is compared with, so the
    // same form now gives an empty request.
    QCOMPARE(w.buildSetRequest().configsTypeList, Codes{});

    // Read back from the controller.
    QSignalSpy loaded(&w, &DoorParamWidget::doorLoaded);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButtonRefresh")), Qt::LeftButton);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(name->text(), QStringLiteral("Reading room"));
    const auto &segments = w.groups().cached().exitDoorSwitchParam.segments;
    QCOMPARE(int(segments.size()), 1);
    QCOMPARE(segments.front().weekDay, 1);
    QCOMPARE(segments.front().startTime, std::string("08-00"));
    QCOMPARE(segments.front().endTime, std::string("12-00"));
    // The door-magnetic schedule was left as seeded.
    QVERIFY(w.groups().cached().doorMagneticAlarmParam.segments.size() > 1);
}

void tst_DoorParamWidget::facePanelSendsItsGroup()
{
    DoorParamWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const NODE panel = nodeOf(&w, [](const NODE &n) { return n.name == QStringLiteral("Office Turnstile B"); });
    // The panel is clicked directly instead of through openDoor, so that this spy stays available
    // for the refresh at the end.
    QSignalSpy loaded(&w, &DoorParamWidget::doorLoaded);
    QVERIFY(clickNode(&w, panel));
    QVERIFY(loaded.wait(10000));
    QVERIFY(loaded.last().at(0).toBool());
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("widgetFacePanel"))->isVisible());
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("widgetAccessControl"))->isVisible());
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("labelFacePanelName"))->text(), panel.name);
    QVERIFY(!w.findChild<QComboBox *>(QStringLiteral("comboBoxHostCertificationMode"))->isEnabled());
    // Filling the form from the panel's answer must not count as an edit.
    QCOMPARE(w.buildSetRequest().configsTypeList, Codes{});
    auto *timeout = w.findChild<QSpinBox *>(QStringLiteral("spinBoxDoorLockOutTime"));
    // The new value is taken relative to the loaded one, so it is a change whatever the demo data
    // holds.
    timeout->setValue(timeout->value() + 3);
    const TelvarSetAccessControlConfigsRequestMessage request = w.buildSetRequest();
    QCOMPARE(request.configsTypeList, Codes{accessconfig::FacePanelAccess});
    QCOMPARE(request.devAttr, accessconfig::kTerminal);
    QCOMPARE(request.facePanelAccessBasicParam.doorLockOutTime, timeout->value());
    QSignalSpy applied(&w, &DoorParamWidget::applied);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.last().at(0).toBool());
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButtonRefresh")), Qt::LeftButton);
    // wait() needs a further signal, so the load from the first click cannot satisfy it. The value
    // compared next thus comes from the refresh that followed the Apply.
    QVERIFY(loaded.wait(10000));
    QCOMPARE(w.groups().cached().facePanelAccessBasicParam.doorLockOutTime, timeout->value());
}

void tst_DoorParamWidget::offlineDoorIsNotShown()
{
    DoorParamWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The door is taken from the session's channel list, so it is known to the client even though
    // its controller is offline; opening it must not succeed.
    QVERIFY(!openDoor(&w, doors("Warehouse Door Controller").at(0).get_id()));
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("widgetContent"))->isVisible());
}

QTEST_MAIN(tst_DoorParamWidget)
#include "tst_doorparamwidget.moc"
