// The thermal preview and thermal patrol pages of their libraries, loaded as
// the program loads them, against the demo simulator: the figures drawn are
// the simulator's for the second they name, the preview's saved entry comes
// back after a restart, the configuration link names the camera, a patrol
// visits its stops in order with their dwell and reads every area asked,
// and a reading over its area's alarm raises one alarm the preview lists.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/thermalmessages.h"
#include "plugins/pageplugininterface.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/linkage.h"
#include "sim/handlers/thermal/live.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/thermal/thermaltestcameras.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace {

using Camera = ThermalTestCamera;

// Calls a method of the page's window by name through Qt's meta-object, so no header of the
// plug-in is needed. R must be a type Qt's meta-type system knows, and must be the method's
// declared return type. If the call does not succeed, the value-initialised result comes back: 0,
// false or empty. The direct connection has the result filled in before the return.
template<class R>
R invoke(QObject *object, const char *method)
{
    R value{};
    QMetaObject::invokeMethod(object, method, Qt::DirectConnection, QReturnArgument<R>(QMetaType::typeName(qMetaTypeId<R>()), value));
    return value;
}

QString figureText(QObject *win, int areaId)
{
    QString text;
    QMetaObject::invokeMethod(win, "figureText", Qt::DirectConnection, Q_RETURN_ARG(QString, text), Q_ARG(int, areaId));
    return text;
}

// As the pages show a Celsius figure of the server.
QString degrees(float v, bool fahrenheit = false)
{
    // One decimal, converted in double before rounding: 25 becomes "25.0", or "77.0" in
    // Fahrenheit. Rounding first and converting afterwards could differ in the last digit.
    return QString::number(fahrenheit ? double(v) * 1.8 + 32.0 : double(v), 'f', 1);
}

void setFahrenheit(bool on)
{
    // The whole record is read and written back, so its other fields keep their values.
    AppConfigTemperatureUnit unit = AppConfigHelper::instance()->getTemperatureUnitConfig();
    unit.TemperatureUnit = on ? 1 : 0;
    AppConfigHelper::instance()->setTemperatureUnitConfig(unit);
}

} // namespace

// Unlike the pages, the simulator and its sign-in are shared by the tests here. Patrol plans,
// camera moves and alarms therefore outlast the test that made them, and tests compare with a
// count taken beforehand. cleanup() closes the pages and resets the client settings the tests
// change.
class tst_ThermalPlugins : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void previewDrawsTheSimulatorsFigures_data();
    void previewDrawsTheSimulatorsFigures();
    void previewRestoresItsSavedEntry();
    void previewConfigLinkNamesTheCamera();
    void patrolVisitsItsStopsInOrder();
    void overAlarmReadingRaisesOneAlarmThePreviewLists();

private:
    // Returns null if the library, its plug-in or its page cannot be had. The page belongs to
    // m_pages and is valid until cleanup().
    BaseWidget *openPage(const char *library);
    QObject *window(BaseWidget *page, int number) const;
    int areaAlarms() const;
    // The presets the dome was sent to, oldest first.
    std::vector<int> domeMoves() const;

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<QObject> m_owner;
    // A list, because the alarm test keeps a preview and a patrol page open at the same time.
    std::vector<std::unique_ptr<BaseWidget>> m_pages;
    // A separate login for requests the test sends itself, past the pages.
    int m_admin = 0;
    Camera m_roof;
    Camera m_dome;
    Camera m_bispectrum;
};

void tst_ThermalPlugins::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    PluginManage::instance()->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_admin = m_fixture->login();
    QVERIFY(m_admin > 0);
    m_roof = thermalTestCamera(*m_fixture, "Office Roof Thermal");
    m_dome = thermalTestCamera(*m_fixture, "Car Park Thermal Dome");
    m_bispectrum = thermalTestCamera(*m_fixture, "Substation Bi-spectrum Camera");
    // The tests rely on these three cameras of the demo data. Checking them here makes a renamed
    // camera fail at once, not as a puzzling result later.
    QVERIFY(m_roof.channelId > 0 && m_dome.channelId > 0 && m_bispectrum.channelId > 0);
}

