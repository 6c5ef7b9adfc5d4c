// Track segments from the checked results: time order, repeats at one
// camera, stops on no map, a change of map; positions and points parsed;
// the replay's plan from hits, cameras and maps (its refusals); and the
// replay dialog showing a segment over a demo map it downloads, also from
// the demo's placed cameras.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/maputil.h"
#include "map/kit/track/gismaptrackreplaydialog.h"
#include "map/kit/track/trackreplay.h"
#include "map/kit/track/tracksegments.h"
#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QPushButton>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

// Follows a camera track from checked stops to its replay on screen. Stops or hits are sorted by
// time and grouped into segments, one for each unbroken run on the same map, and the replay dialog
// then walks a marker path through each segment in turn. The grouping, parsing, planning and
// interpolation tests work on plain values; the dialog tests use either the demo simulator, with a
// signed-in session, or a picture put into the local map cache beforehand. Within a segment,
// points and pictures are parallel lists.
class tst_TrackSegments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void segments_data();
    void segments();
    void parsing_data();
    void parsing();
    void replayPlan_data();
    void replayPlan();
    void dialogShowsEachSegmentOverItsMap();
    void demoCamerasReplayOnTheirMaps();
    void interpolation_data();
    void interpolation();
    void replayMoves_data();
    void replayMoves();
    void timerPlaysOnAndStopsWithTheDialog();
    void oneGisPointEndsAtOnce();
};

using Stops = QList<TrackStop>;
// addColumn and QFETCH carry the list as a QVariant, which needs the type declared at global scope
// before its first use.
Q_DECLARE_METATYPE(Stops)

namespace {
// Builds a stop at 10:minute on a fixed day, so minute must lie in 0 to 59 and alone decides the
// order. A map of 0 stands for a camera on no map.
TrackStop stop(int channel, int map, int minute, const char *picture = "p.jpg")
{
    TrackStop s;
    s.channelId = channel;
    s.channelName = QStringLiteral("cam %1").arg(channel);
    s.mapId = map;
    s.position = QStringLiteral("%1,%2").arg(channel * 10).arg(channel * 20);
    s.point1 = QStringLiteral("1,2");
    s.point2 = QStringLiteral("3,4");
    s.picture = QString::fromLatin1(picture);
    s.time = QDateTime(QDate(2026, 12, 18), QTime(10, minute));
    return s;
}

// "map:channel,channel|map:channel" for the segments built.
QString describe(const QList<TrackSegment> &segments)
{
    QStringList parts;
    for (const TrackSegment &s : segments) {
        QStringList points;
        for (const MapTrackPoint &p : s.points)
            points << QString::number(p.channelId);
        parts << QStringLiteral("%1:%2").arg(s.mapId).arg(points.join(QLatin1Char(',')));
    }
    // No segments give an empty string, which is what the row with nothing placed expects.
    return parts.join(QLatin1Char('|'));
}
} // namespace

// Qt Test calls this once before the first test, so the environment is set up before any fixture,
// map path or dialog is used.
void tst_TrackSegments::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_TrackSegments::segments_data()
{
    QTest::addColumn<Stops>("stops");
    QTest::addColumn<QString>("expected");
    // Consecutive stops at one camera collapse into a single point: three stops leave two points.
    QTest::newRow("A, A, B on one map: two points") << Stops{stop(1, 1, 0), stop(1, 1, 1), stop(2, 1, 2)} << "1:1,2";
    QTest::newRow("A on map 1, B on map 2: two segments") << Stops{stop(1, 1, 0), stop(2, 2, 1)} << "1:1|2:2";
    QTest::newRow("ordered by time, not as checked") << Stops{stop(2, 1, 5), stop(1, 1, 0), stop(3, 1, 9)} << "1:1,2,3";
    // The unplaced stop is dropped without breaking the run, so cameras 1 and 2 stay in one
    // segment although it lies between them in time.
    QTest::newRow("a camera on no map is left out") << Stops{stop(1, 1, 0), stop(9, 0, 1), stop(2, 1, 2)} << "1:1,2";
    // Segments follow the order of the visit and are not merged by map, so map 1 appears twice.
    QTest::newRow("back to the first map opens a third segment")
            << Stops{stop(1, 1, 0), stop(2, 2, 1), stop(3, 1, 2)} << "1:1|2:2|1:3";
    QTest::newRow("nothing placed") << Stops{stop(1, 0, 0)} << "";
}

