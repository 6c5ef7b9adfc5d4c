// The in/out policies tab against the real simulator, driven as an operator
// drives it: the demo policies listed with their doors, doors another
// policy holds never offered, generated names counted up, every check of a
// save (a blank name counted as empty), the authentication types per device
// type, an upload followed in the progress dialog, and the door tree
// following a door renamed on the server.

#include "access/settings/enterandoutauthwidget.h"
#include "access/uploadprogressdialog.h"
#include "clientlib/widgets/treenode.h"
#include "common/nvrscheduletime.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/timegrid.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "message/accessmessages.h"
#include "message/deviceparammessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/simfaults.h"
#include "sim/store/simstore.h"
#include "tests/support/listclick.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <memory>
#include <set>

namespace {

// A click on a check box's indicator (its text may be shorter than the box).
void clickIndicator(QCheckBox *box)
{
    // Without a position the click would go to the centre: in a box 300 pixels wide that is x =
    // 150, which may lie past the end of a short text and toggle nothing. Eight pixels from the
    // left edge at half height hits the indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The panels an Add shows are laid out before the operator clicks them.
void settle()
{
    // A null receiver delivers the queued layout requests of all widgets at once. Without this, a
    // click sent right after Add could use the old position of a widget that has just been shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace

// Each test, and each data row, gets its own page from init(), while the simulator and its stored
// policies are shared by the whole run. The page is driven through its widgets and observed
// through its signals; m_raw is a second way to the server, used to check or undo what the page
// stored. cleanup() takes the policy list back to the two demo policies, which the counts in the
// tests rely on.
class tst_EnterAndOutAuthWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void heldDoorsAreNeverOffered();
    void generatedNamesCountStoredAdds();
    void refusedSaves_data();
    void refusedSaves();
    void tooManySegmentsOnADay();
    void serverRefusalShowsItsReason();
    void deleteAsksThenFreesTheDoors();
    void refusedDeleteKeepsThePolicy();
    void leavingAPendingPolicy_data();
    void leavingAPendingPolicy();
    void authenticationTypesPerDeviceType();
    void uploadIsFollowedToTheEnd();
    void deviceNoticesRefreshTheDoorTree();

private:
    bool load();
    // The finders look widgets up by object name, and findChild gives null for an unknown one. The
    // tests use the result without a check, so a name changed in the form has to be changed here
    // too.
    QPushButton *button(const char *name) const { return m_page->findChild<QPushButton *>(QLatin1String(name)); }
    QCheckBox *box(const char *name) const { return m_page->findChild<QCheckBox *>(QLatin1String(name)); }
    QLineEdit *nameEdit() const { return m_page->findChild<QLineEdit *>(QStringLiteral("lineEditName")); }
    QListWidget *list() const { return m_page->findChild<QListWidget *>(QStringLiteral("listWidget")); }
    void clickBox(const char *name) const { clickIndicator(box(name)); }
    TimeGrid *grid() const { return m_page->findChild<NVRScheduleTime *>(QStringLiteral("widgetScheduleTime"))->grid(); }
    QString tip() const;
    // The channel uids of the door nodes of the tree, and of the checked ones.
    std::set<std::string> offeredDoors(bool checkedOnly = false) const;
    void checkDoor(const std::string &uid);
    std::vector<std::string> doorsOf(const char *name) const;
    // A new policy of the controller's fourth door, read card, Monday morning.
    void fillNewPolicy(const QString &name);
    // Presses Save and returns true just when the page reports result 0, whether the report comes
    // during the click or later.
    bool saveShown();
    QStringList messagesShown() const;

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<EnterAndOutAuthWidget> m_page;
    // The connection that startSignedIn returned, greater than zero once signed in. Requests sent
    // on it bypass the page, so their answers show the server's state and not the page's.
    int m_raw = 0;
    // The ids of the policies present before the first test; cleanup() deletes whatever is not
    // among them.
    std::vector<int> m_demoIds;
};

void tst_EnterAndOutAuthWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_raw = m_fixture->startSignedIn();
    QVERIFY2(m_raw > 0, qPrintable(m_fixture->error()));
    // The doors may arrive after the sign-in. Several tests index the library's doors up to [3]
    // without a range check, so at least four must be present.
    QTRY_VERIFY(doorsOf("Library Door Controller").size() >= 4);
    TelvarGetAccessControlAuthenticationStrategyRequestMessage req;
    TelvarGetAccessControlAuthenticationStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, req, resp), 0);
    for (const ST_MSGDoorAuthStrategy &p : resp.get_strategyList())
        m_demoIds.push_back(p.get_strategyId());
    // Later checks count from this number: two stored policies at the start, three after a
    // successful save.
    QCOMPARE(int(m_demoIds.size()), 2);
}

