// The thermal tab against the real simulator (the demo's "Office Roof
// Thermal", which does not turn, and "Car Park Thermal Dome", which turns
// and measures by preset): the reading chain and its failures, stale
// answers, the writes and their log entry, the PTZ pop-up's commands,
// presets and the PTZ privilege, and the live player steering a camera.

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/device/znptzctrlmanager.h"
#include "thermal/thermallogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/playerptzcontrol.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "thermal/configtab/infraredthermalconfigwidget.h"
#include "thermal/configtab/ptzpopupwidget.h"
#include "thermal/configtab/thermalareaconfigurewiget.h"
#include "thermal/configtab/thermalparameterwidget.h"
#include "thermal/configtab/thermalvideowin.h"
#include "thermal/configtab/znthermaltableview.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"
#include "message/linkagemessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/linkage.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTableWidget>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>

#include <memory>

namespace {

// The account that ptzNeedsThePrivilege adds to the simulator and then signs in with. Both steps
// take the name and password from here, so the two cannot drift apart.
constexpr char kWatcher[] = "watcher";
constexpr char kWatcherPassword[] = "Watch-2026-Kv";

// Collects the text of each message box that exists, hidden ones included, since allWidgets() does
// not ask for visibility. That list has no fixed order, so callers use contains() or filter(), and
// take first() only once they know there is a single box.
QStringList shownMessages()
{
    QStringList out;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<ZNMessageBoxFlowDownWidget *>(w))
            out << box->text();
    }
    return out;
}

// Deletes the boxes at once rather than with deleteLater(), so a shownMessages() call right after
// it finds none. allWidgets() returns a list of its own, which the deletions do not change; this
// relies on no box being the child of another.
void dropMessages()
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (qobject_cast<ZNMessageBoxFlowDownWidget *>(w))
            delete w;
    }
}

// Looks through all levels below the widget by object name. The result is null when the name is
// missing or belongs to another type, and most callers use it unchecked, so a renamed control in
// the tab stops the test program instead of failing one comparison.
template<class T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

} // namespace

// One simulator serves the whole run, while each test and each data row gets a fresh tab. What a
// test writes therefore stays for the later ones: PTZ moves pile up, log entries add up, and
// areasDrawnSurviveAReopen leaves three points where it first expects four. For that reason the
// tests compare moves and log entries with a count taken beforehand. Faults and message boxes are
// the state that cleanup() wipes between tests.
class tst_ThermalTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void readsInOrder();
    void chainStopsAtAFailure_data();
    void chainStopsAtAFailure();
    void staleAnswerIsDropped();
    void parameterWriteAndRefusal();
    void refusalStandsUnderItsField_data();
    void refusalStandsUnderItsField();
    void areasDrawnSurviveAReopen();
    void areaCellsShowTheirWholeText();
    void refusedAreaKeepsTheDrawing();
    void writeDoesNotWait_data();
    void writeDoesNotWait();
    void ptzButtonsSendStartAndStop_data();
    void ptzButtonsSendStartAndStop();
    void ptzSpeedAndPresets();
    void liveViewTurnsTheCamera();
    void liveViewDropsALeftCamerasAbility();
    void ptzNeedsThePrivilege();
    void ptzAbilityDoesNotWait();

private:
    TelvarChannel *channelOf(const char *deviceName) const;
    bool load(const char *deviceName, int section);
    std::vector<SimPtzMove> moves(int channelId);
    bool heldAbilitiesAnswered(const TelvarChannel &channel, int delayMs);
    int logCount(int type);

    // Held by pointer so that cleanupTestCase can shut the simulator down at a set moment, after
    // the last tab is gone.
    std::unique_ptr<SimFixture> m_fixture;
    // Owned by the test object. A test that reopens the tab deletes it and calls init() straight
    // away; nothing may return between the two, or cleanup() would delete the same pointer again.
    InfraredThermalConfigWidget *m_tab = nullptr;
    // The session handle of the first sign-in, used to count log entries and to add a user. The
    // later signIn() calls do not refresh it.
    int m_handle = 0;
};

void tst_ThermalTab::initTestCase()
{
    // The environment is set up before the fixture starts anything.
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_handle = m_fixture->startSignedIn();
    // A failure here makes QtTest skip every test function, so the tests themselves need not check
    // that the simulator runs.
    QVERIFY2(m_handle > 0, qPrintable(m_fixture->error()));
}

void tst_ThermalTab::init()
{
    // The tab is really shown, at a fixed size: isVisible() is false for any child of a hidden
    // window, and the tests on refusals, cell widths and the pop-up's corner need a laid-out form.
    m_tab = new InfraredThermalConfigWidget;
    m_tab->resize(1200, 700);
    m_tab->show();
}

void tst_ThermalTab::cleanup()
{
    // QtTest calls this after a failed test too. The tab goes first, so that it asks nothing more;
    // then the faults, since one left unused would strike the next test's request; the boxes come
    // last, which also catches any that appeared on the way.
    delete m_tab;
    m_tab = nullptr;
    m_fixture->sim().clearFaults();
    dropMessages();
}

void tst_ThermalTab::cleanupTestCase()
{
    m_fixture.reset();
}

