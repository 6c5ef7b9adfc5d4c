// What the live pages say: the strategy chosen for a face, the periods that
// hold its time, the face-recognition live view's sentence and the
// temperature screening's, the "HH-mm" times and the strategies a window
// starts with; and the history's order without processed alarms.

#include "clientlib/ailive/livespeech.h"
#include "clientlib/ailive/queryhistoricaldata.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/snapmessages.h"

#include <QtTest/QtTest>

namespace {

// Every show switch starts at 1, the value the cases below expect to keep a part silent; a test
// raises a switch to 2 to have that part spoken. The periods cover the whole week, so an
// unexpectedly empty sentence points at the switches and not at the calendar.
ST_MSGVoiceBroadcastStrategy strategy(int recognition, std::vector<int> groups = {})
{
    ST_MSGVoiceBroadcastStrategy s;
    s.recognition_type = recognition;
    // The group list was taken by value, so it can be moved into the strategy without a second
    // copy.
    s.personGroupIds = std::move(groups);
    s.show_name = 1;
    s.show_time = 1;
    s.show_temperature = 1;
    s.show_mask = 1;
    s.show_content = 1;
    s.timeSegments = LiveSpeech::wholeWeek();
    return s;
}

// The defaults describe a registered face (recognition 1) with all parts switched off, so a row
// sets just what it is about. The state is 0 for normal, 1 for over, 2 for low and 3 for abnormal.
// Temperature type 1 lets normal and low readings through, type 2 speaks over-temperature but not
// abnormal, and type 3 speaks abnormal. A mask value of 2 means no mask is worn, 1 that one is.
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

// The expected text with each "{TK_...}" replaced by its translation.
QString expand(const QString &expected)
{
    QString translated;
    // End of the previous match, so the plain text between two keys is copied unchanged. In
    // "{TK_OverTemperature}38.1{TK_Degrees}" the first key fills positions 0 to 19, this becomes
    // 20, the next key starts at 24, and the four characters "38.1" are kept.
    int at = 0;
    // Only letters may follow "TK_" here. A key with a digit or a second underscore would stay in
    // the expected text with its braces and make the comparison fail.
    static const QRegularExpression key(QStringLiteral("\\{(TK_[A-Za-z]+)\\}"));
    for (auto it = key.globalMatch(expected); it.hasNext();) {
        const auto m = it.next();
        translated += expected.mid(at, m.capturedStart() - at) + AppLanguageTr::translate(m.captured(1));
        at = m.capturedEnd();
    }
    // Adds what follows the last key; with no key at all this is the whole text, and an empty text
    // stays empty.
    return translated + expected.mid(at);
}

// A screening announcement: the strategy's switches, the face and the unit.
struct ScreeningCase
{
    // The states and temperature types have the same numbers as in the case struct above, and the
    // switches again speak at 2. The result chooses how a temperature is told: 1 gives the
    // measured value, 2 gives nothing, and 3 gives a judging phrase in place of the number.
    int recognition = 1;
    int showName = 1, reportStranger = 1, showTime = 1, showTemperature = 1, temperatureType = 2, result = 1;
    int showMask = 1, reportEnable = 1, showContent = 1;
    std::string strangerText, content;
    int state = 0;
    QString temperature = QStringLiteral("36.5");
    int mask = 1;
    // Stands in for the decimal point when it is not empty; left empty, the reading keeps its
    // point.
    QString decimalWord;
};

} // namespace

// Lets a whole case struct travel as one column of a test table. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace, and before the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(SentenceCase)
Q_DECLARE_METATYPE(ScreeningCase)

class tst_LiveSpeech : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the slots in the order declared, and before each one calls the slot of the
    // same name ending in _data, if there is one, to build its rows. The two names must therefore
    // change together.
    void hhmm_data();
    void hhmm();
    void sentence_data();
    void sentence();
    void screeningSentence_data();
    void screeningSentence();
    void strategyChoiceAndPeriods();
    void defaultsCoverEveryGroupAllWeek();
    void screeningDefaultsAreUnsaved();
    void historyLeavesOutProcessedAlarms();
};