void tst_EnterAndOutAuthWidget::cleanupTestCase()
{
    // The page goes before the fixture, as it works against the simulator that the fixture runs.
    m_page.reset();
    m_fixture.reset();
}

void tst_EnterAndOutAuthWidget::init()
{
    m_page.reset(new EnterAndOutAuthWidget);
    m_page->resize(1400, 900);
}

void tst_EnterAndOutAuthWidget::cleanup()
{
    // The page is destroyed first, so none is open while its policies are deleted behind it.
    m_page.reset();
    TelvarGetAccessControlAuthenticationStrategyRequestMessage req;
    TelvarGetAccessControlAuthenticationStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, req, resp), 0);
    std::vector<int> extra;
    for (const ST_MSGDoorAuthStrategy &p : resp.get_strategyList()) {
        // Compared by id, not by name, because tests create policies with generated names as well
        // as fixed ones.
        if (std::find(m_demoIds.begin(), m_demoIds.end(), p.get_strategyId()) == m_demoIds.end())
            extra.push_back(p.get_strategyId());
    }
    // With nothing added, no delete request with an empty list is sent.
    if (extra.empty())
        return;
    TelvarDelAccessControlAuthenticationStrategyRequestMessage del;
    del.setStrategyIDList(extra);
    TelvarDelAccessControlAuthenticationStrategyResponseMessage gone;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, del, gone), 0);
}

bool tst_EnterAndOutAuthWidget::load()
{
    QSignalSpy loaded(m_page.get(), &EnterAndOutAuthWidget::policiesLoaded);
    // show() does nothing on a page that is already visible, so the page is hidden first to make
    // it load again.
    if (m_page->isVisible())
        m_page->hide();
    m_page->show();
    // The first signal after show() decides, and 0 in its argument means success. As elsewhere,
    // the count is checked before wait() because the signal may already have come.
    return (loaded.count() > 0 || loaded.wait(10000)) && loaded.first().at(0).toInt() == 0;
}

QString tst_EnterAndOutAuthWidget::tip() const
{
    auto *label = m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    // A hidden label may still hold an earlier text, so a tip counts only while it is visible;
    // otherwise the result is empty.
    return label && label->isVisible() ? label->text() : QString();
}

std::vector<std::string> tst_EnterAndOutAuthWidget::doorsOf(const char *name) const
{
    std::vector<std::string> out;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        // The search goes on after a match, so if two devices shared the name, the doors of both
        // would be returned.
        if (d.get_device_name() != name)
            continue;
        // The channels are grouped by device id. A device without an entry there adds no doors,
        // and an unknown name gives an empty list.
        const auto channels = SessionDevices::getCurUserChannels();
        const auto it = channels.find(d.get_id());
        if (it != channels.end()) {
            for (const TelvarChannel &c : it->second)
                out.push_back(c.get_channel_uid());
        }
    }
    return out;
}

