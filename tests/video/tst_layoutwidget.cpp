// The live view's saved-layout panel against the simulator: the list loaded
// on every show, a double click plays a layout with its tour interval, a
// restored id plays when found, deletions go by id, a layout saved from the
// live view is marked without starting, device deletions trim the playing
// layout, and repeated initForm keeps one connection of each kind.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/layout/znlayoutmanager.h"
#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/orgamessages.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/video/layoutstore.h"
#include "video/kit/layoutwidget.h"
#include "video/kit/videoresources.h"
#include "video/kit/znlistwidget.h"

#include <QtTest/QtTest>

#include <memory>

// Exercises one Layoutwidget panel with double clicks and pushed notices, and judges it by the
// signals it emits, the rows of its list and the layout id it reports as selected. Layouts are
// stored before the panel is shown, so that the list load finds them, or afterwards, so that they
// arrive as notices. newPanel() fills m_panel, which listTexts(), rowOf() and doubleClickRow()
// read. Each signal spy is created before the step it watches, because signals emitted earlier are
// not recorded.
class tst_Layoutwidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void doubleClickPlaysWithTheTourInterval_data();
    void doubleClickPlaysWithTheTourInterval();
    void restoredIdPlaysWhenTheListLoads();
    void deletingRemovesOnlyThatIdsItem();
    void layoutSavedFromTheLiveViewIsMarkedNotStarted();
    void deletedDeviceLeavesThePlayingLayout();
    void repeatedInitFormKeepsOneConnection();

private:
    Layoutwidget *newPanel();
    std::vector<TelvarChannel> someChannels(int count) const;
    QStringList listTexts() const;
    int rowOf(int layoutId) const;
    void doubleClickRow(int row);

    // Declared before the panel, so that on destruction the panel goes first; cleanup() keeps the
    // same order.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<Layoutwidget> m_panel;
};

void tst_Layoutwidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    VideoResources::init();
}

void tst_Layoutwidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_Layoutwidget::cleanup()
{
    m_panel.reset();
    m_fixture.reset();
}

// Replaces the previous panel, runs initForm() before show() and returns null if the window is not
// exposed in time. m_panel keeps the ownership.
Layoutwidget *tst_Layoutwidget::newPanel()
{
    m_panel.reset(new Layoutwidget);
    m_panel->initForm();
    m_panel->resize(260, 400);
    m_panel->show();
    if (!QTest::qWaitForWindowExposed(m_panel.get()))
        return nullptr;
    return m_panel.get();
}

std::vector<TelvarChannel> tst_Layoutwidget::someChannels(int count) const
{
    return someTestChannels(count);
}

QStringList tst_Layoutwidget::listTexts() const
{
    QStringList out;
    ZnListWidget *list = m_panel->listWidget();
    for (int r = 0; r < list->count(); ++r)
        out << list->item(r)->text();
    return out;
}

// Looks a row up by the id in its LayoutRole data, because names can repeat; the result is -1 when
// the id is not listed. The tests also poll it to see a layout arrive or vanish.
int tst_Layoutwidget::rowOf(int layoutId) const
{
    ZnListWidget *list = m_panel->listWidget();
    for (int r = 0; r < list->count(); ++r) {
        if (list->item(r)->data(ZnListWidget::LayoutRole).value<ZNLayoutInfo>().getLayoutId() == layoutId)
            return r;
    }
    return -1;
}

void tst_Layoutwidget::doubleClickRow(int row)
{
    ZnListWidget *list = m_panel->listWidget();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // A real double click begins with a single click, so both are sent. The tests expect one
    // sendSelectedLayout for the pair, so a single click must not play the layout.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The layout stores a code and the signal carries seconds: when code 3 is stored, the third signal
// argument must be 30. Code 0 gives interval 0, no tour.
void tst_Layoutwidget::doubleClickPlaysWithTheTourInterval_data()
{
    QTest::addColumn<int>("pollingCode");
    QTest::addColumn<int>("interval");
    QTest::newRow("no tour") << 0 << 0;
    QTest::newRow("5 s") << 1 << 5;
    QTest::newRow("30 s") << 3 << 30;
    QTest::newRow("60 s") << 4 << 60;
}

void tst_Layoutwidget::doubleClickPlaysWithTheTourInterval()
{
    QFETCH(int, pollingCode);
    QFETCH(int, interval);
    const std::vector<TelvarChannel> channels = someChannels(3);
    // The arguments after the channels are window 2, model 5 and the interval code. They come back
    // as windowId 2 in the list, 5 as the second signal argument and the seconds as the third.
    const int id = storeTestLayout(QStringLiteral("Tour"), channels, 2, 5, pollingCode);
    QVERIFY(id > 0);
    QVERIFY(newPanel());
    QCOMPARE(listTexts(), QStringList{QStringLiteral("Tour")});
    QSignalSpy sent(m_panel.get(), &Layoutwidget::sendSelectedLayout);
    doubleClickRow(0);
    QCOMPARE(sent.count(), 1);
    const auto list = sent.first().at(0).value<QVector<LayoutinfoStruct>>();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.first().channelId, channels.front().get_id());
    QCOMPARE(list.first().windowId, 2);
    QCOMPARE(sent.first().at(1).toInt(), 5);
    QCOMPARE(sent.first().at(2).toInt(), interval);
    QCOMPARE(m_panel->selectedLayoutId(), id);
    QCOMPARE(m_panel->getSelectLayoutId(), QString::number(id));
    // The same layout again is sent again.
    doubleClickRow(0);
    QCOMPARE(sent.count(), 2);
}

