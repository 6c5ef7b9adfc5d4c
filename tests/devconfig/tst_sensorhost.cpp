// The channel tab host's picture tab against the simulator: the sensor
// answer fills the page, apply asks to keep changes (cancel rolls back and
// offers normal mode, which re-reads), a scheme switch without changes
// reloads at once, and the factory restore with its failures.

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "devconfig/devconfigwidget.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "devconfig/tabs/picturetabhost.h"
#include "devconfig/formdevconfigwidget.h"
#include "devconfig/tree/formdevtreewidget.h"
#include "devconfig/sensor/sensorparamsetwin.h"
#include "devconfig/sensor/sensorparamsetwinform.h"
#include "dm/devicerecords.h"
#include "message/sensormessages.h"
#include "sim/handlers/deviceparam.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/devconfig/channeltabstestsupport.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/support/typing.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtTest/QtTest>

using Record = TelvarGetSensorParamResponseMessage;

class tst_SensorHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void answerFillsThePage();
    void applyCancelThenNormalMode();
    void applySaveKeepsAndLogs();
    void applyOfAPausedSliderThenLeavingAsksNothing();
    void leavingWithAPausedSliderAsksOnce();
    void schemeSwitchWithoutChangesReloads();
    void factoryRestore_data();
    void factoryRestore();
    void factoryRestoreDoesNotWait();
    void factoryRestoreDropsATypedValueStillToBeWritten();
    void subTypeTwoLocksTheMode();

private:
    void openPicture(const QString &name);
    // The area's restore button clicked, and OK on its question.
    bool confirmRestore();
    void leaveForOsd();
    // A brightness the camera does not have yet.
    int otherBrightness() const { return read().imageParam.brightness == 70 ? 71 : 70; }
    FormConfigSetWidget *host() const { return m_page->area()->channelHost(); }
    SensorParamSetWin *sensor() const { return host()->pictureHost()->page(); }
    Record read(int scheme = -1) const;
    QStringList notes(int kind) const;

    std::unique_ptr<SimFixture> m_fixture;
    DevConfigWidget *m_page = nullptr;
};

void tst_SensorHost::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    devconfigtest::registerTabsWithoutPages();
}

void tst_SensorHost::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_page = new DevConfigWidget;
    m_page->area()->channelHost()->setPreviewsShown(false);
    m_page->resize(1400, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QVERIFY(KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000));
    openPicture(QStringLiteral("Gate Entrance"));
}

void tst_SensorHost::cleanup()
{
    delete m_page;
    m_page = nullptr;
    AsyncHandleManager::setSecondCounter(nullptr);
    m_fixture.reset();
}

void tst_SensorHost::openPicture(const QString &name)
{
    QStandardItemModel *model = m_page->tree()->treeView()->itemModel();
    const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    m_page->treeItemDoubleClickedSlot(found.first().data(ZNTreeView::NodeRole).value<NODE>(), QStringLiteral("PictureTab"));
    QVERIFY(KelvaneTest::waitUntil([this] { return host()->pictureHost()->sensorParam() && sensor()->getSensorMode() >= 0; }, 15000));
    QCOMPARE(host()->tabWidget()->currentWidget()->objectName(), QStringLiteral("PictureTab"));
}

Record tst_SensorHost::read(int scheme) const
{
    Record response;
    TelvarGetSensorParamRequestMessage request;
    const TelvarChannel *ch = nullptr;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() == "Gate Entrance") {
            std::vector<TelvarChannel> channels;
            SessionDevices::getChannelsByDeviceId(d.get_id(), channels);
            ch = SessionDevices::getChannelById(channels.front().get_id());
            request.setCMUID(std::to_string(d.get_cmu_id()));
            request.device_id = d.get_id();
        }
    }
    request.setCmd("get_sensor_param");
    request.setChannelUID(ch->get_channel_uid());
    request.set_schemeIndex(scheme);
    DAXClientDeviceParamManager::instance()->getSensorParam(request, response);
    return response;
}

bool tst_SensorHost::confirmRestore()
{
    auto *button = m_page->area()->findChild<QPushButton *>(QStringLiteral("DefaultCogfig"));
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    ZNMessageDialog *question = nullptr;
    KelvaneTest::waitUntil([&] {
        for (ZNMessageDialog *d : host()->findChildren<ZNMessageDialog *>(QStringLiteral("restoreFactoryDialog")))
            if (d->isVisible())
                question = d;
        return question != nullptr;
    });
    return KelvaneTest::confirmDialog(question);
}