// Takes the first device of that name and its first channel. The result is null when there is no
// such device or it has no channel. The pointer comes from the session's device data, so look the
// channel up again after another sign-in, as ptzNeedsThePrivilege does.
TelvarChannel *tst_ThermalTab::channelOf(const char *deviceName) const
{
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() != deviceName)
            continue;
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(d.get_id(), channels);
        // The vector is local, so a pointer to its front element would dangle on return. Only the
        // id is taken from it, and the lasting object is fetched by that id.
        return channels.empty() ? nullptr : SessionDevices::getChannelById(channels.front().get_id());
    }
    return nullptr;
}

// Puts the tab on a section, gives it the device's channel and waits until the newest loaded
// signal reports success. A failed read does not end the wait, because a good one may follow it;
// without any, the result is false after 20 seconds, as it is at once for an unknown device.
bool tst_ThermalTab::load(const char *deviceName, int section)
{
    TelvarChannel *channel = channelOf(deviceName);
    if (!channel)
        return false;
    // The spy stands before the section change, so that no early answer is missed.
    QSignalSpy loaded(m_tab, &InfraredThermalConfigWidget::loaded);
    child<QListWidget>(m_tab, "listWidget")->setCurrentRow(section);
    m_tab->updateConfigParm(channel);
    // The section change reads too: the last answer decides.
    if (!KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && loaded.last().at(0).toBool(); }, 20000))
        return false;
    return true;
}

// Copies the moves recorded for the channel while runTables has the tables at hand, so the result
// stays valid afterwards. A channel with no PTZ state yet gives an empty list, which callers must
// check before using back().
std::vector<SimPtzMove> tst_ThermalTab::moves(int channelId)
{
    std::vector<SimPtzMove> out;
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const SimPtzState *s = store.table<SimPtzState>(simcollection::kPtzState).find(channelId))
            out = s->get_moves();
    });
    return out;
}

// An ability asked now and held delayMs, as the ones asked before were:
// once it has come back, so have they, and what they posted is delivered.
bool tst_ThermalTab::heldAbilitiesAnswered(const TelvarChannel &channel, int delayMs)
{
    // The delay must equal the one given to the earlier request. Say that one was sent at 0 ms and
    // held 1500: this one, sent at 300, is due at 1800, so its arrival shows that the earlier
    // answer is in as well. That is more exact than sleeping for a guessed time.
    m_fixture->sim().injectFault({"TelvarPTZAbilityRequestMessage", SimFault::Delay, delayMs, 1});
    // The probe steers nothing. It carries the three ids from which fillPTZAbilityRequest builds
    // the request.
    ZNPTZCtrlManager probe;
    probe.setChannelUId(channel.get_channel_uid());
    probe.setDmid(channel.get_device_id());
    probe.setChannelId(channel.get_id());
    TelvarPTZAbilityRequestMessage request;
    DAXClientDeviceParamManager::fillPTZAbilityRequest(probe, request);
    QObject context;
    bool answered = false;
    // The error code is ignored: any answer will do, since only the moment of its arrival counts.
    ClientRequest::sendRaw(request, &context, [&answered](int, TelvarResponseMessage *) { answered = true; });
    const bool came = KelvaneTest::waitUntil([&answered] { return answered; }, 10000);
    // Without this, a caller's check that nothing changed could pass merely because an event from
    // the stale answer still sat in the queue.
    QCoreApplication::sendPostedEvents();
    return came;
}

// The number includes entries made by earlier tests, so it means something only against an earlier
// reading.
int tst_ThermalTab::logCount(int type)
{
    return KelvaneTest::operationLogCount(m_handle, type);
}

void tst_ThermalTab::readsInOrder()
{
    // The dome turns and keeps presets: the preset measure mode is offered.
    QVERIFY(load("Car Park Thermal Dome", 0));
    ThermalParameterWidget *form = m_tab->parameterWidget();
    // Two modes for the dome against one for the roof camera further down: the difference comes
    // from the PTZ ability, the first answer in the reading chain.
    QCOMPARE(child<QComboBox>(form, "MeasureModeBox")->count(), 2);
    QCOMPARE(child<QComboBox>(form, "MeasureModeBox")->currentData().toInt(), 1);
    QCOMPARE(child<QComboBox>(form, "TempRangeComboBox")->count(), 3);
    QCOMPARE(child<QLineEdit>(form, "AmbientTemperatureEdit")->text(), QStringLiteral("25.00"));
    // The roof camera does not turn.
    delete m_tab;
    // init() is called by hand for a second tab, so that the roof camera's single mode cannot be
    // confused with what the dome left in the form. cleanup() deletes this one as usual.
    init();
    QVERIFY(load("Office Roof Thermal", 0));
    QCOMPARE(child<QComboBox>(m_tab->parameterWidget(), "MeasureModeBox")->count(), 1);
    // A channel whose device is not known sends nothing.
    TelvarChannel stray;
    stray.id = 999999;
    stray.device_id = 999999;
    // The handle changes with each request, so an unchanged value proves that nothing was sent.
    // Waiting for a signal that never comes would prove less and take longer.
    const quint64 before = m_tab->requestHandle();
    m_tab->updateConfigParm(&stray);
    QCOMPARE(m_tab->requestHandle(), before);
}

