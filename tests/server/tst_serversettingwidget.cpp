// The parameter tab against the simulator: each key's read and write rule,
// loads that start from the form's defaults, the save-time checks, the
// confirmations, interlocks and warnings.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "server/serversettingwidget.h"
#include "sim/handlers/server.h"
#include "sim/store/simtable.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

using Params = std::map<std::string, std::string>;
// QTest stores the data columns in QVariant, so the map has to be a registered metatype for
// addColumn and QFETCH. The macro gets the alias because a comma inside the template arguments
// would split its own argument list.
Q_DECLARE_METATYPE(Params)

class tst_ServerSettingWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void init();
    void cleanup();
    void readRules_data();
    void readRules();
    void eachLoadStartsFromDefaults();
    void writeRules();
    void saveTimeChecks_data();
    void saveTimeChecks();
    void sslChangeAsksFirst();
    void captureInterlocks();
    void filterTakesUnfinishedEdit();
    void algorithmWarningOncePerLife();
    void applyDoesNotWait();
    void applyFailureShowsError();

private:
    // Replaces the whole parameter map of one server, so a key left out of params counts as not
    // reported at all. serverId is the numeric key of the state table, while load() takes the uid:
    // the tests pair 1 with central-1 and 7 with cmu-branch.
    void setParams(int serverId, const Params &params);
    void load(const char *uid = "central-1");
    // Until every change sent has been answered.
    bool settled() { return KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(m_page.get()) == 0; }); }
    QStringList notices();
    Params stored(int serverId = 1);
    TelvarServer server(const char *uid);
    template<class T>
    T *child(const char *name) { return m_page->findChild<T *>(QLatin1String(name)); }

    // Declared before m_page, so that member destruction in reverse order also takes the page down
    // before the simulator.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<ServerSettingWidget> m_page;
};

// Gives every data row a fresh simulator and page, so parameters stored or faults injected by one
// row can't reach the next. The page is built only after sign-in, because its loads go over the
// signed-in session.
void tst_ServerSettingWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->signIn());
    m_page.reset(new ServerSettingWidget(nullptr));
    // Even with no delay the load is still deferred to the event loop, so load() has to wait for
    // it.
    m_page->setLoadDelay(0);
    // The tests ask dialogs and notices for isVisible(), and Qt never reports a child as visible
    // while its parent is hidden.
    m_page->show();
}

void tst_ServerSettingWidget::cleanup()
{
    // The page goes first because it may still own requests to the simulator that the fixture is
    // about to stop.
    m_page.reset();
    m_fixture.reset();
}

void tst_ServerSettingWidget::setParams(int serverId, const Params &params)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &states = store.table<SimServerState>(simcollection::kServerState);
        // The row is copied, changed and handed back through update(), which keeps its other
        // fields. The id must exist in the table, since the result of find() is dereferenced
        // directly.
        SimServerState st = *states.find(serverId);
        st.params = params;
        states.update(st);
    });
}

// Reads what the simulator holds, not what the form shows, so a test can tell a sent change from
// one that was only typed. Callers use at() on the result, which throws when the key was never
// stored.
Params tst_ServerSettingWidget::stored(int serverId)
{
    Params params;
    m_fixture->sim().runTables([&](SimTables &store) {
        params = store.table<SimServerState>(simcollection::kServerState).find(serverId)->get_params();
    });
    return params;
}

TelvarServer tst_ServerSettingWidget::server(const char *uid)
{
    TelvarServer record;
    m_fixture->sim().runTables([&](SimTables &store) {
        // Comparing the uid with a char pointer compares the text, since the getter gives a
        // std::string. The uid must belong to a demo server because the match is dereferenced.
        record = *store.table<TelvarServer>(simcollection::kServer).findFirst(
                [&](const TelvarServer &r) { return r.get_server_uid() == uid; });
    });
    return record;
}

// Starts a load and returns once the page has counted it. A QVERIFY that fails in here marks the
// test as failed but leaves only this helper, so the calling test still runs on.
void tst_ServerSettingWidget::load(const char *uid)
{
    // Taken before the refresh, so the wait can't miss a load that finishes quickly.
    const int before = m_page->loadCount();
    m_page->refreshServerParam(server(uid));
    // The load runs from the event loop.
    QVERIFY(KelvaneTest::waitUntil([&] { return m_page->loadCount() > before; }));
}

