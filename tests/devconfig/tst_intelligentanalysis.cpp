// The analysis tab and its rule forms: the form's checks and the rows an
// ability shows, and the tab against the real simulator (the demo world's
// "Gate Entrance" has a rule of every type): what each type draws, what an
// apply stores, the merge's refusals, refused and failed requests, and one
// log entry per write the device took.

#include "clientlib/device/sessiondevices.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/video/overlaysubwin.h"
#include "clientlib/video/videosubwinfactory.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/analysis/formintelligentwidget.h"
#include "devconfig/analysis/intelligentanalysis.h"
#include "devconfig/kit/configvideowin.h"
#include "dm/analysisrecords.h"
#include "dm/devicerecords.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/simfaults.h"
#include "tests/devconfig/listpick.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Builds a supported range. The bounds go in unchecked, so offered(1, 0) is possible;
// getFormParam() uses it for a size field whose maximum is 0.
AbilityRange offered(int min, int max)
{
    return AbilityRange{true, min, max};
}

// One rule with one area and one counting rule of known values.
QVector<IntelligentAnalysisParam> oneRule()
{
    // The values differ from one another (10, 20, 5, 3, 1, 9, 40) wherever a mix-up of two fields
    // would otherwise go unnoticed. The form tests compare against these numbers, so a change here
    // has to be followed there.
    IntelligentAnalysisParam p;
    p.uploadInfo = true;
    p.alarm.enable = true;
    // The area gets no points: the form tests look at fields, and the drawing belongs to the tab's
    // video window.
    IntelligentAnalysisArea a;
    a.minSize = 10;
    a.maxSize = 20;
    a.targetType = 1;
    a.time = 5;
    a.crossingTime = 3;
    a.minPeoples = 1;
    a.maxPeoples = 9;
    p.areaList.append(a);
    HumanCountRule r;
    r.enable = true;
    r.clearCountMode = 3;
    r.regionType = 2;
    r.alarmThreshold = 40;
    p.humanCountList.append(r);
    // The braces make a list of one element, so the form gets exactly one rule.
    return {p};
}

// Object names looked up in the form. abilityShowsItsRows() collects the visible ones in this
// order and compares lists, so the expected rows must follow the same order. The lookup result is
// used without a null check: a name that a form lacks ends the run in a crash, not in a failed
// comparison.
const char *const kRows[] = {"widgetType",  "widgetTargetType", "widgetSize",       "widgetMinSize",
                             "widgetMaxSize", "widgetPeoples",  "widgetMinPeople",  "widgetMaxPeople",
                             "widgetTime",  "widgetPath",       "widgetUpLoadInfo", "widgetCrossingTime"};

} // namespace

// The tests share one simulator, and cleanup() removes faults but not stored rules, so a write
// stays for the tests after it. QtTest runs the slots in the order declared here:
// drawsEachRuleType() expects the demo's two intrusion areas and must come before
// applyStoresWhatTheSimulatorAnswers(), which leaves one. The tab, in contrast, is new for every
// data row.
class tst_IntelligentAnalysis : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void constructionSendsNothing();
    void getFormParam_data();
    void getFormParam();
    void countingRuleGoesBackAsShown();
    void abilityShowsItsRows_data();
    void abilityShowsItsRows();
    void unsupportedTypeIsAWarning();
    void drawsEachRuleType_data();
    void drawsEachRuleType();
    void applyStoresWhatTheSimulatorAnswers();
    void directionChosenOnASelectedLine();
    void mergeRefusals_data();
    void mergeRefusals();
    void refusedWriteKeepsTheFormAndLogsNothing();
    void failedReadsLeaveNothingToApply_data();
    void failedReadsLeaveNothingToApply();
    void nineRangesADayAreRefused();
    void armingWindowKeepsSundayAndMidnight();

private:
    // Gives the uid of the device's first channel, the device uid followed by "#1", or an empty
    // string when no device has that name.
    QString channelOf(const char *deviceName) const;
    // Selects the rule type, hands the channel to the tab and waits for the outcome; true when the
    // last loaded signal carried true.
    bool load(const QString &channelUid, int type);
    // Clicks the middle of the drawn line of that number (from 1) as the
    // operator selects it; true when the window reported the selection.
    bool clickLine(int number);
    // Counts this tab's kind of entry in the operation log. Entries of earlier tests stay in the
    // count, so a test compares with a number it took at its start.
    int logCount();
    // Text and code of the messages the tab has shown, oldest first. init() empties it; a test
    // that looks at the first message of a later step clears it itself.
    QList<QPair<QString, int>> m_messages;
    // Set up once in initTestCase() and shared by the tests. It has to outlive the tabs, which
    // send their requests to its simulator.
    std::unique_ptr<SimFixture> m_fixture;
    // Owned here without a parent: init() creates it and cleanup() deletes it. A test may delete
    // it and call init() for a fresh one, as long as the pointer is valid or null at the end.
    IntelligentAnalysis *m_tab = nullptr;
    // What the sign-in returned; greater than 0 means signed in. logCount() needs it to read the
    // log.
    int m_logHandle = 0;
};

void tst_IntelligentAnalysis::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_logHandle = m_fixture->startSignedIn();
    // A failure here stops the whole run: QtTest executes no test function after a failed
    // initTestCase(), so the tests can count on a signed-in client.
    QVERIFY2(m_logHandle > 0, qPrintable(m_fixture->error()));
}

void tst_IntelligentAnalysis::init()
{
    // A new tab for each data row keeps field texts, placeholders and selections of one row out of
    // the next.
    m_tab = new IntelligentAnalysis;
    m_tab->resize(1011, 549);
    m_messages.clear();
    // The connection ends with the tab that sends the signal, so calling init() again in the
    // middle of a test doesn't record messages twice.
    connect(m_tab, &DevConfigTabPage::showMessageInfo, this,
            [this](const QString &text, const int &code) { m_messages << qMakePair(text, code); });
}