// The expected counts show how far the chain got: PTZ ability, then thermal ability, then base
// parameters. A form without answers has one measure mode and no temperature range. The first
// answer brings the modes to 2, the second the ranges to 3. With the second refused the row
// therefore expects 2 and 0, and with the third dropped 2 and 3.
void tst_ThermalTab::chainStopsAtAFailure_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("kind");
    // What was answered before the failure.
    QTest::addColumn<int>("measureModes");
    QTest::addColumn<int>("ranges");
    QTest::newRow("PTZ capability refused") << QByteArray("TelvarPTZAbilityRequestMessage") << int(SimFault::ErrorCode)
                                            << 1 << 0;
    QTest::newRow("ability refused") << QByteArray("TelvarGetThermalAbilityRequestMessage")
                                     << int(SimFault::ErrorCode) << 2 << 0;
    QTest::newRow("parameters dropped") << QByteArray("TelvarGetThermalBaseParamRequestMessage")
                                        << int(SimFault::DropReply) << 2 << 3;
}

void tst_ThermalTab::chainStopsAtAFailure()
{
    QFETCH(QByteArray, op);
    QFETCH(int, kind);
    QFETCH(int, measureModes);
    QFETCH(int, ranges);
    SimFault fault;
    fault.op = op;
    fault.kind = SimFault::Kind(kind);
    fault.value = TelvarError::Unsupported;
    m_fixture->sim().injectFault(fault);
    // wait() reports only a signal that arrives while it runs. This works because the answer comes
    // through the event loop and not inside updateConfigParm.
    QSignalSpy loaded(m_tab, &InfraredThermalConfigWidget::loaded);
    m_tab->updateConfigParm(channelOf("Car Park Thermal Dome"));
    // A dropped answer ends after the library's wait (6 s).
    QVERIFY(loaded.wait(15000));
    QCOMPARE(loaded.first().at(0).toBool(), false);
    // A dropped reply carries no error code, so its message is the timeout text; a refused one
    // shows the text that belongs to the code.
    const QString expected = kind == SimFault::DropReply ? AppLanguageTr::translate("TK_SDKTimeout")
                                                         : DAXErrorCodeTranslator::getErrorString(TelvarError::Unsupported);
    QVERIFY2(shownMessages().contains(expected), qPrintable(shownMessages().join(QLatin1Char('|'))));
    ThermalParameterWidget *form = m_tab->parameterWidget();
    QCOMPARE(child<QComboBox>(form, "MeasureModeBox")->count(), measureModes);
    QCOMPARE(child<QComboBox>(form, "TempRangeComboBox")->count(), ranges);
    // Nothing further was asked, so the form never filled.
    QVERIFY(child<QLineEdit>(form, "AmbientTemperatureEdit")->text().isEmpty());
}

// The dome's PTZ ability is held for 1500 ms while the user moves on to the areas. The areas load
// at once, and the ability that arrives afterwards must neither continue the old chain nor touch
// the form.
void tst_ThermalTab::staleAnswerIsDropped()
{
    SimFault late;
    late.op = "TelvarPTZAbilityRequestMessage";
    late.kind = SimFault::Delay;
    late.value = 1500;
    m_fixture->sim().injectFault(late);
    QSignalSpy loaded(m_tab, &InfraredThermalConfigWidget::loaded);
    m_tab->updateConfigParm(channelOf("Car Park Thermal Dome"));
    const quint64 capability = m_tab->requestHandle();
    child<QListWidget>(m_tab, "listWidget")->setCurrentRow(1);
    // Makes sure that the section change really sent a request of its own. Otherwise the ability
    // would still be the current request and not a stale one.
    QVERIFY(m_tab->requestHandle() != capability);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().at(0).toBool(), true);
    const quint64 areas = m_tab->requestHandle();
    // Nothing follows the late answer once it has come.
    QVERIFY(heldAbilitiesAnswered(*channelOf("Car Park Thermal Dome"), late.value));
    // An accepted late answer would have asked for the thermal ability next, and the handle would
    // have moved on.
    QCOMPARE(m_tab->requestHandle(), areas);
    QCOMPARE(loaded.count(), 1);
    // Still the single mode of an unanswered form; the dome's ability, had it been applied, would
    // have made it two.
    QCOMPARE(child<QComboBox>(m_tab->parameterWidget(), "MeasureModeBox")->count(), 1);
}