// Collects the text of each notice that is still a child of the page, including those left by
// earlier steps. Tests therefore look for a text with contains() and don't rely on a count or an
// order.
QStringList tst_ServerSettingWidget::notices()
{
    QStringList texts;
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>())
        texts << box->text();
    return texts;
}

// Each row stores the given parameters, loads the page and names the widget to read by its object
// name. The last column holds the text readRules() derives from that widget: the item list for the
// log days, the current data for other combo boxes, the number for sliders, and on or off for
// switches.
void tst_ServerSettingWidget::readRules_data()
{
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shows");
    // The stored number is moved to the front of the choices 7, 30 and 1. As 15 is not one of
    // them, it is added and the box has four items; 7 and 30 are only moved, which leaves three.
    QTest::newRow("log days 15") << Params{{"LogReserve", "15"}} << "comboBoxLogSaveDay" << "15,7,30,1";
    QTest::newRow("log days 7") << Params{{"LogReserve", "7"}} << "comboBoxLogSaveDay" << "7,30,1";
    QTest::newRow("log days 30") << Params{{"LogReserve", "30"}} << "comboBoxLogSaveDay" << "30,7,1";
    // An hours value of -99999 shows as an empty edit. writeRules() checks the way back, where an
    // empty edit is sent as -99999.
    QTest::newRow("unset hours") << Params{{"OverTempSnapReserve", "-99999"}} << "lineEditOverTempSaveTime" << "";
    QTest::newRow("hours") << Params{{"OtherTempSnapReserve", "48"}} << "lineEditNormalTempSaveTime" << "48";
    // Two keys feed this one edit. With 20 and 40 stored it shows 40, the value of SnapReserve.
    QTest::newRow("later retention wins") << Params{{"DataReserve", "20"}, {"SnapReserve", "40"}}
                                          << "lineEditDataSaveDay" << "40";
    // A key that is present but empty gets a fallback of its own: data 0 for the unit here, data 1
    // for the protocol in the next row.
    QTest::newRow("empty unit") << Params{{"TemperatureUnit", ""}} << "comboBoxTemperatureType" << "0";
    QTest::newRow("empty protocol") << Params{{"ActvieRegSslSwitch", ""}} << "comboBoxDevRegisterProtocol" << "1";
    QTest::newRow("picture mode 2") << Params{{"SavePicMode", "2"}} << "comboBoxSnapBigPicSaveMode" << "2";
    // Stored 0 and stored 2 both select the item whose data is 2.
    QTest::newRow("picture mode 0") << Params{{"SavePicMode", "0"}} << "comboBoxSnapBigPicSaveMode" << "2";
    // The slider counts in tenths, so 0.7 becomes 7, while the confidence edit in the next row
    // shows the stored text as it is.
    QTest::newRow("quality 0.7") << Params{{"FaceQulity", "0.7"}} << "horizontalSliderVague" << "7";
    QTest::newRow("confidence 0.3") << Params{{"FaceConfi", "0.3"}} << "lineEditZhixindu" << "0.3";
    // Text that is no number falls back to 80, the same width a load without the key gives.
    QTest::newRow("width no number") << Params{{"FaceWidth", "abc"}} << "horizontalSliderFaceWidth" << "80";
    // For this key 1 means off and 2 means on. SyncTimeSwitch runs the other way round:
    // writeRules() starts it at 1, switches it off and expects 2.
    QTest::newRow("recognition 1 is off") << Params{{"FaceRecognitionSwitch", "1"}} << "widgetSnapRecognitionSetting"
                                          << "off";
    QTest::newRow("recognition 2 is on") << Params{{"FaceRecognitionSwitch", "2"}} << "widgetSnapRecognitionSetting"
                                         << "on";
    QTest::newRow("no sync key: on") << Params{} << "widgetSynDevTime" << "on";
    QTest::newRow("custom path") << Params{{"SnapPath", "/data/snaps"}} << "lineEditSnapDesPath" << "/data/snaps";
}

