// The live view's temperature curve: a thermal channel opened in the live
// view shows today's curve of its areas; another channel does not; closing
// the curve goes to the player through the page.

#include "video/temperaturecurve.h"
#include "video/liveviewwidget.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/video/formvideoplayer.h"
#include "dm/devicerecords.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCharts/QLineSeries>
#include <QtTest/QtTest>

namespace {

// The first channel of the type, of the named device when one is named.
int channelOfType(int type, const std::string &device = std::string())
{
    for (const auto &entry : DaxClient::instance()->getCurUserChannels()) {
        for (const TelvarChannel &c : entry.second) {
            const TelvarDevice *d = DaxClient::instance()->getDevicesById(c.get_device_id());
            if (c.get_channel_type_id() == type && d && d->get_device_state() == 1
                && (device.empty() || d->get_device_name() == device))
                return c.get_id();
        }
    }
    return -1;
}

} // namespace

class tst_LiveTemperatureCurve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void opensForThermalChannelsAndClosesThroughThePage();

private:
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_LiveTemperatureCurve::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_LiveTemperatureCurve::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_LiveTemperatureCurve::opensForThermalChannelsAndClosesThroughThePage()
{
    LiveViewWidget page;
    page.resize(1280, 720);
    page.show();
    FormVideoPlayer *player = page.findChild<FormVideoPlayer *>();
    QVERIFY(player);
    const int camera = channelOfType(1);
    const int thermal = channelOfType(13, "Office Roof Thermal");
    QVERIFY(camera > 0 && thermal > 0);
    Q_EMIT player->doubleClickedPlay(camera, true);
    QVERIFY(!page.temperatureCurve());

    QSignalSpy opened(player, &FormVideoPlayer::openTemperatureCurve);
    Q_EMIT player->doubleClickedPlay(thermal, true);
    QCOMPARE(opened.count(), 1);
    TemperatureCurve *curve = page.temperatureCurve();
    QVERIFY(curve);
    QVERIFY(curve->isVisible());
    QCOMPARE(curve->channelId(), thermal);
    QSignalSpy loaded(curve, &TemperatureCurve::curveLoaded);
    QVERIFY(loaded.count() > 0 || loaded.wait(20000));
    // A point a minute since midnight, the highest above the lowest.
    const int minutes = QTime::currentTime().msecsSinceStartOfDay() / 60000;
    QVERIFY2(curve->series(0)->count() >= minutes - 1, qPrintable(QString::number(curve->series(0)->count())));
    QVERIFY(curve->series(0)->at(0).y() > curve->series(2)->at(0).y());

    QSignalSpy closed(&page, &LiveViewWidget::closeTemperatureCurve);
    QSignalSpy toPlayer(player, &FormVideoPlayer::closeTemperatureCurve);
    curve->close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toInt(), thermal);
    QCOMPARE(toPlayer.count(), 1);
    // Opened again: one window, one relay.
    Q_EMIT player->doubleClickedPlay(thermal, true);
    QCOMPARE(page.temperatureCurve(), curve);
    curve->close();
    QCOMPARE(closed.count(), 2);
}

QTEST_MAIN(tst_LiveTemperatureCurve)
#include "tst_livetemperaturecurve.moc"
