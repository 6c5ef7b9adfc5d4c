// The simulator's mail strategies and temperature thresholds: what add,
// modify and delete refuse (each with nothing stored), a delete while a
// strategy names the mail strategy, the password never answered and kept
// by an empty one, the test mail against the simulator's mail hosts, the
// threshold rules and the pages' rights.

#include "message/aimessages.h"
#include "message/linkagemessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/linkage.h"
#include "sim/handlers/linkage/linkageparts.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

using MailChange = std::function<void(ST_MSGMailStrategy &)>;
// QTest carries table values in QVariant, so the function type has to be a registered metatype
// before addColumn<MailChange> and QFETCH can use it. The macro belongs at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(MailChange)

namespace {

// The baseline the tests start from: the "valid" row sends it unchanged and expects 0. Each
// refusal row spoils one thing in it, so the refusal can be put down to that change. Callers pass
// a name of their own, because a second strategy with a taken name is refused.
ST_MSGMailStrategy mail(const char *name)
{
    // Fields not set below, such as image_quality, trans_mode and send_frequency, keep the
    // message's defaults, and the "valid" row expects those to be accepted.
    ST_MSGMailStrategy m;
    m.recipients = {"desk@example.org", "night@example.org"};
    m.strategy.strategy_name = name;
    m.strategy.host_adress = "smtp.example.org";
    // The test mails are also sent to port 25, so a stored password can match them. addRefusals
    // compares the stored port with this number too.
    m.strategy.host_port = 25;
    m.strategy.user_name = "alarms";
    // passwordStaysOnTheServer compares the stored password with this literal, so the two must
    // change together.
    m.strategy.user_pwd = "s3cret-pass";
    m.strategy.sender = "alarms@example.org";
    m.strategy.mail_subject = "[[AlarmType]] at [[DeviceName]]";
    // A line break is accepted in the content, while the same in the subject is refused by its own
    // row in addRefusals.
    m.strategy.mail_content = "Alarm\n[[AlarmTime]]";
    return m;
}

} // namespace

// One simulator and its tables serve all the tests, and nothing clears them in between, so
// strategies added by one row are still there for the next. Tests therefore compare counts with a
// value read beforehand and give their strategies distinct names.
class tst_SimMailStrategies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void addRefusals_data();
    void addRefusals();
    void passwordStaysOnTheServer();
    void deleteRefusedWhileNamed();
    void testMail_data();
    void testMail();
    void storedPasswordStaysWithItsAccount_data();
    void storedPasswordStaysWithItsAccount();
    void thresholds_data();
    void thresholds();
    void pageRights_data();
    void pageRights();

private:
    template<class Req, class Resp>
    int send(const char *user, Req &req, Resp &resp)
    {
        // at() throws for a user who was not logged in by initTestCase, so a new user must be
        // added to the list there first. The returned code is 0 on success, otherwise a
        // TelvarError.
        return DAX_SendReqAndRecvResp(m_handles.at(QLatin1String(user)), req, resp);
    }
    int add(const ST_MSGMailStrategy &m, int *id = nullptr, const char *user = "admin");
    // Reads the simulator's table directly, not through a message, so no user's rights can affect
    // the number.
    int count();
    // Returns a copy of the row. An unknown id gives a default-constructed row and no error, so
    // callers pass an id that add() has just handed them.
    SimMailStrategy stored(int id);

    std::unique_ptr<SimFixture> m_fixture;
    std::map<QString, int> m_handles;
};

void tst_SimMailStrategies::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // The simulator has to run before anyone can log in. A failure here ends initTestCase, and
    // QtTest then runs none of the test functions.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    for (const char *user : {"admin", "auditor"}) {
        m_handles[QLatin1String(user)] = m_fixture->login(QLatin1String(user));
        // A handle of 1 or more is a session. The user's name is the failure text, so the log
        // shows which login went wrong.
        QVERIFY2(m_handles[QLatin1String(user)] >= 1, user);
    }
}

void tst_SimMailStrategies::cleanupTestCase()
{
    // Sessions are closed while the simulator behind them still exists; the reset then destroys
    // the fixture.
    m_fixture->logoutAll();
    m_fixture.reset();
}