void tst_ServerSettingWidget::readRules()
{
    QFETCH(Params, params);
    QFETCH(QString, widget);
    QFETCH(QString, shows);
    setParams(1, params);
    load();
    // Looked up as a plain QWidget, because the row only knows the name; the casts below then
    // choose how to read it. A kind of widget with no branch would leave actual empty.
    QWidget *w = m_page->findChild<QWidget *>(widget);
    QVERIFY(w);
    QString actual;
    if (auto *box = qobject_cast<QComboBox *>(w)) {
        if (widget == QLatin1String("comboBoxLogSaveDay")) {
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            actual = items.join(QLatin1Char(','));
            // The stored number has to be the selected item too, not just the first in the list.
            QCOMPARE(box->currentIndex(), 0);
        } else {
            // The item data is the value behind the choice and doesn't change with the interface
            // language, unlike the item text.
            actual = box->currentData().toString();
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        actual = edit->text();
        if (widget == QLatin1String("lineEditSnapDesPath"))
            QVERIFY(!edit->isHidden());
    } else if (auto *slider = qobject_cast<QSlider *>(w)) {
        actual = QString::number(slider->value());
    } else if (auto *sw = qobject_cast<ZNSwitchControl *>(w)) {
        actual = sw->isToggled() ? QStringLiteral("on") : QStringLiteral("off");
    }
    QCOMPARE(actual, shows);
}

void tst_ServerSettingWidget::eachLoadStartsFromDefaults()
{
    // All five values differ from the form's defaults, so anything the first load leaves behind
    // would show up in the checks after the second.
    setParams(1, {{"DataReserve", "99"}, {"FaceWidth", "300"}, {"SnapPath", "/x/y"}, {"FaceAlgoMode", "2"},
                  {"SSLSwitch", "1"}});
    load("central-1");
    QCOMPARE(child<QLineEdit>("lineEditDataSaveDay")->text(), QStringLiteral("99"));
    QCOMPARE(child<QSlider>("horizontalSliderFaceWidth")->value(), 300);
    // Server 1 keeps its values while server 7 is emptied. A load that read the wrong server would
    // show 99 and 300 again, just as a form that was not reset would.
    setParams(7, {}); // the branch's central server reports nothing
    load("cmu-branch");
    QVERIFY(child<QLineEdit>("lineEditDataSaveDay")->text().isEmpty());
    QCOMPARE(child<QSlider>("horizontalSliderFaceWidth")->value(), 80);
    QCOMPARE(child<QComboBox>("comboBoxSnapMode")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("comboBoxFaceAlgoMode")->currentData().toInt(), 1);
    QVERIFY(!child<ZNSwitchControl>("widgetSSL")->isToggled());
    // An Apply sends the defaults, never the central server's values.
    const auto filter = m_page->filterGroup();
    // Relies on FaceWidth being the last pair of the filter group. Its value is the default 80,
    // not the 300 of the server loaded before.
    QCOMPARE(filter.back(), std::make_pair(std::string("FaceWidth"), std::string("80")));
}

// Checks the key and value pairs each group would send before anything is sent, then applies the
// base group to see that the same value reaches the server.
void tst_ServerSettingWidget::writeRules()
{
    setParams(1, {{"SSLSwitch", "1"}, {"SyncTimeSwitch", "1"}});
    load();
    // Stored 1 loads as on, so this click turns the switch off and the group must carry 2.
    QTest::mouseClick(child<ZNSwitchControl>("widgetSynDevTime"), Qt::LeftButton);
    // No recognition key is stored, so the switch starts off; the click turns it on, which is
    // written as 2.
    QTest::mouseClick(child<ZNSwitchControl>("widgetSnapRecognitionSetting"), Qt::LeftButton);
    using P = std::pair<std::string, std::string>;
    const auto base = m_page->baseGroup();
    QVERIFY(std::find(base.begin(), base.end(), P{"SyncTimeSwitch", "2"}) != base.end());
    // The SSL switch was not touched, yet its pair is in the group: a group holds its unchanged
    // values as well.
    QVERIFY(std::find(base.begin(), base.end(), P{"SSLSwitch", "1"}) != base.end());
    const auto capture = m_page->captureGroup();
    QVERIFY(std::find(capture.begin(), capture.end(), P{"FaceRecognitionSwitch", "2"}) != capture.end());
    // Pairs compare by key first, so this holds the capture group to ascending key order.
    QVERIFY(std::is_sorted(capture.begin(), capture.end()));
    const auto save = m_page->saveTimeGroup();
    // Neither hours nor a path were stored. The empty hours edit becomes -99999, while the empty
    // path is sent as an empty string and is not left out.
    QVERIFY(std::find(save.begin(), save.end(), P{"OverTempSnapReserve", "-99999"}) != save.end());
    QVERIFY(std::find(save.begin(), save.end(), P{"SnapPath", ""}) != save.end());

    // SSL still has its loaded value, so this Apply goes out without the confirmation that
    // sslChangeAsksFirst() covers.
    m_page->on_pushButtonBaseSetting_clicked();
    QVERIFY(settled());
    QCOMPARE(stored().at("SyncTimeSwitch"), std::string("2"));
}

void tst_ServerSettingWidget::saveTimeChecks_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("normalHours");
    QTest::addColumn<QString>("placeholder"); // on the days edit; "notice" for the conflict; "" when sent
    QTest::newRow("empty") << "" << "" << AppLanguageTr::translate("TK_StrCanNotEmpty");
    QTest::newRow("letters") << "3d" << "" << AppLanguageTr::translate("TK_IllegalCharacters");
    // The accepted range is 1 to 3285 with both ends included: 0 and 3286 are the first values
    // outside it, and 3285 below is the last one sent.
    QTest::newRow("0") << "0" << "" << AppLanguageTr::translate("TK_ValueRange").arg(1).arg(3285);
    QTest::newRow("3286") << "3286" << "" << AppLanguageTr::translate("TK_ValueRange").arg(1).arg(3285);
    QTest::newRow("3285") << "3285" << "" << "";
    // Days are compared with hours at 24 to the day. Three days are 72 hours, so 72 still fits and
    // 73 is one hour too long.
    QTest::newRow("72 of 3 days") << "3" << "72" << "";
    QTest::newRow("73 of 3 days") << "3" << "73" << "notice";
}

