// The strategy configuration page: the tab each mode keeps, the face rows
// per camera and their paging, a camera's face strategies deleted in one
// request, a checked-rows delete with failures, and the temperature tab
// (units, the range rule, a save before any read, a save in Fahrenheit).

#include "ai/strategy/aistrategyconfig.h"
#include "ai/strategy/addfacecomparewidget.h"
#include "ai/strategy/facestrategylist.h"
#include "ai/strategy/formemailstrategy.h"
#include "ai/strategy/licenseplatecomparison.h"
#include "ai/strategy/strategycameras.h"
#include "ai/strategy/temperaturethresholds.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/records/aicollections.h"
#include "sim/store/simtable.h"
#include "tests/support/buttonclick.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <memory>
#include <set>

namespace {

// Runs the strategy configuration page against a simulated server and checks both what the page
// shows and what the server ends up storing. One server and one signed-in session serve the whole
// run, so deletions and saved thresholds carry over from one test to the next. The page tests
// build their own page, choose a mode, show it and wait on the signals that report a load, a
// delete or a save. Other checks call the row and threshold helpers directly and need no page.
// Injected faults make the server refuse or delay a chosen request, so that partial failures and
// busy states can be observed.
TelvarArchiveCompareParam face(int id, int type, int recognition, std::map<std::string, std::vector<int>> cameras)
{
    TelvarArchiveCompareParam p;
    p.id = id;
    p.strategy_type = type;
    p.recognition_type = recognition;
    // The similarity follows from the id, so a row's value tells which strategy supplied it: id 2
    // gives 62.
    p.similarity = float(60 + id);
    p.group_map = std::move(cameras);
    return p;
}

// The kinds of the flow-down messages shown over w, newest last, with their texts.
QList<QPair<int, QString>> messages(QWidget *w)
{
    QList<QPair<int, QString>> out;
    // findChildren searches the whole subtree, so a message parented to a nested widget counts
    // too.
    for (auto *box : w->findChildren<ZNMessageBoxFlowDownWidget *>())
        out << qMakePair(box->property("kind").toInt(), box->text());
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. The order matters because the
// deletes use up cameras that other tests need: the checked delete wants three rows, the last test
// two.
class tst_AiStrategyConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test knows these three by name: the first runs once before the tests, the second once
    // after them, and cleanup after each test function and each of its data rows. A slot ending in
    // _data feeds the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void modeKeepsItsTab_data();
    void modeKeepsItsTab();
    void faceRows();
    void faceRowsPage_data();
    void faceRowsPage();
    void pagingClamps();
    void cameraDeleteTakesEveryStrategy();
    void faceListShowsFaceCamerasOnly();
    void checkedDeleteWithFailures();
    void temperatureRules_data();
    void temperatureRules();
    void applyBeforeAReadSendsNothing();
    void rangeFailureRestoresTheFields();
    void savesInFahrenheit();
    // Last: it deletes a camera's strategies for good.
    void aDeleteTellsItsOutcomeAlone();
    void aDeleteRunsUnderTheIndicator();

private:
    void showFace(AiStrategyConfig &page);
    void showTemperature(AiStrategyConfig &page);
    // Reads the simulator's own table, so a test can compare what the server holds with what the
    // list claims.
    std::set<int> faceStrategiesOf(const std::string &uid);
    // A pointer, because the simulator may only be built once initTestEnvironment has run, and it
    // is released in cleanupTestCase.
    std::unique_ptr<SimFixture> m_fixture;
};

// A failed check here makes Qt Test skip all the tests, so none of them has to ask whether the
// server started or the sign-in worked.
void tst_AiStrategyConfig::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_AiStrategyConfig::cleanupTestCase()
{
    m_fixture.reset();
}

// A test that stops early may leave a fault unused or the unit on Fahrenheit; either would change
// the results of the next one. Stored server data is not reset here.
void tst_AiStrategyConfig::cleanup()
{
    m_fixture->sim().clearFaults();
    AppConfigHelper::instance()->setTemperatureUnitConfig(AppConfigTemperatureUnit());
}

void tst_AiStrategyConfig::modeKeepsItsTab_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("tab");
    QTest::newRow("faces") << 0 << "tabPersonGroup";
    QTest::newRow("plates") << 1 << "LicensePlateComparison";
    QTest::newRow("temperature") << 2 << "tabTemperature";
    QTest::newRow("mail") << 3 << "FormEmailStrategy";
}

