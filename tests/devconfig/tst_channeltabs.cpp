// The channel tab host's own tabs and its shared apply, save-prompt and
// copy frame: the encoding widget's lists, ranges and change detection,
// the motion panel, and the writes against the simulator.

#include "clientlib/core/clientrequest.h"
#include "devconfig/facepanel/captureconfig.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/overlaysubwin.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "devconfig/kit/configvideowin.h"
#include "devconfig/motion/detectionparamconfig.h"
#include "devconfig/devconfigpageapi.h"
#include "devconfig/tabs/facealgorithmcfgwidget.h"
#include "devconfig/network/networkwidget.h"
#include "devconfig/osd/osdmovewidget.h"
#include "devconfig/osd/osdparamwidget.h"
#include "devconfig/tabs/systemmaintenance.h"
#include "devconfig/tree/zncopytodialog.h"
#include "devconfig/devconfigwidget.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "devconfig/tabs/ddnstabhost.h"
#include "devconfig/tabs/encodingtabhost.h"
#include "devconfig/tabs/facedetectiontabhost.h"
#include "devconfig/tabs/motiontabhost.h"
#include "devconfig/tabs/networktabhost.h"
#include "devconfig/tabs/osdtabhost.h"
#include "devconfig/formdevconfigwidget.h"
#include "devconfig/tree/formdevtreewidget.h"
#include "devconfig/encoding/videocodeinfowidget.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"
#include "shell/pageapi/serviceregistry.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/deviceparam.h"
#include "sim/simfaults.h"
#include "tests/support/simrequests.h"
#include "sim/handlers/user.h"
#include "message/usermessages.h"
#include "devconfig/devconfiglogkinds.h"
#include "sim/store/simtable.h"
#include "devconfig/recorder/ddnswidget.h"
#include "tests/devconfig/channeltabstestsupport.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/support/typing.h"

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
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QLabel>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QScrollArea>

namespace {

// Builds the limits of one resolution. The name is made from the size, so item(1280, 720, ...) is
// listed as "1280x720", the text the tests look up in ResolutionBox. Bit rate 32 to 8192 and
// quality 1 to 6 are the same for every item; only the frame rates and the largest I-frame
// interval vary by caller.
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
    // H.265 starts as a copy of H.264 so that both offer the same levels. Whatever must differ is
    // overwritten below, including the whole resolution list; without that, H.265 would offer
    // 1280x720 and 50 frames per second too.
    TelvarVideoEncoderParam h265 = h264;
    h265.set_encodeType(2);
    h265.set_encodeTypeName("H.265");
    h265.set_resolutionItems({item(1920, 1080, 1, 25, 50)});
    TelvarBaseStream stream;
    // The stream id has to match the one in loadedChannel(), because load() selects stream 1
    // before it hands over this ability.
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
    // The chosen stream, type and size go in before the ability, and the option lists are filled
    // before the record is shown: a combo box can only select an entry it already holds.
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
    // The ids are 1 and 3, not consecutive, so an audio type cannot be mistaken for its row in the
    // box. The loaded record uses id 1, which leaves AAC as the changed value for the audio row of
    // changeDetectionPerEdit_data().
    w.setAudioEncodeTypes({g711, aac});
    w.fillOptionLists();
    w.showEncodeChannel(c);
}

// Test-only DDNS and face-detection pages: the forms of later pages, cut
// down to what the host drives.
class TestDdnsPage : public DevConfigDdnsPage
{
public:
    explicit TestDdnsPage(QWidget *parent) : DevConfigDdnsPage(parent)
    {
        // The form's test button, as the operator presses it.
        auto *test = new QPushButton(QStringLiteral("Test"), this);
        // ddnsWriteByCode() finds the button by this name. The real form used in
        // ddnsTestDoesNotWait() has a button of the same name.
        test->setObjectName(QStringLiteral("TestDDNSButton"));
        // The page has no layout, so the button gets a fixed size here; QTest::mouseClick() aims
        // at the centre of the widget and needs an area to hit.
        test->setGeometry(0, 0, 80, 24);
        connect(test, &QPushButton::clicked, this, &DevConfigDdnsPage::testDDNS);
    }
    // Empties the form but leaves the reference alone, so clearing a page that had values loaded
    // makes isParamChanged() true.
    void clearParam() override { form = TelvarDDNSParam(); }
    bool isDDNSEnabled() const override { return form.get_enable(); }
    // The one check this page makes is that the host name is not empty.
    // ddnsInvalidFormIsNotTheReference() uses it to get a form that the host may not send.
    bool verifyParam() const override { return !form.get_hostName().empty(); }
    void getDDNSParam(TelvarDDNSParam &out) const override { out = form; }
    void setOriginalParam(const TelvarDDNSParam &param) override { reference = param; }
    // Compares the whole record with the reference instead of keeping a flag, so an edit that is
    // put back by hand counts as no change.
    bool isParamChanged() const override { return !(form == reference); }
    void restoreParam() override { form = reference; }
    // An answer fills form and reference alike, which leaves a freshly read page without changes.
    // The answer is dereferenced at once and must not be null.
    void setDDNSParam(const TelvarGetDDNSResponseMessage *answer) override
    {
        form = answer->get_ddns();
        reference = form;
    }
    // Keeps just the number of providers. ddnsWriteByCode() waits for it to reach 2 as the sign
    // that the provider list has arrived.
    void setDDNSProviderList(const TelvarGetDDNSProviderResponseMessage *answer) override
    {
        providers = int(answer->get_providers().size());
    }
    // What the operator would have typed. It is public because the tests edit it directly in place
    // of input fields.
    TelvarDDNSParam form;
    // The last record read from the device or handed over by the host through setOriginalParam().
    // restoreParam() goes back to it when an edit is dropped.
    TelvarDDNSParam reference;
    int providers = 0;
};

// Like the DDNS page, it holds a form to edit and a reference to compare with, both public for the
// tests. The host supplies the records and decides when the reference moves.
class TestMultiObjectPage : public DevConfigMultiObjectPage
{
public:
    using DevConfigMultiObjectPage::DevConfigMultiObjectPage;
    void clearForm() override { form = ST_AIMultilObjectParam(); }
    // This and the next two hooks do nothing: the tests of this page need no ability, snapshot
    // mode or video window from it. faceDetectionDrawsInThePicturesPixels() draws on the host's
    // video window directly.
    void setAbility(int) override {}
    void setVideoWin(ConfigVideoWin *) override {}
    void setSnapshotModes(const ST_AIMultilObjectAbility &) override {}
    void setParam(const ST_AIMultilObjectParam &param) override { form = reference = param; }
    // Copies the form out in any case and returns -1 if it has no region, 0 otherwise. The "no
    // area drawn" row of faceDetectionWriteByCode_data() empties the regions to reach the -1.
    int getParam(ST_AIMultilObjectParam &out) const override
    {
        out = form;
        return form.get_regions().empty() ? -1 : 0;
    }
    // In spite of the name it takes a record: the one given becomes the new reference, and nothing
    // is handed back.
    void getOriginalParam(const ST_AIMultilObjectParam &param) override { reference = param; }
    // Equal smallest and largest face sizes pass; only a smallest size above the largest fails.
    bool verifyParam() const override { return form.get_faceMinPixel() <= form.get_faceMaxPixel(); }
    ST_AIMultilObjectParam form;
    ST_AIMultilObjectParam reference;
};

// Finds a descendant at any depth by object name and type. The result is null if either does not
// match, and most callers use it without a check, so a control renamed in a form shows up here as
// a crash, not as a failed comparison.
template<class T>
T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a test with a _data slot once
// per row. The encoding, motion, network card and OSD widget tests build their widget alone. The
// others call startSim() and openTab(), edit a control, apply through the host, wait with
// answered(), then check takeMessages() and read the device back. cleanup() takes everything down
// after each row, so a row starts with a new simulator and page.
class tst_ChannelTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Called by Qt Test after each test function and after each row of a data-driven one, also
    // when a check in it failed.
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
    void sensitivityBoxShowsItsValue();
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
    void copySummaryWaitsForTheTerminals();
    void faceBoxThresholdSteps_data();
    void faceBoxThresholdSteps();
    void faceBoxReadsAndWrites();
    void networkRowsByDhcp_data();
    void networkRowsByDhcp();
    void restoreHonoursKeepIp_data();
    void restoreHonoursKeepIp();
    void restartFailureShowsItsCode();
    void maintenanceDoesNotWait_data();
    void maintenanceDoesNotWait();
    void copyToEligibleDevices_data();
    void copyToEligibleDevices();
    void unfillableTabSaysWhy_data();
    void unfillableTabSaysWhy();
    void ddnsWriteByCode_data();
    void ddnsWriteByCode();
    void ddnsInvalidFormIsNotTheReference();
    void faceDetectionWriteByCode_data();
    void faceDetectionWriteByCode();
    void faceDetectionDrawsInThePicturesPixels();
    void osdRowKeysAndAddLimit();
    void osdItemListOnApply();
    void osdPercentAndPixels_data();
    void osdPercentAndPixels();
    void osdDragStaysInsideTheVideo();
    void osdResizeKeepsEdits();
    void osdLabelsStayInTheLetterboxedPicture();
    void osdFacePanelItems();
    void osdFacePanelValidator_data();
    void osdFacePanelValidator();
    void osdApplyAgainstTheDevice();
    void osdNameLabelShowsTheChannelsName();
    void refreshStaysOnTheTab();
    void osdCopyToOtherPanels();
    void writesDoNotWait_data();
    void writesDoNotWait();
    void networkReadDoesNotWait_data();
    void networkReadDoesNotWait();
    void faceBoxDoesNotWait();
    void ddnsTestDoesNotWait();

private:
    bool startSim();
    NODE nodeNamed(const QString &name) const;
    bool openTab(const QString &device, const QString &tab);
    // Goes through m_page, so it may be called only after startSim() has succeeded.
    FormConfigSetWidget *host() const { return m_page->area()->channelHost(); }
    // The next request of the class (any class: "*") is answered with code.
    void injectError(const QByteArray &op, int code);
    // Texts and kinds of the flow-down messages shown so far (taken away).
    QList<QPair<QString, int>> takeMessages();
    // Every request the context sent has been answered.
    static bool answered(const QObject *context)
    {
        // Pending requests are counted per context object, so the caller must name the one the
        // request was sent for. That is the host for encoding, motion, DDNS, OSD and face
        // detection, but the page itself for the face box and maintenance; asking the wrong object
        // would report "answered" at once.
        return KelvaneTest::waitUntil([context] { return ClientRequest::pendingCount(context) == 0; }, 15000);
    }

    // The simulator and the signed-in session. It has to live longer than m_page, whose widgets
    // talk to it; cleanup() keeps that order.
    std::unique_ptr<SimFixture> m_fixture;
    // Owned by this class and without a parent, so cleanup() deletes it. Null in tests that never
    // call startSim().
    DevConfigWidget *m_page = nullptr;
};

// Runs once before the first test. The registry of tab pages is shared by the whole run, so a test
// that swaps a page afterwards must put back the one provided here, as the scope guards in
// unfillableTabSaysWhy() and ddnsTestDoesNotWait() do.
void tst_ChannelTabs::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    devconfigtest::registerTabsWithoutPages();
    DevConfigTabs::instance().providePage(QStringLiteral("ddnswidget"),
                                          [](QWidget *parent) { return new TestDdnsPage(parent); });
    DevConfigTabs::instance().providePage(QStringLiteral("faceDetectionParamWidget"),
                                          [](QWidget *parent) { return new TestMultiObjectPage(parent); });
}

void tst_ChannelTabs::cleanup()
{
    // The widgets go first and the simulator last, so nothing on the page can still use the
    // session while it is taken down. Tests without a simulator get here with a null page and an
    // empty fixture, and both are accepted.
    if (m_page) {
        for (auto *dialog : m_page->findChildren<ZNMessageDialog *>())
            dialog->close();
        delete m_page;
        m_page = nullptr;
    }
    m_fixture.reset();
}

// Starts the simulator with the demo data, signs in and shows the page. It returns false at the
// first step that fails, with m_page still null if the start or the sign-in failed. Tests wrap it
// in QVERIFY, since host() and the other helpers cannot be used after a failure.
bool tst_ChannelTabs::startSim()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    if (!m_fixture->start())
        return false;
    if (!m_fixture->signIn())
        return false;
    m_page = new DevConfigWidget;
    // Previews are switched off before the page is shown, so no test depends on running video.
    m_page->area()->channelHost()->setPreviewsShown(false);
    m_page->resize(1400, 900);
    // The page has to be really on screen: several tests check isVisible() or send mouse clicks,
    // and both need an exposed window.
    m_page->show();
    return QTest::qWaitForWindowExposed(m_page)
           && KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000);
}

// Searches the device tree from its first top-level row through all levels for an exact name and
// takes the first hit. An unknown name gives a default NODE with a null object, which callers test
// before going on.
NODE tst_ChannelTabs::nodeNamed(const QString &name) const
{
    QStandardItemModel *model = m_page->tree()->treeView()->itemModel();
    const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? NODE() : found.first().data(ZNTreeView::NodeRole).value<NODE>();
}

// Opens a device on a tab as a double click in the tree would. It gives false for an unknown
// device, and also if the host ended up on another tab than the one asked for. A true result does
// not mean the tab's form is filled: its reads may still be running, which is why most tests wait
// with QTRY_VERIFY next.
bool tst_ChannelTabs::openTab(const QString &device, const QString &tab)
{
    const NODE node = nodeNamed(device);
    if (!node.object)
        return false;
    m_page->treeItemDoubleClickedSlot(node, tab);
    return KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000)
           && host()->tabWidget()->currentWidget()->objectName() == tab;
}

