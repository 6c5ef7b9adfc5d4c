#include "main/startup.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/colorsytleconfigreadhelper.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/core/qsystem.h"
#include "sdk/daxsdk.h"
#include "main/areamodule.h"
#include "main/crashhandler.h"
#include "main/singleapplication.h"
#include "main/systemenvcheck.h"
#include "shell/tabs/pageregistry.h"
#include "shell/window/mainwindow.h"
#include "shell/window/widgetmanager.h"
#include "util/allocatortuning.h"
#include "util/apploghelper.h"
#include "util/ivlog.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QResource>
#include <QtCore/QTimer>
#include <QtGui/QFontDatabase>
#include <QtGui/QImageReader>

#include <dlfcn.h>

#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Work of the start-up's libraries that the login window needs but not
// first, on a thread of its own; the destructor waits for it.
class WarmUp
{
public:
    explicit WarmUp(std::function<void()> work) : m_thread(std::move(work)) {}
    ~WarmUp() { wait(); }
    WarmUp(const WarmUp &) = delete;
    WarmUp &operator=(const WarmUp &) = delete;

    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

// fontconfig's set-up (its configuration files parsed, the font caches read:
// the largest single step before the login window shows, about 29 million
// instructions), while the start-up reads its settings, translations and
// style sheets. Qt's font database asks fontconfig for the same process-wide
// configuration when the first font is used; waiting for this before that
// keeps the two from loading it twice (which would still be correct:
// fontconfig keeps the first and discards the other). fontconfig is not
// linked: the platform plug-in's font database loads it, and without it
// there is nothing to prepare.
void prepareFontConfig()
{
    // Never closed: Qt's font database uses the configuration made here.
    if (void *library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL)) {
        using Init = int (*)();
        if (const auto init = reinterpret_cast<Init>(dlsym(library, "FcInit")))
            init();
    }
}

// fontconfig's set-up, then, once the application is made, Qt's font
// database filled from it: its families and styles, about 2.5 ms that the
// login form's first text would spend otherwise. The font database locks
// its own mutex and serves the threads that paint text; the start-up waits
// for this before its first font.
class FontWarmUp
{
public:
    FontWarmUp()
        : m_madeFuture(m_made.get_future()), m_work([this] {
              prepareFontConfig();
              if (m_madeFuture.get())
                  QFontDatabase().families();
          })
    {
    }
    // A start that ends before its application is made fills nothing.
    ~FontWarmUp() { applicationMade(false); }
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // made: the application exists and outlives wait().
    void applicationMade(bool made)
    {
        std::call_once(m_told, [&] { m_made.set_value(made); });
    }
    void wait() { m_work.wait(); }

private:
    std::promise<bool> m_made;
    std::future<bool> m_madeFuture;
    std::once_flag m_told;
    WarmUp m_work;
};

// Qt asks every image-format plug-in whether it reads a picture before it
// uses its own PNG reader, so the first picture the login window's style
// sheets draw loads all of them (four libraries); here that happens while
// fontconfig sets up, through a picture reader that reads nothing.
void loadImageFormatPlugins()
{
    QBuffer signature;
    signature.setData(QByteArray("\x89PNG\r\n\x1a\n", 8));
    signature.open(QIODevice::ReadOnly);
    QImageReader(&signature, "png").canRead();
}

} // namespace

int Startup::chooseColorStyle(const QVector<ColorSytleParam> &styles)
{
    int chosen = -1;
    for (int i = 0; i < styles.size(); ++i) {
        if (styles.at(i).id == 10)
            return i;
        if (styles.at(i).id == 1)
            chosen = i;
    }
    return chosen;
}

void Startup::loadColorStyle()
{
    ColorSytleConfigReadHelper::initColorSytleConfig();
    const QVector<ColorSytleParam> styles = ColorSytleConfigReadHelper::getColorSytleConfig();
    if (styles.isEmpty()) {
        qDebug("objColorSytle is Empty");
        return;
    }
    const int index = chooseColorStyle(styles);
    if (index < 0) {
        qDebug("not ResourceFile");
        return;
    }
    const ColorSytleParam &style = styles.at(index);
    if (!style.imagePath.isEmpty() && !QResource::registerResource(style.imagePath))
        qDebug() << "The picture bundle of the colour style is missing:" << style.imagePath;
    AppStyleHelper::getiniStyle(style.colorPath);
}

