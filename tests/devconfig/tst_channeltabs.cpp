// The channel tab host's own tabs and its shared apply, save-prompt and
// copy frame: the encoding widget's lists, ranges and change detection,
// the motion panel, and the writes against the simulator.

#include "clientlib/applanguagetr.h"
#include "clientlib/asynchandlemanager.h"
#include "clientlib/daxclient.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "devconfig/configvideowin.h"
#include "devconfig/detectionparamconfig.h"
#include "devconfig/devconfigwidget.h"
#include "devconfig/formconfigsetwidget.h"
#include "devconfig/formdevconfigwidget.h"
#include "devconfig/formdevtreewidget.h"
#include "devconfig/videocodeinfowidget.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "sim/handlers/deviceparam.h"
#include "sim/simfaults.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>
#include <QtTest/QtTest>

namespace {

TelvarVideoEncoderParamItems item(int w, int h, int minFps, int maxFps, int maxInterval)
{
    TelvarVideoEncoderParamItems i;
    i.set_resolutionName(QStringLiteral("%1x%2").arg(w).arg(h).toStdString());
    i.set_width(w);
    i.set_height(h);
    i.set_minFrameRate(minFps);
    i.set_maxFrameRate(maxFps);
    i.set_bitRateTypeList({1, 2});
    i.set_minBitRate(32);
    i.set_maxBitRate(8192);
    i.set_minQuality(1);
    i.set_maxQuality(6);
    i.set_minFrameInterval(1);
    i.set_maxFrameInterval(maxInterval);
    return i;
}

// One stream offering H.264 at two resolutions and H.265 at one.
std::vector<TelvarBaseStream> ability()
{
    TelvarVideoEncoderParam h264;
    h264.set_encodeType(1);
    h264.set_encodeTypeName("H.264");
    h264.set_encodeLevelList({1, 2, 3});
    h264.set_resolutionItems({item(1920, 1080, 1, 50, 100), item(1280, 720, 1, 30, 50)});
    TelvarVideoEncoderParam h265 = h264;
    h265.set_encodeType(2);
    h265.set_encodeTypeName("H.265");
    h265.set_resolutionItems({item(1920, 1080, 1, 25, 50)});
    TelvarBaseStream stream;
    stream.set_streamId(1);
    stream.set_encoderParams({h264, h265});
    return {stream};
}

TelvarVideoEncodeChannel loadedChannel()
{
    TelvarVideoEncodeChannel c;
    c.set_streamId(1);
    c.set_videoEncodeType(1);
    c.set_videoEncodeLevel(2);
    c.set_audioEncodeType(1);
    c.set_resolutionWidth(1920);
    c.set_resolutionHeight(1080);
    c.set_frameRate(25);
    c.set_frameInterval(50);
    c.set_bitRateType(1);
    c.set_bitRate(4096);
    c.set_quality(4);
    return c;
}

// The host's load of one stream widget.
void load(VideoCodeInfoWidget &w, const TelvarVideoEncodeChannel &c = loadedChannel())
{
    w.setCurrentStreamId(c.get_streamId());
    w.setEncodeType(c.get_videoEncodeType());
    w.setResolutionWidth(c.get_resolutionWidth());
    w.setResolutionHeight(c.get_resolutionHeight());
    w.setEncodeChannel(c);
    w.setAbilityStreams(ability());
    TelvarAudioEncodeType g711;
    g711.set_id(1);
    g711.set_name("G.711A");
    TelvarAudioEncodeType aac;
    aac.set_id(3);
    aac.set_name("AAC");
    w.setAudioEncodeTypes({g711, aac});
    w.fillOptionLists();
    w.showEncodeChannel(c);
}

template<class T>
T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

class tst_ChannelTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // encoding widget
    void frameRateList_data();
    void frameRateList();
    void frameIntervalOnTypeOrResolutionChange_data();
    void frameIntervalOnTypeOrResolutionChange();
    void bitRateClamp_data();
    void bitRateClamp();
    void changeDetectionPerEdit_data();
    void changeDetectionPerEdit();
    void resolutionChoiceSurvivesTheRebuild();
    void readBackOfEmptyControls();

    // motion panel
    void typedSensitivity_data();
    void typedSensitivity();
    void scheduleTextsAtTheDayEdges_data();
    void scheduleTextsAtTheDayEdges();
    void schedulePopupStartsFromTheStoredSchedule();

    // the host's frame
    void applyAndPromptsFollowTheHooks();

