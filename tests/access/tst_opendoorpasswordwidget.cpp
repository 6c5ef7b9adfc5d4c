// The open-door passwords tab against the real simulator, driven as an
// operator drives it: passwords listed masked, the first one's doors read
// and checked, a new password (leading zeros kept) shown masked, a failed
// door-map read leaving the password's doors uneditable and out of a save,
// the door map saved and uploaded, and what a door's controller holds.

#include "access/settings/opendoorpasswordadddlg.h"
#include "access/settings/opendoorpasswordwidget.h"
#include "access/uploadprogressdialog.h"
#include "common/zncomboboxwithchecktree.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "message/accessmessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

// Each test drives a new page through its child widgets, found by object name, and waits on the
// page's signals for the answers. One signed-in simulator serves the whole run; mapOf and control
// talk to it directly over m_raw, so stored data can be compared with what the page shows. Between
// tests, cleanup clears injected faults and deletes added passwords, but it does not put back the
// door maps of the demo passwords. The test expecting two doors for the first password therefore
// has to run before the one that saves a third.
class tst_OpenDoorPasswordWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listsMaskedPasswordsWithTheirDoors();
    void aNewPasswordKeepsItsZerosAndShowsMasked();
    void aFailedDoorMapReadKeepsTheDoorsUneditable();
    void savedDoorsAreUploadedAndReadFromTheController();
    void theDoorDropDownShowsWholeNames();

private:
    bool load();
    QListWidget *list() const { return m_page->findChild<QListWidget *>(QStringLiteral("listWidget")); }
    QPushButton *button(const char *name) const { return m_page->findChild<QPushButton *>(QLatin1String(name)); }
    // Dereferences the found label without a check, so a wrong object name crashes the test
    // instead of failing it.
    QString label(const char *name) const { return m_page->findChild<QLabel *>(QLatin1String(name))->text(); }
    bool shows(const QString &text) const;
    std::vector<std::string> doorsOf(const char *name) const;
    void checkDoor(ZNTreeView *tree, const std::string &uid, bool current = false);
    int control(TelvarSimControlRequestMessage req);
    std::vector<std::string> mapOf(int passwordId);

    // Owns the simulator and the signed-in session; declared before m_page so that default
    // destruction also takes the page down first.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<OpenDoorPasswordWidget> m_page;
    // Session handle from startSignedIn, positive on success, passed with each direct request.
    int m_raw = 0;
    // Ids of the demo passwords, taken before any test runs; cleanup deletes whatever is not among
    // them.
    std::vector<int> m_demoIds;
};

void tst_OpenDoorPasswordWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_raw = m_fixture->startSignedIn();
    QVERIFY2(m_raw > 0, qPrintable(m_fixture->error()));
    // The device list may still be arriving after sign-in, so this polls. Four doors are needed
    // because a later test takes the door at index 3.
    QTRY_VERIFY(doorsOf("Library Door Controller").size() >= 4);
    TelvarGetAccessControlOpenDoorPasswordRequestMessage req;
    TelvarGetAccessControlOpenDoorPasswordResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, req, resp), 0);
    for (const ST_MSGACOpenDoorPassword &p : resp.get_passwordList())
        m_demoIds.push_back(p.get_id());
    QCOMPARE(int(m_demoIds.size()), 4);
    // The upload pace is set once for the run, ahead of the test that waits for an upload to end.
    TelvarSimControlRequestMessage pace;
    pace.action = "access_upload_pace";
    pace.value = 20;
    pace.count = 100;
    QCOMPARE(control(pace), 0);
}

void tst_OpenDoorPasswordWidget::cleanupTestCase()
{
    // The page goes before the fixture, so no widget outlives the session it talks to.
    m_page.reset();
    m_fixture.reset();
}

// A new page per test keeps unsaved ticks and open dialogs from carrying over; the fixed size
// gives the simulated clicks real geometry.
void tst_OpenDoorPasswordWidget::init()
{
    m_page.reset(new OpenDoorPasswordWidget);
    m_page->resize(1000, 800);
}