void tst_TrackSegments::segments()
{
    QFETCH(Stops, stops);
    QFETCH(QString, expected);
    const QList<TrackSegment> built = buildTrackSegments(stops);
    QCOMPARE(describe(built), expected);
    // A repeat left out of the points must be left out of the pictures too, or later pictures
    // would belong to the wrong camera.
    for (const TrackSegment &s : built)
        QCOMPARE(s.pictures.size(), s.points.size());
}

void tst_TrackSegments::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPoint>("point");
    // The integer point drops the fraction instead of rounding: 20.654321 gives 20, not 21.
    QTest::newRow("scene point") << "12.345678,20.654321" << QPointF(12.345678, 20.654321) << QPoint(12, 20);
    // Text without two parts gives a default point at 0,0 from both parsers.
    QTest::newRow("one part") << "12" << QPointF() << QPoint();
    QTest::newRow("empty") << "" << QPointF() << QPoint();
    QTest::newRow("blanks") << " 3 , 4 " << QPointF(3, 4) << QPoint(3, 4);
}

void tst_TrackSegments::parsing()
{
    QFETCH(QString, text);
    QFETCH(QPointF, position);
    QFETCH(QPoint, point);
    QCOMPARE(parseTrackPosition(text), position);
    QCOMPARE(parseTrackPoint(text), point);
}

void tst_TrackSegments::replayPlan_data()
{
    // Hits as "camera@minute" ("cam" unknown: 9); maps listed; the result
    // as describe() writes it, or the refusal's key.
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QList<int>>("maps");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no maps") << QStringList{"1@0", "2@1"} << QList<int>{} << "TK_HaveNoMap";
    // By time the hits are 1, 1, 2, so the repeat at camera 1 collapses. Map 2 is listed but
    // unused, which is no reason to refuse.
    QTest::newRow("one map, time order") << QStringList{"2@5", "1@0", "1@1"} << QList<int>{1, 2} << "1:1,2";
    QTest::newRow("two maps") << QStringList{"1@0", "3@1", "1@2"} << QList<int>{1, 2} << "1:1|2:3|1:1";
    // Unlike buildTrackSegments, which leaves such a stop out, the plan refuses the whole track
    // when a known camera has no map.
    QTest::newRow("a camera on no map stops everything") << QStringList{"1@0", "4@1"} << QList<int>{1, 2}
                                                          << "TK_DeviceNotInMap";
    QTest::newRow("a camera on a map not listed") << QStringList{"1@0", "3@1"} << QList<int>{1}
                                                  << "TK_DeviceNotInMap";
    // An unknown camera is passed over while a known one remains; with none left, the next row
    // gets a refusal.
    QTest::newRow("unknown cameras are skipped") << QStringList{"9@0", "1@1"} << QList<int>{1} << "1:1";
    QTest::newRow("no known camera") << QStringList{"9@0", "9@1"} << QList<int>{1} << "TK_CHANNEL_EMPTY";
}