QStringList tst_SensorHost::notes(int kind) const
{
    QStringList out;
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->property("kind").toInt() == kind)
            out << box->text();
    }
    return out;
}

void tst_SensorHost::answerFillsThePage()
{
    QCOMPARE(sensor()->objectName(), QStringLiteral("SensorParamWidge"));
    QCOMPARE(sensor()->ui()->BrightnessSlider->value(), read().imageParam.brightness);
    QCOMPARE(sensor()->ui()->SensorModeCombox->count(), 2);
    auto *restore = m_page->findChild<QPushButton *>(QStringLiteral("DefaultCogfig"));
    QVERIFY(restore);
    QVERIFY(!restore->isHidden());
    auto *apply = m_page->findChild<QPushButton *>(QStringLiteral("ApplyButton"));
    QVERIFY(apply);
    QVERIFY(apply->isEnabled());
}

void tst_SensorHost::applyCancelThenNormalMode()
{
    sensor()->ui()->SceneComboBox->setCurrentIndex(0);
    QCOMPARE(read().sceneParam.scene, 0);
    host()->applyChangeSlot(false);
    QVERIFY(host()->pictureHost()->saveDialog()->isVisible());
    QVERIFY(KelvaneTest::cancelDialog(host()->pictureHost()->saveDialog()));
    // Rolled back on the camera and the page; debug mode offers normal mode.
    QCOMPARE(read().sceneParam.scene, 1);
    QCOMPARE(sensor()->ui()->SceneComboBox->currentIndex(), 1);
    QVERIFY(host()->pictureHost()->modeDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(host()->pictureHost()->modeDialog()));
    QCOMPARE(read().sensorMode, 1);
    QCOMPARE(sensor()->getSensorMode(), 1);
    QVERIFY(sensor()->blockOverlay()->isVisible());
    // The page is read again a moment later and shows normal mode.
    QVERIFY(KelvaneTest::waitUntil([this] { return sensor()->savedParam().sensorMode == 1; }, 10000));
    QVERIFY(!sensor()->ui()->SchemeComboBox->isEnabled());
}

void tst_SensorHost::applySaveKeepsAndLogs()
{
    KelvaneTest::typeIntoField(sensor()->ui()->BrightnessValue, QStringLiteral("33"));
    host()->applyChangeSlot(false);
    QVERIFY(host()->pictureHost()->saveDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(host()->pictureHost()->saveDialog()));
    QVERIFY(!sensor()->isParamChanged());
    QCOMPARE(sensor()->savedParam().imageParam.brightness, 33);
    QCOMPARE(read().imageParam.brightness, 33);
    // Saved in debug mode: normal mode is offered a moment later.
    QVERIFY(KelvaneTest::waitUntil([this] { return host()->pictureHost()->modeDialog()->isVisible(); }, 5000));
    // Nothing changed since: apply asks nothing.
    host()->pictureHost()->saveDialog()->hide();
    host()->applyChangeSlot(false);
    QVERIFY(!host()->pictureHost()->saveDialog()->isVisible());
}

void tst_SensorHost::leaveForOsd()
{
    QTabWidget *tabs = host()->tabWidget();
    tabs->setCurrentIndex(tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("OSDTab"))));
}

// Apply right after a slider moved, inside its pause: the move is part of
// the question, and once saved the page is clean, so leaving asks nothing.
void tst_SensorHost::applyOfAPausedSliderThenLeavingAsksNothing()
{
    const int wanted = otherBrightness();
    sensor()->ui()->BrightnessSlider->setValue(wanted);
    host()->applyChangeSlot(false);
    QVERIFY(host()->pictureHost()->saveDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(host()->pictureHost()->saveDialog()));
    host()->pictureHost()->saveDialog()->hide();
    QCOMPARE(read().imageParam.brightness, wanted);
    QVERIFY(!sensor()->isParamChanged());
    // Saved in debug mode: normal mode is offered on the tab, and declined.
    QVERIFY(KelvaneTest::waitUntil([this] { return host()->pictureHost()->modeDialog()->isVisible(); }, 5000));
    QVERIFY(KelvaneTest::cancelDialog(host()->pictureHost()->modeDialog()));
    host()->pictureHost()->modeDialog()->hide();

    leaveForOsd();
    QCOMPARE(host()->tabWidget()->currentWidget()->objectName(), QStringLiteral("OSDTab"));
    QVERIFY(!host()->pictureHost()->saveDialog()->isVisible());
    QVERIFY(!host()->pictureHost()->modeDialog()->isVisible());
    QVERIFY(!sensor()->isParamChanged());
    QCOMPARE(read().imageParam.brightness, wanted);
}