std::set<std::string> tst_EnterAndOutAuthWidget::offeredDoors(bool checkedOnly) const
{
    QVector<NODE> nodes;
    if (checkedOnly)
        nodes = m_page->doorTree()->getItemDataChecked();
    else
        m_page->doorTree()->getAllItemData(nodes);
    std::set<std::string> out;
    for (const NODE &n : nodes) {
        // Device and group nodes are skipped, since their ids do not denote channels and must not
        // be looked up as such.
        if (n.type != NodeTypeChannel && n.type != NodeTypeCamera)
            continue;
        // Uids are collected because the policies name their doors by uid, while the tree nodes
        // carry numeric ids.
        if (const TelvarChannel *c = SessionDevices::getChannelById(n.id))
            out.insert(c->get_channel_uid());
    }
    return out;
}

// Ticks the door with the given uid in the page's tree. The checks inside end just this helper
// when they fail: QtTest records the failure, but the calling test goes on with its next line.
void tst_EnterAndOutAuthWidget::checkDoor(const std::string &uid)
{
    ZNTreeView *tree = m_page->doorTree();
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    for (const NODE &n : nodes) {
        const TelvarChannel *c = SessionDevices::getChannelById(n.id);
        if ((n.type == NodeTypeChannel || n.type == NodeTypeCamera) && c && c->get_channel_uid() == uid) {
            const QModelIndex index = tree->indexOfUid(n.uid);
            QVERIFY(index.isValid());
            // The check box of the node, as a click on it sets it.
            QVERIFY(tree->itemModel()->setData(index, Qt::Checked, Qt::CheckStateRole));
            return;
        }
    }
    QFAIL("door not offered");
}

void tst_EnterAndOutAuthWidget::fillNewPolicy(const QString &name)
{
    QTest::mouseClick(button("pushButtonAddPolicy"), Qt::LeftButton);
    settle();
    nameEdit()->clear();
    QTest::keyClicks(nameEdit(), name);
    clickBox("checkBoxReadCard");
    // The fourth door is one that no demo policy holds; a held door would not be in the tree and
    // could not be checked.
    checkDoor(doorsOf("Library Door Controller")[3]);
    // The first argument of cellRect is the day's row and the second the time slot, so this marks
    // a single cell in row 1.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(1, 18).center());
}

bool tst_EnterAndOutAuthWidget::saveShown()
{
    QSignalSpy saved(m_page.get(), &EnterAndOutAuthWidget::policySaved);
    QTest::mouseClick(button("pushButtonSave"), Qt::LeftButton);
    return (saved.count() > 0 || saved.wait(10000)) && saved.first().at(0).toInt() == 0;
}

QStringList tst_EnterAndOutAuthWidget::messagesShown() const
{
    QStringList texts;
    // The flow-down messages belong to the top-level window, so the search starts there and not at
    // the page.
    for (const ZNMessageBoxFlowDownWidget *box : m_page->window()->findChildren<ZNMessageBoxFlowDownWidget *>())
        texts << box->text();
    return texts;
}

// Shows both sides of the rule: a policy's own doors are offered while it is shown, and they
// disappear from the tree as soon as a different policy is being filled in.
void tst_EnterAndOutAuthWidget::heldDoorsAreNeverOffered()
{
    QVERIFY(load());
    QCOMPARE(list()->count(), 2);
    QCOMPARE(list()->currentRow(), 0);
    QCOMPARE(nameEdit()->text(), QStringLiteral("Library doors"));
    const std::vector<std::string> library = doorsOf("Library Door Controller");
    // The shown policy's doors are offered and checked.
    QCOMPARE(offeredDoors(true), (std::set<std::string>{library[0], library[1]}));
    QVERIFY(offeredDoors().count(library[2]));
    QTest::mouseClick(button("pushButtonAddPolicy"), Qt::LeftButton);
    settle();
    QVERIFY(m_page->isPending());
    // A new policy: the doors the first one holds are not offered.
    const std::set<std::string> offered = offeredDoors();
    QVERIFY(!offered.count(library[0]));
    QVERIFY(!offered.count(library[1]));
    QVERIFY(offered.count(library[2]));
    QVERIFY(offeredDoors(true).empty());
    // The face temperature panels' doors are the second policy's, whatever type is chosen.
    auto *types = m_page->findChild<QComboBox *>(QStringLiteral("comboBoxDevType"));
    types->setCurrentIndex(types->findData(123));
    // Choosing another device type rebuilds the offer, and the doors held by a stored policy must
    // stay out of it there too.
    for (const std::string &uid : doorsOf("Office Turnstile B"))
        QVERIFY(!offeredDoors().count(uid));
}

