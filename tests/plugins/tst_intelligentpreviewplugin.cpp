// The AI recognition page of its library, loaded as the program loads it,
// against the demo simulator: the plug-in steps, the targets the cameras
// recognise as cards (their texts, order, cap, kind filter, a picture that
// did not come, a path that leaves the cache), the same targets found by the
// person and vehicle search, a card's scene with its target boxed, the saved
// layout replayed once, and the configuration button naming the camera.

#include "clientlib/core/savedpreviews.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/snapattributenames.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/platemessages.h"
#include "message/simcontrolmessages.h"
#include "plugins/pageplugininterface.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/plate.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

constexpr int kWaitMs = 20000;
// The model's roles, by their names (the model is the library's).
int role(QAbstractItemModel *model, const char *name)
{
    return model->roleNames().key(name, -1);
}

struct TargetCase
{
    int imageType;
    int first = telvar::kUnsetInt;  // gender or colour
    int second = telvar::kUnsetInt; // age group or vehicle type
    int third = telvar::kUnsetInt;  // cycling or brand
    std::string plate;
    std::string library;
};

} // namespace

Q_DECLARE_METATYPE(TargetCase)

class tst_IntelligentPreviewPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void pluginSteps();
    void cardTexts_data();
    void cardTexts();
    void capOrderAndPathsOutsideTheCache();
    void liveTargetsAreThoseTheSearchFinds();
    void kindFilterAndSceneOfACard();
    void savedLayoutReplayedOnce();
    void configButtonNamesTheCamera();

private:
    BaseWidget *openPage();
    QListView *list(BaseWidget *page) const { return page->findChild<QListView *>(QStringLiteral("listViewTargets")); }
    void take(BaseWidget *page, const TelvarSnapRetrieval &snap);
    TelvarSnapRetrieval unfetchable(int id, int imageType) const;
    int control(const std::string &action, const std::string &target, int value);
    int pending(BaseWidget *page) const;

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<QWidget> m_owner;
    PagePlugin *m_plugin = nullptr;
    std::vector<std::unique_ptr<BaseWidget>> m_pages;
    int m_handle = 0;
    std::string m_iau;
    // An analysed camera that sees both kinds, and its device's uid.
    std::string m_camera;
    std::string m_cameraDevice;
    int m_cameraChannel = 0;
};

void tst_IntelligentPreviewPlugin::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    qRegisterMetaType<ParamMap>("ParamMap");
    qRegisterMetaType<TelvarSnapRetrieval>();
    PluginManage::instance()->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    m_handle = m_fixture->startSignedIn();
    QVERIFY2(m_handle > 0, qPrintable(m_fixture->error()));
    m_fixture->sim().run([&](SimServer &server) {
        // Stop the demo pace; the tests set their own.
        simplate::setLiveTargetRate(server, 0);
        const auto &devices = server.store().table<TelvarDevice>(simcollection::kDevice);
        server.store().table<SimStructSnap>(simcollection::kStructSnap).forEach([&](const SimStructSnap &s) {
            if (m_iau.empty())
                m_iau = s.get_info().get_iau_uid();
        });
        // The face and plate camera gives pedestrians and vehicles.
        const TelvarDevice *both = devices.findFirst([](const TelvarDevice &d) {
            return d.get_device_type_id() == 18 && d.get_iau_id() > 0 && d.get_device_state() == 1;
        });
        if (!both)
            return;
        m_cameraDevice = both->get_device_uid();
        if (const auto *c = server.store().table<TelvarChannel>(simcollection::kChannel).findFirst(
                    [&](const TelvarChannel &c) { return c.get_device_id() == both->get_id(); })) {
            m_camera = c->get_channel_uid();
            m_cameraChannel = c->get_id();
        }
    });
    QVERIFY(!m_iau.empty());
    QVERIFY(!m_camera.empty());
    m_owner = std::make_unique<QWidget>();
    PagePluginFactory *factory = PluginManage::instance()->pagePlugin(QLatin1String(PagePluginLibrary::kIntelligentPreview));
    QVERIFY(factory);
    // A widget-based plug-in: no object for a parent that is no widget.
    QObject notAWidget;
    QVERIFY(!factory->create(&notAWidget));
    m_plugin = factory->create(m_owner.get());
    QVERIFY(m_plugin);
}