void tst_LiveSpeech::hhmm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("start of day") << "00-00" << 0;
    // 8 * 3600 + 30 * 60 = 30600.
    QTest::newRow("half past eight") << "08-30" << 30600;
    // Midnight at the end of the day is a valid time of its own, 24 * 3600 = 86400, so a period
    // can reach the day's end; one minute more is refused with -1.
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
    // Only valid times are turned back into text. Since -1 stands for every refused input, no
    // original text could be recovered from it.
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
    // Copied from the row before with its name switch still at 2, so the empty result comes from
    // the recognition type alone.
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
    // With type 1 a low reading is announced twice, first as low and then as abnormal, and each
    // phrase repeats the value and the unit.
    SentenceCase lowAll = over;
    lowAll.temperatureType = 1;
    lowAll.state = 2;
    QTest::newRow("low speaks low and abnormal")
            << lowAll << "{TK_LowTempSpeech}38.1{TK_Degrees}{TK_AbnormalTempSpeech}38.1{TK_Degrees}";
    // Type 2, inherited from the over-temperature row, filters out state 3 although the switch is
    // on and a reading is present.
    SentenceCase abnormalOverOnly = over;
    abnormalOverOnly.state = 3;
    QTest::newRow("abnormal not spoken for over-temperature type") << abnormalOverOnly << "";
    SentenceCase abnormal = abnormalOverOnly;
    abnormal.temperatureType = 3;
    QTest::newRow("abnormal type") << abnormal << "{TK_AbnormalTempSpeech}38.1{TK_Degrees}";
    // A normal reading has no phrase of its own: just the value and the unit are spoken.
    SentenceCase normalAll = over;
    normalAll.temperatureType = 1;
    normalAll.state = 0;
    QTest::newRow("normal temperature with type all") << normalAll << "38.1{TK_Degrees}";
    // Without a reading the unit must not be spoken alone, so the whole part disappears.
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
    // Name and content are joined with no space between them, unlike in the screening sentence
    // further down.
    SentenceCase greeting;
    greeting.showContent = 2;
    greeting.content = "Welcome back";
    greeting.showName = 2;
    QTest::newRow("name then content") << greeting << "AdaWelcome back";
    // Content that is a translation key is translated, while "Welcome back" above passes through
    // as it is. The name is switched off again so that the key is the entire sentence.
    SentenceCase key = greeting;
    key.showName = 1;
    key.content = "TK_Hello";
    QTest::newRow("greeting key translated") << key << "{TK_Hello}";
}

void tst_LiveSpeech::sentence()
{
    QFETCH(SentenceCase, c);
    QFETCH(QString, expected);
    // Group 5 is the face's group as well, so strategy and face belong together in the registered
    // cases.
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
    // The strategy is handed over directly, so neither the choice between strategies nor the
    // periods take part here; strategyChoiceAndPeriods covers those.
    QCOMPARE(LiveSpeech::compose(s, face, c.fahrenheit), expand(expected));
}

