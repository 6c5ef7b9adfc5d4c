// The layout dialog as the operator uses it against the simulator: the
// wall's size saved (blank or 0 as 1, above 16 refused in the dialog, the
// size in force sending nothing), cancelling without a selected screen, and
// an outlet's output settings opened from the tree once they were read.

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "videowall/decoderoutputsettingsdialog.h"
#include "videowall/screenwidget.h"
#include "videowall/videowalllayoutwidget.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

#include <memory>

// A fresh simulator session and dialog back each test and each data row, so a size saved by one
// cannot reach the next. The tests find edits, buttons and labels by object name, drive them as an
// operator would, and then look at both sides: what the dialog shows and what serverWall() reads
// back over the signed-in session.
class tst_VideoWallLayoutWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void save_data();
    void save();
    void cancelWithoutAScreen();
    void outputSettingsOpenOnceRead();

private:
    TelvarTvwallInfo serverWall();
    QString tip() const;

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<QWidget> m_page;
    // Not owned here. init() creates the dialog on m_page, so the pointer must not be used once
    // cleanup() has reset the page.
    VideoWallLayoutWidget *m_dialog = nullptr;
    int m_handle = 0;
};

void tst_VideoWallLayoutWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_VideoWallLayoutWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_handle = m_fixture->startSignedIn();
    // A handle above 0 means signed in. A failed check in init() keeps the test function from
    // running, so nothing below works on a dead session.
    QVERIFY(m_handle > 0);
    m_page.reset(new QWidget);
    m_page->resize(1400, 900);
    m_page->show();
    m_dialog = new VideoWallLayoutWidget(m_page.get());
    m_dialog->setTvwallInfo(serverWall());
    m_dialog->showZNDialog();
    // The demo wall is 2 x 3 with every screen fed, so six associated screens and no request under
    // way mean the load is complete. Tests that count pending requests rely on starting from this
    // quiet state.
    QTRY_VERIFY(!m_dialog->screenWidget()->isBusy() && m_dialog->screenWidget()->associatedCount() == 6);
}

void tst_VideoWallLayoutWidget::cleanup()
{
    // The page goes first, so the widgets are destroyed while the session and the simulator they
    // talk to still exist.
    m_page.reset();
    m_fixture.reset();
}

// Asks the server anew on each call, so comparisons see the stored size and not a copy held by the
// dialog. A failed request or an empty list gives a default record, which also keeps front() off
// an empty vector.
TelvarTvwallInfo tst_VideoWallLayoutWidget::serverWall()
{
    TelvarGetTvwallInfoRequestMessage req;
    TelvarGetTvwallInfoResponseMessage resp;
    if (DAX_SendReqAndRecvResp(m_handle, req, resp) != 0 || resp.get_walls().empty())
        return TelvarTvwallInfo();
    return resp.get_walls().front();
}

// An empty string stands for a missing label as well as a hidden one. isVisible() also needs
// visible parents, so a label inside a hidden dialog reads as no tip.
QString tst_VideoWallLayoutWidget::tip() const
{
    auto *label = m_dialog->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    return label && label->isVisible() ? label->text() : QString();
}

// savedRows also picks the branch in save(). 0 is free to mean that nothing is sent, because a
// typed 0 is saved as 1.
void tst_VideoWallLayoutWidget::save_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    QTest::addColumn<int>("savedRows"); // 0: nothing sent
    QTest::addColumn<int>("savedCols");
    QTest::addColumn<QString>("shownRows");
    QTest::addColumn<QString>("shownCols");
    QTest::newRow("the size in force") << "2" << "3" << 0 << 0 << "2" << "3";
    QTest::newRow("3 x 4") << "3" << "4" << 3 << 4 << "3" << "4";
    QTest::newRow("blank and 0 as 1") << "" << "0" << 1 << 1 << "1" << "1";
    // The refused text stays in the edit: 17 is still shown after Save, and only Close replaces
    // it.
    QTest::newRow("17 refused") << "17" << "2" << 0 << 0 << "17" << "2";
    QTest::newRow("16 x 16") << "16" << "16" << 16 << 16 << "16" << "16";
}

