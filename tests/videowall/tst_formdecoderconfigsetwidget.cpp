// The decoder's configuration page as an operator drives it: nothing can be
// pressed before a decoder is chosen in the tree, a restart and a restore
// reach the simulator and show the decoder's own result, success or the
// refusal of an offline decoder.

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "videowall/formdecoderconfigsetwidget.h"

#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

#include <memory>

// Shows a FormDecoderConfigSetWidget over a signed-in demo simulator and works it through its
// restart and restore buttons. A decoder is chosen by calling the page's double-click slot with
// one of its outlets, as the tree would. A button press sends a request whose answer arrives later
// through the event loop, so the tests first check the waiting state and then wait for the message
// box under the page. Both fixture and page are built anew for each test and each data row.
class tst_FormDecoderConfigSetWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void actionsWaitForADecoder();
    void actions_data();
    void actions();

private:
    // Gives the decoder's first channel as held by SessionDevices, or null when no device of that
    // name has channels. The caller does not own it.
    TelvarChannel *outletOf(const char *decoder);
    // An empty string means that no message box has appeared under the page, which is what the
    // waiting loop tests for.
    QString shownMessage(QWidget *page);

    std::unique_ptr<SimFixture> m_fixture;
    // Declared after the fixture so that it is also destroyed before it, the same order as in
    // cleanup.
    std::unique_ptr<FormDecoderConfigSetWidget> m_page;
};

void tst_FormDecoderConfigSetWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_FormDecoderConfigSetWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY(m_fixture->startSignedIn() > 0);
    m_page.reset(new FormDecoderConfigSetWidget);
    m_page->show();
}

void tst_FormDecoderConfigSetWidget::cleanup()
{
    // The page goes first, while the simulator it talks to still exists.
    m_page.reset();
    m_fixture.reset();
}

TelvarChannel *tst_FormDecoderConfigSetWidget::outletOf(const char *decoder)
{
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        std::vector<TelvarChannel> channels;
        if (d.get_device_name() == decoder && SessionDevices::getChannelsByDeviceId(d.get_id(), channels)
            && !channels.empty())
            return SessionDevices::getChannelById(channels.front().get_id());
    }
    return nullptr;
}

QString tst_FormDecoderConfigSetWidget::shownMessage(QWidget *page)
{
    const auto boxes = page->findChildren<ZNMessageBoxFlowDownWidget *>();
    return boxes.isEmpty() ? QString() : boxes.last()->text();
}

void tst_FormDecoderConfigSetWidget::actionsWaitForADecoder()
{
    auto *restart = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonRestart"));
    auto *restore = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonRestore"));
    QVERIFY(restart && restore);
    QVERIFY(!restart->isEnabled() && !restore->isEnabled());
    QTest::mouseClick(restart, Qt::LeftButton);
    // The disabled button has to swallow the click: no request may be under way for the page.
    QCOMPARE(ClientRequest::pendingCount(m_page.get()), 0);
    // A channel whose device the client does not know chooses nothing.
    TelvarChannel stray;
    stray.set_device_id(987654);
    m_page->treeItemDoubleClickedSlot(&stray, Node());
    QVERIFY(!restart->isEnabled());
    TelvarChannel *outlet = outletOf("Control Room Decoder");
    QVERIFY(outlet);
    m_page->treeItemDoubleClickedSlot(outlet, Node());
    QVERIFY(restart->isEnabled() && restore->isEnabled());
    // One channel of the decoder is enough to choose it, and the page then holds the device that
    // the channel belongs to.
    QCOMPARE(m_page->decoder().get_device_id(), outlet->get_device_id());
    // And one unknown afterwards keeps it.
    m_page->treeItemDoubleClickedSlot(&stray, Node());
    QCOMPARE(m_page->decoder().get_device_id(), outlet->get_device_id());
}

// The same two buttons run once with the decoder online and once offline. The offline rows leave
// the text empty because their message is built from an error code, not from a text key.
void tst_FormDecoderConfigSetWidget::actions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("shown"); // a text key, or empty for the offline refusal
    QTest::newRow("restart") << "pushButtonRestart" << true << "TK_RestartDeviceSuccess";
    QTest::newRow("restore") << "pushButtonRestore" << true << "TK_RestoreDeviceSuccess";
    QTest::newRow("restart offline") << "pushButtonRestart" << false << "";
    QTest::newRow("restore offline") << "pushButtonRestore" << false << "";
}

void tst_FormDecoderConfigSetWidget::actions()
{
    QFETCH(QString, button);
    QFETCH(bool, online);
    QFETCH(QString, shown);
    TelvarChannel *outlet = outletOf("Video Wall Decoder");
    QVERIFY(outlet);
    const int deviceId = outlet->get_device_id();
    if (!online) {
        // Changes only the simulator's record, before the button is pressed, so the refusal has to
        // come back in the answer. A failing QVERIFY in here leaves the lambda, not the test
        // function.
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            TelvarDevice d = *devices.find(deviceId);
            d.set_device_state(3);
            QVERIFY(devices.update(d));
        });
    }
    m_page->treeItemDoubleClickedSlot(outlet, Node());
    auto *pressed = m_page->findChild<QPushButton *>(button);
    QTest::mouseClick(pressed, Qt::LeftButton);
    // Checked straight after the click, before the event loop runs again and can deliver the
    // answer that enables the button.
    QVERIFY(!pressed->isEnabled()); // until the answer
    // The answer is handled while this waits. Once the message is there, the button has to be
    // enabled again, after a refusal just as after a success.
    QTRY_VERIFY_WITH_TIMEOUT(!shownMessage(m_page.get()).isEmpty(), 10000);
    QVERIFY(pressed->isEnabled());
    if (online) {
        QCOMPARE(shownMessage(m_page.get()), AppLanguageTr::translate(shown));
    } else {
        // The decoder's own refusal, not a success.
        QCOMPARE(shownMessage(m_page.get()), ClientRequestError(TelvarError::DeviceUnreachable).text());
    }
}

QTEST_MAIN(tst_FormDecoderConfigSetWidget)
#include "tst_formdecoderconfigsetwidget.moc"
