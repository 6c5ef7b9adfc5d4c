// Page 51 against the demo: the refresh schedule under a test clock (every
// 5 s, hourly once at minute 0, none in modes 0 and 2, none without an
// area); the page's figures on its tiles, the device tree of the area, a
// failed query shown on its widget with the figures kept; the display
// modes; full screen there and back; a restored layout replayed once.

#include "clientlib/core/savedpreviews.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "message/telvarerrorcode.h"
#include "peoplecount/preview/areasettingdialog.h"
#include "peoplecount/preview/countinglineplayer.h"
#include "peoplecount/preview/mainpreviewwidget.h"
#include "peoplecount/preview/newdevicewidget.h"
#include "peoplecount/preview/peopleflowfigures.h"
#include "peoplecount/preview/specialprogressbar.h"
#include "sdk/daxsdk.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Double-clicks a tree's node where the tree draws it; false when it is not drawn.
bool doubleClickNode(ZNTreeView *view, const QString &uid)
{
    const QModelIndex index = view->indexOfUid(uid);
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (rect.isEmpty() || !view->isVisible() || !view->viewport()->rect().contains(rect.center()))
        return false;
    // As a mouse gives it: the first click's press and release, then the second.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}

QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// What a schedule sent: counts of the current and the hourly answers.
struct Answers
{
    explicit Answers(PeopleFlowFigures *f) : now(f, &PeopleFlowFigures::nowFigures), hourly(f, &PeopleFlowFigures::channels)
    {
    }
    QSignalSpy now;
    QSignalSpy hourly;
};

} // namespace

class tst_MainPreviewWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void schedule_data();
    void schedule();
    void noQueriesWithoutAnArea();
    void pageShowsTheFirstArea();
    void failedQueryKeepsTheFigures();
    void modesShowTheirPanels();
    void fullScreenThereAndBack();
    void deviceTreeFollowsThePlayer();
    void restoredLayoutReplaysOnce();
    void countingLineDrawnOverTheVideo();

private:
    MainPreviewWidget *openPage();
    int firstArea();

    std::unique_ptr<SimFixture> m_fixture;
    MainPreviewWidget *m_page = nullptr;
};

void tst_MainPreviewWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_MainPreviewWidget::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_MainPreviewWidget::cleanup()
{
    m_fixture->sim().clearFaults();
    if (m_page)
        m_page->releaseResource();
    delete m_page;
    m_page = nullptr;
    QFile::remove(AreaSettingDialog::settingsPath());
}

MainPreviewWidget *tst_MainPreviewWidget::openPage()
{
    m_page = new MainPreviewWidget;
    m_page->resize(1600, 900);
    m_page->show();
    [&] {
        QTRY_COMPARE(m_page->findChild<QComboBox *>("comboBoxArea")->count(), 3);
        QTRY_VERIFY(m_page->areaId() > 0);
        QTRY_COMPARE(m_page->pendingRequests(), 0);
    }();
    return m_page;
}

int tst_MainPreviewWidget::firstArea()
{
    TelvarGetRegionResponseMessage regions;
    const int code = DAX_SendReqAndRecvResp(m_fixture->login(), TelvarGetRegionRequestMessage(), regions);
    return code == 0 && !regions.get_regions().empty() ? regions.get_regions().front().get_id() : -1;
}

void tst_MainPreviewWidget::schedule_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<int>("now");
    QTest::addColumn<int>("hourly");
    const QStringList day{"2026-03-04 10:00:00", "2026-03-04 10:00:01", "2026-03-04 10:00:05",
                          "2026-03-04 10:01:00", "2026-03-04 10:59:59", "2026-03-04 11:00:00"};
    // Every fifth second the current figures; minute 0 of each hour once.
    QTest::newRow("management") << 1 << day << 4 << 2;
    QTest::newRow("preview") << 0 << day << 4 << 0;
    QTest::newRow("light") << 2 << day << 4 << 0;
    QTest::newRow("minute 0 twice") << 1 << QStringList{"2026-03-04 10:00:03", "2026-03-04 10:00:04"} << 0 << 1;
}

void tst_MainPreviewWidget::schedule()
{
    QFETCH(int, mode);
    QFETCH(QStringList, ticks);
    QFETCH(int, now);
    QFETCH(int, hourly);
    const int area = firstArea();
    QVERIFY(area > 0);
    PeopleFlowFigures figures;
    QDateTime clock;
    figures.setClock([&] { return clock; });
    figures.setArea(area);
    figures.setMode(mode);
    Answers answers(&figures);
    for (const QString &t : ticks) {
        clock = at(qPrintable(t));
        figures.tick();
    }
    // Answers come in request order: one more current query answered last
    // shows that nothing else is still on its way.
    figures.queryNow();
    QTRY_COMPARE(answers.now.count(), now + 1);
    QCOMPARE(answers.hourly.count(), hourly);
}