void tst_ThermalPlugins::cleanupTestCase()
{
    // Pages before the plug-ins that made them, and both before the simulator they talk to.
    m_pages.clear();
    m_owner.reset();
    m_fixture.reset();
}

void tst_ThermalPlugins::cleanup()
{
    // Each page is told to let go of its resources before any page is deleted.
    for (auto &page : m_pages)
        page->releaseResource();
    m_pages.clear();
    m_owner.reset();
    // The saved entry and the unit are settings of the client, not of a page, so they would
    // otherwise reach the next test. With a blank entry the next preview opens as if for the first
    // time.
    SavedPreviews::set(FunctionThermalPreview, 0, PREVIEWCONFIGPARAM());
    setFahrenheit(false);
}

// A page of a fresh plug-in object, as after a start of the program.
BaseWidget *tst_ThermalPlugins::openPage(const char *library)
{
    PagePluginFactory *factory = PluginManage::instance()->pagePlugin(QLatin1String(library));
    if (!factory)
        return nullptr;
    // Pages opened within one test share an owner; after cleanup() a new one is made, and with it
    // new plug-in objects.
    if (!m_owner)
        m_owner.reset(new QObject);
    PagePlugin *plugin = factory->create(m_owner.get());
    const int number = plugin ? plugin->init(nullptr) : 0;
    BaseWidget *page = number > 0 ? plugin->getWidget(number) : nullptr;
    if (!page)
        return nullptr;
    m_pages.emplace_back(page);
    // The pages' own models are checked at every change.
    for (const char *name : {"listViewAlarms", "tableViewReadings"}) {
        // A page has whichever of the two views belongs to it, so a view that is not found is
        // simply passed over. The tester is a child of the model it watches and goes with it.
        if (auto *view = page->findChild<QAbstractItemView *>(QLatin1String(name)))
            new QAbstractItemModelTester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                         view->model());
    }
    // A fixed, roomy size gives the windows a real layout, on which the checks of where labels lie
    // depend.
    page->resize(1400, 800);
    page->show();
    return page;
}

QObject *tst_ThermalPlugins::window(BaseWidget *page, int number) const
{
    // Windows are numbered from 1, and the result is null for a number the page does not have.
    return page->findChild<QObject *>(QStringLiteral("thermalWindow%1").arg(number));
}

int tst_ThermalPlugins::areaAlarms() const
{
    int n = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        // Counts the area alarms alone, since the demo data may hold alarms of other kinds. The
        // store is read inside runStore(), and only the number leaves it.
        n = int(store.table<TelvarAlarmMessage>(simcollection::kAlarm)
                        .select([](const TelvarAlarmMessage &a) {
                            return a.get_alarm_type_code() == simthermal::kAreaAlarmCode;
                        })
                        .size());
    });
    return n;
}

std::vector<int> tst_ThermalPlugins::domeMoves() const
{
    std::vector<int> moves;
    m_fixture->sim().runStore([&](SimStore &store) {
        // A camera that was never moved may have no state at all; it then has an empty list of
        // moves.
        if (const SimPtzState *s = store.table<SimPtzState>(simcollection::kPtzState).find(m_dome.channelId))
            for (const SimPtzMove &m : s->get_moves())
                moves.push_back(m.get_preset_id());
    });
    return moves;
}

void tst_ThermalPlugins::previewDrawsTheSimulatorsFigures_data()
{
    QTest::addColumn<bool>("fahrenheit");
    QTest::newRow("Celsius") << false;
    QTest::newRow("Fahrenheit, the local unit") << true;
}

