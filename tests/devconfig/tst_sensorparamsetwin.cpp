// The sensor page and its scheme dialog against the simulator's sensor
// store: filling from a record (handlers detached, one each afterwards),
// the writers and what the camera keeps, the slider pauses driven by hand,
// change detection, cancel and reset, the sensor modes and the lock, the
// flat-field correction counters, refused writes and a language change.

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "devconfig/sensor/sensorparamsetwin.h"
#include "devconfig/sensor/sensorparamsetwinform.h"
#include "devconfig/sensor/sensorschemewidget.h"
#include "dm/devicerecords.h"
#include "message/sensormessages.h"
#include "sim/simfaults.h"
#include "tests/support/listclick.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/support/typing.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTableWidget>
#include <QtTest/QtTest>

using Record = TelvarGetSensorParamResponseMessage;
using Edits = QVariantMap;   // "group.field" -> value
using Expect = QVariantMap;  // "ObjectName.property" -> value

// The cases share one signed-in simulator session, so what a case stores in a camera outlives it.
// init() therefore restores the three cameras before each test function and data row, and
// cleanup() removes the faults and pages left over, also when a failed check has returned early
// from the case. A case may rely on the defaults but not on anything an earlier case did.
class tst_SensorParamSetWin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fills_data();
    void fills();
    void hiddenRowsLeaveNoGap_data();
    void hiddenRowsLeaveNoGap();
    void applyingSendsNothingAndHooksOnce();
    void writers_data();
    void writers();
    void groupWritesCarryTheRunningScheme();
    void sliderBurstWritesOncePerPause();
    void typedValueWritesAtOnceAndAfterThePause();
    void changeDetectionAndCancel();
    void resetThenANewRecordWorks();
    void closedWhileAFieldHasTheFocus();
    void modesAndLock();
    void thresholdsStayApart();
    void correctionCountersWrapAcrossPages();
    void refusedWritePutsTheGroupBack();
    void languageChangeKeepsTheSavedRecord();
    void schemeDialog();
    void simulatorChecksRangesAndRights();
    void simulatorTakesEachGroupsFields_data();
    void simulatorTakesEachGroupsFields();
    void writeDoesNotWait();
    void refusalAnsweredLate_data();
    void refusalAnsweredLate();

private:
    // The lookups give null for an unknown name or a device without channels. init() checks the
    // three camera names, so read() and makePage() use the result directly and must be given one
    // of those names.
    TelvarDevice *deviceNamed(const QString &name) const;
    TelvarChannel *firstChannel(const TelvarDevice *device) const;
    Record read(const QString &deviceName, int scheme = -1, int *code = nullptr) const;
    SensorParamSetWin *makePage(const QString &deviceName, const Edits &edits = {});
    static Record edited(const Record &record, const Edits &edits);
    static QVariant propertyOf(QWidget *page, const QString &key);

    // Started once in initTestCase() and kept for the whole run; the device and channel pointers
    // used by the cases come from its session.
    std::unique_ptr<SimFixture> m_fixture;
    // The owning list of raw page pointers that cleanup() deletes. A case that deletes a page
    // itself has to take it out of here first.
    std::vector<SensorParamSetWin *> m_pages;
    // Until every write of the page has been answered.
    static bool settled(SensorParamSetWin *page)
    {
        // sensorWritten comes with the answer and not with the sending, so counting signals or
        // looking at a refusal's effects has to follow this wait. It counts the requests made on
        // behalf of this one page.
        return KelvaneTest::waitUntil([page] { return ClientRequest::pendingCount(page) == 0; });
    }
};

void tst_SensorParamSetWin::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // A failed check in initTestCase() makes Qt Test skip all the test functions, so no case runs
    // without a signed-in session.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_SensorParamSetWin::init()
{
    // The counters belong to the class and not to a page, so deleting the pages does not reset
    // them. Without this call the first press expected as 1 in correctionCountersWrapAcrossPages()
    // would depend on the cases run before it.
    SensorParamSetWin::resetCorrectionCounters();
    // Every case starts from the cameras' defaults.
    for (const QString &name : {QStringLiteral("Gate Entrance"), QStringLiteral("Office Roof Thermal"),
                                QStringLiteral("Canteen Face Camera")}) {
        const TelvarDevice *device = deviceNamed(name);
        QVERIFY2(device, qPrintable(name));
        TelvarRestoreSensorParamRequestMessage restore;
        restore.setCmd("restore_sensor_param");
        restore.setCMUID(std::to_string(device->get_cmu_id()));
        restore.setChannelUID(firstChannel(device)->get_channel_uid());
        restore.device_id = device->get_id();
        // A restore that fails stops the case here, before wrong starting values can show up as a
        // misleading mismatch further down.
        QVERIFY(DAXClientDeviceParamManager::instance()->restoreDevice(restore));
    }
}

void tst_SensorParamSetWin::cleanup()
{
    // An injected fault waits for a matching request. If a case ends before its fault was used up,
    // the next case's write would meet it.
    m_fixture->sim().clearFaults();
    for (SensorParamSetWin *page : m_pages)
        delete page;
    m_pages.clear();
}

// Finds a device by its exact display name. The pointer returned is looked up again by id and is
// not the address of the loop's element, so it does not depend on how long the list being walked
// exists.
TelvarDevice *tst_SensorParamSetWin::deviceNamed(const QString &name) const
{
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (QString::fromStdString(d.get_device_name()) == name)
            return SessionDevices::getDevicesById(d.get_id());
    }
    return nullptr;
}

// The vector is local, so a pointer to its first element would dangle on return; only the id is
// taken from it, and the lasting object is fetched by that id.
TelvarChannel *tst_SensorParamSetWin::firstChannel(const TelvarDevice *device) const
{
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(device->get_id(), channels);
    return channels.empty() ? nullptr : SessionDevices::getChannelById(channels.front().get_id());
}

// Reads a record straight from the camera, past any page, so that a case can compare what the page
// shows with what is stored. The default scheme -1 asks for the running one: after a write to
// scheme 1 the record comes back with schemeIndex 1. On failure a response is still returned, so a
// caller that expects one must look at code, which is -8 for scheme 4.
Record tst_SensorParamSetWin::read(const QString &deviceName, int scheme, int *code) const
{
    const TelvarDevice *device = deviceNamed(deviceName);
    TelvarGetSensorParamRequestMessage request;
    request.setCmd("get_sensor_param");
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.setChannelUID(firstChannel(device)->get_channel_uid());
    request.device_id = device->get_id();
    request.set_schemeIndex(scheme);
    Record response;
    const bool ok = DAXClientDeviceParamManager::instance()->getSensorParam(request, response);
    if (code)
        *code = ok ? 0 : DAXClientDeviceParamManager::instance()->getLastErrorCode();
    return response;
}

// Changes fields by name through the record's CBOR form, which spares a setter per field. With
// "exposureParam.meteringMode" -> 4 the path splits in two, the group exposureParam is taken out,
// its meteringMode becomes 4 and the group goes back. A key without a dot is set at the top level.
Record tst_SensorParamSetWin::edited(const Record &record, const Edits &edits)
{
    QCborMap root = QCborValue::fromCbor(record.toCbor()).toMap();
    for (auto it = edits.begin(); it != edits.end(); ++it) {
        const QStringList path = it.key().split(QLatin1Char('.'));
        // Goes through QVariant so that lists work as well as numbers: the palette list of
        // fills_data() becomes a CBOR array.
        const QCborValue value = QCborValue::fromVariant(it.value());
        if (path.size() == 1) {
            root.insert(path[0], value);
            continue;
        }
        // toMap() gives a value, not a reference into root, so the changed group must be inserted
        // again below or the edit is lost. A group that root does not hold starts as an empty map.
        QCborMap group = root.value(path[0]).toMap();
        group.insert(path[1], value);
        root.insert(path[0], group);
    }
    Record out;
    out.fromCbor(root.toCborValue().toCbor());
    return out;
}