void tst_Layoutwidget::restoredIdPlaysWhenTheListLoads()
{
    const std::vector<TelvarChannel> channels = someChannels(2);
    const int first = storeTestLayout(QStringLiteral("First"), channels);
    const int second = storeTestLayout(QStringLiteral("Second"), channels);
    QVERIFY(first > 0 && second > 0);
    m_panel.reset(new Layoutwidget);
    // newPanel() is not used here: the id has to be set and the spy attached before the list
    // loads, because the load itself starts the layout.
    m_panel->setSelectLayoutId(second);
    QSignalSpy sent(m_panel.get(), &Layoutwidget::sendSelectedLayout);
    m_panel->initForm();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(m_panel->selectedLayout().getLayoutId(), second);
    QVERIFY(m_panel->listWidget()->item(rowOf(second))->isSelected());
    QVERIFY(!m_panel->listWidget()->item(rowOf(first))->isSelected());
    // Shown again: the list reloads, the same layout does not start again.
    m_panel->hide();
    m_panel->show();
    QVERIFY(KelvaneTest::waitUntil([&] { return m_panel->isVisible(); }));
    QCOMPARE(m_panel->listWidget()->count(), 2);
    QCOMPARE(sent.count(), 1);
}

void tst_Layoutwidget::deletingRemovesOnlyThatIdsItem()
{
    const std::vector<TelvarChannel> channels = someChannels(2);
    const int playing = storeTestLayout(QStringLiteral("Gate"), channels);
    const int twin = storeTestLayout(QStringLiteral("Gate"), channels);
    const int other = storeTestLayout(QStringLiteral("Hall"), channels);
    QVERIFY(playing > 0 && twin > 0 && other > 0);
    QVERIFY(newPanel());
    doubleClickRow(rowOf(playing));
    QCOMPARE(m_panel->selectedLayoutId(), playing);
    QSignalSpy stopped(m_panel.get(), &Layoutwidget::stopAllPlayer);

    // Another layout of the same name goes; the playing one stays and plays on.
    ZNLayoutInfo gone;
    // Only the id is set, since that is what the deletion goes by; the other fields stay at their
    // defaults.
    gone.setLayoutId(twin);
    QVector<ZNLayoutInfo> batch{gone};
    QCOMPARE(ZNLayoutManager::getInstance()->deleteLayout(batch), 0);
    // The removal may reach the list after deleteLayout() has returned, so it is polled by id; a
    // search by name would still find the other Gate.
    QVERIFY(KelvaneTest::waitUntil([&] { return rowOf(twin) < 0; }));
    QCOMPARE(listTexts(), (QStringList{QStringLiteral("Gate"), QStringLiteral("Hall")}));
    QVERIFY(rowOf(playing) >= 0);
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(m_panel->selectedLayoutId(), playing);

    // The playing one: players stop, nothing selected.
    gone.setLayoutId(playing);
    batch = {gone};
    QCOMPARE(ZNLayoutManager::getInstance()->deleteLayout(batch), 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return stopped.count() == 1; }));
    QCOMPARE(listTexts(), QStringList{QStringLiteral("Hall")});
    QCOMPARE(m_panel->selectedLayoutId(), -1);
    QVERIFY(m_panel->listWidget()->selectedItems().isEmpty());
}