int tst_SimMailStrategies::add(const ST_MSGMailStrategy &m, int *id, const char *user)
{
    TelvarAddMailStrategyRequestMessage req;
    req.setMailStrategyParamsInfo(m);
    TelvarAddMailStrategyResponseMessage resp;
    const int code = send(user, req, resp);
    // The id is copied out whatever the code is, so it means something only after the caller has
    // compared the code with 0.
    if (id)
        *id = resp.get_id();
    return code;
}

int tst_SimMailStrategies::count()
{
    int n = 0;
    // n is captured by reference and returned right after, which relies on runTables having run
    // the callback by the time it returns.
    m_fixture->sim().runTables([&](SimTables &store) { n = store.table<SimMailStrategy>(simcollection::kMailStrategy).count(); });
    return n;
}

SimMailStrategy tst_SimMailStrategies::stored(int id)
{
    SimMailStrategy row;
    m_fixture->sim().runTables([&](SimTables &store) {
        // The row is copied inside the callback, because the pointer from find() refers to the
        // store's own data and should not be kept beyond it.
        if (const auto *found = store.table<SimMailStrategy>(simcollection::kMailStrategy).find(id))
            row = *found;
    });
    return row;
}

// Each row pairs one change to the baseline with the code that add must answer. A new rule needs
// only a new row, as long as the change leaves everything else valid.
void tst_SimMailStrategies::addRefusals_data()
{
    QTest::addColumn<MailChange>("change");
    QTest::addColumn<int>("expected");
    // Held as an int because QTest checks a streamed value against the column's type; the
    // enumerator itself would not match the int column. The int(...) casts in other rows serve the
    // same end.
    const int bad = TelvarError::InvalidParam;
    // The lambda is wrapped explicitly, since its own closure type is not the column's type
    // MailChange.
    QTest::newRow("valid") << MailChange([](ST_MSGMailStrategy &) {}) << 0;
    QTest::newRow("name empty") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.strategy_name = ""; }) << bad;
    QTest::newRow("name of 33") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.strategy_name = std::string(33, 'n'); }) << bad;
    // No test here adds a strategy of this name: the row depends on the demo data already holding
    // one.
    QTest::newRow("name taken") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.strategy_name = "Duty desk"; })
                                << int(TelvarError::MailNameTaken);
    QTest::newRow("host with a blank") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.host_adress = "smtp example"; }) << bad;
    QTest::newRow("host address") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.host_adress = "192.0.2.25"; }) << 0;
    QTest::newRow("port 0") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.host_port = 0; }) << bad;
    // One above 65535, the highest TCP port. The field is wide enough to carry the value, so it
    // reaches the check as 65536 and not wrapped round to 0.
    QTest::newRow("port 65536") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.host_port = 65536; }) << bad;
    QTest::newRow("sender no address") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.sender = "alarms"; }) << bad;
    QTest::newRow("no recipient") << MailChange([](ST_MSGMailStrategy &m) { m.recipients.clear(); }) << bad;
    // The bad address is appended behind the two good ones of the baseline, which shows that a
    // single malformed recipient refuses the whole strategy.
    QTest::newRow("recipient malformed") << MailChange([](ST_MSGMailStrategy &m) { m.recipients.push_back("a@b"); }) << bad;
    // Every entry is a well-formed address taken from the baseline, so the refusal cannot come
    // from the form of an address.
    QTest::newRow("101 recipients") << MailChange([](ST_MSGMailStrategy &m) {
        m.recipients.assign(101, "desk@example.org");
    }) << bad;
    QTest::newRow("quality 3") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.image_quality = 3; }) << bad;
    QTest::newRow("transport -1") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.trans_mode = -1; }) << bad;
    QTest::newRow("frequency 7") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.send_frequency = 7; }) << bad;
    // A mail header ends at CR LF, so what follows the break would be read as a further header,
    // here a Bcc line with an extra recipient.
    QTest::newRow("subject with a line break") << MailChange([](ST_MSGMailStrategy &m) {
        m.strategy.mail_subject = "Alarm\r\nBcc: x@example.org";
    }) << bad;
    QTest::newRow("content of 2501") << MailChange([](ST_MSGMailStrategy &m) {
        m.strategy.mail_content = std::string(2501, 'c');
    }) << bad;
}