// Builds a shown page for one of the cameras, in the order device, channel, record. The page is
// entered in m_pages before anything else is done with it, so cleanup() finds it whatever happens
// later in the case.
SensorParamSetWin *tst_SensorParamSetWin::makePage(const QString &deviceName, const Edits &edits)
{
    auto *page = new SensorParamSetWin;
    m_pages.push_back(page);
    TelvarDevice *device = deviceNamed(deviceName);
    page->setDevice(device);
    page->setChannel(firstChannel(device));
    // The edits change only the record handed to the page; the camera keeps its own values. A case
    // that edits here and then reads the camera sees the defaults until the page writes.
    page->setSensorParam(edited(read(deviceName), edits));
    page->resize(700, 900);
    page->show();
    return page;
}

// "Name.shown" is the widget's own hidden flag; other properties are read
// as Qt names them.
QVariant tst_SensorParamSetWin::propertyOf(QWidget *page, const QString &key)
{
    const QString object = key.section(QLatin1Char('.'), 0, 0);
    const QString property = key.section(QLatin1Char('.'), 1);
    QWidget *w = page->findChild<QWidget *>(object);
    // A name that finds no widget gives a text with the name in it, so the comparison fails and
    // tells which object was looked for, where using the pointer would crash.
    if (!w)
        return QStringLiteral("<no %1>").arg(object);
    // isVisible() would also be false for a widget inside a hidden parent or on a page not yet on
    // screen. isHidden() reflects the widget's own state, which is what the page sets per row.
    if (property == QLatin1String("shown"))
        return !w->isHidden();
    // The last character is the list row: "rowHidden3" asks for item 3. A further row needs its
    // name added to this condition, or the key falls through to property().
    if (property == QLatin1String("rowHidden3") || property == QLatin1String("rowHidden4"))
        return static_cast<QListWidget *>(w)->item(property.right(1).toInt())->isHidden();
    if (property == QLatin1String("items")) {
        auto *combo = static_cast<QComboBox *>(w);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    if (property == QLatin1String("toggled"))
        return static_cast<ZNSwitchControl *>(w)->isToggled();
    return w->property(property.toLatin1().constData());
}

void tst_SensorParamSetWin::fills_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<Expect>("expect");
    const QString camera = QStringLiteral("Gate Entrance");
    // For these four modes the combo position equals the stored value. The transition sliders show
    // for mode 0 and the switching times for mode 3, so modes 1 and 2 expect both sets hidden.
    for (int mode = 0; mode < 4; ++mode) {
        QTest::addRow("day/night mode %d", mode)
                << camera << Edits{{"dayNightParam.dayNightMode", mode}}
                << Expect{{"DNSetComboBox.currentIndex", mode},     {"TransiDNSlider.shown", mode == 0},
                          {"TransiNDValue.shown", mode == 0},       {"DelaySlider.shown", mode == 0},
                          {"DNTimeHour.shown", mode == 3},          {"NDTimeMinute.shown", mode == 3}};
    }
    // The stored value and the position differ here: the combo has three entries and value 4 sits
    // at position 2. The writers' row "metering position 2" checks the way back, from position 2
    // to value 4.
    QTest::newRow("metering 4 at position 2") << camera << Edits{{"exposureParam.meteringMode", 4}}
                                              << Expect{{"MererComboBox.currentIndex", 2},
                                                        {"MererComboBox.count", 3}};
    // Mode 4 is at position 4 but mode 9 is at position 5, so a mode cannot be used as an index.
    // The gain controls are enabled for mode 9, while the shade row below expects them disabled.
    QTest::newRow("manual white balance at position 5")
            << camera << Edits{{"whiteBalanceParam.wbMode", 9}, {"whiteBalanceParam.redGain", 70}}
            << Expect{{"WBModeComboBox.currentIndex", 5}, {"RedGainSlider.enabled", true},
                      {"BlueGainValue.enabled", true}, {"RedGainValue.text", "70"}};
    QTest::newRow("shade white balance") << camera << Edits{{"whiteBalanceParam.wbMode", 4}}
                                         << Expect{{"WBModeComboBox.currentIndex", 4}, {"RedGainSlider.enabled", false},
                                                   {"BlueGainText.enabled", false}};
    // The record holds a maximum and a fixed value for both shutter and gain, and the mode decides
    // which of them the shared controls show. The four values differ, so a wrong pick is visible:
    // mode 0 must show 8 and 61, not 10 and 31.
    QTest::newRow("exposure auto") << camera
                                   << Edits{{"exposureParam.exposureMode", 0}, {"exposureParam.maxShutter", 8},
                                            {"exposureParam.fixShutter", 10}, {"exposureParam.maxGain", 61},
                                            {"exposureParam.fixGain", 31}}
                                   << Expect{{"ShutterText.text", AppLanguageTr::translate("TK_MaxShutter")},
                                             {"GainText.text", AppLanguageTr::translate("TK_MaxGain")},
                                             {"ShutterComboBox.currentIndex", 8}, {"GainSlider.value", 61}};
    QTest::newRow("exposure manual") << camera
                                     << Edits{{"exposureParam.exposureMode", 1}, {"exposureParam.fixShutter", 10},
                                              {"exposureParam.fixGain", 31}}
                                     << Expect{{"ShutterText.text", AppLanguageTr::translate("TK_FixShutter")},
                                               {"GainText.text", AppLanguageTr::translate("TK_FixGain")},
                                               {"ShutterComboBox.currentIndex", 10}, {"GainSlider.value", 31}};
    // The mixed mode: the shutter control takes the fixed value 10 while the gain control keeps
    // the maximum 61, and both labels have to follow their own control.
    QTest::newRow("shutter priority") << camera
                                      << Edits{{"exposureParam.exposureMode", 2}, {"exposureParam.fixShutter", 10},
                                               {"exposureParam.maxGain", 61}}
                                      << Expect{{"ShutterText.text", AppLanguageTr::translate("TK_FixShutter")},
                                                {"GainText.text", AppLanguageTr::translate("TK_MaxGain")},
                                                {"ShutterComboBox.currentIndex", 10}, {"GainSlider.value", 61}};
    // With iris mode 0 the speed slider stays on the page but is disabled, unlike a camera without
    // an iris, where the controls are hidden.
    QTest::newRow("iris fully open") << camera << Edits{{"exposureParam.irisMode", 0}}
                                     << Expect{{"IrisComboBox.shown", true}, {"IrisSpeedSlider.shown", true},
                                               {"IrisSpeedSlider.enabled", false}, {"IrisText.enabled", true}};
    QTest::newRow("iris auto") << camera << Edits{{"exposureParam.irisMode", 1}}
                               << Expect{{"IrisSpeedSlider.enabled", true}, {"IrisSpeedText.enabled", true}};
    // This camera reports -1 for the iris mode, the IR LED and the corridor mode. The value marks
    // a feature the camera does not have, and the page hides the controls for it.
    QTest::newRow("no iris, no IR LED, no corridor")
            << QStringLiteral("Canteen Face Camera") << Edits{}
            << Expect{{"IrisComboBox.shown", false}, {"IrisSpeedValue.shown", false}, {"IRLedCheckBox.shown", false},
                      {"StrengthSlider.shown", false}, {"AisleModeEnable.shown", false}};
    // Two conditions act on the strength slider: manual mode (value 2, position 1) shows it, and
    // the LED being off disables it. In auto mode, the next row, it is hidden although the LED is
    // on.
    QTest::newRow("IR LED off, manual")
            << camera << Edits{{"dayNightParam.irLedEnable", 0}, {"dayNightParam.irLedMode", 2}}
            << Expect{{"IRLedCheckBox.checked", false}, {"StrengthSlider.shown", true},
                      {"StrengthSlider.enabled", false}, {"IRLEDComboBox.currentIndex", 1}};
    QTest::newRow("IR LED on, auto") << camera << Edits{{"dayNightParam.irLedEnable", 2}, {"dayNightParam.irLedMode", 1}}
                                     << Expect{{"IRLedCheckBox.checked", true}, {"StrengthSlider.shown", false}};
    // HLC and BLC exclude each other: the one that is on disables the other's check box. A record
    // with both on, two rows below, leaves both boxes disabled.
    QTest::newRow("HLC on") << camera << Edits{{"enhanceImageParam.hlcEnable", 1}}
                            << Expect{{"BLCCheckBox.enabled", false}, {"HLCCheckBox.enabled", true},
                                      {"HLCSlider.enabled", true}, {"BLCSlider.enabled", false}};
    QTest::newRow("BLC on") << camera << Edits{{"enhanceImageParam.blcEnable", 1}}
                            << Expect{{"HLCCheckBox.enabled", false}, {"BLCCheckBox.enabled", true}};
    QTest::newRow("HLC and BLC on") << camera
                                    << Edits{{"enhanceImageParam.hlcEnable", 1}, {"enhanceImageParam.blcEnable", 1}}
                                    << Expect{{"HLCCheckBox.enabled", false}, {"BLCCheckBox.enabled", false}};
    // Mode value 2 sits at position 1, and manual mode exchanges the maximum strength slider for
    // the manual one.
    QTest::newRow("2D manual") << camera << Edits{{"noiseReductionParam.nr2dMode", 2}}
                               << Expect{{"TwoDComboBox.currentIndex", 1}, {"TwoDManStrengthSlider.shown", true},
                                         {"TwoDMaxStrengthSlider.shown", false}};
    QTest::newRow("camera without thermal groups")
            << camera << Edits{}
            << Expect{{"listWidget.rowHidden3", true}, {"listWidget.rowHidden4", true},
                      {"PseudoColorWidget.shown", false}, {"FFCWidget.shown", false}};
    // Palette 20 has no entry in the page. The three remaining palettes move together, so colour
    // mode 5, fourth in this list, is expected at combo position 2 and not 3.
    const QVariantList palettes{0, 20, 2, 5};
    QTest::newRow("unknown palette left out")
            << QStringLiteral("Office Roof Thermal")
            << Edits{{"nodeColorModeParam.colorModeList", palettes}, {"nodeColorModeParam.colorMode", 5}}
            << Expect{{"PseudoColorModeComboBox.items",
                       QStringList{AppLanguageTr::translate("TK_WhiteHotThermal"),
                                   AppLanguageTr::translate("TK_RainbowThermal"),
                                   AppLanguageTr::translate("TK_BoneThermal")}},
                      {"PseudoColorModeComboBox.currentIndex", 2}, {"listWidget.rowHidden3", false},
                      {"TempShowSwitch.toggled", true}};
    // A background correction of -1 in the record disables that button. The shutter correction is
    // not edited, and its button stays enabled.
    QTest::newRow("flat-field correction manual")
            << QStringLiteral("Office Roof Thermal")
            << Edits{{"ffcControlParam.controlMode", 1}, {"ffcControlParam.intervalTime", 25},
                     {"ffcControlParam.backgroundCorrection", -1}}
            << Expect{{"ControlComboBox.currentIndex", 1}, {"FFCIntervalTimeValue.text", "25"},
                      {"FFCIntervalTimeSlider.value", 25}, {"CorrectionBackgroundPushButton.enabled", false},
                      {"CorrectionShutterPushButton.enabled", true}, {"listWidget.rowHidden4", false}};
    // The minute combos hold tens: 40 is at position 4. A minute that is not on the list, such as
    // 25, falls back to position 0.
    QTest::newRow("segment minute 25 selects 00")
            << camera << Edits{{"timeSegmentParam.endMinute", 25}, {"timeSegmentParam.startMinute", 40}}
            << Expect{{"EndMinute.currentIndex", 0}, {"StartMinute.currentIndex", 4}};
}

