// The face search's request from its conditions: grouping by analysis
// server, units, what each mode adds, and the refusals.

#include "ai/facesearch/facesearchrequest.h"

#include <QtTest/QtTest>

// Packs search conditions into request messages and reads the messages back field by field;
// nothing is sent, so no server is needed. Two table-driven tests cover the two packing functions,
// each row giving either a refusal key or the values expected in the request. A refused row ends
// its test early, because the request is then not looked at. A third test checks how cameras are
// split among analysis servers that answer on one handle.
class tst_FaceSearchRequest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pack_data();
    void pack();
    void serversByUidOnOneConnection();
    void packNvr_data();
    void packNvr();
};

using Cameras = std::vector<FaceSearchCamera>;
// Lets QVariant hold the type, which addColumn and QFETCH need for a table column.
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

    // Handles 7, 3 and 7 make two servers. The uids go out by ascending handle, and in the given
    // order within one: c-a for 3, then c-b and c-c for 7.
    const Cameras two = {{"c-b", 7}, {"c-a", 3}, {"c-c", 7}};
    // What both temperature fields are expected to hold when no bound is sent.
    const double unset = -99999.0;
    QTest::newRow("two servers, handles ascending") << 0 << two << false << 0.0 << 0.0 << 0 << std::vector<int>{} << ""
                                                    << 2 << "c-a,c-b,c-c" << unset << unset;
    QTest::newRow("no camera") << 0 << Cameras{} << false << 0.0 << 0.0 << 0 << std::vector<int>{}
                               << "TK_NoDeviceSelected" << 0 << "" << unset << unset;
    // Cameras were chosen but none has a handle above 0, so the refusal differs from the one for
    // an empty choice.
    QTest::newRow("handles of 0 and below are no server")
            << 0 << Cameras{{"c-a", 0}, {"c-b", -1}} << false << 0.0 << 0.0 << 0 << std::vector<int>{}
            << "TK_NoIAUConfig" << 0 << "" << unset << unset;
    QTest::newRow("a camera without server is left out")
            << 0 << Cameras{{"c-a", 0}, {"c-b", 4}} << false << 0.0 << 0.0 << 0 << std::vector<int>{} << "" << 1
            << "c-b" << unset << unset;
    // Unit 1 is converted: (96.8 - 32) * 5 / 9 = 36.0 and (99.5 - 32) * 5 / 9 = 37.5.
    QTest::newRow("fahrenheit to celsius") << 0 << two << true << 96.8 << 99.5 << 1 << std::vector<int>{} << "" << 2
                                           << "c-a,c-b,c-c" << 36.0 << 37.5;
    QTest::newRow("crossed bounds") << 0 << two << true << 38.0 << 37.0 << 0 << std::vector<int>{} << "TK_TempRange"
                                    << 0 << "" << unset << unset;
    // The same crossed bounds as the row above pass here, because the bounds are checked and sent
    // only when temperatureOn is set.
    QTest::newRow("crossed bounds with the box off") << 0 << two << false << 38.0 << 37.0 << 0 << std::vector<int>{}
                                                     << "" << 2 << "c-a,c-b,c-c" << unset << unset;
    QTest::newRow("person mode without persons") << 1 << two << false << 0.0 << 0.0 << 0 << std::vector<int>{}
                                                 << "TK_SelectPersonFirst" << 0 << "" << unset << unset;
    // The ids are out of order on purpose: they must arrive as 5, 2, not sorted.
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
    // The filter, the persons and the similarity are filled in whatever the mode, so the checks at
    // the end show that the packing leaves out what the mode does not use.
    c.resultFilter = 2;
    c.personIds = persons;
    c.similarity = 85;
    // Page 0 and size 0 are asked for; the request must carry 1 for both.
    const FaceSearchPack pack = packFaceSearch(c, cameras, 0, 0);
    QCOMPARE(pack.refusal, refusal);
    QCOMPARE(int(pack.iauChannels.size()), servers);
    // The server count above is checked for refusals too, where it must be 0; the request itself
    // matters only when nothing was refused.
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
    // Compared with a tolerance, since the conversion from Fahrenheit need not give exactly 36.0
    // or 37.5.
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
    // iauChannels is counted by handle and servers by server uid, so the one handle 5 gives 1 here
    // and 2 below. c-4 has handle 0, so iau-3 appears in neither.
    QCOMPARE(int(pack.iauChannels.size()), 1);
    QCOMPARE(int(pack.servers.size()), 2);
    QCOMPARE(pack.servers.at("iau-1").channelUids, std::vector<std::string>{"c-2"});
    QCOMPARE(pack.servers.at("iau-2").channelUids, (std::vector<std::string>{"c-1", "c-3"}));
    QCOMPARE(pack.servers.at("iau-2").handle, 5L);
}