void tst_TrackSegments::replayPlan()
{
    QFETCH(QStringList, hits);
    QFETCH(QList<int>, maps);
    QFETCH(QString, expected);
    // Cameras 1 and 2 on map 1, 3 on map 2, 4 on none.
    std::map<QString, TelvarChannel> channels;
    for (const auto &[id, map] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {4, 0}}) {
        TelvarChannel c;
        c.id = id;
        c.channel_uid = QStringLiteral("cam%1").arg(id).toStdString();
        c.map_id = map;
        // Camera 1 gets "1.5,20"; the half shows later that the fraction survives into the track
        // point.
        c.position = QStringLiteral("%1.5,20").arg(id).toStdString();
        channels[QString::fromStdString(c.channel_uid)] = c;
    }
    std::vector<TelvarLocalMap> listed;
    for (int id : maps) {
        TelvarLocalMap m;
        m.id = id;
        m.map_file = QStringLiteral("maps/m%1.png").arg(id).toStdString();
        listed.push_back(m);
    }
    QList<TrackHit> input;
    // "2@5" becomes a hit at cam2 at 09:05.
    for (const QString &h : hits) {
        const QStringList parts = h.split(QLatin1Char('@'));
        input << TrackHit{QStringLiteral("cam") + parts.at(0), QDateTime(QDate(2026, 12, 18), QTime(9, parts.at(1).toInt())),
                          QStringLiteral("pic%1.jpg").arg(h)};
    }
    // The lookup hands out pointers into channels, which outlives the call and is not changed
    // during it. A null pointer marks an unknown camera.
    const TrackReplay::Plan plan = TrackReplay::plan(input, listed, [&](const QString &uid) -> const TelvarChannel * {
        const auto it = channels.find(uid);
        return it == channels.end() ? nullptr : &it->second;
    });
    // A refused plan is judged by its key alone; returning here keeps the checks below from
    // calling first() on an empty list.
    if (expected.startsWith(QLatin1String("TK_"))) {
        QCOMPARE(plan.tipKey, expected);
        return;
    }
    QVERIFY(plan.tipKey.isEmpty());
    QCOMPARE(describe(plan.segments), expected);
    // mapUrls is keyed by camera id, not by map id, so each point has to lead to the file of its
    // segment's map.
    for (const TrackSegment &segment : plan.segments)
        for (const MapTrackPoint &point : segment.points)
            QCOMPARE(plan.mapUrls.value(point.channelId), QStringLiteral("maps/m%1.png").arg(segment.mapId));
    // Every accepted row starts at camera 1, whose x is 1.5.
    QCOMPARE(plan.segments.first().points.first().x, 1.5);
}

void tst_TrackSegments::demoCamerasReplayOnTheirMaps()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.signIn());
    // The demo's face cameras carry their place on a map.
    QList<TrackHit> hits;
    int placed = 0;
    // Needs the sign-in above, as the channels come from the current user's session.
    for (const auto &[device, list] : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : list) {
            if (c.get_map_id() <= 0)
                continue;
            QVERIFY2(c.get_position() != "0,0", c.get_channel_uid().c_str());
            // The first three placed cameras become hits one, two and three seconds ahead, so
            // their time order is definite. Counting goes on past them for the check below.
            if (++placed <= 3)
                hits << TrackHit{QString::fromStdString(c.get_channel_uid()),
                                 QDateTime::currentDateTime().addSecs(placed), QString()};
        }
    }
    QVERIFY2(placed >= 6, qPrintable(QString::number(placed)));
    QWidget parent;
    TrackReplay replay(&parent);
    // The spy is connected before the replay starts. Its wait() counts only signals that arrive
    // while it waits, so shown has to come from the event loop and not from inside replay().
    QSignalSpy shown(&replay, &TrackReplay::shown);
    replay.replay(hits);
    QVERIFY(shown.wait(10000));
    QVERIFY(replay.dialog()->isVisible());
    QVERIFY(replay.dialog()->segmentCount() >= 1);
}