void tst_LiveSpeech::screeningSentence_data()
{
    QTest::addColumn<ScreeningCase>("c");
    QTest::addColumn<QString>("expected");
    ScreeningCase name;
    name.showName = 2;
    QTest::newRow("registered name") << name << "Ada";
    ScreeningCase stranger;
    stranger.recognition = 2;
    stranger.reportStranger = 2;
    stranger.strangerText = "TK_Stranger";
    QTest::newRow("stranger text translated") << stranger << "{TK_Stranger}";
    ScreeningCase strangerOff = stranger;
    strangerOff.reportStranger = 1;
    // The name switch is turned on deliberately: with a stranger strategy it must not bring out
    // the name that the test's face still carries.
    strangerOff.showName = 2;
    QTest::newRow("stranger switched off, name switch ignored") << strangerOff << "";
    ScreeningCase time;
    time.showTime = 2;
    QTest::newRow("time between commas") << time << ",08:30:00,";
    ScreeningCase over;
    // The value part brings its own leading space and puts another before the unit, giving " 38.1
    // " and then the degrees word.
    over.showTemperature = 2;
    over.state = 1;
    over.temperature = QStringLiteral("38.1");
    QTest::newRow("over temperature value") << over << " 38.1 {TK_Degrees}";
    ScreeningCase overJudged = over;
    overJudged.result = 3;
    QTest::newRow("over temperature judged") << overJudged << "{TK_OverTemperature}";
    ScreeningCase overHidden = over;
    overHidden.result = 2;
    QTest::newRow("temperature shown as nothing") << overHidden << "";
    // The reading is still 38.1, but the state says normal, and the type filter goes by the state.
    // The next row changes the type alone, and the same reading is spoken.
    ScreeningCase normalOverOnly = over;
    normalOverOnly.state = 0;
    QTest::newRow("normal reading, over-temperature type") << normalOverOnly << "";
    ScreeningCase normalAll = normalOverOnly;
    normalAll.temperatureType = 1;
    QTest::newRow("normal reading, every type") << normalAll << " 38.1 {TK_Degrees}";
    ScreeningCase normalJudged = normalAll;
    normalJudged.result = 3;
    QTest::newRow("normal judged") << normalJudged << "{TK_NormalTempSpeech}";
    ScreeningCase abnormal = over;
    abnormal.state = 3;
    abnormal.temperatureType = 3;
    abnormal.result = 3;
    QTest::newRow("abnormal judged") << abnormal << "{TK_AbnormalTempSpeech}";
    // Differs from the row before just in the type, which shows that the filter also applies when
    // a judging phrase would replace the value.
    ScreeningCase abnormalOverOnly = abnormal;
    abnormalOverOnly.temperatureType = 2;
    QTest::newRow("abnormal, over-temperature type") << abnormalOverOnly << "";
    // The decimal word replaces the point without spaces around it, so 38.1 becomes "38and1".
    ScreeningCase russian = over;
    russian.decimalWord = QStringLiteral("and");
    QTest::newRow("decimal word") << russian << " 38and1 {TK_Degrees}";
    ScreeningCase mask;
    mask.showMask = 2;
    mask.mask = 2;
    QTest::newRow("no mask") << mask << " {TK_NoMask}";
    // The report text has its own switch and needs no temperature part: show_temperature is still
    // 1 here. State 2 takes the abnormal text, which is not a key and is spoken unchanged; state 0
    // takes the normal one.
    ScreeningCase report;
    report.reportEnable = 2;
    report.state = 2;
    QTest::newRow("abnormal report text") << report << " abnormal";
    ScreeningCase reportNormal = report;
    reportNormal.state = 0;
    QTest::newRow("normal report text") << reportNormal << " {TK_YouCanPass}";
    ScreeningCase greeting;
    greeting.showName = 2;
    greeting.showContent = 2;
    greeting.content = "TK_Hello";
    QTest::newRow("name and greeting") << greeting << "Ada {TK_Hello}";
    // Fixes the order name, time, temperature, mask, report, content. The reading is the default
    // 36.5 while the state is 1, and the result holds the over-temperature report, so the wording
    // follows the state and not the number.
    ScreeningCase everything = greeting;
    everything.showTime = 2;
    everything.showTemperature = 2;
    everything.state = 1;
    everything.showMask = 2;
    everything.mask = 2;
    everything.reportEnable = 2;
    everything.content = "Welcome";
    QTest::newRow("every part in order")
            << everything << "Ada,08:30:00, 36.5 {TK_Degrees} {TK_NoMask} {TK_YouCanNotPass} Welcome";
}

