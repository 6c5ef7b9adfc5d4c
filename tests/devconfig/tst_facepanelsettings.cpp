// The terminal settings and the unlocking and Wiegand tabs of face-panel
// terminals against the real simulator: temperatures in either unit and at
// their bounds, values outside their lists going back as loaded, scene
// files checked, uploaded before the settings and shown again after a
// reload, a failed upload sending nothing, copies to several terminals, a
// hostile path from the server, the Wiegand rows and halves, and
// retranslation keeping every value.

#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/logkinds.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/personpixmaplabel.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/facepanel/accesscontrolconditions.h"
#include "devconfig/facepanel/panelmachinescenes.h"
#include "devconfig/facepanel/panelmachinesetting.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/deviceparam.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/devconfig/facepaneltestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QBuffer>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtTest/QtTest>

class tst_FacePanelSettings : public FacePanelTest::TabTests
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void temperatureConversions_data();
    void temperatureConversions();
    void temperatureBounds_data();
    void temperatureBounds();
    void sceneFileChecks();
    void loadShowsTheTerminalAndItsScenes();
    void outOfListValuesGoBackAsLoaded();
    void unitSwitchStartsFromTheLoad();
    void outOfRangeSendsNothing();
    void scenesUploadBeforeTheSettings();
    void cancelledToneChooserRemovesTheTone();
    void failedUploadSendsNoSettings();
    void twoFilesOfOneNameAreRefused();
    void copyToThreeTerminals();
    void hostileServerPathStaysInTheCache();
    void wiegandRowsAndHalves();
    void storedWiegandValueNotOfferedIsKept();
    void pulseOutOfRangeIsRefused_data();
    void pulseOutOfRangeIsRefused();
    void failedReadLeavesNothingToApply();
    void retranslationKeepsValues();

private:
    template<class Tab>
    bool load(Tab *tab, const char *name);
    TelvarFacePanelSetUpParam readSetup(const char *name);
    // Stores the group's record as a seed would, whatever a write allows.
    void storeGroup(const char *name, const QString &group, const QCborMap &values);
    void storeSetup(const char *name, const TelvarFacePanelSetUpParam &setup);
    QString writeFile(const QString &name, const QByteArray &content);

    QTemporaryDir m_files;
};

namespace {

QByteArray picture(const char *format, int width, int height, Qt::GlobalColor colour = Qt::darkCyan)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return out;
}

QByteArray tone()
{
    return QByteArray("RIFF") + QByteArray(4, '\x10') + "WAVEfmt " + QByteArray(2000, '\0');
}

template<class T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

void tst_FacePanelSettings::initTestCase()
{
    QString error;
    QVERIFY2(startDemo(&error), qPrintable(error));
}

void tst_FacePanelSettings::cleanup()
{
    dropTabs();
}

void tst_FacePanelSettings::cleanupTestCase()
{
    m_fixture.reset();
}

template<class Tab>
bool tst_FacePanelSettings::load(Tab *tab, const char *name)
{
    if (!FacePanelTest::load(tab, name))
        return false;
    // The settings tab is ready once its scene files are here.
    if (auto *settings = qobject_cast<PanelMachineSetting *>(tab))
        return KelvaneTest::waitUntil([settings] { return !settings->scenesLoading(); }, 10000);
    return true;
}

TelvarFacePanelSetUpParam tst_FacePanelSettings::readSetup(const char *name)
{
    TelvarGetFacePanelSetUpRequestMessage r;
    r.device_id = device(name)->get_id();
    TelvarGetFacePanelSetUpResponseMessage a;
    DAX_SendReqAndRecvResp(m_handle, r, a);
    return a.get_setup_param();
}

void tst_FacePanelSettings::storeSetup(const char *name, const TelvarFacePanelSetUpParam &setup)
{
    QCborMap values;
    values.insert(QStringLiteral("setup_param"), QCborValue::fromCbor(setup.toCbor()));
    storeGroup(name, QStringLiteral("face_setup"), values);
}