void tst_AiStrategyConfig::modeKeepsItsTab()
{
    QFETCH(int, mode);
    QFETCH(QString, tab);
    AiStrategyConfig page;
    page.setShowMode(mode);
    QCOMPARE(page.tabs()->count(), 1);
    QCOMPARE(page.tabs()->widget(0)->objectName(), tab);
    // A text still starting with TK_ would be a translation key shown raw.
    QVERIFY(!page.tabs()->tabText(0).startsWith(QLatin1String("TK_")));
    // Only the kept tab reads: the others never show.
    page.show();
    // The waits come before the emptiness checks below: a list with a request still under way
    // would look empty whatever its mode.
    QTRY_COMPARE(ClientRequest::pendingCount(page.faceStrategies()), 0);
    QTRY_COMPARE(ClientRequest::pendingCount(page.plateStrategies()), 0);
    QTRY_COMPARE(ClientRequest::pendingCount(page.mailStrategies()), 0);
    // The expected value is "empty unless this is the list's own mode": false for mode 0 and true
    // for the other three.
    QCOMPARE(page.faceStrategies()->strategies().empty(), mode != 0);
    QCOMPARE(page.mailStrategies()->model().isEmpty(), mode != 3);
    // The id is -1 until the temperature parameters have been read. The page makes that read
    // itself, outside the three lists waited for above, so it is polled separately.
    if (mode == 2)
        QTRY_VERIFY(page.temperatureParamId() > 0);
    else
        QCOMPARE(page.temperatureParamId(), -1);
}

void tst_AiStrategyConfig::faceRows()
{
    // Camera a: a stranger strategy between two comparison ones; camera b:
    // comparison only; camera c: only in a record of type 2 and a plate one.
    const std::vector<TelvarArchiveCompareParam> strategies{
            face(1, 1, 1, {{"a", {1}}, {"b", {2}}}),
            face(2, 1, 2, {{"a", {3, 4}}}),
            face(3, 2, 2, {{"c", {5}}}),
            face(4, 1, 1, {{"a", {6}}}),
            face(5, 3, 2, {{"c", {7}}}),
    };
    // Strategy type 1, page 1, ten rows a page. Strategies 1, 2 and 4 pass the type filter and
    // name two cameras, so the total is 2 although a occurs three times. The row of a comes from
    // strategy 2, the one with recognition type 2: its libraries and its similarity of 62 win over
    // strategy 1 before it and strategy 4 after it.
    const CompareStrategyRows rows = StrategyCameras::compareRows(strategies, 1, 1, 10);
    QCOMPARE(rows.total, 2);
    QCOMPARE(int(rows.rows.size()), 2);
    QCOMPARE(rows.rows[0].uid, QStringLiteral("a"));
    QCOMPARE(rows.rows[0].number, 1);
    QCOMPARE(rows.rows[0].libraries, (std::vector<int>{3, 4})); // the stranger strategy's
    QCOMPARE(rows.rows[0].similarity, 62.0f);
    QCOMPARE(rows.rows[1].uid, QStringLiteral("b"));
    QCOMPARE(rows.rows[1].libraries, (std::vector<int>{2}));
    // The ids cover each type 1 strategy that names the camera, not just the one shown in its row.
    // The list's delete depends on this, since it has to remove all of them.
    QCOMPARE(rows.channelIds.at(QStringLiteral("a")), (QList<int>{1, 2, 4}));
    QCOMPARE(rows.channelIds.at(QStringLiteral("b")), (QList<int>{1}));
    QVERIFY(!rows.channelIds.count(QStringLiteral("c")));
}