// Runs after a failed test too, so a fault left active by an early return does not reach the next
// test. The page is destroyed first, and faults are cleared before the list is read, since a fault
// could make that read fail.
void tst_OpenDoorPasswordWidget::cleanup()
{
    m_page.reset();
    TelvarSimControlRequestMessage clear;
    clear.set_action("clear_faults");
    QCOMPARE(control(clear), 0);
    TelvarGetAccessControlOpenDoorPasswordRequestMessage req;
    TelvarGetAccessControlOpenDoorPasswordResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, req, resp), 0);
    std::vector<ST_MSGACOpenDoorPassword> extra;
    for (const ST_MSGACOpenDoorPassword &p : resp.get_passwordList()) {
        // An id outside the demo set was added by the test. After the new-password test this
        // leaves one entry, because its second add is refused.
        if (std::find(m_demoIds.begin(), m_demoIds.end(), p.get_id()) == m_demoIds.end())
            extra.push_back(p);
    }
    // No delete request is sent with an empty list.
    if (extra.empty())
        return;
    TelvarDelAccessControlOpenDoorPasswordRequestMessage del;
    del.setOpenDoorPasswordList(extra);
    TelvarDelAccessControlOpenDoorPasswordResponseMessage gone;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, del, gone), 0);
}

// Returns the request's result code, 0 on success; the response body is not used.
int tst_OpenDoorPasswordWidget::control(TelvarSimControlRequestMessage req)
{
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_raw, req, resp);
}

// Shows the page and waits until its passwords, and the doors of the first one, have been read.
// Returns false on a timeout or a non-zero load code. Calling it again in one test reloads the
// page.
bool tst_OpenDoorPasswordWidget::load()
{
    // Both spies exist before show(), so a signal sent while the page is being shown is counted.
    QSignalSpy loaded(m_page.get(), &OpenDoorPasswordWidget::passwordsLoaded);
    QSignalSpy doors(m_page.get(), &OpenDoorPasswordWidget::doorsLoaded);
    // show() does nothing on a visible widget, so the page is hidden first to get a new show event
    // and with it a new read.
    if (m_page->isVisible())
        m_page->hide();
    m_page->show();
    // wait() sees just the signals that arrive after it is called, so the count is looked at
    // first; otherwise an early signal would cost the full ten seconds and fail.
    if (!(loaded.count() > 0 || loaded.wait(10000)) || loaded.first().at(0).toInt() != 0)
        return false;
    // The first password's doors are read.
    return list()->count() == 0 || doors.count() > 0 || doors.wait(10000);
}

// Looks for an exact text among the message boxes below the page, at any depth. It does not ask
// whether the box is visible, so a message that has already folded away still counts.
bool tst_OpenDoorPasswordWidget::shows(const QString &text) const
{
    for (const auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->text() == text)
            return true;
    }
    return false;
}

// Goes from the controller's name to its id, then to its channels, and returns their uids in
// session order, so index 0 is its first door. An unknown name or a controller without channels
// gives an empty list.
std::vector<std::string> tst_OpenDoorPasswordWidget::doorsOf(const char *name) const
{
    std::vector<std::string> out;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() != name)
            continue;
        const auto channels = SessionDevices::getCurUserChannels();
        const auto it = channels.find(d.get_id());
        if (it != channels.end()) {
            for (const TelvarChannel &c : it->second)
                out.push_back(c.get_channel_uid());
        }
    }
    return out;
}

// Ticks the door with the given channel uid, or clicks its row when current is true. A failed
// check in here returns from this helper alone: the test is marked as failed, but the caller's
// next lines still run.
void tst_OpenDoorPasswordWidget::checkDoor(ZNTreeView *tree, const std::string &uid, bool current)
{
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    for (const NODE &n : nodes) {
        // Two identifiers are in play: n.id leads to the channel, whose uid names the door, while
        // n.uid finds the row in this tree. The type test keeps another kind of node whose id
        // equals a channel's from being taken for the door.
        const TelvarChannel *c = SessionDevices::getChannelById(n.id);
        if (n.type != NodeTypeChannel || !c || c->get_channel_uid() != uid)
            continue;
        const QModelIndex index = tree->indexOfUid(n.uid);
        QVERIFY(index.isValid());
        if (current) {
            // A click on the door's row of the drop-down.
            tree->setCurrentIndex(index);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        } else {
            // Setting the check state through the model stands for a tick by the operator; a false
            // result means the model refused it.
            QVERIFY(tree->itemModel()->setData(index, Qt::Checked, Qt::CheckStateRole));
        }
        return;
    }
    QFAIL("door not in the tree");
}