void tst_ThermalTab::parameterWriteAndRefusal()
{
    QVERIFY(load("Office Roof Thermal", 0));
    ThermalParameterWidget *form = m_tab->parameterWidget();
    // Taken before the write, as the log may already hold entries of this kind.
    const int logs = logCount(LogKind::SetThermal);
    child<QLineEdit>(form, "AmbientTemperatureEdit")->setText(QStringLiteral("26.50"));
    QSignalSpy applied(m_tab, &InfraredThermalConfigWidget::applied);
    m_tab->applyChange(0, -99999);
    QTRY_COMPARE_WITH_TIMEOUT(applied.count(), 1, 10000);
    QCOMPARE(applied.first().at(0).toBool(), true);
    // The log entry is waited for separately, because the applied signal alone does not say that
    // the entry can be read already.
    QTRY_COMPARE_WITH_TIMEOUT(logCount(LogKind::SetThermal), logs + 1, 10000);
    // A reopened tab reads what was written.
    delete m_tab;
    init();
    QVERIFY(load("Office Roof Thermal", 0));
    form = m_tab->parameterWidget();
    // The new tab has no memory of the old form, so this text can only have come back from the
    // simulator.
    QCOMPARE(child<QLineEdit>(form, "AmbientTemperatureEdit")->text(), QStringLiteral("26.50"));
    // A field that is no number: nothing is sent, the form keeps the text.
    child<QLineEdit>(form, "AmbientTemperatureEdit")->setText(QStringLiteral("warm"));
    // A second spy is needed, for the first one watched the tab that has been deleted. The refusal
    // is decided inside applyChange itself, so first() may be read without waiting.
    QSignalSpy refused(m_tab, &InfraredThermalConfigWidget::applied);
    m_tab->applyChange(0, -99999);
    QCOMPARE(refused.first().at(0).toBool(), false);
    QCOMPARE(child<QLineEdit>(form, "AmbientTemperatureEdit")->text(), QStringLiteral("warm"));
    // Still one more than at the start: the good write was logged and the refused one left no
    // entry.
    QCOMPARE(logCount(LogKind::SetThermal), logs + 1);
}

// The reason is a piece that the refusal must contain, not the whole text. For the interval it is
// the number 1800, so the message has to state the limit and not just say that 0 is wrong.
void tst_ThermalTab::refusalStandsUnderItsField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a number") << QByteArray("AmbientTemperatureEdit") << QStringLiteral("warm")
                                  << AppLanguageTr::translate("TK_ThermalNotNumber");
    QTest::newRow("an empty inside temperature") << QByteArray("IntraTemperatureEdit") << QString()
                                                  << AppLanguageTr::translate("TK_Empty");
    QTest::newRow("an interval out of range") << QByteArray("RegionAlarmIntervalEdit") << QStringLiteral("0")
                                              << QStringLiteral("1800");
}

// A refused value says why under its own field, and the message says it
// too: not a bare "Failed". Typing again takes the reason away.
void tst_ThermalTab::refusalStandsUnderItsField()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QVERIFY(load("Office Roof Thermal", 0));
    ThermalParameterWidget *form = m_tab->parameterWidget();
    auto *edit = child<QLineEdit>(form, field.constData());
    QVERIFY(edit);
    // The text is entered with key events because setText() does not emit textEdited(), and a
    // user's typing does. For the row with an empty text the Backspace alone does the work, and
    // keyClicks adds nothing.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    // Clears the boxes left from loading, so that the count of exactly one further down belongs to
    // this Apply.
    dropMessages();
    QSignalSpy applied(m_tab, &InfraredThermalConfigWidget::applied);
    m_tab->applyChange(0, -99999);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.first().at(0).toBool(), false);
    // Together with the signal that has already come, this shows that the form refused the value
    // itself and no request is under way.
    QCOMPARE(ClientRequest::pendingCount(m_tab), 0);
    // The label is found by the field's name with "Refusal" added, such as
    // AmbientTemperatureEditRefusal. A field renamed without its label breaks this lookup.
    auto *refusal = child<QLabel>(form, QByteArray(field + "Refusal").constData());
    QVERIFY(refusal);
    QVERIFY(refusal->isVisible());
    QVERIFY2(refusal->text().contains(reason), qPrintable(refusal->text()));
    // Under its field, not somewhere else on the form.
    const QRect fieldAt(edit->mapTo(form, QPoint()), edit->size());
    const QRect refusalAt(refusal->mapTo(form, QPoint()), refusal->size());
    // QRect::bottom() is top plus height minus one. A field at 100 with a height of 24 has its
    // bottom at 123, and a label directly below it starts at 124, a gap of 1. Up to 19 is
    // accepted, which leaves room for the layout's spacing.
    QVERIFY(refusalAt.top() >= fieldAt.bottom() && refusalAt.top() - fieldAt.bottom() < 20);
    QCOMPARE(refusalAt.left(), fieldAt.left());
    QCOMPARE(edit->text(), typed);
    const QStringList messages = shownMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first() != AppLanguageTr::translate("TK_Fail") && messages.first().contains(reason),
             qPrintable(messages.first()));
    // Typing again: the reason goes until the next Apply.
    edit->setFocus();
    // In the first row the text is now "warm5", still no number. The reason therefore goes because
    // the user typed, not because the value became valid.
    QTest::keyClicks(edit, QStringLiteral("5"));
    QVERIFY(!refusal->isVisible());
}