// Pages count from 1 and row numbers run on across them: with 25 cameras at ten a page, page 3
// starts at row 21 and holds 5. A page past the end gives no rows, and its "first" value is not
// looked at.
void tst_AiStrategyConfig::faceRowsPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("first page") << 1 << 10 << 1 << 10;
    QTest::newRow("last page") << 3 << 10 << 21 << 5;
    QTest::newRow("beyond the last") << 4 << 10 << 0 << 0;
    QTest::newRow("one page") << 1 << 50 << 1 << 25;
}

void tst_AiStrategyConfig::faceRowsPage()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(int, first);
    QFETCH(int, count);
    std::vector<TelvarArchiveCompareParam> strategies;
    // Each strategy names a camera of its own, so 25 strategies make 25 rows. With a shared camera
    // the rows would merge and the total would drop.
    for (int i = 1; i <= 25; ++i)
        strategies.push_back(face(i, 1, 2, {{"cam-" + std::to_string(i), {1}}}));
    const CompareStrategyRows rows = StrategyCameras::compareRows(strategies, 1, page, size);
    // The total counts the cameras before paging, so it stays 25 even for the empty page.
    QCOMPARE(rows.total, 25);
    QCOMPARE(int(rows.rows.size()), count);
    // Calling front() on an empty vector is undefined, hence the guard for the page beyond the
    // last.
    if (count)
        QCOMPARE(rows.rows.front().number, first);
}

// Shows the page in face mode and returns once the list has loaded. The spy exists before show(),
// so the first load cannot slip past it, and the mode is set first so that only the face tab
// reads. A failed check ends this helper alone; the calling test goes on to its next line.
void tst_AiStrategyConfig::showFace(AiStrategyConfig &page)
{
    QSignalSpy loaded(page.faceStrategies(), &CompareStrategyList::listLoaded);
    page.setShowMode(0);
    page.show();
    QVERIFY(loaded.wait(10000));
}

void tst_AiStrategyConfig::pagingClamps()
{
    AiStrategyConfig page;
    showFace(page);
    QVERIFY(page.faceStrategies()->table()->getRowCount() > 0);
    QSignalSpy loaded(page.faceStrategies(), &CompareStrategyList::listLoaded);
    // Page 0 with five rows is out of range on purpose. The list still reloads, and the page tool
    // then reports a size of 10 and page number 0.
    page.faceStrategies()->slotGoToPage(0, 5);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(page.faceStrategies()->pageTool()->getCurPageSize(), 10);
    QCOMPARE(page.faceStrategies()->pageTool()->getCurPageNum(), 0);
}

std::set<int> tst_AiStrategyConfig::faceStrategiesOf(const std::string &uid)
{
    std::set<int> ids;
    // The callback fills a local captured by reference, so this relies on runTables finishing it
    // before returning.
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).forEach([&](const TelvarArchiveCompareParam &p) {
            if (p.get_strategy_type() == 1 && p.get_group_map().count(uid))
                ids.insert(p.get_id());
        });
    });
    return ids;
}

