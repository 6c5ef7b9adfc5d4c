// The camera side's tree of page 31 as the operator meets it: the first
// plate camera is shown when the side first opens, a camera clicked stays
// chosen over a rebuild and gives way to the first one when it is gone; a
// camera without a name is listed by its address, one whose organisation
// the client does not know is left out and logged. Devices change through
// the server's device notices, as another desk's edits arrive.

#include "plate/lib/ipclicenseplatelib.h"
#include "plate/lib/ipclicenseplatelibtrreview.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "message/orgamessages.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

namespace {

constexpr int kWaitMs = 20000;

} // namespace

class tst_IPCLicensePlateLibTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void firstShowChoosesTheFirstCamera();
    void chosenCameraStaysUntilItIsGone();
    void namelessCameraIsListedByItsAddress();
    void cameraWithoutOrganisationIsLeftOut();

private:
    QVector<NODE> cameras() const;
    // Hides and shows the side again, which rebuilds its tree.
    bool reshow();
    bool notifyChanged(TelvarDevice device, TelvarOperatorType type);

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<IPCLicensePlateLib> m_page;
};

void tst_IPCLicensePlateLibTree::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->startSignedIn() > 0, qPrintable(m_fixture->error()));
    m_page.reset(new IPCLicensePlateLib);
    m_page->resize(1200, 700);
}

void tst_IPCLicensePlateLibTree::cleanupTestCase()
{
    m_page.reset();
    m_fixture.reset();
}

QVector<NODE> tst_IPCLicensePlateLibTree::cameras() const
{
    QVector<NODE> found;
    for (const NODE &n : m_page->tree()->nodes())
        if (IPCLicensePlateLibTrreView::deviceIdOf(n) > 0)
            found << n;
    return found;
}

bool tst_IPCLicensePlateLibTree::reshow()
{
    m_page->hide();
    m_page->show();
    return KelvaneTest::waitUntil([&] { return !m_page->isBusy(); }, kWaitMs);
}

bool tst_IPCLicensePlateLibTree::notifyChanged(TelvarDevice device, TelvarOperatorType type)
{
    const int id = device.get_id();
    const std::string name = device.get_device_name();
    const int group = device.get_group_id();
    TelvarDeviceChangeNotifyMessage notice;
    notice.set_operator_type(type);
    notice.set_device(device);
    if (m_fixture->sim().notify(notice) < 1)
        return false;
    return KelvaneTest::waitUntil(
            [&] {
                const TelvarDevice *cached = SessionDevices::getDevicesById(id);
                if (type == TelvarOperatorDelete)
                    return cached == nullptr;
                return cached && cached->get_device_name() == name && cached->get_group_id() == group;
            },
            kWaitMs);
}

void tst_IPCLicensePlateLibTree::firstShowChoosesTheFirstCamera()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const QVector<NODE> listed = cameras();
    QVERIFY2(listed.size() >= 4, "the demo has plate cameras enough");
    QVERIFY(KelvaneTest::waitUntil([&] { return m_page->deviceId() > 0 && !m_page->isBusy(); }, kWaitMs));
    QCOMPARE(m_page->deviceId(), listed.first().id);
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("libName"))->text(), listed.first().name);
}

void tst_IPCLicensePlateLibTree::chosenCameraStaysUntilItIsGone()
{
    const QVector<NODE> listed = cameras();
    const NODE second = listed.at(1);
    ZNTreeView *view = m_page->tree()->getTreeView();
    const QModelIndex index = view->indexOfUid(second.uid);
    QVERIFY(index.isValid());
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    QVERIFY(KelvaneTest::waitUntil([&] { return m_page->deviceId() == second.id && !m_page->isBusy(); }, kWaitMs));
    QVERIFY(reshow());
    QCOMPARE(m_page->deviceId(), second.id);
    // Deleted elsewhere: the next rebuild shows the first camera.
    const TelvarDevice *device = SessionDevices::getDevicesById(second.id);
    QVERIFY(device);
    QVERIFY(notifyChanged(*device, TelvarOperatorDelete));
    QVERIFY(reshow());
    QVERIFY(KelvaneTest::waitUntil([&] { return m_page->deviceId() == listed.first().id; }, kWaitMs));
    const QVector<NODE> after = cameras();
    QVERIFY(std::none_of(after.begin(), after.end(), [&](const NODE &n) { return n.id == second.id; }));
}

void tst_IPCLicensePlateLibTree::namelessCameraIsListedByItsAddress()
{
    const NODE camera = cameras().last();
    const TelvarDevice *cached = SessionDevices::getDevicesById(camera.id);
    QVERIFY(cached && !cached->get_device_ip().empty());
    TelvarDevice nameless = *cached;
    nameless.set_device_name(std::string());
    QVERIFY(notifyChanged(nameless, TelvarOperatorModify));
    QVERIFY(reshow());
    const QVector<NODE> listed = cameras();
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const NODE &n) { return n.id == camera.id; });
    QVERIFY(found != listed.end());
    QCOMPARE(found->name, QString::fromStdString(nameless.get_device_ip()));
}

void tst_IPCLicensePlateLibTree::cameraWithoutOrganisationIsLeftOut()
{
    const QVector<NODE> before = cameras();
    const NODE camera = before.at(1);
    const TelvarDevice *cached = SessionDevices::getDevicesById(camera.id);
    QVERIFY(cached);
    TelvarDevice stray = *cached;
    stray.set_group_id(987654);
    QVERIFY(notifyChanged(stray, TelvarOperatorModify));
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^IPCLicensePlateLibTrreView::addDevicesNodes device miss "
                                                           "gourp! .* %1 987654$")
                                                    .arg(camera.id)));
    QVERIFY(reshow());
    const QVector<NODE> after = cameras();
    QCOMPARE(after.size(), before.size() - 1);
    QVERIFY(std::none_of(after.begin(), after.end(), [&](const NODE &n) { return n.id == camera.id; }));
}

QTEST_MAIN(tst_IPCLicensePlateLibTree)
#include "tst_ipclicenseplatelibtree.moc"
