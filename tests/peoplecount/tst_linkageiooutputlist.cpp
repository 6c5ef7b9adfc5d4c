// The IO linkage lists of page 50 as the operator drives them, against the
// demo: a device picked in a row's drop-down tree offers its alarm outputs
// (or inputs), an offline one or an organisation offers none; the first
// row adds rows, an added row deletes itself; stored records load into rows
// and come back.

#include "peoplecount/io/linkageiooutputitemwidget.h"
#include "peoplecount/io/linkageiooutputlistwidget.h"

#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/zncomboboxwithchecktree.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>
#include <QtWidgets/QPushButton>

namespace {

using Outputs = std::vector<TelvarTargetFlowControlStrategyLinkDevice>;

// One record holds one port of one device, so a device with several ports needs several records
// with the same uid.
TelvarTargetFlowControlStrategyLinkDevice output(const std::string &uid, int port, int interval)
{
    TelvarTargetFlowControlStrategyLinkDevice r;
    r.channel_uid = uid;
    r.io_port = port;
    r.io_interval_time = interval;
    return r;
}

// Turns each record into "uid:port:seconds" and sorts the lines, so two lists compare equal
// whatever their order. The list widget groups records by device and may hand them back in another
// sequence. Duplicates stay in, so a record returned twice still makes the comparison fail.
QStringList canonical(const Outputs &records)
{
    QStringList out;
    for (const auto &r : records)
        out << QStringLiteral("%1:%2:%3")
                       .arg(QString::fromStdString(r.get_channel_uid()))
                       .arg(r.get_io_port())
                       .arg(r.get_io_interval_time());
    out.sort();
    return out;
}

// A device of the demo as the rows' tree shows it.
struct Pick
{
    // The text looked up in the tree. An empty name means no device fitted, which the tests check
    // before using the rest.
    QString name;
    std::string uid;
    int deviceId = 0;
};

// The first device of the user's whose state and kind fit.
Pick pickDevice(bool online, bool recorder)
{
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        // State 1 alone counts as online; every other state is taken for offline.
        if ((d.get_device_state() == 1) != online)
            continue;
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(d.get_id(), channels);
        const bool isRecorder = DeviceTypes::isNVROrDVRDeviceType(d.get_device_type_id());
        // A device without channels is passed over whatever its kind.
        if (isRecorder != recorder || channels.empty())
            continue;
        // A camera must have exactly one channel, and that channel must itself be in state 1, also
        // when an offline device is asked for.
        if (!recorder && (channels.size() != 1 || channels.front().get_channel_state() != 1))
            continue;
        // The uid is the device's own, not that of a channel; the tests expect the rows to report
        // this same uid.
        return {QString::fromStdString(d.get_device_name()), d.get_device_uid(), d.get_id()};
    }
    return {};
}

} // namespace

class tst_LinkageIOOutputList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void chosenDeviceOffersItsPorts_data();
    void chosenDeviceOffersItsPorts();
    void offlineDeviceKeepsItsName();
    void organisationOffersNothing();
    void addAndDeleteRows();
    void storedOutputsLoadAndComeBack();
    void clearingRowsLeaveOutWhatIsIncomplete();

private:
    // Opens the row's drop-down and clicks the node of that name in its tree.
    bool choose(LinkageIOOutputItemWidget *row, const QString &name);
    // Opens the port drop-down and clicks the entry's check box.
    static bool tick(ZNCheckboxComboBox *box, int index);
    // Reads the expected number of ports straight from the simulator's store, independently of the
    // widget under test. Gives -1 when the store has no such device.
    int portCount(const Pick &device, bool inputs);

    // One simulator and one signed-in session serve all the tests, so whatever a test changed in
    // the demo would still be there for the next one.
    std::unique_ptr<SimFixture> m_fixture;
    // Made anew for each test and owned by this class. A test may replace it, provided it deletes
    // the old one and leaves the new one here for cleanup().
    LinkageIOOutputListWidget *m_list = nullptr;
};