void tst_EnterAndOutAuthWidget::generatedNamesCountStoredAdds()
{
    QVERIFY(load());
    // The prefix is taken from the translation table, so the expected names follow the language in
    // use.
    const QString prefix = AppLanguageTr::translate("TK_NewPolicy");
    QTest::mouseClick(button("pushButtonAddPolicy"), Qt::LeftButton);
    settle();
    QCOMPARE(nameEdit()->text(), prefix + QLatin1Char('1'));
    // The star marks the unsaved policy in the list and is not part of its name: the edit field
    // holds the bare name, and after the save the list shows it without the star.
    QCOMPARE(list()->currentItem()->text(), prefix + QStringLiteral("1*"));
    clickBox("checkBoxReadCard");
    clickBox("checkBoxManualInput");
    checkDoor(doorsOf("Library Door Controller")[2]);
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(1, 20).center());
    QSignalSpy saved(m_page.get(), &EnterAndOutAuthWidget::policySaved);
    QTest::mouseClick(button("pushButtonSave"), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toInt(), 0);
    QVERIFY(!m_page->isPending());
    QCOMPARE(list()->currentItem()->text(), prefix + QLatin1Char('1'));
    const ST_MSGDoorAuthStrategy &stored = m_page->policies().at(m_page->currentPolicyId());
    // Two ticked boxes give 9 = 1 + 8, the same value encodeAuthType returns for a list whose
    // first and last entries are true.
    QCOMPARE(stored.get_authType(), 9);
    QCOMPARE(stored.get_doorList(), std::vector<std::string>{doorsOf("Library Door Controller")[2]});
    QTest::mouseClick(button("pushButtonAddPolicy"), Qt::LeftButton);
    settle();
    // The saved policy has used number 1, so the next Add proposes 2.
    QCOMPARE(nameEdit()->text(), prefix + QLatin1Char('2'));
    // The stored policy's door is now held: not offered to the new one.
    QVERIFY(!offeredDoors().count(doorsOf("Library Door Controller")[2]));
}

// Each row leaves out or spoils one input and fills in the rest, so the tip that appears can have
// just one cause. The key column names the translation that the tip has to show.
void tst_EnterAndOutAuthWidget::refusedSaves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("card");
    QTest::addColumn<bool>("door");
    QTest::addColumn<bool>("week");
    QTest::addColumn<QString>("key");
    QTest::newRow("empty name") << QString() << true << true << true << "TK_UserNameEmpty";
    QTest::newRow("blank name") << QStringLiteral("   ") << true << true << true << "TK_UserNameEmpty";
    QTest::newRow("no authentication") << QStringLiteral("Back") << false << true << true
                                       << "TK_SelectOneAuthTypeAtLeast";
    // The blanks around the name are ignored in the comparison, so " Library doors " collides with
    // the stored "Library doors".
    QTest::newRow("a stored name, blanks around") << QStringLiteral(" Library doors ") << true << true << true
                                                   << "TK_SamePolicyName";
    QTest::newRow("no door") << QStringLiteral("Back") << true << false << true << "TK_NoSelectedDevices";
    QTest::newRow("an empty week") << QStringLiteral("Back") << true << true << false << "TK_TimePeriodCannotEmpty";
}