void tst_ThermalTab::areasDrawnSurviveAReopen()
{
    QVERIFY(load("Office Roof Thermal", 1));
    ThermalAreaConfigureWiget *areas = m_tab->areaWidget();
    QTableWidget *table = areas->table()->tableWidget();
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->item(1, ThermalAreaConfigureWiget::ColName)->text(), QStringLiteral("Roof vent"));
    // Selecting the row is what brings its outline into the video window. The outline set below
    // likewise belongs to the selected row.
    table->selectRow(1);
    // The stored outline is drawn for the row.
    std::vector<QPolygonF> drawn;
    m_tab->videoWindow()->getTargetArea(drawn);
    QCOMPARE(int(drawn.size()), 1);
    QCOMPARE(drawn.front().size(), 4);
    // Three corners instead of the stored four, with fractions chosen to tell cutting off from
    // rounding: 600.6 must come back as 600, where rounding would give 601, and 640.7 as 640.
    std::vector<QPolygonF> outline{QPolygonF({QPointF(600.6, 200.2), QPointF(1000.9, 220.5), QPointF(800.1, 640.7)})};
    m_tab->videoWindow()->setTargetArea(outline);
    QSignalSpy applied(m_tab, &InfraredThermalConfigWidget::applied);
    m_tab->applyChange(0, -99999);
    QTRY_COMPARE_WITH_TIMEOUT(applied.count(), 1, 10000);
    QCOMPARE(applied.first().at(0).toBool(), true);
    delete m_tab;
    init();
    QVERIFY(load("Office Roof Thermal", 1));
    // Read from the areas the new tab loaded and not from the drawing, so it is the stored value
    // that is checked.
    const TelvarThermalArea &vent = m_tab->areaWidget()->loadedAreas().at(1);
    QCOMPARE(int(vent.get_points().size()), 3);
    QCOMPARE(vent.get_points()[0].get_x(), 600);
    QCOMPARE(vent.get_points()[2].get_y(), 640);
}

// Every title, name and choice of the area table shows whole: the columns
// are at least as wide as what they hold, and a narrow page scrolls.
void tst_ThermalTab::areaCellsShowTheirWholeText()
{
    QVERIFY(load("Office Roof Thermal", 1));
    QTableWidget *table = m_tab->areaWidget()->table()->tableWidget();
    QVERIFY(table->rowCount() > 0);
    // The header has its own font metrics, because its font need not be the one used in the cells.
    const QFontMetrics header = table->horizontalHeader()->fontMetrics();
    for (int c = 0; c < table->columnCount(); ++c) {
        const QString title = table->horizontalHeaderItem(c)->text();
        QVERIFY2(table->columnWidth(c) >= header.horizontalAdvance(title), qPrintable(title));
        for (int r = 0; r < table->rowCount(); ++r) {
            // A choice is measured by its size hint, which counts the frame and the arrow besides
            // the text. Plain items are measured by their text alone, and a cell with neither is
            // passed over.
            if (auto *box = qobject_cast<QComboBox *>(table->cellWidget(r, c)))
                QVERIFY2(table->columnWidth(c) >= box->sizeHint().width(), qPrintable(box->currentText()));
            else if (const QTableWidgetItem *item = table->item(r, c))
                QVERIFY2(table->columnWidth(c) >= table->fontMetrics().horizontalAdvance(item->text()),
                         qPrintable(item->text()));
        }
    }
    // An empty name would pass any width check, so this confirms that the table held real text.
    QCOMPARE(table->item(0, ThermalAreaConfigureWiget::ColName)->text(), QStringLiteral("Full picture"));
}

void tst_ThermalTab::refusedAreaKeepsTheDrawing()
{
    QVERIFY(load("Office Roof Thermal", 1));
    QTableWidget *table = m_tab->areaWidget()->table()->tableWidget();
    table->selectRow(2);
    // Takes away the outline of the selected third row, which leaves that row with no area to
    // send.
    m_tab->videoWindow()->clearDraw(true);
    QSignalSpy applied(m_tab, &InfraredThermalConfigWidget::applied);
    m_tab->applyChange(0, -99999);
    QCOMPARE(applied.first().at(0).toBool(), false);
    // The message names the row.
    const QString expected = AppLanguageTr::translate("TK_NoteDrawTempArea");
    QTRY_VERIFY(!shownMessages().filter(expected).isEmpty());
    // Rows are counted from 1 in the message, so index 2 appears as 3.
    QVERIFY(!shownMessages().filter(QStringLiteral("3")).isEmpty());
    // "1e" begins an exponent but is no complete number, and the two points set below enclose no
    // area. The Apply has to fail, and both the half-typed text and the unfinished line must stay
    // for the user to correct.
    table->item(2, ThermalAreaConfigureWiget::ColAlarm)->setText(QStringLiteral("1e"));
    std::vector<QPolygonF> line{QPolygonF(QVector<QPointF>{QPointF(10, 10), QPointF(20, 20)})};
    m_tab->videoWindow()->setTargetArea(line);
    m_tab->applyChange(0, -99999);
    QCOMPARE(applied.last().at(0).toBool(), false);
    std::vector<QPolygonF> kept;
    m_tab->videoWindow()->getTargetArea(kept);
    QCOMPARE(int(kept.size()), 1);
    QCOMPARE(table->item(2, ThermalAreaConfigureWiget::ColAlarm)->text(), QStringLiteral("1e"));
}

// The operation must be the one that the section writes with. A fault on the other one would never
// strike, and the write would neither be late nor refused.
void tst_ThermalTab::writeDoesNotWait_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QByteArray>("op");
    QTest::newRow("base parameters") << 0 << QByteArray("TelvarSetThermalBaseParamRequestMessage");
    QTest::newRow("areas") << 1 << QByteArray("TelvarSetThermalAreaInfoRequestMessage");
}