void tst_ThermalPlugins::previewDrawsTheSimulatorsFigures()
{
    QFETCH(bool, fahrenheit);
    // The unit is set before the page is opened, so the page starts with it.
    setFahrenheit(fahrenheit);
    BaseWidget *page = openPage(PagePluginLibrary::kThermalPreview);
    QVERIFY(page);
    // A first opening shows the thermal cameras in list order.
    QObject *first = window(page, 1);
    QVERIFY(first);
    // figuresTime stays at zero until the first figures have arrived.
    QVERIFY(KelvaneTest::waitUntil([&] { return invoke<qint64>(first, "figuresTime") > 0; }));
    int checked = 0;
    for (int n = 1; n <= 4; ++n) {
        QObject *win = window(page, n);
        const int channelId = invoke<int>(win, "thermalChannelId");
        // No camera in this window, so there is nothing to compare.
        if (channelId <= 0)
            continue;
        QVERIFY(KelvaneTest::waitUntil([&] { return invoke<qint64>(win, "figuresTime") > 0; }));
        QVERIFY(KelvaneTest::waitUntil([&] { return !invoke<QVariantList>(win, "drawnAreaIds").isEmpty(); }));
        // The figures change with time. The simulator is therefore asked for the same second the
        // window says it draws, and the comparison does not depend on when the test runs.
        const qint64 second = invoke<qint64>(win, "figuresTime");
        TelvarThermalChannelFigures want;
        m_fixture->sim().runStore([&](SimStore &store) {
            const TelvarChannel *ch = store.table<TelvarChannel>(simcollection::kChannel).find(channelId);
            simthermal::liveFigures(store, *ch, simthermal::presetOf(store, *ch), second, false,
                                    &want);
        });
        QVERIFY(!want.get_areas().empty());
        QCOMPARE(invoke<QVariantList>(win, "drawnAreaIds").size(), int(want.get_areas().size()));
        for (const TelvarThermalAreaFigure &f : want.get_areas()) {
            const QString text = figureText(win, f.get_area_id());
            QVERIFY2(text.startsWith(QString::fromStdString(f.get_area_name())), qPrintable(text));
            // The space in front keeps a figure from matching the tail of a longer one: " 5.0" is
            // not found in " 25.0", where "5.0" would be.
            for (float v : {f.get_max_temperature(), f.get_min_temperature(), f.get_average_temperature()})
                QVERIFY2(text.contains(QLatin1Char(' ') + degrees(v, fahrenheit)), qPrintable(text));
            QVERIFY2(text.endsWith(fahrenheit ? QStringLiteral("\u00B0F") : QStringLiteral("\u00B0C")), qPrintable(text));
        }
        // What is drawn paints without a picture as well, the labels beside
        // the camera's own text and apart from each other.
        QVERIFY(!static_cast<QWidget *>(win)->grab().isNull());
        const QRectF cameraText = invoke<QRectF>(win, "cameraTextRect");
        // An empty rectangle intersects nothing, so the overlap checks below would pass without
        // meaning anything.
        QVERIFY(!cameraText.isEmpty());
        const QVariantList labels = invoke<QVariantList>(win, "labelRects");
        QCOMPARE(labels.size(), int(want.get_areas().size()));
        for (int i = 0; i < labels.size(); ++i) {
            const QRectF label = labels.at(i).toRectF();
            QVERIFY2(!label.intersects(cameraText), qPrintable(QStringLiteral("label %1 over the camera's text: %2,%3 %4x%5 in %6x%7 text %8x%9").arg(i).arg(label.x()).arg(label.y()).arg(label.width()).arg(label.height()).arg(static_cast<QWidget *>(win)->width()).arg(static_cast<QWidget *>(win)->height()).arg(cameraText.width()).arg(cameraText.height())));
            // toAlignedRect() rounds outwards to whole pixels, so a label that sticks out by a
            // fraction of a pixel fails as well.
            QVERIFY(static_cast<QWidget *>(win)->rect().contains(label.toAlignedRect()));
            // Comparing with the earlier labels only takes each pair once.
            for (int j = 0; j < i; ++j)
                QVERIFY2(!label.intersects(labels.at(j).toRectF()), qPrintable(QStringLiteral("labels %1 and %2").arg(j).arg(i)));
        }
        ++checked;
    }
    // The first window of each demo thermal camera, the three named above among them.
    QVERIFY(checked >= 3);
    // The figures are asked again while the page shows.
    QSignalSpy refreshed(page, SIGNAL(figuresRefreshed(bool)));
    // The spy is made after the first figures were checked, so what it catches is a later refresh,
    // which the page has to start by itself.
    QVERIFY(refreshed.wait(5000));
    QCOMPARE(refreshed.first().first().toBool(), true);
}