void tst_FacePanelSettings::storeGroup(const char *name, const QString &group, const QCborMap &values)
{
    const int deviceId = device(name)->get_id();
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimDeviceParam>(simcollection::kDeviceParam);
        SimDeviceParam row;
        if (const SimDeviceParam *stored = table.findFirst([&](const SimDeviceParam &p) {
                return p.get_device_id() == deviceId && p.get_group() == group.toStdString();
            }))
            row = *stored;
        row.set_device_id(deviceId);
        row.set_channel_id(-1);
        row.set_group(group.toStdString());
        row.set_values(values.toCborValue().toCbor());
        row.get_id() > 0 ? table.update(row) : (table.insert(row), true);
    });
}

QString tst_FacePanelSettings::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_files.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// ---- temperatures ----

void tst_FacePanelSettings::temperatureConversions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a Celsius calibration of 0.3 in Fahrenheit") << 1 << 0 << 0.3 << "32.54";
    QTest::newRow("and back") << 0 << 1 << 32.54 << "0.30";
    QTest::newRow("36 °C") << 1 << 0 << 36.0 << "96.80";
    QTest::newRow("37.3 °C") << 1 << 0 << 37.3 << "99.14";
    QTest::newRow("same unit") << 1 << 1 << 37.3 << "37.30";
}

void tst_FacePanelSettings::temperatureConversions()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(QString::number(PanelMachineSetting::convertShown(from, to, value), 'f', 2), shown);
    // The calibration is an offset in degrees Celsius whatever the unit.
    QCOMPARE(QString::number(PanelMachineSetting::shownCalibration(0, -0.5), 'f', 2), QStringLiteral("31.10"));
    QVERIFY(qAbs(PanelMachineSetting::calibrationOffset(0, 31.10) + 0.5) < 1e-6);
}

void tst_FacePanelSettings::temperatureBounds_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("refused");
    const QString none;
    QTest::newRow("Celsius at the bounds") << 1 << 30.0 << 45.0 << -0.5 << none;
    QTest::newRow("Celsius 29.99") << 1 << 29.99 << 40.0 << 0.0 << "lineEditTemperatureMonitoringThresholdLowerLimit";
    QTest::newRow("Celsius 45.5") << 1 << 36.0 << 45.5 << 0.0 << "lineEditTemperatureMonitoringThresholdUpperLimit";
    QTest::newRow("lower above upper is sent") << 1 << 40.0 << 36.0 << 0.0 << none;
    QTest::newRow("Fahrenheit at the bounds") << 0 << 86.0 << 113.0 << 0.5 << none;
    QTest::newRow("Fahrenheit 85.9") << 0 << 85.9 << 100.0 << 0.0 << "lineEditTemperatureMonitoringThresholdLowerLimit";
    QTest::newRow("Celsius values in Fahrenheit") << 0 << 36.0 << 37.3 << 0.0 << "lineEditTemperatureMonitoringThresholdLowerLimit";
    QTest::newRow("offset 0.51") << 1 << 36.0 << 37.0 << 0.51 << "lineEditBodyTemperatureCalibration";
    QTest::newRow("no unit: no check") << -1 << 0.0 << 0.0 << 9.0 << none;
}

void tst_FacePanelSettings::temperatureBounds()
{
    QFETCH(int, unit);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, offset);
    QFETCH(QString, refused);
    QCOMPARE(PanelMachineSetting::temperatureRefusal(unit, lower, upper, offset), refused);
}

void tst_FacePanelSettings::sceneFileChecks()
{
    int format = 0;
    QCOMPARE(PanelMachineScenes::pictureRefusal(writeFile("checks/a.png", picture("PNG", 200, 100)), &format), nullptr);
    QCOMPARE(format, 2);
    // Endings in any case, "jpeg" too.
    QCOMPARE(PanelMachineScenes::pictureRefusal(writeFile("checks/b.JPG", picture("JPG", 1020, 600)), &format), nullptr);
    QCOMPARE(format, 1);
    QCOMPARE(PanelMachineScenes::pictureRefusal(writeFile("checks/c.jpeg", picture("JPG", 10, 10)), &format), nullptr);
    QCOMPARE(QByteArray(PanelMachineScenes::pictureRefusal(writeFile("checks/d.jpg", picture("PNG", 10, 10)), &format)),
             QByteArray("TK_ScenePictureNotJpgOrPng"));
    QCOMPARE(QByteArray(PanelMachineScenes::pictureRefusal(writeFile("checks/e.png", picture("PNG", 1021, 10)), &format)),
             QByteArray("TK_ScenePictureTooBig"));
    QCOMPARE(QByteArray(PanelMachineScenes::pictureRefusal(
                     writeFile("checks/f.png", picture("PNG", 10, 10) + QByteArray(300 * 1024, '\0')), &format)),
             QByteArray("TK_SceneFileTooLarge"));
    QCOMPARE(QByteArray(PanelMachineScenes::pictureRefusal(m_files.filePath(QStringLiteral("checks")), &format)),
             QByteArray("TK_SceneFileNotAFile"));
    QFile::link(m_files.filePath(QStringLiteral("checks/a.png")), m_files.filePath(QStringLiteral("checks/link.png")));
    QCOMPARE(QByteArray(PanelMachineScenes::pictureRefusal(m_files.filePath(QStringLiteral("checks/link.png")), &format)),
             QByteArray("TK_SceneFileNotAFile"));
    QCOMPARE(PanelMachineScenes::toneRefusal(writeFile("checks/t.WAV", tone())), nullptr);
    QCOMPARE(QByteArray(PanelMachineScenes::toneRefusal(writeFile("checks/u.wav", "MThd0000"))), QByteArray("TK_SceneToneNotWav"));
}