void tst_IntelligentAnalysis::cleanup()
{
    // Runs after a failed check as well, since QVERIFY and QCOMPARE just return from the test
    // function.
    delete m_tab;
    m_tab = nullptr;
    // A fault that its test never used up, because it returned early for example, would otherwise
    // hit a request of the next test.
    m_fixture->sim().clearFaults();
}

void tst_IntelligentAnalysis::cleanupTestCase()
{
    // By now cleanup() has deleted the last tab, so no tab outlives the simulator it talks to.
    m_fixture.reset();
}

QString tst_IntelligentAnalysis::channelOf(const char *deviceName) const
{
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        // The first device of that name wins; the demo world's names are expected to be distinct.
        if (d.get_device_name() == deviceName)
            return QString::fromStdString(d.get_device_uid() + "#1");
    }
    // An unknown name shows up in the caller: when load() finds no channel for the uid it returns
    // false, and the QVERIFY around it fails.
    return QString();
}

bool tst_IntelligentAnalysis::load(const QString &channelUid, int type)
{
    // Looked up again on each call, so callers keep the uid and not a channel pointer.
    TelvarChannel *channel = SessionDevices::getChannelByUid(channelUid);
    if (!channel)
        return false;
    // Set up before the load starts, because a load can also end inside updateConfigParm(), as
    // constructionSendsNothing() shows for a channel of an unknown device.
    QSignalSpy loaded(m_tab, &IntelligentAnalysis::loaded);
    {
        // The row first, quietly: one load, of this type.
        const QSignalBlocker block(m_tab->findChild<QListWidget *>(QStringLiteral("listWidget")));
        // The list's row number is the rule type itself, so the order of the list and the values
        // of the type constants have to agree. The blocker ends with this scope, before the load
        // below.
        m_tab->findChild<QListWidget *>(QStringLiteral("listWidget"))->setCurrentRow(type);
    }
    m_tab->updateConfigParm(channel);
    // The signal count is looked at first: wait() notices new emissions alone, so after a load
    // that ended at once it would sit out the ten seconds and report a failure. The last emission
    // decides.
    return (!loaded.isEmpty() || loaded.wait(10000)) && loaded.last().first().toBool();
}

bool tst_IntelligentAnalysis::clickLine(int number)
{
    // Most tests never show the tab. A click needs real geometry, so the tab is shown first and
    // the overlay is asked for after that.
    if (!m_tab->isVisible()) {
        m_tab->show();
        if (!QTest::qWaitForWindowExposed(m_tab))
            return false;
    }
    OverlaySubWin *overlay = m_tab->videoWindow()->factory()->overlayWindow(1);
    if (!overlay || !overlay->isVisible())
        return false;
    // Read from the overlay itself, so the click goes where the line is drawn now and not where
    // the stored rule had it.
    std::vector<TripWireRegion> lines;
    overlay->getTargetArea(lines);
    // Numbers start at 1 and the list at 0: with one line, 1 is accepted and leads to lines[0],
    // while 0 and 2 are refused.
    if (number < 1 || number > int(lines.size()))
        return false;
    const TripWireRegion &line = lines[size_t(number - 1)];
    // Both ends are turned into widget coordinates before they are averaged. toPoint() then rounds
    // to a whole pixel, at most half a pixel off the line in either direction.
    const QPointF middle = (overlay->toWidget(line.start) + overlay->toWidget(line.end)) / 2;
    // The spy must exist before the click. The click is handled before mouseClick() returns, so
    // the result can be read below without waiting.
    QSignalSpy selected(m_tab->videoWindow(), &ConfigVideoWin::selectLine);
    QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
    // Compares the reported number as well, so hitting a neighbouring line doesn't count as
    // success.
    return !selected.isEmpty() && selected.last().first().toInt() == number;
}

int tst_IntelligentAnalysis::logCount()
{
    return KelvaneTest::operationLogCount(m_logHandle, LogKind::SetIntelligentAnalysis);
}

void tst_IntelligentAnalysis::constructionSendsNothing()
{
    // Made by the host before any channel: nothing to address yet.
    QCOMPARE(ClientRequest::pendingCount(m_tab), 0);
    // As long as this is false, applyChange() must not send: it would write rules that nobody read
    // from the device.
    QVERIFY(!m_tab->rulesRead());
    QVERIFY(m_messages.isEmpty());
    // Apply before any read sends nothing and says so.
    QSignalSpy applied(m_tab, &IntelligentAnalysis::applied);
    // The refusal is decided locally, so applied arrives before the call returns and the count can
    // be checked without an event loop.
    m_tab->applyChange();
    QCOMPARE(applied.count(), 1);
    // value(0) gives an empty pair when no message came, so a missing message is a failed
    // comparison and not an assertion in the list.
    QCOMPARE(m_messages.value(0), qMakePair(AppLanguageTr::translate("TK_AnalysisRulesNotRead"), -1));
    QCOMPARE(ClientRequest::pendingCount(m_tab), 0);

    // A channel whose device the client does not know: no device's CMU id
    // to send, so nothing is sent.
    TelvarChannel stray;
    // Neither the ids nor the uid belong to the signed-in user's devices, so the lookup of the
    // device has to fail.
    stray.set_id(4242);
    stray.set_device_id(987654);
    stray.set_channel_uid("stray#1");
    m_messages.clear();
    QSignalSpy loaded(m_tab, &IntelligentAnalysis::loaded);
    m_tab->updateConfigParm(&stray);
    QCOMPARE(loaded.count(), 1);
    // The load still reports its end, with false, so a host waiting for loaded isn't left hanging.
    QVERIFY(!loaded.first().first().toBool());
    QCOMPARE(ClientRequest::pendingCount(m_tab), 0);
    QCOMPARE(m_messages.value(0).second, -1);
}

