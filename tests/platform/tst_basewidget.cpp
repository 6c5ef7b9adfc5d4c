// The page and dialog bases and the small widgets of the client library.

#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/buttonstateswitch.h"
#include "clientlib/widgets/circlewidget.h"
#include "clientlib/widgets/zndialog.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

class Page : public BaseWidget
{
public:
    int shown = 0, hidden = 0, retranslated = 0, entered = 0, closed = 0;
    void doAfterWidgetShow() override { ++shown; }
    void doAfterWidgetHide() override { ++hidden; }
    void retranslateUi() override { ++retranslated; }
    void shortcutEnter() override { ++entered; }
    void shortcutClose() override { ++closed; }
};

// A dialog that must be answered: Escape and close are refused.
class Insisting : public ZNDialog
{
public:
    void shortcutClose() override {}

protected:
    bool canClose() const override { return false; }
};

} // namespace

class tst_BaseWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void lifeCycle();
    void dialogsCloseOrRefuse();
    void dialogsStayOnTheScreen();
    void messageDialogAnswers();
    void tipsAndFlowDownMessages();
    void flowViewOrder();
    void textValidation_data();
    void textValidation();
    void smallHelpers();
};

void tst_BaseWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_BaseWidget::lifeCycle()
{
    Page page;
    page.show();
    page.hide();
    page.show();
    QCOMPARE(page.shown, 2);
    QCOMPARE(page.hidden, 1);

    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    QCoreApplication::processEvents();
    QVERIFY(page.retranslated >= 1);
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);

    QTest::keyClick(&page, Qt::Key_Return);
    QTest::keyClick(&page, Qt::Key_Enter);
    QTest::keyClick(&page, Qt::Key_Escape);
    QCOMPARE(page.entered, 2);
    QCOMPARE(page.closed, 1);
}

void tst_BaseWidget::dialogsCloseOrRefuse()
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto *plain = new ZNDialog(&window);
    plain->resize(200, 100);
    plain->showZNDialog();
    QVERIFY(plain->isVisible());
    QVERIFY(plain->windowFlags() & Qt::FramelessWindowHint);
    QTest::keyClick(plain, Qt::Key_Escape);
    QVERIFY(!plain->isVisible());

    auto *insisting = new Insisting;
    insisting->setParent(&window, insisting->windowFlags());
    insisting->showZNDialog();
    QTest::keyClick(insisting, Qt::Key_Escape);
    QVERIFY(insisting->isVisible());
    QVERIFY(!insisting->close());
    QVERIFY(insisting->isVisible());
}

void tst_BaseWidget::dialogsStayOnTheScreen()
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(free.left() + 40, free.top() + 30, free.width() / 2, free.height() / 2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Shown without a place: centred over its page's window.
    auto *plain = new ZNDialog(&window);
    plain->resize(120, 80);
    plain->show();
    QVERIFY(qAbs(plain->geometry().center().x() - window.geometry().center().x()) <= 1);
    QVERIFY(qAbs(plain->geometry().center().y() - window.geometry().center().y()) <= 1);
    // Larger than the screen, or placed past its edge: inside it.
    auto *wide = new ZNDialog(&window);
    wide->resize(free.width() + 300, free.height() + 200);
    wide->show();
    QVERIFY2(free.contains(wide->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(wide->x()).arg(wide->y()).arg(wide->width()).arg(wide->height())));
    auto *off = new ZNDialog(&window);
    off->resize(200, 100);
    off->move(free.right() - 50, free.bottom() - 20);
    off->show();
    QVERIFY(free.contains(off->frameGeometry()));
    // Placed inside the screen, it stays where it was put.
    auto *placed = new ZNDialog(&window);
    placed->resize(200, 100);
    placed->move(free.left() + 5, free.top() + 7);
    placed->show();
    QCOMPARE(placed->pos(), QPoint(free.left() + 5, free.top() + 7));
}

void tst_BaseWidget::messageDialogAnswers()
{
    ZNMessageDialog dialog;
    QSignalSpy confirmed(&dialog, &ZNMessageDialog::signalConfirmed);
    QSignalSpy canceled(&dialog, &ZNMessageDialog::signalCanceled);
    dialog.showDialog(QStringLiteral("Title"), QStringLiteral("Really?"), 2);
    QCOMPARE(dialog.property("kind").toInt(), 2);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelTitle"))->text(), QStringLiteral("Title"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QCOMPARE(confirmed.count(), 1);
    QVERIFY(!dialog.isVisible());

    dialog.hideCancelBtn();
    dialog.setConfirmText(QStringLiteral("Log out now"));
    dialog.showDialog(QStringLiteral("Title (10s)"), QStringLiteral("Bye"));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->isVisible());
    dialog.setTitle(QStringLiteral("Title (9s)"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelTitle"))->text(), QStringLiteral("Title (9s)"));
    dialog.retranslateUi(); // a language change keeps the custom text
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->text(), QStringLiteral("Log out now"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(canceled.count(), 1);
}

void tst_BaseWidget::tipsAndFlowDownMessages()
{
    Page page;
    page.resize(600, 400);
    page.show();
    // Nothing to say shows no empty box.
    page.setTips(QString(), 2);
    page.setTips(QStringLiteral("  "), 1);
    const QLabel *none = page.findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    QVERIFY(!none || !none->isVisible());
    page.setTips(QStringLiteral("Saved"), 1);
    auto *tip = page.findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->property("tipKind").toInt(), 1);
    page.setTips(QStringLiteral("Failed"), 2);
    QCOMPARE(tip->text(), QStringLiteral("Failed"));
    // An empty one after it leaves the shown tip as it is.
    page.setTips(QString(), 1);
    QCOMPARE(tip->text(), QStringLiteral("Failed"));
    QCOMPARE(tip->property("tipKind").toInt(), 2);
    QCOMPARE(page.findChildren<QLabel *>(QStringLiteral("labelBaseTips")).size(), 1);
    // A field under the tip still takes the clicks.
    auto *field = new QLineEdit(&page);
    field->setGeometry(tip->geometry());
    field->show();
    tip->raise();
    QCOMPARE(page.childAt(tip->geometry().center()), field);

    QPointer<ZNMessageBoxFlowDownWidget> box = ZNMessageBoxFlowDownWidget::showMessage(QStringLiteral("Cannot connect"), &page, 2, 50);
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->property("kind").toInt(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), 3000); // it fades and deletes itself
}