void tst_TrackSegments::dialogShowsEachSegmentOverItsMap()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.signIn());
    // Cameras 1 and 2 share map 2 and camera 3 is on map 3, which makes two segments.
    const QList<TrackSegment> segments = buildTrackSegments({stop(1, 2, 0), stop(2, 2, 1), stop(3, 3, 2)});
    const QStringList files{QStringLiteral("maps/harbour-district-plan-2.png"), QStringLiteral("maps/riverside-campus-plan-2.png")};
    // Removes copies left by an earlier run; otherwise the check that the files exist could pass
    // without a download.
    for (const QString &f : files)
        QFile::remove(MapUtil::getLocalMapPath(f));
    // The keys are camera ids: cameras 1 and 2 point to the same picture.
    QMap<int, QString> maps{{1, files.at(0)}, {2, files.at(0)}, {3, files.at(1)}};
    QList<QList<MapTrackPoint>> points;
    QList<QList<QString>> pictures;
    for (const TrackSegment &s : segments) {
        points << s.points;
        pictures << s.pictures;
    }
    GisMapTrackReplayDialog dialog;
    QSignalSpy loaded(&dialog, &GisMapTrackReplayDialog::segmentLoaded);
    dialog.showTrack(maps, points, pictures, 10, 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.segmentCount(), 2);
    // Both pictures come first, one after the other, then the first segment plays.
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().at(0).toInt(), 0);
    // Both files must be there by the time the first segment is loaded, including the one needed
    // only by the second.
    for (const QString &f : files)
        QVERIFY2(MapUtil::isLocalMapExist(f), qPrintable(f));
    QVERIFY(dialog.isStepping());
    QVERIFY(dialog.canvas()->isPictureMap());
    // The canvas holds the cameras of the current segment only; camera 3 belongs to the next.
    QCOMPARE(dialog.canvas()->ipcItems().keys(), QList<int>({1, 2}));
    // One leg of ten steps has eleven path points, as both ends count.
    QCOMPARE(dialog.pathSize(), 11);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.isStepping());
}

void tst_TrackSegments::interpolation_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("wantX");
    QTest::addColumn<QString>("wantY");
    // The y values advance by 0.5 and lose their fraction, so each whole number up to 4 appears
    // twice before the final 5.
    QTest::newRow("half steps") << QPointF(0, 0) << QPointF(10, 5) << "0 1 2 3 4 5 6 7 8 9 10"
                                << "0 0 1 1 2 2 3 3 4 4 5";
    // -2.5 becomes -2, -0.5 becomes 0.
    QTest::newRow("toward zero") << QPointF(0, 0) << QPointF(-5, 3) << "0 0 -1 -1 -2 -2 -3 -3 -4 -4 -5"
                                 << "0 0 0 0 1 1 1 2 2 2 3";
}

void tst_TrackSegments::interpolation()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    // Ten steps give eleven points, from index 0 at the start to index 10 at the end.
    const QList<QPointF> path = GisMapTrackReplayDialog::interpolate(from, to, 10);
    QStringList xs, ys;
    for (const QPointF &p : path) {
        xs << QString::number(p.x());
        ys << QString::number(p.y());
    }
    QFETCH(QString, wantX);
    QFETCH(QString, wantY);
    QCOMPARE(xs.join(QLatin1Char(' ')), wantX);
    QCOMPARE(ys.join(QLatin1Char(' ')), wantY);
}

namespace {
// A track of two segments on a picture already in the cache: three cameras
// (22 path points), then two (11 path points).
std::unique_ptr<GisMapTrackReplayDialog> cachedTrack()
{
    const QString file = QStringLiteral("maps/track-fixture.png");
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    // Has to be saved before showTrack: with the file in the cache, the first segment is loaded by
    // the time showTrack returns, and callers rely on that.
    picture.save(MapUtil::getLocalMapPath(file));
    auto dialog = std::make_unique<GisMapTrackReplayDialog>();
    const auto point = [](int id, double x, double y) {
        MapTrackPoint p;
        p.channelId = id;
        p.channelName = QStringLiteral("cam %1").arg(id);
        p.x = x;
        p.y = y;
        return p;
    };
    // All five cameras use one file, so the split into two segments comes from the nested lists
    // below and not from a change of picture.
    QMap<int, QString> files;
    for (int id = 1; id <= 5; ++id)
        files.insert(id, file);
    // Each leg adds its own eleven points, so the camera where two legs meet is counted twice: 2 *
    // 11 = 22 for the first segment, 11 for the second.
    dialog->showTrack(files, {{point(1, 0, 0), point(2, 100, 50), point(3, 100, 100)}, {point(4, -50, 0), point(5, 50, 0)}},
                      {{"a0", "a1", "a2"}, {"b0", "b1"}}, 10, 0);
    return dialog;
}
} // namespace