void tst_ChannelTabs::injectError(const QByteArray &op, int code)
{
    SimFault fault;
    fault.op = op;
    fault.kind = SimFault::ErrorCode;
    fault.value = code;
    // The fault is used up by one matching request, and the next one is answered normally.
    // unfillableTabSaysWhy() relies on this when it reads the same tab a second time.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
}

// Deleting each box as it is read means a later call reports only messages shown since. Tests
// therefore call it just before the step they check, to drop what opening the tab left behind.
QList<QPair<QString, int>> tst_ChannelTabs::takeMessages()
{
    QList<QPair<QString, int>> shown;
    // findChildren() returns a list of its own, so deleting the boxes inside the loop does not
    // disturb the iteration.
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        // The tests expect kind 1 with successes and 2 with most failures. The refusals of
        // maintenance and of the face box come with 3, and a refused network read with 1, so the
        // kind has to be checked per tab.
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
    // With a largest rate of 50 the list runs to 25 and then jumps: 1 to 25 are 25 entries, and 50
    // makes 26. The entry before the last is therefore 25, not 49.
    QTest::newRow("50 skips 26 to 49") << 1 << 50 << 26 << 50 << 25;
    // The gap belongs to the 50 case alone: with a largest rate of 30 the rates 26 to 30 are
    // offered as well.
    QTest::newRow("30 offers all") << 1 << 30 << 30 << 30 << 29;
    QTest::newRow("from 5 to 25") << 5 << 25 << 21 << 25 << 24;
    // The same jump with another start: 10 to 25 are 16 entries, and 50 makes 17.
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
    // The entry before the last is what shows the gap; count and ends alone could also fit a list
    // with other rates left out.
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
    // The new resolution allows intervals up to 50. The expected 32 fits a whole-number division
    // made first: 50 / 3 is 16, doubled 32, while 50 * 2 / 3 would give 33. The 30 entries are the
    // rates 1 to 30 of 1280x720.
    QTest::newRow("resolution with 50") << QStringLiteral("ResolutionBox") << QStringLiteral("1280x720") << 32 << 30;
    // H.265 offers 1920x1080 with at most 25 frames per second and an interval of at most 50, so
    // the size can stay while the rate list shrinks from 26 entries to 25.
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
    // Loading shows the record's own interval; the two-thirds default must not replace it until
    // the operator changes type or resolution.
    QCOMPARE(w.currentFrameInterval(), 50);
    auto *combo = w.findChild<QComboBox *>(box);
    // Setting the index from code emits the same currentIndexChanged signal as a choice by the
    // operator, so the widget's reaction is exercised too.
    combo->setCurrentIndex(combo->findText(choice));
    QCOMPARE(w.currentFrameInterval(), interval);
    QCOMPARE(child<QComboBox>(&w, "FpsComboBox")->count(), fpsCount);
    // The second sample of the rule: 100 / 3 is 33 in whole numbers, doubled 66.
    QCOMPARE(VideoCodeInfoWidget::defaultFrameInterval(100), 66);
}

void tst_ChannelTabs::bitRateClamp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // Values out of range move to the nearest limit of item(), here 32. The sensitivity box of the
    // motion panel behaves differently and goes back to its previous value.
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
    KelvaneTest::typeIntoField(edit, typed);
    QCOMPARE(edit->text(), QString::number(stored));
    QCOMPARE(w.editedRecord().get_bitRate(), stored);
    // No row ends at the loaded 4096, so a change is expected in all of them, also where the typed
    // text itself was unusable.
    QCOMPARE(w.isEncodeParamChanged(), stored != 4096);
}

void tst_ChannelTabs::changeDetectionPerEdit_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    // The values must differ from loadedChannel(): quality 6 against 4, interval 20 against 50,
    // rate 10 against 25, and so on. A row that repeated the loaded value would find no change and
    // fail.
    QTest::newRow("quality slider") << QStringLiteral("QualitySlider") << QStringLiteral("6");
    QTest::newRow("interval slider") << QStringLiteral("FrameIntervalSlider") << QStringLiteral("20");
    QTest::newRow("audio box alone") << QStringLiteral("AudioEncodeTypeBox") << QStringLiteral("AAC");
    // The level is listed by its translated name. Data functions run after initTestCase(), so the
    // test environment is set up by the time the text is looked up.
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
    // The control column names either a slider or a combo box. findChild() also checks the type,
    // so a combo box's name gives null here and the other branch takes over.
    if (auto *slider = w.findChild<QSlider *>(control)) {
        slider->setValue(value.toInt());
    } else {
        auto *box = w.findChild<QComboBox *>(control);
        // Checked first because findText() gives -1 for an unknown text, and index -1 would
        // deselect the box. That could itself count as a change and let a wrong row pass. The
        // message shows the number of entries and the first one.
        QVERIFY2(box->findText(value) >= 0, qPrintable(QString::number(box->count()) + box->itemText(0)));
        box->setCurrentIndex(box->findText(value));
    }
    QVERIFY(w.isEncodeParamChanged());
    // Emptying the controls keeps the records and so the change.
    w.clearControls();
    QVERIFY(w.isEncodeParamChanged());
    // Handing over a record again sets a new starting point, so the earlier edit no longer counts
    // although the controls are still empty.
    w.setEncodeChannel(loadedChannel());
    QVERIFY(!w.isEncodeParamChanged());
}

void tst_ChannelTabs::resolutionChoiceSurvivesTheRebuild()
{
    VideoCodeInfoWidget w;
    load(w);
    auto *box = child<QComboBox>(&w, "ResolutionBox");
    // Choosing a resolution makes the widget offer other frame rates and another interval. The
    // choice has to survive that update and reach the edited record as width and height.
    box->setCurrentIndex(box->findText(QStringLiteral("1280x720")));
    QCOMPARE(box->currentText(), QStringLiteral("1280x720"));
    QCOMPARE(w.editedRecord().get_resolutionWidth(), 1280);
    QCOMPARE(w.editedRecord().get_resolutionHeight(), 720);
    QMap<int, int> size;
    w.currentResolutionSize(size);
    // The size comes back as a map with a single entry, the width as key and the height as value.
    QCOMPARE(size, (QMap<int, int>{{1280, 720}}));
}

// A widget that was never loaded has empty lists. Reading it must give fixed values: -1 for the
// bit-rate type, 0 for level and audio type, and an untouched map for the size.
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
    // The accepted values run from 1 to 10. Anything else puts back the 5 loaded before and is not
    // moved to the nearest limit: 11 gives 5, not 10.
    QTest::newRow("inside") << QStringLiteral("7") << 7 << QStringLiteral("7");
    QTest::newRow("above") << QStringLiteral("11") << 5 << QStringLiteral("5");
    QTest::newRow("zero") << QStringLiteral("0") << 5 << QStringLiteral("5");
    QTest::newRow("letters") << QStringLiteral("ab") << 5 << QStringLiteral("5");
    QTest::newRow("upper edge") << QStringLiteral("10") << 10 << QStringLiteral("10");
}

void tst_ChannelTabs::sensitivityBoxShowsItsValue()
{
    DetectionParamConfig panel;
    panel.resize(600, 400);
    // Shown on screen so that the layout and the style have settled the real width of the box
    // before it is measured.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    TelvarGetVideoMotionResponseMessage answer;
    // 10 is the only two-digit value of the range and so the widest text the box has to show.
    answer.set_sensitivity(10);
    answer.set_alarmInterval(10);
    panel.showMotionParam(answer);
    auto *box = panel.findChild<QLineEdit *>(QStringLiteral("SensitivityValue"));
    QCOMPARE(box->text(), QStringLiteral("10"));
    // The whole value fits the box: nothing scrolled out of sight.
    QStyleOptionFrame option;
    option.initFrom(box);
    // Asks the style for the area inside the frame, since the box's own width includes borders the
    // text cannot use. The check below wants the text's width and 4 pixels more to fit in it.
    const QRect text = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) + 4 <= text.width(),
             qPrintable(QStringLiteral("%1 px of text in %2 px").arg(box->fontMetrics().horizontalAdvance(box->text())).arg(text.width())));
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
    // The typed text has to reach three places that must agree afterwards: the slider, the box's
    // own text and the value read back for the write.
    KelvaneTest::typeIntoField(edit, typed);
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
    // Texts carry hours and minutes only, so seconds are lost on the way back: 86399 becomes
    // "23-59", and 23 * 3600 + 59 * 60 is 86340.
    QTest::newRow("last second") << 86399 << QStringLiteral("23-59") << 86340;
    QTest::newRow("half past eight") << 30600 << QStringLiteral("08-30") << 30600;
    // 63959 is 17 hours, 45 minutes and 59 seconds. The text keeps 17-45, which reads back as
    // 63900; the seconds are dropped, not rounded up to 17-46.
    QTest::newRow("seconds drop") << 63959 << QStringLiteral("17-45") << 63900;
}

void tst_ChannelTabs::scheduleTextsAtTheDayEdges()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QFETCH(int, back);
    const std::string written = MotionTabHost::scheduleText(seconds);
    QCOMPARE(QString::fromStdString(written), text);
    QCOMPARE(MotionTabHost::scheduleSeconds(written), back);
}

void tst_ChannelTabs::schedulePopupStartsFromTheStoredSchedule()
{
    DetectionParamConfig panel;
    ScheduleTimeParam stored;
    // The second and third numbers of a period are its start and end in seconds of the day: 30600
    // is 08:30 and 63900 is 17:45.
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
    // Opening the popup again must leave one popup on the panel, filled from the stored schedule,
    // and the period added above without saving must be gone.
    button->click();
    QCOMPARE(panel.findChildren<ScheduleTimeWidget *>().size(), 1);
    panel.getMotionSchedule(got);
    // Closing or reopening without a save must not touch the stored schedule.
    QCOMPARE(got, stored);
    // Saving in the popup makes its schedule the stored one.
    panel.schedulePopup()->addPeriod(ScheduleTime{3, 0, 3600});
    // The popup is asked for again and the earlier pointer is not used, because the second click
    // may have replaced the widget it pointed to.
    child<QPushButton>(panel.schedulePopup(), "saveScheduleButton")->click();
    panel.getMotionSchedule(got);
    // Two stored periods and one saved make 3. A count of 4 would mean that the unsaved period of
    // the first popup had come along.
    QCOMPARE(got.getScheduleTimeList().size(), 3);
    QSignalSpy cleared(&panel, &DetectionParamConfig::signal_ClearArea);
    // The panel does not hold the drawn area itself; it only asks for clearing by signal.
    // motionCellsAndScheduleRoundTrip() checks that the video window follows.
    child<QPushButton>(&panel, "ClearAreaButton")->click();
    QCOMPARE(cleared.count(), 1);
}

// ---- the frame ----