void tst_AiStrategyConfig::cameraDeleteTakesEveryStrategy()
{
    AiStrategyConfig page;
    showFace(page);
    FaceStrategyList *list = page.faceStrategies();
    // The camera whose row holds the most strategies.
    QString uid;
    // The isEmpty() test must come first: at() with the still empty uid would throw on the first
    // entry. Because the comparison is strict, the first camera wins a tie.
    for (const auto &entry : list->channelStrategyIds())
        if (uid.isEmpty() || entry.second.size() > list->channelStrategyIds().at(uid).size())
            uid = entry.first;
    // With a single strategy, one request for the camera and one for each strategy could not be
    // told apart.
    QVERIFY(list->channelStrategyIds().at(uid).size() >= 2);
    // A copy, since the list's own map changes when it reloads after the deletion.
    const QList<int> ids = list->channelStrategyIds().at(uid);
    QCOMPARE(std::set<int>(ids.begin(), ids.end()), faceStrategiesOf(uid.toStdString()));
    const int rowsBefore = list->pageTool()->getTotalCount();
    // The camera's strategies go in one request: when it is refused, every
    // one of them stays.
    m_fixture->sim().injectFault({"TelvarDelFaceCompareParamRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    QSignalSpy ended(list, &CompareStrategyList::deleteEnded);
    list->slotOperatorButtonClicked(ZNOperatorDelete, uid);
    list->confirmDialog()->shortcutEnter();
    QVERIFY(ended.wait(10000));
    // deleteEnded carries the number of successes, then of failures. They count cameras, not
    // strategies: this one has at least two strategies and still counts as 1.
    QCOMPARE(ended.first().at(1).toInt(), 1);
    QCOMPARE(faceStrategiesOf(uid.toStdString()), std::set<int>(ids.begin(), ids.end()));
    // Without this, first() would still return the refused attempt after the next wait.
    ended.clear();
    // The refused attempt may have left messages of its own; remembering the boxes present now
    // lets the end of the test look at new ones only.
    const QList<ZNMessageBoxFlowDownWidget *> before = list->findChildren<ZNMessageBoxFlowDownWidget *>();
    QSignalSpy loaded(list, &CompareStrategyList::listLoaded);
    list->slotOperatorButtonClicked(ZNOperatorDelete, uid);
    list->confirmDialog()->shortcutEnter();
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.first().at(0).toInt(), 1);
    QVERIFY(faceStrategiesOf(uid.toStdString()).empty());
    QVERIFY(loaded.wait(10000));
    QCOMPARE(list->pageTool()->getTotalCount(), rowsBefore - 1);
    QCOMPARE(list->table()->getRowIndexByUUID(uid), -1);
    // The reload after the deletion leaves its message alone.
    const QString searched = AppLanguageTr::translate("TK_SearchFinished");
    const QString deleted = AppLanguageTr::translate("TK_DeleteSuccess");
    QStringList shown;
    for (auto *box : list->findChildren<ZNMessageBoxFlowDownWidget *>())
        if (!before.contains(box))
            shown << box->text();
    QVERIFY2(shown.contains(deleted), qPrintable(shown.join(QLatin1Char('|'))));
    QVERIFY2(!shown.contains(searched), qPrintable(shown.join(QLatin1Char('|'))));
}

// The demo's site-wide strategy names alarm-host zones and panel inputs
// too: the face list shows the strategies of face cameras alone.
void tst_AiStrategyConfig::faceListShowsFaceCamerasOnly()
{
    AiStrategyConfig page;
    showFace(page);
    FaceStrategyList *list = page.faceStrategies();
    std::set<QString> cameras;
    for (const StrategyCamera &c : StrategyCameras::faceCameras())
        cameras.insert(c.uid);
    std::set<QString> named;
    std::set<QString> others;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).forEach([&](const TelvarArchiveCompareParam &p) {
            if (p.get_strategy_type() != 1)
                return;
            // Sorts each named uid by whether it belongs to a face camera. Sets are used because
            // several strategies can name the same uid, while the list shows one row per camera;
            // that is why the total is compared with named.size().
            for (const auto &c : p.get_group_map())
                (cameras.count(QString::fromStdString(c.first)) ? named : others).insert(QString::fromStdString(c.first));
        });
    });
    // If the demo named nothing but face cameras, the checks below would pass without testing the
    // filter.
    QVERIFY(!others.empty());
    QCOMPARE(list->pageTool()->getTotalCount(), int(named.size()));
    for (const auto &entry : list->channelStrategyIds())
        QVERIFY2(cameras.count(entry.first), qPrintable(entry.first));
    for (const QString &uid : others)
        QCOMPARE(list->table()->getRowIndexByUUID(uid), -1);
}