void tst_MainPreviewWidget::noQueriesWithoutAnArea()
{
    PeopleFlowFigures figures;
    figures.setClock([] { return at("2026-03-04 10:00:00"); });
    figures.setMode(1);
    Answers answers(&figures);
    for (int area : {0, -99999}) {
        figures.setArea(area);
        figures.reload();
        figures.tick();
        QVERIFY(!figures.isRunning());
        QCOMPARE(figures.pending(), 0);
    }
    QCOMPARE(answers.now.count() + answers.hourly.count(), 0);
}

void tst_MainPreviewWidget::pageShowsTheFirstArea()
{
    openPage();
    QVERIFY(m_page->figures()->isRunning());
    // The figures reach the large tiles of the stored (preview) mode.
    TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage req;
    req.setRegionId(m_page->areaId());
    TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_fixture->login(), req, resp), 0);
    auto *entered = m_page->findChild<SpecialProgressBarWidget *>("widgetEnterPersonLeft");
    QTRY_COMPARE(entered->findChild<QLabel *>("labelNumber")->text(),
                 QStringLiteral("%1").arg(resp.get_flow().get_enterCount(), 8, 10, QLatin1Char('0')));
    QVERIFY(!m_page->figures()->stayPoints().isEmpty());
    // The player knows the counting lines of the area's channels that have a rule.
    auto *player = m_page->findChild<CountingLinePlayer *>("pagePlayer");
    QTRY_VERIFY([&] {
        for (const auto &entry : SessionDevices::getCurUserChannels())
            for (const TelvarChannel &c : entry.second)
                if (!player->linesOf(c.get_id()).isEmpty())
                    return true;
        return false;
    }());
    // An area over its maximum shows the full level in preview mode too:
    // the office's first camera counts forty persons in.
    auto *areas = m_page->findChild<QComboBox *>("comboBoxArea");
    auto *staying = m_page->findChild<SpecialProgressBarWidget *>("widgetAreaPersonLeft");
    const int officeArea = areas->itemData(areas->findText(QStringLiteral("Office"))).toInt();
    {
        TelvarGetRegionDeviceRequestMessage devices;
        devices.setRegionId(officeArea);
        ST_MSGRegionPageInfo page;
        page.page_no = 1;
        page.page_size = 10;
        devices.setPageInfo(page);
        TelvarGetRegionDeviceResponseMessage listed;
        QCOMPARE(DAX_SendReqAndRecvResp(m_fixture->login(), devices, listed), 0);
        QVERIFY(!listed.get_region_devs().empty());
        const ST_MSGRegionChnUidDirectionType &first = listed.get_region_devs().front();
        TelvarSimPeopleCountEventRequestMessage cross;
        cross.chn_uid = first.get_chn_uid();
        (first.get_direction_type() == 2 ? cross.negative : cross.positive) = 40;
        TelvarSimPeopleCountEventResponseMessage crossed;
        QCOMPARE(DAX_SendReqAndRecvResp(m_fixture->login(), cross, crossed), 0);
    }
    areas->setCurrentIndex(areas->findText(QStringLiteral("Office")));
    req.setRegionId(areas->currentData().toInt());
    QCOMPARE(DAX_SendReqAndRecvResp(m_fixture->login(), req, resp), 0);
    QVERIFY(resp.get_stay_num() >= resp.get_alarm_threshold());
    QTRY_COMPARE(staying->findChild<QLabel *>("labelNumber")->text(),
                 QStringLiteral("%1").arg(resp.get_stay_num(), 8, 10, QLatin1Char('0')));
    QCOMPARE(staying->level(), resp.get_stay_num() >= resp.get_max_num() ? 2 : 1);
    // Back from another tab the chosen area stays; an area added elsewhere
    // is listed without a change; one renamed elsewhere returns to the first.
    const int office = m_page->areaId();
    m_page->hide();
    m_page->show();
    QTRY_COMPARE(m_page->pendingRequests(), 0);
    QCOMPARE(m_page->areaId(), office);
    QCOMPARE(areas->currentText(), QStringLiteral("Office"));
    m_page->slotRegionChanged(777, 1, QStringLiteral("Annex"));
    QCOMPARE(areas->count(), 4);
    QCOMPARE(m_page->areaId(), office);
    m_page->slotRegionChanged(office, 2, QStringLiteral("Office"));
    QTRY_COMPARE(areas->count(), 3);
    QTRY_COMPARE(areas->currentIndex(), 0);
    QTRY_VERIFY(m_page->areaId() != office);
    // The device tree holds the area's channels.
    auto *tree = m_page->findChild<ZNTreeView *>("treeView");
    QTRY_VERIFY([&] {
        QVector<NODE> nodes;
        tree->getAllItemData(nodes);
        return std::any_of(nodes.begin(), nodes.end(),
                           [](const NODE &n) { return n.type == NodeTypeCamera || n.type == NodeTypeChannel; });
    }());
}