void tst_EnterAndOutAuthWidget::refusedSaves()
{
    QFETCH(QString, name);
    QFETCH(bool, card);
    QFETCH(bool, door);
    QFETCH(bool, week);
    QFETCH(QString, key);
    QVERIFY(load());
    QTest::mouseClick(button("pushButtonAddPolicy"), Qt::LeftButton);
    settle();
    nameEdit()->clear();
    QTest::keyClicks(nameEdit(), name);
    if (card)
        clickBox("checkBoxReadCard");
    if (door)
        checkDoor(doorsOf("Library Door Controller")[3]);
    // Skipping this click is what makes the week empty, as a new policy starts without any marked
    // cell.
    if (week)
        QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(2, 18).center());
    QSignalSpy saved(m_page.get(), &EnterAndOutAuthWidget::policySaved);
    QTest::mouseClick(button("pushButtonSave"), Qt::LeftButton);
    // These refusals are decided in the page itself, so the signal comes during the click with -1
    // and no wait is needed.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(0).toInt(), -1);
    QCOMPARE(tip(), AppLanguageTr::translate(key.toLatin1().constData()));
    // A refused save leaves the new policy open for correction, and it does not appear among the
    // stored ones, which stay at two.
    QVERIFY(m_page->isPending());
    QCOMPARE(int(m_page->policies().size()), 2);
}

// A day of nine separate periods is refused by a warning over the page,
// not the tip, and nothing is sent.
void tst_EnterAndOutAuthWidget::tooManySegmentsOnADay()
{
    QVERIFY(load());
    fillNewPolicy(QStringLiteral("Crowded Monday"));
    // Slots 20, 22, 24 and so on to 36 are nine cells with a gap after each, so they cannot merge
    // into longer periods. The cell from fillNewPolicy lies in row 1 and does not count towards
    // this day.
    for (int slot = 20; slot <= 36; slot += 2)
        QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(2, slot).center());
    QSignalSpy saved(m_page.get(), &EnterAndOutAuthWidget::policySaved);
    QTest::mouseClick(button("pushButtonSave"), Qt::LeftButton);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(0).toInt(), -1);
    QVERIFY(messagesShown().contains(AppLanguageTr::translate("TK_SelectTimeTooMore")));
    QVERIFY(tip().isEmpty());
    QVERIFY(m_page->isPending());
    QCOMPARE(int(m_page->policies().size()), 2);
    // One period fewer is taken.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(2, 36).center());
    QVERIFY(saveShown());
    QCOMPARE(int(m_page->policies().size()), 3);
}

void tst_EnterAndOutAuthWidget::serverRefusalShowsItsReason()
{
    QVERIFY(load());
    QTest::mouseClick(button("pushButtonAddPolicy"), Qt::LeftButton);
    settle();
    clickBox("checkBoxReadCard");
    checkDoor(doorsOf("Library Door Controller")[3]);
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(2, 18).center());
    // The answer comes later: the tip tells the reason of this refusal, not
    // whatever the manager's last call left behind.
    m_fixture->sim().injectFault({"TelvarAddAccessControlAuthenticationStrategyRequestMessage", SimFault::ErrorCode,
                                  TelvarError::NotFound, 1});
    QSignalSpy saved(m_page.get(), &EnterAndOutAuthWidget::policySaved);
    QTest::mouseClick(button("pushButtonSave"), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    // The server's own code reaches the signal, unlike the -1 of a refusal inside the page.
    QCOMPARE(saved.first().at(0).toInt(), int(TelvarError::NotFound));
    QCOMPARE(tip(), ClientRequestError(TelvarError::NotFound).text());
    QVERIFY(!tip().isEmpty());
    QVERIFY(m_page->isPending());
}

