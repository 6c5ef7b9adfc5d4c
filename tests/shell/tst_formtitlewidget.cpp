// The title bar: its buttons become the window's commands, dragging reports
// where the window's corner goes, a double click maximises, and the maximise
// button shows the state the style sheet draws.

#include "appconfighelper.h"
#include "appstylehelper.h"
#include "applanguagetr.h"
#include "formtitlewidget.h"
#include "testenvironment.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

class tst_FormTitleWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void buttonsEmitCommands_data();
    void buttonsEmitCommands();
    void dragReportsTheWindowsNewCorner();
    void dragNeedsTheLeftButtonHeld();
    void doubleClickMaximises();
    void maxButtonState_data();
    void maxButtonState();
    void secondaryWindowKeepsOnlyWindowButtons();
    void titleIsTheVendorLabel();
    void skinDrawsEveryButton();

private:
    void sendMouse(QEvent::Type type, const QPoint &local, Qt::MouseButton button, Qt::MouseButtons buttons);
    QPushButton *button(const char *name) const { return m_title->findChild<QPushButton *>(name); }

    QWidget *m_window = nullptr;
    FormTitleWidget *m_title = nullptr;
};

void tst_FormTitleWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_FormTitleWidget::init()
{
    m_window = new QWidget;
    m_window->setGeometry(100, 80, 800, 600);
    auto *layout = new QVBoxLayout(m_window);
    m_title = new FormTitleWidget(m_window);
    layout->addWidget(m_title);
    layout->addStretch();
    m_title->initForm();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_FormTitleWidget::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_title = nullptr;
}

void tst_FormTitleWidget::sendMouse(QEvent::Type type, const QPoint &local, Qt::MouseButton button,
                                    Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, m_title->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(m_title, &event);
}

void tst_FormTitleWidget::buttonsEmitCommands_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("minimise") << "pushButtonMin" << QByteArray(SIGNAL(minimum()));
    QTest::newRow("maximise") << "pushButtonMax" << QByteArray(SIGNAL(maximize()));
    QTest::newRow("close") << "pushButtonClose" << QByteArray(SIGNAL(closeWnd()));
    QTest::newRow("download") << "pushButtonDownLoad" << QByteArray(SIGNAL(signalDownload()));
    QTest::newRow("operation menu") << "pushButtonMenu" << QByteArray(SIGNAL(signalOperate()));
    QTest::newRow("settings") << "pushButtonSet" << QByteArray(SIGNAL(signalSetting()));
}

void tst_FormTitleWidget::buttonsEmitCommands()
{
    QFETCH(QString, buttonName);
    QFETCH(QByteArray, signal);
    QSignalSpy spy(m_title, signal.constData());
    QSignalSpy others(m_title, SIGNAL(minimum()));
    QPushButton *b = m_title->findChild<QPushButton *>(buttonName);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    if (buttonName != QLatin1String("pushButtonMin"))
        QCOMPARE(others.count(), 0);
}