// Runs once per row: add the changed strategy, compare the code, then compare the table's size to
// see that a refusal stored nothing. Accepted rows go on to try an invalid modify on the strategy
// they have just stored.
void tst_SimMailStrategies::addRefusals()
{
    QFETCH(MailChange, change);
    QFETCH(int, expected);
    // Static, so it goes on counting across rows and gives "Refusal 1", "Refusal 2" and so on.
    // With one fixed name, the second accepted row would be refused as taken.
    static int serial = 0;
    ST_MSGMailStrategy m = mail(qPrintable(QStringLiteral("Refusal %1").arg(++serial)));
    change(m);
    // Read anew for each row, because accepted rows leave their strategy in the table.
    const int before = count();
    int id = 0;
    QCOMPARE(add(m, &id), expected);
    QCOMPARE(count(), before + (expected == 0 ? 1 : 0));
    if (expected == 0) {
        QVERIFY(id > 0);
        // A modify is held to the same rules.
        m.strategy.id = id;
        // The strategy was accepted a moment ago and only the port is spoiled, so the port alone
        // can cause the refusal.
        m.strategy.host_port = 0;
        TelvarSetMailStrategyRequestMessage set;
        set.setMailStrategyParamsInfo(m);
        TelvarSetMailStrategyResponseMessage setResp;
        QCOMPARE(send("admin", set, setResp), int(TelvarError::InvalidParam));
        // The stored port is still the baseline's 25, so the refused modify did not write its 0.
        QCOMPARE(stored(id).get_mail().get_strategy().get_host_port(), 25);
    }
}

void tst_SimMailStrategies::passwordStaysOnTheServer()
{
    int id = 0;
    QCOMPARE(add(mail("Password kept"), &id), 0);
    TelvarGetMailStrategyRequestMessage get;
    TelvarGetMailStrategyResponseMessage got;
    QCOMPARE(send("admin", get, got), 0);
    bool found = false;
    for (const ST_MSGMailStrategy &m : got.get_strategies()) {
        // Checked for every strategy in the answer, the demo's own included, not just for the one
        // added above.
        QVERIFY(m.get_strategy().get_user_pwd().empty());
        found = found || m.get_strategy().get_id() == id;
    }
    // Without this the loop would also pass on an empty answer, or on one that leaves out the
    // strategy that has a password.
    QVERIFY(found);
    // A change without a password keeps the stored one; a new one replaces it.
    ST_MSGMailStrategy changed = mail("Password kept");
    changed.strategy.id = id;
    // Host, port and account stay as stored, which matters here: storedPasswordStaysWithItsAccount
    // shows that changing one of them without a password drops the stored one.
    changed.strategy.user_pwd.clear();
    changed.strategy.sender = "night-desk@example.org";
    TelvarSetMailStrategyRequestMessage set;
    set.setMailStrategyParamsInfo(changed);
    TelvarSetMailStrategyResponseMessage setResp;
    QCOMPARE(send("admin", set, setResp), 0);
    // Read from the table, since the answers to a client leave the password empty. The sender
    // compared next shows that the rest of the modify was really applied.
    QCOMPARE(stored(id).get_mail().get_strategy().get_user_pwd(), std::string("s3cret-pass"));
    QCOMPARE(stored(id).get_mail().get_strategy().get_sender(), std::string("night-desk@example.org"));
    changed.strategy.user_pwd = "new-pass";
    set.setMailStrategyParamsInfo(changed);
    QCOMPARE(send("admin", set, setResp), 0);
    QCOMPARE(stored(id).get_mail().get_strategy().get_user_pwd(), std::string("new-pass"));
    // An unknown id is refused.
    changed.strategy.id = 9999;
    // Apart from its id the strategy is the one accepted just before, so NotFound can only be
    // about the id.
    set.setMailStrategyParamsInfo(changed);
    QCOMPARE(send("admin", set, setResp), int(TelvarError::NotFound));
}

void tst_SimMailStrategies::deleteRefusedWhileNamed()
{
    // The demo's face strategies name mail strategies 1 and 2.
    const int before = count();
    TelvarDelMailStrategyRequestMessage del;
    TelvarDelMailStrategyResponseMessage resp;
    int id = 0;
    // Added after the count was taken, so the table holds before + 1 until the last delete.
    QCOMPARE(add(mail("Goes soon"), &id), 0);
    // All or nothing: a free one beside a named one stays too.
    del.setListID({id, 1});
    // The free id stands first in the list. A delete that worked through the list one by one would
    // have removed it before meeting strategy 1, and the count below would then be before, not
    // before + 1.
    QCOMPARE(send("admin", del, resp), int(TelvarError::MailStrategyInUse));
    QCOMPARE(count(), before + 1);
    del.setListID({2});
    QCOMPARE(send("admin", del, resp), int(TelvarError::MailStrategyInUse));
    del.setListID({9999});
    QCOMPARE(send("admin", del, resp), int(TelvarError::NotFound));
    // The same id that was refused beside strategy 1 is deleted on its own, and the count is back
    // at its starting value.
    del.setListID({id});
    QCOMPARE(send("admin", del, resp), 0);
    QCOMPARE(count(), before);
}