void tst_ServerSettingWidget::saveTimeChecks()
{
    QFETCH(QString, days);
    QFETCH(QString, normalHours);
    QFETCH(QString, placeholder);
    load();
    QSignalSpy finished(m_page.get(), &ServerSettingWidget::saveSettingFinished);
    child<QLineEdit>("lineEditDataSaveDay")->setText(days);
    child<QLineEdit>("lineEditNormalTempSaveTime")->setText(normalHours);
    // Setting the hours can bring up the temperature warning. It is confirmed first, so that the
    // Apply below is judged by the save-time checks alone; rows that raise no warning skip this.
    if (m_page->tempWarning()->isVisible())
        QVERIFY(KelvaneTest::confirmDialog(m_page->tempWarning()));
    m_page->on_pushButtonSaveSetting_clicked();
    // When a check refuses the input nothing is pending, so this returns at once for those rows.
    QVERIFY(settled());
    // The local list hides the method of the same name, hence the explicit this.
    const QStringList notices = this->notices();
    if (placeholder.isEmpty()) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(stored().at("DataReserve"), days.toStdString());
    } else if (placeholder == QLatin1String("notice")) {
        QVERIFY(notices.contains(AppLanguageTr::translate("TK_DataOrSnapSaveTimeError")));
        // A conflict between two fields keeps what was typed, while a value that is wrong by
        // itself is cleared in the last branch.
        QCOMPARE(child<QLineEdit>("lineEditDataSaveDay")->text(), days);
        QCOMPARE(finished.count(), 0);
    } else {
        QCOMPARE(child<QLineEdit>("lineEditDataSaveDay")->placeholderText(), placeholder);
        // The edit must be empty for the reason to be readable, because a placeholder shows only
        // while there is no text.
        QVERIFY(child<QLineEdit>("lineEditDataSaveDay")->text().isEmpty());
        QCOMPARE(finished.count(), 0);
    }
}