void tst_SensorParamSetWin::fills()
{
    QFETCH(QString, device);
    QFETCH(Edits, edits);
    QFETCH(Expect, expect);
    SensorParamSetWin *page = makePage(device, edits);
    // Both sides are compared as text, so that positions, flags and field contents fit one column:
    // a slider at 61 compares as "61" and a shown row as "true".
    for (auto it = expect.begin(); it != expect.end(); ++it)
        QCOMPARE(propertyOf(page, it.key()).toString(), it.value().toString());
    // Filling gives the page its saved and its live record alike. Even an edited record must not
    // count as a change made by the operator.
    QVERIFY(!page->isParamChanged());
}

void tst_SensorParamSetWin::hiddenRowsLeaveNoGap_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<Edits>("edits");
    const QString camera = QStringLiteral("Gate Entrance");
    for (int mode = 0; mode < 4; ++mode)
        QTest::addRow("day/night mode %d", mode) << camera << Edits{{"dayNightParam.dayNightMode", mode}};
    QTest::newRow("IR LED auto, no strength") << camera
                                              << Edits{{"dayNightParam.irLedEnable", 2}, {"dayNightParam.irLedMode", 1}};
    QTest::newRow("no iris, no IR LED") << QStringLiteral("Canteen Face Camera") << Edits{};
    QTest::newRow("2D manual") << camera << Edits{{"noiseReductionParam.nr2dMode", 2}};
}

// In every section, the rows left shown follow each other at the grid's
// spacing: a hidden row takes no room.
void tst_SensorParamSetWin::hiddenRowsLeaveNoGap()
{
    QFETCH(QString, device);
    QFETCH(Edits, edits);
    SensorParamSetWin *page = makePage(device, edits);
    // Geometry is meaningful only once the window is up and its layouts have run; before that the
    // checks would measure default rectangles.
    QVERIFY(QTest::qWaitForWindowExposed(page));
    auto *dayNight = page->findChild<QWidget *>(QStringLiteral("DayNightWidget"));
    QTRY_VERIFY(dayNight->height() > 0 && dayNight->layout()->geometry().height() > 0);
    int gridsSeen = 0;
    for (QGridLayout *grid : page->findChildren<QGridLayout *>()) {
        // Shown rows by grid row: the span of their widgets.
        QMap<int, QPair<int, int>> rows;
        for (int i = 0; i < grid->count(); ++i) {
            // Spacers and nested layouts have no widget and are passed over, as are hidden
            // widgets. A row whose widgets are all hidden therefore gets no entry, and its
            // neighbours are compared with each other directly.
            QWidget *w = grid->itemAt(i)->widget();
            if (!w || w->isHidden())
                continue;
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            const QRect r = w->geometry();
            // Widgets of one grid row may differ in height, so the row's span runs from the
            // highest top to the lowest bottom. The map sorts by row number, which gives the loop
            // below the rows from top to bottom.
            auto it = rows.find(row);
            if (it == rows.end())
                rows.insert(row, qMakePair(r.top(), r.bottom()));
            else
                *it = qMakePair(qMin(it->first, r.top()), qMax(it->second, r.bottom()));
        }
        ++gridsSeen;
        int previousBottom = -1;
        int previousRow = -1;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            if (previousRow >= 0) {
                // QRect::bottom() is the last pixel inside the rectangle, hence the extra -1: a
                // bottom of 29 and a next top of 36 are 6 px apart. With a spacing of 6 a gap up
                // to 7 passes, while a hidden row that still cost a second spacing would give 12
                // and fail.
                const int gap = it->first - previousBottom - 1;
                QVERIFY2(gap <= grid->verticalSpacing() + 1,
                         qPrintable(QStringLiteral("%1: rows %2 and %3 are %4 px apart")
                                            .arg(grid->parentWidget()->objectName())
                                            .arg(previousRow)
                                            .arg(it.key())
                                            .arg(gap)));
            }
            previousRow = it.key();
            previousBottom = it->second;
        }
    }
    // Without a lower bound the case would also pass if no grid were found and nothing had been
    // compared.
    QVERIFY(gridsSeen >= 10);
}