void tst_BaseWidget::flowViewOrder()
{
    QWidget host;
    host.resize(400, 600);
    auto *view = new ZNFlowView(&host, QMargins(10, 0, 10, 0), -1, 20, 20);
    view->resize(400, 10);
    QVector<QWidget *> tiles;
    for (int i = 0; i < 5; ++i) {
        auto *tile = new QLabel(QString::number(i));
        tile->setFixedSize(100, 60);
        view->addWidget(tile);
        tiles << tile;
    }
    host.show();
    view->resizeWnd();
    QCOMPARE(view->getcount(), 5);
    // 100 + 20 + 100 + 20 + 100 fits 380: three per row, so two rows.
    QCOMPARE(tiles[3]->y(), tiles[0]->y() + 80);
    const QPoint onSecond = view->mapTo(&host, tiles[1]->geometry().center());
    QCOMPARE(view->indexAt(onSecond), 1);
    QCOMPARE(view->itemAt(onSecond), tiles[1]);
    QCOMPARE(view->indexAt(QPoint(-5, -5)), -1);

    QVERIFY(view->switchWidgetAt(4, 0));
    QCOMPARE(view->widgetAt(0), tiles[4]);
    QCOMPARE(view->widgetAt(1), tiles[0]);
    QCOMPARE(tiles[4]->pos(), QPoint(10, 0));
    QVERIFY(!view->switchWidgetAt(0, 5));
}

void tst_BaseWidget::textValidation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("name of 2 characters") << "length" << "ab" << false;
    QTest::newRow("name of 3 characters") << "length" << "abc" << true;
    QTest::newRow("name of 21 characters") << "length" << QString(21, QLatin1Char('a')) << false;
    QTest::newRow("blanks do not count") << "length" << "  ab  " << false;
    QTest::newRow("port 10086") << "port" << "10086" << true;
    QTest::newRow("port 0") << "port" << "0" << false;
    QTest::newRow("port 65536") << "port" << "65536" << false;
    QTest::newRow("port with a sign") << "port" << "+80" << false;
    QTest::newRow("port abc") << "port" << "abc" << false;
    QTest::newRow("plain name") << "special" << "Gate 1" << true;
    QTest::newRow("name with a slash") << "special" << "Gate/1" << false;
}

void tst_BaseWidget::textValidation()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QString message;
    bool ok;
    if (kind == QLatin1String("length"))
        ok = APPTextValidator::isStringLengthValid(text, message, 3, 20);
    else if (kind == QLatin1String("port"))
        ok = APPTextValidator::isPortNumber(text, message);
    else
        ok = !APPTextValidator::isStringWithSpecialChar(text, message);
    QCOMPARE(ok, valid);
    QCOMPARE(message.isEmpty(), valid);
    QVERIFY(!message.startsWith(QLatin1String("TK_")));
}

void tst_BaseWidget::smallHelpers()
{
    QPushButton button;
    {
        ButtonStateSwitch hold(&button);
        QVERIFY(!button.isEnabled());
    }
    QVERIFY(button.isEnabled());

    CircleWidget gauge;
    gauge.resize(80, 80);
    gauge.setCircleType(2);
    gauge.setCircleInfo(140, QStringLiteral("CPU"), QString(), Qt::white, Qt::black, Qt::black, Qt::transparent,
                        Qt::cyan);
    QCOMPARE(gauge.value(), 100);
    QVERIFY(!gauge.grab().isNull());

    QWidget host;
    host.resize(300, 200);
    ZNLoaddingWidget busy(&host);
    busy.start(0);
    QVERIFY(busy.isRunning());
    QCOMPARE(busy.geometry(), host.rect());
    busy.stop();
    QVERIFY(!busy.isRunning() && !busy.isVisible());

    // Work that ends before the delay shows nothing, not a spinner later.
    host.show();
    busy.start(30);
    busy.stop();
    ZNLoaddingWidget probe(&host);
    probe.start(60);
    QTRY_VERIFY(probe.isRunning());
    QVERIFY(!busy.isRunning() && busy.isHidden());
    // A delayed start does show.
    busy.start(10);
    QTRY_VERIFY(busy.isRunning() && busy.isVisible());
}

QTEST_MAIN(tst_BaseWidget)
#include "tst_basewidget.moc"