void tst_SimMailStrategies::testMail_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("resultCode");
    // One status per recipient, in the order testMail lists them: 0 for the first and -2 for the
    // one at mail.invalid. The list is empty when the login is refused or the host cannot be
    // reached.
    QTest::addColumn<QList<int>>("statuses");
    QTest::newRow("accepting host") << "smtp.example.org" << "pw" << false << 0 << QList<int>{0, -2};
    QTest::newRow("host in other case") << "SMTP.Example.org" << "pw" << false << 0 << QList<int>{0, -2};
    QTest::newRow("refusing host") << "mail.example.net" << "pw" << false << int(TelvarError::MailLoginRefused)
                                   << QList<int>{};
    QTest::newRow("unknown host") << "smtp.example.com" << "pw" << false << int(TelvarError::MailHostUnreachable)
                                  << QList<int>{};
    // Pairs with the last row: both send an empty password, but here no strategy is named from
    // which a stored one could be taken.
    QTest::newRow("no password") << "smtp.example.org" << "" << false << int(TelvarError::MailLoginRefused)
                                 << QList<int>{};
    // Works because host, port and account of the request equal those that mail() stored.
    QTest::newRow("stored password") << "smtp.example.org" << "" << true << 0 << QList<int>{0, -2};
}

void tst_SimMailStrategies::testMail()
{
    QFETCH(QString, host);
    QFETCH(QString, password);
    // This local hides the member function stored() for the rest of the function.
    QFETCH(bool, stored);
    QFETCH(int, resultCode);
    QFETCH(QList<int>, statuses);
    // Stays unset in rows without a stored strategy, so the request then names none.
    int id = telvar::kUnsetInt;
    if (stored)
        QCOMPARE(add(mail(qPrintable(QStringLiteral("Tested %1").arg(QTest::currentDataTag()))), &id), 0);
    TelvarTestMailConnectivityRequestMessage req;
    req.setHostAdress(host.toStdString());
    req.set_host_port(25);
    req.setUser("alarms");
    req.setPassword(password.toStdString());
    req.setSender("alarms@example.org");
    // The .invalid domain is reserved and does not exist, which makes the second recipient the one
    // that fails while the first goes through.
    req.setRecipientList({"desk@example.org", "nobody@mail.invalid"});
    req.set_strategy_id(id);
    TelvarTestMailConnectivityResponseMessage resp;
    // The request itself succeeds in every row, even with an unknown host. How the mail fared is
    // told only by the result code inside the answer.
    QCOMPARE(send("admin", req, resp), 0);
    QCOMPARE(resp.get_result_code(), resultCode);
    QList<int> got;
    for (const TelvarMailTestResult &r : resp.get_results())
        got << r.get_status();
    QCOMPARE(got, statuses);
}