// Leaving inside a slider's pause asks once; declined, the camera goes back
// and the new tab opens with no further question.
void tst_SensorHost::leavingWithAPausedSliderAsksOnce()
{
    const int before = read().imageParam.brightness;
    sensor()->ui()->BrightnessSlider->setValue(otherBrightness());
    leaveForOsd();
    QCOMPARE(host()->tabWidget()->currentWidget()->objectName(), QStringLiteral("OSDTab"));
    QVERIFY(host()->pictureHost()->saveDialog()->isVisible());
    QVERIFY(KelvaneTest::cancelDialog(host()->pictureHost()->saveDialog()));
    host()->pictureHost()->saveDialog()->hide();
    QCOMPARE(read().imageParam.brightness, before);
    QVERIFY(!sensor()->isParamChanged());
    QVERIFY(!host()->pictureHost()->modeDialog()->isVisible());
    QCOMPARE(host()->tabWidget()->currentWidget()->objectName(), QStringLiteral("OSDTab"));
}

void tst_SensorHost::schemeSwitchWithoutChangesReloads()
{
    // The scheme is read without waiting.
    m_fixture->sim().injectFault({"TelvarGetSensorParamRequestMessage", SimFault::Delay, 400, 1});
    sensor()->ui()->SchemeComboBox->setCurrentIndex(2);
    QVERIFY(!host()->pictureHost()->saveDialog()->isVisible());
    QCOMPARE(ClientRequest::pendingCount(host()), 1);
    QVERIFY(KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(host()) == 0; }, 15000));
    QCOMPARE(sensor()->runningScheme(), 2);
    QCOMPARE(sensor()->ui()->StartHour->currentIndex(), read(2).timeSegmentParam.startHour);
    QCOMPARE(sensor()->ui()->StartHour->currentIndex(), 12);
}

void tst_SensorHost::factoryRestore_data()
{
    QTest::addColumn<QByteArray>("failingOp");
    QTest::addColumn<int>("expectedBrightness");
    QTest::newRow("restored") << QByteArray() << 50;
    QTest::newRow("restore refused") << QByteArray("TelvarRestoreSensorParamRequestMessage") << 40;
    QTest::newRow("re-read failed") << QByteArray("TelvarGetSensorParamRequestMessage") << 0;
}

void tst_SensorHost::factoryRestore()
{
    QFETCH(QByteArray, failingOp);
    QFETCH(int, expectedBrightness);
    KelvaneTest::typeIntoField(sensor()->ui()->BrightnessValue, QStringLiteral("40"));
    QCOMPARE(read().imageParam.brightness, 40);
    if (!failingOp.isEmpty()) {
        SimFault fault;
        fault.op = failingOp;
        fault.kind = SimFault::ErrorCode;
        fault.value = -6010;
        fault.count = 1;
        m_fixture->sim().injectFault(fault);
    }
    // The page's restore button, as the operator presses it after typing.
    auto *restoreButton = m_page->area()->findChild<QPushButton *>(QStringLiteral("DefaultCogfig"));
    QVERIFY(restoreButton && restoreButton->isVisible());
    QTest::mouseClick(restoreButton, Qt::LeftButton);
    auto *dialog = host()->findChild<ZNMessageDialog *>(QStringLiteral("restoreFactoryDialog"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(dialog));
    QVERIFY(KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(host()) == 0; }, 15000));
    QCOMPARE(sensor()->ui()->BrightnessSlider->value(), expectedBrightness);
    if (failingOp.isEmpty()) {
        QCOMPARE(notes(1), QStringList{AppLanguageTr::translate("TK_FactoryConfigRecoverySuccess")});
        QCOMPARE(read().imageParam.brightness, 50);
    } else {
        QCOMPARE(notes(2).size(), 1);
        QVERIFY(notes(1).isEmpty());
    }
}