void tst_LinkageIOOutputList::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    KelvaneTest::useLanguage(QLocale::English);
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_LinkageIOOutputList::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_LinkageIOOutputList::init()
{
    m_list = new LinkageIOOutputListWidget;
    m_list->resize(900, 400);
    // Mode 1 lists alarm outputs, mode 0 alarm inputs. Tests that need inputs switch the mode
    // themselves.
    m_list->setMode(1);
    m_list->show();
    // The tests click with the mouse and open drop-downs, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_list));
}

void tst_LinkageIOOutputList::cleanup()
{
    delete m_list;
    m_list = nullptr;
}

// Returns true only if the node was really clicked and the row has finished asking for the
// device's ports, so callers can check the port list straight away.
bool tst_LinkageIOOutputList::choose(LinkageIOOutputItemWidget *row, const QString &name)
{
    auto *button = row->findChild<ZNComBoboxWithCheckTree *>(QStringLiteral("toolButtonCombo"));
    ZNTreeView *tree = row->deviceTree();
    if (!button || !tree)
        return false;
    // The search starts at the first top-level node and descends into all branches, stopping at
    // the first exact match. With two nodes of the same name, the upper one is taken.
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                       Qt::MatchRecursive | Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    bool clicked = false;
    // The drop-down runs its own loop while open: the click comes from inside it.
    QTimer::singleShot(0, tree, [&] {
        if (tree->isVisible()) {
            // Scrolling comes before measuring: a node outside the visible part would give a
            // position that the click cannot hit.
            tree->scrollTo(found.first());
            const QPoint at = tree->visualRect(found.first()).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            clicked = true;
        }
        // Whatever is still open is closed here, even if the tree never showed; otherwise the
        // click that opened the drop-down would not return.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    // This call blocks while the drop-down is open, so the timer has to be set before it. By the
    // time it returns, the timer's code has run and the flag is set.
    QTest::mouseClick(button, Qt::LeftButton);
    // Without a click there is nothing to wait for, and the result is false at once.
    return clicked && KelvaneTest::waitUntil([row] { return !row->isAsking(); }, 20000);
}

// The index counts from 0 while the ports count from 1, so index 1 is the entry "2".
bool tst_LinkageIOOutputList::tick(ZNCheckboxComboBox *box, int index)
{
    box->showPopup();
    QAbstractItemView *view = box->view();
    // The position of an entry is only meaningful once the view is shown.
    if (!KelvaneTest::waitUntil([view] { return view->isVisible(); }, 5000))
        return false;
    const QRect rect = view->visualRect(box->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    box->hidePopup();
    return true;
}

int tst_LinkageIOOutputList::portCount(const Pick &device, bool inputs)
{
    // Stays at -1 if the device is not found, which the caller's check for more than zero rejects.
    int count = -1;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(device.deviceId))
            count = inputs ? simDeviceAlarmInputs(store, *d) : simDeviceAlarmOutputs(store, *d);
    });
    return count;
}

void tst_LinkageIOOutputList::chosenDeviceOffersItsPorts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("recorder");
    QTest::newRow("camera, outputs") << 1 << false;
    QTest::newRow("camera, inputs") << 0 << false;
    QTest::newRow("recorder, outputs") << 1 << true;
    QTest::newRow("recorder, inputs") << 0 << true;
}