void tst_ThermalPlugins::previewRestoresItsSavedEntry()
{
    BaseWidget *page = openPage(PagePluginLibrary::kThermalPreview);
    QVERIFY(page);
    page->findChild<QAbstractButton *>(QStringLiteral("pushButtonSplit9"))->click();
    auto *tree = page->findChild<QTreeWidget *>(QStringLiteral("treeWidgetCameras"));
    QVERIFY(tree);
    // value(0) gives null when no item has the name, which the next check reports.
    QTreeWidgetItem *bispectrum = tree->findItems(QStringLiteral("Substation Bi-spectrum Camera"), Qt::MatchExactly).value(0);
    QVERIFY(bispectrum);
    // Window 9 selected, the camera double-clicked into it.
    auto *ninth = static_cast<VideoSubWin *>(window(page, 9));
    // The order counts: a double-clicked camera goes into the selected window, so window 9 has to
    // be selected first. Both signals are sent by hand in place of mouse clicks.
    Q_EMIT ninth->selectItem();
    Q_EMIT tree->itemDoubleClicked(bispectrum, 0);
    QCOMPARE(invoke<int>(ninth, "thermalChannelId"), m_bispectrum.channelId);
    // This camera has a visible-light channel beside the thermal one, without which there would be
    // no small window to show.
    QVERIFY(invoke<int>(ninth, "visibleChannelId") > 0);
    page->findChild<QCheckBox *>(QStringLiteral("checkBoxPicInPic"))->setChecked(true);
    QVERIFY(invoke<bool>(ninth, "isPicInPicShown"));
    // A camera without a visible-light channel shows none.
    QVERIFY(!invoke<bool>(window(page, 1), "isPicInPicShown"));
    // The operator drags the small window towards the lower left.
    auto *pip = ninth->findChild<QWidget *>(QStringLiteral("pictureInPicture"));
    QVERIFY(pip && pip->isVisible());
    // Taken before the drag, as the place to measure the move against.
    const QRectF before = invoke<QRectF>(ninth, "picInPicRect");
    QTest::mousePress(pip, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The event is built by hand to control its global position: 60 pixels left and 40 down from
    // the press, while the local point stays at (5, 5). The button goes in the set of held
    // buttons, not as the cause of the event, as Qt does for a move.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), pip->mapToGlobal(QPoint(5, 5)) + QPoint(-60, 40),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pip, &move);
    QTest::mouseRelease(pip, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    const QRectF moved = invoke<QRectF>(ninth, "picInPicRect");
    QVERIFY(moved.x() < before.x() && moved.y() > before.y());
    // Every window's small window goes to the same place.
    QCOMPARE(invoke<QRectF>(window(page, 1), "picInPicRect"), moved);

    // What the tab widget saves at the quit, restored at the next start.
    PREVIEWCONFIGPARAM entry;
    entry.uuid = QStringLiteral("-9");
    entry.functionId = FunctionThermalPreview;
    entry.layoutMode = page->getCurLayoutMode();
    entry.layoutInfo = page->getCurrLayoutList();
    entry.picInPicModel = page->getPicInPicModel();
    entry.picInPicPos = page->getPicInPicPos();
    QCOMPARE(entry.layoutMode, QStringLiteral("9"));
    QCOMPARE(entry.picInPicModel, 1);
    // The layout list pairs a channel id with the number of its window.
    QVERIFY(entry.layoutInfo.contains(qMakePair(m_bispectrum.channelId, 9)));
    // Plays the quit of the program: pages and plug-in objects go. It also blanks the saved entry,
    // so the entry must be stored after this call, and page, tree, ninth and pip must not be used
    // any more.
    cleanup();
    SavedPreviews::set(FunctionThermalPreview, 0, entry);

    BaseWidget *again = openPage(PagePluginLibrary::kThermalPreview);
    QVERIFY(again);
    QCOMPARE(again->getCurLayoutMode(), QStringLiteral("9"));
    // The whole list is compared, so the cameras in the other windows must return to their places
    // too, not only the one in window 9.
    QCOMPARE(again->getCurrLayoutList(), entry.layoutInfo);
    QCOMPARE(again->getPicInPicModel(), 1);
    QCOMPARE(again->getPicInPicPos(), entry.picInPicPos);
    QVERIFY(again->findChild<QCheckBox *>(QStringLiteral("checkBoxPicInPic"))->isChecked());
    QVERIFY(again->findChild<QAbstractButton *>(QStringLiteral("pushButtonSplit9"))->isChecked());
    QObject *restored = window(again, 9);
    QCOMPARE(invoke<int>(restored, "thermalChannelId"), m_bispectrum.channelId);
    QVERIFY(invoke<bool>(restored, "isPicInPicShown"));
    const QRectF place = invoke<QRectF>(restored, "picInPicRect");
    // The place is compared with a small tolerance, not bit for bit, since it has passed through
    // the saved entry.
    QVERIFY(qAbs(place.x() - moved.x()) < 0.001 && qAbs(place.y() - moved.y()) < 0.001);
}

void tst_ThermalPlugins::previewConfigLinkNamesTheCamera()
{
    BaseWidget *page = openPage(PagePluginLibrary::kThermalPreview);
    QVERIFY(page);
    auto *tree = page->findChild<QTreeWidget *>(QStringLiteral("treeWidgetCameras"));
    auto *button = page->findChild<QPushButton *>(QStringLiteral("pushButtonDevConfig"));
    QVERIFY(tree && button);
    // Without a chosen camera the link would have nothing to name.
    QVERIFY(!button->isEnabled());
    QTreeWidgetItem *roof = tree->findItems(QStringLiteral("Office Roof Thermal"), Qt::MatchExactly).value(0);
    QVERIFY(roof);
    tree->setCurrentItem(roof);
    QSignalSpy link(page, SIGNAL(clickDevConfig(int, ParamMap)));
    button->click();
    QCOMPARE(link.count(), 1);
    QCOMPARE(link.first().at(0).toInt(), int(FunctionDeviceConfig));
    const ParamMap params = link.first().at(1).value<ParamMap>();
    const TelvarDevice *device = SessionDevices::getDevicesById(m_roof.deviceId);
    QVERIFY(device);
    // The link carries the unique id of the device the camera belongs to, so the expected value is
    // looked up by device id, not by channel.
    QCOMPARE(params.value(QStringLiteral("deviceUid")), QString::fromStdString(device->get_device_uid()));
}

void tst_ThermalPlugins::patrolVisitsItsStopsInOrder()
{
    BaseWidget *page = openPage(PagePluginLibrary::kThermalPatrol);
    QVERIFY(page);
    auto *cameras = page->findChild<QComboBox *>(QStringLiteral("comboBoxCamera"));
    auto *stops = page->findChild<QTableWidget *>(QStringLiteral("tableWidgetStops"));
    QVERIFY(cameras && stops);
    // Only the camera that turns can patrol; it opens on its seeded plan.
    QVERIFY(KelvaneTest::waitUntil([&] { return cameras->count() == 1 && stops->rowCount() == 3; }));
    QCOMPARE(cameras->itemData(0).toInt(), m_dome.channelId);

    // Three stops: presets 3, 1, 2, a dwell of two "seconds" each, and the
    // areas ticked at each: one, all (none ticked), two.
    const int presets[] = {3, 1, 2};
    // Row by row, the area ids to tick. The empty list for the second stop means that its areas
    // are all read.
    const std::vector<std::vector<int>> ticked = {{2}, {}, {0, 1}};
    for (int row = 0; row < 3; ++row) {
        auto *preset = qobject_cast<QComboBox *>(stops->cellWidget(row, 0));
        auto *dwell = qobject_cast<QSpinBox *>(stops->cellWidget(row, 1));
        auto *areas = qobject_cast<ZNCheckboxComboBox *>(stops->cellWidget(row, 2));
        QVERIFY(preset && dwell && areas);
        preset->setCurrentIndex(preset->findData(presets[row]));
        dwell->setValue(2);
        // The areas are read from the box after the preset was chosen. Each item is set one way or
        // the other, so ticks from the seeded plan do not stay.
        for (int i = 0; i < areas->count(); ++i) {
            const int id = areas->itemData(i).toInt();
            areas->setItemChecked(i, std::find(ticked[size_t(row)].begin(), ticked[size_t(row)].end(), id)
                                             != ticked[size_t(row)].end());
        }
    }
    // The spy exists before the click, so an answer cannot slip by unnoticed.
    QSignalSpy saved(page, SIGNAL(planSaved(bool)));
    page->findChild<QPushButton *>(QStringLiteral("pushButtonSavePlan"))->click();
    QVERIFY(saved.wait());
    QCOMPARE(saved.first().first().toBool(), true);
    TelvarGetThermalPatrolPlanRequestMessage get;
    get.channel_uid = m_dome.uid;
    TelvarGetThermalPatrolPlanResponseMessage plan;
    // Reads the plan back over the test's own login, which shows that it reached the server and is
    // not merely kept by the page.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, get, plan), 0);
    QCOMPARE(int(plan.get_plan().get_stops().size()), 3);
    QCOMPARE(plan.get_plan().get_stops()[0].get_area_ids(), std::vector<int>{2});

    QObject *run = page->findChild<QObject *>(QStringLiteral("patrolRun"));
    QVERIFY(run);
    // Length of one patrol "second" in the test. A dwell of 2 then lasts 120 ms, and three stops
    // at least 360 ms.
    constexpr int kSecondMs = 60;
    // Has to be set before the start, or the patrol would begin with dwells of real length.
    QMetaObject::invokeMethod(run, "setSecondMs", Q_ARG(int, kSecondMs));
    QSignalSpy reached(run, SIGNAL(stopReached(int, int)));
    QSignalSpy round(run, SIGNAL(roundFinished(int)));
    auto *readings = page->findChild<QTableView *>(QStringLiteral("tableViewReadings"))->model();
    const int shownBefore = readings->rowCount();
    // Earlier moves stay in the shared simulator, so only those after this point count for the
    // run.
    const std::vector<int> movesBefore = domeMoves();
    QElapsedTimer clock;
    // Started before the click, so the time measured cannot be shorter than the round itself.
    clock.start();
    page->findChild<QPushButton *>(QStringLiteral("pushButtonStart"))->click();
    QVERIFY(round.wait(10000));
    // Stops the patrol after one round; a second one would add stops and readings to the counts
    // below.
    page->findChild<QPushButton *>(QStringLiteral("pushButtonStop"))->click();
    // Three dwells of two "seconds" each at least.
    QVERIFY(clock.elapsed() >= 3 * 2 * kSecondMs);
    // Exactly three: the stop came before another round could reach its first preset.
    QCOMPARE(reached.count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(reached.at(i).at(1).toInt(), presets[i]);
    // The camera went where the stops say, in order.
    const std::vector<int> moves = domeMoves();
    // At least three more, since the camera may already have been sent on for a next round. Only
    // the first three after the start are compared.
    QVERIFY(moves.size() >= movesBefore.size() + 3);
    QCOMPARE(std::vector<int>(moves.begin() + int(movesBefore.size()), moves.begin() + int(movesBefore.size()) + 3),
             (std::vector<int>{3, 1, 2}));
    // One reading per area asked at each stop: one, the three of the
    // preset's set, two; newest on top.
    QVERIFY(KelvaneTest::waitUntil([&] { return readings->rowCount() >= shownBefore + 6; }));
    // 1 + 3 + 2 readings. The wait above ends at six or more, and this check rules out more. Row 0
    // is the last reading, taken at preset 2, and row 5 the first, taken at preset 3.
    QCOMPARE(readings->rowCount(), shownBefore + 6);
    QCOMPARE(readings->data(readings->index(0, 1)).toInt(), 2);
    QCOMPARE(readings->data(readings->index(5, 1)).toInt(), 3);
    QCOMPARE(readings->data(readings->index(5, 2)).toString(), QStringLiteral("Ramp"));
}

void tst_ThermalPlugins::overAlarmReadingRaisesOneAlarmThePreviewLists()
{
    // Preset 4 of the dome measures one area whose alarm any day reaches.
    QCOMPARE(writeHotArea(m_admin, m_dome, 4, 5, "Roof charger"), 0);

    BaseWidget *preview = openPage(PagePluginLibrary::kThermalPreview);
    QVERIFY(preview);
    QAbstractItemModel *alarms = preview->findChild<QListView *>(QStringLiteral("listViewAlarms"))->model();
    // The list must start empty, so that the one alarm found at the end is known to come from this
    // patrol.
    QCOMPARE(alarms->rowCount(), 0);

    BaseWidget *patrol = openPage(PagePluginLibrary::kThermalPatrol);
    QVERIFY(patrol);
    auto *stops = patrol->findChild<QTableWidget *>(QStringLiteral("tableWidgetStops"));
    // Waits for the camera's plan to fill the table before any stops are removed from it.
    QVERIFY(KelvaneTest::waitUntil([&] { return stops->rowCount() > 0; }));
    while (stops->rowCount() > 1)
        patrol->findChild<QPushButton *>(QStringLiteral("pushButtonRemoveStop"))->click();
    // Fetched after the removals, so the boxes are those of the stop that is left.
    auto *preset = qobject_cast<QComboBox *>(stops->cellWidget(0, 0));
    QVERIFY(preset->findData(4) >= 0);
    preset->setCurrentIndex(preset->findData(4));
    qobject_cast<QSpinBox *>(stops->cellWidget(0, 1))->setValue(1);
    QObject *run = patrol->findChild<QObject *>(QStringLiteral("patrolRun"));
    QMetaObject::invokeMethod(run, "setSecondMs", Q_ARG(int, 20));
    QSignalSpy round(run, SIGNAL(roundFinished(int)));
    const int before = areaAlarms();
    // The plan is not saved in this test: the patrol runs the stops as they stand in the table.
    patrol->findChild<QPushButton *>(QStringLiteral("pushButtonStart"))->click();
    QVERIFY(round.wait(10000));
    patrol->findChild<QPushButton *>(QStringLiteral("pushButtonStop"))->click();
    // One area read once over its alarm gives one alarm. The count is relative because the
    // simulator keeps alarms from before.
    QCOMPARE(areaAlarms(), before + 1);
    QAbstractItemModel *readings = patrol->findChild<QTableView *>(QStringLiteral("tableViewReadings"))->model();
    QCOMPARE(readings->data(readings->index(0, 2)).toString(), QStringLiteral("Roof charger"));
    // Column 6 holds the verdict on a reading.
    QCOMPARE(readings->data(readings->index(0, 6)).toString(), AppLanguageTr::translate("TK_PatrolOver"));
    // The preview shows the dome (second in its list): it lists the alarm, once.
    QVERIFY(KelvaneTest::waitUntil([&] { return alarms->rowCount() == 1; }));
    QVERIFY(alarms->data(alarms->index(0, 0)).toString().contains(QStringLiteral("Roof charger")));
    QCOMPARE(alarms->rowCount(), 1);
}

QTEST_MAIN(tst_ThermalPlugins)
#include "tst_thermalplugins.moc"
