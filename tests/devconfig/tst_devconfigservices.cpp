// Pages of other areas in the device-configuration page, through the page
// API's registries only: a tab's page is offered in the channel tab host for
// the device kinds its tab belongs to (the thermal tab for a thermal camera,
// not for a plain one) and reads its channel there; a host provided for a
// configuration kind serves the devices of that kind; what nobody provides
// stays an empty page.

#include "clientlib/core/daxclient.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "devconfig/devconfigpages.h"
#include "devconfig/devconfigwidget.h"
#include "devconfig/network/deviceipparametersettings.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "devconfig/formdevconfigwidget.h"
#include "devconfig/tree/formdevtreewidget.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "shell/pageapi/devconfigtabs.h"
#include "shell/pageapi/serviceregistry.h"
#include "tests/devconfig/channeltabstestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtTest/QtTest>

namespace {

constexpr char kThermalPage[] = "infraredThermalConfigWidget";
constexpr char kThermalTab[] = "InfraredThermalConfigTab";
constexpr int kAlarmHostKind = 2;

// What a thermal area would provide for its tab.
class TestThermalPage : public DevConfigTabPage
{
public:
    using DevConfigTabPage::DevConfigTabPage;
    void updateConfigParm(TelvarChannel *channel) override { channelIds.append(channel ? channel->get_id() : -1); }
    void stopVideo() override { ++stops; }
    void moveTransparentRect() override { ++moves; }
    QVector<int> channelIds;
    int stops = 0;
    int moves = 0;
};

// What an alarm-host area would provide for its configuration kind.
class TestAlarmHostHost : public DevConfigKindHost
{
public:
    using DevConfigKindHost::DevConfigKindHost;
    void setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &param) override
    {
        deviceTypes.append(param.get_device_type());
    }
    void treeItemDoubleClickedSlot(TelvarChannel *, Node node) override { opened.append(node.name); }
    QVector<int> deviceTypes;
    QStringList opened;
};

} // namespace

class tst_DevConfigServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void providedTabPageIsOfferedForItsKind();
    void areaProvidesTheNetworkTabAndUpgradeDialog();
    void providedKindHostServesItsKind();
    void providedPageFollowsTheHostAndShowsItsMessages();
    void unprovidedPagesStayEmpty();

private:
    bool openPage();
    NODE nodeNamed(const QString &name) const;
    bool open(const QString &name, const QString &tab = QString());

    std::unique_ptr<SimFixture> m_fixture;
    DevConfigWidget *m_page = nullptr;
};

void tst_DevConfigServices::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// The area's tabs, their pages left out.
void tst_DevConfigServices::init()
{
    devconfigtest::registerTabsWithoutPages();
}

void tst_DevConfigServices::cleanup()
{
    delete m_page;
    m_page = nullptr;
    if (m_fixture) {
        DaxClient::instance()->logout();
        m_fixture.reset();
    }
    ServiceRegistry::instance().clear();
}

// The page is built after the providers are registered, as at start-up.
bool tst_DevConfigServices::openPage()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    if (!m_fixture->start()
        || !DaxClient::instance()->login(QStringLiteral("127.0.0.1"), m_fixture->port(), QStringLiteral("admin"),
                                         m_fixture->password(QStringLiteral("admin")), 0))
        return false;
    m_page = new DevConfigWidget;
    m_page->area()->channelHost()->setPreviewsShown(false);
    m_page->resize(1400, 900);
    m_page->show();
    return QTest::qWaitForWindowExposed(m_page)
           && KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000);
}

NODE tst_DevConfigServices::nodeNamed(const QString &name) const
{
    QStandardItemModel *model = m_page->tree()->treeView()->itemModel();
    const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? NODE() : found.first().data(ZNTreeView::NodeRole).value<NODE>();
}

bool tst_DevConfigServices::open(const QString &name, const QString &tab)
{
    const NODE node = nodeNamed(name);
    if (!node.object)
        return false;
    m_page->treeItemDoubleClickedSlot(node, tab);
    return KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000);
}

// The area's own registration: the network tab is a real page that reads
// its device and offers Apply, and the upgrade button shows for a camera.
void tst_DevConfigServices::areaProvidesTheNetworkTabAndUpgradeDialog()
{
    registerDevconfigPages([](PageDescriptor) {});
    QVERIFY(openPage());
    FormConfigSetWidget *host = m_page->area()->channelHost();
    auto *page = host->findChild<DeviceIPParameterSettings *>(QStringLiteral("DeviceIPParameterSettingsTabWidget"));
    QVERIFY2(page, "the network tab holds the area's page");
    QSignalSpy loaded(page, &DeviceIPParameterSettings::loaded);
    QVERIFY(open(QStringLiteral("Gate Entrance"), QStringLiteral("DeviceIPParameterSettingsTab")));
    QCOMPARE(host->tabWidget()->currentWidget()->objectName(), QStringLiteral("DeviceIPParameterSettingsTab"));
    QTRY_VERIFY(!loaded.isEmpty());
    QVERIFY(loaded.last().first().toBool());
    QVERIFY(host->currentTabUnavailable().isEmpty());
    QVERIFY(!page->findChild<QLineEdit *>(QStringLiteral("lineEditIpAddress"))->text().isEmpty());
    QTRY_VERIFY(m_page->findChild<QPushButton *>(QStringLiteral("ApplyButton"))->isEnabled());
    // A camera can upgrade: its panel offers the dialog.
    QTRY_VERIFY(m_page->findChild<QPushButton *>(QStringLiteral("DeviceUpgrade"))->isVisibleTo(m_page));
}