void tst_IntelligentPreviewPlugin::cleanupTestCase()
{
    m_pages.clear();
    m_owner.reset();
    m_fixture.reset();
}

void tst_IntelligentPreviewPlugin::cleanup()
{
    control("live_targets", std::string(), 0);
    for (auto &page : m_pages)
        page->releaseResource();
    m_pages.clear();
    SavedPreviews::set(FunctionAIRecognition, 0, PREVIEWCONFIGPARAM());
}

int tst_IntelligentPreviewPlugin::control(const std::string &action, const std::string &target, int value)
{
    TelvarSimControlRequestMessage req;
    req.action = action;
    req.target_op = target;
    req.value = value;
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_handle, req, resp);
}

int tst_IntelligentPreviewPlugin::pending(BaseWidget *page) const
{
    int n = -1;
    QMetaObject::invokeMethod(page, "pendingPictures", Qt::DirectConnection, Q_RETURN_ARG(int, n));
    return n;
}

BaseWidget *tst_IntelligentPreviewPlugin::openPage()
{
    const int number = m_plugin->init(nullptr);
    BaseWidget *page = number > 0 ? m_plugin->getWidget(number) : nullptr;
    if (!page)
        return nullptr;
    m_pages.emplace_back(page);
    new QAbstractItemModelTester(list(page)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, page);
    page->resize(1400, 800);
    page->show();
    return page;
}

void tst_IntelligentPreviewPlugin::take(BaseWidget *page, const TelvarSnapRetrieval &snap)
{
    QVERIFY(QMetaObject::invokeMethod(page, "takeTarget", Q_ARG(TelvarSnapRetrieval, snap)));
}

// A target whose pictures the server does not have: its card comes with
// the placeholder.
TelvarSnapRetrieval tst_IntelligentPreviewPlugin::unfetchable(int id, int imageType) const
{
    TelvarSnapRetrieval s;
    s.id = id;
    s.iau_uid = m_iau;
    s.image_type = imageType;
    s.card_url = "snaps/struct/" + std::to_string(900000000 + id) + "_card.jpg";
    s.scene_url = "snaps/struct/" + std::to_string(900000000 + id) + "_scene.jpg";
    s.channel_uid = m_camera;
    s.channel_name = "Test camera";
    s.snap_time = "2026-03-04 05:06:07";
    return s;
}

void tst_IntelligentPreviewPlugin::pluginSteps()
{
    const int first = m_plugin->init(nullptr);
    const int second = m_plugin->init(nullptr);
    QVERIFY(first > 0 && second > first);
    QPointer<BaseWidget> one = m_plugin->getWidget(first);
    BaseWidget *two = m_plugin->getWidget(second);
    QVERIFY(one && two && one != two);
    QVERIFY(!one->parent());
    QCOMPARE(one->metaObject()->className(), "IntelligentPreviewWidget");
    QVERIFY(!m_plugin->getWidget(0));
    QVERIFY(!m_plugin->getWidget(second + 1));
    // A released page is freed once and forgotten.
    one->releaseResource();
    delete one.data();
    QVERIFY(one.isNull());
    QVERIFY(!m_plugin->getWidget(first));
    QCOMPARE(m_plugin->getWidget(second), two);
    delete two;
}