// ---- the settings tab ----

void tst_FacePanelSettings::loadShowsTheTerminalAndItsScenes()
{
    auto *tab = make<PanelMachineSetting>();
    QSignalSpy shown(tab, &PanelMachineSetting::scenesShown);
    QVERIFY(load(tab, "Office Turnstile B"));
    QVERIFY(!shown.isEmpty() || shown.wait(10000));
    const TelvarFacePanelSetUpParam stored = readSetup("Office Turnstile B");
    QCOMPARE(child<QComboBox>(tab, "comboBoxLanguage")->currentIndex(), stored.get_language());
    QCOMPARE(child<QCheckBox>(tab, "checkBoxShowFaceBox")->isChecked(), stored.get_show_face_box());
    // The demo's mask and temperature scenes: on, their picture and tone here.
    QVERIFY(child<QCheckBox>(tab, "checkBoxOpenMaskScene")->isChecked());
    QVERIFY(!child<QWidget>(tab, "widgetOpenMaskScene_2")->isHidden());
    QVERIFY(child<QWidget>(tab, "widgetOpenTemperatureMeasurementScene_4")->isHidden());
    auto *mask = child<PersonPixmapLabel>(tab, "label_2");
    QVERIFY(!mask->picturePath().isEmpty());
    QVERIFY(!QImage(mask->picturePath()).isNull());
    QCOMPARE(child<QLineEdit>(tab, "lineEditMaskScenePath")->text(), QStringLiteral("demo-mask-tone.wav"));
    QVERIFY(tab->sceneTone(0).startsWith(SnapCache::dir()));
    // Removing the picture leaves the add picture and no file.
    QTest::mouseMove(mask);
    QCoreApplication::sendEvent(mask, new QEvent(QEvent::Enter));
    QTest::mouseRelease(mask, Qt::LeftButton, {}, mask->deleteArea().center());
    QVERIFY(tab->scenePicture(1).isEmpty());
    QVERIFY(mask->picturePath().isEmpty());
}

void tst_FacePanelSettings::outOfListValuesGoBackAsLoaded()
{
    TelvarFacePanelSetUpParam odd = readSetup("Office Turnstile D");
    odd.language = 20;
    odd.voice_gender = 5;
    odd.display_screen_mode = 1;
    odd.ui_style = 9;
    storeSetup("Office Turnstile D", odd);
    auto *tab = make<PanelMachineSetting>();
    QVERIFY(load(tab, "Office Turnstile D"));
    for (const char *name : {"comboBoxLanguage", "comboBoxVoiceGender", "comboBoxDisplayScreenMode", "comboBoxUISytle"})
        QCOMPARE(child<QComboBox>(tab, name)->currentIndex(), -1);
    TelvarFacePanelSetUpParam sent = tab->formRecord();
    QCOMPARE(sent.get_language(), 20);
    QCOMPARE(sent.get_voice_gender(), 5);
    QCOMPARE(sent.get_display_screen_mode(), 1);
    QCOMPARE(sent.get_ui_style(), 9);
    QCOMPARE(sent.get_reserved_int1(), 0);
    // The terminal takes them back as they were.
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    // The operator's pick counts.
    child<QComboBox>(tab, "comboBoxLanguage")->setCurrentIndex(1);
    QCOMPARE(tab->formRecord().get_language(), 1);
}