void tst_DevConfigServices::providedTabPageIsOfferedForItsKind()
{
    DevConfigTabs::instance().providePage(QLatin1String(kThermalPage),
                                          [](QWidget *parent) { return new TestThermalPage(parent); });
    QVERIFY(openPage());
    FormConfigSetWidget *host = m_page->area()->channelHost();
    auto *page = host->findChild<TestThermalPage *>(QLatin1String(kThermalPage));
    QVERIFY2(page, "the provided page holds the thermal tab");

    // A thermal camera (its one channel) offers the tab, and the page reads that channel.
    const NODE thermal = nodeNamed(QStringLiteral("Office Roof Thermal"));
    QVERIFY(thermal.object);
    QVERIFY(DeviceTreeNodes::isNodeChecked(thermal.uid, thermal.type, thermal.channelCount));
    QVERIFY(open(QStringLiteral("Office Roof Thermal"), QLatin1String(kThermalTab)));
    QVERIFY(host->barNames().contains(QLatin1String(kThermalTab)));
    QCOMPARE(host->tabWidget()->currentWidget()->objectName(), QLatin1String(kThermalTab));
    QTRY_VERIFY(!page->channelIds.isEmpty());
    QCOMPARE(page->channelIds.last(), static_cast<TelvarChannel *>(thermal.object)->get_id());
    QVERIFY(host->tabWidget()->currentWidget()->isAncestorOf(page));

    // A camera of another kind does not offer it.
    QVERIFY(open(QStringLiteral("Gate Entrance")));
    QVERIFY(!host->barNames().isEmpty());
    QVERIFY(!host->barNames().contains(QLatin1String(kThermalTab)));
}

void tst_DevConfigServices::providedKindHostServesItsKind()
{
    ServiceRegistry::instance().provideNamed<DevConfigKindHost>(
            DevConfigKindHost::serviceName(kAlarmHostKind),
            [](QWidget *parent) { return new TestAlarmHostHost(parent); });
    QVERIFY(openPage());
    DevConfigKindHost *host = m_page->area()->kindHost(kAlarmHostKind);
    auto *provided = dynamic_cast<TestAlarmHostHost *>(host);
    QVERIFY2(provided, "the provided host stands for alarm hosts");
    // Its place in the area keeps the object name of the kind's host.
    QCOMPARE(provided->objectName(), QStringLiteral("widget_other"));

    QVERIFY(open(QStringLiteral("Library Alarm Host")));
    QCOMPARE(m_page->area()->configKind(), kAlarmHostKind);
    QVERIFY(provided->isVisible());
    QCOMPARE(provided->opened, QStringList{QStringLiteral("Library Alarm Host")});
    QVERIFY(provided->deviceTypes.contains(121));
    QVERIFY(!m_page->area()->channelHost()->isVisible());
}

// The host's stop step and overlay move reach a provided page, and what
// the page reports shows as the host's message.
void tst_DevConfigServices::providedPageFollowsTheHostAndShowsItsMessages()
{
    DevConfigTabs::instance().providePage(QLatin1String(kThermalPage),
                                          [](QWidget *parent) { return new TestThermalPage(parent); });
    QVERIFY(openPage());
    FormConfigSetWidget *host = m_page->area()->channelHost();
    auto *page = host->findChild<TestThermalPage *>(QLatin1String(kThermalPage));
    QVERIFY(page);
    QVERIFY(open(QStringLiteral("Office Roof Thermal"), QLatin1String(kThermalTab)));
    QTRY_VERIFY(page->stops > 0);
    // Another tab of the same channel: the stop step runs again.
    const int stops = page->stops;
    QTabWidget *tabs = host->tabWidget();
    QVERIFY(tabs->count() > 1);
    tabs->setCurrentIndex(tabs->currentIndex() == 0 ? 1 : 0);
    QTRY_VERIFY(page->stops > stops);

    QVERIFY(open(QStringLiteral("Office Roof Thermal"), QLatin1String(kThermalTab)));
    QTRY_VERIFY(page->isVisible());
    const int moves = page->moves;
    host->moveTransparentRect();
    QCOMPARE(page->moves, moves + 1);

    for (auto *box : host->findChildren<ZNMessageBoxFlowDownWidget *>())
        delete box;
    Q_EMIT page->showMessageInfo(QStringLiteral("rules written"), 0);
    Q_EMIT page->showMessageInfo(QStringLiteral("rules refused"), -8);
    QList<QPair<QString, int>> shown;
    for (auto *box : host->findChildren<ZNMessageBoxFlowDownWidget *>())
        shown << qMakePair(box->text(), box->property("kind").toInt());
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.contains(qMakePair(QStringLiteral("rules written"), 1)));
    QVERIFY(shown.contains(qMakePair(QStringLiteral("rules refused"), 3)));
}

void tst_DevConfigServices::unprovidedPagesStayEmpty()
{
    QVERIFY(openPage());
    FormConfigSetWidget *host = m_page->area()->channelHost();
    auto *page = host->findChild<DevConfigTabPage *>(QLatin1String(kThermalPage));
    QVERIFY(page);
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), QStringLiteral("DevConfigTabPage"));
    DevConfigKindHost *kindHost = m_page->area()->kindHost(kAlarmHostKind);
    QCOMPARE(QString::fromLatin1(kindHost->metaObject()->className()), QStringLiteral("DevConfigKindHost"));
    QCOMPARE(kindHost->objectName(), QStringLiteral("widget_other"));
}

QTEST_MAIN(tst_DevConfigServices)
#include "tst_devconfigservices.moc"