// Each row has two stages: the change is saved to a stored strategy and kept says whether a
// password is still there; then host and user are used for a test mail that names the strategy.
void tst_SimMailStrategies::storedPasswordStaysWithItsAccount_data()
{
    QTest::addColumn<MailChange>("change"); // of the stored strategy, sent without a password unless it sets one
    QTest::addColumn<bool>("kept");         // whether a password stays stored
    QTest::addColumn<QString>("host");      // the test mail's, naming the strategy without a password
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("resultCode");
    const MailChange none([](ST_MSGMailStrategy &) {});
    const int refused = TelvarError::MailLoginRefused;
    QTest::newRow("its own host and account") << none << true << "smtp.example.org" << "alarms" << 0;
    QTest::newRow("its host in other case") << none << true << "SMTP.example.org" << "alarms" << 0;
    QTest::newRow("another account") << none << true << "smtp.example.org" << "intruder" << refused;
    // The strategy moves to a new host with its password given again, so one stays stored. The
    // test mail goes to the old host, with the right account, and is refused: the password now
    // belongs to the new host only.
    QTest::newRow("another host than its own") << MailChange([](ST_MSGMailStrategy &m) {
        m.strategy.host_adress = "mail.example.net";
        m.strategy.user_pwd = "s3cret-pass";
    }) << true << "smtp.example.org" << "alarms" << refused;
    // testMail shows this host refusing even a password that is given, so what tells this row
    // apart is kept being false.
    QTest::newRow("the host changed") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.host_adress = "mail.example.net"; })
                                      << false << "mail.example.net" << "alarms" << refused;
    QTest::newRow("the account changed") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.user_name = "other"; })
                                         << false << "smtp.example.org" << "other" << refused;
    // The test mail goes to the original host, port and account and would have signed in before
    // the change. It is refused because the move to 587 dropped the password.
    QTest::newRow("the port changed") << MailChange([](ST_MSGMailStrategy &m) { m.strategy.host_port = 587; })
                                      << false << "smtp.example.org" << "alarms" << refused;
    // The sender is not part of what the password is tied to, so it may change without a new
    // password.
    QTest::newRow("the sender changed")
            << MailChange([](ST_MSGMailStrategy &m) { m.strategy.sender = "desk@example.org"; }) << true
            << "smtp.example.org" << "alarms" << 0;
}

// A stored password signs in only to the host, port and account stored with
// it: a change of any of them without a new password drops it, and a test
// naming the strategy gets it for no other host or account.
void tst_SimMailStrategies::storedPasswordStaysWithItsAccount()
{
    QFETCH(MailChange, change);
    QFETCH(bool, kept);
    QFETCH(QString, host);
    QFETCH(QString, user);
    QFETCH(int, resultCode);
    int id = 0;
    QCOMPARE(add(mail(qPrintable(QStringLiteral("Kept %1").arg(QTest::currentDataTag()))), &id), 0);
    // Taken from the stored row, not built anew, so everything the row does not change equals what
    // is stored.
    ST_MSGMailStrategy changed = stored(id).get_mail();
    changed.strategy.id = id;
    // Cleared before the row's change runs, so that a row which sets a password of its own still
    // sends it. The other way round it would be wiped.
    changed.strategy.user_pwd.clear();
    change(changed);
    TelvarSetMailStrategyRequestMessage set;
    set.setMailStrategyParamsInfo(changed);
    TelvarSetMailStrategyResponseMessage setResp;
    // A change that costs the strategy its password is still accepted; the loss shows only in the
    // table.
    QCOMPARE(send("admin", set, setResp), 0);
    QCOMPARE(!stored(id).get_mail().get_strategy().get_user_pwd().empty(), kept);
    // The simulator's hosts listen on 25 only.
    TelvarTestMailConnectivityRequestMessage req;
    req.setHostAdress(host.toStdString());
    req.set_host_port(25);
    // No password is set on this request, so a sign-in can succeed only with the one stored in the
    // strategy.
    req.setUser(user.toStdString());
    req.setSender("alarms@example.org");
    req.setRecipientList({"desk@example.org"});
    req.set_strategy_id(id);
    TelvarTestMailConnectivityResponseMessage resp;
    QCOMPARE(send("admin", req, resp), 0);
    QCOMPARE(resp.get_result_code(), resultCode);
}

// The rows show that the lower threshold may not lie above the normal minimum, that the normal
// maximum must be below the over threshold, and that equality is refused there: 37.3 and 37.3 fail
// while 37.2 and 37.5 pass.
void tst_SimMailStrategies::thresholds_data()
{
    QTest::addColumn<QList<double>>("values"); // lower, normal min, normal max, over
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("expected");
    const int bad = TelvarError::InvalidParam;
    QTest::newRow("in order") << QList<double>{35.0, 36.0, 37.2, 37.5} << 30 << 2 << 0;
    QTest::newRow("max equals over") << QList<double>{35.0, 36.0, 37.3, 37.3} << 30 << 2 << bad;
    QTest::newRow("lower above min") << QList<double>{36.5, 36.0, 37.2, 37.5} << 30 << 2 << bad;
    // 10.0 keeps the four values in ascending order, so this refusal is about the range and not
    // the order.
    QTest::newRow("out of range") << QList<double>{10.0, 36.0, 37.2, 37.5} << 30 << 2 << bad;
    QTest::newRow("interval 0") << QList<double>{35.0, 36.0, 37.2, 37.5} << 0 << 2 << bad;
    QTest::newRow("interval 61") << QList<double>{35.0, 36.0, 37.2, 37.5} << 61 << 2 << bad;
    QTest::newRow("alarm 0") << QList<double>{35.0, 36.0, 37.2, 37.5} << 30 << 0 << bad;
}