void tst_IntelligentAnalysis::getFormParam_data()
{
    // With ok false, minSize and maxSize aren't compared; the zeros in those rows are fillers.
    QTest::addColumn<int>("sizeMax");      // the ability's maximum of both size ranges
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("minSize");
    QTest::addColumn<int>("maxSize");
    QTest::addColumn<QString>("errorKey");
    QTest::addColumn<bool>("placeholder"); // a field was cleared with its reason
    QTest::newRow("in range") << 500 << "10" << "200" << true << 10 << 200 << "" << false;
    // A missing or out-of-range number is told in the field itself: the text goes, a placeholder
    // takes its place, and the error string stays empty.
    QTest::newRow("empty") << 500 << "" << "200" << false << 0 << 0 << "" << true;
    QTest::newRow("out of range") << 500 << "10" << "900" << false << 0 << 0 << "" << true;
    // With the range 1..0 neither text is looked at: not the empty one, not "abc". The check
    // passes and 0 goes back for both sizes.
    QTest::newRow("maximum 0 switches the fields off") << 0 << "" << "abc" << true << 0 << 0 << "" << false;
    // Both numbers lie within 1..500, so it's the comparison of the two that fails. That isn't the
    // fault of one field: the reason comes back as a text, and no field is cleared.
    QTest::newRow("minimum above maximum") << 500 << "30" << "29" << false << 0 << 0 << "TK_MinSizeBigMaxSize" << false;
    QTest::newRow("minimum equal to maximum") << 500 << "30" << "30" << true << 30 << 30 << "" << false;
    // Read as decimal: 0123 is 123 and not the octal 83.
    QTest::newRow("leading zero") << 500 << "0123" << "200" << true << 123 << 200 << "" << false;
}

void tst_IntelligentAnalysis::getFormParam()
{
    QFETCH(int, sizeMax);
    QFETCH(QString, minText);
    QFETCH(QString, maxText);
    QFETCH(bool, ok);
    QFETCH(int, minSize);
    QFETCH(int, maxSize);
    QFETCH(QString, errorKey);
    QFETCH(bool, placeholder);
    FormIntelligentWidget *form = m_tab->form(AnalysisIntrusion);
    IntelligentAnalysisAbility ability;
    ability.enable = true;
    ability.limitSize = true;
    // Both fields get the same range, so one column sets the limits for the pair.
    ability.minSize = offered(1, sizeMax);
    ability.maxSize = offered(1, sizeMax);
    ability.targetType = offered(0, 2);
    form->setFormParam(ability, oneRule());
    auto *minEdit = form->findChild<QLineEdit *>(QStringLiteral("lineEditMinSize"));
    auto *maxEdit = form->findChild<QLineEdit *>(QStringLiteral("lineEditMaxSize"));
    // Confirms that the form took over the rule's 10 before the texts are replaced; without it,
    // the rows could pass on a form that was never filled.
    QCOMPARE(minEdit->text(), QStringLiteral("10"));
    minEdit->setText(minText);
    maxEdit->setText(maxText);
    IntelligentAnalysisParam param;
    QString error;
    QCOMPARE(form->getFormParam(param, error), ok);
    QCOMPARE(error, errorKey.isEmpty() ? QString() : AppLanguageTr::translate(errorKey.toLatin1().constData()));
    // One field with a placeholder is enough: in "empty" the minimum is at fault, in "out of
    // range" the maximum with its 900.
    const bool cleared = !minEdit->placeholderText().isEmpty() || !maxEdit->placeholderText().isEmpty();
    QCOMPARE(cleared, placeholder);
    // A line edit displays its placeholder only while it's empty, so a reason beside a remaining
    // text would be invisible to the operator.
    if (placeholder)
        QVERIFY(minEdit->text().isEmpty() || maxEdit->text().isEmpty());
    if (ok) {
        QCOMPARE(param.areaList.size(), 1);
        QCOMPARE(param.areaList.first().minSize, minSize);
        QCOMPARE(param.areaList.first().maxSize, maxSize);
        // The 1 comes from oneRule() and lies inside the offered 0..2; it went through the combo
        // box and back.
        QCOMPARE(param.areaList.first().targetType, 1); // the position shown
        QVERIFY(param.uploadInfo);
        QVERIFY(param.alarm.enable);
    }
}

void tst_IntelligentAnalysis::countingRuleGoesBackAsShown()
{
    FormIntelligentWidget *form = m_tab->form(AnalysisPeopleCounting);
    IntelligentAnalysisAbility ability;
    // Both flags are set: enable for the type as a whole, humanCount for the counting fields.
    ability.enable = ability.humanCount = true;
    form->setFormParam(ability, oneRule());
    // The hidden "area" item stays selected and goes back as read; the
    // threshold has no range, an empty one is 0.
    form->findChild<QLineEdit *>(QStringLiteral("lineEditAlarmThreshold"))->clear();
    // Starts out empty, so the region type 2 and the clearing mode 3 checked below can't be left
    // over from anywhere but the form.
    IntelligentAnalysisParam param;
    QString error;
    QVERIFY(form->getFormParam(param, error));
    QCOMPARE(param.humanCountList.size(), 1);
    QCOMPARE(param.humanCountList.first().regionType, 2);
    QCOMPARE(param.humanCountList.first().clearCountMode, 3);
    QCOMPARE(param.humanCountList.first().alarmThreshold, 0);
    QVERIFY(param.humanCountList.first().enable);
    // A clearing mode outside 1..5 leaves no item chosen, and 0 goes back.
    QVector<IntelligentAnalysisParam> odd = oneRule();
    // Changes the one value in a fresh copy of the rule; 9 has no matching item in the box.
    odd[0].humanCountList[0].clearCountMode = 9;
    form->setFormParam(ability, odd);
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("comboBoxClearCountMode"))->currentIndex(), -1);
    // Reset so that the 3 read above can't stand in for a value the form failed to write.
    param = IntelligentAnalysisParam();
    QVERIFY(form->getFormParam(param, error));
    QCOMPARE(param.humanCountList.first().clearCountMode, 0);
}