// Delete asks first: Cancel keeps the policy, OK removes it from the
// server and the list, the next policy is shown, and its door is offered
// to a new policy again.
void tst_EnterAndOutAuthWidget::deleteAsksThenFreesTheDoors()
{
    QVERIFY(load());
    fillNewPolicy(QStringLiteral("Back door"));
    QVERIFY(saveShown());
    QCOMPARE(list()->count(), 3);
    // The new policy stays selected after its save, at row 2 behind the two demo policies, so the
    // Delete button acts on it.
    QCOMPARE(list()->currentRow(), 2);
    const std::string door = doorsOf("Library Door Controller")[3];
    QVERIFY(button("pushButtonDelete")->isVisible());
    QTest::mouseClick(button("pushButtonDelete"), Qt::LeftButton);
    QCOMPARE(m_page->confirmDialog()->text(), AppLanguageTr::translate("TK_DevDeleteConfim"));
    QVERIFY(KelvaneTest::cancelDialog(m_page->confirmDialog()));
    QCOMPARE(list()->count(), 3);
    QCOMPARE(int(m_page->policies().size()), 3);

    // Created after the cancelled attempt, so its first entry belongs to the confirmed delete.
    QSignalSpy deleted(m_page.get(), &EnterAndOutAuthWidget::policyDeleted);
    QTest::mouseClick(button("pushButtonDelete"), Qt::LeftButton);
    QVERIFY(KelvaneTest::confirmDialog(m_page->confirmDialog()));
    QVERIFY(deleted.wait(10000));
    QCOMPARE(deleted.first().at(0).toInt(), 0);
    // The page updates its list and its policies before it emits the signal, so both can be read
    // without polling.
    QCOMPARE(list()->count(), 2);
    QCOMPARE(int(m_page->policies().size()), 2);
    QVERIFY(list()->currentItem());
    QCOMPARE(nameEdit()->text(), list()->currentItem()->text());
    TelvarGetAccessControlAuthenticationStrategyRequestMessage req;
    TelvarGetAccessControlAuthenticationStrategyResponseMessage resp;
    // The page's own list could be right while the server still held the policy, so the server is
    // asked directly.
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, req, resp), 0);
    QCOMPARE(int(resp.get_strategyList().size()), 2);
    // A new controller policy is offered the freed door again.
    QTest::mouseClick(button("pushButtonAddPolicy"), Qt::LeftButton);
    settle();
    auto *types = m_page->findChild<QComboBox *>(QStringLiteral("comboBoxDevType"));
    types->setCurrentIndex(types->findData(124));
    QVERIFY(offeredDoors().count(door));
}

// A delete the server refuses says so over the page; the policy stays in
// the list and shown.
void tst_EnterAndOutAuthWidget::refusedDeleteKeepsThePolicy()
{
    QVERIFY(load());
    // The second row is selected on purpose: a page that fell back to the first row after the
    // failure would be caught by the row and name checks below.
    QVERIFY(KelvaneTest::clickListRow(list(), 1));
    const QString name = nameEdit()->text();
    m_fixture->sim().injectFault({"TelvarDelAccessControlAuthenticationStrategyRequestMessage", SimFault::ErrorCode,
                                  TelvarError::NotFound, 1});
    QSignalSpy deleted(m_page.get(), &EnterAndOutAuthWidget::policyDeleted);
    QTest::mouseClick(button("pushButtonDelete"), Qt::LeftButton);
    QVERIFY(KelvaneTest::confirmDialog(m_page->confirmDialog()));
    QVERIFY(deleted.wait(10000));
    QCOMPARE(deleted.first().at(0).toInt(), int(TelvarError::NotFound));
    // The reason of a refused delete appears as a flow-down message, not in the tip label that a
    // refused save uses.
    QVERIFY(messagesShown().contains(ClientRequestError(TelvarError::NotFound).text()));
    QCOMPARE(list()->count(), 2);
    QCOMPARE(list()->currentRow(), 1);
    QCOMPARE(nameEdit()->text(), name);
    QCOMPARE(int(m_page->policies().size()), 2);
}

// A click on another policy while a new one is unsaved keeps the new one
// and asks: Cancel drops it and shows the policy that stays current, OK
// stores it as filled in.
void tst_EnterAndOutAuthWidget::leavingAPendingPolicy_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("cancel drops it") << false;
    QTest::newRow("OK stores it") << true;
}