// Late: Apply returns at once, a second Apply sends nothing, the answer
// tells. Refused: the failure with the server's text, and Apply writes again.
void tst_ThermalTab::writeDoesNotWait()
{
    QFETCH(int, section);
    QFETCH(QByteArray, op);
    QVERIFY(load("Office Roof Thermal", section));
    dropMessages();
    QSignalSpy applied(m_tab, &InfraredThermalConfigWidget::applied);
    // The 400 ms keep the first write unanswered while the second Apply and the checks after it
    // run.
    m_fixture->sim().injectFault({op, SimFault::Delay, 400, 1});
    m_tab->applyChange(0, -99999);
    QCOMPARE(ClientRequest::pendingCount(m_tab), 1);
    m_tab->applyChange(0, -99999);
    // A second request would have made this 2.
    QCOMPARE(ClientRequest::pendingCount(m_tab), 1);
    QVERIFY(applied.isEmpty());
    QVERIFY(shownMessages().isEmpty());
    QVERIFY(applied.wait(10000));
    QCOMPARE(applied.first().at(0).toBool(), true);
    // The whole list is compared, so an extra message from the second Apply would fail here too.
    QCOMPARE(shownMessages(), QStringList{AppLanguageTr::translate("TK_ModifySuccess")});

    dropMessages();
    m_fixture->sim().injectFault({op, SimFault::ErrorCode, -12, 1});
    m_tab->applyChange(0, -99999);
    QVERIFY(applied.wait(10000));
    QCOMPARE(applied.last().at(0).toBool(), false);
    QCOMPARE(shownMessages(), QStringList{AppLanguageTr::translate("TK_Fail") + ClientRequestError(-12).text()});
    m_tab->applyChange(0, -99999);
    // A pending write blocks the next one, so this shows that the refusal has lifted the block.
    QCOMPARE(ClientRequest::pendingCount(m_tab), 1);
    // Waits for the answer, so that cleanup() does not delete the tab with a request still open.
    // The result itself is not compared.
    QVERIFY(applied.wait(10000));
}

// Each row lists the moves that one press and release must leave, in order. The zoom and focus
// buttons give a start and its stop; north is a single command, so its list has one entry and the
// test expects the count to grow by 1.
void tst_ThermalTab::ptzButtonsSendStartAndStop_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QVector<int>>("actions");
    QTest::newRow("amplifier") << "pushButtonAmplifier" << QVector<int>{PtzZoomIn, PtzZoomInStop};
    QTest::newRow("shrink") << "pushButtonShrink" << QVector<int>{PtzZoomOut, PtzZoomOutStop};
    QTest::newRow("perifocus") << "pushButtonPerifocus" << QVector<int>{PtzFocusNear, PtzFocusNearStop};
    QTest::newRow("afocal") << "pushButtonAfocal" << QVector<int>{PtzFocusFar, PtzFocusFarStop};
    QTest::newRow("focus") << "pushButtonFocus" << QVector<int>{PtzAutoFocus, PtzAutoFocusStop};
    QTest::newRow("north, no stop") << "pushButtonNorth" << QVector<int>{PtzNorth};
}

void tst_ThermalTab::ptzButtonsSendStartAndStop()
{
    QFETCH(QString, button);
    QFETCH(QVector<int>, actions);
    QVERIFY(load("Car Park Thermal Dome", 1));
    m_tab->findChild<QPushButton *>(QStringLiteral("PTZButton"))->click();
    PTZPopupWidget *popup = m_tab->ptzPopup();
    QVERIFY(popup);
    QCOMPARE(popup->parentWidget(), static_cast<QWidget *>(m_tab->videoWindow()));
    // Until the ability has been answered the controls are off, and a click on a disabled button
    // would send nothing.
    QTRY_VERIFY_WITH_TIMEOUT(popup->controlsEnabled(), 10000);
    const int channelId = channelOf("Car Park Thermal Dome")->get_id();
    // The speed also comes with the ability. Waiting for it means that the presses below start
    // from a settled pop-up.
    QTRY_COMPARE_WITH_TIMEOUT(popup->control().speed(), 50, 10000);
    // Earlier rows have moved the dome already, so the new moves are those from this index on.
    const size_t before = moves(channelId).size();
    QTest::mousePress(child<QPushButton>(popup, button.toLatin1().constData()), Qt::LeftButton);
    QTest::mouseRelease(child<QPushButton>(popup, button.toLatin1().constData()), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(moves(channelId).size(), before + size_t(actions.size()), 10000);
    const auto after = moves(channelId);
    for (int i = 0; i < actions.size(); ++i)
        QCOMPARE(after[before + size_t(i)].get_action(), actions[i]);
    // -1 means that no stop is still owed. A stop left over would go out later, into the next user
    // action.
    QCOMPARE(popup->pendingStop(), -1);
}

void tst_ThermalTab::ptzSpeedAndPresets()
{
    QVERIFY(load("Car Park Thermal Dome", 1));
    QVERIFY(m_tab->presetMode());
    auto *open = m_tab->findChild<QPushButton *>(QStringLiteral("PTZButton"));
    open->click();
    PTZPopupWidget *popup = m_tab->ptzPopup();
    QTRY_COMPARE_WITH_TIMEOUT(popup->presets().size(), 5, 10000);
    // Speed minimum 0: the slider falls back to 1 to 64 at 50.
    auto *slider = child<QSlider>(popup, "horizontalSlider");
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 64);
    QCOMPARE(slider->value(), 50);
    // The fifth entry carries the number 6, so a preset's place in the list is not its number. An
    // unnamed preset is labelled with the translated word and that number.
    QCOMPARE(popup->presets().at(4).second, AppLanguageTr::translate("TK_Preset") + QStringLiteral("6"));
    QVERIFY(child<QWidget>(popup, "widgetPreset")->isVisible());
    // A change of language renames the presets the camera left unnamed only.
    {
        auto *box = child<QComboBox>(popup, "comboBoxPreset");
        // The texts are gathered first and compared only after the old language is back. A failing
        // QVERIFY or QCOMPARE leaves the function at once and would otherwise leave later tests in
        // the other language.
        const QString named = box->itemText(0);
        const QString was = AppLanguageTr::language();
        AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(popup, &change);
        const QString unnamed = box->itemText(4);
        const QString expected = AppLanguageTr::translate("TK_Preset") + QStringLiteral("6");
        const QString namedThen = box->itemText(0);
        AppLanguageTr::setLanguage(was);
        QCoreApplication::sendEvent(popup, &change);
        // If both languages had the same word, the comparison below would pass without any
        // renaming.
        QVERIFY(expected != AppLanguageTr::translate("TK_Preset") + QStringLiteral("6"));
        QCOMPARE(unnamed, expected);
        QCOMPARE(namedThen, named);
        QCOMPARE(box->itemText(4), AppLanguageTr::translate("TK_Preset") + QStringLiteral("6"));
    }
    // Two presets named alike: the later one's number goes out.
    child<QComboBox>(popup, "comboBoxPreset")->setCurrentIndex(0);
    const int channelId = channelOf("Car Park Thermal Dome")->get_id();
    child<QPushButton>(popup, "pushButtonReply")->click();
    // The empty check comes first because back() on an empty vector is undefined. The action is
    // checked too, since the last recorded move may be an older one from the button tests.
    QTRY_VERIFY_WITH_TIMEOUT(!moves(channelId).empty() && moves(channelId).back().get_action() == PtzGoToPreset,
                             10000);
    QCOMPARE(moves(channelId).back().get_preset_id(), 4);
    // Opened again: the same pop-up, at the video's lower right corner.
    popup->close();
    open->click();
    QCOMPARE(m_tab->ptzPopup(), popup);
    // The pop-up is a child of the video window, so its geometry is already in the coordinates of
    // the video's rect().
    QCOMPARE(popup->geometry().bottomRight(), m_tab->videoWindow()->rect().bottomRight());
}