    // against the simulator
    void encodingApplyWritesAndReloads();
    void refusedEncodingKeepsTheChange();
    void leavingEditedEncodingAsksOnce();
    void motionCellsAndScheduleRoundTrip();
    void refusedMotionShowsFailure();
    void copySummaryNamesSkippedAndRefused();

private:
    bool startSim();
    NODE nodeNamed(const QString &name) const;
    bool openTab(const QString &device, const QString &tab);
    FormConfigSetWidget *host() const { return m_page->area()->channelHost(); }
    // Texts and kinds of the flow-down messages shown so far (taken away).
    QList<QPair<QString, int>> takeMessages();

    std::unique_ptr<SimFixture> m_fixture;
    DevConfigWidget *m_page = nullptr;
};

void tst_ChannelTabs::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ChannelTabs::cleanup()
{
    if (m_page) {
        for (auto *dialog : m_page->findChildren<ZNMessageDialog *>())
            dialog->close();
        delete m_page;
        m_page = nullptr;
    }
    if (m_fixture) {
        DaxClient::instance()->logout();
        m_fixture.reset();
    }
}

bool tst_ChannelTabs::startSim()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    if (!m_fixture->start())
        return false;
    if (!DaxClient::instance()->login(QStringLiteral("127.0.0.1"), m_fixture->port(), QStringLiteral("admin"),
                                      m_fixture->password(QStringLiteral("admin")), 0))
        return false;
    m_page = new DevConfigWidget;
    m_page->area()->channelHost()->setPreviewsShown(false);
    m_page->resize(1400, 900);
    m_page->show();
    return QTest::qWaitForWindowExposed(m_page)
           && KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000);
}

NODE tst_ChannelTabs::nodeNamed(const QString &name) const
{
    QStandardItemModel *model = m_page->tree()->treeView()->itemModel();
    const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? NODE() : found.first().data(ZNTreeView::NodeRole).value<NODE>();
}

bool tst_ChannelTabs::openTab(const QString &device, const QString &tab)
{
    const NODE node = nodeNamed(device);
    if (!node.object)
        return false;
    m_page->treeItemDoubleClickedSlot(node, tab);
    return KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000)
           && host()->tabWidget()->currentWidget()->objectName() == tab;
}

QList<QPair<QString, int>> tst_ChannelTabs::takeMessages()
{
    QList<QPair<QString, int>> shown;
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        shown << qMakePair(box->text(), box->property("kind").toInt());
        delete box;
    }
    return shown;
}

// ---- encoding widget ----

void tst_ChannelTabs::frameRateList_data()
{
    QTest::addColumn<int>("minRate");
    QTest::addColumn<int>("maxRate");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("beforeLast");
    QTest::newRow("50 skips 26 to 49") << 1 << 50 << 26 << 50 << 25;
    QTest::newRow("30 offers all") << 1 << 30 << 30 << 30 << 29;
    QTest::newRow("from 5 to 25") << 5 << 25 << 21 << 25 << 24;
    QTest::newRow("50 from 10") << 10 << 50 << 17 << 50 << 25;
}

void tst_ChannelTabs::frameRateList()
{
    QFETCH(int, minRate);
    QFETCH(int, maxRate);
    QFETCH(int, count);
    QFETCH(int, last);
    QFETCH(int, beforeLast);
    const QList<int> rates = VideoCodeInfoWidget::frameRates(minRate, maxRate);
    QCOMPARE(rates.size(), count);
    QCOMPARE(rates.first(), minRate);
    QCOMPARE(rates.last(), last);
    QCOMPARE(rates.at(rates.size() - 2), beforeLast);
}

// A change of encode type or resolution picks two thirds of the largest
// I-frame interval, and the box offers the new resolution's rates.
void tst_ChannelTabs::frameIntervalOnTypeOrResolutionChange_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("fpsCount");
    QTest::newRow("resolution with 50") << QStringLiteral("ResolutionBox") << QStringLiteral("1280x720") << 32 << 30;
    QTest::newRow("encode type with 50") << QStringLiteral("VideoEncodeTypeBox") << QStringLiteral("H.265") << 32 << 25;
}