void tst_IntelligentAnalysis::abilityShowsItsRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("limitGroup");
    QTest::addColumn<bool>("counting");
    // The five rows that the intrusion, cordon, dual cordon and wandering types have in common, in
    // the order of kRows. Lingering and the object types list their rows in full because they lack
    // some of these.
    const QStringList targets{"widgetType", "widgetTargetType", "widgetSize", "widgetMinSize", "widgetMaxSize"};
    QTest::newRow("intrusion") << int(AnalysisIntrusion) << (targets + QStringList{"widgetUpLoadInfo"}) << true << false;
    QTest::newRow("cordon") << int(AnalysisCordon) << (targets + QStringList{"widgetUpLoadInfo"}) << true << false;
    QTest::newRow("dual cordon") << int(AnalysisDualCordon)
                                 << (targets + QStringList{"widgetUpLoadInfo", "widgetCrossingTime"}) << true << false;
    QTest::newRow("wandering") << int(AnalysisWandering)
                               << (targets + QStringList{"widgetTime", "widgetPath", "widgetUpLoadInfo"}) << true << false;
    QTest::newRow("lingering") << int(AnalysisLingering)
                               << QStringList{"widgetSize", "widgetMinSize", "widgetMaxSize", "widgetPeoples",
                                              "widgetMinPeople", "widgetMaxPeople", "widgetTime", "widgetPath",
                                              "widgetUpLoadInfo"}
                               << true << false;
    QTest::newRow("left object") << int(AnalysisLeftObject)
                                 << QStringList{"widgetMinSize", "widgetMaxSize", "widgetTime", "widgetUpLoadInfo"}
                                 << true << false;
    QTest::newRow("removed object") << int(AnalysisRemovedObject)
                                    << QStringList{"widgetMinSize", "widgetMaxSize", "widgetTime", "widgetUpLoadInfo"}
                                    << true << false;
    // Even when the device offers everything, this type keeps just the upload row, and the whole
    // limit group is hidden.
    QTest::newRow("signal abnormality") << int(AnalysisSignalAbnormal) << QStringList{"widgetUpLoadInfo"} << false
                                        << false;
    // The reverse of the other types: none of the listed rows, the limit group hidden and the
    // counting group shown.
    QTest::newRow("people counting") << int(AnalysisPeopleCounting) << QStringList{} << false << true;
}

void tst_IntelligentAnalysis::abilityShowsItsRows()
{
    QFETCH(int, type);
    QFETCH(QStringList, rows);
    QFETCH(bool, limitGroup);
    QFETCH(bool, counting);
    // Everything a device could offer, as the answer of this type gives it.
    ST_MSGAnalysisAbility answer;
    // The answer is the same for every type, with all features on. Whatever is missing from a form
    // is therefore left out because of the type, not because of the device.
    answer.set_enable(true);
    answer.set_uploadInfo(true);
    answer.set_direction(true);
    answer.set_bidirection(true);
    answer.set_limitPeoples(true);
    answer.set_pathJudgment(true);
    answer.set_limitSize(true);
    ST_MSGAnalysisRange range;
    range.set_support(true);
    range.set_min(1);
    range.set_max(50);
    // Gives the same range, 1..50, to all nine fields through pointers to their setters. The list
    // compiles only while the setters share one signature.
    for (auto setter : {&ST_MSGAnalysisAbility::set_areaNum, &ST_MSGAnalysisAbility::set_limitType,
                        &ST_MSGAnalysisAbility::set_targetType, &ST_MSGAnalysisAbility::set_minSize,
                        &ST_MSGAnalysisAbility::set_maxSize, &ST_MSGAnalysisAbility::set_crossingTime,
                        &ST_MSGAnalysisAbility::set_time, &ST_MSGAnalysisAbility::set_minPeoples,
                        &ST_MSGAnalysisAbility::set_maxPeoples})
        (answer.*setter)(range);
    // Uses the real conversion from the device's answer, so the test covers what it drops for a
    // type together with what the form then shows.
    const IntelligentAnalysisAbility ability = analysisrecords::abilityFrom(AnalysisRuleType(type), answer);
    FormIntelligentWidget *form = m_tab->form(type);
    form->setFormParam(ability, oneRule());
    QStringList shown;
    for (const char *name : kRows) {
        // isHidden() tells the widget's own state. isVisible() would be false throughout, as the
        // tab isn't shown in this test.
        if (!form->findChild<QWidget *>(QString::fromLatin1(name))->isHidden())
            shown << QString::fromLatin1(name);
    }
    // Compares content and order, so an extra row fails just as a missing one does.
    QCOMPARE(shown, rows);
    QCOMPARE(!form->findChild<QWidget *>(QStringLiteral("widget"))->isHidden(), limitGroup);
    QCOMPARE(!form->findChild<QWidget *>(QStringLiteral("widgetHumanCNTParam"))->isHidden(), counting);
    QVERIFY(!form->findChild<QWidget *>(QStringLiteral("widgetCtrl"))->isHidden());

    // An ability of nothing but enable hides the control row and the rows' area.
    IntelligentAnalysisAbility bare;
    // The form filled above is used again: rows shown for a rich ability have to disappear when a
    // poorer one follows.
    bare.enable = true;
    form->setFormParam(bare, oneRule());
    QVERIFY(form->findChild<QWidget *>(QStringLiteral("widgetCtrl"))->isHidden());
    QVERIFY(form->findChild<QWidget *>(QStringLiteral("scrollArea"))->isHidden());
}

