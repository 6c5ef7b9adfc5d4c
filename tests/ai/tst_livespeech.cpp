// What the face-recognition live view says: the strategy chosen for a face,
// the periods that hold its time, the sentence, the "HH-mm" times and the
// strategies a user starts with; and the history's order without processed
// alarms.

#include "ai/kit/livespeech.h"
#include "ai/kit/queryhistoricaldata.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/snapmessages.h"

#include <QtTest/QtTest>

namespace {

ST_MSGVoiceBroadcastStrategy strategy(int recognition, std::vector<int> groups = {})
{
    ST_MSGVoiceBroadcastStrategy s;
    s.recognition_type = recognition;
    s.personGroupIds = std::move(groups);
    s.show_name = 1;
    s.show_time = 1;
    s.show_temperature = 1;
    s.show_mask = 1;
    s.show_content = 1;
    s.timeSegments = LiveSpeech::wholeWeek();
    return s;
}

struct SentenceCase
{
    int recognition = 1;
    int showName = 1, showTime = 1, showTemperature = 1, temperatureType = 2, showMask = 1, maskType = 2;
    int showContent = 1;
    std::string content;
    int state = 0;
    QString temperature;
    int mask = 1;
    bool fahrenheit = false;
};

} // namespace

Q_DECLARE_METATYPE(SentenceCase)

class tst_LiveSpeech : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hhmm_data();
    void hhmm();
    void sentence_data();
    void sentence();
    void strategyChoiceAndPeriods();
    void defaultsCoverEveryGroupAllWeek();
    void historyLeavesOutProcessedAlarms();
};

void tst_LiveSpeech::hhmm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("start of day") << "00-00" << 0;
    QTest::newRow("half past eight") << "08-30" << 30600;
    QTest::newRow("end of day") << "24-00" << 86400;
    QTest::newRow("past the end") << "24-01" << -1;
    QTest::newRow("minute 60") << "10-60" << -1;
    QTest::newRow("colon") << "08:30" << -1;
    QTest::newRow("one digit") << "8-30" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_LiveSpeech::hhmm()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QCOMPARE(LiveSpeech::secondsOfHhmm(text), seconds);
    if (seconds >= 0)
        QCOMPARE(LiveSpeech::hhmmOfSeconds(seconds), text);
}

void tst_LiveSpeech::sentence_data()
{
    QTest::addColumn<SentenceCase>("c");
    QTest::addColumn<QString>("expected");
    // Keys in braces in the expected texts stand for their translations.
    SentenceCase name;
    name.showName = 2;
    QTest::newRow("registered name") << name << "Ada";
    SentenceCase strangerName = name;
    strangerName.recognition = 2;
    QTest::newRow("stranger strategy says no name") << strangerName << "";
    SentenceCase time;
    time.showTime = 2;
    QTest::newRow("time padded") << time << " 08:30:00 ";
    SentenceCase over;
    over.showTemperature = 2;
    over.state = 1;
    over.temperature = "38.1";
    QTest::newRow("over temperature") << over << "{TK_OverTemperature}38.1{TK_Degrees}";
    SentenceCase fahrenheit = over;
    fahrenheit.fahrenheit = true;
    QTest::newRow("fahrenheit unit") << fahrenheit << "{TK_OverTemperature}38.1{TK_DegreesFahrenheit}";
    SentenceCase lowAll = over;
    lowAll.temperatureType = 1;
    lowAll.state = 2;
    QTest::newRow("low speaks low and abnormal")
            << lowAll << "{TK_LowTempSpeech}38.1{TK_Degrees}{TK_AbnormalTempSpeech}38.1{TK_Degrees}";
    SentenceCase abnormalOverOnly = over;
    abnormalOverOnly.state = 3;
    QTest::newRow("abnormal not spoken for over-temperature type") << abnormalOverOnly << "";
    SentenceCase abnormal = abnormalOverOnly;
    abnormal.temperatureType = 3;
    QTest::newRow("abnormal type") << abnormal << "{TK_AbnormalTempSpeech}38.1{TK_Degrees}";
    SentenceCase normalAll = over;
    normalAll.temperatureType = 1;
    normalAll.state = 0;
    QTest::newRow("normal temperature with type all") << normalAll << "38.1{TK_Degrees}";
    SentenceCase normalEmpty = normalAll;
    normalEmpty.temperature.clear();
    QTest::newRow("no temperature text") << normalEmpty << "";
    SentenceCase mask;
    mask.showMask = 2;
    mask.mask = 2;
    QTest::newRow("no mask") << mask << "{TK_NoMask}";
    SentenceCase masked = mask;
    masked.mask = 1;
    QTest::newRow("mask worn") << masked << "";
    SentenceCase greeting;
    greeting.showContent = 2;
    greeting.content = "Welcome back";
    greeting.showName = 2;
    QTest::newRow("name then content") << greeting << "AdaWelcome back";
    SentenceCase key = greeting;
    key.showName = 1;
    key.content = "TK_Hello";
    QTest::newRow("greeting key translated") << key << "{TK_Hello}";
}