void tst_EnterAndOutAuthWidget::leavingAPendingPolicy()
{
    QFETCH(bool, save);
    QVERIFY(load());
    fillNewPolicy(QStringLiteral("Side door"));
    QCOMPARE(list()->count(), 3);
    QVERIFY(KelvaneTest::clickListRow(list(), 0));
    // The click asked for row 0, yet the unsaved policy at row 2 remains current until the
    // question is answered.
    QCOMPARE(list()->currentRow(), 2);
    QCOMPARE(nameEdit()->text(), QStringLiteral("Side door"));
    QCOMPARE(m_page->confirmDialog()->text(), AppLanguageTr::translate("TK_IsSaveCurrentStrategy"));
    if (!save) {
        QVERIFY(KelvaneTest::cancelDialog(m_page->confirmDialog()));
        QVERIFY(!m_page->isPending());
        // The dropped policy had a row in the list but no entry in policies(), so just the list
        // becomes shorter.
        QCOMPARE(list()->count(), 2);
        QVERIFY(list()->currentItem());
        QCOMPARE(nameEdit()->text(), list()->currentItem()->text());
        QCOMPARE(int(m_page->policies().size()), 2);
        return;
    }
    // The spy is attached before the dialog is confirmed, because OK is what starts the save.
    QSignalSpy saved(m_page.get(), &EnterAndOutAuthWidget::policySaved);
    QVERIFY(KelvaneTest::confirmDialog(m_page->confirmDialog()));
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toInt(), 0);
    QVERIFY(!m_page->isPending());
    QCOMPARE(list()->count(), 3);
    QCOMPARE(list()->item(2)->text(), QStringLiteral("Side door"));
    const ST_MSGDoorAuthStrategy &stored = m_page->policies().at(m_page->currentPolicyId());
    // The door that was ticked before the interruption must be part of what is stored.
    QCOMPARE(stored.get_doorList(), std::vector<std::string>{doorsOf("Library Door Controller")[3]});
}

void tst_EnterAndOutAuthWidget::authenticationTypesPerDeviceType()
{
    // The position in the list gives the bit: first and fourth set make 1 + 8 = 9, and 6 = 2 + 4
    // decodes to the second and third. Both functions are static and need no loaded page.
    QCOMPARE(EnterAndOutAuthWidget::encodeAuthType({true, false, false, true}), 9);
    QCOMPARE(EnterAndOutAuthWidget::decodeAuthType(6), (std::vector<bool>{false, true, true, false}));
    QVERIFY(load());
    // The face panels' policy shows its code in the combo box, fixed for the
    // face temperature panel.
    list()->setCurrentRow(1);
    auto *faceAuth = m_page->findChild<QComboBox *>(QStringLiteral("comboBoxFacePanelAuthType"));
    QVERIFY(faceAuth->isVisible());
    QVERIFY(!box("checkBoxReadCard")->isVisible());
    QCOMPARE(faceAuth->currentData().toInt(), accessrules::kFaceTempPanelAuth);
    QVERIFY(!faceAuth->isEnabled());
    auto *types = m_page->findChild<QComboBox *>(QStringLiteral("comboBoxDevType"));
    // Types are picked by the code stored in the combo box, so the test does not depend on the
    // order of its entries. Here the panel's authentication becomes selectable, and with the next
    // type the check boxes take its place.
    types->setCurrentIndex(types->findData(122));
    QVERIFY(faceAuth->isEnabled());
    types->setCurrentIndex(types->findData(124));
    QVERIFY(!faceAuth->isVisible());
    QVERIFY(box("checkBoxReadCard")->isVisible());
}