void tst_TrackSegments::replayMoves_data()
{
    // Operator actions: Z pause, N next, P previous, R refresh, S play; a
    // count repeats. Playing offers only pause, so stepping starts with it.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("pathSize");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("stepping");
    QTest::addColumn<QString>("message");
    QTest::newRow("first point") << "" << 0 << 0 << 22 << "a0" << true << "";
    // Nine clicks reach index 9, one short of the second camera, so its picture is not shown yet.
    QTest::newRow("ten steps, still the first snapshot") << "Z1 N9" << 0 << 9 << 22 << "a0" << false << "";
    // Index 10 ends the first leg and lies on the second camera, which switches the picture to a1.
    QTest::newRow("the middle camera reached") << "Z1 N10" << 0 << 10 << 22 << "a1" << false << "";
    QTest::newRow("last point of a segment") << "Z1 N21" << 0 << 21 << 22 << "a2" << false << "";
    // Indexes run from 0 to 21, so the 22nd click leaves the first segment and opens the second at
    // index 0, still paused.
    QTest::newRow("next segment, paused at its start") << "Z1 N22" << 1 << 0 << 11 << "b0" << false << "";
    QTest::newRow("head of the track") << "Z1 P1" << 0 << 0 << 22 << "a0" << false << "TK_HeadAttached";
    // Going back across the border lands on the start of the earlier segment, not on its last
    // point.
    QTest::newRow("back to the segment before") << "Z1 N22 P1" << 0 << 0 << 22 << "a0" << false << "";
    // 22 clicks enter the second segment and 10 more reach its last index. One further click moves
    // nothing and reports the tail.
    QTest::newRow("tail of the track") << "Z1 N32 N1" << 1 << 10 << 11 << "b1" << false << "TK_TailAttached";
    QTest::newRow("play at the tail restarts") << "Z1 N32 S1" << 0 << 0 << 22 << "a0" << true << "";
    // 25 clicks stop at index 3 of the second segment; refresh goes back to the very start and
    // plays at once, although the replay was paused.
    QTest::newRow("restart from a later segment") << "Z1 N25 R1" << 0 << 0 << 22 << "a0" << true << "";
}