void tst_IntelligentAnalysis::unsupportedTypeIsAWarning()
{
    FormIntelligentWidget *form = m_tab->form(AnalysisPeopleCounting);
    // A default ability has enable off, and there are no rules; the form has to cope with the
    // empty list.
    form->setFormParam(IntelligentAnalysisAbility(), {});
    bool warned = false;
    // The form may hold several message boxes, so the right one is found by its text. Without the
    // flag the test would pass when there is none, because the comparison inside the loop would
    // never run.
    for (auto *box : form->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->text() == AppLanguageTr::translate("TK_DEVICE_NOT_SUPPORT")) {
            QCOMPARE(box->property("kind").toInt(), 2);
            warned = true;
        }
    }
    QVERIFY(warned);
    QVERIFY(form->findChild<QWidget *>(QStringLiteral("widgetOpen"))->isHidden());
}

void tst_IntelligentAnalysis::drawsEachRuleType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("drawType");
    QTest::addColumn<int>("shapes");
    // The shape counts are those of the demo world; changing its rules means changing them here.
    QTest::newRow("intrusion") << int(AnalysisIntrusion) << int(DrawType_Polygon) << 2;
    QTest::newRow("cordon") << int(AnalysisCordon) << int(DrawType_TripWire) << 1;
    // A pair of lines counts as one shape, because the overlay returns it as one element.
    QTest::newRow("dual cordon") << int(AnalysisDualCordon) << int(DrawType_DoubleWire) << 1;
    QTest::newRow("wandering") << int(AnalysisWandering) << int(DrawType_Polygon) << 1;
    QTest::newRow("lingering") << int(AnalysisLingering) << int(DrawType_Polygon) << 1;
    QTest::newRow("left object") << int(AnalysisLeftObject) << int(DrawType_Polygon) << 1;
    QTest::newRow("removed object") << int(AnalysisRemovedObject) << int(DrawType_Polygon) << 1;
    QTest::newRow("signal abnormality") << int(AnalysisSignalAbnormal) << int(DrawType_None) << 0;
    QTest::newRow("people counting") << int(AnalysisPeopleCounting) << int(DrawType_CountLine) << 1;
}

void tst_IntelligentAnalysis::drawsEachRuleType()
{
    QFETCH(int, type);
    QFETCH(int, drawType);
    QFETCH(int, shapes);
    // Also proves that the ability and the rules of this type could both be read.
    QVERIFY(load(channelOf("Gate Entrance"), type));
    QCOMPARE(m_tab->ruleType(), type);
    QVERIFY(m_tab->rulesRead());
    OverlaySubWin *overlay = m_tab->videoWindow()->factory()->overlayWindow(1);
    QVERIFY(overlay);
    QCOMPARE(int(overlay->drawType()), drawType);
    // One list for each kind of shape; the type of the list picks the overload. Adding the three
    // sizes also catches a shape of the wrong kind: intrusion must give 2 + 0 + 0.
    std::vector<QPolygonF> areas;
    std::vector<TripWireRegion> lines;
    std::vector<MultiTripWireRegion> pairs;
    overlay->getTargetArea(areas);
    overlay->getTargetArea(lines);
    overlay->getTargetArea(pairs);
    QCOMPARE(int(areas.size() + lines.size() + pairs.size()), shapes);
    if (type == AnalysisIntrusion) {
        QCOMPARE(areas[0].size(), 4);
        QCOMPARE(areas[0].first(), QPointF(160, 300));
        QCOMPARE(areas[1].size(), 5);
    }
    // The overlay counts directions from 0 and the device from 1, so the device's 2 is drawn as 1.
    // directionChosenOnASelectedLine() checks the way back.
    if (type == AnalysisCordon)
        QCOMPARE(lines[0].direct, 1); // the device's 2
    if (type == AnalysisPeopleCounting)
        QCOMPARE(lines[0].start, QPointF(300, 620));
    // The first rule's schedule is the one shown: the demo's workdays,
    // the device's whole week for counting.
    if (type == AnalysisPeopleCounting) {
        QCOMPARE(m_tab->scheduleParam().getScheduleTimeList().size(), 7);
    } else {
        QCOMPARE(m_tab->scheduleParam().getScheduleTimeList().size(), 5);
        // Day 1 with times in seconds since midnight: 25200 is 07:00 and 68400 is 19:00.
        QCOMPARE(m_tab->scheduleParam().getScheduleTimeList().first(), ScheduleTime(1, 7 * 3600, 19 * 3600));
    }
    // A load that went well stays silent; messages are for failures and for the result of an
    // apply.
    QVERIFY(m_messages.isEmpty());
}