// A programmatic fill moves many controls, and none of those moves may reach the camera as a
// write. The edited record differs from what the camera holds, so a write that slipped out would
// change the stored FFC mode from 0.
void tst_SensorParamSetWin::applyingSendsNothingAndHooksOnce()
{
    // A thermal record whose FFC mode and palette are not the first items.
    const Edits edits{{"ffcControlParam.controlMode", 1}, {"nodeColorModeParam.colorMode", 3}};
    // The page is built by hand here and not by makePage(), because the spy has to be connected
    // before the first record is applied.
    auto *page = new SensorParamSetWin;
    m_pages.push_back(page);
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    TelvarDevice *device = deviceNamed(QStringLiteral("Office Roof Thermal"));
    page->setDevice(device);
    page->setChannel(firstChannel(device));
    const Record record = edited(read(QStringLiteral("Office Roof Thermal")), edits);
    page->setSensorParam(record);
    // Applying the same record twice shows whether handlers pile up: a handler attached a second
    // time would turn the single edit below into two writes.
    page->setSensorParam(record);
    QCOMPARE(written.count(), 0);
    // The signal follows the answer and could still be on its way, so the camera itself is asked
    // too. It must hold mode 0, not the 1 given to the page.
    QCOMPARE(read(QStringLiteral("Office Roof Thermal")).ffcControlParam.controlMode, 0);
    // One handler per control: one edit, one write.
    KelvaneTest::typeIntoField(page->ui()->BrightnessValue, QStringLiteral("50"));
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 1);
    page->ui()->SceneComboBox->setCurrentIndex(0);
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 2);
    // The first argument is the parameter group of the write; 3 is the scene group.
    QCOMPARE(written.at(1).at(0).toInt(), 3);
}

void tst_SensorParamSetWin::writers_data()
{
    // An action is either "Name.click" for a button or "Name=index" for a combo. paramType is the
    // group number expected in the write, and stored lists the fields checked in the camera and in
    // the page's live record.
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("paramType");
    QTest::addColumn<Expect>("stored"); // "group.field" -> value the camera holds
    const QString camera = QStringLiteral("Gate Entrance");
    // The stored value for "on" is not the same everywhere: the IR LED and 2D noise reduction
    // store 2, WDR and the corridor mode store 1. The page has to translate the tick per control.
    QTest::newRow("IR LED on") << camera << "IRLedCheckBox.click" << 4 << Expect{{"dayNightParam.irLedEnable", 2}};
    QTest::newRow("2D on") << camera << "TwoDCheckBox.click" << 7 << Expect{{"noiseReductionParam.nr2dEnable", 2}};
    QTest::newRow("3D off") << camera << "ThreeDCheckBox.click" << 7 << Expect{{"noiseReductionParam.nr3dEnable", 0}};
    QTest::newRow("WDR on") << camera << "WDRCheckBox.click" << 5 << Expect{{"enhanceImageParam.wdrEnable", 1}};
    QTest::newRow("manual white balance") << camera << "WBModeComboBox=5" << 8 << Expect{{"whiteBalanceParam.wbMode", 9}};
    QTest::newRow("shade white balance") << camera << "WBModeComboBox=4" << 8 << Expect{{"whiteBalanceParam.wbMode", 4}};
    QTest::newRow("metering position 2") << camera << "MererComboBox=2" << 6 << Expect{{"exposureParam.meteringMode", 4}};
    // Changing the mode also changes which fields the shutter and gain controls stand for. The row
    // therefore checks the mode together with fixShutter 8 and maxGain 60, where a value written
    // into the wrong field would show.
    QTest::newRow("shutter priority") << camera << "ExposureComboBox=2" << 6
                                      << Expect{{"exposureParam.exposureMode", 2}, {"exposureParam.fixShutter", 8},
                                                {"exposureParam.maxGain", 60}};
    QTest::newRow("mirror") << camera << "MirrorComboBox=3" << 3 << Expect{{"sceneParam.mirror", 3}};
    QTest::newRow("corridor") << camera << "AisleModeEnable.click" << 3 << Expect{{"sceneParam.corridorMode", 1}};
    QTest::newRow("timed day/night") << camera << "DNSetComboBox=3" << 4 << Expect{{"dayNightParam.dayNightMode", 3}};
    // The reverse of the filling: a minute position is multiplied by ten, so position 5 is stored
    // as 50 and, in the next row, position 3 as 30.
    QTest::newRow("night at minute") << camera << "NDTimeMinute=5" << 4 << Expect{{"dayNightParam.ndMinute", 50}};
    QTest::newRow("end minute") << camera << "EndMinute=3" << 1 << Expect{{"timeSegmentParam.endMinute", 30}};
    QTest::newRow("segment off") << camera << "TimeUse.click" << 1 << Expect{{"timeSegmentParam.enable", 0}};
    QTest::newRow("palette") << QStringLiteral("Office Roof Thermal") << "PseudoColorModeComboBox=4" << 10
                             << Expect{{"nodeColorModeParam.colorMode", 4}};
    QTest::newRow("FFC manual") << QStringLiteral("Office Roof Thermal") << "ControlComboBox=1" << 11
                                << Expect{{"ffcControlParam.controlMode", 1}};
}

void tst_SensorParamSetWin::writers()
{
    QFETCH(QString, device);
    QFETCH(QString, action);
    QFETCH(int, paramType);
    QFETCH(Expect, stored);
    SensorParamSetWin *page = makePage(device);
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    if (action.endsWith(QLatin1String(".click"))) {
        auto *box = page->findChild<QAbstractButton *>(action.section(QLatin1Char('.'), 0, 0));
        QVERIFY(box);
        // click() has no effect on a disabled button, so a row can only name a box that the
        // default record leaves enabled.
        box->click();
    } else {
        auto *combo = page->findChild<QComboBox *>(action.section(QLatin1Char('='), 0, 0));
        QVERIFY(combo);
        // A combo reports a change only if the index really differs. A new row must choose a
        // position other than the default one, or no write is made and the count below stays 0.
        combo->setCurrentIndex(action.section(QLatin1Char('='), 1).toInt());
    }
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 1);
    // The arguments of sensorWritten are the group, the scheme, the sensor mode and whether the
    // camera took the write.
    QCOMPARE(written.at(0).at(0).toInt(), paramType);
    QVERIFY(written.at(0).at(3).toBool());
    // The camera's record and the page's live record are both checked, since a write could be
    // stored correctly while the page goes on with a stale copy, or the other way round.
    const QCborMap held = QCborValue::fromCbor(read(device).toCbor()).toMap();
    const QCborMap live = QCborValue::fromCbor(page->liveParam().toCbor()).toMap();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const QString group = it.key().section(QLatin1Char('.'), 0, 0);
        const QString field = it.key().section(QLatin1Char('.'), 1);
        QCOMPARE(held.value(group).toMap().value(field).toInteger(), it.value().toLongLong());
        QCOMPARE(live.value(group).toMap().value(field).toInteger(), it.value().toLongLong());
    }
    // Writing is not saving: the saved record still has the old value, so the page reports a
    // change, and cancelChange() can undo it.
    QVERIFY(page->isParamChanged());
}

void tst_SensorParamSetWin::groupWritesCarryTheRunningScheme()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    QCOMPARE(page->runningScheme(), 0);
    // Choosing a scheme sends nothing by itself, as the count of two writes below shows. From here
    // the shown scheme is 2 and the running one 0, which lets the two kinds of write be told
    // apart: the scene goes to the running scheme, the time segment to the shown one.
    page->ui()->SchemeComboBox->setCurrentIndex(2); // shown, not yet running
    page->ui()->SceneComboBox->setCurrentIndex(0);
    page->ui()->EndMinute->setCurrentIndex(3);
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 2);
    QCOMPARE(written.at(0).at(1).toInt(), 0);
    QCOMPARE(written.at(1).at(1).toInt(), 2);
    // Both reads name their scheme, because the write to scheme 2 also makes it the running one,
    // and a default read would no longer look at scheme 0.
    QCOMPARE(read(QStringLiteral("Gate Entrance"), 2).timeSegmentParam.endMinute, 30);
    QCOMPARE(read(QStringLiteral("Gate Entrance"), 0).sceneParam.scene, 0);
}