void tst_AiStrategyConfig::checkedDeleteWithFailures()
{
    AiStrategyConfig page;
    showFace(page);
    FaceStrategyList *list = page.faceStrategies();
    QVERIFY(list->table()->getRowCount() >= 3);
    // Sets the check state in column 0 through the model, which is where getIdsSelected() finds
    // its rows.
    for (int row = 0; row < 3; ++row)
        list->table()->tableModel()->setData(list->table()->tableModel()->index(row, 0), Qt::Checked,
                                             Qt::CheckStateRole);
    QCOMPARE(list->table()->getIdsSelected().size(), 3);
    // Three checked cameras make three requests and the fault takes one of them, which gives the 2
    // successes and 1 failure expected below.
    m_fixture->sim().injectFault({"TelvarDelFaceCompareParamRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, 1});
    QSignalSpy ended(list, &CompareStrategyList::deleteEnded);
    QSignalSpy loaded(list, &CompareStrategyList::listLoaded);
    list->slot_DeleteFaceComp(false);
    list->confirmDialog()->shortcutEnter();
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.first().at(0).toInt(), 2);
    QCOMPARE(ended.first().at(1).toInt(), 1);
    // Reloaded, and the failure told as a warning with its count.
    QVERIFY(loaded.wait(10000));
    bool warned = false;
    // Kind 2 is the warning. Only the digits of the two counts are looked for, so the test holds
    // in whatever language the text is translated to.
    for (const auto &m : messages(list))
        warned = warned || (m.first == 2 && m.second.contains(QLatin1Char('1')) && m.second.contains(QLatin1Char('2')));
    QVERIFY(warned);
}

// The four values must rise, and equal neighbours fail: 37.3 against 37.3 is refused. An empty
// field counts as 0, which passes as the lowest value but not as the highest. The Fahrenheit row
// is compared as typed, because the rule takes no unit.
void tst_AiStrategyConfig::temperatureRules_data()
{
    QTest::addColumn<QStringList>("texts"); // lower, normal min, normal max, over
    QTest::addColumn<bool>("inOrder");
    QTest::newRow("in order") << QStringList{"35.0", "36.0", "37.2", "37.3"} << true;
    QTest::newRow("max equals over") << QStringList{"35.0", "36.0", "37.3", "37.3"} << false;
    QTest::newRow("lower equals min") << QStringList{"36.0", "36.0", "37.2", "37.3"} << false;
    QTest::newRow("empty lower counts as 0") << QStringList{"", "36.0", "37.2", "37.3"} << true;
    QTest::newRow("empty over counts as 0") << QStringList{"35.0", "36.0", "37.2", ""} << false;
    QTest::newRow("fahrenheit") << QStringList{"95.0", "96.8", "99.0", "99.5"} << true;
}

void tst_AiStrategyConfig::temperatureRules()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, inOrder);
    QCOMPARE(TemperatureThresholds::inOrder(texts[0], texts[1], texts[2], texts[3]), inOrder);
    // Units: shown with one decimal, read back to Celsius.
    QCOMPARE(TemperatureThresholds::displayText(37.5f, true), QStringLiteral("99.5"));
    // The second argument selects Fahrenheit: 37.5 × 9 / 5 + 32 = 99.5 above, and (99.5 − 32) × 5
    // / 9 = 37.5 on the way back. With false the number passes through unconverted.
    QCOMPARE(TemperatureThresholds::displayText(37.5f, false), QStringLiteral("37.5"));
    QCOMPARE(TemperatureThresholds::toCelsius(QStringLiteral("99.5"), true), 37.5f);
    QCOMPARE(TemperatureThresholds::toCelsius(QStringLiteral("36.4"), false), 36.4f);
    // The text has no spaces, so the tip has to be broken by length rather than between words: 45
    // characters give two breaks, that is three lines.
    QCOMPARE(TemperatureThresholds::wrapTip(QString(45, QLatin1Char('x'))).count(QLatin1Char('\n')), 2);
}

// Does for the temperature tab what showFace does for the list, but the signal comes from the page
// itself and its argument must say that the read succeeded.
void tst_AiStrategyConfig::showTemperature(AiStrategyConfig &page)
{
    QSignalSpy loaded(&page, &AiStrategyConfig::temperatureLoaded);
    page.setShowMode(2);
    page.show();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().at(0).toBool(), true);
}