// Applies the base group twice: once with another key changed, which goes straight out, and once
// with SSL changed, which has to wait for the dialog.
void tst_ServerSettingWidget::sslChangeAsksFirst()
{
    setParams(1, {{"SSLSwitch", "1"}, {"TemperatureUnit", "0"}});
    load();
    m_page->findChild<QComboBox *>("comboBoxTemperatureType")->setCurrentIndex(1);
    m_page->on_pushButtonBaseSetting_clicked();
    QVERIFY(settled());
    QCOMPARE(stored().at("TemperatureUnit"), std::string("1"));
    QVERIFY(!m_page->baseConfirm()->isVisible());

    QTest::mouseClick(child<ZNSwitchControl>("widgetSSL"), Qt::LeftButton);
    m_page->on_pushButtonBaseSetting_clicked();
    // While the question is open the server still holds the old value; the change is sent only by
    // confirming.
    QCOMPARE(stored().at("SSLSwitch"), std::string("1"));
    QVERIFY(KelvaneTest::confirmDialog(m_page->baseConfirm()));
    QVERIFY(settled());
    QCOMPARE(stored().at("SSLSwitch"), std::string("0"));
}

void tst_ServerSettingWidget::captureInterlocks()
{
    // Recognition, mask recognition and the no-mask alarm all start on, so both dependent switches
    // have something to lose when the mode changes.
    setParams(1, {{"FaceRecognitionSwitch", "2"}, {"MaskRecognitionSwitch", "1"}, {"NoMaskAlarmSwitch", "1"}});
    load();
    auto *mask = child<ZNSwitchControl>("widgetMaskRecognitionSet");
    auto *noMask = child<ZNSwitchControl>("widgetNoMaskAlarmSet");
    QVERIFY(mask->isToggled() && noMask->isToggled() && noMask->isEnabled());
    child<QComboBox>("comboBoxFaceAlgoMode")->setCurrentIndex(1); // TK_FaceBox
    // Face box mode does two things to both switches: it turns them off and it locks them.
    QVERIFY(!mask->isToggled() && !noMask->isToggled());
    QVERIFY(!mask->isEnabled() && !noMask->isEnabled());
    child<QComboBox>("comboBoxFaceAlgoMode")->setCurrentIndex(0); // TK_LocalIAU
    // Going back unlocks mask recognition but doesn't turn it on again. The no-mask alarm depends
    // on mask recognition being on, so it stays locked until the click below.
    QVERIFY(mask->isEnabled());
    QVERIFY(!noMask->isEnabled()); // mask recognition is off
    QTest::mouseClick(mask, Qt::LeftButton);
    QVERIFY(noMask->isEnabled());
    QTest::mouseClick(mask, Qt::LeftButton);
    QVERIFY(!noMask->isEnabled() && !noMask->isToggled());
}

void tst_ServerSettingWidget::filterTakesUnfinishedEdit()
{
    load();
    // setText() doesn't emit editingFinished, so for the page this is an edit the user has not
    // left yet.
    child<QLineEdit>("lineEditFaceWidth")->setText(QStringLiteral("300"));
    QEvent enter(QEvent::Enter);
    // The pointer entering the button is what makes the page take over the typed text, before the
    // click reads the group. sendEvent() delivers at once and doesn't take ownership, so an event
    // on the stack can be used twice.
    QCoreApplication::sendEvent(child<QPushButton>("pushButtonSnapFilterSetting"), &enter);
    m_page->on_pushButtonSnapFilterSetting_clicked();
    QVERIFY(settled());
    QCOMPARE(stored().at("FaceWidth"), std::string("300"));
    child<QLineEdit>("lineEditVague")->setText(QStringLiteral("0.7"));
    QCoreApplication::sendEvent(child<QPushButton>("pushButtonSnapFilterSetting"), &enter);
    m_page->on_pushButtonSnapFilterSetting_clicked();
    QVERIFY(settled());
    // The quality edit takes the fraction itself, and 0.7 is stored as typed although its slider
    // stands at 7.
    QCOMPARE(stored().at("FaceQulity"), std::string("0.7"));
}