void tst_ChannelTabs::frameIntervalOnTypeOrResolutionChange()
{
    QFETCH(QString, box);
    QFETCH(QString, choice);
    QFETCH(int, interval);
    QFETCH(int, fpsCount);
    VideoCodeInfoWidget w;
    load(w);
    QCOMPARE(child<QComboBox>(&w, "FpsComboBox")->count(), 26); // 1920x1080 of H.264: up to 50
    QCOMPARE(w.currentFrameInterval(), 50);
    auto *combo = w.findChild<QComboBox *>(box);
    combo->setCurrentIndex(combo->findText(choice));
    QCOMPARE(w.currentFrameInterval(), interval);
    QCOMPARE(child<QComboBox>(&w, "FpsComboBox")->count(), fpsCount);
    QCOMPARE(VideoCodeInfoWidget::defaultFrameInterval(100), 66);
}

void tst_ChannelTabs::bitRateClamp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("below") << QStringLiteral("0") << 32;
    QTest::newRow("letters read as 0") << QStringLiteral("abc") << 32;
    QTest::newRow("above") << QStringLiteral("9000") << 8192;
    QTest::newRow("inside") << QStringLiteral("2048") << 2048;
    QTest::newRow("lower edge") << QStringLiteral("32") << 32;
}

void tst_ChannelTabs::bitRateClamp()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    VideoCodeInfoWidget w;
    load(w);
    auto *edit = child<QLineEdit>(&w, "MaxBitRateEdit");
    edit->setText(typed);
    QMetaObject::invokeMethod(edit, "editingFinished");
    QCOMPARE(edit->text(), QString::number(stored));
    QCOMPARE(w.editedRecord().get_bitRate(), stored);
    QCOMPARE(w.isEncodeParamChanged(), stored != 4096);
}

void tst_ChannelTabs::changeDetectionPerEdit_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::newRow("quality slider") << QStringLiteral("QualitySlider") << QStringLiteral("6");
    QTest::newRow("interval slider") << QStringLiteral("FrameIntervalSlider") << QStringLiteral("20");
    QTest::newRow("audio box alone") << QStringLiteral("AudioEncodeTypeBox") << QStringLiteral("AAC");
    QTest::newRow("level") << QStringLiteral("VideoEncodeLevelBox") << AppLanguageTr::translate("TK_High");
    QTest::newRow("frame rate") << QStringLiteral("FpsComboBox") << QStringLiteral("10");
    QTest::newRow("bit-rate type") << QStringLiteral("BitRateTypeBox") << QStringLiteral("VBR");
    QTest::newRow("resolution") << QStringLiteral("ResolutionBox") << QStringLiteral("1280x720");
    QTest::newRow("encode type") << QStringLiteral("VideoEncodeTypeBox") << QStringLiteral("H.265");
}

void tst_ChannelTabs::changeDetectionPerEdit()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    VideoCodeInfoWidget w;
    load(w);
    QVERIFY(!w.isEncodeParamChanged());
    if (auto *slider = w.findChild<QSlider *>(control)) {
        slider->setValue(value.toInt());
    } else {
        auto *box = w.findChild<QComboBox *>(control);
        QVERIFY2(box->findText(value) >= 0, qPrintable(QString::number(box->count()) + box->itemText(0)));
        box->setCurrentIndex(box->findText(value));
    }
    QVERIFY(w.isEncodeParamChanged());
    // Emptying the controls keeps the records and so the change.
    w.clearControls();
    QVERIFY(w.isEncodeParamChanged());
    w.setEncodeChannel(loadedChannel());
    QVERIFY(!w.isEncodeParamChanged());
}

void tst_ChannelTabs::resolutionChoiceSurvivesTheRebuild()
{
    VideoCodeInfoWidget w;
    load(w);
    auto *box = child<QComboBox>(&w, "ResolutionBox");
    box->setCurrentIndex(box->findText(QStringLiteral("1280x720")));
    QCOMPARE(box->currentText(), QStringLiteral("1280x720"));
    QCOMPARE(w.editedRecord().get_resolutionWidth(), 1280);
    QCOMPARE(w.editedRecord().get_resolutionHeight(), 720);
    QMap<int, int> size;
    w.currentResolutionSize(size);
    QCOMPARE(size, (QMap<int, int>{{1280, 720}}));
}

void tst_ChannelTabs::readBackOfEmptyControls()
{
    VideoCodeInfoWidget w;
    QCOMPARE(w.currentBitRateType(), -1);
    QCOMPARE(w.currentEncodeLevel(), 0);
    QCOMPARE(w.currentAudioEncodeType(), 0);
    QMap<int, int> size;
    w.currentResolutionSize(size);
    QVERIFY(size.isEmpty());
}