void tst_IntelligentPreviewPlugin::cardTexts_data()
{
    QTest::addColumn<TargetCase>("target");
    QTest::addColumn<QStringList>("lines");
    const auto tk = [](const char *key) -> QString { return AppLanguageTr::translate(QLatin1String(key)); };
    const QString unknown = tk("TK_Unknown");
    const auto line = [&](const char *label, const QString &value) -> QString { return tk(label) + QStringLiteral(": ") + value; };
    QTest::newRow("pedestrian")
            << TargetCase{2, 2, 3, 2}
            << QStringList{tk("TK_TargetPedestrian"), line("TK_Gender", SnapAttributeNames::getGenderGroupTypeName(2)),
                           line("TK_AgeGroup", SnapAttributeNames::getAgeGroupTypeName(3)),
                           line("TK_Cycling", SnapAttributeNames::getCyclingTypeName(2))};
    QTest::newRow("pedestrian of codes outside the tables")
            << TargetCase{2, 3, 0, 9}
            << QStringList{tk("TK_TargetPedestrian"), line("TK_Gender", unknown), line("TK_AgeGroup", unknown),
                           line("TK_Cycling", unknown)};
    QTest::newRow("vehicle in a plate library")
            << TargetCase{4, 5, 1, 7, "KV-A1234", "Residents"}
            << QStringList{tk("TK_TargetVehicle"), line("TK_CarColor", SnapAttributeNames::getVehicleColorTypeName(5)),
                           line("TK_CarType", SnapAttributeNames::getVehicleTypeName(1)),
                           line("TK_CarBrand", QStringLiteral("Hyundai")),
                           line("TK_LicensePlate", QStringLiteral("KV-A1234")),
                           line("TK_LicensePlateLib", QStringLiteral("Residents"))};
    QTest::newRow("vehicle whose plate is in no library")
            << TargetCase{4, 0, 6, 64, "NX-Q9"}
            << QStringList{tk("TK_TargetVehicle"), line("TK_CarColor", SnapAttributeNames::getVehicleColorTypeName(0)),
                           line("TK_CarType", SnapAttributeNames::getVehicleTypeName(6)),
                           line("TK_CarBrand", QStringLiteral("Daihatsu")),
                           line("TK_LicensePlate", QStringLiteral("NX-Q9")), line("TK_LicensePlateLib", tk("TK_NoEnterLib"))};
    QTest::newRow("vehicle of codes outside the tables, no plate read")
            << TargetCase{4, 12, 7, 65}
            << QStringList{tk("TK_TargetVehicle"), line("TK_CarColor", unknown), line("TK_CarType", unknown),
                           line("TK_CarBrand", unknown), line("TK_LicensePlate", tk("TK_TargetNoPlate"))};
}

void tst_IntelligentPreviewPlugin::cardTexts()
{
    QFETCH(TargetCase, target);
    QFETCH(QStringList, lines);
    BaseWidget *page = openPage();
    QVERIFY(page);
    TelvarSnapRetrieval snap = unfetchable(1, target.imageType);
    if (target.imageType == 2) {
        snap.person.gender = target.first;
        snap.person.age_group = target.second;
        snap.person.cycling = {target.third};
    } else {
        snap.vehicle.colors = {target.first};
        snap.vehicle.vehicle_type = target.second;
        snap.vehicle.brand = target.third;
        snap.vehicle.plate = target.plate;
        snap.lib_name = target.library;
    }
    QSignalSpy added(page, SIGNAL(targetAdded(int)));
    take(page, snap);
    QVERIFY(added.wait(kWaitMs));
    QAbstractItemModel *model = list(page)->model();
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex card = model->index(0, 0);
    // Kind, attributes, camera and time, as the card shows them.
    const QStringList shown = card.data().toString().split(QLatin1Char('\n'));
    QCOMPARE(shown.mid(0, lines.size()), lines);
    QCOMPARE(shown.value(lines.size()), QStringLiteral("Test camera"));
    QCOMPARE(shown.size(), lines.size() + 2);
    // The picture did not come: the placeholder stands in.
    QVERIFY(card.data(role(model, "pictureFailed")).toBool());
    QVERIFY(card.data(role(model, "picturePath")).toString().startsWith(QLatin1String(":/")));
    QVERIFY(!card.data(Qt::DecorationRole).isNull());
}

void tst_IntelligentPreviewPlugin::capOrderAndPathsOutsideTheCache()
{
    BaseWidget *page = openPage();
    QVERIFY(page);
    // A path that leads out of the picture cache is dropped.
    TelvarSnapRetrieval outside = unfetchable(1000, 2);
    outside.card_url = "../../../etc/passwd";
    take(page, outside);
    TelvarSnapRetrieval unknownServer = unfetchable(1001, 2);
    unknownServer.iau_uid = "no-such-server";
    take(page, unknownServer);
    for (int i = 1; i <= 55; ++i)
        take(page, unfetchable(i, i % 3 ? 2 : 4));
    QAbstractItemModel *model = list(page)->model();
    const int id = role(model, "recordId");
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() > 0 && model->index(0, 0).data(id).toInt() == 55, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(pending(page), 0, kWaitMs);
    // The newest 50, newest on top.
    QCOMPARE(model->rowCount(), 50);
    QCOMPARE(model->index(0, 0).data(id).toInt(), 55);
    QCOMPARE(model->index(49, 0).data(id).toInt(), 6);
    for (int row = 0; row < 50; ++row)
        QVERIFY(model->index(row, 0).data(id).toInt() < 1000);
}