void tst_MainPreviewWidget::failedQueryKeepsTheFigures()
{
    openPage();
    auto *staying = m_page->findChild<SpecialProgressBarWidget *>("widgetAreaPersonLeft");
    const QString before = staying->findChild<QLabel *>("labelNumber")->text();
    SimFault fault;
    fault.op = "TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = TelvarError::Failed;
    m_fixture->sim().injectFault(fault);
    m_page->figures()->refreshNow();
    const auto tip = [&] { return staying->findChild<QLabel *>("labelBaseTips"); };
    QTRY_VERIFY(tip() && tip()->isVisible());
    QCOMPARE(tip()->text(), AppLanguageTr::translate("TK_GetDataFailed"));
    QCOMPARE(staying->findChild<QLabel *>("labelNumber")->text(), before);
}

void tst_MainPreviewWidget::modesShowTheirPanels()
{
    openPage();
    const auto visible = [&](const char *name) { return m_page->findChild<QWidget *>(name)->isVisible(); };
    QCOMPARE(m_page->mode(), 0);
    QVERIFY(visible("widgetRealTimeAllStaticLeft") && visible("widgetDevLayout") && !visible("widgetRightLayout"));
    // Management: the right column and the hourly figures (the admin holds
    // the statistics page).
    QSignalSpy hourly(m_page->figures(), &PeopleFlowFigures::todayTotal);
    m_page->slotModeChanged(1);
    QCOMPARE(m_page->mode(), 1);
    QVERIFY(visible("widgetRightLayout") && visible("widgetBarLayout") && !visible("widgetRealTimeAllStaticLeft"));
    QVERIFY(hourly.wait());
    auto *status = m_page->findChild<QLabel *>("labelAreaStatus");
    QTRY_VERIFY(!status->text().isEmpty());
    // Light: the light panel instead of the player, no device tree.
    m_page->slotModeChanged(2);
    auto *center = m_page->findChild<QStackedWidget *>("stackedCenterWidget");
    QCOMPARE(center->currentWidget()->objectName(), QStringLiteral("pageLightModeWidget"));
    QVERIFY(!visible("widgetDevLayout"));
    auto *light = m_page->findChild<QLabel *>("labelState");
    QTRY_VERIFY(!light->text().isEmpty());
    // The mode already active changes nothing and reloads nothing.
    QTRY_COMPARE(m_page->pendingRequests(), 0);
    m_page->slotModeChanged(2);
    QCOMPARE(m_page->pendingRequests(), 0);
}