void tst_AiStrategyConfig::applyBeforeAReadSendsNothing()
{
    // Refuses the page's one read, so it has no server values to build a save on.
    m_fixture->sim().injectFault({"TelvarGetTemperatureParamRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    AiStrategyConfig page;
    QSignalSpy loaded(&page, &AiStrategyConfig::temperatureLoaded);
    page.setShowMode(2);
    page.show();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().at(0).toBool(), false);
    QSignalSpy saved(&page, &AiStrategyConfig::temperatureSaved);
    page.findChild<QLineEdit *>(QStringLiteral("lineEditOverThreshold"))->setText(QStringLiteral("38.0"));
    page.on_pushButtonSave_clicked();
    // The count is checked without waiting: the refusal has to be reported within the click
    // itself. Together with the pending count of 0 it shows that nothing went to the server, even
    // though a threshold had been typed.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(0).toBool(), false);
    QCOMPARE(ClientRequest::pendingCount(&page), 0);
    QVERIFY(!messages(&page).isEmpty());
}

void tst_AiStrategyConfig::rangeFailureRestoresTheFields()
{
    AiStrategyConfig page;
    showTemperature(page);
    auto *over = page.findChild<QLineEdit *>(QStringLiteral("lineEditOverThreshold"));
    auto *max = page.findChild<QLineEdit *>(QStringLiteral("lineEditMax"));
    const QString loadedOver = over->text();
    const QString loadedMax = max->text();
    // Makes the over threshold equal to the normal maximum, the smallest breach of the strict
    // order. Both loaded texts were kept beforehand, because the page is expected to put them
    // back.
    over->setText(max->text());
    QSignalSpy saved(&page, &AiStrategyConfig::temperatureSaved);
    page.on_pushButtonSave_clicked();
    QCOMPARE(saved.count(), 1);
    QVERIFY(page.rangeDialog()->isVisible());
    QCOMPARE(over->text(), loadedOver);
    QCOMPARE(max->text(), loadedMax);
    QCOMPARE(ClientRequest::pendingCount(&page), 0);
    page.rangeDialog()->shortcutClose();
}

void tst_AiStrategyConfig::savesInFahrenheit()
{
    AppConfigTemperatureUnit unit;
    unit.TemperatureUnit = 1;
    // Set before the page is built, so the very first load already shows Fahrenheit.
    AppConfigHelper::instance()->setTemperatureUnitConfig(unit);
    AiStrategyConfig page;
    showTemperature(page);
    auto *lower = page.findChild<QLineEdit *>(QStringLiteral("lineEditLowerThreshold"));
    auto *over = page.findChild<QLineEdit *>(QStringLiteral("lineEditOverThreshold"));
    // The demo's 35.0 °C shown as 95.0 °F.
    QCOMPARE(lower->text(), QStringLiteral("95.0"));
    // 99.5 °F is 37.5 °C. The lower field is left alone and so tests the round trip: 35.0 is shown
    // as 95.0 and must be stored as 35.0 again.
    over->setText(QStringLiteral("99.5"));
    page.findChild<QLineEdit *>(QStringLiteral("lineEditAlarmInterval"))->setText(QStringLiteral("20"));
    QSignalSpy saved(&page, &AiStrategyConfig::temperatureSaved);
    page.on_pushButtonSave_clicked();
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toBool(), true);
    // The server keeps Celsius.
    const int handle = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(handle >= 1);
    TelvarGetTemperatureParamRequestMessage get;
    TelvarGetTemperatureParamResponseMessage got;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, get, got), 0);
    QCOMPARE(got.get_over_threshold(), 37.5f);
    QCOMPARE(got.get_lower_threshold(), 35.0f);
    QCOMPARE(got.get_alarm_interval(), 20);
}