void tst_IntelligentPreviewPlugin::liveTargetsAreThoseTheSearchFinds()
{
    BaseWidget *page = openPage();
    QVERIFY(page);
    QCOMPARE(control("live_targets", m_camera, 10), 0);
    QAbstractItemModel *model = list(page)->model();
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() >= 4, kWaitMs);
    QCOMPARE(control("live_targets", std::string(), 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(pending(page), 0, kWaitMs);
    QSet<int> kinds;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex card = model->index(row, 0);
        // The simulator's pictures came.
        QVERIFY(!card.data(role(model, "pictureFailed")).toBool());
        kinds.insert(card.data(role(model, "kind")).toInt());
    }
    QCOMPARE(kinds, (QSet<int>{2, 4}));

    // The person and vehicle search finds the newest card's record, as shown.
    const QModelIndex newest = model->index(0, 0);
    const int recordId = newest.data(role(model, "recordId")).toInt();
    const int kind = newest.data(role(model, "kind")).toInt();
    TelvarGetSnapInfoRequestMessage search;
    const QDateTime now = QDateTime::currentDateTime();
    search.begin_time = now.addSecs(-600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    search.end_time = now.addSecs(600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    search.image_types = {kind};
    search.chn_uids = {m_camera};
    search.page_size = 100;
    TelvarGetSnapInfoResponseMessage found;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, search, found), 0);
    const auto hit = std::find_if(found.get_snap_list().begin(), found.get_snap_list().end(),
                                  [&](const TelvarSnapRetrieval &s) { return s.get_id() == recordId; });
    QVERIFY(hit != found.get_snap_list().end());
    QStringList lines = newest.data().toString().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(lines.size() - 2), QString::fromStdString(hit->get_channel_name()));
    if (kind == 4)
        QVERIFY(lines.contains(AppLanguageTr::translate("TK_LicensePlate") + QStringLiteral(": ")
                               + QString::fromStdString(hit->get_vehicle().get_plate())));
}

void tst_IntelligentPreviewPlugin::kindFilterAndSceneOfACard()
{
    BaseWidget *page = openPage();
    QVERIFY(page);
    QCOMPARE(control("live_targets", m_camera, 10), 0);
    QListView *view = list(page);
    QAbstractItemModel *model = view->model();
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() >= 4, kWaitMs);
    QCOMPARE(control("live_targets", std::string(), 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(pending(page), 0, kWaitMs);
    const int all = model->rowCount();
    auto *kindBox = page->findChild<QComboBox *>(QStringLiteral("comboBoxKind"));
    QVERIFY(kindBox);
    QCOMPARE(kindBox->currentText(), AppLanguageTr::translate("TK_ALL"));
    int vehicles = 0;
    for (const int wanted : {4, 2}) {
        kindBox->setCurrentIndex(kindBox->findData(wanted));
        QVERIFY(model->rowCount() > 0);
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row, 0).data(role(model, "kind")).toInt(), wanted);
        if (wanted == 4)
            vehicles = model->rowCount();
        else
            QCOMPARE(vehicles + model->rowCount(), all);
    }
    kindBox->setCurrentIndex(kindBox->findData(0));
    QCOMPARE(model->rowCount(), all);

    // A click on a card shows its scene with the target boxed.
    QSignalSpy scene(page, SIGNAL(sceneShown(bool)));
    const QRect card = view->visualRect(model->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
    QVERIFY(scene.wait(kWaitMs));
    QVERIFY(scene.last().at(0).toBool());
    QWidget *pane = page->findChild<QWidget *>(QStringLiteral("widgetScene"));
    QRect box;
    QVERIFY(QMetaObject::invokeMethod(pane, "shownTarget", Q_RETURN_ARG(QRect, box)));
    QVERIFY(!box.isEmpty());
    QVERIFY(pane->rect().contains(box));
    auto *detail = page->findChild<QLabel *>(QStringLiteral("labelDetail"));
    QCOMPARE(detail->text(), model->index(1, 0).data().toString());
}

