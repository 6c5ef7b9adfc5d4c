// The face-panel tabs against the real simulator: layouts by access
// protocol, the subscription limit, what a write carries (URLs only while
// on, timed push as loaded, the certificate's names), the certificate
// upload and its failure, copies to several terminals with their outcomes,
// reads that fail leaving nothing to apply, the door codes and clamps, the
// system tab's language and hidden temperature rows, the capture intervals,
// and retranslation keeping every value.

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/logkinds.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/facepanel/captureconfig.h"
#include "devconfig/facepanel/httpsubscribe.h"
#include "devconfig/facepanel/openingconditions.h"
#include "devconfig/facepanel/systemparametersetting.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/simfaults.h"
#include "sim/handlers/deviceparam.h"
#include "sim/store/simtable.h"
#include "tests/devconfig/facepaneltestsupport.h"
#include "clientlib/core/clientsession.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QRegExpValidator>
#include <QtGui/QValidator>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QLineEdit>
#include <QtTest/QtTest>

// Drives the four face-panel settings pages against a simulator and checks what they show, what
// they would send and what the terminal holds afterwards. A test usually loads a page from a named
// terminal, changes its controls, then either inspects the record the page builds or applies it,
// waits for the applied signal and reads the terminal back over m_handle. One simulator serves the
// whole run, so a setting written to a terminal is still there for later tests unless the test
// puts it back. Pages live for one test. Collected messages are emptied before the action whose
// messages a test wants to check.
class tst_FacePanelTabs : public FacePanelTest::TabTests
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the test slots in declaration order and calls cleanup after each of them, and
    // after each row of a data-driven one. A slot ending in _data fills the table for the slot of
    // the same name without the ending.
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void pushLayoutFollowsTheProtocol_data();
    void pushLayoutFollowsTheProtocol();
    void pushSubscriptionLimit();
    void pushLoadKeepsTheLimit();
    void pushSendsUrlsOnlyWhenOnAndCarriesTimedPush();
    void pushCalendarSpeaksTheProgramsLanguage();
    void certificateNames_data();
    void certificateNames();
    void certificateFileChecks();
    void certificateIsUploadedAndNamedOnTheTerminal();
    void failedUploadStopsApply();
    void refusedUploadNameStopsApply();
    void copyToSeveralTerminals();
    void failedReadLeavesNothingToApply_data();
    void failedReadLeavesNothingToApply();
    void doorCodesBothWays_data();
    void doorCodesBothWays();
    void doorInterfaceAndClamp();
    void doorUnknownCodeGoesBackAsLoaded();
    void doorPassageWithoutMaskIsWritten();
    void systemLanguageAndRanges();
    void systemHiddenTemperatureIsThisTerminals();
    void temperatureConversions_data();
    void temperatureConversions();
    void captureIntervalsAndTime();
    void capturePatterns_data();
    void capturePatterns();
    void captureUnlistedLogTypeAndMultiples();
    void retranslationKeepsValues();

private:
    // Loads the page from the terminal of that name. It gives false when the read fails, which
    // failedReadLeavesNothingToApply counts on.
    template<class Tab>
    bool load(Tab *tab, const char *name);
    // Asks the terminal itself for its push settings, past any page, so that a test can compare
    // what was stored with what a page showed or sent.
    TelvarGetFacePanelHttpSubscribeResponseMessage readPush(const char *name);
    // The terminal's capture settings as it reports them, with fields
    // changed, stored as the terminal's own (values the page's controls
    // cannot give).
    bool storeSnapConfig(int deviceId, const QCborMap &changed);
};

void tst_FacePanelTabs::initTestCase()
{
    QString error;
    // When this fails, Qt Test skips the test slots, so they may take the simulator and m_handle
    // for granted.
    QVERIFY2(startDemo(&error), qPrintable(error));
}

void tst_FacePanelTabs::cleanup()
{
    // This runs after a failed test too, since a failing check only returns from the test slot.
    // Pages from one test therefore never meet the next.
    dropTabs();
}

void tst_FacePanelTabs::cleanupTestCase()
{
    // Runs after the last cleanup, so the pages are gone before the simulator they talk to.
    m_fixture.reset();
}

template<class Tab>
bool tst_FacePanelTabs::load(Tab *tab, const char *name)
{
    return FacePanelTest::load(tab, name);
}

TelvarGetFacePanelHttpSubscribeResponseMessage tst_FacePanelTabs::readPush(const char *name)
{
    TelvarGetFacePanelHttpSubscribeRequestMessage r;
    r.device_id = device(name)->get_id();
    TelvarGetFacePanelHttpSubscribeResponseMessage a;
    DAX_SendReqAndRecvResp(m_handle, r, a);
    return a;
}

// Reads the full settings over the request channel, replaces the given keys and writes the result
// straight into the simulator's table. It gives false, with nothing stored, when the read fails.
bool tst_FacePanelTabs::storeSnapConfig(int deviceId, const QCborMap &changed)
{
    TelvarGetFacePanelSnapConfigRequestMessage r;
    r.device_id = deviceId;
    TelvarGetFacePanelSnapConfigResponseMessage loaded;
    // The changes name just a few fields, so the rest has to come from the terminal's own report.
    // Without that report there is nothing to merge them into.
    if (DAX_SendReqAndRecvResp(m_handle, r, loaded) != 0)
        return false;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimDeviceParam>(simcollection::kDeviceParam);
        SimDeviceParam row;
        // Starting from a row that already exists keeps its id, and the id decides further down
        // between update and insert. The row is copied, so the pointer into the table is not
        // needed after this step.
        if (const SimDeviceParam *stored = table.findFirst([&](const SimDeviceParam &p) {
                return p.get_device_id() == deviceId && p.get_group() == "snap_config";
            }))
            row = *stored;
        // Passing the report through CBOR gives a map whose fields can be replaced by key.
        // Inserting a key that is already there overwrites its value, so a change of logType to 7
        // leaves every other field as reported.
        QCborMap config = QCborValue::fromCbor(loaded.get_snap_config().toCbor()).toMap();
        for (auto it = changed.begin(); it != changed.end(); ++it)
            config.insert(it.key(), it.value());
        // A fresh map, so the merged settings replace the row's former content as a whole.
        QCborMap values;
        values.insert(QStringLiteral("snap_config"), config);
        row.set_device_id(deviceId);
        row.set_channel_id(-1);
        row.set_group("snap_config");
        row.set_values(values.toCborValue().toCbor());
        // An id above zero means the row came from the table. Otherwise the terminal had no row
        // for this group and gets its first one.
        if (row.get_id() > 0)
            table.update(row);
        else
            table.insert(row);
    });
    return true;
}

// ---- push subscription ----