// The row's own delete button, the question's OK: the reload after it says
// nothing, so the deletion's message is the only one shown.
void tst_AiStrategyConfig::aDeleteTellsItsOutcomeAlone()
{
    AiStrategyConfig page;
    page.resize(1200, 700);
    showFace(page);
    FaceStrategyList *list = page.faceStrategies();
    QVERIFY(list->table()->getRowCount() >= 1);
    // Taken before the deletion, because row 0 may belong to another camera afterwards.
    const QString uid = list->table()->tableModel()->keyOfRow(0);
    QVERIFY(!uid.isEmpty());
    const auto before = list->findChildren<ZNMessageBoxFlowDownWidget *>();
    QSignalSpy ended(list, &CompareStrategyList::deleteEnded);
    QSignalSpy loaded(list, &CompareStrategyList::listLoaded);
    QVERIFY(KelvaneTest::clickRowButton(list->table(), 0, ZNOperatorDelete));
    QVERIFY(KelvaneTest::confirmDialog(list->confirmDialog()));
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.first().at(0).toInt(), 1);
    // The messages are collected only after the reload; looked at earlier, one that the reload
    // added would be missed.
    QVERIFY(loaded.wait(10000));
    QCOMPARE(list->table()->getRowIndexByUUID(uid), -1);
    QList<QPair<int, QString>> shown;
    for (auto *box : list->findChildren<ZNMessageBoxFlowDownWidget *>())
        if (!before.contains(box))
            shown << qMakePair(box->property("kind").toInt(), box->text());
    // The whole list is compared, so any second message fails the test, whatever its text. Kind 1
    // is the success message.
    QCOMPARE(shown, (QList<QPair<int, QString>>{qMakePair(1, AppLanguageTr::translate("TK_DeleteSuccess"))}));
}

// A camera's delete that the server answers late: the busy indicator covers
// the list meanwhile, and neither the row's buttons nor Add nor Delete start
// anything; the list is given back when the deletion has ended.
void tst_AiStrategyConfig::aDeleteRunsUnderTheIndicator()
{
    AiStrategyConfig page;
    page.resize(1200, 700);
    showFace(page);
    FaceStrategyList *list = page.faceStrategies();
    QVERIFY(list->table()->getRowCount() >= 2);
    auto *busy = list->findChild<ZNLoaddingWidget *>();
    QVERIFY(busy && !busy->isVisible());
    // The late answer opens the window in which the checks down to ended.wait() have to run. It
    // applies to one request only.
    m_fixture->sim().injectFault({"TelvarDelFaceCompareParamRequestMessage", SimFault::Delay, 1500, 1});
    QSignalSpy ended(list, &CompareStrategyList::deleteEnded);
    QSignalSpy loaded(list, &CompareStrategyList::listLoaded);
    QVERIFY(KelvaneTest::clickRowButton(list->table(), 0, ZNOperatorDelete));
    QVERIFY(KelvaneTest::confirmDialog(list->confirmDialog()));
    QTRY_VERIFY(busy->isVisible());
    // geometry() is in the parent's coordinates, so equality with rect() means that the indicator
    // covers the entire list.
    QCOMPARE(busy->geometry(), list->rect());
    // A true result says only that the button was clicked; the line after each click shows that it
    // had no effect.
    QVERIFY(KelvaneTest::clickRowButton(list->table(), 1, ZNOperatorDelete));
    QVERIFY(!list->confirmDialog()->isVisible());
    QVERIFY(KelvaneTest::clickRowButton(list->table(), 1, ZNOperatorEdit));
    QVERIFY(!list->editor());
    QVERIFY(KelvaneTest::clickButton(list, "pushButtonAdd"));
    QVERIFY(!list->editor());
    QVERIFY(ended.wait(10000));
    // Still one, so the click on the second row did not start another deletion.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().at(0).toInt(), 1);
    QVERIFY(loaded.wait(10000));
    QVERIFY(!busy->isVisible());
    // The same Add button works again once the indicator is hidden, which proves that the
    // indicator was what held it back before.
    QVERIFY(KelvaneTest::clickButton(list, "pushButtonAdd"));
    QTRY_VERIFY(list->editor());
    list->slot_CloseEditor();
}

// Supplies main() with the application object that widgets need. The generated .moc is included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(tst_AiStrategyConfig)
#include "tst_aistrategyconfig.moc"
