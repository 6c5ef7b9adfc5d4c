// The clock row: date and time in the operator's style, the user button and
// the load gauge, whose hover signals come out of the row.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "shell/titlebar/customsystemwidget.h"
#include "shell/titlebar/customuserwidget.h"
#include "shell/titlebar/timewidget.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

class tst_TimeWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void row();
    void clock_data();
    void clock();
    void timeFitsAfterAFontChange();
    void hoverSignals_data();
    void hoverSignals();

private:
    static void setTimeFormat(const QString &format);
    // The text is the current time, or that of a moment ago, in the format.
    static bool showsNow(const QString &text, const QString &format);
};

bool tst_TimeWidget::showsNow(const QString &text, const QString &format)
{
    const QDateTime now = QDateTime::currentDateTime();
    return text == now.toString(format) || text == now.addSecs(-1).toString(format);
}

void tst_TimeWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_TimeWidget::cleanup()
{
    AppConfigHelper::instance()->setTimeFormatConfig(AppConfigTimeFormat());
}

void tst_TimeWidget::setTimeFormat(const QString &format)
{
    AppConfigTimeFormat config;
    config.TimeFormat = format;
    config.DefaultFlag = format == AppConfigTimeFormat().TimeFormat;
    QVERIFY(AppConfigHelper::instance()->setTimeFormatConfig(config));
}

void tst_TimeWidget::row()
{
    TimeWidget row;
    auto *layout = qobject_cast<QHBoxLayout *>(row.layout());
    QVERIFY(layout);
    // A spacer pushes the user button, the captioned gauge and the clock to
    // the right.
    QVERIFY(layout->itemAt(0)->spacerItem());
    QVERIFY(qobject_cast<CustomUserWidget *>(layout->itemAt(1)->widget()));
    QVERIFY(layout->itemAt(2)->spacerItem()); // keeps the caption off the user name
    // The gauge shows a bare number: the caption before it says what it is.
    auto *caption = qobject_cast<QLabel *>(layout->itemAt(3)->widget());
    QVERIFY(caption);
    QCOMPARE(caption->objectName(), QStringLiteral("systemLoadLabel"));
    QCOMPARE(caption->text(), AppLanguageTr::translate("TK_SystemLoad"));
    QVERIFY(!caption->text().startsWith(QLatin1String("TK_")));
    auto *gauge = qobject_cast<CustomSystemWidget *>(layout->itemAt(4)->widget());
    QVERIFY(gauge);
    QCOMPARE(gauge->minimumSize(), QSize(38, 28));
    QCOMPARE(gauge->maximumSize(), QSize(38, 28));
    QCOMPARE(layout->itemAt(5)->widget()->objectName(), QStringLiteral("systemTimeLabel"));
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 10, 0));
}

void tst_TimeWidget::clock_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("wide"); // the text is wider than the minimum width
    QTest::newRow("default style") << QStringLiteral("yyyy-MM-dd hh:mm:ss") << true;
    QTest::newRow("day first, 24 hours") << QStringLiteral("dd/MM/yyyy HH:mm:ss") << true;
    QTest::newRow("time only keeps the minimum width") << QStringLiteral("HH:mm") << false;
}

void tst_TimeWidget::clock()
{
    QFETCH(QString, format);
    QFETCH(bool, wide);
    setTimeFormat(format);
    TimeWidget row;
    auto *label = row.findChild<QLabel *>(QStringLiteral("systemTimeLabel"));
    QVERIFY(label);
    // Shown at once, in the chosen style.
    QVERIFY2(showsNow(label->text(), format), qPrintable(label->text()));
    const QSize fixed = label->minimumSize();
    QCOMPARE(label->maximumSize(), fixed);
    QVERIFY(fixed.height() >= 18);
    if (wide)
        QVERIFY(fixed.width() > 120);
    else
        QCOMPARE(fixed.width(), 120);

    auto *timer = row.findChild<QTimer *>(QStringLiteral("timerClock"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // A tick of the clock's timer shows the time in the chosen style.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QVERIFY2(showsNow(label->text(), format), qPrintable(label->text()));

    // Another style chosen later shows at the next tick, in the same width.
    setTimeFormat(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    row.slot_updateSystemTime();
    QVERIFY2(showsNow(label->text(), QStringLiteral("yyyy/MM/dd hh:mm:ss")), qPrintable(label->text()));
    QCOMPARE(label->minimumSize(), fixed);
    QCOMPARE(label->maximumSize(), fixed);
}

// A language switch changes the program's font: the time, measured in the
// font it started with, must still fit.
void tst_TimeWidget::timeFitsAfterAFontChange()
{
    setTimeFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    TimeWidget row;
    auto *label = row.findChild<QLabel *>(QStringLiteral("systemTimeLabel"));
    QVERIFY(label);
    QFont larger = label->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.6);
    row.setFont(larger);
    QCOMPARE(label->font().pointSizeF(), larger.pointSizeF());
    QVERIFY2(label->width() >= QFontMetrics(larger).horizontalAdvance(label->text()),
             qPrintable(QStringLiteral("%1 < %2").arg(label->width()).arg(QFontMetrics(larger).horizontalAdvance(label->text()))));
    QVERIFY(label->height() >= QFontMetrics(larger).height());
}

void tst_TimeWidget::hoverSignals_data()
{
    QTest::addColumn<bool>("onUser"); // the user button, else the gauge
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("signalIndex"); // 0..3 in the order of the row's signals
    QTest::newRow("enter the user button") << true << int(QEvent::Enter) << 0;
    QTest::newRow("leave the user button") << true << int(QEvent::Leave) << 1;
    QTest::newRow("enter the gauge") << false << int(QEvent::Enter) << 2;
    QTest::newRow("leave the gauge") << false << int(QEvent::Leave) << 3;
}

void tst_TimeWidget::hoverSignals()
{
    QFETCH(bool, onUser);
    QFETCH(int, eventType);
    QFETCH(int, signalIndex);
    TimeWidget row;
    QSignalSpy spies[] = {{&row, &TimeWidget::signalEnterUserWidget},
                          {&row, &TimeWidget::signalLeaveUserWidget},
                          {&row, &TimeWidget::signalEnterSystemWidget},
                          {&row, &TimeWidget::signalLeaveSystemWidget}};
    QWidget *target = onUser ? static_cast<QWidget *>(row.findChild<CustomUserWidget *>())
                             : static_cast<QWidget *>(row.findChild<CustomSystemWidget *>());
    QVERIFY(target);
    QEvent event(static_cast<QEvent::Type>(eventType));
    QCoreApplication::sendEvent(target, &event);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(spies[i].count(), i == signalIndex ? 1 : 0);
}

QTEST_MAIN(tst_TimeWidget)
#include "tst_timewidget.moc"