void tst_SensorParamSetWin::sliderBurstWritesOncePerPause()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    // Timers have an index of their own: the image group's timer is 0, although the group's number
    // in a write is 2.
    QTimer *timer = page->groupTimer(0);
    QVERIFY(timer);
    page->ui()->BrightnessSlider->setValue(60);
    QVERIFY(timer->isActive());
    page->ui()->BrightnessSlider->setValue(61);
    // A second slider of the same group joins the running pause. The write at its end takes the
    // latest values, 61 and 33, and the 60 passed on the way is not sent.
    page->ui()->ContrastSlider->setValue(33);
    QCOMPARE(page->ui()->BrightnessValue->text(), QStringLiteral("61"));
    QCOMPARE(written.count(), 0);
    // Calling the slot by name stands for the pause running out, so the case does not depend on
    // real time. The slot also has to stop the timer, or the pause would end a second time and
    // write again.
    QMetaObject::invokeMethod(page, "slot_ImageTimerOut");
    QVERIFY(!timer->isActive());
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 1);
    Record held = read(QStringLiteral("Gate Entrance"));
    QCOMPARE(held.imageParam.brightness, 61);
    QCOMPARE(held.imageParam.contrast, 33);
    // A movement after the write starts a new pause.
    page->ui()->BrightnessSlider->setValue(62);
    QVERIFY(timer->isActive());
    QMetaObject::invokeMethod(page, "slot_ImageTimerOut");
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 2);
    QCOMPARE(read(QStringLiteral("Gate Entrance")).imageParam.brightness, 62);
}

void tst_SensorParamSetWin::typedValueWritesAtOnceAndAfterThePause()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    QLineEdit *value = page->ui()->BrightnessValue;
    // Finishing a typed value writes at once. It also moves the slider, and that starts the
    // group's pause, so a second write with the same 70 follows when the pause ends.
    KelvaneTest::typeIntoField(value, QStringLiteral("70"));
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 1);
    QCOMPARE(read(QStringLiteral("Gate Entrance")).imageParam.brightness, 70);
    QVERIFY(page->groupTimer(0)->isActive());
    QMetaObject::invokeMethod(page, "slot_ImageTimerOut");
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 2);
    QCOMPARE(page->liveParam().imageParam.brightness, 70);
    // Text that is no number sets the slider to 0, clamped to its range (the
    // field's validator keeps such text from the keyboard: only set here).
    page->ui()->DelayValue->setText(QStringLiteral("x"));
    // setText() does not emit editingFinished, so the signal is sent by hand. The text "x"
    // converts to 0, the slider's lowest value is 1, and 1 is what both the slider and the camera
    // end up with.
    Q_EMIT page->ui()->DelayValue->editingFinished();
    QCOMPARE(page->ui()->DelaySlider->value(), 1);
    QCOMPARE(read(QStringLiteral("Gate Entrance")).dayNightParam.delay, 1);
}

void tst_SensorParamSetWin::changeDetectionAndCancel()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    QVERIFY(!page->isParamChanged());
    // A change of a value only the timing rows show counts.
    page->ui()->NDTimeMinute->setCurrentIndex(5);
    KelvaneTest::typeIntoField(page->ui()->BrightnessValue, QStringLiteral("20"));
    QVERIFY(page->isParamChanged());
    QVERIFY(settled(page));
    // The spy starts after the edits have been answered, so it sees the writes of cancelChange()
    // alone.
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    page->cancelChange();
    QVERIFY(settled(page));
    QList<int> order;
    for (const QList<QVariant> &w : written)
        order << w.at(0).toInt();
    // The pseudo-colour and FFC groups are hidden: not written.
    QCOMPARE(order, (QList<int>{0, 1, 2, 3, 6, 8, 4, 7, 5}));
    QVERIFY(!page->isParamChanged());
    // Cancelling leaves the page with one scheme: the running scheme and the shown one agree
    // afterwards.
    QCOMPARE(page->runningScheme(), page->ui()->SchemeComboBox->currentIndex());
    const Record held = read(QStringLiteral("Gate Entrance"));
    QCOMPARE(held.imageParam.brightness, 50);
    QCOMPARE(held.dayNightParam.ndMinute, 30);
    QCOMPARE(page->ui()->BrightnessSlider->value(), 50);
}

// The page closed while the operator's cursor is still in a field: the
// field reports its edit as the closing page hides it, and that report must
// not reach the page half destroyed (it crashed the client).
void tst_SensorParamSetWin::closedWhileAFieldHasTheFocus()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    QLineEdit *value = page->ui()->BrightnessValue;
    value->setFocus(Qt::MouseFocusReason);
    value->selectAll();
    // The typed text is not confirmed, so the field still has an edit to report when it loses the
    // focus. That happens inside the delete below.
    QTest::keyClicks(value, QStringLiteral("61"));
    QTRY_VERIFY(value->hasFocus());
    // The page leaves the list before it is deleted; otherwise cleanup() would delete it a second
    // time.
    m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), page), m_pages.end());
    delete page;
    // Still alive: another page of the same camera reads what was stored.
    QVERIFY(makePage(QStringLiteral("Gate Entrance")));
}

void tst_SensorParamSetWin::resetThenANewRecordWorks()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    // The scheme window's button stays hidden on this page: the window is
    // opened the way its owner would.
    page->slot_createSchemeSwitchWin();
    SensorSchemeWidget *dialog = page->schemeWidget();
    QVERIFY(dialog);
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    // A reset empties the page: ranges go to 0, combos lose their items, controls are disabled and
    // the handlers are detached. The open scheme window is told as well, and the change it reports
    // in turn must not end in a write.
    page->resetSensorParam();
    // The cleared segments reach the dialog but not the camera.
    QCOMPARE(written.count(), 0);
    QCOMPARE(page->ui()->BrightnessSlider->maximum(), 0);
    QCOMPARE(page->ui()->SceneComboBox->count(), 0);
    QVERIFY(!page->ui()->WDRSlider->isEnabled());
    // With the range still at 0 to 0 the slider could not move, and an idle timer would prove
    // nothing. The range is set by hand so that the value really changes and shows that no handler
    // is attached.
    page->ui()->BrightnessSlider->setRange(0, 100);
    page->ui()->BrightnessSlider->setValue(40);
    QVERIFY(!page->groupTimer(0)->isActive());
    // A new record attaches everything again.
    page->setSensorParam(read(QStringLiteral("Gate Entrance")));
    page->ui()->BrightnessSlider->setValue(41);
    QVERIFY(page->groupTimer(0)->isActive());
    QMetaObject::invokeMethod(page, "slot_ImageTimerOut");
    QVERIFY(settled(page));
    // One write since the reset: neither the cleared page nor the movement to 40 has left anything
    // behind to be sent later.
    QCOMPARE(written.count(), 1);
    QListWidget *list = page->ui()->listWidget;
    QVERIFY(KelvaneTest::clickListRow(list, 5));
    QVERIFY(list->item(5)->isSelected());
    // The list scrolls the clicked section to the top, but a scroll bar cannot pass its maximum,
    // so a section near the end stops there. qMin() covers both outcomes whatever the window's
    // height.
    QCOMPARE(page->ui()->scrollArea->verticalScrollBar()->value(),
             qMin(page->ui()->ExposureWidget->y(), page->ui()->scrollArea->verticalScrollBar()->maximum()));
}