void tst_IntelligentAnalysis::applyStoresWhatTheSimulatorAnswers()
{
    const QString gate = channelOf("Gate Entrance");
    QVERIFY(load(gate, AnalysisIntrusion));
    const int logsBefore = logCount();
    // A copy, because the tab it comes from is deleted further down.
    const IntelligentAnalysisParamSet before = m_tab->paramSet();
    // The operator draws one area in place of the two and narrows the sizes.
    std::vector<QPolygonF> drawn{QPolygonF({QPointF(100.5, 200.25), QPointF(900, 200), QPointF(900, 800)})};
    // The coordinates 100.5 and 200.25 are exact in binary floating point, so the stored float
    // values can be compared for equality below.
    m_tab->videoWindow()->setTargetArea(drawn);
    FormIntelligentWidget *form = m_tab->form(AnalysisIntrusion);
    form->findChild<QLineEdit *>(QStringLiteral("lineEditMinSize"))->setText(QStringLiteral("12"));
    form->findChild<QLineEdit *>(QStringLiteral("lineEditMaxSize"))->setText(QStringLiteral("300"));
    QSignalSpy applied(m_tab, &IntelligentAnalysis::applied);
    m_tab->applyChange();
    // The write is answered by the simulator, so unlike a local refusal the signal comes later,
    // from the event loop.
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    QCOMPARE(m_messages.last(), qMakePair(AppLanguageTr::translate("TK_ModifySuccess"), 0));

    // Read back by a new tab: what the simulator now answers.
    delete m_tab;
    // Creates the new tab and connects its messages again. The form pointer and the applied spy
    // above belong to the old tab and must not be used from here on.
    init();
    QVERIFY(load(gate, AnalysisIntrusion));
    const IntelligentAnalysisParamSet after = m_tab->paramSet();
    QCOMPARE(after.params.size(), before.params.size());
    const IntelligentAnalysisParam &rule = after.params.first();
    // Two areas were read and one was drawn: the surplus area has to vanish from the stored rule
    // and not stay behind with its old points.
    QCOMPARE(rule.areaList.size(), 1);
    const IntelligentAnalysisArea &area = rule.areaList.first();
    QCOMPARE(area.minSize, 12);
    QCOMPARE(area.maxSize, 300);
    // Three points, although the first area had four: the drawing replaces the points as a whole.
    QCOMPARE(area.points.size(), 3);
    QCOMPARE(area.points[0].x, 100.5f);
    QCOMPARE(area.points[0].y, 200.25f);
    // The carried values of the first area and the rule go back as read.
    QCOMPARE(area.areaId, before.params.first().areaList.first().areaId);
    QCOMPARE(area.value1, before.params.first().areaList.first().value1);
    QCOMPARE(rule.alarm.ruleText, before.params.first().alarm.ruleText);
    QCOMPARE(rule.alarm.scheduleList, before.params.first().alarm.scheduleList);
    QCOMPARE(rule.alarm.enable, true);
    QCOMPARE(after.answerFlag, before.answerFlag);
    // One entry for the one write.
    QVERIFY(KelvaneTest::waitUntil([&] { return logCount() == logsBefore + 1; }));

    // People counting: what the form does not show goes back as read.
    QVERIFY(load(gate, AnalysisPeopleCounting));
    // Kept as copies, since the apply and the reload below replace the tab's rules.
    const HumanCountRule read = m_tab->paramSet().params.first().humanCountList.first();
    const QVector<int> intList = m_tab->paramSet().params.first().alarm.intList;
    // One visible field changes; everything compared below except the threshold has to survive the
    // write untouched.
    m_tab->form(AnalysisPeopleCounting)->findChild<QLineEdit *>(QStringLiteral("lineEditAlarmThreshold"))
            ->setText(QStringLiteral("55"));
    QSignalSpy appliedCount(m_tab, &IntelligentAnalysis::applied);
    m_tab->applyChange();
    QVERIFY(appliedCount.wait(10000));
    QVERIFY(appliedCount.first().first().toBool());
    QVERIFY(load(gate, AnalysisPeopleCounting));
    const HumanCountRule back = m_tab->paramSet().params.first().humanCountList.first();
    QCOMPARE(back.alarmThreshold, 55);
    QCOMPARE(back.points, read.points);
    QCOMPARE(back.extraCoords, read.extraCoords);
    QCOMPARE(back.text1, read.text1);
    QCOMPARE(back.line, read.line);
    QCOMPARE(back.alarmOverstaffedEnable, read.alarmOverstaffedEnable);
    QCOMPARE(m_tab->paramSet().params.first().alarm.intList, intList);
    // Counted from the same start as before: one entry for intrusion, one for counting.
    QVERIFY(KelvaneTest::waitUntil([&] { return logCount() == logsBefore + 2; }));
}

void tst_IntelligentAnalysis::directionChosenOnASelectedLine()
{
    const QString gate = channelOf("Gate Entrance");
    QVERIFY(load(gate, AnalysisCordon));
    FormIntelligentWidget *form = m_tab->form(AnalysisCordon);
    auto *box = form->findChild<QComboBox *>(QStringLiteral("comboBox"));
    // A direction belongs to a line, so the box can't be used until one is selected.
    QVERIFY(!box->isEnabled());
    // The operator selects the line and picks "A to B" (item 0).
    QVERIFY(clickLine(1));
    QVERIFY(box->isEnabled());
    QCOMPARE(box->currentIndex(), 1); // the device's 2
    // Item 0 is stored as the device's 1, which the check after the reload confirms.
    QVERIFY(DevConfigTest::pickListItem(box, 0));
    QSignalSpy applied(m_tab, &IntelligentAnalysis::applied);
    m_tab->applyChange();
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    // Loading again drops the edited state, so what follows is the simulator's answer and not the
    // form's memory.
    QVERIFY(load(gate, AnalysisCordon));
    QCOMPARE(m_tab->paramSet().params.first().areaList.first().direction, 1);
    // A selection of 0 changes nothing; an item past the last does nothing.
    m_tab->slot_selectLine(0);
    QCOMPARE(m_tab->lineIndex(), 0);
    // The box has the items 0 to 2, so 3 is the first position past the end.
    m_tab->slot_bidirection(3);
    std::vector<TripWireRegion> lines;
    m_tab->videoWindow()->getTargetArea(lines);
    // Still 0, the "A to B" stored before, after both calls.
    QCOMPARE(lines.front().direct, 0);
    // "Both directions" reads back as itself, not as one of the two.
    form = m_tab->form(AnalysisCordon);
    box = form->findChild<QComboBox *>(QStringLiteral("comboBox"));
    QVERIFY(clickLine(1));
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->count(), 3);
    // Item 2 is the third and last direction; the operator has to select the line again first,
    // because the reload ended the earlier selection.
    QVERIFY(DevConfigTest::pickListItem(box, 2));
    QSignalSpy appliedBoth(m_tab, &IntelligentAnalysis::applied);
    m_tab->applyChange();
    QVERIFY(appliedBoth.wait(10000));
    QVERIFY(appliedBoth.first().first().toBool());
    QVERIFY(load(gate, AnalysisCordon));
    form = m_tab->form(AnalysisCordon);
    box = form->findChild<QComboBox *>(QStringLiteral("comboBox"));
    QVERIFY(clickLine(1));
    // Compares the text shown, so a wrong order of the items would be noticed too.
    QCOMPARE(box->currentText(), AppLanguageTr::translate("TK_Bidirectional"));
}

