// The hidden main window: the login dialog first, the windows after a
// successful login, a second start bringing the right window forward, the
// end of the program when the login dialog closes, and the offline map
// package unpacked after login.

#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/qsystem.h"
#include "common/zipandunzip.h"
#include "home/homepages.h"
#include "shell/login/loginwidget.h"
#include "shell/tabs/pageregistry.h"
#include "shell/window/mainwindow.h"
#include "shell/window/mapautotaskthread.h"
#include "shell/window/navigationwidget.h"
#include "shell/window/widgetmanager.h"
#include "tests/support/gallery.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

class tst_MainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsHiddenWithTheLoginDialog();
    void aLoginBeforeThePagesAreLoadedWaitsForThem();
    void closingTheLoginDialogEndsTheProgram();
    void wakeUpBringsTheRightWindowForward();
    void mapPackageIsUnpackedAndRemoved();
    void galleryPictures();

private:
    void signIn(MainWindow &window);

    std::unique_ptr<SimFixture> m_fixture;
    int m_quits = 0;
};

void tst_MainWindow::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    registerHomePages(PageRegistry::instance().registrar());
    QSystem::setQuitHandlerForTest([this] { ++m_quits; });
}

void tst_MainWindow::init()
{
    m_quits = 0;
    QFile::remove(WidgetManager::layoutFilePath());
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_MainWindow::cleanup()
{
    DaxClient::instance()->logout();
    m_fixture.reset();
}

void tst_MainWindow::signIn(MainWindow &window)
{
    LoginWidget *login = window.loginWidget();
    auto *user = login->findChild<QComboBox *>(QStringLiteral("comboBoxUser"));
    auto *password = login->findChild<QLineEdit *>(QStringLiteral("lineEditPassword"));
    auto *server = login->findChild<QComboBox *>(QStringLiteral("comboBoxServerIp"));
    auto *port = login->findChild<QLineEdit *>(QStringLiteral("lineEditPort"));
    auto *button = login->findChild<QPushButton *>(QStringLiteral("pushButtonLogin"));
    QVERIFY(user && password && server && port && button);
    user->setEditText(QStringLiteral("admin"));
    password->setText(m_fixture->password(QStringLiteral("admin")));
    server->setEditText(QStringLiteral("127.0.0.1"));
    port->setText(QString::number(m_fixture->port()));
    QSignalSpy success(login, &LoginWidget::loginSuccess);
    button->click();
    QVERIFY(success.count() == 1 || success.wait());
}

void tst_MainWindow::startsHiddenWithTheLoginDialog()
{
    MainWindow window;
    QVERIFY(!window.isVisible());
    QVERIFY(window.loginWidget());
    QVERIFY(window.loginWidget()->isVisible());
    QVERIFY(window.widgetManager());
    QVERIFY(window.widgetManager()->windows().isEmpty());

    signIn(window);
    QVERIFY(!window.loginWidget()->isVisible());
    QCOMPARE(window.widgetManager()->windows().size(), 1);
    QVERIFY(window.widgetManager()->mainWindow()->isVisible());
}

void tst_MainWindow::aLoginBeforeThePagesAreLoadedWaitsForThem()
{
    MainWindow window;
    window.setPagesLoading(true);
    signIn(window);
    QVERIFY(!window.loginWidget()->isVisible());
    QVERIFY(window.widgetManager()->windows().isEmpty());
    // A second start meanwhile brings up no half-made window.
    window.slotMessageReceived(QStringLiteral("Wake up!"));
    QVERIFY(window.widgetManager()->windows().isEmpty());

    window.setPagesLoading(false);
    QCOMPARE(window.widgetManager()->windows().size(), 1);
    QVERIFY(window.widgetManager()->mainWindow()->isVisible());
    // Told again, nothing more opens.
    window.setPagesLoading(false);
    QCOMPARE(window.widgetManager()->windows().size(), 1);
}

void tst_MainWindow::closingTheLoginDialogEndsTheProgram()
{
    MainWindow window;
    emit window.loginWidget()->signalCloseLoginWidget();
    QCOMPARE(m_quits, 1);
    window.loginWidget()->close();
    QCOMPARE(m_quits, 2);
}

void tst_MainWindow::wakeUpBringsTheRightWindowForward()
{
    MainWindow window;
    window.loginWidget()->showMinimized();
    window.slotMessageReceived(QStringLiteral("Wake up!"));
    // Not signed in yet: the login dialog comes back from the task bar.
    QVERIFY(window.loginWidget()->isVisible());
    QVERIFY(!window.loginWidget()->isMinimized());

    signIn(window);
    NavigationWidget *main = window.widgetManager()->mainWindow();
    main->hide();
    window.slotMessageReceived(QStringLiteral("anything"));
    QVERIFY(main->isVisible());
    QVERIFY(!window.loginWidget()->isVisible());
}

void tst_MainWindow::mapPackageIsUnpackedAndRemoved()
{
    // Without a package nothing happens.
    QFile::remove(MapAutoTaskThread::packagePath());
    {
        MapAutoTaskThread task;
        QSignalSpy finished(&task, &MapAutoTaskThread::finished);
        task.startUnzip();
        // No worker was started, so none can finish.
        auto *worker = task.findChild<QThread *>();
        QVERIFY(worker);
        QVERIFY(!worker->isRunning());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(finished.count(), 0);
    }

    // A package beside the program is unpacked into the tile cache and removed.
    QTemporaryDir source;
    QVERIFY(QDir(source.path()).mkpath(QStringLiteral("tiles/3/4")));
    {
        QFile tile(source.path() + QStringLiteral("/tiles/3/4/5.png"));
        QVERIFY(tile.open(QIODevice::WriteOnly));
        tile.write("png");
    }
    // The package holds the tile tree at its root (zoom/column/row.png):
    // zipping the zoom folder gives exactly that.
    ZipAndUnzip zip;
    zip.setPaths(source.path() + QStringLiteral("/tiles/3"), MapAutoTaskThread::packagePath());
    QVERIFY(zip.zipFileToDirectory());
    const QString unpacked = MapAutoTaskThread::tileDirectory() + QStringLiteral("/3/4/5.png");
    QFile::remove(unpacked);

    MapAutoTaskThread task;
    QSignalSpy finished(&task, &MapAutoTaskThread::finished);
    task.startUnzip();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(!QFile::exists(MapAutoTaskThread::packagePath()));
    QFile tile(unpacked);
    QVERIFY2(tile.open(QIODevice::ReadOnly), qPrintable(unpacked));
    QCOMPARE(tile.readAll(), QByteArray("png"));
}

// The login dialog and the first window in the program's skin, for people to
// look at (build/gallery).
void tst_MainWindow::galleryPictures()
{
    // The window and the login dialog read their logo and background as plain
    // files relative to the working directory, the program's folder; the
    // build fills it from resources/image.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QStringLiteral(KELVANE_SOURCE_DIR "/resources")));
    struct Back { QString dir; ~Back() { QDir::setCurrent(dir); } } back{previous};

    AppStyleHelper::setStyle(0);
    MainWindow window;
    QVERIFY(KelvaneTest::renderToGallery(window.loginWidget(), QStringLiteral("shell-login")));
    signIn(window);
    NavigationWidget *main = window.widgetManager()->mainWindow();
    main->showNormal();
    main->resize(1280, 720);
    // The clock is blank until its first one-second tick; the picture shows
    // it as it is a second later.
    QObject *clock = main->findChild<QObject *>(QStringLiteral("timerClock"));
    QVERIFY(clock);
    QVERIFY(QMetaObject::invokeMethod(clock->parent(), "slot_updateSystemTime"));
    QVERIFY(KelvaneTest::renderToGallery(main, QStringLiteral("shell-mainwindow")));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
