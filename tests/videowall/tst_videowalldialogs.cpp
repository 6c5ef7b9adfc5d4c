// The wall's small dialogs as the operator uses them: the decode status of a
// sub-window from the decoders' bytes, and the interval and stream settings
// sent to the simulator, refused in the dialog when the interval is no whole
// number of seconds.

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "videowall/tablecontentsettingwidget.h"
#include "videowall/windowdecodestatuswidget.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

#include <memory>

// Drives two dialogs through their child widgets, found by object name, and checks the resulting
// texts and signals. The code names, the decode status and the rejected intervals are tested
// without a simulator. The last two tests call startDemo first, since it sets the handle that
// firstSubWindow sends with, then let the dialog submit a change to a sub-window read from the
// server. One of them reads the server again to see the change, the other aims at a window number
// that does not exist.
class tst_VideoWallDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void codeNames_data();
    void codeNames();
    void decodeStatusFields();
    void intervalRefusedInTheDialog_data();
    void intervalRefusedInTheDialog();
    void changesReachTheServer_data();
    void changesReachTheServer();
    void refusalIsShownOverThePage();

private:
    bool startDemo();
    VideoWallSubWindowData firstSubWindow();
    // The name must be the object name of a line edit below w, as the result of findChild is used
    // without a null check.
    QString edit(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(QLatin1String(name))->text(); }

    // QtTest runs all slots on one object, so a fixture lives on after its test until the next
    // startDemo replaces it.
    std::unique_ptr<SimFixture> m_fixture;
    int m_handle = 0;
};

void tst_VideoWallDialogs::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

bool tst_VideoWallDialogs::startDemo()
{
    // The new fixture is constructed before reset destroys the previous one, so both exist for a
    // moment.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_handle = m_fixture->startSignedIn();
    return m_handle > 0;
}

// Window 1 of the demo wall, sub-window 1, as the server has it.
VideoWallSubWindowData tst_VideoWallDialogs::firstSubWindow()
{
    TelvarGetTvwallWindowInfoRequestMessage req;
    req.set_wall_no(1);
    TelvarGetTvwallWindowInfoResponseMessage resp;
    VideoWallSubWindowData d;
    // On failure the default record goes back with no streams, so a caller can detect it by
    // checking the streams. Past this point the first window must have at least one strategy.
    if (DAX_SendReqAndRecvResp(m_handle, req, resp) != 0 || resp.get_windows().empty())
        return d;
    const ST_MSGTvwallWindowStrategy &s = resp.get_windows().front().get_strategies().front();
    d.wallNo = 1;
    d.winNo = resp.get_windows().front().get_window().get_p_win_no();
    d.subNo = s.get_strategy().get_p_win_sub_no();
    d.playTime = s.get_strategy().get_play_time();
    d.playStatus = s.get_strategy().get_play_status();
    d.streams = s.get_sources();
    d.decoderWindows = s.get_decoder_windows();
    return d;
}

// One code is looked up in two separate tables, so it may have a name in one and not in the other:
// 5 and 8 are encodings but no package formats. "Unknow" is the exact text expected for a code
// without a name.
void tst_VideoWallDialogs::codeNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("encode");
    QTest::addColumn<QString>("package");
    QTest::newRow("0") << 0 << "Unknow" << "Unknow";
    QTest::newRow("1") << 1 << "Private H.264" << "PRIVT";
    QTest::newRow("2") << 2 << "Standard H.264" << "TS";
    QTest::newRow("4") << 4 << "ORIGSTREAM" << "RTP";
    QTest::newRow("5") << 5 << "PICTURE" << "Unknow";
    QTest::newRow("8") << 8 << "Standard H.265" << "Unknow";
    QTest::newRow("9") << 9 << "Unknow" << "Unknow";
}

void tst_VideoWallDialogs::codeNames()
{
    QFETCH(int, code);
    QFETCH(QString, encode);
    QFETCH(QString, package);
    QCOMPARE(videowall::encodeTypeName(code), encode);
    QCOMPARE(videowall::packageFormatName(code), package);
}