// ---- motion panel ----

void tst_ChannelTabs::typedSensitivity_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("shown");
    QTest::newRow("inside") << QStringLiteral("7") << 7 << QStringLiteral("7");
    QTest::newRow("above") << QStringLiteral("11") << 5 << QStringLiteral("5");
    QTest::newRow("zero") << QStringLiteral("0") << 5 << QStringLiteral("5");
    QTest::newRow("letters") << QStringLiteral("ab") << 5 << QStringLiteral("5");
    QTest::newRow("upper edge") << QStringLiteral("10") << 10 << QStringLiteral("10");
}

void tst_ChannelTabs::typedSensitivity()
{
    QFETCH(QString, typed);
    QFETCH(int, slider);
    QFETCH(QString, shown);
    DetectionParamConfig panel;
    TelvarGetVideoMotionResponseMessage answer;
    answer.set_enable(false);
    answer.set_sensitivity(5);
    answer.set_alarmInterval(10);
    panel.showMotionParam(answer);
    QVERIFY(!panel.isMotionEnabled());
    QCOMPARE(panel.currentAlarmInterval(), 10);
    auto *edit = child<QLineEdit>(&panel, "SensitivityValue");
    edit->setText(typed);
    QMetaObject::invokeMethod(edit, "editingFinished");
    QCOMPARE(child<QSlider>(&panel, "SensitivitySlider")->value(), slider);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(panel.currentSensitivity(), slider);
}

void tst_ChannelTabs::scheduleTextsAtTheDayEdges_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("back");
    QTest::newRow("midnight") << 0 << QStringLiteral("00-00") << 0;
    QTest::newRow("last second") << 86399 << QStringLiteral("23-59") << 86340;
    QTest::newRow("half past eight") << 30600 << QStringLiteral("08-30") << 30600;
    QTest::newRow("seconds drop") << 63959 << QStringLiteral("17-45") << 63900;
}

void tst_ChannelTabs::scheduleTextsAtTheDayEdges()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QFETCH(int, back);
    const std::string written = FormConfigSetWidget::scheduleText(seconds);
    QCOMPARE(QString::fromStdString(written), text);
    QCOMPARE(FormConfigSetWidget::scheduleSeconds(written), back);
}

void tst_ChannelTabs::schedulePopupStartsFromTheStoredSchedule()
{
    DetectionParamConfig panel;
    ScheduleTimeParam stored;
    stored.setScheduleTimeList({ScheduleTime{1, 30600, 63900}, ScheduleTime{7, 0, 86340}});
    panel.setMotionSchedule(stored);
    ScheduleTimeParam got;
    panel.getMotionSchedule(got);
    QCOMPARE(got, stored);
    auto *button = child<QPushButton>(&panel, "BFTimeButton");
    button->click();
    ScheduleTimeWidget *first = panel.schedulePopup();
    QVERIFY(first);
    first->addPeriod(ScheduleTime{3, 0, 3600}); // not saved
    button->click();
    QCOMPARE(panel.findChildren<ScheduleTimeWidget *>().size(), 1);
    panel.getMotionSchedule(got);
    QCOMPARE(got, stored);
    // Saving in the popup makes its schedule the stored one.
    panel.schedulePopup()->addPeriod(ScheduleTime{3, 0, 3600});
    child<QPushButton>(panel.schedulePopup(), "saveScheduleButton")->click();
    panel.getMotionSchedule(got);
    QCOMPARE(got.getScheduleTimeList().size(), 3);
    QSignalSpy cleared(&panel, &DetectionParamConfig::signal_ClearArea);
    child<QPushButton>(&panel, "ClearAreaButton")->click();
    QCOMPARE(cleared.count(), 1);
}

// ---- the frame ----