void tst_FacePanelSettings::unitSwitchStartsFromTheLoad()
{
    TelvarFacePanelSetUpParam p = readSetup("Office Turnstile D");
    p.temperature_unit = 1;
    p.temperature_lower_limit = 36.0f;
    p.temperature_upper_limit = 37.3f;
    p.temperature_calibration = 0.3f;
    storeSetup("Office Turnstile D", p);
    auto *tab = make<PanelMachineSetting>();
    QVERIFY(load(tab, "Office Turnstile D"));
    auto *lower = child<QLineEdit>(tab, "lineEditTemperatureMonitoringThresholdLowerLimit");
    auto *upper = child<QLineEdit>(tab, "lineEditTemperatureMonitoringThresholdUpperLimit");
    auto *calibration = child<QLineEdit>(tab, "lineEditBodyTemperatureCalibration");
    QCOMPARE(calibration->text(), QStringLiteral("0.30"));
    auto *unit = child<QComboBox>(tab, "comboBoxUnitTemperature");
    unit->setCurrentIndex(0);
    QMetaObject::invokeMethod(unit, "activated", Q_ARG(int, 0));
    QCOMPARE(lower->text(), QStringLiteral("96.80"));
    QCOMPARE(upper->text(), QStringLiteral("99.14"));
    QCOMPARE(calibration->text(), QStringLiteral("32.54"));
    QCOMPARE(child<QLabel>(tab, "labelTemperatureRange1")->text(), QStringLiteral("(86.0 ~ 113.0)"));
    // Fahrenheit goes as Fahrenheit; the calibration stays an offset in °C.
    const TelvarFacePanelSetUpParam sent = tab->formRecord();
    QCOMPARE(sent.get_temperature_unit(), 0);
    QVERIFY(qAbs(sent.get_temperature_calibration() - 0.3f) < 1e-3);
    unit->setCurrentIndex(1);
    QMetaObject::invokeMethod(unit, "activated", Q_ARG(int, 1));
    QCOMPARE(calibration->text(), QStringLiteral("0.30"));
    QCOMPARE(upper->text(), QStringLiteral("37.30"));
}

void tst_FacePanelSettings::outOfRangeSendsNothing()
{
    auto *tab = make<PanelMachineSetting>();
    QVERIFY(load(tab, "Office Turnstile D"));
    const TelvarFacePanelSetUpParam before = readSetup("Office Turnstile D");
    auto *upper = child<QLineEdit>(tab, "lineEditTemperatureMonitoringThresholdUpperLimit");
    upper->setText(QStringLiteral("45.50"));
    child<QCheckBox>(tab, "checkBoxShowFaceBox")->toggle();
    takeMessages(tab);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Refused);
    const QStringList shown = takeMessages(tab);
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().startsWith(AppLanguageTr::translate("TK_TemperatureMonitoringThresholdUpperLimit")));
    QCOMPARE(ClientRequest::pendingCount(tab), 0);
    // The form keeps the edit; the terminal is as it was.
    QCOMPARE(upper->text(), QStringLiteral("45.50"));
    QVERIFY(readSetup("Office Turnstile D") == before);
}