void tst_SensorParamSetWin::modesAndLock()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    QSignalSpy toNormal(page, &SensorParamSetWin::signal_SensorModeSwitch);
    // Choosing normal mode (1) does not write: the page covers its controls and tells its host by
    // a signal, and the host decides. Going back to debug mode (0) is written by the page itself,
    // as the count of 1 further down shows.
    page->ui()->SensorModeCombox->setCurrentIndex(1);
    QCOMPARE(toNormal.count(), 1);
    QCOMPARE(written.count(), 0);
    QVERIFY(page->blockOverlay()->isVisible());
    QVERIFY(!page->ui()->SchemeComboBox->isEnabled());
    page->ui()->SensorModeCombox->setCurrentIndex(0);
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 1);
    // Group 0 is the write of the sensor mode, and the third argument carries the mode that was
    // sent.
    QCOMPARE(written.at(0).at(0).toInt(), 0);
    QCOMPARE(written.at(0).at(2).toInt(), 0);
    QVERIFY(!page->blockOverlay()->isVisible());
    QVERIFY(page->ui()->SchemeComboBox->isEnabled());
    // The host switches the camera to normal mode.
    page->setSensorMode(1);
    QVERIFY(settled(page));
    QCOMPARE(written.count(), 2);
    QCOMPARE(read(QStringLiteral("Gate Entrance")).sensorMode, 1);
    // The camera now reports mode 1, so a fresh record must bring the cover back by itself. The
    // resize afterwards checks that it survives a new layout.
    page->setSensorParam(read(QStringLiteral("Gate Entrance")));
    page->resize(710, 900);
    QVERIFY(page->blockOverlay()->isVisible());
    // Locked: debug mode shown whatever the camera says, both selectors off.
    page->setModeSwitchLocked(true);
    // The camera is still in mode 1 at this point. The record is applied again after the lock to
    // show that the lock decides over the record: mode 0 is reported and the cover is gone.
    page->setSensorParam(read(QStringLiteral("Gate Entrance")));
    QCOMPARE(page->getSensorMode(), 0);
    QVERIFY(!page->blockOverlay()->isVisible());
    QVERIFY(!page->ui()->SensorModeCombox->isEnabled());
    QVERIFY(!page->ui()->SchemeComboBox->isEnabled());
}

void tst_SensorParamSetWin::thresholdsStayApart()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance")); // day 60, night 40
    // The night threshold must stay below the day threshold by at least 1. With day at 60, a night
    // value of 60 is pulled back to 59. Moving day to 20 afterwards is pulled up to 60, one above
    // night. The slider being moved gives way, the other keeps its value.
    page->ui()->TransiNDSlider->setValue(60);
    QCOMPARE(page->ui()->TransiNDSlider->value(), 59);
    QCOMPARE(page->ui()->TransiNDValue->text(), QStringLiteral("59"));
    page->ui()->TransiDNSlider->setValue(20);
    QCOMPARE(page->ui()->TransiDNSlider->value(), 60);
    // Both thresholds belong to one group, so a single end of the pause writes them together.
    QMetaObject::invokeMethod(page, "slot_DayNightTimerOut");
    const Record held = read(QStringLiteral("Gate Entrance"));
    QCOMPARE(held.dayNightParam.transiND, 59);
    QCOMPARE(held.dayNightParam.transiDN, 60);
}

void tst_SensorParamSetWin::correctionCountersWrapAcrossPages()
{
    SensorParamSetWin *first = makePage(QStringLiteral("Office Roof Thermal"));
    SensorParamSetWin *second = makePage(QStringLiteral("Office Roof Thermal"));
    QList<int> shutter;
    // The presses alternate between two pages, and the numbers still form one sequence: even
    // presses on the first page give 1, 3, 5, 7 and, after the wrap, 1 again. After 8 comes 1 and
    // not 0. The simulator refuses 9, so the wrap is needed for the ninth press to be taken.
    for (int press = 0; press < 9; ++press) {
        SensorParamSetWin *page = press % 2 ? second : first;
        page->ui()->CorrectionShutterPushButton->click();
        shutter << page->liveParam().ffcControlParam.shutterCorrection;
        QCOMPARE(page->liveParam().ffcControlParam.backgroundCorrection, -1);
    }
    QCOMPARE(shutter, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
    // The background correction counts for itself and begins at 1 despite the nine shutter
    // presses. The correction that was not pressed goes out as -1, so the two fields exchange
    // their roles here.
    second->ui()->CorrectionBackgroundPushButton->click();
    QCOMPARE(second->liveParam().ffcControlParam.backgroundCorrection, 1);
    QCOMPARE(second->liveParam().ffcControlParam.shutterCorrection, -1);
    QCOMPARE(read(QStringLiteral("Office Roof Thermal")).ffcControlParam.backgroundCorrection, 1);
    QVERIFY(second->isParamChanged());
}

void tst_SensorParamSetWin::refusedWritePutsTheGroupBack()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    SimFault fault;
    fault.op = "TelvarSetSensorParamRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -8;
    // One refusal only: the later writes of this case have to reach the camera's own checks.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    page->ui()->WBModeComboBox->setCurrentIndex(5);
    QVERIFY(settled(page));
    // The refusal must undo everything the choice had changed: the live record, the combo, the
    // gain controls enabled for mode 9, and with them the changed state.
    QCOMPARE(page->liveParam().whiteBalanceParam.wbMode, 0);
    QCOMPARE(page->ui()->WBModeComboBox->currentIndex(), 0);
    QVERIFY(!page->ui()->RedGainSlider->isEnabled());
    QVERIFY(!page->isParamChanged());
    QStringList failures;
    for (auto *box : page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        // Boxes of kind 2 are the failure notices. Counting them shows that one refusal gives one
        // notice.
        if (box->property("kind").toInt() == 2)
            failures << box->text();
    }
    QCOMPARE(failures.size(), 1);
    QVERIFY(!failures.first().isEmpty());
    // The controls work on: the next change is written.
    page->ui()->WBModeComboBox->setCurrentIndex(5);
    QCOMPARE(read(QStringLiteral("Gate Entrance")).whiteBalanceParam.wbMode, 9);
    // The camera itself refuses a value outside its range.
    page->ui()->BrightnessSlider->setRange(0, 200);
    page->ui()->BrightnessSlider->setValue(150);
    QMetaObject::invokeMethod(page, "slot_ImageTimerOut");
    QVERIFY(settled(page));
    QCOMPARE(page->liveParam().imageParam.brightness, 50);
    QCOMPARE(page->ui()->BrightnessSlider->value(), 50);
    QCOMPARE(read(QStringLiteral("Gate Entrance")).imageParam.brightness, 50);
}

void tst_SensorParamSetWin::languageChangeKeepsTheSavedRecord()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    page->ui()->SceneComboBox->setCurrentIndex(0);
    QVERIFY(page->isParamChanged());
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    // The new texts arrive through the event loop, so the comparison is repeated until it holds.
    QTRY_COMPARE(page->ui()->BrightnessText->text(), AppLanguageTr::translate("TK_Brightness"));
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QTRY_COMPARE(page->ui()->BrightnessText->text(), QStringLiteral("Brightness"));
    QCOMPARE(page->ui()->SceneComboBox->currentIndex(), 0);
    // Renewing the texts must not add entries to the old ones: ten sections, 17 palettes and two
    // control modes are expected after two language changes.
    QCOMPARE(page->ui()->listWidget->count(), 10);
    QCOMPARE(page->ui()->PseudoColorModeComboBox->count(), 17);
    QCOMPARE(page->ui()->ControlComboBox->count(), 2);
    QVERIFY(page->isParamChanged());
    // Cancelling is the proof that the saved record survived: it brings back scene 1. If the
    // language change had saved the live record, scene 0 would stay.
    page->cancelChange();
    QCOMPARE(read(QStringLiteral("Gate Entrance")).sceneParam.scene, 1);
    QCOMPARE(page->ui()->SceneComboBox->currentIndex(), 1);
}