// Late: the confirmation returns at once, the page unchanged, and another
// confirmation sends nothing; the restore's answer leads to the re-read,
// whose answer fills the page.
void tst_SensorHost::factoryRestoreDoesNotWait()
{
    KelvaneTest::typeIntoField(sensor()->ui()->BrightnessValue, QStringLiteral("40"));
    QCOMPARE(read().imageParam.brightness, 40);
    // The slider's own write of the value, due after its pause, goes first.
    sensor()->flushPendingWrites();
    QVERIFY(KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(sensor()) == 0; }, 15000));
    m_fixture->sim().injectFault({"TelvarRestoreSensorParamRequestMessage", SimFault::Delay, 400, 1});
    QVERIFY(confirmRestore());
    QCOMPARE(ClientRequest::pendingCount(host()), 1);
    // A second confirmation while the first is in flight (its question is
    // gone, so no click can give one) sends nothing more.
    host()->slot_ConfirmedRestoreFactory();
    QCOMPARE(ClientRequest::pendingCount(host()), 1);
    QCOMPARE(sensor()->ui()->BrightnessSlider->value(), 40);
    QVERIFY(notes(1).isEmpty());
    QVERIFY(KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(host()) == 0; }, 15000));
    QCOMPARE(sensor()->ui()->BrightnessSlider->value(), 50);
    QCOMPARE(notes(1), QStringList{AppLanguageTr::translate("TK_FactoryConfigRecoverySuccess")});
}

// A value typed just before the confirmation: the slider's own write, due
// after its pause, would land after the restore and keep the typed value.
void tst_SensorHost::factoryRestoreDropsATypedValueStillToBeWritten()
{
    KelvaneTest::typeIntoField(sensor()->ui()->BrightnessValue, QStringLiteral("40"));
    QVERIFY(KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(sensor()) == 0; }, 15000));
    QCOMPARE(read().imageParam.brightness, 40);
    // The restore answers after the slider's pause has run out.
    m_fixture->sim().injectFault({"TelvarRestoreSensorParamRequestMessage", SimFault::Delay, 800, 1});
    QVERIFY(confirmRestore());
    QVERIFY(KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(host()) == 0; }, 15000));
    QVERIFY(KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(sensor()) == 0; }, 15000));
    QCOMPARE(read().imageParam.brightness, 50);
    QCOMPARE(sensor()->ui()->BrightnessSlider->value(), 50);
}

void tst_SensorHost::subTypeTwoLocksTheMode()
{
    // The camera is in normal mode and reports sub-type 2 from now on.
    sensor()->setSensorMode(1);
    int deviceId = -1;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() == "Gate Entrance")
            deviceId = d.get_id();
    }
    m_fixture->sim().runTables([deviceId](SimTables &store) {
        SimDeviceParam base;
        base.set_device_id(deviceId);
        base.set_channel_id(-1);
        base.set_group("base");
        QCborMap values;
        values.insert(QStringLiteral("device_sub_type"), 2);
        base.set_values(values.toCborValue().toCbor());
        store.table<SimDeviceParam>(simcollection::kDeviceParam).insert(base);
    });
    openPicture(QStringLiteral("Gate Entrance"));
    QVERIFY(KelvaneTest::waitUntil([this] { return !sensor()->ui()->SensorModeCombox->isEnabled(); }, 10000));
    QVERIFY(KelvaneTest::waitUntil([this] { return sensor()->savedParam().sensorMode == 1; }, 10000));
    // Debug mode shown whatever the camera says; the parameters stay usable.
    QCOMPARE(sensor()->getSensorMode(), 0);
    QVERIFY(!sensor()->blockOverlay()->isVisible());
    QVERIFY(!sensor()->ui()->SchemeComboBox->isEnabled());
    // Changes are written as made; apply asks nothing.
    sensor()->ui()->SceneComboBox->setCurrentIndex(0);
    QCOMPARE(read().sceneParam.scene, 0);
    host()->applyChangeSlot(false);
    QVERIFY(!host()->pictureHost()->saveDialog()->isVisible());
}

QTEST_MAIN(tst_SensorHost)
#include "tst_sensorhost.moc"
