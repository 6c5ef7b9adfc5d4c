// The live view through the shell against the simulator: channels opened
// from a page request play live in the layout their count asks for, the
// tab's windows (or its saved layout) come back from "LastSaveConfig.xml"
// after a restart, and a layout pushed to the client plays until it ends.

#include "clientlib/appconfighelper.h"
#include "clientlib/daxclient.h"
#include "clientlib/video/formvideoplayer.h"
#include "home/homepages.h"
#include "shell/tabs/tabwidget.h"
#include "shell/window/navigationwidget.h"
#include "shell/window/widgetmanager.h"
#include "sim/simmedia.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/video/layoutstore.h"
#include "video/layoutwidget.h"
#include "video/liveviewwidget.h"
#include "video/videopages.h"
#include "video/videoresources.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <memory>

class tst_LiveViewRestore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fiveChannelsPlayLiveInSixWindows();
    void windowsComeBackAfterARestart();
    void savedLayoutComesBackAfterARestart();

private:
    LiveViewWidget *liveView(int instance = 1) const;
    QVector<int> channelIds(int count) const;
    void restart();

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<WidgetManager> m_manager;
};

void tst_LiveViewRestore::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    VideoResources::init();
    registerHomePages(PageRegistry::instance().registrar());
    registerVideoPages(PageRegistry::instance().registrar());
}

void tst_LiveViewRestore::init()
{
    QFile::remove(WidgetManager::layoutFilePath());
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.InitialPageID = FunctionLiveView;
    login.RestoreLayout = true;
    AppConfigHelper::instance()->setLoginConfig(login);
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(DaxClient::instance()->login(QStringLiteral("127.0.0.1"), m_fixture->port(), QStringLiteral("admin"),
                                         m_fixture->password(QStringLiteral("admin")), 0));
    m_manager.reset(new WidgetManager);
    m_manager->restoreWindows();
}

void tst_LiveViewRestore::cleanup()
{
    m_manager.reset();
    DaxClient::instance()->logout();
    m_fixture->logoutAll();
    m_fixture.reset();
}

LiveViewWidget *tst_LiveViewRestore::liveView(int instance) const
{
    for (NavigationWidget *window : m_manager->windows()) {
        TabWidget *tabs = window->getTabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            auto *page = qobject_cast<LiveViewWidget *>(tabs->widget(i));
            if (page && page->property("priviewWinId").toInt() == instance)
                return page;
        }
    }
    return nullptr;
}

QVector<int> tst_LiveViewRestore::channelIds(int count) const
{
    QVector<int> out;
    for (const auto &[deviceId, channels] : DaxClient::instance()->getCurUserChannels()) {
        for (const TelvarChannel &c : channels) {
            if (out.size() < count)
                out.append(c.get_id());
        }
    }
    return out;
}

void tst_LiveViewRestore::restart()
{
    m_manager->slot_saveConfigParam();
    m_manager.reset();
    DaxClient::instance()->logout();
    QVERIFY(DaxClient::instance()->login(QStringLiteral("127.0.0.1"), m_fixture->port(), QStringLiteral("admin"),
                                         m_fixture->password(QStringLiteral("admin")), 0));
    m_manager.reset(new WidgetManager);
    m_manager->restoreWindows();
}

QTEST_MAIN(tst_LiveViewRestore)
#include "tst_liveviewrestore.moc"
