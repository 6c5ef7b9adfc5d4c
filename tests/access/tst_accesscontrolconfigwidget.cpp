// The access controller's page of the device configuration against the real
// simulator, driven as the device configuration page drives it: a
// controller handed over is read tab by tab, Apply comes on only once the
// shown tab was read for that controller, writes it, and a confirmed
// initialisation resets the controller and reads the system tab again.

#include "access/accesscontrolalarmsettingwidget.h"
#include "access/accesscontrolconfigwidget.h"
#include "access/accesscontrolsystemparamwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/devicerecords.h"
#include "message/accessmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <memory>

class tst_AccessControlConfigWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void showsTheControllerAndWritesItsAlarms();
    void failedReadLeavesApplyOff();
    void confirmedInitialisationResets();

private:
    TelvarChannel *firstDoor(const char *name);
    int fireModeOf(const char *name);
    // Hands the controller over and waits for the shown tab's read.
    bool handOver(AccessControlConfigWidget &page, const char *name, QSignalSpy &apply);

    std::unique_ptr<SimFixture> m_fixture;
    int m_raw = 0;
};

void tst_AccessControlConfigWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_raw = m_fixture->startSignedIn();
    QVERIFY2(m_raw > 0, qPrintable(m_fixture->error()));
    QTRY_VERIFY(firstDoor("Library Door Controller"));
}

void tst_AccessControlConfigWidget::cleanupTestCase()
{
    m_fixture.reset();
}

TelvarChannel *tst_AccessControlConfigWidget::firstDoor(const char *name)
{
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() != name)
            continue;
        const auto channels = SessionDevices::getCurUserChannels();
        const auto it = channels.find(d.get_id());
        if (it != channels.end() && !it->second.empty())
            return SessionDevices::getChannelById(it->second.front().get_id());
    }
    return nullptr;
}

int tst_AccessControlConfigWidget::fireModeOf(const char *name)
{
    const TelvarDevice *d = SessionDevices::getDevicesById(firstDoor(name)->get_device_id());
    TelvarGetAccessControlConfigsRequestMessage r;
    r.setCmd("get_access_control_configs");
    r.setCMUID("1");
    r.setDeviceId(d->get_id());
    r.setUid(d->get_device_uid());
    r.setDevAttr(accessconfig::kTerminal);
    r.setConfigsTypeList({accessconfig::FireAlarm});
    TelvarGetAccessControlConfigsResponseMessage a;
    const int code = DAX_SendReqAndRecvResp(m_raw, r, a);
    return code == 0 ? a.get_fireAlarmMode() : code;
}

bool tst_AccessControlConfigWidget::handOver(AccessControlConfigWidget &page, const char *name, QSignalSpy &apply)
{
    apply.clear();
    page.treeItemDoubleClickedSlot(firstDoor(name), Node());
    // Off at once, then on or off after the answer.
    return apply.count() >= 1 && !apply.first().at(0).toBool() && (apply.count() >= 2 || apply.wait(10000));
}