void tst_FacePanelTabs::pushLayoutFollowsTheProtocol_data()
{
    QTest::addColumn<QString>("terminal");
    // True stands for the layout with the subscription rows, false for the one that shows the
    // child named "widget" in their place.
    QTest::addColumn<bool>("http");
    QTest::newRow("protocol 12") << "Office Turnstile C" << true;
    QTest::newRow("protocol 13") << "Office Turnstile B" << false;
}

void tst_FacePanelTabs::pushLayoutFollowsTheProtocol()
{
    QFETCH(QString, terminal);
    QFETCH(bool, http);
    auto *tab = make<HttpSubscribe>();
    QVERIFY(load(tab, terminal.toLatin1().constData()));
    // isHidden tells whether this row itself was hidden, so the check holds even if the page is
    // not on screen, where isVisible would be false for every child.
    QCOMPARE(!tab->findChild<QWidget *>(QStringLiteral("comboBoxCertifiedSubscription"))->isHidden(), http);
    QCOMPARE(!tab->findChild<QWidget *>(QStringLiteral("lineEditHeartbeatInterval"))->isHidden(), http);
    QCOMPARE(!tab->findChild<QWidget *>(QStringLiteral("widget"))->isHidden(), !http);
    // The image resolution is told apart by being enabled or not, so this check looks at that
    // state and not at hiding.
    QCOMPARE(tab->findChild<QWidget *>(QStringLiteral("comboBoxImageResolution"))->isEnabled(), http);
}

void tst_FacePanelTabs::pushSubscriptionLimit()
{
    auto *tab = make<HttpSubscribe>();
    QVERIFY(load(tab, "Office Turnstile C"));
    // Drops whatever the load itself reported, so the empty list checked below speaks for the
    // three picks alone.
    takeMessages(tab);
    auto *verify = tab->findChild<QComboBox *>(QStringLiteral("comboBoxCertifiedSubscription"));
    auto *stranger = tab->findChild<QComboBox *>(QStringLiteral("comboBoxStrangerSnapshotSubscription"));
    auto *qr = tab->findChild<QComboBox *>(QStringLiteral("comboBoxQRCodeSubscription"));
    auto *id = tab->findChild<QComboBox *>(QStringLiteral("comboBoxIDCardSubscription"));
    // Three subscriptions are still within the limit: the QR code row opens its URL field and no
    // message appears.
    verify->setCurrentIndex(1);
    stranger->setCurrentIndex(1);
    qr->setCurrentIndex(1);
    QVERIFY(!tab->findChild<QWidget *>(QStringLiteral("lineEditQRCodeUrl"))->isHidden());
    QVERIFY(takeMessages(tab).isEmpty());
    // The fourth pick is undone before setCurrentIndex returns, which is why the index can be
    // compared at once, without waiting. The operator gets exactly one message.
    id->setCurrentIndex(1);
    QCOMPARE(id->currentIndex(), 0);
    QCOMPARE(takeMessages(tab), QStringList{AppLanguageTr::translate("TK_NumberSubscriptions")});
    // The URL row has to follow the index that was put back, not the pick that was refused.
    QVERIFY(tab->findChild<QWidget *>(QStringLiteral("lineEditIDCardUrl"))->isHidden());
}

namespace {

// The terminal's stored push subscription, or null while it holds its defaults.
const SimDeviceParam *pushRow(SimTables &store, int deviceId)
{
    // The result points into the table. Callers use it inside their runTables call and copy the
    // row when they need it longer.
    return store.table<SimDeviceParam>(simcollection::kDeviceParam).findFirst([&](const SimDeviceParam &p) {
        return p.get_device_id() == deviceId && p.get_group() == "http_subscribe";
    });
}

} // namespace

// A terminal that reports all four subscriptions on shows the first three:
// the lists fill in their order and the fourth goes back to off.
void tst_FacePanelTabs::pushLoadKeepsTheLimit()
{
    // Read before anything is changed, this report supplies the fields that the seeded row below
    // does not set itself.
    const TelvarGetFacePanelHttpSubscribeResponseMessage loaded = readPush("Office Turnstile C");
    const int deviceId = device("Office Turnstile C")->get_id();
    // The other tests find the terminal as it was: its stored row put back,
    // or none when it held its defaults.
    SimDeviceParam before;
    // An id above zero in the copy later tells that a row was found. With no row, the copy stays
    // default-made.
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const SimDeviceParam *stored = pushRow(store, deviceId))
            before = *stored;
    });
    // The guard is set up before the seeding, so the terminal is put back even when a check below
    // fails and returns early.
    const auto restore = qScopeGuard([&] {
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &table = store.table<SimDeviceParam>(simcollection::kDeviceParam);
            const SimDeviceParam *now = pushRow(store, deviceId);
            // A former row is written back under its own id. If there was none, the row this test
            // added is removed, and if the test ended before adding one, there is nothing to
            // remove.
            if (before.get_id() > 0)
                table.update(before);
            else if (now)
                table.remove(now->get_id());
        });
    });
    // The page itself stops at three subscriptions, so a terminal with four on has to be made in
    // the table.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimDeviceParam>(simcollection::kDeviceParam);
        SimDeviceParam row = before;
        // For a terminal without a row the stored bytes are empty and this gives an empty map. For
        // one with a row, its other keys stay and just subscribe_param is replaced below.
        QCborMap values = QCborValue::fromCbor(row.get_values()).toMap();
        QCborMap sub = QCborValue::fromCbor(loaded.get_subscribe_param().toCbor()).toMap();
        // The verification subscription is a number with more choices than on and off, unlike the
        // three flags set next. The 2 comes back as index 2 of its list.
        sub.insert(QStringLiteral("verify_subscription"), 2);
        for (const char *key : {"stranger_subscription", "qrcode_subscription", "idcard_subscription"})
            sub.insert(QLatin1String(key), true);
        // The URL is filled in so that the empty one in the record at the end shows that the page
        // dropped it, and not that it was empty from the start.
        sub.insert(QStringLiteral("idcard_url"), QStringLiteral("/Subscribe/IdCard"));
        values.insert(QStringLiteral("subscribe_param"), sub);
        row.set_device_id(deviceId);
        row.set_channel_id(-1);
        row.set_group("http_subscribe");
        row.set_values(values.toCborValue().toCbor());
        if (row.get_id() > 0)
            table.update(row);
        else
            table.insert(row);
    });
    auto *tab = make<HttpSubscribe>();
    QVERIFY(load(tab, "Office Turnstile C"));
    // The messages are not emptied before this check, because the one that the load itself raises
    // is what is being tested.
    QCOMPARE(takeMessages(tab), QStringList{AppLanguageTr::translate("TK_NumberSubscriptions")});
    // A subscription counts once whatever its index: verification at 2, stranger at 1 and QR code
    // at 1 make three in use, not four. The ID card, filled last, is the fourth and falls back to
    // 0.
    QCOMPARE(tab->findChild<QComboBox *>(QStringLiteral("comboBoxCertifiedSubscription"))->currentIndex(), 2);
    QCOMPARE(tab->findChild<QComboBox *>(QStringLiteral("comboBoxStrangerSnapshotSubscription"))->currentIndex(), 1);
    QCOMPARE(tab->findChild<QComboBox *>(QStringLiteral("comboBoxQRCodeSubscription"))->currentIndex(), 1);
    QCOMPARE(tab->findChild<QComboBox *>(QStringLiteral("comboBoxIDCardSubscription"))->currentIndex(), 0);
    QVERIFY(tab->findChild<QWidget *>(QStringLiteral("lineEditIDCardUrl"))->isHidden());
    QVERIFY(!tab->findChild<QWidget *>(QStringLiteral("lineEditQRCodeUrl"))->isHidden());
    TelvarFacePanelSubscribeParam sent;
    TelvarMQTTServerConfig mqtt;
    // Fills both records in one call. Here just the subscription half is looked at: the refused
    // subscription must go out as off and without its URL.
    tab->formRecords(sent, mqtt);
    QVERIFY(!sent.idcard_subscription);
    QVERIFY(sent.idcard_url.empty());
}