void tst_FacePanelSettings::scenesUploadBeforeTheSettings()
{
    const QString png = writeFile("upload/entry sign.png", picture("PNG", 300, 200));
    const QString wav = writeFile("upload/chime.wav", tone());
    auto *tab = make<PanelMachineSetting>();
    QVERIFY(load(tab, "Office Turnstile D"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &filter) {
        return filter.contains(QStringLiteral("*.wav")) ? wav : png;
    });
    child<QCheckBox>(tab, "checkBoxOpenTemperatureMeasurementScene_2")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(tab, "pushButtonTemperatureMeasurementSceneSelectPicture_2"), Qt::LeftButton);
    child<QAction>(tab, "pPassScenePath")->trigger();
    QCOMPARE(tab->scenePicture(2), png);
    QCOMPARE(child<QLineEdit>(tab, "lineEditTemperatureMeasurementScenePath_2")->text(), QStringLiteral("chime.wav"));
    // A cancelled chooser keeps the file.
    FileChooser::setHandler([](FileChooser::Mode, const QString &, const QString &, const QString &) { return QString(); });
    QTest::mouseClick(child<QPushButton>(tab, "pushButtonTemperatureMeasurementSceneSelectPicture_2"), Qt::LeftButton);
    QCOMPARE(tab->scenePicture(2), png);
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(15000));
    QVERIFY(applied.first().first().toBool());
    const TelvarFacePanelSetUpParam stored = readSetup("Office Turnstile D");
    const std::string copies = "face-panel/T" + std::to_string(device("Office Turnstile D")->get_id()) + "/";
    bool found = false;
    for (const TelvarFacePanelSceneParam &s : stored.get_scenes()) {
        if (s.get_scene_type() != 2)
            continue;
        found = true;
        QVERIFY(s.get_enable());
        QCOMPARE(s.get_picture_path(), copies + "entry_sign.png");
        QCOMPARE(s.get_picture_format(), 2);
        QCOMPARE(s.get_audio_path(), copies + "chime.wav");
    }
    QVERIFY(found);
    // Read again: the terminal's copies come down and show.
    auto *again = make<PanelMachineSetting>();
    QSignalSpy shown(again, &PanelMachineSetting::scenesShown);
    QVERIFY(load(again, "Office Turnstile D"));
    QVERIFY(!shown.isEmpty() || shown.wait(10000));
    QVERIFY(!child<PersonPixmapLabel>(again, "label_5")->picturePath().isEmpty());
    QCOMPARE(child<QLineEdit>(again, "lineEditTemperatureMeasurementScenePath_2")->text(), QStringLiteral("chime.wav"));
}

void tst_FacePanelSettings::cancelledToneChooserRemovesTheTone()
{
    // The passage scene of a terminal given a tone first.
    const QString wav = writeFile("cancel/bell.wav", tone());
    auto *first = make<PanelMachineSetting>();
    QVERIFY(load(first, "Office Turnstile D"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return wav; });
    child<QCheckBox>(first, "checkBoxOpenTemperatureMeasurementScene_2")->setChecked(true);
    child<QAction>(first, "pPassScenePath")->trigger();
    QSignalSpy firstApplied(first, &FacePanelTab::applied);
    QCOMPARE(first->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(firstApplied.wait(15000));
    QVERIFY(firstApplied.first().first().toBool());
    const auto passage = [this] {
        for (const TelvarFacePanelSceneParam &s : readSetup("Office Turnstile D").get_scenes()) {
            if (s.get_scene_type() == 2)
                return s;
        }
        return TelvarFacePanelSceneParam();
    };
    QCOMPARE(passage().get_audio_state(), 1);

    // Read again, the tone comes down; the chooser opened and cancelled
    // takes it away, and the terminal is told the scene has none.
    auto *tab = make<PanelMachineSetting>();
    QSignalSpy shown(tab, &PanelMachineSetting::scenesShown);
    QVERIFY(load(tab, "Office Turnstile D"));
    QVERIFY(!shown.isEmpty() || shown.wait(10000));
    QCOMPARE(child<QLineEdit>(tab, "lineEditTemperatureMeasurementScenePath_2")->text(), QStringLiteral("bell.wav"));
    FileChooser::setHandler([](FileChooser::Mode, const QString &, const QString &, const QString &) { return QString(); });
    child<QAction>(tab, "pPassScenePath")->trigger();
    QVERIFY(child<QLineEdit>(tab, "lineEditTemperatureMeasurementScenePath_2")->text().isEmpty());
    QVERIFY(tab->sceneTone(2).isEmpty());
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(15000));
    QVERIFY(applied.first().first().toBool());
    QCOMPARE(passage().get_audio_state(), 2);
}

void tst_FacePanelSettings::failedUploadSendsNoSettings()
{
    const QString png = writeFile("failed/door.png", picture("PNG", 50, 50, Qt::darkRed));
    auto *tab = make<PanelMachineSetting>();
    QVERIFY(load(tab, "Office Turnstile D"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return png; });
    QTest::mouseClick(child<QPushButton>(tab, "pushButtonTemperatureMeasurementSceneSelectPicture_3"), Qt::LeftButton);
    child<QCheckBox>(tab, "checkBoxDisplayIPAddress")->toggle();
    const TelvarFacePanelSetUpParam before = readSetup("Office Turnstile D");
    SimFault fault;
    fault.op = "TelvarFileUploadNameRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -12;
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    takeMessages(tab);
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    QVERIFY(!applied.first().first().toBool());
    QVERIFY(takeMessages(tab).value(0).startsWith(AppLanguageTr::translate("TK_SceneUploadFailed")));
    QCOMPARE(ClientRequest::pendingCount(tab), 0);
    QVERIFY(readSetup("Office Turnstile D") == before);
}