void tst_LiveSpeech::screeningSentence()
{
    QFETCH(ScreeningCase, c);
    QFETCH(QString, expected);
    ST_MSGVoiceBroadcastStrategy s = strategy(c.recognition, {5});
    s.show_name = c.showName;
    s.report_stranger = c.reportStranger;
    s.report_stranger_content = c.strangerText;
    s.show_time = c.showTime;
    s.show_temperature = c.showTemperature;
    s.temperature_type = c.temperatureType;
    s.thermometry_result = c.result;
    s.show_mask = c.showMask;
    s.mask_type = 2;
    // The screening takes its mask phrase and its report texts from the strategy, so they are
    // filled in here for every row and silenced by their switches where a row does not want them.
    s.mask_content = "TK_NoMask";
    s.temparature_report_enable = c.reportEnable;
    s.report_normal_temperature = "TK_YouCanPass";
    s.report_over_temperature = "TK_YouCanNotPass";
    s.report_abnormal_temperature = "abnormal";
    s.show_content = c.showContent;
    s.speech_content = c.content;
    LiveSpeech::Face face;
    face.name = QStringLiteral("Ada");
    face.time = QStringLiteral("08:30:00");
    // For the stranger cases the group is set to -99999, the value for none. The name stays "Ada",
    // so screeningSentenceFor has to recognise a stranger by the missing group; with group 5 it
    // would look for a registered strategy and find none.
    face.groupId = c.recognition == 1 ? 5 : -99999;
    face.temperature = c.temperature;
    face.temperatureState = c.state;
    face.maskStatus = c.mask;
    QCOMPARE(LiveSpeech::composeScreening(s, face, false, c.decimalWord), expand(expected));
    // The whole path: chosen, inside the period, then composed; a time of
    // seven characters never matches.
    QCOMPARE(LiveSpeech::screeningSentenceFor({s}, face, 3, false, c.decimalWord), expand(expected));
    // Leaves out the leading zero and nothing else, so the sentence that was just spoken must now
    // be empty.
    face.time = QStringLiteral("8:30:00");
    QCOMPARE(LiveSpeech::screeningSentenceFor({s}, face, 3, false, c.decimalWord), QString());
}

void tst_LiveSpeech::strategyChoiceAndPeriods()
{
    // Stands first and is valid all week with a text of its own, so choosing it by mistake would
    // be heard as "stranger".
    ST_MSGVoiceBroadcastStrategy stranger = strategy(2);
    stranger.show_content = 2;
    stranger.speech_content = "stranger";
    ST_MSGVoiceBroadcastStrategy other = strategy(1, {7});
    ST_MSGVoiceBroadcastStrategy five = strategy(1, {5});
    five.show_name = 2;
    // Drops the whole-week periods so that Sunday from 08-00 to 09-00 is all that remains.
    five.timeSegments = {};
    StrategyTimeSegment sunday;
    sunday.week_day = 0;
    sunday.start_time = "08-00";
    sunday.end_time = "09-00";
    five.timeSegments.push_back(sunday);
    // The strategies are copied in here, so they must be complete by now. chooseStrategy returns a
    // pointer into this vector, which is why the test compares addresses; the vector has to
    // outlive the result.
    const std::vector<ST_MSGVoiceBroadcastStrategy> all{stranger, other, five};
    LiveSpeech::Face known;
    known.name = QStringLiteral("Ada");
    known.groupId = 5;
    known.time = QStringLiteral("08:30:00");
    // The stranger strategy earlier in the list is skipped for a known face.
    QCOMPARE(LiveSpeech::chooseStrategy(all, known), &all[2]);
    // Day 0 is Sunday and 08:30:00 lies inside the period, so the name is spoken.
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 0, false), QStringLiteral("Ada"));
    // Monday, and a week day 7 that is no day.
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 1, false), QString());
    // The result stays empty although the stranger strategy is valid all week: once a strategy is
    // chosen and its period is closed, no other one takes its place.
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 7, false), QString());
    known.time = QStringLiteral("9:05:00");
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 0, false), QString());
    known.time = QStringLiteral("09:00:00");
    // The end of a period still belongs to it: 09:00:00 matches an end of "09-00".
    QCOMPARE(LiveSpeech::sentenceFor(all, known, 0, false), QStringLiteral("Ada"));
    // A face without group, or without name, is a stranger's.
    LiveSpeech::Face nameless = known;
    nameless.name.clear();
    QCOMPARE(LiveSpeech::chooseStrategy(all, nameless), &all[0]);
    LiveSpeech::Face unknownGroup = known;
    unknownGroup.groupId = 9;
    // The face has a name and a group, but no strategy lists group 9. It gets none at all and does
    // not fall back to the stranger's.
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
        // The extra parentheses keep the commas of the braces from being read as further macro
        // arguments.
        QCOMPARE(s.get_personGroupIds(), (std::vector<int>{1, 2, 6}));
        QCOMPARE(int(s.get_timeSegments().size()), 7);
        QCOMPARE(int(s.get_resultTexts().size()), 3);
        for (int day = 0; day < 7; ++day) {
            QCOMPARE(s.get_timeSegments()[size_t(day)].get_week_day(), day);
            // The first and the last second of each day must both be inside, or an announcement
            // around midnight would be lost.
            QVERIFY(LiveSpeech::inPeriod(s, day, QStringLiteral("00:00:00")));
            QVERIFY(LiveSpeech::inPeriod(s, day, QStringLiteral("23:59:59")));
        }
    }
}

