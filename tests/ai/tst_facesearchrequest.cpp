// The face search's request from its conditions: grouping by analysis
// server, units, what each mode adds, and the refusals.

#include "ai/facesearch/facesearchrequest.h"

#include <QtTest/QtTest>

class tst_FaceSearchRequest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pack_data();
    void pack();
    void serversByUidOnOneConnection();
};

using Cameras = std::vector<FaceSearchCamera>;
Q_DECLARE_METATYPE(Cameras)
Q_DECLARE_METATYPE(std::vector<int>)

void tst_FaceSearchRequest::pack_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Cameras>("cameras");
    QTest::addColumn<bool>("temperatureOn");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("unit");
    QTest::addColumn<std::vector<int>>("persons");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("servers");
    QTest::addColumn<QString>("uids");
    QTest::addColumn<double>("lowSent");
    QTest::addColumn<double>("highSent");

    const Cameras two = {{"c-b", 7}, {"c-a", 3}, {"c-c", 7}};
    const double unset = -99999.0;
    QTest::newRow("two servers, handles ascending") << 0 << two << false << 0.0 << 0.0 << 0 << std::vector<int>{} << ""
                                                    << 2 << "c-a,c-b,c-c" << unset << unset;
    QTest::newRow("no camera") << 0 << Cameras{} << false << 0.0 << 0.0 << 0 << std::vector<int>{}
                               << "TK_NoDeviceSelected" << 0 << "" << unset << unset;
    QTest::newRow("handles of 0 and below are no server")
            << 0 << Cameras{{"c-a", 0}, {"c-b", -1}} << false << 0.0 << 0.0 << 0 << std::vector<int>{}
            << "TK_NoIAUConfig" << 0 << "" << unset << unset;
    QTest::newRow("a camera without server is left out")
            << 0 << Cameras{{"c-a", 0}, {"c-b", 4}} << false << 0.0 << 0.0 << 0 << std::vector<int>{} << "" << 1
            << "c-b" << unset << unset;
    QTest::newRow("fahrenheit to celsius") << 0 << two << true << 96.8 << 99.5 << 1 << std::vector<int>{} << "" << 2
                                           << "c-a,c-b,c-c" << 36.0 << 37.5;
    QTest::newRow("crossed bounds") << 0 << two << true << 38.0 << 37.0 << 0 << std::vector<int>{} << "TK_TempRange"
                                    << 0 << "" << unset << unset;
    QTest::newRow("crossed bounds with the box off") << 0 << two << false << 38.0 << 37.0 << 0 << std::vector<int>{}
                                                     << "" << 2 << "c-a,c-b,c-c" << unset << unset;
    QTest::newRow("person mode without persons") << 1 << two << false << 0.0 << 0.0 << 0 << std::vector<int>{}
                                                 << "TK_SelectPersonFirst" << 0 << "" << unset << unset;
    QTest::newRow("person mode") << 1 << two << false << 0.0 << 0.0 << 0 << std::vector<int>{5, 2} << "" << 2
                                 << "c-a,c-b,c-c" << unset << unset;
    QTest::newRow("picture mode") << 2 << two << false << 0.0 << 0.0 << 0 << std::vector<int>{} << "" << 2
                                  << "c-a,c-b,c-c" << unset << unset;
}

void tst_FaceSearchRequest::pack()
{
    QFETCH(int, mode);
    QFETCH(Cameras, cameras);
    QFETCH(bool, temperatureOn);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, unit);
    QFETCH(std::vector<int>, persons);
    QFETCH(QString, refusal);
    QFETCH(int, servers);
    QFETCH(QString, uids);
    QFETCH(double, lowSent);
    QFETCH(double, highSent);

    FaceSearchConditions c;
    c.mode = FaceSearchConditions::Mode(mode);
    c.start = QDateTime(QDate(2026, 12, 17), QTime(8, 0));
    c.end = QDateTime(QDate(2026, 12, 18), QTime(8, 0, 5));
    c.temperatureOn = temperatureOn;
    c.low = low;
    c.high = high;
    c.temperatureUnit = unit;
    c.resultFilter = 2;
    c.personIds = persons;
    c.similarity = 85;
    const FaceSearchPack pack = packFaceSearch(c, cameras, 0, 0);
    QCOMPARE(pack.refusal, refusal);
    QCOMPARE(int(pack.iauChannels.size()), servers);
    if (!refusal.isEmpty())
        return;
    const TelvarSearchSnapFaceRequestMessage &req = pack.request;
    QStringList sent;
    for (const std::string &uid : req.get_channel_uids())
        sent << QString::fromStdString(uid);
    QCOMPARE(sent.join(QLatin1Char(',')), uids);
    QCOMPARE(req.get_start_time(), std::string("2026-12-17 08:00:00"));
    QCOMPARE(req.get_end_time(), std::string("2026-12-18 08:00:05"));
    QCOMPARE(req.get_page_no(), 1);
    QCOMPARE(req.get_page_size(), 1);
    QCOMPARE(req.get_reserved().size(), size_t(19));
    QVERIFY(qAbs(req.get_low_temperature() - lowSent) < 1e-9);
    QVERIFY(qAbs(req.get_high_temperature() - highSent) < 1e-9);
    // Common sends the filter, person the persons, picture the similarity.
    QCOMPARE(req.get_compare_result(), mode == 0 ? 2 : 3);
    QCOMPARE(req.get_archive_ids(), mode == 1 ? persons : std::vector<int>{});
    QCOMPARE(req.get_similarity(), mode == 2 ? 85 : -99999);
}

void tst_FaceSearchRequest::serversByUidOnOneConnection()
{
    // Both analysis servers answer through the session's connection: one
    // handle, two servers, each with only its own cameras.
    const Cameras cameras = {{"c-1", 5, "iau-2"}, {"c-2", 5, "iau-1"}, {"c-3", 5, "iau-2"}, {"c-4", 0, "iau-3"}};
    FaceSearchConditions c;
    c.mode = FaceSearchConditions::Picture;
    c.start = QDateTime(QDate(2026, 12, 17), QTime(8, 0));
    c.end = c.start.addDays(1);
    const FaceSearchPack pack = packFaceSearch(c, cameras, 1, 50);
    QVERIFY(pack.refusal.isEmpty());
    QCOMPARE(int(pack.iauChannels.size()), 1);
    QCOMPARE(int(pack.servers.size()), 2);
    QCOMPARE(pack.servers.at("iau-1").channelUids, std::vector<std::string>{"c-2"});
    QCOMPARE(pack.servers.at("iau-2").channelUids, (std::vector<std::string>{"c-1", "c-3"}));
    QCOMPARE(pack.servers.at("iau-2").handle, 5L);
}

QTEST_MAIN(tst_FaceSearchRequest)
#include "tst_facesearchrequest.moc"