void tst_ChannelTabs::applyAndPromptsFollowTheHooks()
{
    FormConfigSetWidget tabs;
    QStringList calls;
    auto hooks = [&calls](const QString &name, bool found) {
        FormConfigSetWidget::TabHooks h;
        h.apply = [&calls, name] { calls << name + QStringLiteral(" apply"); };
        h.askSave = [&calls, name, found] {
            calls << name + QStringLiteral(" ask");
            return found;
        };
        return h;
    };
    tabs.setTabHooks(0, hooks(QStringLiteral("encoding"), false));
    tabs.setTabHooks(1, hooks(QStringLiteral("picture"), true));
    tabs.setTabHooks(4, hooks(QStringLiteral("ddns"), true));
    QWidget *picture = tabs.findChild<QWidget *>(QStringLiteral("PictureTab"));
    tabs.tabWidget()->setCurrentWidget(picture);
    // At most one prompt opens, asked in tab-key order.
    QCOMPARE(calls, (QStringList{QStringLiteral("encoding ask"), QStringLiteral("picture ask")}));
    calls.clear();
    tabs.applyChangeSlot(false);
    QCOMPARE(calls, QStringList{QStringLiteral("picture apply")});
    calls.clear();
    // A tab with neither hook nor page applies nothing.
    tabs.tabWidget()->blockSignals(true);
    tabs.tabWidget()->setCurrentWidget(tabs.findChild<QWidget *>(QStringLiteral("SystemMaintenanceTab")));
    tabs.tabWidget()->blockSignals(false);
    tabs.applyChangeSlot(false);
    QVERIFY(calls.isEmpty());
    QVERIFY(!tabs.canRestoreFactory());
    FormConfigSetWidget::TabHooks restore;
    restore.restoreFactory = [&calls] { calls << QStringLiteral("restore"); };
    tabs.setTabHooks(16, restore);
    QVERIFY(tabs.canRestoreFactory());
    tabs.slot_RestoreFactorySetting();
    QCOMPARE(calls, QStringList{QStringLiteral("restore")});
}

// ---- against the simulator ----

void tst_ChannelTabs::encodingApplyWritesAndReloads()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab")));
    VideoCodeInfoWidget *main = host()->streamWidget(0);
    QTRY_VERIFY(child<QComboBox>(main, "ResolutionBox")->count() > 0);
    QCOMPARE(child<QComboBox>(main, "ResolutionBox")->currentText(), QStringLiteral("1920x1080"));
    auto *quality = child<QSlider>(main, "QualitySlider");
    quality->setValue(quality->value() == 6 ? 5 : 6);
    const int wanted = quality->value();
    auto *resolution = child<QComboBox>(main, "ResolutionBox");
    resolution->setCurrentIndex(resolution->findText(QStringLiteral("1280x720")));
    QVERIFY(main->isEncodeParamChanged());
    takeMessages();
    host()->applyChangeSlot(false);
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().second == 1, qPrintable(shown.first().first));
    QVERIFY(!main->isEncodeParamChanged());
    QVERIFY(!host()->streamWidget(1)->isEncodeParamChanged());
    // Read again: the device holds the write.
    host()->tabWidget()->setCurrentIndex(host()->tabWidget()->indexOf(host()->findChild<QWidget *>(QStringLiteral("OSDTab"))));
    host()->tabWidget()->setCurrentIndex(host()->tabWidget()->indexOf(host()->findChild<QWidget *>(QStringLiteral("VideoCodeTab"))));
    QTRY_COMPARE(host()->encodeChannels().front().get_resolutionWidth(), 1280);
    QCOMPARE(host()->encodeChannels().front().get_quality(), wanted);
    QTRY_COMPARE(child<QComboBox>(main, "ResolutionBox")->currentText(), QStringLiteral("1280x720"));
}

void tst_ChannelTabs::refusedEncodingKeepsTheChange()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab")));
    VideoCodeInfoWidget *main = host()->streamWidget(0);
    QTRY_VERIFY(child<QComboBox>(main, "ResolutionBox")->count() > 0);
    child<QSlider>(main, "FrameIntervalSlider")->setValue(20);
    SimFault fault;
    fault.op = "TelvarSetVideoEncodeParamRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -12;
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    takeMessages();
    host()->applyChangeSlot(false);
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, 2);
    QVERIFY(shown.first().first != AppLanguageTr::translate("TK_ModifySuccess"));
    QVERIFY(main->isEncodeParamChanged());
    QCOMPARE(main->currentFrameInterval(), 20);
    QCOMPARE(host()->encodeChannels().front().get_frameInterval(), 50);
}