void tst_FacePanelTabs::pushSendsUrlsOnlyWhenOnAndCarriesTimedPush()
{
    // The terminal pushes on a timer no row shows.
    auto loaded = readPush("Office Turnstile C");
    // Built on the report just read, so the fields not named below go back to the terminal
    // unchanged.
    TelvarFacePanelSubscribeParam sub = loaded.get_subscribe_param();
    sub.timed_push = true;
    sub.push_interval = 15;
    sub.resumable_upload = true;
    sub.retransmission_start_time = "2021-03-04T05:06:07";
    TelvarSetFacePanelHttpSubscribeRequestMessage seed;
    seed.device_id = device("Office Turnstile C")->get_id();
    seed.setSubscribeParam(sub);
    // The request carries both records, so the MQTT half is sent back as it was read to keep the
    // seeding from changing it.
    seed.setMQTTServerConfig(loaded.get_mqtt_config());
    TelvarSetFacePanelHttpSubscribeResponseMessage seeded;
    // A result of 0 is success. The seeding has to have worked, or the checks on the stored record
    // would prove nothing.
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, seed, seeded), 0);

    auto *tab = make<HttpSubscribe>();
    QVERIFY(load(tab, "Office Turnstile C"));
    auto *start = tab->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditRetransmissionStartTime"));
    // The terminal's text has a T between date and time. Comparing the field's value in a fixed
    // format keeps the check free of the display format and language.
    QCOMPARE(start->dateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QStringLiteral("2021-03-04 05:06:07"));
    tab->findChild<QComboBox *>(QStringLiteral("comboBoxCertifiedSubscription"))->setCurrentIndex(0);
    // The text is typed after the subscription went off, so the empty URL stored later can come
    // only from the page leaving it out.
    tab->findChild<QLineEdit *>(QStringLiteral("lineEditAuthenticationURL"))->setText(QStringLiteral("/kept/here"));
    // Turning resumable upload off must also drop its start time: the field still holds the loaded
    // 2021-03-04 value, yet the terminal has to end with an empty one.
    tab->findChild<QComboBox *>(QStringLiteral("comboBoxResumableUpload"))->setCurrentIndex(0);
    // The spy is connected before applyTo, so the signal is caught however early it comes.
    QSignalSpy applied(tab, &FacePanelTab::applied);
    // With -99999 in place of a terminal's id the write goes to the terminal the page was loaded
    // from, as the read-back below shows. Sent says only that the request has left. Whether it was
    // taken comes later with applied.
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    // The first argument of applied is the success flag and the second the terminal's id, which
    // copyToSeveralTerminals uses to match results to targets.
    QVERIFY(applied.first().first().toBool());
    const TelvarFacePanelSubscribeParam stored = readPush("Office Turnstile C").get_subscribe_param();
    QCOMPARE(stored.get_verify_subscription(), 0);
    QVERIFY(stored.get_verify_url().empty());
    QVERIFY(!stored.get_resumable_upload());
    QVERIFY(stored.get_retransmission_start_time().empty());
    // The page has no control for these two, so finding true and 15 again shows that it carried
    // them through from its load.
    QVERIFY(stored.get_timed_push());
    QCOMPARE(stored.get_push_interval(), 15);
}

// The retransmission time's field and its calendar follow the program's
// language, not the computer's; the weekend reads like the other days.
void tst_FacePanelTabs::pushCalendarSpeaksTheProgramsLanguage()
{
    auto *tab = make<HttpSubscribe>();
    auto *start = tab->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditRetransmissionStartTime"));
    QCalendarWidget *calendar = start->calendarWidget();
    // Qt paints Saturday and Sunday red by default, so the plain grey shows that the calendar's
    // format was set.
    QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(QStringLiteral("#CCCCCC")));
    QCOMPARE(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(QStringLiteral("#CCCCCC")));
    // The language belongs to the whole program. If a check below failed while Chinese was on,
    // later tests that compare English texts would fail with it, so the guard switches back on
    // every way out.
    const auto english = qScopeGuard([] { AppTranslationHelper::instance()->changeAppTranslation(QLocale::English); });
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    // The field is polled, as the change may reach it only after events have run. Once the field
    // has the new language, its calendar must have it too and is compared directly.
    QTRY_COMPARE(start->locale().language(), QLocale::Chinese);
    QCOMPARE(calendar->locale().language(), QLocale::Chinese);
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QTRY_COMPARE(start->locale().language(), QLocale::English);
    QCOMPARE(calendar->locale().language(), QLocale::English);
}

void tst_FacePanelTabs::certificateNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "C:/certs/client.pem" << "client.pem";
    // Backslashes separate folders on every platform, leaving "my cert.pem", and the space then
    // becomes an underscore.
    QTest::newRow("backslashes") << "C:\\certs\\my cert.pem" << "my_cert.pem";
    // The last piece of the path is "..pem". Its leading dots are dropped and "pem" is left.
    QTest::newRow("dot dot") << "/tmp/../..pem" << "pem";
    // Just the part after the last slash counts, so the space in the folder's name plays no role.
    // In "x;y$(z).PEM" each of the four signs ; $ ( ) becomes one underscore, and the capitals
    // stay.
    QTest::newRow("path pieces in the name") << "/home/op/a b/x;y$(z).PEM" << "x_y__z_.PEM";
    // Dropping the dots of ".." leaves nothing, so callers have to expect an empty name.
    QTest::newRow("only dots") << "/tmp/.." << "";
}

void tst_FacePanelTabs::certificateNames()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(HttpSubscribe::certificateName(path), name);
}