void tst_LinkageIOOutputList::chosenDeviceOffersItsPorts()
{
    QFETCH(int, mode);
    QFETCH(bool, recorder);
    const Pick device = pickDevice(true, recorder);
    QVERIFY2(!device.name.isEmpty(), "the demo has such a device");
    // Mode 0 means inputs, so the expected number is read from the matching side of the store.
    const int count = portCount(device, mode == 0);
    // Also guarantees that the last index, count - 1, is a valid entry for the checks below.
    QVERIFY(count > 0);
    m_list->setMode(mode);
    LinkageIOOutputItemWidget *row = m_list->rows().first();
    QVERIFY(choose(row, device.name));
    auto *ports = row->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxIOOutput"));
    QVERIFY(ports->isEnabled());
    QCOMPARE(ports->count(), count);
    // Entries are numbered from 1: with four ports, the entry at index 3 reads "4".
    QCOMPARE(ports->itemText(count - 1), QString::number(count));
    QCOMPARE(row->findChild<ZNComBoboxWithCheckTree *>(QStringLiteral("toolButtonCombo"))->getShowText(), device.name);
    QCOMPARE(row->channelUid(), QString::fromStdString(device.uid));
    auto *interval = row->findChild<QLineEdit *>(QStringLiteral("lineEditTime"));
    // Picking an online device fills in 3 seconds by default, in input mode too, where the field
    // is hidden.
    QCOMPARE(interval->text(), QStringLiteral("3"));
    // Asks whether the field would show inside its row, regardless of the state of the windows
    // around it.
    QCOMPARE(interval->isVisibleTo(row), mode == 1);
    // A port ticked by the operator is what the row gives back.
    QVERIFY(tick(ports, count - 1));
    QCOMPARE(row->selectedIOPorts(), QList<int>{count});
}

// An offline device cannot be asked: its name stays shown, its ports and
// seconds stay off and empty.
void tst_LinkageIOOutputList::offlineDeviceKeepsItsName()
{
    const Pick device = pickDevice(false, true);
    QVERIFY2(!device.name.isEmpty(), "the demo has an offline recorder");
    LinkageIOOutputItemWidget *row = m_list->rows().first();
    // Choosing succeeds for an offline device as well: the node is clicked and the row ends up not
    // asking.
    QVERIFY(choose(row, device.name));
    QCOMPARE(row->findChild<ZNComBoboxWithCheckTree *>(QStringLiteral("toolButtonCombo"))->getShowText(), device.name);
    auto *ports = row->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxIOOutput"));
    QVERIFY(!ports->isEnabled());
    QCOMPARE(ports->count(), 0);
    auto *interval = row->findChild<QLineEdit *>(QStringLiteral("lineEditTime"));
    QVERIFY(!interval->isEnabled());
    QVERIFY(interval->text().isEmpty());
    QVERIFY(row->selectedIOPorts().isEmpty());
}