void tst_TrackSegments::replayMoves()
{
    QFETCH(QString, actions);
    QFETCH(int, segment);
    QFETCH(int, index);
    QFETCH(int, pathSize);
    QFETCH(QString, picture);
    QFETCH(bool, stepping);
    QFETCH(QString, message);
    std::unique_ptr<GisMapTrackReplayDialog> dialog = cachedTrack();
    QCOMPARE(dialog->currentSegment(), 0);
    QVERIFY(dialog->isReplaying());
    // Connected after the track is loaded, so only messages caused by the actions are recorded.
    QSignalSpy messages(dialog.get(), &GisMapTrackReplayDialog::messageShown);
    const QHash<QChar, QString> buttons{{QLatin1Char('N'), QStringLiteral("pushButtonNext")},
                                        {QLatin1Char('P'), QStringLiteral("pushButtonPrevious")},
                                        {QLatin1Char('R'), QStringLiteral("pushButtonRefresh")},
                                        {QLatin1Char('S'), QStringLiteral("pushButtonPlay")},
                                        {QLatin1Char('Z'), QStringLiteral("pushButtonPause")}};
    // Skipping empty parts lets the row without actions run no clicks; an empty action would have
    // no letter to look up.
    for (const QString &action : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto *button = dialog->findChild<QPushButton *>(buttons.value(action.at(0)));
        QVERIFY(button);
        // The digits after the letter are the count, so "N22" clicks Next 22 times.
        for (int i = action.midRef(1).toInt(); i > 0; --i) {
            // A disabled button ignores clicks silently. Checking before each one makes a wrong
            // sequence fail here and not as a puzzling index later.
            QVERIFY2(button->isEnabled(), qPrintable(action));
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    QCOMPARE(dialog->currentSegment(), segment);
    QCOMPARE(dialog->pathIndex(), index);
    QCOMPARE(dialog->pathSize(), pathSize);
    QCOMPARE(dialog->shownPicture(), picture);
    QCOMPARE(dialog->isStepping(), stepping);
    // The buttons follow: playing offers pause only.
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonPause"))->isEnabled(), stepping);
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonNext"))->isEnabled(), !stepping);
    // Only the last message counts, and no message at all compares as an empty string.
    const QString shown = messages.isEmpty() ? QString() : messages.last().at(0).toString();
    QCOMPARE(shown, message.isEmpty() ? QString() : AppLanguageTr::translate(qPrintable(message)));
}

void tst_TrackSegments::timerPlaysOnAndStopsWithTheDialog()
{
    std::unique_ptr<GisMapTrackReplayDialog> dialog = cachedTrack();
    // The first segment was loaded inside cachedTrack, before this spy existed, so the first
    // signal recorded is for segment 1. The wait below allows one timer step for each of the 22
    // path points, plus slack.
    QSignalSpy loaded(dialog.get(), &GisMapTrackReplayDialog::segmentLoaded);
    // The timer carries the replay into the next segment, which plays by itself.
    QVERIFY(loaded.wait(22 * GisMapTrackReplayDialog::kStepMs + 5000));
    QCOMPARE(loaded.first().at(0).toInt(), 1);
    QVERIFY(dialog->isStepping());
    // Polls while events are processed, so the timer can step; an index above 0 shows that the
    // second segment really moves.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->pathIndex() > 0, 5000);
    // Pausing keeps the place.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonPause")), Qt::LeftButton);
    // Read straight after the pause, so that resuming can be shown to neither skip a point nor
    // start over.
    const int at = dialog->pathIndex();
    QVERIFY(!dialog->isStepping());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonPlay")), Qt::LeftButton);
    QVERIFY(dialog->isStepping());
    QCOMPARE(dialog->pathIndex(), at);
    // Closing in the middle stops everything; nothing steps behind it.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->isStepping());
    QVERIFY(dialog->canvas()->ipcItems().isEmpty());
    // Hidden any other way (its page going), it stops too.
    std::unique_ptr<GisMapTrackReplayDialog> other = cachedTrack();
    QVERIFY(other->isStepping());
    // Hides the dialog without its Close button, so stopping has to depend on the hiding itself
    // and not just on the click.
    other->hide();
    QVERIFY(!other->isStepping());
}

void tst_TrackSegments::oneGisPointEndsAtOnce()
{
    GisMapTrackReplayDialog dialog;
    MapTrackPoint p;
    p.channelId = 7;
    p.x = 121.5;
    p.y = 31.2;
    QSignalSpy messages(&dialog, &GisMapTrackReplayDialog::messageShown);
    // No picture to fetch: an empty file is the GIS map.
    dialog.showTrack({{7, QString()}}, {{p}}, {{"only"}}, 10, 1);
    QVERIFY(dialog.isReplaying());
    QVERIFY(!dialog.canvas()->isPictureMap());
    QCOMPARE(dialog.canvas()->zoomLevel(), quint8(4));
    // A single point has no leg to interpolate, so the path is that point alone and not eleven
    // copies of it.
    QCOMPARE(dialog.pathSize(), 1);
    QCOMPARE(dialog.shownPicture(), QStringLiteral("only"));
    // The tail is reported from the event loop after showTrack has returned, which is why
    // isReplaying() still held above.
    QVERIFY(messages.wait(5000));
    QCOMPARE(messages.first().at(0).toString(), AppLanguageTr::translate("TK_TailAttached"));
    QVERIFY(!dialog.isStepping());
    // At the end the replay is left as if paused, with Play available to run it again.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonPlay"))->isEnabled());
}

// The dialogs are widgets and need a full QApplication, which this macro creates.
QTEST_MAIN(tst_TrackSegments)
#include "tst_tracksegments.moc"