void tst_FacePanelTabs::certificateFileChecks()
{
    QTemporaryDir dir;
    // Writes a file into the temporary folder and returns its full path. The file is closed as the
    // lambda ends, so its content is on disk before the check opens it.
    const auto write = [&](const char *name, const QByteArray &data) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return f.fileName();
    };
    const QString good = write("good.pem", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
    // A null result means the file is accepted. Otherwise the result is the key of the message
    // that gives the reason.
    QCOMPARE(HttpSubscribe::certificateRefusal(good), nullptr);
    // A null result turns into an empty byte array here, so a file accepted against expectation
    // shows up as a plain mismatch.
    QCOMPARE(QByteArray(HttpSubscribe::certificateRefusal(write("text.pem", "hello"))), QByteArray("TK_CertificateNotPem"));
    // The BEGIN and END lines are in place around the 70000 filler bytes, so the size is the
    // reason left for refusing this file.
    QCOMPARE(QByteArray(HttpSubscribe::certificateRefusal(
                     write("big.pem", "-----BEGIN X-----\n" + QByteArray(70000, 'A') + "\n-----END X-----\n"))),
             QByteArray("TK_CertificateTooLarge"));
    QCOMPARE(QByteArray(HttpSubscribe::certificateRefusal(dir.path())), QByteArray("TK_CertificateNotAFile"));
    // The link leads to the file accepted above and is still refused, so the check judges the path
    // it was given and does not follow it.
    QFile::link(good, dir.filePath(QStringLiteral("link.pem")));
    QCOMPARE(QByteArray(HttpSubscribe::certificateRefusal(dir.filePath(QStringLiteral("link.pem")))),
             QByteArray("TK_CertificateNotAFile"));
}

void tst_FacePanelTabs::certificateIsUploadedAndNamedOnTheTerminal()
{
    QTemporaryDir dir;
    // The space is there on purpose: the name must arrive as panel_cert.pem both in the kept
    // upload and in the terminal's settings.
    const QString path = dir.filePath(QStringLiteral("panel cert.pem"));
    {
        // The inner block closes the file, so its bytes are on disk before the upload reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
    }
    auto *tab = make<HttpSubscribe>();
    QVERIFY(load(tab, "Office Turnstile B"));
    // Answers the file dialog in the operator's place. A filter without *.pem gets an empty path,
    // so no upload would start and the check for Running would fail.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &filter) {
        return filter.contains(QStringLiteral("*.pem")) ? path : QString();
    });
    QSignalSpy uploaded(tab, &HttpSubscribe::certificateUploaded);
    // Called directly in place of a click on the field. The upload counts as running as soon as
    // the slot returns, before the transfer has ended.
    tab->slotLineEditMqttCRTClicked(false);
    QCOMPARE(tab->uploadState(), HttpSubscribe::Upload::Running);
    // Nothing goes while the file is on its way.
    takeMessages(tab);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Refused);
    QCOMPARE(takeMessages(tab), QStringList{AppLanguageTr::translate("TK_CertificateUploading")});
    QVERIFY(uploaded.wait(10000));
    QVERIFY(uploaded.first().first().toBool());
    // Under the signed-in user's own folder of kept uploads.
    QVERIFY(QFile::exists(m_fixture->dataDir()
                          + QStringLiteral("/files/face-panel/Tmp/u%1/panel_cert.pem").arg(ClientSession::getCurUserId())));
    QSignalSpy applied(tab, &FacePanelTab::applied);
    // The same call that was refused a moment ago goes through now that the upload has finished.
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    const TelvarMQTTServerConfig stored = readPush("Office Turnstile B").get_mqtt_config();
    // The terminal is given its own path to the certificate, ending in the cleaned name, while the
    // path on the operator's computer is left out of what it stores.
    QCOMPARE(stored.get_certificate(), std::string("/factory/mqtt/panel_cert.pem"));
    QVERIFY(stored.get_certificate_local_path().empty());
}

void tst_FacePanelTabs::failedUploadStopsApply()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("client.pem"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
    }
    auto *tab = make<HttpSubscribe>();
    QVERIFY(load(tab, "Office Turnstile B"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    QSignalSpy uploaded(tab, &HttpSubscribe::certificateUploaded);
    // The file goes away before the transfer reads it: the upload name it
    // asks first is held on its way meanwhile.
    m_fixture->sim().injectFault({"TelvarFileUploadNameRequestMessage", SimFault::Delay, 200, 1});
    tab->slotLineEditMqttCRTClicked(false);
    QCOMPARE(tab->uploadState(), HttpSubscribe::Upload::Running);
    QFile::remove(path);
    QVERIFY(uploaded.wait(10000));
    QCOMPARE(uploaded.first().first().toBool(), false);
    QCOMPARE(tab->uploadState(), HttpSubscribe::Upload::Failed);
    // Removes what the failed upload itself showed, so the single message counted below is the one
    // from applyTo.
    takeMessages(tab);
    // The failed state stays after the signal, so applying is refused until the upload is dealt
    // with, and the settings never name a certificate that did not arrive.
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Refused);
    const QStringList shown = takeMessages(tab);
    QCOMPARE(shown.size(), 1);
    // Compares the start alone, since further text may follow the translated sentence.
    QVERIFY(shown.first().startsWith(AppLanguageTr::translate("TK_CertificateUploadFailed")));
}