// The dialog is used alone here, without a page or camera. Schemes are numbered from 1 in its
// calls, while table rows and the signal's first argument count from 0.
void tst_SensorParamSetWin::schemeDialog()
{
    SensorSchemeWidget dialog;
    QSignalSpy changed(&dialog, &SensorSchemeWidget::signal_TimeSegmentChanged);
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(table);
    // Mode 1 disables the row's editors, and mode 0 enables them again. The edits below need mode
    // 0.
    dialog.setSensorMode(1);
    for (int row = 0; row < 4; ++row) {
        QVERIFY(!table->cellWidget(row, 1)->isEnabled());
        QVERIFY(!table->cellWidget(row, 3)->isEnabled());
    }
    dialog.setSensorMode(0);
    QVERIFY(table->cellWidget(2, 2)->isEnabled());
    TelvarTimeSegmentParam segment;
    segment.enable = 1;
    segment.startHour = 6;
    segment.endHour = 12;
    dialog.setScheme3TimeSegment(segment);
    dialog.setScheme1TimeSegment(segment);
    // Setting segments may report changes too, so the spy is emptied before the edits that are
    // counted.
    changed.clear();
    // One change, one signal, with the row's other fields.
    auto combos = table->cellWidget(2, 2)->findChildren<QComboBox *>();
    // The second combo of this cell is the end minute, and position 3 means 30. The signal has to
    // carry the full segment, since its receiver gets nothing else to fill in the other fields.
    combos.at(1)->setCurrentIndex(3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
    auto sent = changed.at(0).at(1).value<TelvarTimeSegmentParam>();
    QCOMPARE(sent.endMinute, 30);
    QCOMPARE(sent.endHour, 12);
    QCOMPARE(sent.startHour, 6);
    QCOMPARE(sent.enable, 1);
    auto *toggle = static_cast<ZNSwitchControl *>(table->cellWidget(0, 3));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 0);
    QCOMPARE(changed.at(1).at(1).value<TelvarTimeSegmentParam>().enable, 0);
    // Undo: only the two edited rows report again, back to their segments.
    changed.clear();
    dialog.findChild<QPushButton *>(QStringLiteral("ClearButton"))->click();
    // A set, because a row may report more than once while its fields are put back one after
    // another. What counts is which rows report.
    QSet<int> rows;
    for (const QList<QVariant> &c : changed)
        rows << c.at(0).toInt();
    QCOMPARE(rows, (QSet<int>{0, 2}));
    TelvarTimeSegmentParam back;
    dialog.getTimeSegment(back, 3);
    QCOMPARE(back.endMinute, 0);
    dialog.getTimeSegment(back, 1);
    QCOMPARE(back.enable, 1);
    TelvarTimeSegmentParam untouched;
    // There is no scheme 5. The preset 7 shows that the call leaves the caller's segment as it
    // was.
    untouched.startHour = 7;
    dialog.getTimeSegment(untouched, 5);
    QCOMPARE(untouched.startHour, 7);
    dialog.show();
    // Closing has to hide the dialog and not delete it, because it lives on the stack here.
    dialog.findChild<QPushButton *>(QStringLiteral("CloseButton"))->click();
    QVERIFY(!dialog.isVisible());
}

void tst_SensorParamSetWin::simulatorChecksRangesAndRights()
{
    // The scheme asked for, and a scheme that does not exist.
    int code = 0;
    QCOMPARE(read(QStringLiteral("Gate Entrance"), 3, &code).schemeIndex, 3);
    QCOMPARE(code, 0);
    read(QStringLiteral("Gate Entrance"), 4, &code);
    QCOMPARE(code, -8);
    // Out of a list: refused, nothing stored.
    const TelvarDevice *device = deviceNamed(QStringLiteral("Gate Entrance"));
    TelvarSetSensorParamRequestMessage set;
    set.setCmd("set_sensor_param");
    set.setCMUID(std::to_string(device->get_cmu_id()));
    set.setChannelUID(firstChannel(device)->get_channel_uid());
    set.device_id = device->get_id();
    set.schemeIndex = 1;
    set.paramType = 8;
    set.whiteBalanceParam = read(QStringLiteral("Gate Entrance"), 1).whiteBalanceParam;
    // The modes have gaps: 4 and 9 are valid but 7 is not, so a check against the highest and
    // lowest mode would let it pass.
    set.whiteBalanceParam.wbMode = 7;
    QVERIFY(!DAXClientDeviceParamManager::instance()->setSensorParam(set));
    // The refused write named scheme 1. The running scheme is still 0, so a refusal does not
    // switch schemes either.
    QCOMPARE(read(QStringLiteral("Gate Entrance")).schemeIndex, 0);
    // A valid write stores its group, the mode and the running scheme only.
    set.whiteBalanceParam.wbMode = 2;
    set.whiteBalanceParam.redGainMax = 5; // bounds never come from a write
    set.sensorMode = 1;
    // The message has room for all groups, but its paramType is 8. The brightness of 99 must be
    // ignored and stay 50 in the camera.
    set.imageParam.brightness = 99;
    QVERIFY(DAXClientDeviceParamManager::instance()->setSensorParam(set));
    const Record running = read(QStringLiteral("Gate Entrance"));
    QCOMPARE(running.schemeIndex, 1);
    QCOMPARE(running.sensorMode, 1);
    QCOMPARE(running.whiteBalanceParam.wbMode, 2);
    QCOMPARE(running.whiteBalanceParam.redGainMax, 100);
    QCOMPARE(running.imageParam.brightness, 50);
    // The thermal camera has the thermal groups, the others not.
    QCOMPARE(read(QStringLiteral("Office Roof Thermal")).nodeColorModeParam.colorModeList.size(), size_t(17));
    QCOMPARE(read(QStringLiteral("Gate Entrance")).ffcControlParam.controlMode, -1);
    QCOMPARE(read(QStringLiteral("Canteen Face Camera")).exposureParam.irisMode, -1);
    QCOMPARE(read(QStringLiteral("Canteen Face Camera")).dayNightParam.irLedEnable, -1);
}

void tst_SensorParamSetWin::simulatorTakesEachGroupsFields_data()
{
    // A refused row expects the old value in stored. A row can also be taken and still keep its
    // old value, when the field belongs to a feature the camera lacks.
    QTest::addColumn<QString>("camera");
    QTest::addColumn<int>("paramType");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("stored"); // what a read shows after the write
    const QString gate = QStringLiteral("Gate Entrance");
    const QString thermal = QStringLiteral("Office Roof Thermal");
    const QString face = QStringLiteral("Canteen Face Camera");
    QTest::newRow("time: hour past the day") << gate << 1 << "timeSegmentParam.endHour" << 25 << false << 18;
    QTest::newRow("time: minute off the tens") << gate << 1 << "timeSegmentParam.startMinute" << 15 << false << 0;
    QTest::newRow("time: minute on the tens") << gate << 1 << "timeSegmentParam.startMinute" << 20 << true << 20;
    QTest::newRow("image: above the range") << gate << 2 << "imageParam.brightness" << 101 << false << 50;
    QTest::newRow("image: the range's bottom") << gate << 2 << "imageParam.sharpness" << 0 << true << 0;
    QTest::newRow("scene: out of the list") << gate << 3 << "sceneParam.mirror" << 4 << false << 0;
    QTest::newRow("scene: corridor on") << gate << 3 << "sceneParam.corridorMode" << 1 << true << 1;
    QTest::newRow("scene: corridor the camera lacks") << face << 3 << "sceneParam.corridorMode" << 1 << true << -1;
    QTest::newRow("day/night: minute off the list") << gate << 4 << "dayNightParam.dnMinute" << 15 << false << 0;
    QTest::newRow("day/night: delay past its bound") << gate << 4 << "dayNightParam.delay" << 31 << false << 5;
    QTest::newRow("day/night: IR LED not an on/off") << gate << 4 << "dayNightParam.irLedEnable" << 3 << false << 0;
    // 500 is no valid strength, but without an IR LED the value is not looked at: the write is
    // accepted and the field keeps its 50.
    QTest::newRow("day/night: IR LED the camera lacks") << face << 4 << "dayNightParam.irLedStrength" << 500 << true << 50;
    QTest::newRow("enhance: not an on/off") << gate << 5 << "enhanceImageParam.wdrEnable" << 3 << false << 0;
    QTest::newRow("enhance: below the range") << gate << 5 << "enhanceImageParam.defogLevel" << -1 << false << 50;
    QTest::newRow("exposure: shutter off the list") << gate << 6 << "exposureParam.maxShutter" << 26 << false << 8;
    // Together with the row above this marks the end of the shutter list: 25 is accepted and 26 is
    // refused.
    QTest::newRow("exposure: shutter on the list") << gate << 6 << "exposureParam.fixShutter" << 25 << true << 25;
    QTest::newRow("exposure: iris off its list") << gate << 6 << "exposureParam.irisMode" << 2 << false << 1;
    QTest::newRow("exposure: iris the camera lacks") << face << 6 << "exposureParam.irisMode" << 0 << true << -1;
    QTest::newRow("noise: mode off the list") << gate << 7 << "noiseReductionParam.nr3dMode" << 3 << false << 1;
    QTest::newRow("noise: strength in range") << gate << 7 << "noiseReductionParam.nr3dManStrength" << 99 << true << 99;
    QTest::newRow("white balance: above the range") << gate << 8 << "whiteBalanceParam.redGain" << 101 << false << 50;
    // The 17 palettes are numbered from 0, so 17 is the first value past the end.
    QTest::newRow("colour: off the list") << thermal << 10 << "nodeColorModeParam.colorMode" << 17 << false << 0;
    QTest::newRow("colour: temperature shown off") << thermal << 10 << "nodeColorModeParam.tempShow" << 0 << false << 1;
    // Lacking a whole group differs from lacking one field: the write is refused, where the iris
    // or corridor rows above are accepted without effect.
    QTest::newRow("colour: a camera without it") << gate << 10 << "nodeColorModeParam.colorMode" << 0 << false << -1;
    QTest::newRow("correction: interval past its bound") << thermal << 11 << "ffcControlParam.intervalTemp" << 11 << false << 2;
    // The simulator's limit matches the page's counters, which wrap from 8 to 1. The two have to
    // be changed together.
    QTest::newRow("correction: press past eight") << thermal << 11 << "ffcControlParam.shutterCorrection" << 9 << false << 0;
    QTest::newRow("correction: a press") << thermal << 11 << "ffcControlParam.shutterCorrection" << 3 << true << 3;
    // -1 means that this correction was not pressed: the write is accepted and the stored counter
    // stays as it was.
    QTest::newRow("correction: none pressed") << thermal << 11 << "ffcControlParam.backgroundCorrection" << -1 << true << 0;
    QTest::newRow("correction: a camera without it") << gate << 11 << "ffcControlParam.controlMode" << 0 << false << -1;
    QTest::newRow("a group that does not exist") << gate << 9 << "imageParam.brightness" << 10 << false << 50;
}