void tst_FacePanelSettings::twoFilesOfOneNameAreRefused()
{
    const QString a = writeFile("one/same.png", picture("PNG", 20, 20));
    const QString b = writeFile("two/same.png", picture("PNG", 30, 30));
    auto *tab = make<PanelMachineSetting>();
    QVERIFY(load(tab, "Office Turnstile D"));
    QString next = a;
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return next; });
    QTest::mouseClick(child<QPushButton>(tab, "pushButtonMaskSceneSelectPicture"), Qt::LeftButton);
    next = b;
    QTest::mouseClick(child<QPushButton>(tab, "pushButtonTemperatureMeasurementSceneSelectPicture_4"), Qt::LeftButton);
    takeMessages(tab);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Refused);
    QVERIFY(takeMessages(tab).value(0).contains(QStringLiteral("same.png")));
    QCOMPARE(ClientRequest::pendingCount(tab), 0);
}

// One save uploads once for every target, then each target gets its own
// write, message and log entry, in list order; an unknown one is skipped.
void tst_FacePanelSettings::copyToThreeTerminals()
{
    auto *tab = make<PanelMachineSetting>();
    QSignalSpy shown(tab, &PanelMachineSetting::scenesShown);
    QVERIFY(load(tab, "Office Turnstile B"));
    QVERIFY(!shown.isEmpty() || shown.wait(10000));
    child<QSpinBox>(tab, "spinBoxVolume")->setValue(77);
    QSignalSpy applied(tab, &FacePanelTab::applied);
    const int d = device("Office Turnstile D")->get_id();
    const int dock = device("Dock Turnstile")->get_id();
    QCOMPARE(tab->applyTo(0, d), DevConfigTabPage::ApplyOutcome::Sent);
    QCOMPARE(tab->applyTo(0, 987654), DevConfigTabPage::ApplyOutcome::Skipped);
    QCOMPARE(tab->applyTo(0, dock), DevConfigTabPage::ApplyOutcome::Sent);
    QTRY_COMPARE_WITH_TIMEOUT(applied.size(), 2, 15000);
    QCOMPARE(applied.at(0).at(1).toInt(), d);
    QVERIFY(applied.at(0).at(0).toBool());
    QCOMPARE(applied.at(1).at(1).toInt(), dock);
    QVERIFY(!applied.at(1).at(0).toBool());
    const TelvarFacePanelSetUpParam copied = readSetup("Office Turnstile D");
    QCOMPARE(copied.get_volume(), 77);
    int pictures = 0;
    for (const TelvarFacePanelSceneParam &s : copied.get_scenes())
        pictures += s.get_picture_state() == 1 && s.get_picture_path().find("/T" + std::to_string(d) + "/") != std::string::npos;
    QCOMPARE(pictures, 2);
    // The write that was taken is logged as the terminal settings.
    QVERIFY(KelvaneTest::waitUntil(
            [&] { return KelvaneTest::operationLogCount(m_handle, LogKind::SetFacePanelTerminal, 100) > 0; }));
    QVERIFY(logKindOf(LogKind::SetFacePanelTerminal));
}

// A path the server names is kept in the picture cache under its bare name.
void tst_FacePanelSettings::hostileServerPathStaysInTheCache()
{
    TelvarFacePanelSetUpParam p = readSetup("Office Turnstile D");
    p.scenes.front().picture_state = 1;
    p.scenes.front().picture_path = "../../../../tmp/kelvane-hostile.png";
    storeSetup("Office Turnstile D", p);
    QFile::remove(QStringLiteral("/tmp/kelvane-hostile.png"));
    auto *tab = make<PanelMachineSetting>();
    QSignalSpy shown(tab, &PanelMachineSetting::scenesShown);
    QVERIFY(load(tab, "Office Turnstile D"));
    QVERIFY(!shown.isEmpty() || shown.wait(10000));
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/kelvane-hostile.png")));
    QVERIFY(tab->scenePicture(p.scenes.front().get_scene_type()).isEmpty());
}