void tst_ChannelTabs::applyAndPromptsFollowTheHooks()
{
    // The tab host alone, without a simulator: the hooks set below replace what the tabs would do,
    // and each call leaves a line in a list.
    FormConfigSetWidget tabs;
    // The encoding page scrolls up and down only.
    auto *encoding = tabs.findChild<QWidget *>(QStringLiteral("VideoCodeTab"))
                             ->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QVERIFY(encoding);
    QCOMPARE(encoding->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(encoding->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QStringList calls;
    // Makes hooks that note their name when called. The found argument is what askSave returns:
    // true says that this tab has opened a prompt, and the host must then stop asking.
    auto hooks = [&calls](const QString &name, bool found) {
        FormConfigSetWidget::TabHooks h;
        h.apply = [&calls, name] { calls << name + QStringLiteral(" apply"); };
        h.askSave = [&calls, name, found] {
            calls << name + QStringLiteral(" ask");
            return found;
        };
        return h;
    };
    // The first argument is the tab key, not the position of the tab. Encoding answers false, so
    // the host goes on to picture, which answers true; DDNS with key 4 would answer true as well
    // but must never be reached.
    tabs.setTabHooks(0, hooks(QStringLiteral("encoding"), false));
    tabs.setTabHooks(1, hooks(QStringLiteral("picture"), true));
    tabs.setTabHooks(4, hooks(QStringLiteral("ddns"), true));
    QWidget *picture = tabs.findChild<QWidget *>(QStringLiteral("PictureTab"));
    tabs.tabWidget()->setCurrentWidget(picture);
    // At most one prompt opens, asked in tab-key order.
    QCOMPARE(calls, (QStringList{QStringLiteral("encoding ask"), QStringLiteral("picture ask")}));
    calls.clear();
    tabs.applyChangeSlot(false);
    // Apply reaches the hook of the current tab only, so the encoding and DDNS hooks stay silent.
    QCOMPARE(calls, QStringList{QStringLiteral("picture apply")});
    calls.clear();
    // A tab with neither hook nor page applies nothing.
    tabs.tabWidget()->blockSignals(true);
    // Signals are blocked during this switch because leaving the picture tab would otherwise ask
    // the hooks again and fill the list.
    tabs.tabWidget()->setCurrentWidget(tabs.findChild<QWidget *>(QStringLiteral("SystemMaintenanceTab")));
    tabs.tabWidget()->blockSignals(false);
    tabs.applyChangeSlot(false);
    QVERIFY(calls.isEmpty());
    // Factory restore is offered only while the current tab has a hook for it. The maintenance tab
    // has none yet; setting one for key 16 turns the answer to true.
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
    // Stream 0 is the first encode channel the host holds, the one read back with front() below;
    // stream 1 must stay untouched by this write.
    VideoCodeInfoWidget *main = host()->encodingHost()->streamWidget(0);
    // openTab() returns before the device has answered, so the test waits until the resolution
    // list is there.
    QTRY_VERIFY(child<QComboBox>(main, "ResolutionBox")->count() > 0);
    QCOMPARE(child<QComboBox>(main, "ResolutionBox")->currentText(), QStringLiteral("1920x1080"));
    auto *quality = child<QSlider>(main, "QualitySlider");
    // Picks a value other than the loaded one whatever that is: 6 becomes 5, anything else becomes
    // 6. Setting the value already shown would change nothing.
    quality->setValue(quality->value() == 6 ? 5 : 6);
    const int wanted = quality->value();
    auto *resolution = child<QComboBox>(main, "ResolutionBox");
    resolution->setCurrentIndex(resolution->findText(QStringLiteral("1280x720")));
    QVERIFY(main->isEncodeParamChanged());
    // Messages left from opening the tab are dropped here so that the count of one below covers
    // the apply alone.
    takeMessages();
    host()->applyChangeSlot(false);
    QVERIFY(answered(host()));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().second == 1, qPrintable(shown.first().first));
    // After an accepted write the sent record becomes the reference, so leaving the tab must not
    // ask to save it again.
    QVERIFY(!main->isEncodeParamChanged());
    QVERIFY(!host()->encodingHost()->streamWidget(1)->isEncodeParamChanged());
    // Read again: the device holds the write.
    host()->tabWidget()->setCurrentIndex(host()->tabWidget()->indexOf(host()->findChild<QWidget *>(QStringLiteral("OSDTab"))));
    // Coming back to the tab makes the host read the device again. The values checked below then
    // come from the simulator's store and not from the controls.
    host()->tabWidget()->setCurrentIndex(host()->tabWidget()->indexOf(host()->findChild<QWidget *>(QStringLiteral("VideoCodeTab"))));
    QTRY_COMPARE(host()->encodingHost()->encodeChannels().front().get_resolutionWidth(), 1280);
    QCOMPARE(host()->encodingHost()->encodeChannels().front().get_quality(), wanted);
    QTRY_COMPARE(child<QComboBox>(main, "ResolutionBox")->currentText(), QStringLiteral("1280x720"));
}

void tst_ChannelTabs::refusedEncodingKeepsTheChange()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab")));
    VideoCodeInfoWidget *main = host()->encodingHost()->streamWidget(0);
    QTRY_VERIFY(child<QComboBox>(main, "ResolutionBox")->count() > 0);
    // The loaded interval is 50, so 20 is an edit. The host's record must still say 50 after the
    // refusal, while the slider keeps 20.
    child<QSlider>(main, "FrameIntervalSlider")->setValue(20);
    injectError("TelvarSetVideoEncodeParamRequestMessage", -12);
    takeMessages();
    host()->applyChangeSlot(false);
    QVERIFY(answered(host()));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, 2);
    // The wording of the refusal is left open here and only the success text is ruled out;
    // writesDoNotWait() checks the exact text.
    QVERIFY(shown.first().first != AppLanguageTr::translate("TK_ModifySuccess"));
    // The operator's edit stays in the controls and still counts as a change, so it can be
    // corrected and applied again without typing it anew.
    QVERIFY(main->isEncodeParamChanged());
    QCOMPARE(main->currentFrameInterval(), 20);
    QCOMPARE(host()->encodingHost()->encodeChannels().front().get_frameInterval(), 50);
}

void tst_ChannelTabs::leavingEditedEncodingAsksOnce()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab")));
    VideoCodeInfoWidget *sub = host()->encodingHost()->streamWidget(1);
    QTRY_VERIFY(child<QComboBox>(sub, "ResolutionBox")->count() > 0);
    // The edit is made in the second stream on purpose: the question must come up for any edited
    // stream, not just for the first.
    child<QSlider>(sub, "QualitySlider")->setValue(1);
    QVERIFY(sub->isEncodeParamChanged());
    auto *tabs = host()->tabWidget();
    tabs->setCurrentIndex(tabs->indexOf(host()->findChild<QWidget *>(QStringLiteral("MoveDetectionTab"))));
    QList<ZNMessageDialog *> open;
    // Dialogs may exist without being shown, so only the visible ones count as open questions.
    for (auto *d : host()->findChildren<ZNMessageDialog *>()) {
        if (d->isVisible())
            open << d;
    }
    QCOMPARE(open.size(), 1);
    // Cancelling puts the loaded values back.
    QVERIFY(KelvaneTest::cancelDialog(open.first()));
    QVERIFY(!sub->isEncodeParamChanged());
    // Cancel brings back the value the host read from the device.
    QCOMPARE(sub->currentQuality(), host()->encodingHost()->encodeChannels().at(1).get_quality());
}

void tst_ChannelTabs::motionCellsAndScheduleRoundTrip()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("MoveDetectionTab")));
    QTRY_VERIFY(host()->motionHost()->param());
    DetectionParamConfig *panel = host()->motionHost()->panel();
    // The demo camera starts with sensitivity 5, so the 9 typed below is a change that can be
    // recognised when the tab is read again.
    QCOMPARE(panel->currentSensitivity(), 5);
    ScheduleTimeParam schedule;
    panel->getMotionSchedule(schedule);
    QCOMPARE(schedule.getScheduleTimeList().first(), (ScheduleTime{1, 30600, 63900}));
    // The first period ends in the last second of the day. It is sent as text without seconds, so
    // it comes back as "23-59".
    schedule.setScheduleTimeList({ScheduleTime{6, 0, 86399}, ScheduleTime{2, 3600, 7200}});
    panel->setMotionSchedule(schedule);
    host()->motionHost()->video()->setCellNoList({0, 21, 395});
    // Cells, schedule and sensitivity are changed together, because one apply sends them in a
    // single record. The panel supplies the schedule and the sensitivity, the video window the
    // cells.
    KelvaneTest::typeIntoField(child<QLineEdit>(panel, "SensitivityValue"), QStringLiteral("9"));
    takeMessages();
    host()->applyChangeSlot(false);
    QVERIFY(answered(host()));
    QCOMPARE(takeMessages().value(0).second, 1);
    auto *tabs = host()->tabWidget();
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(tabs->indexOf(host()->findChild<QWidget *>(QStringLiteral("MoveDetectionTab"))));
    // Waiting for a non-null record alone would not do: the one read before may still be there.
    // The 9 shows that the new answer has come.
    QTRY_VERIFY(host()->motionHost()->param() && host()->motionHost()->param()->get_sensitivity() == 9);
    QCOMPARE(host()->motionHost()->param()->get_cellNo(), (std::vector<int>{0, 21, 395}));
    QCOMPARE(host()->motionHost()->param()->get().front().get_startTime(), std::string("00-00"));
    QCOMPARE(host()->motionHost()->param()->get().front().get_endTime(), std::string("23-59"));
    std::vector<int> cells;
    // The read cells have to reach the picture as well, not just the host's record.
    host()->motionHost()->video()->getCellNoList(cells);
    QCOMPARE(cells, (std::vector<int>{0, 21, 395}));
    // Clear area empties the drawn area.
    child<QPushButton>(panel, "ClearAreaButton")->click();
    host()->motionHost()->video()->getCellNoList(cells);
    QVERIFY(cells.empty());
}

void tst_ChannelTabs::refusedMotionShowsFailure()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("MoveDetectionTab")));
    QTRY_VERIFY(host()->motionHost()->param());
    // A period that ends before it starts is refused by the device.
    ScheduleTimeParam schedule;
    schedule.setScheduleTimeList({ScheduleTime{1, 7200, 3600}});
    host()->motionHost()->panel()->setMotionSchedule(schedule);
    takeMessages();
    host()->applyChangeSlot(false);
    QVERIFY(answered(host()));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    // For the motion tab a refusal is told with the general failure text, without the code.
    QCOMPARE(shown.first(), qMakePair(AppLanguageTr::translate("TK_Fail"), 2));
}

void tst_ChannelTabs::copySummaryNamesSkippedAndRefused()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab")));
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    QVERIFY(devices.size() >= 3);
    // Three devices of the demo data stand for the three outcomes. No request leaves for them,
    // since the hook below answers in place of the encoding tab.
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
    // Replaces the hooks of tab key 0, so slot_saveCopyTo() calls this function once per chosen
    // device.
    host()->setTabHooks(0, copy);
    takeMessages();
    host()->slot_saveCopyTo(0, {written, skipped, refused});
    // The targets are handled in the order they were given.
    QCOMPARE(order, (QList<int>{written, skipped, refused}));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    // One skipped or refused target is enough to make the whole summary a failure, although the
    // first device was written.
    QCOMPARE(shown.first().second, 2);
    QVERIFY(shown.first().first.contains(QString::fromStdString(devices[1].get_device_name())));
    QVERIFY(shown.first().first.contains(QString::fromStdString(devices[2].get_device_name())));
    QVERIFY(!shown.first().first.contains(QString::fromStdString(devices[0].get_device_name()) + QLatin1Char(',')));
    // All written: no summary.
    host()->slot_saveCopyTo(0, {written});
    QVERIFY(takeMessages().isEmpty());
}

// A face-panel tab's write leaves at once; the copy is told in one notice
// once every terminal has answered, each refusing one named with its reason.
void tst_ChannelTabs::copySummaryWaitsForTheTerminals()
{
    const QString name = QStringLiteral("CaptureConfigTabWidget");
    // This page is provided for this test alone. The guard withdraws it at the end, also when a
    // QVERIFY leaves the function early, so later tests see the registry as initTestCase() set it
    // up.
    DevConfigTabs::instance().providePage(name, [](QWidget *parent) { return new CaptureConfig(parent); });
    const auto unprovide = qScopeGuard([name] { DevConfigTabs::instance().providePage(name, nullptr); });
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Office Turnstile B"), QStringLiteral("CaptureConfigTab")));
    auto *page = host()->findChild<DevConfigTabPage *>(QStringLiteral("CaptureConfigTabWidget"));
    QVERIFY(page);
    // The page reads its terminal when it opens; the test lets that finish so that later waits
    // cover the copy alone.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(page), 0, 10000);
    // Ticks the terminals in the copy dialog opened from the page's own
    // button, clicks OK and waits for every answer.
    const auto copyTo = [&](const QStringList &names) {
        auto *button = m_page->area()->findChild<QPushButton *>(QStringLiteral("CopyToButton"));
        if (!button || !button->isVisible())
            return false;
        button->click();
        ZNCopyToDialog *dialog = host()->copyDialog();
        // The dialog asks the candidates for their sub-type after it opens and then removes those
        // without this tab. Ticking before that is finished could hit a terminal that is about to
        // disappear.
        if (!dialog || !KelvaneTest::waitUntil([dialog] { return dialog->isVisible() && dialog->candidatesAsked(); }, 10000))
            return false;
        QStandardItemModel *model = dialog->treeView()->itemModel();
        for (const QString &terminal : names) {
            const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, terminal, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
            // A terminal that is not offered ends the function with false and leaves the dialog
            // open, which is why the first use below has to close it.
            if (found.isEmpty() || !model->itemFromIndex(found.first())->isCheckable())
                return false;
            model->itemFromIndex(found.first())->setCheckState(Qt::Checked);
        }
        // Dropped right before OK, so that what is collected afterwards belongs to this copy.
        takeMessages();
        child<QPushButton>(dialog, "pushButtonOK")->click();
        return !dialog->isVisible() && answered(page);
    };
    // The terminal of sub-type 12 (no capture tab) is not offered, once it
    // told its sub-type; the offline one cannot tell and stays.
    QVERIFY(!copyTo({QStringLiteral("Lobby Temperature Panel")}));
    QCOMPARE(child<QLabel>(host()->copyDialog(), "labelOptionalValue")->text(), QStringLiteral("2"));
    host()->copyDialog()->close();
    // The offline terminal refuses; the other terminal of sub-type 13 takes it.
    QVERIFY(copyTo({QStringLiteral("Office Turnstile D"), QStringLiteral("Dock Turnstile")}));
    QList<QPair<QString, int>> shown;
    // The notice may follow a little after the last answer, so the test polls. takeMessages()
    // removes what it returns, and the results are therefore added up over the rounds.
    QVERIFY(KelvaneTest::waitUntil([&] {
        shown += takeMessages();
        return !shown.isEmpty();
    }, 15000));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, 2);
    const QString summary = shown.first().first;
    QVERIFY2(summary.startsWith(AppLanguageTr::translate("TK_CopyRefused")), qPrintable(summary));
    // A refusing terminal is listed with its name and, in brackets, the text of its own error,
    // here the one for a device that cannot be reached.
    QVERIFY2(summary.contains(QStringLiteral("Dock Turnstile (")
                              + ClientRequestError(int(TelvarError::DeviceUnreachable)).text() + QLatin1Char(')')),
             qPrintable(summary));
    QVERIFY2(!summary.contains(QStringLiteral("Lobby Temperature Panel")), qPrintable(summary));
    QVERIFY(!summary.contains(QStringLiteral("Office Turnstile D")));
    // A copy every target takes is one success.
    QVERIFY(copyTo({QStringLiteral("Office Turnstile D")}));
    shown.clear();
    QVERIFY(KelvaneTest::waitUntil([&] {
        shown += takeMessages();
        return !shown.isEmpty();
    }, 15000));
    QCOMPARE(shown, (QList<QPair<QString, int>>{{AppLanguageTr::translate("TK_ModifySuccess"), 1}}));
}