void tst_IntelligentAnalysis::mergeRefusals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    // The missing drawing is named by what the type needs: an area here, a line in the other rows,
    // also for the pair of the dual cordon.
    QTest::newRow("intrusion without area") << int(AnalysisIntrusion) << "TK_UndefineAlarmRegion";
    QTest::newRow("cordon without line") << int(AnalysisCordon) << "TK_UndefineAlarmLine";
    QTest::newRow("dual cordon without pair") << int(AnalysisDualCordon) << "TK_UndefineAlarmLine";
    QTest::newRow("counting without line") << int(AnalysisPeopleCounting) << "TK_UndefineAlarmLine";
}

void tst_IntelligentAnalysis::mergeRefusals()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QVERIFY(load(channelOf("Gate Entrance"), type));
    // Taken before the attempt, to show at the end that a refused merge leaves no half-changed
    // rules in the tab.
    const IntelligentAnalysisParamSet read = m_tab->paramSet();
    // The rule is in use, but the operator cleared the drawing.
    m_tab->videoWindow()->clearDraw(true);
    QSignalSpy applied(m_tab, &IntelligentAnalysis::applied);
    m_tab->applyChange();
    // No waiting here: the merge fails before a request is made, so the signal has already come.
    QCOMPARE(applied.count(), 1);
    QVERIFY(!applied.first().first().toBool());
    QCOMPARE(m_messages.last(), qMakePair(AppLanguageTr::translate(key.toLatin1().constData()), -1));
    QCOMPARE(ClientRequest::pendingCount(m_tab), 0);
    QCOMPARE(m_tab->paramSet(), read);
}

void tst_IntelligentAnalysis::refusedWriteKeepsTheFormAndLogsNothing()
{
    const QString gate = channelOf("Gate Entrance");
    QVERIFY(load(gate, AnalysisWandering));
    const int logsBefore = logCount();
    auto *time = m_tab->form(AnalysisWandering)->findChild<QLineEdit *>(QStringLiteral("lineEditTime"));
    time->setText(QStringLiteral("42"));
    SimFault fault;
    // Names the write request of the wandering type. The reads have other names, so the fault
    // can't be spent on one of them.
    fault.op = "TelvarSetLoiterParamRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -8;
    // One refusal, so the second apply below gets through without clearing the fault.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    QSignalSpy applied(m_tab, &IntelligentAnalysis::applied);
    m_tab->applyChange();
    QVERIFY(applied.wait(10000));
    QVERIFY(!applied.first().first().toBool());
    // The device's code reaches the operator both as the translated text and as the number.
    QCOMPARE(m_messages.last(), qMakePair(DAXErrorCodeTranslator::getErrorString(-8), -8));
    // The operator's input stays, so the apply can be repeated without typing or drawing again.
    QCOMPARE(time->text(), QStringLiteral("42"));
    std::vector<QPolygonF> areas;
    m_tab->videoWindow()->getTargetArea(areas);
    QCOMPARE(int(areas.size()), 1);
    // The next write goes through: exactly one entry, none for the refusal.
    applied.clear();
    m_tab->applyChange();
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    QVERIFY(KelvaneTest::waitUntil([&] { return logCount() == logsBefore + 1; }));
    // Had the refused write been logged too, the count would reach two above the start.
    QCOMPARE(logCount(), logsBefore + 1);
}

void tst_IntelligentAnalysis::failedReadsLeaveNothingToApply_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code"); // the code shown
    QTest::newRow("ability missing") << QByteArray("TelvarGetInvadeAbilityRequestMessage") << int(SimFault::ErrorCode)
                                     << -13;
    QTest::newRow("rules refused") << QByteArray("TelvarGetPerimeterParamRequestMessage") << int(SimFault::ErrorCode)
                                   << -12;
    // A dropped reply brings no code from the device. The 0 marks this row, and the test then
    // accepts any negative code.
    QTest::newRow("rules dropped") << QByteArray("TelvarGetPerimeterParamRequestMessage") << int(SimFault::DropReply)
                                   << 0;
}

void tst_IntelligentAnalysis::failedReadsLeaveNothingToApply()
{
    QFETCH(QByteArray, op);
    QFETCH(int, kind);
    QFETCH(int, code);
    // Remembered because the setting is global to the client library and would slow or break the
    // tests that follow if left changed.
    const int timeout = DAX_AsyncTimeoutMs();
    // At 1.5 seconds the dropped reply is given up well within the 10 seconds that load() waits,
    // so it's the tab that reports the failure.
    DAX_SetAsyncTimeoutMs(1500);
    const QString gate = channelOf("Gate Entrance");
    // The type read well first, then the reload fails.
    QVERIFY(load(gate, AnalysisIntrusion));
    SimFault fault;
    fault.op = op;
    fault.kind = SimFault::Kind(kind);
    // For a refused request this is the code the simulator answers with, the same one that the
    // message has to show.
    fault.value = code;
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    // The good load comes before this point, so the one message expected below belongs to the
    // failed reload.
    m_messages.clear();
    const bool ok = load(gate, AnalysisIntrusion);
    // Put back before the checks, because a failing check leaves the function at once.
    DAX_SetAsyncTimeoutMs(timeout);
    QVERIFY(!ok);
    // One failed load gives one message, whichever of its reads went wrong.
    QCOMPARE(m_messages.size(), 1);
    if (code != 0)
        QCOMPARE(m_messages.first(), qMakePair(DAXErrorCodeTranslator::getErrorString(code), code));
    else
        QVERIFY(m_messages.first().second < 0);
    // The rules of the first, good load have to be gone. If they stayed, an apply could write them
    // back over whatever the device holds now.
    QVERIFY(!m_tab->rulesRead());
    QVERIFY(m_tab->paramSet().params.isEmpty());
    // Apply sends nothing and says the rules were not read.
    m_messages.clear();
    QSignalSpy applied(m_tab, &IntelligentAnalysis::applied);
    m_tab->applyChange();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(m_messages.value(0), qMakePair(AppLanguageTr::translate("TK_AnalysisRulesNotRead"), -1));
    QCOMPARE(ClientRequest::pendingCount(m_tab), 0);
}