void tst_VideoWallDialogs::decodeStatusFields()
{
    WindowDecodeStatusWidget dialog;
    dialog.show();
    // isHidden is true only for a widget that was itself hidden, so this holds for the field alone
    // although the dialog is shown.
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditStreamRate"))->isHidden());
    VideoWallDecodeStatus s;
    // State 1 alone must set both the decode and the connect text.
    s.state = 1;
    s.encodeType = 8;
    s.packageFormat = 3;
    s.videoFrameRate = 25;
    // Larger than a signed 32-bit int can hold: passed through one, it would appear as -294967296.
    s.decodedFrames = 4000000000u;
    s.width = 1280;
    s.height = 720;
    TelvarGetDecoderWindowDecodeStatusInfoResponseMessage answer;
    // The record goes in as bytes, so the test also covers the dialog's parsing of them.
    answer.set_statuses({s.toBytes()});
    dialog.setWindowId(QStringLiteral("2-3"));
    dialog.setDecodeStatus(answer);
    QCOMPARE(edit(&dialog, "lineEditWinId"), QStringLiteral("2-3"));
    QCOMPARE(edit(&dialog, "lineEditDecodeStatus"), AppLanguageTr::translate("TK_Decoded"));
    QCOMPARE(edit(&dialog, "lineEditConnectStatus"), AppLanguageTr::translate("TK_Connected"));
    QCOMPARE(edit(&dialog, "lineEditImageWidth"), QStringLiteral("1280"));
    QCOMPARE(edit(&dialog, "lineEditImageHeight"), QStringLiteral("720"));
    QCOMPARE(edit(&dialog, "lineEditFps"), QStringLiteral("25"));
    QCOMPARE(edit(&dialog, "lineEditEncodeType"), QStringLiteral("Standard H.265"));
    QCOMPARE(edit(&dialog, "lineEditPackageFormat"), QStringLiteral("PS"));
    QCOMPARE(edit(&dialog, "lineEditDecodedVideoFrame"), QStringLiteral("4000000000"));
    // An answer without records leaves every field.
    dialog.setDecodeStatus(TelvarGetDecoderWindowDecodeStatusInfoResponseMessage());
    QCOMPARE(edit(&dialog, "lineEditImageWidth"), QStringLiteral("1280"));
    // State 0: neither connected nor decoding.
    s = VideoWallDecodeStatus();
    answer.set_statuses({s.toBytes()});
    dialog.setDecodeStatus(answer);
    QCOMPARE(edit(&dialog, "lineEditDecodeStatus"), AppLanguageTr::translate("TK_NotDecoded"));
    QCOMPARE(edit(&dialog, "lineEditConnectStatus"), AppLanguageTr::translate("TK_NotConnected"));
    // A spy records only what is emitted after its construction, so it has to exist before the
    // click.
    QSignalSpy closed(&dialog, &WindowDecodeStatusWidget::sig_winClosed);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_VideoWallDialogs::intervalRefusedInTheDialog_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-5";
    QTest::newRow("fraction") << "1.5";
}

// No simulator is started here, as the dialog must reject the text before any request is made.
void tst_VideoWallDialogs::intervalRefusedInTheDialog()
{
    QFETCH(QString, text);
    QWidget page;
    // The page owns the dialog and deletes it on leaving the scope.
    auto *dialog = new TableContentSettingWidget(&page);
    dialog->setMode(TableContentSettingWidget::IntervalMode);
    dialog->setInterval(10);
    VideoWallSubWindowData d;
    d.wallNo = 1;
    d.winNo = 1;
    d.subNo = 1;
    dialog->setSubWindowData(d);
    dialog->show();
    QSignalSpy changed(dialog, &TableContentSettingWidget::sig_StreamPolicyChanged);
    auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditIntervalTime"));
    // Typed keys are added to the text in the field. After an interval of 10, the "zero" row would
    // otherwise read 100, a valid number. For the "empty" row this call does all the work.
    line->clear();
    QTest::keyClicks(line, text);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    QCOMPARE(ClientRequest::pendingCount(dialog), 0);
    // The page is never shown, so the dialog can be visible only as a window of its own. It stays
    // open for the user to correct the entry.
    QVERIFY(dialog->isVisible());
    const auto shown = dialog->findChildren<ZNMessageBoxFlowDownWidget *>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front()->text(), AppLanguageTr::translate("TK_IntervalMustBeWholeSeconds"));
    QCOMPARE(changed.count(), 0);
}