// ---- face-box algorithm ----

void tst_ChannelTabs::faceBoxThresholdSteps_data()
{
    QTest::addColumn<int>("step");
    // Covers the whole slider: steps 0 to 10 stand for thresholds 0.0 to 1.0.
    for (int step = 0; step <= 10; ++step)
        QTest::newRow(qPrintable(QString::number(step))) << step;
}

// Every slider step survives the trip through the single-precision wire
// value and back.
void tst_ChannelTabs::faceBoxThresholdSteps()
{
    QFETCH(int, step);
    const float wire = FaceAlgorithmCfgWidget::threshold(step);
    QCOMPARE(wire, float(step * 0.1));
    // The way back has to round. In single precision 0.7 is stored as about 0.69999999, and
    // cutting off after multiplying by ten could give 6 where 7 was set.
    QCOMPARE(FaceAlgorithmCfgWidget::sliderValue(wire), step);
}

void tst_ChannelTabs::faceBoxReadsAndWrites()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Office Analysis Box"), QStringLiteral("FaceAlgorithmTab")));
    auto *page = host()->findChild<FaceAlgorithmCfgWidget *>();
    auto *confidence = child<QSlider>(page, "horizontalSliderZhixindu");
    auto *quality = child<QSlider>(page, "horizontalSliderQuality");
    QVERIFY(answered(page));
    // The demo box holds 0.8 and 0.6, shown as steps 8 and 6; the label beside the slider shows
    // the threshold, not the step.
    QCOMPARE(confidence->value(), 8);
    QCOMPARE(quality->value(), 6);
    QCOMPARE(child<QLabel>(page, "qualityTip")->text(), QStringLiteral("0.6"));
    confidence->setValue(3);
    quality->setValue(10);
    host()->applyChangeSlot(false);
    QVERIFY(answered(page));
    // Stays -1 if the loop below finds no stored row. The check after the loop then fails, so the
    // comparisons inside cannot be skipped unnoticed.
    int deviceId = -1;
    m_fixture->sim().runTables([&](SimTables &store) {
        for (const SimDeviceParam &p : store.table<SimDeviceParam>(simcollection::kDeviceParam).select(
                     [](const SimDeviceParam &p) { return p.get_group() == "face_box"; })) {
            const QCborMap values = QCborValue::fromCbor(p.get_values()).toMap();
            // The store keeps a double, so it is brought down to float before the comparison with
            // 0.3f; as doubles the two would differ in the last digits.
            QCOMPARE(float(values.value(QStringLiteral("confidence")).toDouble()), 0.3f);
            QCOMPARE(float(values.value(QStringLiteral("quality")).toDouble()), 1.0f);
            deviceId = p.get_device_id();
        }
    });
    QVERIFY(deviceId > 0);
    // A value beyond the range read back pins the slider at its end; the
    // device refuses to take one.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimDeviceParam>(simcollection::kDeviceParam);
        // Works on a copy of the row and writes it back with update(), putting a record into the
        // store that the normal write would not accept.
        SimDeviceParam p = *table.findFirst([](const SimDeviceParam &p) { return p.get_group() == "face_box"; });
        QCborMap values;
        values.insert(QStringLiteral("confidence"), 1.5);
        values.insert(QStringLiteral("quality"), 0.0);
        p.set_values(values.toCborValue().toCbor());
        table.update(p);
    });
    // Moved away from the top first, so that a slider at 10 afterwards can only come from the new
    // reading.
    confidence->setValue(0);
    takeMessages();
    std::vector<TelvarChannel> channels;
    QVERIFY(SessionDevices::getChannelsByDeviceId(deviceId, channels));
    // Makes the page read again directly, without going through the tree. 1.5 would be step 15 and
    // is held at 10; 0.0 gives 0.
    page->updateConfigParm(SessionDevices::getChannelById(channels.front().get_id()));
    QVERIFY(answered(page));
    QCOMPARE(confidence->value(), 10);
    QCOMPARE(quality->value(), 0);
    TelvarSetFaceBoxAnithmeticParamsRequestMessage write;
    const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
    ST_MsgChannelUidInfo target;
    target.set_cmu_id(std::to_string(device->get_cmu_id()));
    target.set_device_id(deviceId);
    write.setDeviceInfo(target);
    write.set_confidence(1.5f);
    TelvarSetFaceBoxAnithmeticParamsResponseMessage refused;
    // Sent past the form, because the slider cannot produce 1.5. This call waits for its answer
    // and reports failure by returning false, with the code left in the manager.
    QVERIFY(!DAXClientDeviceParamManager::instance()->setFaceBoxAnithmeticParam(write, refused));
    QCOMPARE(DAXClientDeviceParamManager::instance()->getLastErrorCode(), -8);
}

// ---- network card ----

void tst_ChannelTabs::networkRowsByDhcp_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("protocolShown");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    // Protocol 2 is shown as IPv6. With DHCP on, the row of the assigned address replaces the
    // three rows for a fixed one.
    QTest::newRow("DHCP on") << true << 2 << QStringLiteral("IPv6") << QStringList{QStringLiteral("DhcpIp")}
                             << QStringList{QStringLiteral("IpAddress"), QStringLiteral("Mask"), QStringLiteral("Gateway")};
    // A protocol number the page does not know falls back to IPv4 in the box.
    QTest::newRow("DHCP off, unknown protocol") << false << 3 << QStringLiteral("IPv4")
                                                << QStringList{QStringLiteral("IpAddress"), QStringLiteral("Mask"), QStringLiteral("Gateway")}
                                                << QStringList{QStringLiteral("DhcpIp")};
}

void tst_ChannelTabs::networkRowsByDhcp()
{
    QFETCH(bool, dhcp);
    QFETCH(int, protocol);
    QFETCH(QString, protocolShown);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    networkWidget page;
    TelvarHostNetwork card;
    card.set_dhcp(dhcp);
    card.set_ip("192.168.1.20");
    card.set_mask("255.255.255.0");
    card.set_gateway("192.168.1.1");
    card.set_dns1("8.8.8.8");
    card.set_ipProtocol(protocol);
    page.setNetworkCardName(QStringLiteral("eth0"));
    page.setNetworkParam(card, 1500);
    QCOMPARE(child<QComboBox>(&page, "IpProtocolBox")->currentText(), protocolShown);
    QCOMPARE(child<QCheckBox>(&page, "DHCP")->isChecked(), dhcp);
    // isHidden() is used because the page itself is never shown: isVisible() would be false for
    // every row, whereas isHidden() tells which rows the page has switched off.
    for (const QString &name : shown)
        QVERIFY2(!page.findChild<QLineEdit *>(name)->isHidden(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(page.findChild<QLineEdit *>(name)->isHidden(), qPrintable(name));
    // Hidden rows still hold the card's values.
    QCOMPARE(child<QLineEdit>(&page, "IpAddress")->text(), QStringLiteral("192.168.1.20"));
    QCOMPARE(child<QLineEdit>(&page, "Mask")->text(), QStringLiteral("255.255.255.0"));
    QCOMPARE(child<QLineEdit>(&page, "Mtu")->text(), QStringLiteral("1500"));
    // The address assigned by DHCP is for display and cannot be edited, whichever rows are shown.
    QVERIFY(!child<QLineEdit>(&page, "DhcpIp")->isEnabled());
    // The operator's click only changes the rows shown.
    child<QCheckBox>(&page, "DHCP")->click();
    // After the click the switch has the opposite state, so the DHCP row is hidden exactly when
    // DHCP was on before.
    QCOMPARE(child<QLineEdit>(&page, "DhcpIp")->isHidden(), dhcp);
    // The record keeps the value read from the device. The click alone is not yet a change of the
    // card.
    QCOMPARE(page.currentRecord().get_dhcp(), dhcp);
}

// ---- maintenance ----

void tst_ChannelTabs::restoreHonoursKeepIp_data()
{
    QTest::addColumn<bool>("keepIp");
    QTest::newRow("keep the network") << true;
    QTest::newRow("restore it too") << false;
}

void tst_ChannelTabs::restoreHonoursKeepIp()
{
    QFETCH(bool, keepIp);
    QVERIFY(startSim());
    // A camera whose demo data stores no group of its own.
    QVERIFY(openTab(QStringLiteral("Gate Exit"), QStringLiteral("SystemMaintenanceTab")));
    auto *page = host()->findChild<SystemMaintenance *>();
    const int deviceId = page->target().get_device_id();
    QVERIFY(deviceId > 0);
    // A stored motion group and a stored network group.
    QVERIFY(openTab(QStringLiteral("Gate Exit"), QStringLiteral("MoveDetectionTab")));
    QTRY_VERIFY(host()->motionHost()->param());
    // Applied without an edit: writing the values just read is enough to make the device store a
    // motion group of its own.
    host()->applyChangeSlot(false);
    // The network group is put into the store directly, since this test needs its presence and not
    // a write through the network tab.
    m_fixture->sim().runTables([&](SimTables &store) {
        SimDeviceParam network;
        network.set_device_id(deviceId);
        network.set_channel_id(-1);
        network.set_group("network");
        QCborMap values;
        values.insert(QStringLiteral("mtu"), 1400);
        network.set_values(values.toCborValue().toCbor());
        store.table<SimDeviceParam>(simcollection::kDeviceParam).insert(network);
    });
    // Lists the names of the camera's stored groups. They are sorted because the comparison should
    // not depend on the order of the rows in the table.
    auto groups = [&] {
        QStringList g;
        m_fixture->sim().runTables([&](SimTables &store) {
            for (const SimDeviceParam &p : store.table<SimDeviceParam>(simcollection::kDeviceParam).select(
                         [&](const SimDeviceParam &p) { return p.get_device_id() == deviceId; }))
                g << QString::fromStdString(p.get_group());
        });
        g.sort();
        return g;
    };
    // Beside the demo's counting line of the camera.
    QCOMPARE(groups(), (QStringList{QStringLiteral("analysis_human_count"), QStringLiteral("motion"),
                                    QStringLiteral("network")}));
    QVERIFY(openTab(QStringLiteral("Gate Exit"), QStringLiteral("SystemMaintenanceTab")));
    auto *keep = child<QCheckBox>(page, "checkBoxKeepSetIPAddress");
    // Keeping the network settings is the default, so a restore cannot cut off the device unless
    // the operator unticks the box.
    QVERIFY(keep->isChecked());
    keep->setChecked(keepIp);
    // Restart, cancelled, then restore, confirmed: only the restore runs.
    child<QPushButton>(page, "pushButtonRestart")->click();
    // Cancelling the restart must leave nothing behind that the next confirmation would trigger: a
    // single message, the one for the restore, is expected below.
    QVERIFY(KelvaneTest::cancelDialog(page->confirmDialog()));
    child<QPushButton>(page, "pushButtonRestore")->click();
    takeMessages();
    QVERIFY(KelvaneTest::confirmDialog(page->confirmDialog()));
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(page) == 0; }));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first(), qMakePair(AppLanguageTr::translate("TK_RestoreDeviceSuccess"), 1));
    // With the box ticked only the network group survives. Without it nothing is left, not even
    // the counting line that came with the demo data.
    QCOMPARE(groups(), keepIp ? QStringList{QStringLiteral("network")} : QStringList());
    // The box is ticked again after the restore, also in the row that had cleared it.
    QVERIFY(keep->isChecked());
}

void tst_ChannelTabs::restartFailureShowsItsCode()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("SystemMaintenanceTab")));
    auto *page = host()->findChild<SystemMaintenance *>();
    child<QPushButton>(page, "pushButtonRestart")->click();
    takeMessages();
    QVERIFY(KelvaneTest::confirmDialog(page->confirmDialog()));
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(page) == 0; }));
    QCOMPARE(takeMessages().value(0), qMakePair(AppLanguageTr::translate("TK_RestartDeviceSuccess"), 1));
    // The device goes offline meanwhile: its result carries the code.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        // The state is changed in the simulator's own table, so the client still offers the
        // restart and learns of the failure from the answer.
        TelvarDevice d = *devices.find(page->target().get_device_id());
        d.set_device_state(3);
        devices.update(d);
    });
    child<QPushButton>(page, "pushButtonRestart")->click();
    QVERIFY(KelvaneTest::confirmDialog(page->confirmDialog()));
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(page) == 0; }));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, 2);
    // The message has to carry the number of the error, so that the operator can report it.
    QVERIFY(shown.first().first.contains(QStringLiteral("-6010")));
}

void tst_ChannelTabs::maintenanceDoesNotWait_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("success");
    // Restart and restore share one pattern, so the rows differ only in the request that is
    // delayed or refused, the button and the success text.
    QTest::newRow("restart") << QByteArray("TelvarRestartDeviceRequestMessage") << "pushButtonRestart"
                             << AppLanguageTr::translate("TK_RestartDeviceSuccess");
    QTest::newRow("restore") << QByteArray("TelvarRestoreDeviceRequestMessage") << "pushButtonRestore"
                             << AppLanguageTr::translate("TK_RestoreDeviceSuccess");
}