// Reads a password's doors from the server, past the page. A failed request and a password without
// doors both give an empty list, so a caller that needs the difference has to check for it.
std::vector<std::string> tst_OpenDoorPasswordWidget::mapOf(int passwordId)
{
    TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage req;
    req.setPasswordId(passwordId);
    TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage resp;
    if (DAX_SendReqAndRecvResp(m_raw, req, resp) != 0)
        return {};
    return resp.get_channelUidList();
}

void tst_OpenDoorPasswordWidget::listsMaskedPasswordsWithTheirDoors()
{
    QVERIFY(load());
    QCOMPARE(list()->count(), 4);
    QStringList texts;
    for (int i = 0; i < list()->count(); ++i)
        texts << list()->item(i)->text();
    // One star per character: "2580" shows as four, and the other three passwords have five each.
    QCOMPARE(texts, (QStringList{"****", "*****", "*****", "*****"}));
    QCOMPARE(list()->currentRow(), 0);
    QVERIFY(m_page->doorTree()->isVisible());
    QVERIFY(m_page->currentDoorsKnown());
    // "2580" opens the Library's first two doors.
    QCOMPARE(label("labelChoosedDoorValue"), QStringLiteral("2"));
    // The number of offered doors is kept so that the reload below can be compared with it: a tree
    // that was appended to instead of rebuilt would offer more.
    const int offered = label("labelCanChooseDoorValue").toInt();
    QVERIFY(offered >= 8);
    QVERIFY(load());
    QCOMPARE(label("labelCanChooseDoorValue").toInt(), offered);
    // Unticking one door changes the count, and coming back keeps the choice.
    QVector<NODE> checked = m_page->doorTree()->getItemDataChecked();
    for (const NODE &n : checked) {
        // The checked items may include parent nodes, so the type is tested. Stopping after one
        // door takes the count from 2 to 1.
        if (n.type == NodeTypeChannel) {
            m_page->doorTree()->itemModel()->setData(m_page->doorTree()->indexOfUid(n.uid), Qt::Unchecked,
                                                    Qt::CheckStateRole);
            break;
        }
    }
    QCOMPARE(label("labelChoosedDoorValue"), QStringLiteral("1"));
    QSignalSpy doors(m_page.get(), &OpenDoorPasswordWidget::doorsLoaded);
    list()->setCurrentRow(1);
    QVERIFY(doors.wait(10000));
    list()->setCurrentRow(0);
    QCOMPARE(label("labelChoosedDoorValue"), QStringLiteral("1"));
    // One signal for two row changes: row 1 had its doors read, while coming back to row 0 showed
    // the kept choice, 1, and not the stored 2.
    QCOMPARE(doors.count(), 1);
}