void tst_ThermalTab::liveViewTurnsTheCamera()
{
    const TelvarChannel *dome = channelOf("Car Park Thermal Dome");
    QVERIFY(dome);
    FormPlayer player;
    player.setMaxWndCount(1);
    player.resize(640, 360);
    player.show();
    QSignalSpy enabled(&player, &FormPlayer::setPZTEnabled);
    // The test emits the player's own signals, in place of the panel around it. The player is
    // expected to react to them by reading the camera's ability.
    Q_EMIT player.playWndVideo(1, dome->get_id(), 32, QString(), QString(), QString(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!enabled.isEmpty() && enabled.last().at(0).toBool(), 10000);
    const size_t before = moves(dome->get_id()).size();
    // Rank 10 must arrive as speed 64, the top of the range from 1 to 64.
    Q_EMIT player.setPTZSpeedRank(10);
    Q_EMIT player.controlDirection(4); // right
    // Zero means stop and does not say what to stop. After direction 4 it must become the stop for
    // right, and after the zoom the stop for zooming in, so the player has to remember what it
    // started last.
    Q_EMIT player.controlDirection(0);
    Q_EMIT player.amplifier();
    Q_EMIT player.controlDirection(0);
    QTRY_COMPARE_WITH_TIMEOUT(moves(dome->get_id()).size(), before + 4, 10000);
    const auto after = moves(dome->get_id());
    QCOMPARE(after[before].get_action(), int(PtzRight));
    QCOMPARE(after[before].get_speed(), 64);
    QCOMPARE(after[before + 1].get_action(), int(PtzRightStop));
    QCOMPARE(after[before + 2].get_action(), int(PtzZoomIn));
    QCOMPARE(after[before + 3].get_action(), int(PtzZoomInStop));
    // A camera that does not turn leaves the controls off.
    const TelvarChannel *roof = channelOf("Office Roof Thermal");
    // Drops the dome's answers, so that the wait below can only be ended by the roof camera.
    enabled.clear();
    Q_EMIT player.playWndVideo(1, roof->get_id(), 32, QString(), QString(), QString(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!enabled.isEmpty(), 10000);
    QCOMPARE(enabled.last().at(0).toBool(), false);
    player.releaseResource();
}

// The user moves from the dome to a camera that does not turn before the
// dome's ability came: the dome's late answer turns nothing on, and the
// panel's requests send nothing while the controls are off.
void tst_ThermalTab::liveViewDropsALeftCamerasAbility()
{
    const TelvarChannel *dome = channelOf("Car Park Thermal Dome");
    const TelvarChannel *roof = channelOf("Office Roof Thermal");
    QVERIFY(dome && roof);
    const QString domeUid = QString::fromStdString(dome->get_channel_uid());
    const QString roofUid = QString::fromStdString(roof->get_channel_uid());
    FormPlayer player;
    // The part of the player that holds the camera and the ability, looked up so that its state
    // can be checked directly.
    auto *ptz = player.findChild<PlayerPtzControl *>();
    QVERIFY(ptz);
    QSignalSpy enabled(&player, &FormPlayer::setPZTEnabled);
    m_fixture->sim().injectFault({"TelvarPTZAbilityRequestMessage", SimFault::Delay, 800, 1});
    // The dome's request takes the injected delay, as it is sent first; the roof camera's follows
    // at once.
    Q_EMIT player.winSelected(domeUid);
    Q_EMIT player.winSelected(roofUid);
    QCOMPARE(ptz->channelUid(), roofUid);
    // The roof camera's answer comes first and leaves the controls off.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(ptz) == 0; }, 10000));
    QVERIFY(!ptz->enabled());
    QCOMPARE(enabled.last().at(0).toBool(), false);
    // The count is kept as well as the state, since a late answer that switched the controls on
    // and off again would leave the state looking right.
    const int seen = enabled.count();
    QVERIFY(heldAbilitiesAnswered(*dome, 800));
    QVERIFY(!ptz->enabled());
    QCOMPARE(enabled.count(), seen);
    const size_t before = moves(dome->get_id()).size();
    Q_EMIT player.controlDirection(2);
    Q_EMIT player.amplifier();
    // Checked before the moves, because a command just sent would not have reached the simulator
    // yet and the unchanged count alone would prove nothing.
    QCOMPARE(ClientRequest::pendingCount(ptz), 0);
    QCOMPARE(moves(dome->get_id()).size(), before);
}

void tst_ThermalTab::ptzNeedsThePrivilege()
{
    const TelvarChannel *dome = channelOf("Car Park Thermal Dome");
    QVERIFY(dome);
    // A user of the live view with the dome's live view but not its PTZ control.
    TelvarUser u;
    u.user_name = kWatcher;
    u.user_pwd = kWatcherPassword;
    u.role_id = 2;
    u.group_id = 1;
    TelvarAddUserRequestMessage add;
    add.setUser(u);
    TelvarUserMenuPrivilege live;
    live.menu_privilege_id = FunctionLiveView;
    live.menu_privilege_order = 1;
    live.menu_privilege_type = 1;
    add.set_user_menus({live});
    add.set_channel_privileges({{dome->get_id(), {1}}});
    TelvarAddUserResponseMessage added;
    // Sent over the first user's session, so it has to happen before the watcher signs in.
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, add, added), 0);
    // Only the id is carried over the change of user. The channel is then fetched anew from the
    // watcher's own devices.
    const int domeId = dome->get_id();
    QVERIFY2(m_fixture->signIn(QString::fromLatin1(kWatcher), QString::fromLatin1(kWatcherPassword)),
             qPrintable(m_fixture->error()));
    TelvarChannel *seen = SessionDevices::getChannelById(domeId);
    QVERIFY(seen);
    // The pop-up is declared after its parent and so is destroyed before it. The other way round,
    // the parent would delete an object that lives on the stack.
    ThermalVideoWin video;
    PTZPopupWidget popup(&video);
    popup.setChannel(seen);
    // The ability comes, the controls stay off; a command is refused anyway.
    QTRY_COMPARE_WITH_TIMEOUT(popup.control().speed(), 50, 10000);
    QVERIFY(!popup.controlsEnabled());
    const size_t before = moves(domeId).size();
    // The slot is called directly, since the disabled button would not pass a click on. This
    // reaches the refusal behind the button.
    popup.slot_amplifier();
    QTRY_VERIFY_WITH_TIMEOUT(shownMessages().contains(AppLanguageTr::translate("TK_CtrlDirectionFail")), 10000);
    QCOMPARE(moves(domeId).size(), before);
    // The tests that follow need the default user back, who may turn the dome.
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

// The ability is read without waiting: the speed and the controls follow
// its answer; refused, the pop-up says why and turns the controls off.
void tst_ThermalTab::ptzAbilityDoesNotWait()
{
    TelvarChannel *dome = channelOf("Car Park Thermal Dome");
    QVERIFY(dome);
    ThermalVideoWin video;
    PTZPopupWidget popup(&video);
    m_fixture->sim().injectFault({"TelvarPTZAbilityRequestMessage", SimFault::Delay, 400, 1});
    popup.setChannel(dome);
    // The request is still open when setChannel returns, which is the proof that it did not wait.
    QCOMPARE(ClientRequest::pendingCount(&popup), 1);
    // The speed comes from the ability.
    QVERIFY(popup.control().speed() != 50);
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&popup) == 0; }, 10000));
    // Compared without polling: once no request is pending, the answer must already have been
    // applied.
    QCOMPARE(popup.control().speed(), 50);
    QVERIFY(popup.controlsEnabled());

    dropMessages();
    m_fixture->sim().injectFault({"TelvarPTZAbilityRequestMessage", SimFault::ErrorCode, -12, 1});
    // The same channel is set again on purpose: it must ask afresh, and the controls enabled by
    // the first answer must go off when the second is refused.
    popup.setChannel(dome);
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&popup) == 0; }, 10000));
    QVERIFY(!popup.controlsEnabled());
    QVERIFY(shownMessages().contains(ClientRequestError(-12).text()));
}

// Supplies main() with the QApplication that the widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_ThermalTab)
#include "tst_thermaltab.moc"