void tst_LinkageIOOutputList::organisationOffersNothing()
{
    LinkageIOOutputItemWidget *row = m_list->rows().first();
    const Pick device = pickDevice(true, false);
    // A device is picked first so that the ports and seconds are switched on. On an untouched row
    // the checks below would hold without the organisation having cleared anything.
    QVERIFY(choose(row, device.name));
    ZNTreeView *tree = row->deviceTree();
    // The first top-level node of the tree is an organisation, so its name is read from the tree
    // instead of being written here.
    const QString organisation = tree->model()->index(0, 0).data(Qt::DisplayRole).toString();
    QVERIFY(choose(row, organisation));
    QCOMPARE(row->findChild<ZNComBoboxWithCheckTree *>(QStringLiteral("toolButtonCombo"))->getShowText(),
             AppLanguageTr::translate("TK_PleaseSelectChannel"));
    QVERIFY(!row->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxIOOutput"))->isEnabled());
    QVERIFY(!row->findChild<QLineEdit *>(QStringLiteral("lineEditTime"))->isEnabled());
}

void tst_LinkageIOOutputList::addAndDeleteRows()
{
    LinkageIOOutputItemWidget *first = m_list->rows().first();
    auto *add = first->findChild<QPushButton *>(QStringLiteral("pushButtonAddOrDel"));
    // The first row's button keeps adding: ten clicks on it give eleven rows, itself included.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(m_list->rows().size(), 11);
    const QImage minus = QIcon(QStringLiteral(":/images/home/video/ptz/ptz_minus.png")).pixmap(16, 16).toImage();
    // Two null images compare equal, so a missing picture would let the icon check below pass for
    // nothing.
    QVERIFY(!minus.isNull());
    // Starts at 1 because the first row carries the adding button, not the minus.
    for (int i = 1; i < m_list->rows().size(); ++i) {
        LinkageIOOutputItemWidget *row = m_list->rows().at(i);
        QTRY_VERIFY(row->isVisible());
        auto *button = row->findChild<QPushButton *>(QStringLiteral("pushButtonAddOrDel"));
        QCOMPARE(button->icon().pixmap(16, 16).toImage(), minus);
        // Added rows have no switch of their own.
        QVERIFY(!row->findChild<QWidget *>(QStringLiteral("checkBoxIOOutput"))->isVisibleTo(row));
    }
    // Held by a guarded pointer, which turns null when the row is destroyed; that is how the last
    // check sees the deletion.
    QPointer<LinkageIOOutputItemWidget> third = m_list->rows().at(3);
    LinkageIOOutputItemWidget *fourth = m_list->rows().at(4);
    QTest::mouseClick(third->findChild<QPushButton *>(QStringLiteral("pushButtonAddOrDel")), Qt::LeftButton);
    QCOMPARE(m_list->rows().size(), 10);
    QVERIFY(!m_list->rows().contains(third.data()));
    // The row below moves up into the freed place, so the others keep their order.
    QCOMPARE(m_list->rows().at(3), fourth);
    // The row leaves the list at once, but the object itself may go later, from the event loop,
    // hence the waiting check.
    QTRY_VERIFY(!third);
}

// Stored outputs of two devices come back as their rows (the uid sorting
// first in the first row) and, read again, as the same records.
void tst_LinkageIOOutputList::storedOutputsLoadAndComeBack()
{
    const Pick recorder = pickDevice(true, true);
    const Pick camera = pickDevice(true, false);
    QVERIFY(!recorder.name.isEmpty() && !camera.name.isEmpty());
    // The recorder's records are split by the camera's and its ports run 3, then 1, so the list
    // has to group by uid and not rely on neighbouring records.
    const Outputs stored{output(recorder.uid, 3, 5), output(camera.uid, 1, 7), output(recorder.uid, 1, 5)};
    m_list->setLinkDevices(stored);
    m_list->setChecked(true);
    // The rows ask their devices for ports after loading; the port lists are complete only when no
    // row is asking any more.
    QTRY_VERIFY(!m_list->isAsking());
    // Three records, but two devices: the recorder's ports 1 and 3 share one row.
    QCOMPARE(m_list->rows().size(), 2);
    // Which device comes first depends on the demo's uids, so the expected order is worked out
    // here.
    const bool recorderFirst = recorder.uid < camera.uid;
    LinkageIOOutputItemWidget *recorderRow = m_list->rows().at(recorderFirst ? 0 : 1);
    LinkageIOOutputItemWidget *cameraRow = m_list->rows().at(recorderFirst ? 1 : 0);
    QCOMPARE(recorderRow->findChild<ZNComBoboxWithCheckTree *>(QStringLiteral("toolButtonCombo"))->getShowText(),
             recorder.name);
    auto *recorderPorts = recorderRow->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxIOOutput"));
    QVERIFY(recorderPorts->isEnabled());
    QCOMPARE(recorderPorts->checkedTexts(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    QCOMPARE(recorderRow->findChild<QLineEdit *>(QStringLiteral("lineEditTime"))->text(), QStringLiteral("5"));
    QCOMPARE(cameraRow->findChild<QLineEdit *>(QStringLiteral("lineEditTime"))->text(), QStringLiteral("7"));
    Outputs back;
    QVERIFY(m_list->getLinkDevices(back));
    QCOMPARE(canonical(back), canonical(stored));
    QVERIFY(m_list->isChecked());
    // The operator ticks one more output: it comes back with its row's seconds.
    QVERIFY(tick(recorderPorts, 1));
    // Emptied before each reading, so the comparison sees only what this call delivers.
    back.clear();
    QVERIFY(m_list->getLinkDevices(back));
    Outputs more = stored;
    // Index 1 is port 2, and the recorder's row has 5 seconds, so the new record is uid, 2, 5.
    more.push_back(output(recorder.uid, 2, 5));
    QCOMPARE(canonical(back), canonical(more));
    // Nothing stored: the first row alone, reset.
    m_list->setLinkDevices({});
    QCOMPARE(m_list->rows().size(), 1);
    LinkageIOOutputItemWidget *first = m_list->rows().first();
    QVERIFY(!first->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxIOOutput"))->isEnabled());
    QVERIFY(first->findChild<QLineEdit *>(QStringLiteral("lineEditTime"))->text().isEmpty());
    // The empty field still reads as the default of 3 seconds.
    QCOMPARE(first->intervalTime(), 3);
    back.clear();
    // A list with no device chosen is valid: the call succeeds and delivers no records.
    QVERIFY(m_list->getLinkDevices(back));
    QVERIFY(back.empty());
}

void tst_LinkageIOOutputList::clearingRowsLeaveOutWhatIsIncomplete()
{
    const Pick recorder = pickDevice(true, true);
    QVERIFY(!recorder.name.isEmpty());
    // A list of the advanced tab: in mode 0 from the start, as the page has it.
    delete m_list;
    // Kept in the member so that cleanup() deletes this list in place of the one from init().
    m_list = new LinkageIOOutputListWidget;
    m_list->setMode(0);
    m_list->show();
    ST_MSGRegionClearTrigger none;
    // Both events carry the same type code and both have inputs, so the missing device uid is the
    // difference that keeps this one out.
    none.alarm_type_code = 2000;
    none.io_ports = {1};
    ST_MSGRegionClearTrigger inputs;
    inputs.alarm_type_code = 2000;
    inputs.chn_uid = recorder.uid;
    inputs.io_ports = {2, 5};
    m_list->setClearTriggers({none, inputs});
    QTRY_VERIFY(!m_list->isAsking());
    // The event without a device is not shown.
    QCOMPARE(m_list->rows().size(), 1);
    LinkageIOOutputItemWidget *row = m_list->rows().first();
    // In mode 0 a row offers the event type and hides the seconds, the reverse of what an output
    // row needs.
    QVERIFY(row->findChild<QWidget *>(QStringLiteral("comboBoxType"))->isVisibleTo(row));
    QVERIFY(!row->findChild<QWidget *>(QStringLiteral("lineEditTime"))->isVisibleTo(row));
    std::vector<ST_MSGRegionClearTrigger> back = m_list->getClearTriggers();
    QCOMPARE(int(back.size()), 1);
    QCOMPARE(back.front().get_chn_uid(), recorder.uid);
    QCOMPARE(back.front().get_io_ports(), (std::vector<int>{2, 5}));
    QCOMPARE(back.front().get_alarm_type_code(), 2000);
    // An added row with a device but no ticked input is left out.
    QTest::mouseClick(row->findChild<QPushButton *>(QStringLiteral("pushButtonAddOrDel")), Qt::LeftButton);
    // The new row exists on screen, yet it must not add a trigger until an input is ticked.
    QCOMPARE(m_list->rows().size(), 2);
    QTRY_VERIFY(m_list->rows().at(1)->isVisible());
    QVERIFY(choose(m_list->rows().at(1), recorder.name));
    // Two rows, one trigger: only the loaded one, with inputs 2 and 5, is complete.
    QCOMPARE(int(m_list->getClearTriggers().size()), 1);
}

// Supplies main() with a QApplication, which the widgets need. The included moc output below is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_LinkageIOOutputList)
#include "tst_linkageiooutputlist.moc"