void tst_LiveSpeech::sentence()
{
    QFETCH(SentenceCase, c);
    QFETCH(QString, expected);
    ST_MSGVoiceBroadcastStrategy s = strategy(c.recognition, {5});
    s.show_name = c.showName;
    s.show_time = c.showTime;
    s.show_temperature = c.showTemperature;
    s.temperature_type = c.temperatureType;
    s.show_mask = c.showMask;
    s.mask_type = c.maskType;
    s.show_content = c.showContent;
    s.speech_content = c.content;
    LiveSpeech::Face face;
    face.name = QStringLiteral("Ada");
    face.time = QStringLiteral("08:30:00");
    face.groupId = 5;
    face.temperature = c.temperature;
    face.temperatureState = c.state;
    face.maskStatus = c.mask;
    QString translated;
    int at = 0;
    static const QRegularExpression key(QStringLiteral("\\{(TK_[A-Za-z]+)\\}"));
    for (auto it = key.globalMatch(expected); it.hasNext();) {
        const auto m = it.next();
        translated += expected.mid(at, m.capturedStart() - at) + AppLanguageTr::translate(m.captured(1));
        at = m.capturedEnd();
    }
    translated += expected.mid(at);
    QCOMPARE(LiveSpeech::compose(s, face, c.fahrenheit), translated);
}

void tst_LiveSpeech::strategyChoiceAndPeriods()
{
    ST_MSGVoiceBroadcastStrategy stranger = strategy(2);
    stranger.show_content = 2;
    stranger.speech_content = "stranger";
    ST_MSGVoiceBroadcastStrategy other = strategy(1, {7});
    ST_MSGVoiceBroadcastStrategy five = strategy(1, {5});
    five.show_name = 2;
    five.timeSegments = {};
    StrategyTimeSegment sunday;
    sunday.week_day = 0;
    sunday.start_time = "08-00";
    sunday.end_time = "09-00";
    five.timeSegments.push_back(sunday);
    const std::vector<ST_MSGVoiceBroadcastStrategy> all{stranger, other, five};
    LiveSpeech::Face known;
    known.name = QStringLiteral("Ada");
    known.groupId = 5;
    known.time = QStringLiteral("08:30:00");
    // The stranger strategy earlier in the list is skipped for a known face.
    QCOMPARE(LiveSpeech::chooseStrategy(all, known), &all[2]);
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 0, false), QStringLiteral("Ada"));
    // Monday, and a week day 7 that is no day.
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 1, false), QString());
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 7, false), QString());
    known.time = QStringLiteral("9:05:00");
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 0, false), QString());
    known.time = QStringLiteral("09:00:00");
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 0, false), QStringLiteral("Ada"));
    // A face without group, or without name, is a stranger's.
    LiveSpeech::Face nameless = known;
    nameless.name.clear();
    QCOMPARE(LiveSpeech::chooseStrategy(all, nameless), &all[0]);
    LiveSpeech::Face unknownGroup = known;
    unknownGroup.groupId = 9;
    QCOMPARE(LiveSpeech::chooseStrategy(all, unknownGroup), nullptr);
}

void tst_LiveSpeech::defaultsCoverEveryGroupAllWeek()
{
    const auto defaults = LiveSpeech::defaultStrategies(3, {1, 2, 6});
    QCOMPARE(int(defaults.size()), 2);
    QCOMPARE(defaults[0].get_recognition_type(), 2);
    QCOMPARE(defaults[0].get_speech_content(), std::string("TK_VisitorHello"));
    QCOMPARE(defaults[0].get_display_mode(), 2);
    QCOMPARE(defaults[1].get_recognition_type(), 1);
    QCOMPARE(defaults[1].get_speech_content(), std::string("TK_Hello"));
    for (const auto &s : defaults) {
        QCOMPARE(s.get_user_id(), 3);
        QCOMPARE(s.get_personGroupIds(), (std::vector<int>{1, 2, 6}));
        QCOMPARE(int(s.get_timeSegments().size()), 7);
        QCOMPARE(int(s.get_resultTexts().size()), 3);
        for (int day = 0; day < 7; ++day) {
            QCOMPARE(s.get_timeSegments()[size_t(day)].get_week_day(), day);
            QVERIFY(LiveSpeech::inPeriod(s, day, QStringLiteral("00:00:00")));
            QVERIFY(LiveSpeech::inPeriod(s, day, QStringLiteral("23:59:59")));
        }
    }
}

void tst_LiveSpeech::historyLeavesOutProcessedAlarms()
{
    const auto face = [](int id, int alarm, double temperature, int score) {
        TelvarSearchSnapFaceInfo f;
        f.id = id;
        f.alarm_id = alarm;
        f.channel_uid = "unknown#1";
        f.temperature = temperature;
        f.similarity = score;
        f.archive.id = id * 10;
        return f;
    };
    TelvarAlarmMessage processed;
    processed.id = 22;
    processed.alarm_status = 2;
    TelvarAlarmMessage untreated;
    untreated.id = 33;
    untreated.alarm_status = 1;
    const auto out = QueryHistoricalData::join({face(1, -99999, 0.0, 87), face(2, 22, 37.9, 90), face(3, 33, 36.5, 0)},
                                               {processed, untreated});
    QCOMPARE(int(out.size()), 2);
    // Newest last: the reverse of the search's order.
    QCOMPARE(out[0].getSnapTarget().get_snap_id(), qint64(3));
    QCOMPARE(out[1].getSnapTarget().get_snap_id(), qint64(1));
    const TelvarSnapTargetSource fever = out[0].getSnapTarget().get_source();
    QCOMPARE(fever.get_temperature_flag(), 1);
    QVERIFY(fever.get_temperature_valid());
    QCOMPARE(fever.get_alarm_id(), 33);
    // Unknown to the client: no device type.
    QCOMPARE(fever.get_device_type(), -99999);
    const TelvarSnapTargetSource plain = out[1].getSnapTarget().get_source();
    QCOMPARE(plain.get_temperature_flag(), 0);
    QVERIFY(!plain.get_temperature_valid());
    QCOMPARE(out[1].getListArchive().front().get_score(), 0.87f);
    QCOMPARE(out[1].getListArchive().front().get_archive_id(), 10);
}

QTEST_GUILESS_MAIN(tst_LiveSpeech)
#include "tst_livespeech.moc"
