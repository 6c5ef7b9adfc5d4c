// The thermal snapshot of an alarm moment against the simulator: every
// failure as a text, the earliest snapshot of the window, its size.

#include "alarm/thermal/widgetbigpicview.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/daxclient.h"
#include "message/thermalmessages.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/thermal.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

class tst_WidgetBigPicView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sizeFollowsTheScreen();
    void failuresShowAsText_data();
    void failuresShowAsText();
    void earliestSnapshotIsShown();

private:
    std::string thermalChannel();
    std::string plainChannel();

    std::unique_ptr<SimFixture> m_fixture;
};

void tst_WidgetBigPicView::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_WidgetBigPicView::cleanupTestCase()
{
    m_fixture.reset();
}

std::string tst_WidgetBigPicView::thermalChannel()
{
    std::string uid;
    m_fixture->sim().run([&](SimServer &s) {
        uid = s.store().table<SimThermalPolicy>(simcollection::kThermalPolicy).all().front().get_policy().get_channelUID();
    });
    return uid;
}

std::string tst_WidgetBigPicView::plainChannel()
{
    std::string uid;
    m_fixture->sim().run([&](SimServer &s) {
        const auto &strategies = s.store().table<SimThermalPolicy>(simcollection::kThermalPolicy);
        const TelvarChannel *c = s.store().table<TelvarChannel>(simcollection::kChannel).findFirst([&](const TelvarChannel &ch) {
            return !strategies.findFirst([&](const SimThermalPolicy &st) {
                return st.get_policy().get_channelUID() == ch.get_channel_uid();
            });
        });
        uid = c->get_channel_uid();
    });
    return uid;
}

void tst_WidgetBigPicView::sizeFollowsTheScreen()
{
    WidgetBigPicView view(nullptr);
    const int h = int(view.screen()->geometry().height() * 0.7);
    QCOMPARE(view.size(), QSize(h * 16 / 9, h));
}

void tst_WidgetBigPicView::failuresShowAsText_data()
{
    QTest::addColumn<QString>("channel"); // "", "plain", "thermal", "disabled"
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("text");
    QTest::newRow("no channel") << "" << "" << "TK_ParamError";
    QTest::newRow("no strategy") << "plain" << "" << "TK_NotConfigStrategy";
    QTest::newRow("strategy switched off") << "disabled" << "" << "TK_NotConfigStrategy";
    QTest::newRow("no snapshot in the window") << "thermal" << "2001-01-01 10:00:00" << "TK_DataError";
}

void tst_WidgetBigPicView::failuresShowAsText()
{
    QFETCH(QString, channel);
    QFETCH(QString, start);
    QFETCH(QString, text);
    TelvarGetThermalSnapRequestMessage request;
    if (channel == QLatin1String("plain"))
        request.channel_uids = {plainChannel()};
    else if (!channel.isEmpty())
        request.channel_uids = {thermalChannel()};
    if (channel == QLatin1String("disabled")) {
        m_fixture->sim().run([&](SimServer &s) {
            auto &table = s.store().table<SimThermalPolicy>(simcollection::kThermalPolicy);
            for (SimThermalPolicy st : table.all()) {
                st.policy.enable = 0;
                table.update(st);
            }
        });
    }
    request.start_time = start.toStdString();
    request.end_time = start.isEmpty() ? std::string() : "2001-01-01 10:00:20";
    WidgetBigPicView view(nullptr);
    view.loadSnapPictures(request);
    QVERIFY(view.isVisible());
    QCOMPARE(view.messageText(), AppLanguageTr::translate(text));
    if (channel == QLatin1String("disabled")) {
        m_fixture->sim().run([&](SimServer &s) {
            auto &table = s.store().table<SimThermalPolicy>(simcollection::kThermalPolicy);
            for (SimThermalPolicy st : table.all()) {
                st.policy.enable = 1;
                table.update(st);
            }
        });
    }
}

void tst_WidgetBigPicView::earliestSnapshotIsShown()
{
    const std::string uid = thermalChannel();
    m_fixture->sim().run([&](SimServer &s) {
        auto &snaps = s.store().table<TelvarThermalSnap>(simcollection::kThermalSnap);
        for (const char *time : {"2002-02-02 10:00:07", "2002-02-02 10:00:02", "2002-02-02 10:00:05"}) {
            TelvarThermalSnap snap;
            snap.channel_uid = uid;
            snap.snap_time = time;
            snap.thermal_picture = "maps/overview.png";
            snaps.insert(snap);
        }
    });
    TelvarGetThermalSnapRequestMessage request;
    request.channel_uids = {uid};
    request.start_time = "2002-02-02 10:00:00";
    request.end_time = "2002-02-02 10:00:20";
    WidgetBigPicView view(nullptr);
    view.loadSnapPictures(request);
    QCOMPARE(view.currentSnap().snap.get_snap_time(), std::string("2002-02-02 10:00:02"));
    auto *label = view.findChild<QLabel *>(QStringLiteral("labelPic"));
    QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap(Qt::ReturnByValue).isNull(), 10000);
    // Stretched over the picture area, whatever the picture's own shape.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), label->size());
    QVERIFY(view.currentSnap().localPath.endsWith(QLatin1String("maps/overview.png")));
}

QTEST_MAIN(tst_WidgetBigPicView)
#include "tst_widgetbigpicview.moc"
