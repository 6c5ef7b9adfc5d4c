// The alarm marquee: the count badge, texts scrolling in one after the other
// on the 100 ms ticks (driven by hand here), the backlog limit, stopping and
// restarting, the lamp's button and a language change.

#include "shell/titlebar/horseracelampwidget.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

class tst_HorseRaceLampWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void badge_data();
    void badge();
    void textsScrollInOneAfterAnother();
    void oneLineShowsAtATime();
    void aFullBacklogIsDroppedWhole();
    void emptyTextClearsTheStrip();
    void stoppedLampShowsNothingAndRestartDropsTheQueue();
    void idleLampRestsUntilATextComes();
    void buttonEmitsLampClicked();
    void languageChangeResetsTheTexts();

private:
    QLabel *label(const char *name) const { return m_lamp->findChild<QLabel *>(name); }
    // The label whose text is in view (y within the strip), or null.
    QLabel *shownLabel() const;
    void tick(int n);

    HorseRaceLampWidget *m_lamp = nullptr;
};

void tst_HorseRaceLampWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_HorseRaceLampWidget::init()
{
    m_lamp = new HorseRaceLampWidget;
    m_lamp->startLamp();
    QVERIFY(m_lamp->isRunning());
    // The ticks are driven by hand; the real timer only has to run.
    m_lamp->findChild<QTimer *>(QStringLiteral("timerLamp"))->setInterval(60 * 60 * 1000);
    m_lamp->show();
}

void tst_HorseRaceLampWidget::cleanup()
{
    delete m_lamp;
    m_lamp = nullptr;
}

QLabel *tst_HorseRaceLampWidget::shownLabel() const
{
    for (QLabel *l : {label("labelMessage1"), label("labelMessage2")}) {
        if (l->y() >= 0 && l->y() < m_lamp->height())
            return l;
    }
    return nullptr;
}

void tst_HorseRaceLampWidget::tick(int n)
{
    for (int i = 0; i < n; ++i)
        m_lamp->slotLampTimeout();
}

void tst_HorseRaceLampWidget::badge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");  // empty: hidden
    QTest::newRow("100 shows 99+") << 100 << "99+";
    QTest::newRow("99 in full") << 99 << "99";
    QTest::newRow("1") << 1 << "1";
    QTest::newRow("negative as given") << -1 << "-1";
    QTest::newRow("0 hides") << 0 << "";
}

void tst_HorseRaceLampWidget::badge()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QLabel *badge = label("labelNumber");
    QVERIFY(!badge->isVisible());
    m_lamp->slotRealMessageCount(5);
    m_lamp->slotRealMessageCount(count);
    QCOMPARE(badge->isVisible(), !text.isEmpty());
    QCOMPARE(badge->text(), text);
}

void tst_HorseRaceLampWidget::textsScrollInOneAfterAnother()
{
    for (const char *t : {"first", "second", "third"})
        m_lamp->slotRealMessage(QString::fromLatin1(t));

    // One tick takes the text, eleven bring it to rest one pixel below the top.
    tick(11);
    QVERIFY(!shownLabel() || shownLabel()->text() != QLatin1String("first") || shownLabel()->y() != 1);
    tick(1);
    QVERIFY(shownLabel());
    QCOMPARE(shownLabel()->text(), QStringLiteral("first"));
    QCOMPARE(shownLabel()->y(), 1);
    QCOMPARE(m_lamp->queuedMessages(), QStringList({"second", "third"}));

    // Ten ticks of rest, then the second takes the same way in.
    tick(10);
    QCOMPARE(shownLabel()->text(), QStringLiteral("first"));
    tick(12);
    QCOMPARE(shownLabel()->text(), QStringLiteral("second"));
    QCOMPARE(shownLabel()->y(), 1);
    tick(22);
    QCOMPARE(shownLabel()->text(), QStringLiteral("third"));
    QVERIFY(m_lamp->queuedMessages().isEmpty());

    // Nothing waits: the last text stays.
    tick(50);
    QCOMPARE(shownLabel()->text(), QStringLiteral("third"));
    QCOMPARE(shownLabel()->y(), 1);
}

// Over the whole animation of several texts, the strip never shows parts of
// two lines at once: a text leaves entirely before the next comes in, and
// each of them is shown whole at rest.
void tst_HorseRaceLampWidget::oneLineShowsAtATime()
{
    const QStringList texts{"first", "second", "third", "fourth"};
    for (const QString &t : texts)
        m_lamp->slotRealMessage(t);
    const QRect strip(0, 0, m_lamp->width(), 32);
    QStringList restedOn;
    for (int i = 0; i < 120; ++i) {
        tick(1);
        QStringList inView;
        for (QLabel *l : {label("labelMessage1"), label("labelMessage2")})
            if (!l->text().isEmpty() && l->geometry().intersects(strip))
                inView << l->text();
        QVERIFY2(inView.size() <= 1, qPrintable(QStringLiteral("tick %1: %2").arg(i + 1).arg(inView.join(QLatin1String(", ")))));
        if (QLabel *shown = shownLabel(); shown && shown->y() == 1 && (restedOn.isEmpty() || restedOn.last() != shown->text()))
            restedOn << shown->text();
    }
    QCOMPARE(restedOn, texts);
}