// ---- unlocking and Wiegand ----

void tst_FacePanelSettings::wiegandRowsAndHalves()
{
    auto *tab = make<AccessControlConditions>();
    QVERIFY(load(tab, "Office Turnstile B"));
    auto *model = child<QComboBox>(tab, "comboBoxWiegandModel");
    auto *digits = child<QComboBox>(tab, "comboBoxWiegandDigit");
    auto *formats = child<QComboBox>(tab, "comboBoxWiegandFormat");
    QCOMPARE(model->currentData().toInt(), 1);
    QVERIFY(!child<QWidget>(tab, "lineEditPulseWidth")->isHidden());
    QCOMPARE(digits->count(), 3);
    QCOMPARE(digits->currentText(), QStringLiteral("34"));
    const TelvarFacePanelWeigandConfig loaded = tab->formConfig();
    // Input: its own lists, no pulses, the output half as read.
    model->setCurrentIndex(model->findData(3));
    QVERIFY(child<QWidget>(tab, "lineEditPulseWidth")->isHidden());
    QVERIFY(!child<QWidget>(tab, "comboBoxType")->isHidden());
    QCOMPARE(tab->offeredDigits(3), (QList<int>{26, 34}));
    QCOMPARE(tab->offeredFormats(3), (QStringList{"WG26", "WG34", "WG26-HID"}));
    formats->setCurrentIndex(formats->findText(QStringLiteral("WG26-HID")));
    TelvarFacePanelWeigandConfig sent = tab->formConfig();
    QCOMPARE(sent.get_model(), 3);
    QCOMPARE(sent.get_inputFormat(), std::string("WG26-HID"));
    QCOMPARE(sent.get_outputDigits(), loaded.get_outputDigits());
    QCOMPARE(sent.get_pulseWidth(), loaded.get_pulseWidth());
    // Off: every dependent row hidden, both halves as read.
    model->setCurrentIndex(model->findData(0));
    for (const char *name : {"comboBoxWiegandDigit", "comboBoxWiegandFormat", "comboBoxType", "lineEditPulseInterval"})
        QVERIFY(child<QWidget>(tab, name)->isHidden());
    sent = tab->formConfig();
    QCOMPARE(sent.get_inputFormat(), loaded.get_inputFormat());
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    auto *again = make<AccessControlConditions>();
    QVERIFY(load(again, "Office Turnstile B"));
    QCOMPARE(child<QComboBox>(again, "comboBoxWiegandModel")->currentData().toInt(), 0);
    QVERIFY(again->formConfig() == sent);
}

void tst_FacePanelSettings::storedWiegandValueNotOfferedIsKept()
{
    QCborMap config;
    const struct { const char *key; QCborValue value; } fields[] = {
        {"model", 1}, {"inputType", 1}, {"inputDigits", 26}, {"inputFormat", "WG26"}, {"outputType", 1},
        {"outputDigits", 30}, {"outputFormat", "WG30"}, {"pulseWidth", 200}, {"pulseInterval", 2000},
    };
    for (const auto &f : fields)
        config.insert(QLatin1String(f.key), f.value);
    QCborMap values;
    values.insert(QStringLiteral("openBodyTemperatureMode"), true);
    values.insert(QStringLiteral("openMaskMode"), false);
    values.insert(QStringLiteral("openVisitorMode"), false);
    values.insert(QStringLiteral("weigandConfig"), config);
    storeGroup("Office Turnstile D", QStringLiteral("access_control"), values);
    auto *tab = make<AccessControlConditions>();
    QVERIFY(load(tab, "Office Turnstile D"));
    QVERIFY(child<QCheckBox>(tab, "checkBoxOpenBodyTemperatureAccessControlMde")->isChecked());
    QCOMPARE(child<QComboBox>(tab, "comboBoxWiegandDigit")->currentText(), QStringLiteral("30"));
    QCOMPARE(child<QComboBox>(tab, "comboBoxWiegandFormat")->currentText(), QStringLiteral("WG30"));
    QVERIFY(!tab->offeredDigits(1).contains(30));
    QCOMPARE(tab->formConfig().get_outputDigits(), 30);
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
}