void tst_OpenDoorPasswordWidget::aNewPasswordKeepsItsZerosAndShowsMasked()
{
    QVERIFY(load());
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    // The same dialog object serves both adds in this test, so the pointers to it and to its edit
    // field stay in use below.
    OpenDoorPasswordAddDlg *dialog = m_page->addDialog();
    QTRY_VERIFY(dialog->isVisible());
    auto *edit = dialog->findChild<QLineEdit *>();
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QTest::keyClicks(edit, QStringLiteral("00090"));
    QSignalSpy added(m_page.get(), &OpenDoorPasswordWidget::passwordAdded);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(added.wait(10000));
    QCOMPARE(added.first().at(0).toInt(), 0);
    QCOMPARE(list()->count(), 5);
    // "00090" has to show five stars; taken as a number it would be 90 and show two.
    QCOMPARE(list()->currentItem()->text(), QStringLiteral("*****"));
    // The new password becomes the current one and starts without doors.
    QCOMPARE(label("labelChoosedDoorValue"), QStringLiteral("0"));
    // The same digits again are refused by the server.
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    QTRY_VERIFY(dialog->isVisible());
    // Typed without clearing the field first, so the reopened dialog has to start empty; left-over
    // digits would give "0009000090", which is no duplicate.
    QTest::keyClicks(edit, QStringLiteral("00090"));
    // Drops the first add's result, so that first() below is the second one's.
    added.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(added.wait(10000));
    QCOMPARE(added.first().at(0).toInt(), -6679);
    QVERIFY(shows(AppLanguageTr::translate("TK_AddFailed") + QStringLiteral("(-6679)")));
    // Still the four demo passwords and the one added above: the refused add leaves no row behind.
    QCOMPARE(list()->count(), 5);
}

void tst_OpenDoorPasswordWidget::aFailedDoorMapReadKeepsTheDoorsUneditable()
{
    QVERIFY(load());
    const int second = list()->item(1)->data(Qt::UserRole).toInt();
    // Read before the fault is set, because the fault hits the same request that mapOf sends.
    const std::vector<std::string> before = mapOf(second);
    // With an empty map, the later comparison would hold even if the save had wiped the doors or
    // the read had failed.
    QVERIFY(!before.empty());
    TelvarSimControlRequestMessage fault;
    fault.set_action("fault");
    fault.set_target_op("TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage");
    fault.set_fault(2);
    // This value is the code the page reports below: -8 arrives in doorsLoaded and in the message
    // text.
    fault.set_value(-8);
    fault.set_count(-1);
    QCOMPARE(control(fault), 0);
    QSignalSpy doors(m_page.get(), &OpenDoorPasswordWidget::doorsLoaded);
    list()->setCurrentRow(1);
    QVERIFY(doors.wait(10000));
    QCOMPARE(doors.first().at(0).toInt(), -8);
    QVERIFY(shows(AppLanguageTr::translate("TK_GetDoorInfoFail") + QStringLiteral("(-8)")));
    QVERIFY(!m_page->currentDoorsKnown());
    QVERIFY(!m_page->doorTree()->isEnabled());
    // A save sends the first password's known doors only: the second's stay.
    QSignalSpy saved(m_page.get(), &OpenDoorPasswordWidget::doorsSaved);
    QTest::mouseClick(button("pushButtonSave"), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toInt(), 0);
    TelvarSimControlRequestMessage clear;
    clear.set_action("clear_faults");
    // The fault has to go before mapOf is called again, or mapOf would return an empty list and
    // look like lost doors.
    QCOMPARE(control(clear), 0);
    QCOMPARE(mapOf(second), before);
    // Read again once the server answers: editable.
    doors.clear();
    // Selecting row 1 again needs a change of row, hence the step over row 0. Row 0's doors are
    // already known and are not read again, so the next signal belongs to row 1.
    list()->setCurrentRow(0);
    list()->setCurrentRow(1);
    QVERIFY(doors.wait(10000));
    QCOMPARE(doors.first().at(0).toInt(), 0);
    QVERIFY(m_page->currentDoorsKnown());
    QVERIFY(m_page->doorTree()->isEnabled());
    // The page's count is checked against the server's map as read before the fault.
    QCOMPARE(label("labelChoosedDoorValue"), QString::number(before.size()));
}