void tst_HorseRaceLampWidget::aFullBacklogIsDroppedWhole()
{
    for (int i = 0; i < HorseRaceLampWidget::kMaxQueued - 1; ++i)
        m_lamp->slotRealMessage(QString::number(i));
    QCOMPARE(m_lamp->queuedMessages().size(), HorseRaceLampWidget::kMaxQueued - 1);
    m_lamp->slotRealMessage(QStringLiteral("hundredth"));
    QCOMPARE(m_lamp->queuedMessages().size(), HorseRaceLampWidget::kMaxQueued);
    m_lamp->slotRealMessage(QStringLiteral("newest"));
    QCOMPARE(m_lamp->queuedMessages(), QStringList{QStringLiteral("newest")});
}

void tst_HorseRaceLampWidget::emptyTextClearsTheStrip()
{
    m_lamp->slotRealMessage(QStringLiteral("shown"));
    m_lamp->slotRealMessage(QStringLiteral("waiting"));
    tick(12);
    QCOMPARE(shownLabel()->text(), QStringLiteral("shown"));
    m_lamp->slotRealMessage(QString());
    QVERIFY(label("labelMessage1")->text().isEmpty());
    QVERIFY(label("labelMessage2")->text().isEmpty());
    QCOMPARE(m_lamp->queuedMessages(), QStringList{QStringLiteral("waiting")});
}

void tst_HorseRaceLampWidget::stoppedLampShowsNothingAndRestartDropsTheQueue()
{
    m_lamp->slotRealMessage(QStringLiteral("before"));
    m_lamp->slotRealMessageCount(4);
    tick(12);
    m_lamp->stopLamp();
    QVERIFY(label("labelMessage1")->text().isEmpty());
    QVERIFY(label("labelMessage2")->text().isEmpty());
    QVERIFY(!label("labelNumber")->isVisible());

    m_lamp->slotRealMessage(QStringLiteral("while stopped"));
    tick(10);  // the rest ends
    QVERIFY(m_lamp->isRunning());
    tick(1);  // phase 0 stops the timer instead of taking the text
    QVERIFY(!m_lamp->isRunning());
    QCOMPARE(m_lamp->queuedMessages(), QStringList{QStringLiteral("while stopped")});
    QVERIFY(label("labelMessage1")->text().isEmpty());
    QVERIFY(label("labelMessage2")->text().isEmpty());

    m_lamp->startLamp();
    QVERIFY(m_lamp->isRunning());
    QVERIFY(m_lamp->queuedMessages().isEmpty());
    m_lamp->slotRealMessage(QStringLiteral("after"));
    tick(12);
    QCOMPARE(shownLabel()->text(), QStringLiteral("after"));
}

void tst_HorseRaceLampWidget::idleLampRestsUntilATextComes()
{
    QTimer *timer = m_lamp->findChild<QTimer *>(QStringLiteral("timerLamp"));
    tick(1);  // nothing queued
    QVERIFY(m_lamp->isRunning());
    QVERIFY(!timer->isActive());

    m_lamp->slotRealMessage(QStringLiteral("woken"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60 * 60 * 1000);  // started again, not set anew
    tick(12);
    QCOMPARE(shownLabel()->text(), QStringLiteral("woken"));
    tick(11);  // the rest ends and nothing waits
    QVERIFY(!timer->isActive());
    QCOMPARE(shownLabel()->text(), QStringLiteral("woken"));

    // A stopped lamp neither rests nor wakes.
    m_lamp->stopLamp();
    QVERIFY(!m_lamp->isRunning());
    m_lamp->slotRealMessage(QStringLiteral("while stopped"));
    QVERIFY(!timer->isActive());
    m_lamp->startLamp();
    QVERIFY(timer->isActive());
}

void tst_HorseRaceLampWidget::buttonEmitsLampClicked()
{
    QSignalSpy clicked(m_lamp, &HorseRaceLampWidget::lampClicked);
    QTest::mouseClick(m_lamp->findChild<QPushButton *>(QStringLiteral("pushButtonAlarm")), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void tst_HorseRaceLampWidget::languageChangeResetsTheTexts()
{
    m_lamp->slotRealMessage(QStringLiteral("text"));
    tick(12);
    m_lamp->slotRealMessageCount(7);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_lamp, &change);
    // A badge in view keeps its count: a visible "0" would be a false count.
    QVERIFY(label("labelNumber")->isVisible());
    QCOMPARE(label("labelNumber")->text(), QStringLiteral("7"));
    m_lamp->slotRealMessageCount(0);
    QCoreApplication::sendEvent(m_lamp, &change);
    QVERIFY(!label("labelNumber")->isVisible());
    QCOMPARE(label("labelNumber")->text(), QStringLiteral("0"));
    QVERIFY(label("labelMessage1")->text().isEmpty());
    QVERIFY(label("labelMessage2")->text().isEmpty());
    QVERIFY(!m_lamp->findChild<QPushButton *>(QStringLiteral("pushButtonAlarm"))->toolTip().isEmpty());
}

QTEST_MAIN(tst_HorseRaceLampWidget)
#include "tst_horseracelampwidget.moc"