void tst_FacePanelSettings::pulseOutOfRangeIsRefused_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<bool>("sent");
    QTest::newRow("at the bounds") << "10000" << "100000" << true;
    QTest::newRow("empty is 0") << "" << "" << true;
    QTest::newRow("width 10001") << "10001" << "10" << false;
    QTest::newRow("interval 100001") << "10" << "100001" << false;
}

void tst_FacePanelSettings::pulseOutOfRangeIsRefused()
{
    QFETCH(QString, width);
    QFETCH(QString, interval);
    QFETCH(bool, sent);
    auto *tab = make<AccessControlConditions>();
    QVERIFY(load(tab, "Office Turnstile B"));
    auto *model = child<QComboBox>(tab, "comboBoxWiegandModel");
    model->setCurrentIndex(model->findData(1));
    // Typed past the validator, as a paste would.
    child<QLineEdit>(tab, "lineEditPulseWidth")->setText(width);
    child<QLineEdit>(tab, "lineEditPulseInterval")->setText(interval);
    takeMessages(tab);
    QSignalSpy applied(tab, &FacePanelTab::applied);
    const auto outcome = tab->applyTo(0, -99999);
    QCOMPARE(outcome == DevConfigTabPage::ApplyOutcome::Sent, sent);
    if (sent) {
        QVERIFY(applied.wait(10000));
        QVERIFY(applied.first().first().toBool());
    } else {
        QCOMPARE(ClientRequest::pendingCount(tab), 0);
        QVERIFY(takeMessages(tab).value(0).contains(QStringLiteral("(0-10")));
    }
}

void tst_FacePanelSettings::failedReadLeavesNothingToApply()
{
    for (FacePanelTab *page : std::initializer_list<FacePanelTab *>{make<PanelMachineSetting>(),
                                                                     make<AccessControlConditions>()}) {
        QVERIFY(load(page, "Office Turnstile B"));
        SimFault fault;
        fault.op = "*";
        fault.kind = SimFault::ErrorCode;
        fault.value = -6010;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
        QVERIFY(!load(page, "Office Turnstile B"));
        QCOMPARE(page->deviceId(), -1);
        // The form shows nothing of the terminal read before.
        if (auto *settings = qobject_cast<PanelMachineSetting *>(page)) {
            QVERIFY(settings->scenePicture(1).isEmpty());
            QVERIFY(child<QLineEdit>(page, "lineEditTemperatureMonitoringThresholdLowerLimit")->text().isEmpty());
        } else {
            QCOMPARE(child<QComboBox>(page, "comboBoxWiegandModel")->currentIndex(), -1);
            QVERIFY(child<QWidget>(page, "comboBoxWiegandDigit")->isHidden());
        }
        takeMessages(page);
        QCOMPARE(page->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Refused);
        QCOMPARE(takeMessages(page), QStringList{AppLanguageTr::translate("TK_FacePanelNotRead")});
        QCOMPARE(ClientRequest::pendingCount(page), 0);
    }
}

void tst_FacePanelSettings::retranslationKeepsValues()
{
    auto *settings = make<PanelMachineSetting>();
    auto *access = make<AccessControlConditions>();
    QSignalSpy shown(settings, &PanelMachineSetting::scenesShown);
    QVERIFY(load(settings, "Office Turnstile B"));
    QVERIFY(!shown.isEmpty() || shown.wait(10000));
    QVERIFY(load(access, "Office Turnstile B"));
    child<QComboBox>(settings, "comboBoxFillLightMode")->setCurrentIndex(0);
    child<QCheckBox>(settings, "checkBoxOpenTemperatureMeasurementScene_3")->setChecked(true);
    auto *model = child<QComboBox>(access, "comboBoxWiegandModel");
    model->setCurrentIndex(model->findData(3));
    const TelvarFacePanelSetUpParam s1 = settings->formRecord();
    const TelvarFacePanelWeigandConfig a1 = access->formConfig();
    settings->retranslateUi();
    access->retranslateUi();
    QVERIFY(settings->formRecord() == s1);
    QVERIFY(access->formConfig() == a1);
    QCOMPARE(model->itemText(model->currentIndex()), AppLanguageTr::translate("TK_WiegandInput"));
}

QTEST_MAIN(tst_FacePanelSettings)
#include "tst_facepanelsettings.moc"