// Late: the confirmation returns at once with the button off, a second
// confirmation sends nothing, the answer shows the result. Refused: the
// server's text, and the button works again.
void tst_ChannelTabs::maintenanceDoesNotWait()
{
    QFETCH(QByteArray, op);
    QFETCH(QString, button);
    QFETCH(QString, success);
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("SystemMaintenanceTab")));
    auto *page = host()->findChild<SystemMaintenance *>();
    auto *sender = page->findChild<QPushButton *>(button);
    // The delay keeps the answer away long enough to look at the state in between: request
    // pending, button off, no message.
    m_fixture->sim().injectFault({op, SimFault::Delay, 400, 1});
    sender->click();
    takeMessages();
    QVERIFY(KelvaneTest::confirmDialog(page->confirmDialog()));
    // Checked right after the confirmation returned. A call that waited for the device would
    // already have no request pending.
    QCOMPARE(ClientRequest::pendingCount(page), 1);
    QVERIFY(!sender->isEnabled());
    // A second confirmation while the first is in flight (the dialog is
    // gone, so no click can give one) sends nothing more.
    Q_EMIT page->confirmDialog()->signalConfirmed();
    QCOMPARE(ClientRequest::pendingCount(page), 1);
    QVERIFY(takeMessages().isEmpty());
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(page) == 0; }));
    // The whole list is compared, so a second message from the extra confirmation would fail the
    // test as well.
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{qMakePair(success, 1)}));
    QVERIFY(sender->isEnabled());

    injectError(op, -12);
    sender->click();
    QVERIFY(KelvaneTest::confirmDialog(page->confirmDialog()));
    QVERIFY(!sender->isEnabled());
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(page) == 0; }));
    // A refusal is shown with the text of its code and kind 3, not with the kind 2 that the apply
    // of other tabs uses.
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{qMakePair(ClientRequestError(-12).text(), 3)}));
    QVERIFY(sender->isEnabled());
}

// ---- copy-to ----

void tst_ChannelTabs::copyToEligibleDevices_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QStringList>("eligible");
    QTest::addColumn<QStringList>("notEligible");
    // The lobby panel is of the same type and protocol, but its sub-type's
    // tabs have no OSD.
    QTest::newRow("face panel, same type and protocol, a tab set with OSD")
            << QStringLiteral("Office Turnstile B")
            << QStringList{QStringLiteral("Dock Turnstile"), QStringLiteral("Office Turnstile D")}
            << QStringList{QStringLiteral("Office Turnstile A"), QStringLiteral("Office Turnstile B"),
                           QStringLiteral("Gate Entrance"), QStringLiteral("Lobby Temperature Panel")};
    QTest::newRow("the only one of its type")
            << QStringLiteral("Office Turnstile A") << QStringList()
            << QStringList{QStringLiteral("Office Turnstile B"), QStringLiteral("Dock Turnstile"),
                           QStringLiteral("Office Turnstile C")};
}

void tst_ChannelTabs::copyToEligibleDevices()
{
    QFETCH(QString, configured);
    QFETCH(QStringList, eligible);
    QFETCH(QStringList, notEligible);
    QVERIFY(startSim());
    TelvarDevice *device = nullptr;
    // Maps device names to ids, because the rows name devices while the dialog works with ids.
    QHash<QString, int> ids;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        ids.insert(QString::fromStdString(d.get_device_name()), d.get_id());
        if (QString::fromStdString(d.get_device_name()) == configured)
            device = SessionDevices::getDevicesById(d.get_id());
    }
    QVERIFY(device);
    ZNCopyToDialog dialog(m_page);
    dialog.setCopyContent(QStringLiteral("OSD"));
    // 2 is the key of the OSD tab, the same value osdCopyToOtherPanels() reads back from the
    // dialog with tabKey().
    dialog.showCopyDialog(device, 2);
    // Every candidate told its tab set: each one offered shows the OSD tab.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.candidatesAsked(), 10000);
    QCOMPARE(child<QLabel>(&dialog, "labelOptionalValue")->text(), QString::number(eligible.size()));
    // Builds the least a node needs for the eligibility question: a uid whose part after the # is
    // the device id. The part before it can be anything.
    auto nodeOf = [&](const QString &name) {
        NODE n;
        n.uid = QStringLiteral("x#%1").arg(ids.value(name));
        return n;
    };
    for (const QString &name : eligible)
        QVERIFY2(dialog.isEligible(nodeOf(name)), qPrintable(name));
    for (const QString &name : notEligible)
        QVERIFY2(!dialog.isEligible(nodeOf(name)), qPrintable(name));
    QSignalSpy copied(&dialog, &ZNCopyToDialog::sig_copyTo);
    // Nothing ticked: asked to choose, nothing emitted.
    child<QPushButton>(&dialog, "pushButtonOK")->click();
    QCOMPARE(copied.count(), 0);
    QStandardItemModel *model = dialog.treeView()->itemModel();
    for (const QString &name : eligible) {
        const QModelIndexList found =
                model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        QStandardItem *item = model->itemFromIndex(found.first());
        QVERIFY(item->isCheckable());
        item->setCheckState(Qt::Checked);
    }
    QTRY_COMPARE(child<QLabel>(&dialog, "labelSelectedValue")->text(), QString::number(eligible.size()));
    child<QPushButton>(&dialog, "pushButtonOK")->click();
    // The row without eligible devices presses OK twice with nothing ticked, and neither press may
    // emit the signal.
    QCOMPARE(copied.count(), eligible.isEmpty() ? 0 : 1);
    if (!eligible.isEmpty()) {
        // The second argument of the signal is the list of chosen ids. Both lists are sorted
        // first, since the order of the ids is not part of what is checked.
        QList<int> sent = copied.first().at(1).value<QList<int>>();
        QList<int> expected;
        for (const QString &name : eligible)
            expected << ids.value(name);
        std::sort(sent.begin(), sent.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(sent, expected);
    }
}

// ---- DDNS and face detection through registered pages ----

void tst_ChannelTabs::unfillableTabSaysWhy_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("missingPage"); // a page no area provides in this run
    QTest::addColumn<QByteArray>("op");       // the tab's first request, answered with code
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("reasonKey");
    QTest::newRow("page not built") << "DeviceIPParameterSettingsTab" << QString() << QByteArray() << 0
                                    << QByteArray("TK_DevConfigPageNotBuilt");
    QTest::newRow("DDNS page not built") << "DDNSTab" << "ddnswidget" << QByteArray() << 0
                                         << QByteArray("TK_DevConfigPageNotBuilt");
    // Code -13 makes the tab say that the device does not support it, while -1 in the next row
    // only says that it could not be read.
    QTest::newRow("not supported by the device") << "OSDTab" << QString()
                                                 << QByteArray("TelvarGetOSDAbilityRequestMessage") << -13
                                                 << QByteArray("TK_DevConfigNotSupported");
    QTest::newRow("not readable") << "MoveDetectionTab" << QString() << QByteArray("TelvarGetVideoMotionRequestMessage")
                                  << -1 << QByteArray("TK_DevConfigNotReadable");
}

void tst_ChannelTabs::unfillableTabSaysWhy()
{
    QFETCH(QString, tab);
    QFETCH(QString, missingPage);
    QFETCH(QByteArray, op);
    QFETCH(int, code);
    QFETCH(QByteArray, reasonKey);

    DevConfigTabs &registry = DevConfigTabs::instance();
    // Has to happen before startSim() builds the page, since the providers are used to create the
    // tab pages. A null provider takes the page out of the registry.
    if (!missingPage.isEmpty())
        registry.providePage(missingPage, nullptr);
    // Puts the test page back even if a check fails on the way; otherwise the DDNS tests after
    // this one would find no page.
    const auto restore = qScopeGuard([&] {
        if (!missingPage.isEmpty())
            registry.providePage(missingPage, [](QWidget *parent) { return new TestDdnsPage(parent); });
    });
    QVERIFY(startSim());
    if (!op.isEmpty())
        injectError(op, code);
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), tab));
    const QString reason = AppLanguageTr::translate(reasonKey.constData());
    QTRY_VERIFY2(host()->currentTabUnavailable().startsWith(reason), qPrintable(host()->currentTabUnavailable()));
    // Said on the tab itself, not only in a passing note.
    QWidget *page = host()->tabWidget()->currentWidget();
    // A missing page and a device that gives no data use two differently named labels. The pattern
    // accepts either, so the same check serves every row.
    const QList<QLabel *> labels = page->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^label(Tab|Page)Unavailable$")));
    QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) {
        return l->isVisibleTo(page) && l->text().startsWith(reason);
    }));
    // Apply must be off, because the form holds nothing that was read from the device and would
    // write empty values over the stored ones.
    QVERIFY(!m_page->findChild<QPushButton *>(QStringLiteral("ApplyButton"))->isEnabled());
    // Read again without the fault, a device tab is filled and offers Apply.
    if (!op.isEmpty()) {
        // Leaves the tab and returns so that it is read again. The injected error was used up by
        // the first reading, so this one succeeds.
        host()->tabWidget()->setCurrentIndex(0);
        host()->tabWidget()->setCurrentWidget(host()->findChild<QWidget *>(tab));
        QTRY_VERIFY(host()->currentTabUnavailable().isEmpty());
        QTRY_VERIFY(m_page->findChild<QPushButton *>(QStringLiteral("ApplyButton"))->isEnabled());
        // The label may stay in the page after the tab is filled, but it must no longer be
        // visible.
        for (QLabel *l : page->findChildren<QLabel *>(QStringLiteral("labelTabUnavailable")))
            QVERIFY(!l->isVisibleTo(page));
    }
}

void tst_ChannelTabs::ddnsWriteByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    QTest::newRow("accepted") << 0 << 1;
    QTest::newRow("unsupported") << -13 << 2;
    QTest::newRow("refused") << -1 << 2;
}

void tst_ChannelTabs::ddnsWriteByCode()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("DDNSTab")));
    // The cast relies on the provider set in initTestCase(). A test that provides another DDNS
    // page has to restore that one.
    auto *page = static_cast<TestDdnsPage *>(host()->ddnsHost()->page());
    QTRY_COMPARE(page->providers, 2);
    QTRY_VERIFY(host()->ddnsHost()->param());
    page->form.set_enable(true);
    page->form.set_hostName("cam.example.net");
    page->form.set_userName("owner");
    page->form.set_password("S3cret-pass");
    // Kept to show that a refused write leaves the reference as it was, not merely different from
    // the form.
    const TelvarDDNSParam before = page->reference;
    if (code) {
        injectError("TelvarSetDDNSRequestMessage", code);
    }
    takeMessages();
    host()->applyChangeSlot(false);
    QVERIFY(answered(host()));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, kind);
    // The reference follows only an accepted write.
    QCOMPARE(page->reference == page->form, code == 0);
    if (code)
        QVERIFY(page->reference == before);
    if (code == 0) {
        // The password is kept but never read back.
        host()->tabWidget()->setCurrentIndex(0);
        host()->tabWidget()->setCurrentWidget(host()->findChild<QWidget *>(QStringLiteral("DDNSTab")));
        QTRY_VERIFY(host()->ddnsHost()->param() && host()->ddnsHost()->param()->get_ddns().get_hostName() == "cam.example.net");
        // The password sent above is stored by the device, but the answer leaves it empty. The
        // form loaded from that answer therefore has no password either.
        QCOMPARE(host()->ddnsHost()->param()->get_ddns().get_password(), std::string());
        // The test takes the stored password when the form leaves it empty.
        page->form = host()->ddnsHost()->param()->get_ddns();
        takeMessages();
        QTest::mouseClick(child<QPushButton>(page, "TestDDNSButton"), Qt::LeftButton);
        QVERIFY(answered(host()));
        QCOMPARE(takeMessages().value(0), qMakePair(AppLanguageTr::translate("TK_TestDDNSOK"), 1));
    }
}

void tst_ChannelTabs::ddnsInvalidFormIsNotTheReference()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("DDNSTab")));
    auto *page = static_cast<TestDdnsPage *>(host()->ddnsHost()->page());
    QTRY_VERIFY(host()->ddnsHost()->param());
    page->form.set_enable(true);
    page->form.set_hostName(""); // fails the form's checks
    takeMessages();
    host()->applyChangeSlot(false);
    // Taken without waiting for an answer: the form fails its own check, and the failure is told
    // on the spot.
    QCOMPARE(takeMessages().value(0), qMakePair(AppLanguageTr::translate("TK_Fail"), 2));
    QVERIFY(page->isParamChanged());
    // Leaving the tab offers to keep or drop the edit; dropping restores it.
    host()->tabWidget()->setCurrentIndex(0);
    ZNMessageDialog *asked = nullptr;
    // Leaving the tab must have opened a question, since the rejected edit is still in the form.
    // The visible dialog is the one to answer.
    for (auto *d : host()->findChildren<ZNMessageDialog *>()) {
        if (d->isVisible())
            asked = d;
    }
    QVERIFY(asked);
    QVERIFY(KelvaneTest::cancelDialog(asked));
    QVERIFY(!page->isParamChanged());
}

void tst_ChannelTabs::faceDetectionWriteByCode_data()
{
    QTest::addColumn<bool>("area");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("textKey");
    QTest::addColumn<int>("kind");
    // The host must stop before sending when no area is drawn and show a hint in place of the
    // result, so this row needs no code.
    QTest::newRow("no area drawn") << false << 0 << QStringLiteral("TK_NoteDetectionArea") << 2;
    QTest::newRow("accepted") << true << 0 << QStringLiteral("TK_ModifySuccess") << 1;
    QTest::newRow("unsupported") << true << -13 << QStringLiteral("TK_DEVICE_NOT_SUPPORT") << 2;
    QTest::newRow("refused") << true << -1 << QStringLiteral("TK_Fail") << 2;
}