void tst_FaceSearchRequest::packNvr_data()
{
    // mode, picture loaded (uploaded), gender, name, page asked, size asked;
    // the refusal, or the search type, gender, page and size sent.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pageNum");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<bool>("channels");
    QTest::addColumn<QString>("refusal");
    // Empty for a refused row, since packNvr() returns before it reads this list.
    QTest::addColumn<QList<int>>("sent"); // type, gender, page, size
    // Picture mode drops the gender and the name: gender 2 goes out as 0 and Ann is not sent.
    QTest::newRow("picture") << 1 << true << 2 << "Ann" << 1 << 20 << true << "" << QList<int>{1, 0, 1, 20};
    QTest::newRow("picture mode without a picture asks for one")
            << 1 << false << 0 << "Ann" << 1 << 20 << true << "TK_SelectSamplePicture" << QList<int>{};
    // The reverse of picture mode: the loaded picture is ignored and the name is sent.
    QTest::newRow("features by name") << 2 << true << 0 << "Ann" << 1 << 20 << true << "" << QList<int>{2, 0, 1, 20};
    QTest::newRow("features by gender") << 2 << false << 2 << "" << 3 << 20 << true << "" << QList<int>{2, 2, 3, 20};
    // A name of blanks counts as no name and gender 0 as no gender, so no condition is left.
    QTest::newRow("features with nothing") << 2 << false << 0 << "  " << 1 << 20 << true << "TK_EnterFeatureCondition"
                                           << QList<int>{};
    // Size 50 goes out as 20, while the next row's size 10 passes unchanged.
    QTest::newRow("page 0 is 1, size 50 is 20") << 2 << false << 1 << "" << 0 << 50 << true << ""
                                                << QList<int>{2, 1, 1, 20};
    QTest::newRow("negative page") << 2 << false << 1 << "" << -3 << 10 << true << "" << QList<int>{2, 1, 1, 10};
    QTest::newRow("no channel") << 2 << false << 1 << "" << 1 << 20 << false << "TK_NoDeviceSelected" << QList<int>{};
}

void tst_FaceSearchRequest::packNvr()
{
    QFETCH(int, mode);
    QFETCH(bool, picture);
    QFETCH(int, gender);
    QFETCH(QString, name);
    QFETCH(int, pageNum);
    QFETCH(int, pageSize);
    QFETCH(bool, channels);
    QFETCH(QString, refusal);
    QFETCH(QList<int>, sent);
    NvrFaceSearchConditions c;
    c.start = QDateTime(QDate(2026, 12, 17), QTime(8, 0));
    c.end = QDateTime(QDate(2026, 12, 18), QTime(8, 0));
    c.mode = mode;
    c.pictureLoaded = picture;
    // Path and flag go together: without a loaded picture the path is empty.
    c.uploadedPicture = picture ? QStringLiteral("tmp/s.jpg") : QString();
    c.similarity = 85;
    c.gender = gender;
    c.name = name;
    c.searchId = 300; // only its low byte travels
    c.deviceId = 5;
    if (channels)
        c.channelUids = {"c1", "c2"};
    const NvrFaceSearchPack pack = packNvrFaceSearch(c, pageNum, pageSize);
    QCOMPARE(pack.refusal, refusal);
    if (!refusal.isEmpty())
        return;
    const ST_MSGSearchNvrSnapFaceReqInfo &q = pack.request.get_query_info();
    QCOMPARE(int(q.get_search_type()), sent.at(0));
    QCOMPARE(int(q.get_gender()), sent.at(1));
    QCOMPARE(pack.request.get_page_no(), sent.at(2));
    QCOMPARE(pack.request.get_page_size(), sent.at(3));
    // 300 is 0x12c, so the low byte is 0x2c, which is 44.
    QCOMPARE(int(q.get_search_id()), 300 & 0xff);
    QCOMPARE(q.get_start_time(), std::string("2026-12-17 08:00:00"));
    // Both channels go under the one device, not one device entry per channel.
    QCOMPARE(q.get_devices().size(), size_t(1));
    QCOMPARE(q.get_devices().front().get_device_id(), 5);
    QCOMPARE(q.get_devices().front().get_channel_uids().size(), size_t(2));
    if (mode == 1) {
        QCOMPARE(int(q.get_similarity()), 85);
        QCOMPARE(q.get_pictures(), std::vector<std::string>{"tmp/s.jpg"});
        QVERIFY(q.get_name().empty());
    } else {
        QVERIFY(q.get_pictures().empty());
        // The name goes out without its outer blanks.
        QCOMPARE(QString::fromStdString(q.get_name()), name.trimmed());
    }
}

QTEST_MAIN(tst_FaceSearchRequest)
#include "tst_facesearchrequest.moc"