// The certificate goes only to a name the platform hands out for it: a
// refused name is an upload that failed.
void tst_FacePanelTabs::refusedUploadNameStopsApply()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("client.pem"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n") > 0);
    // The write above may still sit in the file's buffer. Closing puts it on disk before the
    // upload starts.
    f.close();
    auto *tab = make<HttpSubscribe>();
    QVERIFY(load(tab, "Office Turnstile B"));
    FileChooser::setHandler([path](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    SimFault fault;
    fault.op = "TelvarFileUploadNameRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -12;
    // One failure is enough: the name request is refused once and the upload must end as failed
    // without help from a second fault.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    QSignalSpy uploaded(tab, &HttpSubscribe::certificateUploaded);
    tab->slotLineEditMqttCRTClicked(false);
    QVERIFY(uploaded.wait(10000));
    QVERIFY(!uploaded.first().first().toBool());
    QCOMPARE(tab->uploadState(), HttpSubscribe::Upload::Failed);
    takeMessages(tab);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Refused);
    // Nothing may be on its way after the refusal, which shows that applyTo stopped before sending
    // and did not send and fail.
    QCOMPARE(ClientRequest::pendingCount(tab), 0);
}

void tst_FacePanelTabs::copyToSeveralTerminals()
{
    auto *tab = make<CaptureConfig>();
    // Before a read nothing goes anywhere.
    QCOMPARE(tab->applyTo(0, device("Dock Turnstile")->get_id()), DevConfigTabPage::ApplyOutcome::Refused);
    QCOMPARE(takeMessages(tab), QStringList{facePanelText("TK_FacePanelNotRead")});
    QVERIFY(load(tab, "Office Turnstile B"));
    tab->findChild<QCheckBox *>(QStringLiteral("checkBoxOpenFaceAE"))->setChecked(false);
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QSignalSpy refused(tab, &FacePanelTab::copyRefused);
    // The loaded terminal stands in the middle, between two that will fail, so a failure before it
    // must not stop its write and its success must not end the run.
    const QList<int> targets = {device("Lobby Temperature Panel")->get_id(), device("Office Turnstile B")->get_id(),
                                device("Dock Turnstile")->get_id()};
    // All three calls report Sent although two of the writes will fail, because a failure is known
    // only when the answer is in.
    for (const int id : targets)
        QCOMPARE(tab->applyTo(0, id), DevConfigTabPage::ApplyOutcome::Sent);
    QTRY_COMPARE_WITH_TIMEOUT(applied.size(), 3, 10000);
    // In list order: the sub-type-12 terminal has no capture group, the
    // offline one does not answer, the loaded one takes it.
    QCOMPARE(applied.at(0).at(1).toInt(), targets[0]);
    QVERIFY(!applied.at(0).at(0).toBool());
    QCOMPARE(applied.at(1).at(1).toInt(), targets[1]);
    QVERIFY(applied.at(1).at(0).toBool());
    QCOMPARE(applied.at(2).at(1).toInt(), targets[2]);
    QVERIFY(!applied.at(2).at(0).toBool());
    // The copy targets' refusals go to the host's one summary with their
    // reasons; the tab shows only its own terminal's success.
    QCOMPARE(refused.size(), 2);
    // Here argument 0 is the terminal's id and argument 1 the reason as readable text. The text
    // must match what the client shows for that error code.
    QCOMPARE(refused.at(0).at(0).toInt(), targets[0]);
    QCOMPARE(refused.at(0).at(1).toString(), ClientRequestError(int(TelvarError::Unsupported)).text());
    QCOMPARE(refused.at(1).at(0).toInt(), targets[2]);
    QCOMPARE(refused.at(1).at(1).toString(), ClientRequestError(int(TelvarError::DeviceUnreachable)).text());
    QCOMPARE(takeMessages(tab), QStringList{facePanelText("TK_ModifySuccess")});
    // One log entry for the write that was taken.
    bool logged = false;
    // The entry may be written later than the answer arrives, so the count is polled. Three
    // applies must give exactly one entry. captureUnlistedLogTypeAndMultiples also writes capture
    // settings, but runs after this test.
    QVERIFY(KelvaneTest::waitUntil([&] {
        logged = KelvaneTest::operationLogCount(m_handle, LogKind::SetCaptureConfig, 100) == 1;
        return logged;
    }));
    QVERIFY(logKindOf(LogKind::SetCaptureConfig));
}

void tst_FacePanelTabs::failedReadLeavesNothingToApply_data()
{
    QTest::addColumn<int>("tab");
    // The number picks the page in the test's switch. Any value beyond 2 gives the capture page.
    QTest::newRow("push") << 0;
    QTest::newRow("door") << 1;
    QTest::newRow("system") << 2;
    QTest::newRow("capture") << 3;
}

void tst_FacePanelTabs::failedReadLeavesNothingToApply()
{
    QFETCH(int, tab);
    // The base type is enough here, because loading, deviceId, applyTo and the applied signal work
    // alike on the four pages.
    FacePanelTab *page = nullptr;
    const char *terminal = tab == 3 ? "Office Turnstile B" : "Office Turnstile A";
    switch (tab) {
    case 0: page = make<HttpSubscribe>(); break;
    case 1: page = make<OpeningConditions>(); break;
    case 2: page = make<SystemParameterSetting>(); break;
    default: page = make<CaptureConfig>(); break;
    }
    // A good read first, then one that fails.
    QVERIFY(load(page, terminal));
    // Checking for a real id first is what gives the later -1 its meaning: the failed read cleared
    // it, and it was not simply unset.
    QVERIFY(page->deviceId() > 0);
    SimFault fault;
    // The star matches any request and the count is 1, so the fault hits whichever request comes
    // next. No other request may slip in between this and the load below.
    fault.op = "*";
    fault.kind = SimFault::ErrorCode;
    fault.value = -6010;
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    QVERIFY(!load(page, terminal));
    // A failed read must not leave the earlier terminal in place, or Apply would write the old
    // values shown on the page as if they had just been read.
    QCOMPARE(page->deviceId(), -1);
    takeMessages(page);
    QSignalSpy applied(page, &FacePanelTab::applied);
    QCOMPARE(page->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Refused);
    QCOMPARE(takeMessages(page), QStringList{AppLanguageTr::translate("TK_FacePanelNotRead")});
    QCOMPARE(ClientRequest::pendingCount(page), 0);
}

// ---- door ----

void tst_FacePanelTabs::doorCodesBothWays_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    // The list's order is not the order of the codes. Items 0 to 3 are codes 1 to 4, but item 4 is
    // code 24 and the last item, 7, is code 5, so the index cannot be worked out from the code.
    const int codes[] = {1, 2, 3, 4, 24, 25, 26, 5};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("item %d is code %d", i, codes[i]) << i << codes[i];
}

void tst_FacePanelTabs::doorCodesBothWays()
{
    QFETCH(int, index);
    QFETCH(int, code);
    // Both directions are checked, since a load turns the code into an index and a write turns it
    // back. A mismatch would change a terminal's mode merely by applying.
    QCOMPARE(OpeningConditions::verifyCode(index), code);
    QCOMPARE(OpeningConditions::verifyIndex(code), index);
}