void tst_ChannelTabs::faceDetectionWriteByCode()
{
    QFETCH(bool, area);
    QFETCH(int, code);
    QFETCH(QString, textKey);
    QFETCH(int, kind);
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Canteen Face Camera"), QStringLiteral("FaceDetectionTab")));
    auto *page = static_cast<TestMultiObjectPage *>(host()->faceHost()->page());
    QTRY_VERIFY(host()->faceHost()->param());
    QVERIFY(!page->form.get_regions().empty());
    // A change outside the regions, so that the form differs from the reference in all rows, also
    // in those that keep the area.
    page->form.set_mattingInterval(7);
    if (!area)
        page->form.set_regions({});
    const ST_AIMultilObjectParam before = page->reference;
    if (code) {
        // The star matches any request, so the next one sent after this point is refused whatever
        // its class.
        injectError("*", code);
    }
    // Counts the log entries for face detection settings. The demo data may already hold some, so
    // the test compares the count before and after.
    const auto logged = [this] {
        int n = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &e) {
                n += e.get_log_type() == LogKind::SetFaceDetection ? 1 : 0;
            });
        });
        return n;
    };
    const int loggedBefore = logged();
    takeMessages();
    host()->applyChangeSlot(false);
    QVERIFY(answered(host()));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    // Compared by its beginning, since this tab may add the text of the code after its failure
    // text, as the detection row of writesDoNotWait_data() expects.
    QVERIFY2(shown.first().first.startsWith(AppLanguageTr::translate(textKey)), qPrintable(shown.first().first));
    QCOMPARE(shown.first().second, kind);
    QCOMPARE(page->reference == page->form, area && code == 0);
    // A write the camera took is in the operation log, a refused one not.
    QVERIFY(KelvaneTest::settle(ClientSession::getCurClientHandle()));
    QCOMPARE(logged(), loggedBefore + (area && code == 0 ? 1 : 0));
    if (!(area && code == 0))
        QVERIFY(page->reference == before);
}

void tst_ChannelTabs::faceDetectionDrawsInThePicturesPixels()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Canteen Face Camera"), QStringLiteral("FaceDetectionTab")));
    QTRY_VERIFY(host()->faceHost()->param());
    ConfigVideoWin *video = host()->faceHost()->video();
    auto *overlay = video->findChild<OverlaySubWin *>();
    QVERIFY(overlay);
    // The clicks below are placed relative to the middle of the overlay, so it must be visible and
    // laid out to a usable width first.
    QTRY_VERIFY(overlay->isVisible() && overlay->width() > 100);
    video->clearDraw(true);
    // A small triangle around the middle of the pane, whatever its size.
    const QPoint middle = overlay->rect().center();
    for (const QPoint &at : {middle + QPoint(-20, -20), middle + QPoint(20, -20), middle + QPoint(0, 20)})
        QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, at);
    // The double click on the last corner closes the area; single clicks only add corners.
    QTest::mouseDClick(overlay, Qt::LeftButton, Qt::NoModifier, middle + QPoint(0, 20));
    std::vector<QPolygonF> drawn;
    video->getTargetArea(drawn);
    QVERIFY(!drawn.empty());
    // Its corners are in the 1920 x 1080 picture's pixels, as the device and the seed number them.
    QPointF sum;
    for (const QPointF &p : drawn.back())
        sum += p;
    const QPointF centre = sum / drawn.back().size();
    // The middle of the pane is the middle of the picture, 960 and 540. The corners are not
    // balanced vertically: two lie 20 above and one 20 below, so their mean sits about 7 pane
    // pixels higher, and y gets a wider margin than x.
    QVERIFY2(qAbs(centre.x() - 960) < 40 && qAbs(centre.y() - 540) < 80,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

// ---- OSD ----

namespace {

// The device side of the OSD tests. max is the number of items the channel can hold, which limits
// the rows that can be added and the length of the list sent. Sizes, transparencies and the time
// format include the values osdItem() uses.
TelvarGetOSDAbilityResponseMessage osdAbility(int max)
{
    TelvarGetOSDAbilityResponseMessage a;
    a.set_maxOsdCount(max);
    TelvarOSDFontAbility font;
    font.set_alphas({0, 16, 32, 48});
    font.set_sizes({16, 32, 64});
    TelvarFontColor red;
    red.set_red(255);
    font.set_colors({red});
    a.set_fontAbility(font);
    TelvarTimeFormatType t24;
    t24.set_value(1);
    t24.set_name("24-hour");
    TelvarOSDTimeFormatAbility times;
    times.set_types({t24});
    a.set_timeFormatAbility(times);
    return a;
}

// In these tests type 4 is the time, 5 a free text and 1 the name. x and y are percents of the
// picture, not pixels, and the index doubles as the key for rowKeys() and label().
TelvarOSD osdItem(int index, int type, bool enable, int x, int y, const char *text = "")
{
    TelvarOSD o;
    o.set_index(index);
    o.set_type(type);
    o.set_enable(enable);
    o.set_x(x);
    o.set_y(y);
    o.set_fontSize(32);
    o.set_timeFormat(1);
    o.set_alpha(16);
    o.set_red(255);
    o.set_green(0);
    o.set_blue(0);
    o.setPlainText(text);
    return o;
}

// A tab page with the video window at its left, as the host lays it out.
struct OsdPage
{
    // The page is a value member and declared first, so it exists before the two widgets that take
    // it as parent, and it deletes them when the struct goes. The widgets must not be deleted
    // separately.
    QWidget page;
    QWidget *video = new QWidget(&page);
    OSDParamWidget *osd = new OSDParamWidget(&page);
    explicit OsdPage(int max)
    {
        page.resize(1200, 700);
        video->setGeometry(9, 9, 720, 576);
        osd->setGeometry(740, 0, 400, 700);
        // The labels become children of the page, next to the video and not inside it. Their
        // positions are therefore in page coordinates.
        osd->setLabelParent(&page);
        osd->setVideoWidget(video);
        osd->setOsdAbility(osdAbility(max));
    }
    // Wraps the items in a response as the device would send it. The response exists only during
    // this call.
    void load(const std::vector<TelvarOSD> &items)
    {
        TelvarGetOSDResponseMessage r;
        for (const TelvarOSD &o : items)
            r.add(o);
        osd->setOsdParam(&r);
    }
};

} // namespace

void tst_ChannelTabs::osdRowKeysAndAddLimit()
{
    OsdPage p(8);
    // Three items are in use, one of them a free text. Switched off or not, that text has the
    // fixed row with key 2; time and name have no row in the list.
    p.load({osdItem(1, 4, true, 10, 10), osdItem(2, 5, false, 0, 0), osdItem(3, 1, false, 0, 0)});
    QCOMPARE(p.osd->rowKeys(), QList<int>{2}); // the fixed row, nothing queued
    auto *add = child<QPushButton>(p.osd, "AddButton");
    // Eight items less the three loaded leave room for five, so the new rows get the keys 4 to 8
    // and use up the limit.
    for (int i = 0; i < 5; ++i)
        add->click();
    QCOMPARE(p.osd->rowKeys(), (QList<int>{2, 4, 5, 6, 7, 8}));
    QVERIFY(!add->isEnabled());
    add->click();
    QCOMPARE(p.osd->rowKeys().size(), 6);
    // Removing a row frees one place and turns the button on again, while the remaining rows keep
    // their keys: 7 and 8 do not move up.
    child<QPushButton>(p.osd, "customRemove6")->click();
    QVERIFY(add->isEnabled());
    QCOMPARE(p.osd->rowKeys(), (QList<int>{2, 4, 5, 7, 8}));
    // Below 4 items the name is not offered.
    OsdPage small(3);
    // With room for three items the third is a free text where the larger channel has the name, so
    // rows 2 and 3 are both texts.
    small.load({osdItem(1, 4, true, 0, 0), osdItem(2, 5, true, 0, 0, "A"), osdItem(3, 5, true, 0, 0, "B")});
    QVERIFY(!child<QCheckBox>(small.osd, "Name")->isEnabled());
    QCOMPARE(small.osd->rowKeys(), (QList<int>{2, 3}));
}

void tst_ChannelTabs::osdItemListOnApply()
{
    OsdPage p(6);
    p.load({osdItem(1, 4, true, 10, 20), osdItem(2, 5, true, 5, 80, "Gate"), osdItem(3, 1, true, 60, 90),
            osdItem(4, 5, true, 50, 50, "Lobby")});
    QVERIFY(p.osd->label(1) && p.osd->label(2) && p.osd->label(3) && p.osd->label(4));
    QCOMPARE(p.osd->label(4)->osdText(), QStringLiteral("Lobby"));
    // The second text's row goes: its item is sent off and empty.
    child<QPushButton>(p.osd, "customRemove4")->click();
    QVERIFY(!p.osd->label(4));
    // The colour is chosen once for the whole picture. Entry 6 is blue, and the loop below expects
    // it on each item, including those added as padding.
    child<QComboBox>(p.osd, "FontColor")->setCurrentIndex(6);
    std::vector<TelvarOSD> out;
    p.osd->getOsdParam(&out);
    QCOMPARE(int(out.size()), 6); // padded to the channel's count
    // Four items were loaded and the channel holds six. The removed text stays in the list as item
    // 4, switched off, and items 5 and 6 are filled up as empty texts, so the device gets a
    // complete list.
    const int types[] = {4, 5, 1, 5, 5, 5};
    const bool enabled[] = {true, true, true, false, false, false};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(out[size_t(i)].get_type(), types[i]);
        QCOMPARE(out[size_t(i)].get_enable(), enabled[i]);
        QCOMPARE(out[size_t(i)].get_blue(), 255);
        QCOMPARE(out[size_t(i)].get_red(), 0);
        QCOMPARE(out[size_t(i)].get_alpha(), 16);
        QCOMPARE(out[size_t(i)].get_fontSize(), 32);
    }
    QCOMPARE(out[1].get_plainText(), std::string("Gate"));
    // The text "Lobby" must be sent as empty; leaving the item out would let the device keep the
    // old one.
    QCOMPARE(out[3].get_plainText(), std::string());
    QCOMPARE(out[0].get_x(), 10);
    QCOMPARE(out[0].get_y(), 20);
    QCOMPARE(out[2].get_x(), 60);
    // The list became the stored one.
    std::vector<TelvarOSD> stored;
    // getOsdParam() does more than read: it also makes the built list the stored response. Calling
    // it just to look at the values changes what the widget compares with or shows later.
    p.osd->storedResponse().get(stored);
    QCOMPARE(int(stored.size()), 6);
}

void tst_ChannelTabs::osdPercentAndPixels_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<int>("back");
    // Pixels carry an offset of 10: half of 720 is 360, and 360 + 10 is 370.
    QTest::newRow("middle of 720") << 50 << 720 << 370 << 50;
    // 10 percent of 576 is 57.6, which with the offset of 10 is rounded to 68. On the way back the
    // small rounding error must disappear again.
    QTest::newRow("10 of 576") << 10 << 576 << 68 << 10;
    QTest::newRow("left edge") << 0 << 720 << 10 << 0;
    QTest::newRow("right edge") << 100 << 720 << 730 << 100;
}

void tst_ChannelTabs::osdPercentAndPixels()
{
    QFETCH(int, percent);
    QFETCH(int, size);
    QFETCH(int, pixel);
    QFETCH(int, back);
    const QPoint px = OsdMoveWidget::toPixels(percent, percent, size, size);
    QCOMPARE(px, QPoint(pixel, pixel));
    QCOMPARE(OsdMoveWidget::toPercent(px, size, size), QPoint(back, back));
    // A label at the window's edge and one left of it.
    QCOMPARE(OsdMoveWidget::toPercent(QPoint(9, 9), 720, 576), QPoint(0, 0));
    QCOMPARE(OsdMoveWidget::toPercent(QPoint(9, 9), 50, 50), QPoint(-1, -1));
    QCOMPARE(OsdMoveWidget::toPercent(QPoint(0, 0), 720, 720), QPoint(0, 0));
}

void tst_ChannelTabs::osdDragStaysInsideTheVideo()
{
    const QRect area(9, 9, 720, 576);
    const QSize label(80, 20);
    // A target left of or above the area is moved to its top left corner.
    QCOMPARE(OsdMoveWidget::dragTarget(QPoint(-30, -5), area, label), QPoint(9, 9));
    // QRect::right() is 9 + 720 - 1 = 728, so a label 80 wide stops at x = 648. The target of 700
    // would have pushed it out by 52 pixels; y is inside and stays.
    QCOMPARE(OsdMoveWidget::dragTarget(QPoint(700, 300), area, label), QPoint(area.right() - 80, 300));
    QCOMPARE(OsdMoveWidget::dragTarget(QPoint(100, 580), area, label), QPoint(100, area.bottom() - 20));
    // The area is smaller than the label and cannot hold it. The right and bottom limits win then:
    // 58 - 80 gives x = -22, left of the area's own edge.
    QCOMPARE(OsdMoveWidget::dragTarget(QPoint(100, 100), QRect(9, 9, 50, 50), label), QPoint(58 - 80, 58 - 20));
}

