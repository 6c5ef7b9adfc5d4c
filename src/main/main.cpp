// kelvane: the operator's client. Start-up order: crash handler, allocator,
// single instance (a second start wakes the first and exits), configuration,
// language, log, environment check, style, the page classes, then the first
// window.

#include "allocatortuning.h"
#include "appconfighelper.h"
#include "apploghelper.h"
#include "appstylehelper.h"
#include "apptranslationhelper.h"
#include "bootstrapwindow.h"
#include "crashhandler.h"
#include "pages.h"
#include "singleapplication.h"
#include "systemenvcheck.h"

#include <QtCore/QDebug>

int main(int argc, char *argv[])
{
    CrashHandler::install();
    AllocatorTuning::keepFreedMemory();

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

    // The language of the login settings; 0 (or below 2) means the system's.
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    if (login.LanguageID < 2) {
        login.LanguageID = AppTranslationHelper::instance()->getDefaultLanguageType();
        AppConfigHelper::instance()->setLoginConfig(login);
    }
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Language(login.LanguageID));

    AppLogHelper::setConfigDirPath(AppConfigHelper::getAppConfigDirPath());
    AppLogHelper::instance();
    SystemEnvCheck::run(AppConfigHelper::getConfigFilePath());

    AppStyleHelper::setStyle(0);
    AppStyleHelper::loadQss(AppStyleHelper::itemSizeQssPath(login.LanguageID));
    AppTranslationHelper::instance()->setFontTypeByLanguage(login.LanguageID);

    registerAllPages();

    BootstrapWindow window;
    QObject::connect(&app, &SingleApplication::messageReceived, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.show();
    return app.exec();
}