void Startup::initLanguage()
{
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    if (login.LanguageID < 2) {
        login.LanguageID = AppTranslationHelper::instance()->getDefaultLanguageType();
        AppConfigHelper::instance()->setLoginConfig(login);
    }
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Language(login.LanguageID));
}

int Startup::runClient(int &argc, char **argv, const std::function<void(MainWindow &)> &onMainWindow)
{
    CrashHandler::install();
    AllocatorTuning::keepFreedMemory();
    QSystem::setHighDpiEnvironmentVariable();
    FontWarmUp fonts;
    // The settings' first read deciphers the stored passwords: the cipher's
    // module and its library's set-up (about 4 ms) come meanwhile, beside
    // the application's, and so does the log's module, which the log's
    // start below waits for.
    WarmUp cipher(DAX_PrepareCipher);
    WarmUp log(IV_PrepareLog);

    SingleApplication app(QStringLiteral("kelvane_id"), argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane"));
    QCoreApplication::setApplicationName(QStringLiteral("kelvane"));
    if (app.isRunning()) {
        qDebug("Kelvane was exists!");
        if (!app.sendMessage(QStringLiteral("Wake up!"), 5000))
            qDebug("app sendMessage failed!");
        return 0;
    }
    fonts.applicationMade(true);
    CrashHandler::setReportLocation(AppConfigHelper::getAppConfigDirPath(), QCoreApplication::applicationName());

    loadColorStyle();
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    initLanguage();
    // The language's table (about 8 million instructions of parsing) is read
    // beside the start-up's own work: the log, the style sheets, the picture
    // readers. The tables are guarded by their own lock, so a text asked
    // meanwhile waits for the table rather than reading half of it.
    WarmUp texts(AppLanguageTr::load);

    AppLogHelper::setConfigDirPath(AppConfigHelper::getAppConfigDirPath());
    AppLogHelper::instance();
    // Only logged, and only after a start that failed: the login window does
    // not wait for it, and a second program bringing up a display at every
    // start competes with the first for the processor.
    SystemEnvCheck::startIfLastStartFailed(AppConfigHelper::getConfigFilePath(), &app);

    AppConfigHelper::instance()->loadOpenglStatus();
    AppStyleHelper::setStyle(0);
    const QString itemSizes =
        AppStyleHelper::itemSizeQssPath(AppConfigHelper::instance()->getLoginConfig().LanguageID);
    if (!itemSizes.isEmpty())
        AppStyleHelper::loadQss(itemSizes);
    // What the login window needs that uses no font, done while fontconfig
    // is still setting up: the picture readers.
    loadImageFormatPlugins();
    texts.wait();
    fonts.wait(); // the first font is used here
    AppTranslationHelper::instance()->setFontTypeByLanguage(AppTranslationHelper::instance()->getCurrentLanguage());
    PluginManage::instance()->loadAllStaticPlugins();

    MainWindow window;
    WidgetManager::setInstance(window.widgetManager());
    // The areas' pages come with their module; a login that succeeds before
    // it is loaded opens its windows once it is.
    AreaModule areas(AreaModule::besideProgram(), PageRegistry::instance().registrar());
    window.setPagesLoading(true);
    QObject::connect(&areas, &AreaModule::loaded, &window, [&window] { window.setPagesLoading(false); });
    // Once the login window's show has been handled, this start succeeded;
    // the areas' module (and after it the stream decoders' libraries) loads
    // from then on, on a worker, instead of competing with the start-up for
    // the processor and the loader.
    QTimer::singleShot(0, &window, [&areas] {
        SystemEnvCheck::markStarted(AppConfigHelper::getAppConfigDirPath());
        areas.load();
    });
    QObject::connect(&app, &SingleApplication::messageReceived, &window, &MainWindow::slotMessageReceived);
    if (onMainWindow)
        onMainWindow(window);
    return app.exec();
}