void tst_AccessControlConfigWidget::showsTheControllerAndWritesItsAlarms()
{
    AccessControlConfigWidget page;
    page.show();
    QSignalSpy apply(&page, &DevConfigKindHost::hideOrShowApplyButton);
    QVERIFY(handOver(page, "Library Door Controller", apply));
    QVERIFY(apply.last().at(0).toBool());
    AccessControlSystemParamWidget *system = page.systemTab();
    QCOMPARE(system->findChild<QLineEdit *>(QStringLiteral("lineEditCardTotalSize"))->text(),
             QStringLiteral("100000 pcs"));
    QCOMPARE(system->findChild<QLineEdit *>(QStringLiteral("lineEditUsedSize"))->text(), QStringLiteral("0 pcs"));
    // The controller's clock runs 95 s ahead of the server's.
    const QDateTime shown = QDateTime::fromString(
            system->findChild<QLineEdit *>(QStringLiteral("lineEditCurrentTime"))->text(),
            QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(shown.isValid());
    QVERIFY(qAbs(QDateTime::currentDateTime().secsTo(shown) - 95) < 30);
    QCOMPARE(system->findChild<QComboBox *>(QStringLiteral("comboBoxDataVerify"))->currentData().toInt(), 0);
    // The figures follow the language, as read.
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(system, &change);
    const QString chinese = system->findChild<QLineEdit *>(QStringLiteral("lineEditCardTotalSize"))->text();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCoreApplication::sendEvent(system, &change);
    QCOMPARE(chinese, QString::fromUtf8("100000个"));
    QCOMPARE(system->findChild<QComboBox *>(QStringLiteral("comboBoxDataVerify"))->currentData().toInt(), 0);

    // The alarm tab is read when it is shown: the library opens its doors
    // on a fire alarm.
    apply.clear();
    page.tabWidget()->setCurrentIndex(1);
    QVERIFY(apply.wait(10000) && (apply.last().at(0).toBool() || apply.wait(10000)));
    QVERIFY(apply.last().at(0).toBool());
    auto *fire = page.alarmTab()->findChild<QComboBox *>(QStringLiteral("comboBoxFireAlarm"));
    QCOMPARE(fire->currentData().toInt(), 1);
    fire->setCurrentIndex(fire->findData(4));
    apply.clear();
    page.applyChangeSlot(false);
    QCOMPARE(apply.first().at(0).toBool(), false); // off until the answer
    QVERIFY(apply.wait(10000));
    QVERIFY(apply.last().at(0).toBool());
    QCOMPARE(fireModeOf("Library Door Controller"), 4);
}

void tst_AccessControlConfigWidget::failedReadLeavesApplyOff()
{
    AccessControlConfigWidget page;
    page.show();
    QSignalSpy apply(&page, &DevConfigKindHost::hideOrShowApplyButton);
    QVERIFY(handOver(page, "Office Door Controller", apply));
    QVERIFY(apply.last().at(0).toBool());
    page.tabWidget()->setCurrentIndex(1);
    QTRY_VERIFY(page.alarmTab()->loadedDevice() == page.deviceId());
    // The offline controller's read fails: Apply stays off, and an Apply
    // anyway sends nothing (never the office controller's values).
    QVERIFY(handOver(page, "Warehouse Door Controller", apply));
    QVERIFY(!apply.last().at(0).toBool());
    page.applyChangeSlot(false);
    QCOMPARE(ClientRequest::pendingCount(page.alarmTab()), 0);
    QCOMPARE(ClientRequest::pendingCount(page.systemTab()), 0);
}

void tst_AccessControlConfigWidget::confirmedInitialisationResets()
{
    AccessControlConfigWidget page;
    page.show();
    QSignalSpy apply(&page, &DevConfigKindHost::hideOrShowApplyButton);
    page.tabWidget()->setCurrentIndex(1);
    QVERIFY(handOver(page, "Library Door Controller", apply));
    QVERIFY(fireModeOf("Library Door Controller") != 0);
    QSignalSpy reset(&page, &AccessControlConfigWidget::resetFinished);
    page.tabWidget()->setCurrentIndex(0);
    // Cancelling sends nothing; confirming resets once.
    QTest::mouseClick(page.systemTab()->findChild<QPushButton *>(QStringLiteral("pushButtonDevInit")), Qt::LeftButton);
    ZNMessageDialog *confirm = page.systemTab()->confirmDialog();
    QTRY_VERIFY(confirm->isVisible());
    QTest::mouseClick(confirm->findChild<QPushButton *>(QStringLiteral("pushButtonCancel")), Qt::LeftButton);
    QTRY_VERIFY(!confirm->isVisible());
    QCOMPARE(ClientRequest::pendingCount(&page), 0);
    QTest::mouseClick(page.systemTab()->findChild<QPushButton *>(QStringLiteral("pushButtonDevInit")), Qt::LeftButton);
    QTRY_VERIFY(confirm->isVisible());
    QTest::mouseClick(confirm->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QVERIFY(reset.wait(10000));
    QVERIFY(reset.last().at(0).toBool());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(fireModeOf("Library Door Controller"), 0);
    // The system tab was read again for the reset controller.
    QTRY_COMPARE(page.systemTab()->loadedDevice(), page.deviceId());
}

QTEST_MAIN(tst_AccessControlConfigWidget)
#include "tst_accesscontrolconfigwidget.moc"