// Reads the thresholds, tries to write the row's values and reads them again. Rows are not reset,
// so before holds whatever the last accepted write left, not necessarily the demo's values.
void tst_SimMailStrategies::thresholds()
{
    QFETCH(QList<double>, values);
    QFETCH(int, interval);
    QFETCH(int, alarm);
    QFETCH(int, expected);
    TelvarGetTemperatureParamRequestMessage get;
    TelvarGetTemperatureParamResponseMessage before;
    QCOMPARE(send("admin", get, before), 0);
    QCOMPARE(before.get_param_id(), 1);
    TelvarSetTemperatureParamRequestMessage set;
    set.set_param_id(before.get_param_id());
    // The table holds doubles and the message floats. The comparison further down casts in the
    // same way, because a value like 37.3 differs between the two types.
    set.set_lower_threshold(float(values[0]));
    set.set_normal_min(float(values[1]));
    set.set_normal_max(float(values[2]));
    set.set_over_threshold(float(values[3]));
    set.set_alarm_interval(interval);
    set.set_low_temp_alarm(alarm);
    TelvarSetTemperatureParamResponseMessage setResp;
    QCOMPARE(send("admin", set, setResp), expected);
    TelvarGetTemperatureParamResponseMessage after;
    QCOMPARE(send("admin", get, after), 0);
    if (expected == 0) {
        QCOMPARE(after.get_over_threshold(), float(values[3]));
        QCOMPARE(after.get_alarm_interval(), interval);
    } else {
        QCOMPARE(after.get_over_threshold(), before.get_over_threshold());
        QCOMPARE(after.get_alarm_interval(), before.get_alarm_interval());
    }
    // The row's other values are still in the request. Rows with a bad interval or order get
    // NotFound here and not InvalidParam, so the id is judged before the values.
    set.set_param_id(2);
    QCOMPARE(send("admin", set, setResp), int(TelvarError::NotFound));
}

// The number picks the branch in pageRights, where 4 is the final else. A new row needs a branch
// of its own before that else.
void tst_SimMailStrategies::pageRights_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("mail add") << 0;
    QTest::newRow("mail delete") << 1;
    QTest::newRow("mail test") << 2;
    QTest::newRow("thresholds read") << 3;
    QTest::newRow("thresholds write") << 4;
}

void tst_SimMailStrategies::pageRights()
{
    // The auditor's role opens neither the mail page nor the thresholds.
    QFETCH(int, which);
    const int before = count();
    int code = 0;
    if (which == 0) {
        code = add(mail("Auditor's"), nullptr, "auditor");
    } else if (which == 1) {
        TelvarDelMailStrategyRequestMessage req;
        req.setListID({1});
        // An admin is told MailStrategyInUse for this id. The auditor gets NoRight instead, so the
        // right is checked before the strategy's use.
        TelvarDelMailStrategyResponseMessage resp;
        code = send("auditor", req, resp);
    } else if (which == 2) {
        TelvarTestMailConnectivityRequestMessage req;
        // Most fields stay unset, as the request should be turned away before they matter. Unlike
        // a failed test mail, which answers 0 with a result code inside, a missing right fails the
        // request itself.
        req.setHostAdress("smtp.example.org");
        TelvarTestMailConnectivityResponseMessage resp;
        code = send("auditor", req, resp);
    } else if (which == 3) {
        TelvarGetTemperatureParamRequestMessage req;
        TelvarGetTemperatureParamResponseMessage resp;
        code = send("auditor", req, resp);
    } else {
        TelvarSetTemperatureParamRequestMessage req;
        req.set_param_id(1);
        TelvarSetTemperatureParamResponseMessage resp;
        code = send("auditor", req, resp);
    }
    QCOMPARE(code, int(TelvarError::NoRight));
    // Matters for the add and delete rows: the refusal must leave the table as it was.
    QCOMPARE(count(), before);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_SimMailStrategies)
#include "tst_simmailstrategies.moc"