void tst_IntelligentPreviewPlugin::savedLayoutReplayedOnce()
{
    // What the tab widget saves at the quit, restored at the next start.
    PREVIEWCONFIGPARAM entry;
    entry.uuid = QStringLiteral("-4");
    entry.layoutId = QStringLiteral("-1");
    entry.functionId = FunctionAIRecognition;
    entry.layoutMode = QString::number(FormPlayer::modeForWindowCount(9));
    entry.layoutInfo = {qMakePair(m_cameraChannel, 3)};
    SavedPreviews::set(FunctionAIRecognition, 0, entry);
    BaseWidget *page = openPage();
    QVERIFY(page);
    auto *player = page->findChild<FormVideoPlayer *>(QStringLiteral("videoPlayWidget"));
    QVERIFY(player);
    QTRY_COMPARE_WITH_TIMEOUT(player->channelOfWnd(3), m_cameraChannel, kWaitMs);
    QCOMPARE(page->getCurLayoutMode(), entry.layoutMode);
    QVERIFY(page->getCurrLayoutList().contains(qMakePair(m_cameraChannel, 3)));
    auto *nine = page->findChild<QPushButton *>(QStringLiteral("pushButtonSplit9"));
    QVERIFY(nine && nine->isChecked());
    // Consumed: a page opened afterwards starts with four windows of its own.
    QCOMPARE(SavedPreviews::get(FunctionAIRecognition, 0).layoutMode, QString());
    BaseWidget *again = openPage();
    auto *second = again->findChild<FormVideoPlayer *>(QStringLiteral("videoPlayWidget"));
    QCOMPARE(second->getWndCount(), 4);
    // A first opening plays the user's analysed cameras, one a window.
    QTRY_COMPARE_WITH_TIMEOUT(again->getCurrLayoutList().size(), 4, kWaitMs);
    for (const auto &cell : again->getCurrLayoutList())
        QVERIFY(cell.second >= 1 && cell.second <= 4);
    // The split buttons change the player's windows.
    QTest::mouseClick(again->findChild<QPushButton *>(QStringLiteral("pushButtonSplit1")), Qt::LeftButton);
    QCOMPARE(second->getWndCount(), 1);
}

void tst_IntelligentPreviewPlugin::configButtonNamesTheCamera()
{
    BaseWidget *page = openPage();
    QVERIFY(page);
    auto *button = page->findChild<QPushButton *>(QStringLiteral("pushButtonDevConfig"));
    QVERIFY(button && button->isVisible());
    auto *tree = page->findChild<ZNTreeView *>(QStringLiteral("treeView"));
    QVERIFY(tree);
    tree->setCurrentIndex(QModelIndex());
    tree->clearSelection();
    QVERIFY(!button->isEnabled());
    // The player's selected window selects its channel's node.
    auto *player = page->findChild<FormVideoPlayer *>(QStringLiteral("videoPlayWidget"));
    Q_EMIT player->winSelected(QString::fromStdString(m_camera));
    QVERIFY(button->isEnabled());
    tree->clearSelection();
    tree->setCurrentIndex(QModelIndex());
    QVERIFY(!button->isEnabled());
    // The channel's node, as the operator clicks it.
    QModelIndex found;
    const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < tree->model()->rowCount(parent) && !found.isValid(); ++row) {
            const QModelIndex index = tree->model()->index(row, 0, parent);
            tree->expand(index);
            const NODE node = index.data(ZNTreeView::NodeRole).value<NODE>();
            if (node.id == m_cameraChannel && (node.type == NodeTypeCamera || node.type == NodeTypeChannel))
                found = index;
            walk(index);
        }
    };
    QTRY_VERIFY_WITH_TIMEOUT((walk(QModelIndex()), found.isValid()), kWaitMs);
    tree->scrollTo(found);
    // On the part of the row the tree shows: a long row reaches past its side.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualRect(found).intersected(tree->viewport()->rect()).center());
    QVERIFY(button->isEnabled());
    QSignalSpy config(page, SIGNAL(clickDevConfig(int, ParamMap)));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(config.size(), 1);
    QCOMPARE(config.first().at(0).toInt(), int(FunctionDeviceConfig));
    const ParamMap params = config.first().at(1).value<ParamMap>();
    QCOMPARE(params.value(QStringLiteral("deviceUid")), QString::fromStdString(m_cameraDevice));
}

QTEST_MAIN(tst_IntelligentPreviewPlugin)
#include "tst_intelligentpreviewplugin.moc"