void tst_OpenDoorPasswordWidget::savedDoorsAreUploadedAndReadFromTheController()
{
    QVERIFY(load());
    // The fourth door of the controller. The password opens the first two, so this one is still
    // unticked and ticking it gives 3.
    const std::string door = doorsOf("Library Door Controller")[3];
    const int first = list()->item(0)->data(Qt::UserRole).toInt();
    checkDoor(m_page->doorTree(), door);
    QCOMPARE(label("labelChoosedDoorValue"), QStringLiteral("3"));
    QSignalSpy saved(m_page.get(), &OpenDoorPasswordWidget::doorsSaved);
    // The upload button saves first: doorsSaved reports the stored map, and the progress dialog
    // follows.
    QTest::mouseClick(button("pushButtonUpload"), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toInt(), 0);
    UploadProgressDialog *dialog = m_page->progressDialog();
    QTRY_VERIFY(dialog->isVisible());
    // A password upload lists its doors without check boxes.
    auto *rows = dialog->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    // At least one row for each of the three chosen doors; it also keeps the loop below from
    // passing on an empty table.
    QVERIFY(rows->model()->rowCount() >= 3);
    for (int r = 0; r < rows->model()->rowCount(); ++r) {
        QVERIFY(!(rows->model()->flags(rows->model()->index(r, 0)) & Qt::ItemIsUserCheckable));
        QVERIFY(!rows->model()->index(r, 0).data(Qt::CheckStateRole).isValid());
    }
    // The upload may outlast the default five seconds of QTRY_VERIFY. The controller is queried
    // only after it has ended, since before that it might not hold the password yet.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isEnded(), 20000);
    const std::vector<std::string> mapped = mapOf(first);
    QVERIFY(std::find(mapped.begin(), mapped.end(), door) != mapped.end());
    // The door's controller holds the password now: masked, by id.
    checkDoor(m_page->queryTree(), door, true);
    QSignalSpy queried(m_page.get(), &OpenDoorPasswordWidget::queried);
    QTest::mouseClick(button("pushButtonQuery"), Qt::LeftButton);
    QVERIFY(queried.wait(10000));
    QCOMPARE(queried.first().at(0).toInt(), 0);
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    // One password has been uploaded to this door, so one row is expected; its masked column shows
    // "2580" as four stars.
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("****"));
}

// Opened with a click, the device drop-down shows every name of its tree
// whole: an organisation's, a controller's and each door's under it.
void tst_OpenDoorPasswordWidget::theDoorDropDownShowsWholeNames()
{
    QVERIFY(load());
    auto *dropDown = m_page->findChild<ZNComBoboxWithCheckTree *>(QStringLiteral("toolButton"));
    ZNTreeView *tree = m_page->queryTree();
    // Collects the names that do not fit, so that a failure lists them.
    QStringList clipped;
    int rows = 0;
    // A std::function, because a lambda held in an auto variable cannot call itself by name. It
    // visits the tree depth first and counts each row.
    const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < tree->model()->rowCount(parent); ++r) {
            const QModelIndex index = tree->model()->index(r, 0, parent);
            ++rows;
            // The row's left edge already includes its indentation. With x at 40 and a size hint
            // of 200, a viewport 220 wide cuts the name off, since 240 is more than 220.
            if (tree->visualRect(index).x() + tree->sizeHintForIndex(index).width() > tree->viewport()->width())
                clipped << index.data().toString();
            walk(index);
        }
    };
    bool seen = false;
    // The drop-down runs its own event loop: look once it is shown, then close.
    connect(dropDown->menu(), &QMenu::aboutToShow, tree, [&] {
        // aboutToShow comes before the menu is on screen, so the look is put off to the menu's own
        // event loop, when the rows have their geometry.
        QTimer::singleShot(0, tree, [&] {
            seen = tree->isVisible();
            walk(QModelIndex());
            dropDown->hidePopup();
        });
    });
    // The tree is the timer's context, so the timer is dropped if the tree is destroyed before the
    // five seconds are over.
    QTimer::singleShot(5000, tree, [&] { dropDown->hidePopup(); }); // never hang
    // Returns once the popup has closed, so the results can be read directly afterwards.
    QTest::mouseClick(dropDown, Qt::LeftButton);
    // Without this and the row count, a popup that did not open would pass, as nothing would have
    // been found clipped.
    QVERIFY(seen);
    QVERIFY(rows >= 5);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
}

// Widgets need a QApplication, which this macro creates. The moc include below is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_OpenDoorPasswordWidget)
#include "tst_opendoorpasswordwidget.moc"