// A resize of the picture moves every label, dragged ones too, to the
// place of its percent position, and keeps rows and texts not applied.
void tst_ChannelTabs::osdResizeKeepsEdits()
{
    OsdPage p(8);
    p.load({osdItem(1, 4, true, 50, 10), osdItem(2, 5, true, 20, 20, "Gate"), osdItem(3, 1, false, 0, 0)});
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    child<QPushButton>(p.osd, "AddButton")->click();
    child<QLineEdit>(p.osd, "customEdit4")->setText(QStringLiteral("Unsaved"));
    // The new text gets its label only when its row is switched on, and this label has never been
    // sent to the device.
    child<QCheckBox>(p.osd, "customCheck4")->click();
    QVERIFY(p.osd->label(4));
    p.osd->label(2)->move(OsdMoveWidget::toPixels(30, 40, 720, 576)); // dragged, not applied
    // Doubling the video in both directions leaves the percents as they are: the time at 50
    // percent moves from pixel 370 to 730, since the offset of 10 does not grow with the picture.
    p.video->resize(1440, 1152);
    QCOMPARE(p.osd->label(1)->pos(), OsdMoveWidget::toPixels(50, 10, 1440, 1152));
    QCOMPARE(p.osd->label(2)->pos(), OsdMoveWidget::toPixels(30, 40, 1440, 1152));
    // The resize must not rebuild the rows from the stored items, or the added row and its text
    // would be lost.
    QCOMPARE(p.osd->rowKeys(), (QList<int>{2, 4}));
    QCOMPARE(p.osd->label(4)->osdText(), QStringLiteral("Unsaved"));
    QCOMPARE(child<QLineEdit>(p.osd, "customEdit4")->text(), QStringLiteral("Unsaved"));
}

// A 16:9 picture in a 5:4 video window is letterboxed: the labels are placed
// by their percents in the picture's rectangle, never in the bands, are
// dragged only inside it, read back as the same percents, and follow the
// picture when the window's shape moves the bands to its sides.
void tst_ChannelTabs::osdLabelsStayInTheLetterboxedPicture()
{
    OsdPage p(8);
    auto *window = new VideoSubWin(p.video);
    window->setGeometry(0, 0, 720, 576);
    window->showStillPicture(QImage(1600, 900, QImage::Format_RGB32));
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    // 720 wide at 16:9 is 405 high. The remaining 171 lines make two bands of 85.5, and toRect()
    // rounds the upper one to 86.
    QCOMPARE(window->videoFrameRect().toRect(), QRect(0, 86, 720, 405));
    p.load({osdItem(1, 4, true, 0, 0), osdItem(2, 5, true, 50, 100, "Gate"), osdItem(3, 1, true, 10, 50)});
    // toPixels() is given the picture's size and knows nothing of the bands, so the expected
    // positions add the upper band to its result.
    const QPoint band(0, 86);
    QCOMPARE(p.osd->label(1)->pos(), band + OsdMoveWidget::toPixels(0, 0, 720, 405));
    QCOMPARE(p.osd->label(2)->pos(), band + OsdMoveWidget::toPixels(50, 100, 720, 405));
    QCOMPARE(p.osd->label(3)->pos(), band + OsdMoveWidget::toPixels(10, 50, 720, 405));

    // A drag up into the band stops at the picture's top edge (the video
    // widget sits at (9, 9) in the page).
    OsdMoveWidget *time = p.osd->label(1);
    // Sent straight to the label as a move with the left button held, 80 pixels above its own
    // origin. That target lies in the band, outside the picture.
    QMouseEvent drag(QEvent::MouseMove, QPointF(0, -80), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(time, &drag);
    QCOMPARE(time->pos().y(), 9 + 86);
    // Back to its place at 0 percent, so that the values read below are those of the loaded items
    // and not of the drag.
    time->move(band + OsdMoveWidget::toPixels(0, 0, 720, 405));

    std::vector<TelvarOSD> out;
    p.osd->getOsdParam(&out);
    QCOMPARE(QPoint(out[0].get_x(), out[0].get_y()), QPoint(0, 0));
    QCOMPARE(QPoint(out[1].get_x(), out[1].get_y()), QPoint(50, 100));
    QCOMPARE(QPoint(out[2].get_x(), out[2].get_y()), QPoint(10, 50));

    // A wide window: the bands go to the sides, the labels with the picture.
    p.video->resize(1440, 576);
    window->resize(1440, 576);
    const QRect wide = window->videoFrameRect().toRect();
    // 576 high at 16:9 is 1024 wide, and (1440 - 1024) / 2 leaves a band of 208 on each side.
    QCOMPARE(wide, QRect(208, 0, 1024, 576));
    QCOMPARE(p.osd->label(3)->pos(), wide.topLeft() + OsdMoveWidget::toPixels(10, 50, 1024, 576));
}

void tst_ChannelTabs::osdFacePanelItems()
{
    OSDParamWidget osd;
    TelvarGetOSDResponseMessage r;
    // Face panel items come without an index. They are told apart by type and, for the four corner
    // texts, by position; position 1 is the right top corner.
    TelvarOSD name = osdItem(0, 1, true, 0, 0, "Hall");
    TelvarOSD date = osdItem(0, 4, false, 0, 0);
    date.set_dateFormat(10); // no such entry
    date.set_timeFormat(2);
    TelvarOSD corner = osdItem(0, 5, true, 0, 0, "Welcome");
    corner.set_position(1);
    r.add(name);
    r.add(date);
    r.add(corner);
    osd.setFacePanelOsdParam(&r);
    // The face panel has its own group of controls: loading such a list shows widget_3 and hides
    // widget_2. Nothing is on screen here, so isHidden() is asked.
    QVERIFY(!child<QWidget>(&osd, "widget_3")->isHidden());
    QVERIFY(child<QWidget>(&osd, "widget_2")->isHidden());
    QCOMPARE(child<QCheckBox>(&osd, "checkBoxFPRightTop")->isChecked(), true);
    QCOMPARE(child<QLineEdit>(&osd, "lineEditFPRightTop")->text(), QStringLiteral("Welcome"));
    std::vector<TelvarOSD> out;
    osd.getFacePanelOsdParam(&out);
    // Three items came in, seven go out: types 1, 4 and 8 with position 4, then one text for each
    // corner from 0 to 3. The order is fixed, so the right top text is at index 3 + 1 = 4.
    QCOMPARE(int(out.size()), 7);
    const int types[] = {1, 4, 8, 5, 5, 5, 5};
    const int positions[] = {4, 4, 4, 0, 1, 2, 3};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(out[size_t(i)].get_type(), types[i]);
        QCOMPARE(out[size_t(i)].get_position(), positions[i]);
    }
    QCOMPARE(out[0].get_plainText(), std::string("Hall"));
    // The unknown date format falls back to 0, while the time format 2 of the same item is kept.
    QCOMPARE(out[1].get_dateFormat(), 0);
    QCOMPARE(out[1].get_timeFormat(), 2);
    QCOMPARE(out[1].get_enable(), false);
    QCOMPARE(out[4].get_plainText(), std::string("Welcome"));
    QCOMPARE(out[4].get_enable(), true);
}

void tst_ChannelTabs::osdFacePanelValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("letters and digits") << QStringLiteral("Lobby42") << true;
    QTest::newRow("the listed signs") << QStringLiteral("a_b-c+d=e<f>,.\\/`~!@#$%^&*()") << true;
    for (const char *sign : {":", ";", "?", "@@[", "[", "]", "\\]", "a b", "名"}) {
        if (QByteArray(sign) == "@@[")
            continue;
        // Read as UTF-8, because one of the signs is not in ASCII.
        QTest::newRow(sign) << QString::fromUtf8(sign) << false;
    }
}

void tst_ChannelTabs::osdFacePanelValidator()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    const QRegularExpression pattern(OSDParamWidget::facePanelPattern());
    QVERIFY(pattern.isValid());
    // hasMatch() is also satisfied by a match inside the text, so "a b" is refused only if the
    // pattern itself covers the text from start to end.
    QCOMPARE(pattern.match(text).hasMatch(), accepted);
    OSDParamWidget osd;
    auto *edit = child<QLineEdit>(&osd, "lineEditFPLeftTop");
    int pos = 0;
    QString input = text;
    // validate() takes both arguments by reference and may change them, hence the copies. An
    // intermediate result counts as refused, like an invalid one.
    QCOMPARE(edit->validator()->validate(input, pos) == QValidator::Acceptable, accepted);
}

void tst_ChannelTabs::osdNameLabelShowsTheChannelsName()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("OSDTab")));
    OSDParamWidget *osd = host()->osdHost()->page();
    QTRY_VERIFY(osd->label(3));
    // What the camera draws (its channel's name), not the item's title.
    QCOMPARE(osd->label(3)->osdText(), QStringLiteral("Gate Entrance-1"));
    QVERIFY(osd->label(3)->osdText() != AppLanguageTr::translate("TK_DevName"));
}

void tst_ChannelTabs::refreshStaysOnTheTab()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("OSDTab")));
    QTRY_VERIFY(host()->osdHost()->param());
    // The spy is set up before the click; a refresh that finished quickly could otherwise be
    // missed.
    QSignalSpy done(AsyncHandleManager::instance(), &AsyncHandleManager::asyncHandleDone);
    m_page->findChild<QPushButton *>(QStringLiteral("RefreshButton"))->click();
    QVERIFY(done.wait(15000));
    // The refresh reloads the devices, and the operator must not be thrown back to another tab by
    // it.
    QCOMPARE(host()->tabWidget()->currentWidget()->objectName(), QStringLiteral("OSDTab"));
    // The tab itself is read again.
    QTRY_VERIFY(host()->osdHost()->param());
    QCOMPARE(host()->tabWidget()->currentWidget()->objectName(), QStringLiteral("OSDTab"));
}

void tst_ChannelTabs::osdApplyAgainstTheDevice()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("OSDTab")));
    QTRY_VERIFY(host()->osdHost()->param());
    OSDParamWidget *osd = host()->osdHost()->page();
    QTRY_VERIFY(osd->label(1) && osd->label(2));
    QCOMPARE(osd->label(2)->osdText(), QStringLiteral("Main gate"));
    QVERIFY(child<QCheckBox>(osd, "Time")->isChecked());
    child<QLineEdit>(osd, "BaselineEdit")->setText(QStringLiteral("North gate"));
    // The name is on in the demo data, so this click switches it off. The third item must read
    // back as not enabled.
    child<QCheckBox>(osd, "Name")->click();
    takeMessages();
    host()->applyChangeSlot(false);
    QVERIFY(answered(host()));
    QCOMPARE(takeMessages().value(0), qMakePair(AppLanguageTr::translate("TK_ModifySuccess"), 1));
    auto *tabs = host()->tabWidget();
    tabs->setCurrentIndex(0);
    tabs->setCurrentWidget(host()->findChild<QWidget *>(QStringLiteral("OSDTab")));
    // Waits for the full list of eight. The size also tells the new answer apart from an empty
    // state while the tab is read again.
    QTRY_VERIFY(host()->osdHost()->param() && host()->osdHost()->param()->get_osds().size() == 8);
    QCOMPARE(host()->osdHost()->param()->get_osds().at(1).get_plainText(), std::string("North gate"));
    QCOMPARE(host()->osdHost()->param()->get_osds().at(2).get_enable(), false);
    // Before any item was read nothing is sent, and the operator is told.
    OSDParamWidget fresh;
    std::vector<TelvarOSD> none;
    fresh.getOsdParam(&none);
    QVERIFY(none.empty());
}

void tst_ChannelTabs::osdCopyToOtherPanels()
{
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Office Turnstile B"), QStringLiteral("OSDTab")));
    QTRY_VERIFY(host()->osdHost()->param());
    OSDParamWidget *osd = host()->osdHost()->page();
    QTRY_COMPARE(child<QLineEdit>(osd, "lineEditPChannelName")->text(), QStringLiteral("Lobby"));
    // Typed but not applied: the form now holds an edit at the time the copy is made, and the last
    // part of the test applies it to the panel itself.
    child<QLineEdit>(osd, "lineEditFPLeftTop")->setText(QStringLiteral("Hello"));
    int offline = -1;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() == "Dock Turnstile")
            offline = d.get_id();
    }
    QVERIFY(offline > 0);
    auto *copy = m_page->area()->findChild<QPushButton *>(QStringLiteral("CopyToButton"));
    QVERIFY(copy->isVisible());
    copy->click();
    QTRY_VERIFY(host()->copyDialog() && host()->copyDialog()->isVisible());
    QCOMPARE(host()->copyDialog()->tabKey(), 2);
    takeMessages();
    // The offline panel refuses; an unknown id is skipped; both are named.
    host()->slot_saveCopyTo(0, {offline, 987654});
    QVERIFY(!host()->copyDialog()->isVisible());
    // The summary waits for the offline panel's answer and is the one
    // notice, naming the offline panel's reason.
    QVERIFY(answered(host()));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).second, 2);
    QVERIFY(shown.at(0).first.contains(QStringLiteral("Dock Turnstile (")
                                       + ClientRequestError(int(TelvarError::DeviceUnreachable)).text() + QLatin1Char(')')));
    // With no device to take a name from, the summary shows the number itself.
    QVERIFY(shown.at(0).first.contains(QStringLiteral("987654")));
    // Applying to the panel itself writes the seven items.
    host()->applyChangeSlot(false);
    QVERIFY(answered(host()));
    QCOMPARE(takeMessages().value(0), qMakePair(AppLanguageTr::translate("TK_ModifySuccess"), 1));
    auto *tabs = host()->tabWidget();
    tabs->setCurrentIndex(0);
    tabs->setCurrentWidget(host()->findChild<QWidget *>(QStringLiteral("OSDTab")));
    QTRY_VERIFY(host()->osdHost()->param() && host()->osdHost()->param()->get_osds().size() == 7
                && host()->osdHost()->param()->get_osds().at(3).get_plainText() == "Hello");
}