void tst_MainPreviewWidget::fullScreenThereAndBack()
{
    openPage();
    auto *main = m_page->findChild<QWidget *>("widgetMain");
    auto *layout = qobject_cast<QVBoxLayout *>(m_page->layout());
    QVERIFY(layout);
    m_page->slot_FullScreenHandle(true);
    QVERIFY(main->isWindow());
    QVERIFY(main->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(m_page->isFullScreen());
    QCOMPARE(layout->indexOf(main), -1);
    // Escape on the player brings it back.
    QTest::keyClick(m_page->findChild<CountingLinePlayer *>("pagePlayer"), Qt::Key_Escape);
    QVERIFY(!main->isWindow());
    QCOMPARE(main->parentWidget(), m_page);
    QCOMPARE(layout->indexOf(main), 0);
    QTRY_VERIFY(main->isVisible());
    QTRY_COMPARE(main->geometry(), m_page->rect());
}

void tst_MainPreviewWidget::deviceTreeFollowsThePlayer()
{
    openPage();
    auto *tree = m_page->findChild<NewDeviceWidget *>("deviceWidget");
    QVector<NODE> nodes;
    QTRY_VERIFY([&] {
        nodes.clear();
        tree->tree()->getAllItemData(nodes);
        return std::any_of(nodes.begin(), nodes.end(), [](const NODE &n) { return n.type == NodeTypeCamera; });
    }());
    const NODE camera = *std::find_if(nodes.begin(), nodes.end(), [](const NODE &n) { return n.type == NodeTypeCamera; });
    const auto *channel = static_cast<const TelvarChannel *>(camera.object);
    QVERIFY(channel);
    // A double click plays the channel through the page.
    QSignalSpy play(m_page, &MainPreviewWidget::doubleClickedPlay);
    QVERIFY(doubleClickNode(tree->tree(), camera.uid));
    QCOMPARE(play.count(), 1);
    QCOMPARE(play.at(0).at(0).toInt(), channel->get_id());
    QCOMPARE(play.at(0).at(1).toBool(), false);
    // The player's window selects the channel's node; an empty uid clears it.
    tree->slot_winSelected(QString::fromStdString(channel->get_channel_uid()));
    QCOMPARE(tree->tree()->selectionModel()->selectedRows().size(), 1);
    tree->slot_winSelected(QString());
    QVERIFY(tree->tree()->selectionModel()->selectedIndexes().isEmpty());
    // Owner-filled: a device change is the page's to rebuild, the tree is left alone.
    QSignalSpy changed(tree, &NewDeviceWidget::signalDeviceInfoChanged);
    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    QVERIFY(device);
    tree->slotDeviceInfoChanged(*device, TelvarOperatorModify);
    QCOMPARE(changed.count(), 1);
}

void tst_MainPreviewWidget::restoredLayoutReplaysOnce()
{
    PREVIEWCONFIGPARAM saved;
    saved.uuid = QStringLiteral("-8");
    saved.layoutId = QStringLiteral("0");
    saved.layoutMode = QStringLiteral("5"); // nine windows
    saved.functionId = 51;
    SavedPreviews::set(FunctionAreaPeoplePreview, 0, saved);
    openPage();
    QTRY_COMPARE(m_page->getCurLayoutMode(), QStringLiteral("5"));
    QVERIFY(SavedPreviews::get(FunctionAreaPeoplePreview, 0).layoutId.isEmpty());
    QCOMPARE(SavedPreviews::get(FunctionAreaPeoplePreview, 0).functionId, 51);
    // A second page (another open) finds nothing to replay.
    cleanup();
    openPage();
    QVERIFY(m_page->getCurLayoutMode() != QStringLiteral("5"));
}

void tst_MainPreviewWidget::countingLineDrawnOverTheVideo()
{
    // A camera of the area that has a counting rule plays with its line
    // drawn over the picture, in the line's colour.
    openPage();
    auto *player = m_page->findChild<CountingLinePlayer *>("pagePlayer");
    int channel = -1;
    QTRY_VERIFY([&] {
        for (const auto &entry : SessionDevices::getCurUserChannels())
            for (const TelvarChannel &c : entry.second)
                if (!player->linesOf(c.get_id()).isEmpty())
                    channel = c.get_id();
        return channel > 0;
    }());
    // Played by a double click on its node in the page's device tree.
    auto *tree = m_page->findChild<NewDeviceWidget *>("deviceWidget");
    QString uid;
    QTRY_VERIFY([&] {
        QVector<NODE> nodes;
        tree->tree()->getAllItemData(nodes);
        for (const NODE &n : nodes)
            if (n.type == NodeTypeCamera && n.object && static_cast<const TelvarChannel *>(n.object)->get_id() == channel)
                uid = n.uid;
        return !uid.isEmpty();
    }());
    QVERIFY(doubleClickNode(tree->tree(), uid));
    VideoSubWin *window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        for (int w = 1; w <= player->getWndCount(); ++w) {
            VideoSubWin *win = player->getPlayVideoSubWin(w);
            if (win && win->getChannelID() == channel && win->getPlayStatus() == VideoSubWin::StatusPlaying)
                window = win;
        }
        return window != nullptr;
    }(), 20000);
    const auto lineColoured = [&] {
        const QImage shot = window->grab().toImage();
        int hits = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) {
                const QColor c = shot.pixelColor(x, y);
                hits += qAbs(c.red() - 0x29) < 12 && qAbs(c.green() - 0xC5) < 12 && qAbs(c.blue() - 0xC6) < 12 ? 1 : 0;
            }
        return hits;
    };
    QTRY_VERIFY_WITH_TIMEOUT(lineColoured() > 40, 10000);
}

QTEST_MAIN(tst_MainPreviewWidget)
#include "tst_mainpreviewwidget.moc"