void tst_VideoWallDialogs::changesReachTheServer_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("interval") << int(TableContentSettingWidget::IntervalMode);
    QTest::newRow("stream") << int(TableContentSettingWidget::StreamMode);
}

void tst_VideoWallDialogs::changesReachTheServer()
{
    QFETCH(int, mode);
    QVERIFY(startDemo());
    const VideoWallSubWindowData before = firstSubWindow();
    // Stops here if the read failed, before front() is called on an empty list. Two sources are
    // needed to show that a stream change reaches more than the first.
    QVERIFY(before.streams.size() >= 2);
    QWidget page;
    auto *dialog = new TableContentSettingWidget(&page);
    dialog->setMode(mode);
    if (mode == TableContentSettingWidget::IntervalMode)
        dialog->setInterval(before.playTime);
    else
        dialog->setStream(before.streams.front().get_stream_type());
    dialog->setSubWindowData(before);
    dialog->show();
    QSignalSpy changed(dialog, &TableContentSettingWidget::sig_StreamPolicyChanged);
    if (mode == TableContentSettingWidget::IntervalMode) {
        auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditIntervalTime"));
        line->clear();
        QTest::keyClicks(line, QStringLiteral("25"));
    } else {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxStream"));
        // Selects by the stream code stored with the entry, not by its position or text.
        combo->setCurrentIndex(combo->findData(3));
    }
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // Returns as soon as the signal comes, after 10 seconds at the latest. It counts only
    // emissions made during the wait, so the signal must come from the event loop and not from
    // within the click.
    QVERIFY(changed.wait(10000));
    QVERIFY(!dialog->isVisible());
    const auto sent = changed.front().front().value<VideoWallSubWindowData>();
    // A fresh query, so the checks below compare three records: the state before, the one carried
    // by the signal and the one the server now holds.
    const VideoWallSubWindowData after = firstSubWindow();
    // Each mode may change its own value only: interval mode gives 25 and leaves the streams,
    // stream mode gives 3 for every source and keeps the interval.
    QCOMPARE(after.playTime, mode == TableContentSettingWidget::IntervalMode ? 25 : before.playTime);
    QCOMPARE(sent.playTime, after.playTime);
    QCOMPARE(after.streams.size(), before.streams.size());
    for (std::size_t i = 0; i < after.streams.size(); ++i) {
        QCOMPARE(after.streams[i].get_stream_type(),
                 mode == TableContentSettingWidget::StreamMode ? 3 : before.streams[i].get_stream_type());
        QCOMPARE(sent.streams[i].get_stream_type(), after.streams[i].get_stream_type());
    }
    QCOMPARE(sent.decoderWindows.size(), before.decoderWindows.size());
}

void tst_VideoWallDialogs::refusalIsShownOverThePage()
{
    QVERIFY(startDemo());
    // Everything but the window number stays as the server sent it, so the refusal can be put down
    // to that number.
    VideoWallSubWindowData gone = firstSubWindow();
    gone.winNo = 99; // no such window
    QWidget page;
    page.show();
    auto *dialog = new TableContentSettingWidget(&page);
    dialog->setMode(TableContentSettingWidget::IntervalMode);
    // A valid interval, so the dialog's own check passes and the request goes out.
    dialog->setInterval(12);
    dialog->setSubWindowData(gone);
    dialog->show();
    QSignalSpy changed(dialog, &TableContentSettingWidget::sig_StreamPolicyChanged);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // Polls while events are processed, as there is no signal to wait for on a refusal. Unlike
    // after a bad entry, the dialog closes here.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 10000);
    QCOMPARE(changed.count(), 0);
    // The search is recursive and the dialog is a child of the page, so a second message left on
    // the dialog would be counted too.
    const auto shown = page.findChildren<ZNMessageBoxFlowDownWidget *>();
    QCOMPARE(shown.size(), 1);
    // The server's result code follows the translated text directly, its minus sign looking like a
    // dash.
    QCOMPARE(shown.front()->text(), AppLanguageTr::translate("TK_ModifyStreamPolicyFail") + QStringLiteral("-15"));
}

// The dialogs are widgets and need the QApplication that this macro creates.
QTEST_MAIN(tst_VideoWallDialogs)
#include "tst_videowalldialogs.moc"