void tst_Layoutwidget::layoutSavedFromTheLiveViewIsMarkedNotStarted()
{
    // The panel is open before the layout is stored, so the layout arrives by notice and not by
    // the list load.
    QVERIFY(newPanel());
    QSignalSpy sent(m_panel.get(), &Layoutwidget::sendSelectedLayout);
    const int fromLiveView = storeTestLayout(QStringLiteral("Saved here"), someChannels(1));
    QVERIFY(fromLiveView > 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return rowOf(fromLiveView) >= 0; }));
    QVERIFY(m_panel->listWidget()->item(rowOf(fromLiveView))->isSelected());
    QCOMPARE(m_panel->selectedLayoutId(), fromLiveView);
    QCOMPARE(sent.count(), 0);
    // selectedLayoutId() follows the marked row, while selectedLayout() still holds no layout (id
    // -1), because nothing has been played.
    QCOMPARE(m_panel->selectedLayout().getLayoutId(), -1);
}

void tst_Layoutwidget::deletedDeviceLeavesThePlayingLayout()
{
    std::vector<TelvarChannel> recorder;
    std::vector<TelvarChannel> camera;
    TelvarDevice doomed;
    TelvarDevice bystander;
    // The branches hand out three roles in order. With a recorder and a camera already found, a
    // later device with 8 channels fails the first two tests and becomes the bystander. An id of
    // kUnsetInt means that no bystander has been chosen yet.
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(d.get_id(), channels);
        if (recorder.empty() && channels.size() > 1) {
            recorder = {channels[0], channels[1]};
            doomed = d;
        } else if (camera.empty() && channels.size() == 1) {
            camera = channels;
        } else if (bystander.get_id() == telvar::kUnsetInt && !channels.empty()) {
            bystander = d;
        }
    }
    QVERIFY(!recorder.empty() && !camera.empty() && bystander.get_id() != telvar::kUnsetInt);
    const int mixed = storeTestLayout(QStringLiteral("Mixed"), {recorder[0], camera[0], recorder[1]});
    QVERIFY(mixed > 0);
    QVERIFY(newPanel());
    doubleClickRow(rowOf(mixed));
    // Created after the double click, so the first play is not counted and the counts 1 and 2
    // below belong to the two device notices.
    QSignalSpy sent(m_panel.get(), &Layoutwidget::sendSelectedLayout);
    QSignalSpy changed(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged);

    // A device in no layout: the playing layout is sent again unchanged.
    TelvarDeviceChangeNotifyMessage notice;
    notice.set_operator_type(TelvarOperatorDelete);
    notice.set_device(bystander);
    QCOMPARE(m_fixture->sim().notify(notice), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return sent.count() == 1; }));
    QCOMPARE(sent.last().at(0).value<QVector<LayoutinfoStruct>>().size(), 3);

    notice.set_device(doomed);
    QCOMPARE(m_fixture->sim().notify(notice), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return sent.count() == 2; }));
    const auto left = sent.last().at(0).value<QVector<LayoutinfoStruct>>();
    // Both recorder entries are gone, although the camera stood between them.
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().channelId, camera[0].get_id());
}

void tst_Layoutwidget::repeatedInitFormKeepsOneConnection()
{
    QVERIFY(storeTestLayout(QStringLiteral("Once"), someChannels(1)) > 0);
    QVERIFY(newPanel());
    // A connection added again by each call would show up later as a doubled signal or a doubled
    // row. The list count of 1 also shows that loading again replaces the rows instead of
    // appending them.
    for (int i = 0; i < 3; ++i) {
        m_panel->initForm();
        m_panel->doAfterWidgetShow();
    }
    QCOMPARE(m_panel->listWidget()->count(), 1);
    QSignalSpy sent(m_panel.get(), &Layoutwidget::sendSelectedLayout);
    doubleClickRow(0);
    QCOMPARE(sent.count(), 1);
    // A layout added afterwards is listed once.
    const int added = storeTestLayout(QStringLiteral("Later"), someChannels(1));
    QVERIFY(added > 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return rowOf(added) >= 0; }));
    QCOMPARE(listTexts(), (QStringList{QStringLiteral("Once"), QStringLiteral("Later")}));
    // Released: further notices no longer reach it.
    m_panel->releaseConnections();
    QVERIFY(storeTestLayout(QStringLiteral("Unseen"), someChannels(1)) > 0);
    QCOMPARE(m_panel->listWidget()->count(), 2);
}

// With QtWidgets in use the macro creates a QApplication, which the panel needs as a widget. The
// moc output follows because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_Layoutwidget)
#include "tst_layoutwidget.moc"
