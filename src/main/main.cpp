// kelvane: the operator's client. Start-up order: crash handler, single
// instance (a second start wakes the first and exits), colour style, working
// directory, language, log, environment check, OpenGL choice, style, item
// sizes, font, static plug-ins, then the hidden main window with the login.

#include "allocatortuning.h"
#include "appconfighelper.h"
#include "apploghelper.h"
#include "appstylehelper.h"
#include "apptranslationhelper.h"
#include "crashhandler.h"
#include "mainwindow.h"
#include "pages.h"
#include "pluginmanage.h"
#include "qsystem.h"
#include "singleapplication.h"
#include "startup.h"
#include "systemenvcheck.h"
#include "widgetmanager.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>

int main(int argc, char *argv[])
{
    CrashHandler::install();
    AllocatorTuning::keepFreedMemory();
    QSystem::setHighDpiEnvironmentVariable();

    SingleApplication app(QStringLiteral("kelvane_id"), argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane"));
    QCoreApplication::setApplicationName(QStringLiteral("kelvane"));
    if (app.isRunning()) {
        qDebug("Kelvane was exists!");
        if (!app.sendMessage(QStringLiteral("Wake up!"), 5000))
            qDebug("app sendMessage failed!");
        return 0;
    }
    CrashHandler::setReportLocation(AppConfigHelper::getAppConfigDirPath(), QCoreApplication::applicationName());

    Startup::loadColorStyle();
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    Startup::initLanguage();

    AppLogHelper::setConfigDirPath(AppConfigHelper::getAppConfigDirPath());
    AppLogHelper::instance();
    SystemEnvCheck::run(AppConfigHelper::getConfigFilePath());

    AppConfigHelper::instance()->loadOpenglStatus();
    AppStyleHelper::setStyle(0);
    const QString itemSizes =
        AppStyleHelper::itemSizeQssPath(AppConfigHelper::instance()->getLoginConfig().LanguageID);
    if (!itemSizes.isEmpty())
        AppStyleHelper::loadQss(itemSizes);
    AppTranslationHelper::instance()->setFontTypeByLanguage(AppTranslationHelper::instance()->getCurrentLanguage());
    PluginManage::instance()->loadAllStaticPlugins();
    registerAllPages();

    MainWindow window;
    WidgetManager::setInstance(window.widgetManager());
    QObject::connect(&app, &SingleApplication::messageReceived, &window, &MainWindow::slotMessageReceived);
    return app.exec();
}