void tst_FacePanelTabs::doorInterfaceAndClamp()
{
    auto *tab = make<OpeningConditions>();
    QVERIFY(load(tab, "Office Turnstile A"));
    // The verification items read as sentences, not as their lower-case parts.
    auto *verify = tab->findChild<QComboBox *>(QStringLiteral("comboBoxOpenningMethod_2"));
    // The text is compared in English, so this test depends on the program's language having been
    // put back by any test that switched it.
    QCOMPARE(verify->itemText(0), QStringLiteral("Whitelist + face"));
    for (int i = 0; i < verify->count(); ++i)
        QVERIFY2(!verify->itemText(i).at(0).isLower(), qPrintable(verify->itemText(i)));
    auto *iface = tab->findChild<QComboBox *>(QStringLiteral("comboBoxControlInterface"));
    auto *hold = tab->findChild<QLineEdit *>(QStringLiteral("lineEditHoldTime"));
    // Index 1 is a relay, which uses the hold time. Index 0, chosen further down, is Wiegand,
    // which uses the card numbers.
    iface->setCurrentIndex(1);
    hold->clear();
    // Typed key by key, as an operator would, so the limit is tried during entry. The ten nines
    // end as 2147483647, the largest signed 32-bit number.
    QTest::keyClicks(hold, QStringLiteral("9999999999"));
    QCOMPARE(hold->text(), QStringLiteral("2147483647"));
    TelvarFacePanelOpenDoorParam sent = tab->formRecord();
    QCOMPARE(sent.gate_control.hold_time, 2147483647);
    // With a relay the card number is not in use and goes as 0.
    QCOMPARE(sent.gate_control.public_access_card, 0u);
    // An empty hold time never goes as 0 for a relay.
    hold->clear();
    QCOMPARE(tab->formRecord().gate_control.hold_time, 1);
    // Wiegand: the relay's fields go as 0, the card numbers as typed.
    iface->setCurrentIndex(0);
    QVERIFY(tab->findChild<QWidget *>(QStringLiteral("comboBoxWiegandAgreement"))->isVisibleTo(tab));
    QVERIFY(!hold->isVisibleTo(tab));
    auto *card = tab->findChild<QLineEdit *>(QStringLiteral("lineEditPublicAccessCard"));
    card->clear();
    // Card numbers are unsigned, so their limit is higher than that of the hold time: eleven nines
    // end as 4294967295, the largest unsigned 32-bit number.
    QTest::keyClicks(card, QStringLiteral("99999999999"));
    QCOMPARE(card->text(), QStringLiteral("4294967295"));
    sent = tab->formRecord();
    // The hold time field is still empty. For a relay that gave 1, while with Wiegand the same
    // empty field gives 0.
    QCOMPARE(sent.gate_control.hold_time, 0);
    QCOMPARE(sent.gate_control.public_access_card, 4294967295u);
    QSignalSpy applied(tab, &FacePanelTab::applied);
    // The record so far was only built by the page. This checks that the terminal also accepts the
    // zeros and the largest card number.
    tab->applyTo(0, -99999);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
}

void tst_FacePanelTabs::doorUnknownCodeGoesBackAsLoaded()
{
    // A seed may give a terminal a code no item names.
    const int deviceId = device("Office Turnstile A")->get_id();
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimDeviceParam>(simcollection::kDeviceParam);
        SimDeviceParam row;
        if (const SimDeviceParam *stored = table.findFirst([&](const SimDeviceParam &p) {
                return p.get_device_id() == deviceId && p.get_group() == "open_door";
            }))
            row = *stored;
        QCborMap door;
        // No item stands for -1 either, but this field behaves differently from verify_mode below:
        // the list falls back to its first item and 0 is sent.
        door.insert(QStringLiteral("open_method"), -1);
        door.insert(QStringLiteral("list_verify_threshold"), 80);
        door.insert(QStringLiteral("id_verify_threshold"), 60);
        door.insert(QStringLiteral("verify_reset_time"), 2);
        door.insert(QStringLiteral("mask_detection"), false);
        door.insert(QStringLiteral("temperature_detection"), true);
        door.insert(QStringLiteral("pass_without_mask"), false);
        // 7 lies outside the page's codes 1 to 5 and 24 to 26. The page has to remember it, since
        // the list cannot show it.
        door.insert(QStringLiteral("verify_mode"), 7);
        QCborMap gate;
        // The five keys start at 0, then interface_type is overwritten with 1, which makes this a
        // relay and so brings the hold time into use.
        for (const char *key : {"interface_type", "endian_mode", "card_number_format", "opening_action", "wiegand_protocol"})
            gate.insert(QLatin1String(key), 0);
        gate.insert(QStringLiteral("interface_type"), 1);
        gate.insert(QStringLiteral("hold_time"), 300);
        for (const char *key : {"public_access_card", "card_range_start", "card_range_end"})
            gate.insert(QLatin1String(key), 1);
        door.insert(QStringLiteral("gate_control"), gate);
        QCborMap values;
        values.insert(QStringLiteral("open_door_param"), door);
        row.set_device_id(deviceId);
        row.set_channel_id(-1);
        row.set_group("open_door");
        row.set_values(values.toCborValue().toCbor());
        if (row.get_id() > 0)
            table.update(row);
        else
            table.insert(row);
    });
    auto *tab = make<OpeningConditions>();
    QVERIFY(load(tab, "Office Turnstile A"));
    // The page is put on screen because the pick at the end works the list as an operator would.
    tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab));
    QCOMPARE(tab->findChild<QComboBox *>(QStringLiteral("comboBoxOpenningMethod"))->currentIndex(), 0);
    QCOMPARE(tab->formRecord().open_method, 0);
    QCOMPARE(tab->formRecord().verify_mode, 7);
    QCOMPARE(tab->formRecord().list_verify_threshold, 80);
    // The terminal takes its own code back unchanged.
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    // If the write is refused, the messages the page showed are printed with the failure, which
    // tells the terminal's reason.
    QVERIFY2(applied.first().first().toBool(), qPrintable(takeMessages(tab).join(QLatin1Char('|'))));
    TelvarGetFacePanelOpenDoorParamRequestMessage r;
    r.device_id = deviceId;
    TelvarGetFacePanelOpenDoorParamResponseMessage stored;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, r, stored), 0);
    QCOMPARE(stored.get_open_door_param().verify_mode, 7);
    // The operator's pick counts.
    auto *verify = tab->findChild<QComboBox *>(QStringLiteral("comboBoxOpenningMethod_2"));
    // Picking an item replaces the remembered code: item 4 makes the page send 24 where it sent 7
    // until now.
    QVERIFY(DevConfigTest::pickListItem(verify, 4));
    QCOMPARE(tab->formRecord().verify_mode, 24);
}

// The third check box of the door: shown with its text, clicked by the
// operator, written and read back.
void tst_FacePanelTabs::doorPassageWithoutMaskIsWritten()
{
    auto *tab = make<OpeningConditions>();
    QVERIFY(load(tab, "Office Turnstile A"));
    tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab));
    auto *passage = tab->findChild<QCheckBox *>(QStringLiteral("checkBoxAllowedPassageWithoutMask"));
    QVERIFY(passage);
    QCOMPARE(passage->text(), AppLanguageTr::translate("TK_AllowedPassageWithoutMask"));
    // The state is read and not assumed, because earlier tests write to this same terminal.
    const bool before = passage->isChecked();
    // A real click and not setChecked, so a box that is disabled would not toggle and the next
    // check would fail.
    QTest::mouseClick(passage, Qt::LeftButton, Qt::NoModifier, passage->rect().center());
    QCOMPARE(passage->isChecked(), !before);
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    TelvarGetFacePanelOpenDoorParamRequestMessage r;
    r.device_id = device("Office Turnstile A")->get_id();
    TelvarGetFacePanelOpenDoorParamResponseMessage a;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, r, a), 0);
    // Compared with the opposite of the first state on the terminal's side, so a page that changed
    // its box but left the field out of the write would be caught.
    QCOMPARE(a.get_open_door_param().pass_without_mask, !before);
}

// ---- system ----