void tst_ChannelTabs::leavingEditedEncodingAsksOnce()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab")));
    VideoCodeInfoWidget *sub = host()->streamWidget(1);
    QTRY_VERIFY(child<QComboBox>(sub, "ResolutionBox")->count() > 0);
    child<QSlider>(sub, "QualitySlider")->setValue(1);
    QVERIFY(sub->isEncodeParamChanged());
    auto *tabs = host()->tabWidget();
    tabs->setCurrentIndex(tabs->indexOf(host()->findChild<QWidget *>(QStringLiteral("MoveDetectionTab"))));
    QList<ZNMessageDialog *> open;
    for (auto *d : host()->findChildren<ZNMessageDialog *>()) {
        if (d->isVisible())
            open << d;
    }
    QCOMPARE(open.size(), 1);
    // Cancelling puts the loaded values back.
    Q_EMIT open.first()->signalCanceled();
    QVERIFY(!sub->isEncodeParamChanged());
    QCOMPARE(sub->currentQuality(), host()->encodeChannels().at(1).get_quality());
}

void tst_ChannelTabs::motionCellsAndScheduleRoundTrip()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("MoveDetectionTab")));
    QTRY_VERIFY(host()->motionParam());
    DetectionParamConfig *panel = host()->motionPanel();
    QCOMPARE(panel->currentSensitivity(), 5);
    ScheduleTimeParam schedule;
    panel->getMotionSchedule(schedule);
    QCOMPARE(schedule.getScheduleTimeList().first(), (ScheduleTime{1, 30600, 63900}));
    schedule.setScheduleTimeList({ScheduleTime{6, 0, 86399}, ScheduleTime{2, 3600, 7200}});
    panel->setMotionSchedule(schedule);
    host()->motionVideo()->setCellNoList({0, 21, 395});
    child<QLineEdit>(panel, "SensitivityValue")->setText(QStringLiteral("9"));
    QMetaObject::invokeMethod(child<QLineEdit>(panel, "SensitivityValue"), "editingFinished");
    takeMessages();
    host()->applyChangeSlot(false);
    QCOMPARE(takeMessages().value(0).second, 1);
    auto *tabs = host()->tabWidget();
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(tabs->indexOf(host()->findChild<QWidget *>(QStringLiteral("MoveDetectionTab"))));
    QTRY_VERIFY(host()->motionParam() && host()->motionParam()->get_sensitivity() == 9);
    QCOMPARE(host()->motionParam()->get_cellNo(), (std::vector<int>{0, 21, 395}));
    QCOMPARE(host()->motionParam()->get().front().get_startTime(), std::string("00-00"));
    QCOMPARE(host()->motionParam()->get().front().get_endTime(), std::string("23-59"));
    std::vector<int> cells;
    host()->motionVideo()->getCellNoList(cells);
    QCOMPARE(cells, (std::vector<int>{0, 21, 395}));
}

void tst_ChannelTabs::refusedMotionShowsFailure()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("MoveDetectionTab")));
    QTRY_VERIFY(host()->motionParam());
    // A period that ends before it starts is refused by the device.
    ScheduleTimeParam schedule;
    schedule.setScheduleTimeList({ScheduleTime{1, 7200, 3600}});
    host()->motionPanel()->setMotionSchedule(schedule);
    takeMessages();
    host()->applyChangeSlot(false);
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first(), qMakePair(AppLanguageTr::translate("TK_Fail"), 2));
}

void tst_ChannelTabs::copySummaryNamesSkippedAndRefused()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab")));
    std::vector<TelvarDevice> devices = DaxClient::instance()->getCurUserDevices();
    QVERIFY(devices.size() >= 3);
    const int written = devices[0].get_id();
    const int skipped = devices[1].get_id();
    const int refused = devices[2].get_id();
    QList<int> order;
    FormConfigSetWidget::TabHooks copy;
    copy.copyTo = [&](int type, int id) {
        order << id;
        return id == written ? FormConfigSetWidget::CopyOutcome::Written
               : id == skipped ? FormConfigSetWidget::CopyOutcome::Skipped
                               : FormConfigSetWidget::CopyOutcome::Refused;
    };
    host()->setTabHooks(0, copy);
    takeMessages();
    host()->slot_saveCopyTo(0, {written, skipped, refused});
    QCOMPARE(order, (QList<int>{written, skipped, refused}));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, 2);
    QVERIFY(shown.first().first.contains(QString::fromStdString(devices[1].get_device_name())));
    QVERIFY(shown.first().first.contains(QString::fromStdString(devices[2].get_device_name())));
    QVERIFY(!shown.first().first.contains(QString::fromStdString(devices[0].get_device_name()) + QLatin1Char(',')));
    // All written: no summary.
    host()->slot_saveCopyTo(0, {written});
    QVERIFY(takeMessages().isEmpty());
}

QTEST_MAIN(tst_ChannelTabs)
#include "tst_channeltabs.moc"