void tst_IntelligentAnalysis::nineRangesADayAreRefused()
{
    QVERIFY(load(channelOf("Gate Entrance"), AnalysisSignalAbnormal));
    QVector<ScheduleTime> ranges;
    // Nine half hours on day 3 that don't overlap: 00:00 to 00:30, 01:00 to 01:30 and so on up to
    // 08:00 to 08:30. Their number is the one thing wrong with them.
    for (int i = 0; i < 9; ++i)
        ranges << ScheduleTime(3, quint32(i * 3600), quint32(i * 3600 + 1800));
    ScheduleTimeParam schedule;
    schedule.setScheduleTimeList(ranges);
    // Hands the schedule to the tab directly, without opening the schedule window.
    m_tab->slot_SaveTime(schedule);
    QSignalSpy applied(m_tab, &IntelligentAnalysis::applied);
    m_tab->applyChange();
    // Refused before anything is sent, hence no wait.
    QCOMPARE(applied.count(), 1);
    QVERIFY(!applied.first().first().toBool());
    QCOMPARE(m_messages.last().second, -1);
    QCOMPARE(ClientRequest::pendingCount(m_tab), 0);
    // Eight ranges go, written as the device's texts.
    ranges.removeLast();
    schedule.setScheduleTimeList(ranges);
    m_tab->slot_SaveTime(schedule);
    applied.clear();
    m_tab->applyChange();
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    QVERIFY(load(channelOf("Gate Entrance"), AnalysisSignalAbnormal));
    const auto &written = m_tab->paramSet().params.first().alarm.scheduleList;
    QCOMPARE(written.size(), 8);
    // The last range starts at 7 * 3600 = 25200 seconds, written as 07-00, and ends 1800 seconds
    // later, written as 07-30.
    QCOMPARE(written.last().startTime, std::string("07-00"));
    QCOMPARE(written.last().endTime, std::string("07-30"));
}

// The operator opens the arming schedule, adds a period, makes it Sunday's
// whole day and saves: the camera gets day 0 from 00-00 to 24-00, and the
// week's other days as they were.
void tst_IntelligentAnalysis::armingWindowKeepsSundayAndMidnight()
{
    const QString gate = channelOf("Gate Entrance");
    QVERIFY(load(gate, AnalysisIntrusion));
    // A copy of the stored week; the expected result is built from it, so the test doesn't depend
    // on the demo's exact periods.
    const QVector<ScheduleSegmentText> before = m_tab->paramSet().params.first().alarm.scheduleList;
    // Shown for real, because the button and the window are used through mouse clicks.
    m_tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tab));
    auto *deploy = m_tab->form(AnalysisIntrusion)->findChild<QPushButton *>(QStringLiteral("pushButtonDeployed"));
    QVERIFY(deploy && deploy->isVisible());
    QTest::mouseClick(deploy, Qt::LeftButton, Qt::NoModifier, deploy->rect().center());
    // Looked for after the click, as a child of the tab.
    auto *window = m_tab->findChild<ScheduleTimeWidget *>();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    // One table row for each stored period, so nothing was lost on the way into the window.
    QCOMPARE(window->table()->rowCount(), before.size());
    auto *add = window->findChild<QPushButton *>(QStringLiteral("addPeriodButton"));
    QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
    // The added period is the last row; its day box sits in column 0.
    const int row = window->table()->rowCount() - 1;
    auto *day = qobject_cast<QComboBox *>(window->table()->cellWidget(row, 0));
    QVERIFY(day);
    // The item is found by its translated text, so the test doesn't rely on where Sunday stands in
    // the list. The times aren't touched: the new row's own values have to give the whole day.
    QVERIFY(DevConfigTest::pickListItem(day, day->findText(AppLanguageTr::translate("TK_Sunday"))));
    auto *save = window->findChild<QPushButton *>(QStringLiteral("saveScheduleButton"));
    QTest::mouseClick(save, Qt::LeftButton, Qt::NoModifier, save->rect().center());
    // Saving closes the window; the new schedule reaches the device with the apply that follows.
    QTRY_VERIFY(!window->isVisible());
    QSignalSpy applied(m_tab, &IntelligentAnalysis::applied);
    m_tab->applyChange();
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    QVERIFY(load(gate, AnalysisIntrusion));
    QVector<ScheduleSegmentText> expected = before;
    // Sunday is day 0, and the end of the day is written as 24-00, distinct from the 00-00 at
    // which it starts. The new period is expected last, since the lists are compared in order.
    expected.append(ScheduleSegmentText{0, "00-00", "24-00"});
    QCOMPARE(m_tab->paramSet().params.first().alarm.scheduleList, expected);
}

// Provides main() with an application object for the widgets. The moc include below is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_IntelligentAnalysis)
#include "tst_intelligentanalysis.moc"