void tst_VideoWallLayoutWidget::save()
{
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    QFETCH(int, savedRows);
    QFETCH(int, savedCols);
    QFETCH(QString, shownRows);
    QFETCH(QString, shownCols);
    // The spy has to exist before the click, or an early signal would go unrecorded.
    QSignalSpy changed(m_dialog, &VideoWallLayoutWidget::sig_VideoWallSizeChanged);
    auto *rowEdit = m_dialog->findChild<QLineEdit *>(QStringLiteral("lineEditRow"));
    auto *colEdit = m_dialog->findChild<QLineEdit *>(QStringLiteral("lineEditColumn"));
    // The validator lets unfinished input stand; what is typed is what Save reads.
    rowEdit->setText(rows);
    colEdit->setText(cols);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    if (savedRows == 0) {
        // Checked straight after the click, with no event loop in between, so a request just sent
        // would still be counted. The server must then still hold the demo's 2 x 3.
        QCOMPARE(ClientRequest::pendingCount(m_dialog), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(serverWall().get_wall_row(), 2);
        QCOMPARE(serverWall().get_wall_col(), 3);
        if (rows == QLatin1String("17"))
            QCOMPARE(tip(), AppLanguageTr::translate("TK_InputRange") + QStringLiteral(":1~16"));
    } else {
        // wait() runs the event loop for up to ten seconds and needs the signal to arrive during
        // that time, that is, after the click has returned.
        QVERIFY(changed.wait(10000));
        QCOMPARE(changed.front().at(0).toInt(), savedRows);
        QCOMPARE(changed.front().at(1).toInt(), savedCols);
        QCOMPARE(serverWall().get_wall_row(), savedRows);
        QCOMPARE(serverWall().get_wall_col(), savedCols);
        // The screen grid loads again after a new size, so the cells are counted only once it is
        // idle: 3 x 4 gives 12, 16 x 16 gives 256.
        QTRY_VERIFY(!m_dialog->screenWidget()->isBusy());
        QCOMPARE(m_dialog->screenWidget()->screenCells().size(), savedRows * savedCols);
    }
    QCOMPARE(rowEdit->text(), shownRows);
    QCOMPARE(colEdit->text(), shownCols);
    // Close puts back the numbers in force.
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    // Where nothing was saved the demo's size comes back, so a refused 17 turns into 2 again.
    // After a save of 3 x 4 the edits keep 3 and 4.
    QCOMPARE(rowEdit->text(), QString::number(savedRows ? savedRows : 2));
    QCOMPARE(colEdit->text(), QString::number(savedCols ? savedCols : 3));
}

void tst_VideoWallLayoutWidget::cancelWithoutAScreen()
{
    auto *cancel = m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancelAssociated"));
    QVERIFY(cancel->isEnabled()); // six screens are fed
    // Screens are numbered from 1, so 0 means that none is selected. That is the condition this
    // test depends on.
    QCOMPARE(m_dialog->screenWidget()->getSelectedScreen().screenNo, 0);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(tip(), AppLanguageTr::translate("TK_PleaseSelectScreenFirst"));
    // Only the tip may result from the click. With no request pending and the button still
    // enabled, the six associations stand.
    QCOMPARE(ClientRequest::pendingCount(m_dialog->screenWidget()), 0);
    QVERIFY(cancel->isEnabled());
}

void tst_VideoWallLayoutWidget::outputSettingsOpenOnceRead()
{
    const TelvarChannel *outlet = nullptr;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        std::vector<TelvarChannel> channels;
        // The last channel of this decoder is taken. It is looked up again by id because the
        // channels vector dies with each pass of the loop, and a pointer into it would dangle.
        if (d.get_device_name() == "Control Room Decoder"
            && SessionDevices::getChannelsByDeviceId(d.get_id(), channels))
            outlet = SessionDevices::getChannelById(channels.back().get_id());
    }
    QVERIFY(outlet);
    m_dialog->slot_decoderConfigTriggered(outlet->get_id());
    // The dialog appears only after the outlet's settings have come from the server, hence the
    // longer limit. The pointer is tested first because it may still be null before the first
    // opening.
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->outputSettingsDialog() && m_dialog->outputSettingsDialog()->isVisible(), 10000);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->outputSettingsDialog()->findChild<QLineEdit *>(QStringLiteral("lineEditOutletName"))->text(),
             QString::fromStdString(outlet->get_channel_name()));
    // The fourth outlet takes a video format.
    QCOMPARE(m_dialog->outputSettingsDialog()->findChild<QLabel *>(QStringLiteral("labelResolution"))->text(),
             AppLanguageTr::translate("TK_VideoFormat"));
    // Closed, the settings give the place back to the layout dialog.
    QTest::mouseClick(m_dialog->outputSettingsDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonCancel")),
                      Qt::LeftButton);
    QVERIFY(!m_dialog->outputSettingsDialog()->isVisible());
    QTRY_VERIFY(m_dialog->isVisible());
    // Opened again and closed by its own close, the same.
    m_dialog->slot_decoderConfigTriggered(outlet->get_id());
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->outputSettingsDialog()->isVisible(), 10000);
    QVERIFY(!m_dialog->isVisible());
    // close() bypasses the Cancel button, so this covers the second way out: the layout dialog has
    // to come back on both.
    m_dialog->outputSettingsDialog()->close();
    QTRY_VERIFY(m_dialog->isVisible());
}

// Widgets need a full QApplication, which this macro creates. The moc include follows because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_VideoWallLayoutWidget)
#include "tst_videowalllayoutwidget.moc"
