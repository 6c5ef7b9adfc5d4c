// An outlet's output settings as the operator sees them: a video format or
// a resolution of the decoder's list, OK off while nothing is chosen, and a
// choice that reaches the simulator.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "videowall/decoderoutputsettingsdialog.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

// Checks the output settings dialog in two ways. The data rows feed it hand-made parameters
// without a simulator and look at the label, the list, the chosen entry and the OK button. The
// last test reads an outlet's real parameters from the simulator, picks another resolution,
// presses OK and asks the simulator again. The type is made known to QVariant here because a test
// data column has to be able to carry it.
Q_DECLARE_METATYPE(ST_MSGDecoderDisplayOutVideoParam)

namespace {
// Builds a list of entries R1, R2, R3 and so on with the values 10, 20, 30, so a current value of
// 20 means R2 and 99 matches nothing. A count of 0 gives an empty list.
ST_MSGDecoderDisplayOutVideoParam param(int kind, int format, int current, int resolutions)
{
    ST_MSGDecoderDisplayOutVideoParam p;
    p.set_output_kind(kind);
    p.set_video_format((unsigned char)format);
    p.set_current_resolution(current);
    std::vector<ST_MSGDecoderResolution> list;
    for (int n = 1; n <= resolutions; ++n) {
        ST_MSGDecoderResolution r;
        r.set_value(n * 10);
        r.set_name("R" + std::to_string(n));
        list.push_back(r);
    }
    p.set_resolutions(list);
    return p;
}
} // namespace

class tst_DecoderOutputSettingsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void shownChoice_data();
    void shownChoice();
    void choiceReachesTheOutlet();
};

void tst_DecoderOutputSettingsDialog::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// The rows with kind 701 expect three video formats although their resolution list is empty. Those
// with kind 703 expect as many entries as the list holds.
void tst_DecoderOutputSettingsDialog::shownChoice_data()
{
    QTest::addColumn<ST_MSGDecoderDisplayOutVideoParam>("param");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("current"); // "" none
    QTest::newRow("PAL") << param(701, 2, 0, 0) << "TK_VideoFormat" << 3 << "PAL";
    // An unknown format leaves the box without a choice.
    QTest::newRow("format 5") << param(701, 5, 0, 0) << "TK_VideoFormat" << 3 << "";
    QTest::newRow("resolution 20") << param(703, 0, 20, 3) << "TK_Resolution" << 3 << "R2";
    // Unlike an unknown format, an unknown resolution falls back to the first entry, so OK stays
    // available.
    QTest::newRow("no matching resolution") << param(703, 0, 99, 3) << "TK_Resolution" << 3 << "R1";
    QTest::newRow("no resolutions") << param(703, 0, 10, 0) << "TK_Resolution" << 0 << "";
}

void tst_DecoderOutputSettingsDialog::shownChoice()
{
    QFETCH(ST_MSGDecoderDisplayOutVideoParam, param);
    QFETCH(QString, label);
    QFETCH(int, items);
    QFETCH(QString, current);
    DecoderOutputSettingsDialog dialog;
    TelvarChannel outlet;
    outlet.set_id(5);
    outlet.set_channel_name("Wall outlet");
    dialog.setChannel(&outlet);
    dialog.setOutputParam(param);
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxResolution"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelResolution"))->text(), AppLanguageTr::translate(label));
    QCOMPARE(combo->count(), items);
    QCOMPARE(combo->currentText(), current);
    // An empty current text stands for no choice, so the row's expected text also decides whether
    // OK may be pressed.
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->isEnabled(), !current.isEmpty());
    // isHidden looks at the button's own state, so it holds whether or not the dialog around it is
    // visible.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCopyTo"))->isHidden());
}

void tst_DecoderOutputSettingsDialog::choiceReachesTheOutlet()
{
    SimFixture fixture(QStringLiteral("demo"));
    const int handle = fixture.startSignedIn();
    QVERIFY(handle > 0);
    const TelvarChannel *outlet = nullptr;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        std::vector<TelvarChannel> channels;
        // The channel list is a local of this pass, so only the id is taken from it. The pointer
        // kept after the loop comes from SessionDevices.
        if (d.get_device_name() == "Video Wall Decoder" && SessionDevices::getChannelsByDeviceId(d.get_id(), channels))
            outlet = SessionDevices::getChannelById(channels.front().get_id());
    }
    // The requests below ask for display 1, so the outlet handed to the dialog has to be that same
    // one.
    QVERIFY(outlet && outlet->get_channel_number() == 1);
    TelvarGetHKDecoderDisplayOutVideoParamsRequestMessage get;
    ST_MsgChannelUidInfo info;
    info.set_channel_uid(outlet->get_channel_uid());
    get.setDeviceInfo(info);
    get.set_display_no(1);
    TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage got;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, get, got), 0);
    QWidget layout;
    layout.show();
    // The layout widget is the dialog's parent and owns it. The result message is looked for under
    // that widget, not under the dialog, which is hidden by then.
    auto *dialog = new DecoderOutputSettingsDialog(&layout);
    dialog->setChannel(outlet);
    dialog->setOutputParam(got.get_param());
    dialog->show();
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxResolution"));
    QVERIFY(combo->count() >= 3);
    combo->setCurrentIndex(2);
    const int chosen = combo->currentData().toInt();
    // Makes sure the choice differs from the stored value. Otherwise the last comparison would
    // pass even if nothing had been sent.
    QVERIFY(chosen != got.get_param().get_current_resolution());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // Runs the event loop for up to ten seconds, because the dialog closes only some time after
    // the click.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 10000);
    const auto shown = layout.findChildren<ZNMessageBoxFlowDownWidget *>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front()->text(), AppLanguageTr::translate("TK_SetDecodeChannelParamsSuccess"));
    // Repeats the first request and overwrites its answer, so this compares what the simulator now
    // stores, not what the dialog shows.
    QCOMPARE(DAX_SendReqAndRecvResp(handle, get, got), 0);
    QCOMPARE(got.get_param().get_current_resolution(), chosen);
}

QTEST_MAIN(tst_DecoderOutputSettingsDialog)
#include "tst_decoderoutputsettingsdialog.moc"