// A screening window's two defaults: the stranger's first, both of the
// window and unsaved (each is added on its own), both all week over every
// library, the screening's switches on.
void tst_LiveSpeech::screeningDefaultsAreUnsaved()
{
    const auto defaults = LiveSpeech::screeningDefaults(9, 3, {4, 8});
    QCOMPARE(int(defaults.size()), 2);
    QCOMPARE(defaults[0].get_recognition_type(), 2);
    QCOMPARE(defaults[1].get_recognition_type(), 1);
    for (const ST_MSGVoiceBroadcastStrategy &s : defaults) {
        QCOMPARE(s.get_id(), -99999);
        QCOMPARE(s.get_window_id(), 3);
        QCOMPARE(s.get_user_id(), 9);
        QCOMPARE(s.get_personGroupIds(), std::vector<int>({4, 8}));
        QCOMPARE(int(s.get_timeSegments().size()), 7);
        QCOMPARE(s.get_snap_image_handle(), 3);
        QCOMPARE(s.get_report_stranger(), 2);
        QCOMPARE(s.get_temparature_report_enable(), 2);
        QCOMPARE(int(s.get_resultTexts().size()), 3);
    }
    QCOMPARE(defaults[0].get_speech_content(), std::string("TK_VisitorHello"));
    QCOMPARE(defaults[1].get_speech_content(), std::string("TK_Hello"));
    QCOMPARE(defaults[1].get_show_time(), 1);
}

void tst_LiveSpeech::historyLeavesOutProcessedAlarms()
{
    // The archive id is ten times the face id, so a result joined with the wrong face's archive
    // would show. An alarm id of -99999 means the face raised none.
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
    // The three faces cover the cases: no alarm, a processed alarm (status 2) and an untreated one
    // (status 1). Just the second is dropped, although it has the highest score.
    const auto out = QueryHistoricalData::join({face(1, -99999, 0.0, 87), face(2, 22, 37.9, 90), face(3, 33, 36.5, 0)},
                                               {processed, untreated});
    QCOMPARE(int(out.size()), 2);
    // Newest last: the reverse of the search's order.
    QCOMPARE(out[0].getSnapTarget().get_snap_id(), qint64(3));
    QCOMPARE(out[1].getSnapTarget().get_snap_id(), qint64(1));
    const TelvarSnapTargetSource fever = out[0].getSnapTarget().get_source();
    // A reading of 36.5 sets the flag and counts as valid; the reading of 0.0 further down counts
    // as none.
    QCOMPARE(fever.get_temperature_flag(), 1);
    QVERIFY(fever.get_temperature_valid());
    QCOMPARE(fever.get_alarm_id(), 33);
    // Unknown to the client: no device type.
    QCOMPARE(fever.get_device_type(), -99999);
    const TelvarSnapTargetSource plain = out[1].getSnapTarget().get_source();
    QCOMPARE(plain.get_temperature_flag(), 0);
    QVERIFY(!plain.get_temperature_valid());
    // The search gives the score as a percentage and the history holds a fraction, so 87 becomes
    // 0.87.
    QCOMPARE(out[1].getListArchive().front().get_score(), 0.87f);
    QCOMPARE(out[1].getListArchive().front().get_archive_id(), 10);
}

// Runs with a QCoreApplication and no GUI, so a test that needs a widget or a pixmap cannot be
// added here without changing this macro.
QTEST_GUILESS_MAIN(tst_LiveSpeech)
#include "tst_livespeech.moc"