void tst_FormTitleWidget::dragReportsTheWindowsNewCorner()
{
    QSignalSpy moved(m_title, &FormTitleWidget::moveDistance);
    const QPoint press(20, 10);
    const QPoint offset = m_title->mapToGlobal(press) - m_window->pos();
    sendMouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    const QPoint to(150, 40);
    sendMouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(moved.count(), 1);
    const QPoint global = m_title->mapToGlobal(to);
    QCOMPARE(moved.at(0).at(0).toPoint(), global);
    // The corner keeps its distance to the pointer that it had at the press.
    QCOMPARE(moved.at(0).at(1).toPoint(), global - offset);

    sendMouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    sendMouse(QEvent::MouseMove, QPoint(200, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(moved.count(), 1);
}

void tst_FormTitleWidget::dragNeedsTheLeftButtonHeld()
{
    QSignalSpy moved(m_title, &FormTitleWidget::moveDistance);
    sendMouse(QEvent::MouseButtonPress, QPoint(20, 10), Qt::RightButton, Qt::RightButton);
    sendMouse(QEvent::MouseMove, QPoint(60, 10), Qt::NoButton, Qt::RightButton);
    QCOMPARE(moved.count(), 0);

    sendMouse(QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, QPoint(60, 10), Qt::NoButton, Qt::NoButton);
    QCOMPARE(moved.count(), 0);
}

void tst_FormTitleWidget::doubleClickMaximises()
{
    QSignalSpy maximise(m_title, &FormTitleWidget::maximize);
    QTest::mouseDClick(m_title, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QCOMPARE(maximise.count(), 1);
}

void tst_FormTitleWidget::maxButtonState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("stated");
    QTest::addColumn<QString>("toolTipKey");
    QTest::newRow("normal window shows maximise") << 1 << "Maximize" << "TK_Maximize";
    QTest::newRow("maximised window shows restore") << 0 << "Restore" << "TK_Restore";
    QTest::newRow("unknown state changes nothing") << 7 << "Restore" << "TK_Restore";
}

void tst_FormTitleWidget::maxButtonState()
{
    QFETCH(int, state);
    QFETCH(QString, stated);
    QFETCH(QString, toolTipKey);
    QPushButton *max = button("pushButtonMax");
    m_title->setMaxButtonState(0);
    m_title->setMaxButtonState(state);
    QCOMPARE(max->property("stated").toString(), stated);
    QCOMPARE(max->toolTip(), AppLanguageTr::translate(toolTipKey.toLatin1().constData()));
}

void tst_FormTitleWidget::secondaryWindowKeepsOnlyWindowButtons()
{
    for (const char *name : {"pushButtonDownLoad", "pushButtonMenu", "pushButtonSet"})
        QVERIFY2(button(name)->isVisible(), name);
    m_title->hideMainWindowItems();
    for (const char *name : {"pushButtonDownLoad", "pushButtonMenu", "pushButtonSet"})
        QVERIFY2(!button(name)->isVisible(), name);
    for (const char *name : {"pushButtonMin", "pushButtonMax", "pushButtonClose"})
        QVERIFY2(button(name)->isVisible(), name);
    QWidget *lamp = m_title->findChild<QWidget *>(QStringLiteral("widgetAlarmLamp"));
    QVERIFY(lamp);
    QVERIFY(!lamp->isVisible());
}

void tst_FormTitleWidget::titleIsTheVendorLabel()
{
    const QString vendor = AppConfigHelper::instance()->getGlobalConfig().Vender;
    QVERIFY(!vendor.isEmpty());
    QCOMPARE(m_title->findChild<QLabel *>(QStringLiteral("labelTitle"))->text(), vendor);
    QCOMPARE(button("pushButtonClose")->toolTip(), AppLanguageTr::translate("TK_Close"));
}

namespace {
// Pixels of a glyph: light on the dark skin's transparent buttons.
int inkPixels(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) > 128 ? 1 : 0;
    }
    return ink;
}
} // namespace

void tst_FormTitleWidget::skinDrawsEveryButton()
{
    // The buttons have no text: without the skin's pictures they are blank.
    AppStyleHelper::setStyle(0);
    m_title->setMaxButtonState(1);
    QApplication::processEvents();
    for (const char *name : {"pushButtonMin", "pushButtonMax", "pushButtonClose", "pushButtonDownLoad",
                             "pushButtonMenu", "pushButtonSet"}) {
        QPushButton *b = button(name);
        QCOMPARE(b->size(), QSize(32, 32));
        const int ink = inkPixels(b->grab().toImage());
        QVERIFY2(ink >= 8 && ink < 32 * 32 / 3, qPrintable(QStringLiteral("%1: %2 glyph pixels").arg(name).arg(ink)));
    }
    // "stated" picks the picture: maximise while normal, restore while maximised.
    const QImage maximise = button("pushButtonMax")->grab().toImage();
    m_title->setMaxButtonState(0);
    const QImage restore = button("pushButtonMax")->grab().toImage();
    QVERIFY(inkPixels(restore) >= 8);
    QVERIFY(maximise != restore);
    m_title->setMaxButtonState(1);
    QCOMPARE(button("pushButtonMax")->grab().toImage(), maximise);
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(tst_FormTitleWidget)
#include "tst_formtitlewidget.moc"