void tst_FacePanelTabs::systemLanguageAndRanges()
{
    auto *tab = make<SystemParameterSetting>();
    QVERIFY(load(tab, "Office Turnstile A"));
    tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab));
    // A load never shows the language tip.
    QVERIFY(takeMessages(tab).isEmpty());
    // When formRecord gives no record, it sets this to the key of the message that says why.
    const char *refusal = nullptr;
    auto record = tab->formRecord(&refusal);
    QVERIFY(record);
    // -1 tells the terminal to leave its language alone. It is sent as long as the operator has
    // not picked another one.
    QCOMPARE(record->get_language(), -1);
    auto *language = tab->findChild<QComboBox *>(QStringLiteral("comboBoxLanguage"));
    QVERIFY(DevConfigTest::pickListItem(language, 3));
    QCOMPARE(takeMessages(tab), QStringList{AppLanguageTr::translate("TK_languageTips")});
    QCOMPARE(tab->formRecord(&refusal)->get_language(), 3);
    auto *web = tab->findChild<QLineEdit *>(QStringLiteral("lineEditWebTime"));
    auto *screen = tab->findChild<QLineEdit *>(QStringLiteral("lineEditSecondsTurnOff"));
    // Refused in either screen mode, the web time first.
    tab->findChild<QComboBox *>(QStringLiteral("comboBoxScreenDisplayMode"))->setCurrentIndex(0);
    // Both times are out of range at once, which shows the order of the checks: 11 for the web
    // time is reported first, and only after it becomes 4 does the 5 seconds for the screen come
    // up.
    screen->setText(QStringLiteral("5"));
    web->setText(QStringLiteral("11"));
    QVERIFY(!tab->formRecord(&refusal));
    QCOMPARE(QByteArray(refusal), QByteArray("TK_WebTimeOverRange"));
    web->setText(QStringLiteral("4"));
    QVERIFY(!tab->formRecord(&refusal));
    QCOMPARE(QByteArray(refusal), QByteArray("TK_ScreenOffOverRange"));
    // applyTo goes through the same checks, so a value refused by formRecord never reaches the
    // terminal.
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Refused);
    screen->setText(QStringLiteral("120"));
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    TelvarGetFacePanelSystemParamRequestMessage r;
    r.device_id = device("Office Turnstile A")->get_id();
    TelvarGetFacePanelSystemParamResponseMessage a;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, r, a), 0);
    QCOMPARE(a.get_system_param().get_language(), 3);
    QCOMPARE(a.get_system_param().get_screen_off_seconds(), 120);
    // The language now loaded goes as -1 again.
    QCOMPARE(tab->formRecord(&refusal)->get_language(), -1);
}

void tst_FacePanelTabs::systemHiddenTemperatureIsThisTerminals()
{
    auto *tab = make<SystemParameterSetting>();
    // The temperature terminal first, then one without temperature fields.
    QVERIFY(load(tab, "Lobby Temperature Panel"));
    const char *refusal = nullptr;
    auto lobby = tab->formRecord(&refusal);
    QVERIFY(lobby);
    QCOMPARE(lobby->get_temperature_mode(), 0);
    QCOMPARE(lobby->get_low_temperature_threshold(), 95.0f);
    QCOMPARE(tab->findChild<QLineEdit *>(QStringLiteral("lineEditHighTemperatureThreshold"))->text(), QStringLiteral("99.5"));
    TelvarGetFacePanelSystemParamRequestMessage r;
    r.device_id = device("Office Turnstile C")->get_id();
    TelvarGetFacePanelSystemParamResponseMessage own;
    // The second terminal's own values are read past the page, to serve as the reference for what
    // the page must send.
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, r, own), 0);
    QVERIFY(load(tab, "Office Turnstile C"));
    auto sent = tab->formRecord(&refusal);
    QVERIFY(sent);
    // The rows are hidden for this terminal, yet their fields are still part of the record. They
    // must carry its own values, not the ones loaded before.
    QCOMPARE(sent->get_temperature_mode(), own.get_system_param().get_temperature_mode());
    QCOMPARE(sent->get_low_temperature_threshold(), own.get_system_param().get_low_temperature_threshold());
    QCOMPARE(sent->get_min_face_width(), own.get_system_param().get_min_face_width());
    // The hidden field must be emptied as well, or it would keep the 99.5 of the first terminal.
    QVERIFY(tab->findChild<QLineEdit *>(QStringLiteral("lineEditHighTemperatureThreshold"))->text().isEmpty());
}

void tst_FacePanelTabs::temperatureConversions_data()
{
    QTest::addColumn<float>("celsius");
    QTest::addColumn<float>("fahrenheit");
    // Worked by hand: 37 times 1.8 is 66.6, and 32 more gives 98.6.
    QTest::newRow("body") << 37.0f << 98.6f;
    QTest::newRow("freezing") << 0.0f << 32.0f;
    // -40 is the point where both scales agree, and it also tries the formulas below zero.
    QTest::newRow("below zero") << -40.0f << -40.0f;
    // The other way round, 100 less 32 is 68, and 68 divided by 1.8 is 37.7778 after rounding.
    QTest::newRow("100 F") << 37.7778f << 100.0f;
}

void tst_FacePanelTabs::temperatureConversions()
{
    QFETCH(float, celsius);
    QFETCH(float, fahrenheit);
    // Float results may differ in their last bits and 37.7778 is itself rounded, so both sides are
    // compared as text with six significant digits. This also works for the 0 of the freezing row,
    // where a relative comparison does not help.
    QCOMPARE(QString::number(double(SystemParameterSetting::convertToFahrenheit(celsius)), 'g', 6),
             QString::number(double(fahrenheit), 'g', 6));
    QCOMPARE(QString::number(double(SystemParameterSetting::convertToCelsius(fahrenheit)), 'g', 6),
             QString::number(double(celsius), 'g', 6));
}

// ---- capture ----

void tst_FacePanelTabs::captureIntervalsAndTime()
{
    const int deviceId = device("Office Turnstile B")->get_id();
    // Loaded beyond the sliders: 20 minutes, 15000 ms.
    QVERIFY(storeSnapConfig(deviceId, {{QStringLiteral("attendanceRecordInterval"), 1200000},
                                       {QStringLiteral("identificationInterval"), 15000},
                                       {QStringLiteral("reserved"), 9}}));
    auto *tab = make<CaptureConfig>();
    QVERIFY(load(tab, "Office Turnstile B"));
    QCOMPARE(tab->findChild<QLineEdit *>(QStringLiteral("lineEditAttendanceRecordInterval"))->text(), QStringLiteral("20"));
    FacePanelSnapConfig sent = tab->formRecord();
    // Fields the operator has not touched must go back exactly as loaded. Taking them from the
    // sliders would cut them to the sliders' range and change the terminal without anyone asking.
    QCOMPARE(sent.attendanceRecordInterval, 1200000);
    QCOMPARE(sent.identificationInterval, 15000);
    QCOMPARE(sent.reserved, 9);
    // A typed interval goes in milliseconds.
    auto *minutes = tab->findChild<QLineEdit *>(QStringLiteral("lineEditAttendanceRecordInterval"));
    minutes->clear();
    QTest::keyClicks(minutes, QStringLiteral("7"));
    // The slider follows the typed text, and 7 lies within its range, so from here on the field
    // and the slider agree.
    QCOMPARE(tab->findChild<QSlider *>(QStringLiteral("horizontalSliderAttendanceRecordInterval"))->value(), 7);
    sent = tab->formRecord();
    QCOMPARE(sent.attendanceRecordInterval, 7 * 60000);
    // Editing one interval must not touch the other, which keeps its loaded value beyond the
    // slider.
    QCOMPARE(sent.identificationInterval, 15000);
    QCOMPARE(sent.imageQuality, std::string("best"));
    QCOMPARE(sent.imageResolutionWidth, 1280);
}