// A write of one group, the scheme's other values as read: a value out of
// its range or list stores nothing; a feature the camera lacks stays absent.
void tst_SensorParamSetWin::simulatorTakesEachGroupsFields()
{
    QFETCH(QString, camera);
    QFETCH(int, paramType);
    QFETCH(QString, field);
    QFETCH(int, written);
    QFETCH(bool, taken);
    QFETCH(int, stored);
    const TelvarDevice *device = deviceNamed(camera);
    QVERIFY(device);
    // A correction not pressed is written as -1.
    Edits edits{{QStringLiteral("ffcControlParam.shutterCorrection"), -1},
                {QStringLiteral("ffcControlParam.backgroundCorrection"), -1}};
    // insert() replaces an existing key, so a row that tests one of the two corrections overrides
    // the -1 set above.
    edits.insert(field, written);
    TelvarSetSensorParamRequestMessage set;
    // The record goes in first and the address, scheme, mode and group after it, so that values
    // the record brings along cannot replace them.
    set.fromCbor(edited(read(camera, 2), edits).toCbor());
    set.setCmd("set_sensor_param");
    set.setCMUID(std::to_string(device->get_cmu_id()));
    set.setChannelUID(firstChannel(device)->get_channel_uid());
    set.device_id = device->get_id();
    set.schemeIndex = 2;
    set.sensorMode = 0;
    set.paramType = paramType;
    QCOMPARE(DAXClientDeviceParamManager::instance()->setSensorParam(set), taken);
    // Scheme 2 is named again, because after a refused write it is not the running scheme and a
    // default read would show another one.
    const QCborMap after = QCborValue::fromCbor(read(camera, 2).toCbor()).toMap();
    QCOMPARE(after.value(field.section(QLatin1Char('.'), 0, 0)).toMap().value(field.section(QLatin1Char('.'), 1)).toInteger(),
             qint64(stored));
}

void tst_SensorParamSetWin::writeDoesNotWait()
{
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    // The answer is held back for 400 ms once, which gives the checks below a state in which the
    // write is sent but not yet answered.
    m_fixture->sim().injectFault({"TelvarSetSensorParamRequestMessage", SimFault::Delay, 400, 1});
    page->ui()->SceneComboBox->setCurrentIndex(0);
    // Sent and back at once: the control and the live record show the change.
    QCOMPARE(ClientRequest::pendingCount(page), 1);
    QCOMPARE(written.count(), 0);
    QCOMPARE(page->liveParam().sceneParam.scene, 0);
    // wait() runs the event loop until the signal comes or its time is up, so a lost answer fails
    // the case instead of hanging it.
    QVERIFY(written.wait());
    QCOMPARE(written.count(), 1);
    QCOMPARE(written.at(0).at(0).toInt(), 3);
    QVERIFY(written.at(0).at(3).toBool());
    QCOMPARE(page->ui()->SceneComboBox->currentIndex(), 0);
    QCOMPARE(read(QStringLiteral("Gate Entrance")).sceneParam.scene, 0);
}

void tst_SensorParamSetWin::refusalAnsweredLate_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("a newer write of the group decides") << "newer";
    QTest::newRow("a save made meanwhile goes back too") << "save";
}

// The refusal of a white balance write is read only after the page went on.
void tst_SensorParamSetWin::refusalAnsweredLate()
{
    QFETCH(QString, then);
    SensorParamSetWin *page = makePage(QStringLiteral("Gate Entrance"));
    QSignalSpy written(page, &SensorParamSetWin::sensorWritten);
    // The count of 1 refuses the first write alone; a second write in the same case is accepted.
    m_fixture->sim().injectFault({"TelvarSetSensorParamRequestMessage", SimFault::ErrorCode, -8, 1});
    page->ui()->WBModeComboBox->setCurrentIndex(5);
    if (then == QLatin1String("newer")) {
        // No event loop runs between the two choices, so the refusal of mode 9 is still unread
        // when mode 4 is sent. When it is read, the page must not put the group back to mode 0,
        // because a newer write of the same group is under way and its answer counts.
        page->ui()->WBModeComboBox->setCurrentIndex(4);
        QVERIFY(settled(page));
        QCOMPARE(written.count(), 2);
        QVERIFY(!written.at(0).at(3).toBool());
        QVERIFY(written.at(1).at(3).toBool());
        QCOMPARE(page->liveParam().whiteBalanceParam.wbMode, 4);
        QCOMPARE(page->ui()->WBModeComboBox->currentIndex(), 4);
        QCOMPARE(read(QStringLiteral("Gate Entrance")).whiteBalanceParam.wbMode, 4);
        QVERIFY(page->isParamChanged());
    } else {
        // The save takes over the live record while mode 9 is still unanswered. The refusal must
        // then correct the saved record as well as the live one; otherwise the page would show a
        // change against a mode the camera never took.
        page->commitTimeSegments();
        QVERIFY(settled(page));
        QCOMPARE(page->liveParam().whiteBalanceParam.wbMode, 0);
        QCOMPARE(page->savedParam().whiteBalanceParam.wbMode, 0);
        QCOMPARE(page->ui()->WBModeComboBox->currentIndex(), 0);
        QVERIFY(!page->isParamChanged());
    }
    int failures = 0;
    for (auto *box : page->findChildren<ZNMessageBoxFlowDownWidget *>())
        failures += box->property("kind").toInt() == 2 ? 1 : 0;
    // The operator hears of the refusal once in both rows, also when a newer write has already
    // replaced the refused value.
    QCOMPARE(failures, 1);
}

// With the widgets module in use this creates the QApplication that the pages need. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_SensorParamSetWin)
#include "tst_sensorparamsetwin.moc"
