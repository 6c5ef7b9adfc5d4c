// The top-level windows and the download window: one window serves every
// top-level window, the title bar's button always raises it, and a page's
// request raises it unless the operator switched that off.

#include "backup/backuppages.h"
#include "backup/formbackupingwidget.h"
#include "backup/formbackupwidget.h"
#include "backup/readwritebackupxml.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/qsystem.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "message/telvarerrorcode.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/tabwidget.h"
#include "shell/titlebar/formtitlewidget.h"
#include "shell/window/navigationwidget.h"
#include "shell/window/navigationwidgetinfo.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

std::unique_ptr<NavigationWidget> makeWindow(bool main)
{
    std::unique_ptr<NavigationWidget> w(new NavigationWidget);
    NavigationWidgetInfo info;
    info.bMainFlag = main;
    w->setMainFlag(info);
    w->initForm();
    return w;
}

} // namespace

class tst_DownloadWindowHookup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void requestsReachTheOneDownloadWindow();

private:
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DownloadWindowHookup::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    registerBackupPages(PageRegistry::instance().registrar());
    QSystem::setQuitHandlerForTest([] {});
    QFile::remove(ReadWriteBackupXML::defaultFilePath());
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    // The tasks are made, but nothing downloads here.
    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, -1});
}

void tst_DownloadWindowHookup::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_DownloadWindowHookup::requestsReachTheOneDownloadWindow()
{
    QVERIFY(AppConfigHelper::instance()->setPopupBackupWnd(false));
    auto main = makeWindow(true);
    auto second = makeWindow(false);
    main->show();
    auto *downloads = main->findChild<FormBackupWidget *>();
    QVERIFY(downloads);
    QVERIFY(!second->findChild<FormBackupWidget *>());
    QVERIFY(!downloads->isVisible());

    // The title bar's button.
    main->getTitleWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonDownLoad"))->click();
    QVERIFY(downloads->isVisible());
    downloads->findChild<QPushButton *>(QStringLiteral("pushButtonClose"))->click();
    QVERIFY(!downloads->isVisible());

    // A timeline's request from a page of the second window.
    std::vector<TelvarChannel> channels = SessionDevices::getCurUserChannels().begin()->second;
    QVERIFY(!channels.empty());
    const QString uid = QString::fromStdString(channels.front().get_channel_uid());
    const QDateTime t = QDateTime::currentDateTime().addDays(-1);
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    RecordInfoBySegment segment;
    segment.setChannelUID(uid);
    segment.setStreamID(1);
    RecordList range;
    range.strBeginTime = t.toString(fmt);
    range.strEndTime = t.addSecs(30).toString(fmt);
    segment.setRecordList({range});
    Q_EMIT second->getTabWidget()->download(QVector<RecordInfoBySegment>{segment});
    QVERIFY(downloads->isVisible());
    QCOMPARE(downloads->runningTable()->tasks().size(), 1);

    // Switched off: a clip from an alarm page comes in without raising it.
    auto *tip = downloads->findChild<QCheckBox *>(QStringLiteral("checkBoxTip"));
    tip->click();
    QVERIFY(AppConfigHelper::instance()->getPopupBackupWnd());
    downloads->hide();
    Q_EMIT main->getTabWidget()->download(uid, t.addSecs(60).toString(fmt), t.addSecs(90).toString(fmt), 2);
    QVERIFY(!downloads->isVisible());
    QCOMPARE(downloads->runningTable()->tasks().size(), 2);
    QCOMPARE(downloads->runningTable()->tasks().at(1).streamId, QStringLiteral("2"));
    // The title bar still raises it.
    main->getTitleWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonDownLoad"))->click();
    QVERIFY(downloads->isVisible());
    // A new window made later hands its requests to the same one.
    auto third = makeWindow(false);
    QVERIFY(!third->findChild<FormBackupWidget *>());
    QVERIFY(AppConfigHelper::instance()->setPopupBackupWnd(false));
}

QTEST_MAIN(tst_DownloadWindowHookup)
#include "tst_downloadwindowhookup.moc"