void tst_FacePanelTabs::capturePatterns_data()
{
    // Selects the pattern in the test: 0 for the width, 1 for the face height, 2 for the shoulder
    // height.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::newRow("width 4.5") << 0 << "4.5" << int(QValidator::Acceptable);
    QTest::newRow("width 5.00") << 0 << "5.00" << int(QValidator::Acceptable);
    // Invalid and not Intermediate: an entry field with this validator would refuse the keystroke
    // at once instead of waiting for more digits.
    QTest::newRow("width 6") << 0 << "6" << int(QValidator::Invalid);
    QTest::newRow("face height 2.25") << 1 << "2.25" << int(QValidator::Acceptable);
    QTest::newRow("face height 3.5") << 1 << "3.5" << int(QValidator::Invalid);
    QTest::newRow("shoulder 10.0") << 2 << "10.0" << int(QValidator::Acceptable);
    QTest::newRow("shoulder 11") << 2 << "11" << int(QValidator::Invalid);
}

void tst_FacePanelTabs::capturePatterns()
{
    QFETCH(int, which);
    QFETCH(QString, text);
    QFETCH(int, state);
    const QString pattern = which == 0 ? CaptureConfig::widthPattern()
            : which == 1             ? CaptureConfig::faceHeightPattern()
                                     : CaptureConfig::shoulderHeightPattern();
    // The braces make this an object. With round brackets the line would be read as the
    // declaration of a function.
    QRegExpValidator validator{QRegExp(pattern)};
    int pos = 0;
    QCOMPARE(int(validator.validate(text, pos)), state);
}

// A log level the terminal reports outside the list leaves the list's
// choice, and Apply names that level, which the terminal takes; the
// multiples show with two decimals.
void tst_FacePanelTabs::captureUnlistedLogTypeAndMultiples()
{
    const int deviceId = device("Office Turnstile B")->get_id();
    // 7 is a level the list does not have, and 1.5 has one decimal where the page shows two.
    QVERIFY(storeSnapConfig(deviceId, {{QStringLiteral("logType"), 7},
                                       {QStringLiteral("targetImageSizeWidth"), 1.5}}));
    auto *tab = make<CaptureConfig>();
    QVERIFY(load(tab, "Office Turnstile B"));
    QCOMPARE(tab->findChild<QComboBox *>(QStringLiteral("comboBoxLogType"))->currentIndex(), 0);
    QCOMPARE(tab->findChild<QLineEdit *>(QStringLiteral("lineEditTargetImageSizeWidth"))->text(), QStringLiteral("1.50"));
    QSignalSpy applied(tab, &FacePanelTab::applied);
    QCOMPARE(tab->applyTo(0, -99999), DevConfigTabPage::ApplyOutcome::Sent);
    QVERIFY(applied.wait(10000));
    QVERIFY2(applied.first().first().toBool(), qPrintable(takeMessages(tab).join(QLatin1Char('|'))));
    TelvarGetFacePanelSnapConfigRequestMessage r;
    r.device_id = deviceId;
    TelvarGetFacePanelSnapConfigResponseMessage stored;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, r, stored), 0);
    // The unlisted 7 is replaced by the list's first entry, 0. This differs from the door's
    // verify_mode, where an unlisted code goes back as it was loaded.
    QCOMPARE(stored.get_snap_config().get_logType(), 0);
    // The field shows 1.50, and reading that text back must still give 1.5, so the display format
    // does not alter the value.
    QCOMPARE(stored.get_snap_config().get_targetImageSizeWidth(), 1.5f);
}

void tst_FacePanelTabs::retranslationKeepsValues()
{
    auto *push = make<HttpSubscribe>();
    auto *door = make<OpeningConditions>();
    auto *system = make<SystemParameterSetting>();
    auto *capture = make<CaptureConfig>();
    QVERIFY(load(push, "Office Turnstile C"));
    QVERIFY(load(door, "Office Turnstile A"));
    QVERIFY(load(system, "Office Turnstile A"));
    QVERIFY(load(capture, "Office Turnstile B"));
    // The lists are moved off their first item, because a retranslation that refilled a list and
    // fell back to index 0 would otherwise go unnoticed.
    push->findChild<QComboBox *>(QStringLiteral("comboBoxQRCodeSubscription"))->setCurrentIndex(1);
    door->findChild<QComboBox *>(QStringLiteral("comboBoxOpenningMethod"))->setCurrentIndex(2);
    door->findChild<QComboBox *>(QStringLiteral("comboBoxControlInterface"))->setCurrentIndex(2);
    system->findChild<QComboBox *>(QStringLiteral("comboBoxEnableWhiteLight"))->setCurrentIndex(4);
    capture->findChild<QComboBox *>(QStringLiteral("comboBoxIDCardReadingMode"))->setCurrentIndex(2);
    TelvarFacePanelSubscribeParam s1;
    TelvarMQTTServerConfig m1;
    push->formRecords(s1, m1);
    const TelvarFacePanelOpenDoorParam d1 = door->formRecord();
    const char *refusal = nullptr;
    const auto y1 = system->formRecord(&refusal);
    const FacePanelSnapConfig c1 = capture->formRecord();
    // The list's type is spelled out because the four pages have different types and meet only in
    // their base class.
    for (BaseWidget *tab : std::initializer_list<BaseWidget *>{push, door, system, capture})
        tab->retranslateUi();
    TelvarFacePanelSubscribeParam s2;
    TelvarMQTTServerConfig m2;
    push->formRecords(s2, m2);
    // Whole records are compared, so fields that have no control on the page are covered as well
    // as the lists changed above.
    QVERIFY(s1 == s2 && m1 == m2);
    QVERIFY(door->formRecord() == d1);
    QVERIFY(*system->formRecord(&refusal) == *y1);
    QVERIFY(capture->formRecord() == c1);
}

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_MAIN(tst_FacePanelTabs)
#include "tst_facepaneltabs.moc"