// ---- writes that do not wait ----

void tst_ChannelTabs::writesDoNotWait_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QByteArray>("op");
    // What a refusal (-12) shows.
    QTest::addColumn<QString>("refusal");
    const QString fail = AppLanguageTr::translate("TK_Fail");
    const QString code = ClientRequestError(-12).text();
    // The tabs differ in what they tell about the same refusal. Encoding shows the text of the
    // code, motion, DDNS and OSD the general failure, and face detection both, one after the
    // other.
    QTest::newRow("encoding") << "Gate Entrance" << "VideoCodeTab" << QByteArray("TelvarSetVideoEncodeParamRequestMessage")
                              << code;
    QTest::newRow("motion") << "Gate Entrance" << "MoveDetectionTab" << QByteArray("TelvarSetVideoMotionRequestMessage")
                            << fail;
    QTest::newRow("DDNS") << "Gate Entrance" << "DDNSTab" << QByteArray("TelvarSetDDNSRequestMessage") << fail;
    QTest::newRow("OSD") << "Gate Entrance" << "OSDTab" << QByteArray("TelvarSetOSDRequestMessage") << fail;
    QTest::newRow("detection") << "Canteen Face Camera" << "FaceDetectionTab"
                               << QByteArray("TelvarSetAIMultilObjectDetectParamsRequestMessage") << fail + code;
}

// Late: Apply returns at once and is off, a second press sends nothing, the
// answer shows the result and turns Apply on. Refused: the tab's failure
// text, and Apply works again.
void tst_ChannelTabs::writesDoNotWait()
{
    QFETCH(QString, device);
    QFETCH(QString, tab);
    QFETCH(QByteArray, op);
    QFETCH(QString, refusal);
    QVERIFY(startSim());
    QVERIFY(openTab(device, tab));
    auto *apply = m_page->area()->findChild<QPushButton *>(QStringLiteral("ApplyButton"));
    QVERIFY(apply);
    // Each tab's form filled from its answers, valid for the device.
    if (tab == QLatin1String("VideoCodeTab")) {
        QTRY_VERIFY(child<QComboBox>(host()->encodingHost()->streamWidget(0), "ResolutionBox")->count() > 0);
    } else if (tab == QLatin1String("MoveDetectionTab")) {
        QTRY_VERIFY(host()->motionHost()->param());
    } else if (tab == QLatin1String("DDNSTab")) {
        QTRY_VERIFY(host()->ddnsHost()->param());
        // The DDNS form would not pass its check as loaded for certain, so it gets an enabled
        // account first. The other tabs can be applied with the values just read.
        auto *page = static_cast<TestDdnsPage *>(host()->ddnsHost()->page());
        page->form.set_enable(true);
        page->form.set_hostName("cam.example.net");
        page->form.set_userName("owner");
        page->form.set_password("S3cret-pass");
    } else if (tab == QLatin1String("OSDTab")) {
        QTRY_VERIFY(host()->osdHost()->param() && host()->osdHost()->page()->label(1));
    } else {
        QTRY_VERIFY(host()->faceHost()->param());
    }
    QTRY_VERIFY(apply->isEnabled());
    takeMessages();
    m_fixture->sim().injectFault({op, SimFault::Delay, 400, 1});
    apply->click();
    QCOMPARE(ClientRequest::pendingCount(host()), 1);
    QVERIFY(!apply->isEnabled());
    // The button is off and would swallow a click, so the slot is called directly to show that the
    // host itself refuses a second write.
    host()->applyChangeSlot(false);
    QCOMPARE(ClientRequest::pendingCount(host()), 1);
    QVERIFY(takeMessages().isEmpty());
    QVERIFY(answered(host()));
    // One message for two attempts: the second attempt is dropped silently and leaves no result of
    // its own.
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{qMakePair(AppLanguageTr::translate("TK_ModifySuccess"), 1)}));
    QVERIFY(apply->isEnabled());

    injectError(op, -12);
    apply->click();
    QVERIFY(!apply->isEnabled());
    QVERIFY(answered(host()));
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{qMakePair(refusal, 2)}));
    // Apply comes back after a failure too; otherwise the operator would have to reopen the tab to
    // try again.
    QVERIFY(apply->isEnabled());
}

void tst_ChannelTabs::networkReadDoesNotWait_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("cardsShown");
    // The delayed rows show that nothing waits, the refused ones what is left afterwards. Cards
    // and parameters are both needed to show the network.
    QTest::newRow("late cards") << QByteArray("TelvarGetDeviceNetworkAbilityRequestMessage") << false << true;
    QTest::newRow("late MTU") << QByteArray("TelvarGetDeviceMTURequestMessage") << false << true;
    QTest::newRow("cards refused") << QByteArray("TelvarGetDeviceNetworkAbilityRequestMessage") << true << false;
    QTest::newRow("parameters refused") << QByteArray("TelvarGetDeviceNetworkParamRequestMessage") << true << false;
    // The MTU is not needed to show the cards.
    QTest::newRow("MTU refused") << QByteArray("TelvarGetDeviceMTURequestMessage") << true << true;
}

// A device node of several channels reads the device's network cards: the
// three reads chained, none waited for; a refused step shows its code and
// stops the chain.
void tst_ChannelTabs::networkReadDoesNotWait()
{
    QFETCH(QByteArray, op);
    QFETCH(bool, refused);
    QFETCH(bool, cardsShown);
    QVERIFY(startSim());
    NODE node = nodeNamed(QStringLiteral("Gate Entrance"));
    QVERIFY(node.object);
    int deviceId = -1;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() == "Gate Entrance")
            deviceId = d.get_id();
    }
    std::vector<TelvarChannel> channels;
    QVERIFY(SessionDevices::getChannelsByDeviceId(deviceId, channels) && !channels.empty());
    TelvarChannel *ch = SessionDevices::getChannelById(channels.front().get_id());
    // The demo camera is turned into a node for a whole device: the type is changed, the uid cut
    // to its first two parts and the channel count set to 2. The check below confirms that the
    // result is no longer treated as a channel node.
    node.type = NodeTypeDevice;
    node.uid = node.uid.section(QLatin1Char('#'), 0, 1);
    node.channelCount = 2;
    QVERIFY(!DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount));
    if (refused)
        injectError(op, -12);
    else
        m_fixture->sim().injectFault({op, SimFault::Delay, 400, 1});
    takeMessages();
    host()->treeItemDoubleClickedSlot(ch, node);
    // The network reading's first step, and the analysis tab's libraries.
    QCOMPARE(ClientRequest::pendingCount(host()), 2);
    // Together with the pending count this shows that the call came back before any card was read.
    QVERIFY(host()->networkHost()->networks().empty());
    QVERIFY(answered(host()));
    QCOMPARE(!host()->networkHost()->networks().empty(), cardsShown);
    const auto shown = takeMessages();
    if (refused && !cardsShown)
        QCOMPARE(shown, (QList<QPair<QString, int>>{qMakePair(ClientRequestError(-12).text(), 1)}));
    else
        QVERIFY(shown.isEmpty());
    if (cardsShown && !refused)
        QVERIFY(host()->networkHost()->mtu() > 0);
}

// The face-box thresholds: the read fills the sliders when answered; a late
// write returns at once, a second Apply sends nothing, the answer tells.
void tst_ChannelTabs::faceBoxDoesNotWait()
{
    QVERIFY(startSim());
    // Two: the tab may be read twice while the node opens.
    m_fixture->sim().injectFault({"TelvarGetFaceBoxAnithmeticParamsRequestMessage", SimFault::Delay, 400, 2});
    const NODE node = nodeNamed(QStringLiteral("Office Analysis Box"));
    QVERIFY(node.object);
    // openTab() is not used because it waits for the loading to end, and this test has to look at
    // the page while the read is still on its way.
    m_page->treeItemDoubleClickedSlot(node, QStringLiteral("FaceAlgorithmTab"));
    auto *page = host()->findChild<FaceAlgorithmCfgWidget *>();
    QVERIFY(KelvaneTest::waitUntil([page] { return ClientRequest::pendingCount(page) == 1; }, 15000));
    auto *quality = child<QSlider>(page, "horizontalSliderQuality");
    // 8 is what the slider shows before any answer, and 6 comes from the device. The two differ,
    // so the later check proves that the answer filled the slider.
    QCOMPARE(quality->value(), 8);
    QVERIFY(answered(page));
    QCOMPARE(quality->value(), 6);

    quality->setValue(9);
    m_fixture->sim().injectFault({"TelvarSetFaceBoxAnithmeticParamsRequestMessage", SimFault::Delay, 400, 1});
    takeMessages();
    host()->applyChangeSlot(false);
    QCOMPARE(ClientRequest::pendingCount(page), 1);
    // The page has one write on its way; a second Apply must neither queue another nor show a
    // message.
    host()->applyChangeSlot(false);
    QCOMPARE(ClientRequest::pendingCount(page), 1);
    QVERIFY(takeMessages().isEmpty());
    QVERIFY(answered(page));
    // This page reports success with its own text, not with the one the other tabs use after
    // Apply.
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{qMakePair(AppLanguageTr::translate("TK_SaveSuccess"), 1)}));

    injectError("TelvarSetFaceBoxAnithmeticParamsRequestMessage", -12);
    host()->applyChangeSlot(false);
    QVERIFY(answered(page));
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{qMakePair(ClientRequestError(-12).text(), 3)}));
    // Apply works again after the refusal.
    host()->applyChangeSlot(false);
    QCOMPARE(ClientRequest::pendingCount(page), 1);
    QVERIFY(answered(page));
}

// The DDNS test leaves at once; a press while it is on its way sends
// nothing; the answer says whether the provider took the account.
void tst_ChannelTabs::ddnsTestDoesNotWait()
{
    // The device's own DDNS form, filled in and tested with its own button.
    DevConfigTabs::instance().providePage(QStringLiteral("ddnswidget"),
                                          [](QWidget *parent) { return new ddnsWidget(parent); });
    // Restores the test page at the end of the test, also after a failed check, since other tests
    // cast the host's page to TestDdnsPage.
    const auto back = qScopeGuard([] {
        DevConfigTabs::instance().providePage(QStringLiteral("ddnswidget"),
                                              [](QWidget *parent) { return new TestDdnsPage(parent); });
    });
    QVERIFY(startSim());
    QVERIFY(openTab(QStringLiteral("Gate Entrance"), QStringLiteral("DDNSTab")));
    // Proves that the real form was built; with the test page the cast would give null.
    auto *form = qobject_cast<ddnsWidget *>(host()->ddnsHost()->page());
    QVERIFY(form);
    QTRY_VERIFY(host()->ddnsHost()->param());
    // The providers come in a request of their own, and the account below cannot be tested without
    // one selected.
    QTRY_VERIFY(child<QComboBox>(form, "ProviderBox")->count() > 0);
    auto *enable = child<QCheckBox>(form, "DDNS");
    if (!enable->isChecked())
        QTest::mouseClick(enable, Qt::LeftButton, {}, QPoint(8, enable->height() / 2));
    QVERIFY(enable->isChecked());
    KelvaneTest::typeIntoField(child<QLineEdit>(form, "HostName"), QStringLiteral("cam.example.net"));
    KelvaneTest::typeIntoField(child<QLineEdit>(form, "Account"), QStringLiteral("owner"));
    KelvaneTest::typeIntoField(child<QLineEdit>(form, "Password"), QStringLiteral("S3cret-pass"));
    auto *test = child<QPushButton>(form, "TestDDNSButton");
    QVERIFY(test->isVisible() && test->isEnabled());
    takeMessages();
    m_fixture->sim().injectFault({"TelvarTestDDNSRequestMessage", SimFault::Delay, 400, 1});
    QTest::mouseClick(test, Qt::LeftButton);
    QCOMPARE(ClientRequest::pendingCount(host()), 1);
    // Clicked with the mouse as an operator would: whether the button is off or the press is
    // ignored, the number of requests must stay at one.
    QTest::mouseClick(test, Qt::LeftButton);
    QCOMPARE(ClientRequest::pendingCount(host()), 1);
    QVERIFY(takeMessages().isEmpty());
    QVERIFY(answered(host()));
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{qMakePair(AppLanguageTr::translate("TK_TestDDNSOK"), 1)}));

    injectError("TelvarTestDDNSRequestMessage", -12);
    QTest::mouseClick(test, Qt::LeftButton);
    QVERIFY(answered(host()));
    // A refused test always has the same text and kind 2; the code of the error is not shown.
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{qMakePair(AppLanguageTr::translate("TK_TestDDNSFail"), 2)}));
    QTest::mouseClick(test, Qt::LeftButton);
    // The button sends again after a failure. The answer is awaited before the function ends, so
    // no request is still on its way when the page is deleted.
    QCOMPARE(ClientRequest::pendingCount(host()), 1);
    QVERIFY(answered(host()));
}

// Creates the application object for widgets and runs the slots. The class is declared in this
// source file, so the moc output has to be included after it for the signals and slots to link.
QTEST_MAIN(tst_ChannelTabs)
#include "tst_channeltabs.moc"