void tst_ServerSettingWidget::algorithmWarningOncePerLife()
{
    load();
    auto *algo = child<QComboBox>("comboBoxFaceAlgoMode");
    // The first change of mode by this page raises the warning. It is hidden by hand below, so a
    // later isHidden() tells whether it came up again.
    algo->setCurrentIndex(1);
    QVERIFY(m_page->algoWarning() && m_page->algoWarning()->isVisible());
    m_page->algoWarning()->hide();
    // The capture Apply asks about the changed mode.
    m_page->on_pushButtonSnapSetting_clicked();
    QVERIFY(m_page->captureConfirm()->isVisible());
    // Hidden without confirming, so the changed mode is never sent.
    m_page->captureConfirm()->hide();
    load("cmu-branch");
    // This counts as a change only because the load put the mode back to the first item; setting
    // the index a combo box already has emits nothing.
    algo->setCurrentIndex(1);
    QVERIFY(m_page->algoWarning()->isHidden());
    // The snapshot-path warning comes again after each load.
    child<QComboBox>("comboBoxSnapMode")->setCurrentIndex(1);
    QVERIFY(m_page->snapPathWarning() && m_page->snapPathWarning()->isVisible());
    m_page->snapPathWarning()->hide();
    child<QComboBox>("comboBoxSnapMode")->setCurrentIndex(0);
    // Going back to the first mode raises no warning; only leaving it does.
    QVERIFY(m_page->snapPathWarning()->isHidden());
    load("cmu-branch");
    child<QComboBox>("comboBoxSnapMode")->setCurrentIndex(1);
    QVERIFY(m_page->snapPathWarning()->isVisible());
}

void tst_ServerSettingWidget::applyDoesNotWait()
{
    setParams(1, {{"FaceWidth", "80"}});
    load();
    child<QLineEdit>("lineEditFaceWidth")->setText(QStringLiteral("300"));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(child<QPushButton>("pushButtonSnapFilterSetting"), &enter);
    // The final 1 limits the fault to a single request, so just the next change is answered late
    // and leaves time to look at the waiting state.
    m_fixture->sim().injectFault({"TelvarModifyServerParamRequestMessage", SimFault::Delay, 400, 1});
    auto *apply = child<QPushButton>("pushButtonSnapFilterSetting");
    QTest::mouseClick(apply, Qt::LeftButton);
    // Back at once, the change on its way; a second click sends nothing more.
    QCOMPARE(ClientRequest::pendingCount(m_page.get()), 1);
    QVERIFY(!apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    // Qt drops clicks on a disabled button, so the click above can't reach the slot. Calling the
    // slot directly gets past the button and shows that the page itself refuses a second request
    // while one is pending.
    m_page->on_pushButtonSnapFilterSetting_clicked();
    QCOMPARE(ClientRequest::pendingCount(m_page.get()), 1);
    QVERIFY(!notices().contains(AppLanguageTr::translate("TK_ModifySuccess")));
    // The other groups stay usable meanwhile.
    QVERIFY(child<QPushButton>("pushButtonSnapSetting")->isEnabled());
    QVERIFY(settled());
    QVERIFY(apply->isEnabled());
    QVERIFY(notices().contains(AppLanguageTr::translate("TK_ModifySuccess")));
    QCOMPARE(stored().at("FaceWidth"), std::string("300"));
}

void tst_ServerSettingWidget::applyFailureShowsError()
{
    load();
    QSignalSpy finished(m_page.get(), &ServerSettingWidget::saveSettingFinished);
    child<QLineEdit>("lineEditDataSaveDay")->setText(QStringLiteral("30"));
    // The demo may not store this key at all, and at() would throw then, so a missing key is read
    // as empty both here and after the failure.
    const std::string before = stored().count("DataReserve") ? stored().at("DataReserve") : std::string();
    m_fixture->sim().injectFault({"TelvarModifyServerParamRequestMessage", SimFault::ErrorCode, -13, 1});
    m_page->on_pushButtonSaveSetting_clicked();
    auto *apply = child<QPushButton>("pushButtonSaveSetting");
    QVERIFY(!apply->isEnabled());
    QVERIFY(settled());
    QVERIFY(apply->isEnabled());
    // The expected text is built from the injected code -13 by the client's own error class, so it
    // follows the interface language.
    QVERIFY(notices().contains(ClientRequestError(-13).text()));
    QVERIFY(!notices().contains(AppLanguageTr::translate("TK_ModifySuccess")));
    // saveSettingFinished stands for a stored change only; a refused one must not emit it. After
    // the second Apply the count is therefore 1, not 2.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(stored().count("DataReserve") ? stored().at("DataReserve") : std::string(), before);
    // The next Apply goes out again.
    m_page->on_pushButtonSaveSetting_clicked();
    QVERIFY(settled());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(stored().at("DataReserve"), std::string("30"));
}

QTEST_MAIN(tst_ServerSettingWidget)
#include "tst_serversettingwidget.moc"