void tst_EnterAndOutAuthWidget::uploadIsFollowedToTheEnd()
{
    QVERIFY(load());
    QTest::mouseClick(button("pushButtonAddPolicy"), Qt::LeftButton);
    settle();
    clickBox("checkBoxPassword");
    const std::vector<std::string> library = doorsOf("Library Door Controller");
    checkDoor(library[2]);
    checkDoor(library[3]);
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(3, 30).center());
    // One click leads to two results: first the save reports through this spy, then the upload
    // runs in its own dialog, which is followed separately below.
    QSignalSpy saved(m_page.get(), &EnterAndOutAuthWidget::policySaved);
    QTest::mouseClick(button("pushButtonSaveAndUpload"), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toInt(), 0);
    UploadProgressDialog *dialog = m_page->progressDialog();
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(dialog->taskId() > 0);
    // The upload runs as a task on the server with progress reported over time, so it gets a
    // longer limit than a single request.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isEnded(), 20000);
    // Both doors' controller holds the policy as the tab wrote it.
    const std::string name = m_page->findChild<QLineEdit *>(QStringLiteral("lineEditName"))->text().toStdString();
    for (const std::string &door : {library[2], library[3]}) {
        SimControllerRules held;
        // The rules are copied out of the store inside the callback, so the checks below run on a
        // local value and not on the store itself.
        m_fixture->sim().runStore([&](SimStore &store) { held = simaccess::controllerRulesOf(store, door); });
        QCOMPARE(held.get_policy().get_name(), name);
        // Only the password box was ticked, which is the second entry and gives 2. The one marked
        // cell in row 3 becomes one period with week day 3.
        QCOMPARE(held.get_policy().get_authType(), 2);
        QCOMPARE(int(held.get_policy().get_timePeriods().size()), 1);
        QCOMPARE(held.get_policy().get_timePeriods().front().get_weekDay(), 3);
    }
}

// This defines main(), which needs just the class declaration above; the test body that follows
// still belongs to the run, because the slot is declared in the class.
QTEST_MAIN(tst_EnterAndOutAuthWidget)
void tst_EnterAndOutAuthWidget::deviceNoticesRefreshTheDoorTree()
{
    // A door renamed on the server reaches the client as a device notice;
    // the open tab's door tree shows the new name a moment later.
    QVERIFY(load());
    const std::vector<std::string> library = doorsOf("Library Door Controller");
    QVERIFY(!library.empty());
    const std::string uid = library.back();
    QVERIFY(offeredDoors(false).count(uid));
    const TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(uid));
    QVERIFY(channel);
    // The id and the old name are copied now, so nothing is read through the channel pointer once
    // the rename has changed the client's data.
    const int channelId = channel->get_id();
    const std::string oldName = channel->get_channel_name();
    // Looks the node up again on each call, because the tree may have been refilled since the last
    // one. It gives an empty string while the door is not in the tree.
    const auto shownName = [&] {
        QVector<NODE> nodes;
        m_page->doorTree()->getAllItemData(nodes);
        for (const NODE &n : qAsConst(nodes))
            if ((n.type == NodeTypeChannel || n.type == NodeTypeCamera) && n.id == channelId)
                return n.name;
        return QString();
    };
    // The rename goes over the raw connection, so the page does not learn of it from a call of its
    // own.
    const auto rename = [&](const std::string &name) {
        TelvarModifyChannelNameRequestMessage req;
        req.setCmd("modify_channel_name");
        req.channel_id = channelId;
        req.setChannelName(name);
        TelvarModifyChannelNameResponseMessage resp;
        return DAX_SendReqAndRecvResp(m_raw, req, resp);
    };
    // If the door already had this name, the wait after the rename would succeed without any
    // notice having arrived.
    QVERIFY(shownName() != QLatin1String("Reading room door"));
    QCOMPARE(rename("Reading room door"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(shownName(), QStringLiteral("Reading room door"), 10000);
    // cleanup() removes added policies but does not restore door names, so the test puts the old
    // name back. Waiting for it also checks that a second notice refreshes the tree.
    QCOMPARE(rename(oldName), 0);
    QTRY_COMPARE_WITH_TIMEOUT(shownName(), QString::fromStdString(oldName), 10000);
}

#include "tst_enterandoutauthwidget.moc"
