// The recorder page's forms without a server: the DDNS form's provider
// switch, change detection, checks, kept password and Test button; the
// disk tiles' texts and bars; the schedule conversion of record policies.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/scheduletime.h"
#include "devconfig/recorder/ddnswidget.h"
#include "devconfig/recorder/recorderrules.h"
#include "devconfig/recorder/newnvrstorageconfigwidget.h"
#include "devconfig/recorder/newnvrstorageunitwidget.h"
#include "dm/recorderparamrecords.h"
#include "message/deviceparammessages.h"
#include "tests/support/testenvironment.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

#include <functional>

namespace {

// Two providers, with ids 1 and 2. The tests rely on their order, picking them by index 0 and 1,
// and on 7 not being among them.
TelvarGetDDNSProviderResponseMessage providers()
{
    TelvarGetDDNSProviderResponseMessage answer;
    std::vector<TelvarDDNSProvider> list;
    // The first entry spells out the pair type, from which the list's element type is deduced, so
    // the second can be written in bare braces.
    for (const auto &[id, name] : {std::pair<int, const char *>{1, "DynDNS"}, {2, "No-IP"}}) {
        TelvarDDNSProvider p;
        p.set_id(id);
        p.set_name(name);
        list.push_back(p);
    }
    answer.set_providers(list);
    return answer;
}

// As the device answers: the password never comes back.
TelvarGetDDNSResponseMessage record(int providerId = 1, bool enable = true)
{
    TelvarGetDDNSResponseMessage answer;
    TelvarDDNSParam d;
    d.set_enable(enable);
    d.set_providerId(providerId);
    d.set_hostName("gate.example.net");
    d.set_userName("gatekeeper");
    // No list of network cards is given to the form in these tests. The name still has to come
    // back from getDDNSParam, which the password test checks.
    d.set_netCardName("eth0");
    answer.set_ddns(d);
    return answer;
}

// The host's load order.
void load(ddnsWidget &form, int providerId = 1, bool enable = true)
{
    // The providers go in before the record, so the record's provider id can be matched against
    // the items. The two messages are named because the form takes pointers, and they end with
    // this function, so a form must not use those pointers later.
    form.clearParam();
    const TelvarGetDDNSProviderResponseMessage p = providers();
    form.setDDNSProviderList(&p);
    const TelvarGetDDNSResponseMessage r = record(providerId, enable);
    form.setDDNSParam(&r);
}

// Null when no child has both this name and this class. The callers mostly use the result
// unchecked.
template<class T>
T *child(QWidget &form, const char *name)
{
    return form.findChild<T *>(QString::fromLatin1(name));
}

// The sizes are in megabytes, as the tile rows show: 1024 gives "1.0GB".
ST_MSGDiskReport disk(int no, int status, qint64 total, qint64 free)
{
    ST_MSGDiskReport d;
    d.set_diskNo(no);
    d.set_status(status);
    d.set_totalSize(total);
    d.set_freeSize(free);
    return d;
}

} // namespace

using FormEdit = std::function<void(QWidget &form)>;
// Lets the function type travel through QVariant, as the data columns and QFETCH need. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FormEdit)

class tst_RecorderForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void providerSwitchEmptiesAndRestores();
    void recordWithAnUnlistedProvider();
    void changeDetection_data();
    void changeDetection();
    void verification_data();
    void verification();
    void testButtonFollowsTheSwitch();
    void passwordEyeShowsWhatWasTyped();
    void tileTexts_data();
    void tileTexts();
    void scheduleTextsRoundTrip();
    void applyWithoutADiskSaysSo();
};

void tst_RecorderForms::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// The record belongs to provider 1. Choosing provider 2 empties the host and the account, and
// going back brings the record's values in again. The form then counts as unchanged, since the
// comparison is with the loaded record and not with whether something was touched.
void tst_RecorderForms::providerSwitchEmptiesAndRestores()
{
    ddnsWidget form;
    load(form);
    auto *box = child<QComboBox>(form, "ProviderBox");
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentData().toInt(), 1);
    QCOMPARE(child<QLineEdit>(form, "HostName")->text(), QStringLiteral("gate.example.net"));
    QVERIFY(!form.isParamChanged());
    box->setCurrentIndex(1);
    QVERIFY(child<QLineEdit>(form, "HostName")->text().isEmpty());
    QVERIFY(child<QLineEdit>(form, "Account")->text().isEmpty());
    QVERIFY(form.isParamChanged());
    box->setCurrentIndex(0);
    QCOMPARE(child<QLineEdit>(form, "Account")->text(), QStringLiteral("gatekeeper"));
    QVERIFY(!form.isParamChanged());
}

// Id 7 matches no item, so the box stands on index 0, which is provider 1, while the record's
// fields are shown and nothing counts as changed. After going to the second provider and back,
// index 0 really means provider 1. That isn't the record's provider, so its fields are empty and
// the form is changed.
void tst_RecorderForms::recordWithAnUnlistedProvider()
{
    ddnsWidget form;
    load(form, 7);
    auto *box = child<QComboBox>(form, "ProviderBox");
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>(form, "HostName")->text(), QStringLiteral("gate.example.net"));
    QVERIFY(!form.isParamChanged());
    box->setCurrentIndex(1);
    box->setCurrentIndex(0);
    QVERIFY(child<QLineEdit>(form, "HostName")->text().isEmpty());
    QVERIFY(form.isParamChanged());
}

// Each row holds an edit to make on a freshly loaded form and whether it must count as a change.
// The password field is empty after a load, so any typed password is one.
void tst_RecorderForms::changeDetection_data()
{
    QTest::addColumn<FormEdit>("edit");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << FormEdit([](QWidget &) {}) << false;
    QTest::newRow("host name") << FormEdit([](QWidget &f) { child<QLineEdit>(f, "HostName")->setText("x.example.net"); }) << true;
    QTest::newRow("account") << FormEdit([](QWidget &f) { child<QLineEdit>(f, "Account")->setText("other"); }) << true;
    QTest::newRow("a typed password") << FormEdit([](QWidget &f) { child<QLineEdit>(f, "Password")->setText("Abc-1234"); }) << true;
    QTest::newRow("switched off") << FormEdit([](QWidget &f) { child<QCheckBox>(f, "DDNS")->setChecked(false); }) << true;
    QTest::newRow("another provider") << FormEdit([](QWidget &f) { child<QComboBox>(f, "ProviderBox")->setCurrentIndex(1); }) << true;
    QTest::newRow("network card edited") << FormEdit([](QWidget &f) {
        // setEditText has no effect on a box that isn't editable, so this comes first. The row
        // expects false: the card's name is not part of the comparison.
        child<QComboBox>(f, "NetworkCardBox")->setEditable(true);
        child<QComboBox>(f, "NetworkCardBox")->setEditText("eth9");
    }) << false;
}

void tst_RecorderForms::changeDetection()
{
    QFETCH(FormEdit, edit);
    QFETCH(bool, changed);
    ddnsWidget form;
    load(form);
    edit(form);
    QCOMPARE(form.isParamChanged(), changed);
    // Undoes each of the edits, the provider switch included, and must do no harm where nothing
    // was edited.
    form.restoreParam();
    QVERIFY(!form.isParamChanged());
}

// A row with an empty reason that is not valid asks just for some message. The rows with a reason
// ask for that text within the message.
void tst_RecorderForms::verification_data()
{
    QTest::addColumn<FormEdit>("edit");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("reason");
    // The rows capture these strings by value, because the edits are stored here and run after
    // this function has returned. They mark the limit: 32 characters pass and 33 do not.
    const QString s32(32, QLatin1Char('a'));
    const QString s33(33, QLatin1Char('a'));
    QTest::newRow("as loaded: the stored password is kept") << FormEdit([](QWidget &) {}) << true << QString();
    QTest::newRow("host of 32 characters") << FormEdit([s32](QWidget &f) { child<QLineEdit>(f, "HostName")->setText(s32); })
                                           << true << QString();
    QTest::newRow("host of 33 characters") << FormEdit([s33](QWidget &f) { child<QLineEdit>(f, "HostName")->setText(s33); })
                                           << false << QString();
    QTest::newRow("empty host") << FormEdit([](QWidget &f) { child<QLineEdit>(f, "HostName")->clear(); }) << false
                                << AppLanguageTr::translate("TK_HostNameEmpty");
    QTest::newRow("empty account") << FormEdit([](QWidget &f) { child<QLineEdit>(f, "Account")->clear(); }) << false
                                   << AppLanguageTr::translate("TK_AccountEmpty");
    QTest::newRow("password of 32 characters") << FormEdit([](QWidget &f) {
        // Four characters repeated eight times make exactly 32. The next row adds one more, and
        // with 33 the password is refused.
        child<QLineEdit>(f, "Password")->setText(QStringLiteral("Ab1-").repeated(8));
    }) << true << QString();
    QTest::newRow("password of 33 characters") << FormEdit([](QWidget &f) {
        child<QLineEdit>(f, "Password")->setText(QStringLiteral("Ab1-").repeated(8) + QLatin1Char('x'));
    }) << false << QString();
    // Five characters are far below the limit of 32, so the length isn't what gets this password
    // refused.
    QTest::newRow("password with a blank") << FormEdit([](QWidget &f) { child<QLineEdit>(f, "Password")->setText("ab cd"); })
                                           << false << QString();
    // Another provider has no stored password to keep.
    QTest::newRow("another provider, no password") << FormEdit([](QWidget &f) {
        // The switch empties the host and the account, so both are typed again afterwards.
        // Otherwise the form would be refused for an empty host and the row would say nothing
        // about the password.
        child<QComboBox>(f, "ProviderBox")->setCurrentIndex(1);
        child<QLineEdit>(f, "HostName")->setText("b.example.net");
        child<QLineEdit>(f, "Account")->setText("b");
    }) << false << AppLanguageTr::translate("TK_PasswordEmpty");
    // The same edits as in the row before plus a password, which shows that the missing password
    // alone was the reason for that refusal.
    QTest::newRow("another provider, a password") << FormEdit([](QWidget &f) {
        child<QComboBox>(f, "ProviderBox")->setCurrentIndex(1);
        child<QLineEdit>(f, "HostName")->setText("b.example.net");
        child<QLineEdit>(f, "Account")->setText("b");
        child<QLineEdit>(f, "Password")->setText("Noip-2026");
    }) << true << QString();
}

void tst_RecorderForms::verification()
{
    QFETCH(FormEdit, edit);
    QFETCH(bool, valid);
    QFETCH(QString, reason);
    ddnsWidget form;
    load(form);
    edit(form);
    // Runs before the texts are looked at, since verifyText is read for the outcome of this check.
    QCOMPARE(form.verifyParam(), valid);
    if (!reason.isEmpty())
        QVERIFY2(form.verifyText().contains(reason), qPrintable(form.verifyText()));
    if (!valid)
        QVERIFY(!form.verifyText().isEmpty());
}

// The button is enabled on a cleared form, and from then on it goes with the DDNS switch, whether
// a loaded record or the operator sets it.
void tst_RecorderForms::testButtonFollowsTheSwitch()
{
    ddnsWidget form;
    auto *test = child<QPushButton>(form, "TestDDNSButton");
    form.clearParam();
    QVERIFY(test->isEnabled());
    load(form, 1, false);
    QVERIFY(!test->isEnabled());
    child<QCheckBox>(form, "DDNS")->setChecked(true);
    QVERIFY(test->isEnabled());
    QVERIFY(form.isDDNSEnabled());
    // Set up after the switch has been turned on, so the count of 1 belongs to the click alone.
    QSignalSpy tested(&form, &DevConfigDdnsPage::testDDNS);
    test->click();
    QCOMPARE(tested.count(), 1);
    child<QCheckBox>(form, "DDNS")->setChecked(false);
    QVERIFY(!test->isEnabled());
}

void tst_RecorderForms::passwordEyeShowsWhatWasTyped()
{
    ddnsWidget form;
    load(form);
    auto *password = child<QLineEdit>(form, "Password");
    // The stored password is never shown: the field is empty with a hint.
    QVERIFY(password->text().isEmpty());
    QCOMPARE(password->placeholderText(), AppLanguageTr::translate("TK_DDNSPasswordKept"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    auto *eye = child<QAction>(form, "actionViewPassword");
    QVERIFY(eye);
    // Each trigger flips the field between hidden and plain text, so two of them lead back to
    // where it began.
    eye->trigger();
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    eye->trigger();
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    TelvarDDNSParam read;
    // The password is read back empty when none was typed, which verification accepts for the
    // record's own provider. Provider and card name come back as loaded.
    form.getDDNSParam(read);
    QVERIFY(read.get_password().empty());
    QCOMPARE(read.get_providerId(), 1);
    QCOMPARE(read.get_netCardName(), std::string("eth0"));
}

// The bar is the used share in percent and the used text is total less free: 1953792 - 976896 =
// 976896, which is 50 percent, and 976896 / 1024 gives "954.0GB".
void tst_RecorderForms::tileTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<QString>("totalText");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("usedText");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("icon");
    QTest::newRow("half full") << 1 << qint64(1953792) << qint64(976896) << "1908.0GB" << 50 << "954.0GB"
                               << AppLanguageTr::translate("TK_Normal") << "hd_normal.png";
    // Nothing is used here, and the text is then "---" and not "0.0GB", although the total is
    // known.
    QTest::newRow("empty") << 1 << qint64(3907584) << qint64(3907584) << "3816.0GB" << 0 << "---"
                           << AppLanguageTr::translate("TK_Normal") << "hd_normal.png";
    QTest::newRow("failed") << 2 << qint64(1024) << qint64(0) << "1.0GB" << 100 << "1.0GB"
                            << AppLanguageTr::translate("TK_TELVAR_DISK_STATUS_ERROR") << "hd_alarm.png";
    // With a total of 0 there is no share to work out, so the bar must stay at 0 and both sizes
    // read "---".
    QTest::newRow("no capacity") << 0 << qint64(0) << qint64(0) << "---" << 0 << "---"
                                 << AppLanguageTr::translate("TK_TELVAR_DISK_STATUS_NOT_RECOGNIZE") << "hd_unenable.png";
    QTest::newRow("formatting") << 6 << qint64(2048) << qint64(1024) << "2.0GB" << 50 << "1.0GB"
                                << AppLanguageTr::translate("TK_TELVAR_DISK_STATUS_FORMATTING") << "hd_unenable.png";
    // An unknown code keeps its number in the text, so it can still be reported, and gets the same
    // icon as an unrecognized disk.
    QTest::newRow("a code not listed") << 9 << qint64(0) << qint64(0) << "---" << 0 << "---"
                                       << AppLanguageTr::translate("TK_UnknownError") + QStringLiteral("9") << "hd_unenable.png";
}

void tst_RecorderForms::tileTexts()
{
    QFETCH(int, status);
    QFETCH(qint64, total);
    QFETCH(qint64, free);
    QFETCH(QString, totalText);
    QFETCH(int, bar);
    QFETCH(QString, usedText);
    QFETCH(QString, statusText);
    QFETCH(QString, icon);
    NewNvrStorageUnitWidget tile;
    tile.setDiskReport(disk(3, status, total, free));
    QCOMPARE(child<QLabel>(tile, "labelDiskName")->text(), AppLanguageTr::translate("TK_Disk") + QStringLiteral("3"));
    QCOMPARE(child<QLabel>(tile, "labelTotalSize")->text(), totalText);
    QCOMPARE(child<QProgressBar>(tile, "progressBarUsed")->value(), bar);
    // Just the end of the path is compared, so the folder may change. The pixmap check then proves
    // that an image was really loaded and not merely named.
    QVERIFY(child<QLabel>(tile, "labelImgIcon")->property("iconPath").toString().endsWith(icon));
    QVERIFY(!child<QLabel>(tile, "labelImgIcon")->pixmap(Qt::ReturnByValue).isNull());
    // The used and status texts are checked on the functions in recorder and not on the tile's
    // labels.
    QCOMPARE(recorder::diskUsedText(disk(3, status, total, free)), usedText);
    QCOMPARE(recorder::diskStatusText(status), statusText);
}

void tst_RecorderForms::scheduleTextsRoundTrip()
{
    ST_MSGRecordPolicy policy;
    ScheduleTimeParam week;
    // The arguments are the day, then start and end in seconds: 30600 is 8 * 3600 + 30 * 60, so
    // "08-30", and 86400 is the end of the day, written "24-00".
    week.setScheduleTimeList({ScheduleTime(1, 30600, 64800), ScheduleTime(6, 0, 86400)});
    recorder::setPolicySchedule(policy, week);
    QCOMPARE(policy.get_schedules().size(), size_t(2));
    QCOMPARE(policy.get_schedules()[0].get_startTime(), std::string("08-30"));
    QCOMPARE(policy.get_schedules()[1].get_endTime(), std::string("24-00"));
    QCOMPARE(recorder::policySchedule(policy), week);
    // -1 means that no day has more ranges than the limit of 8.
    QCOMPARE(recorder::crowdedWeekDay(week, 8), -1);
    QVector<ScheduleTime> nine;
    // Nine half-hour ranges on day 3, two hours apart, from 00:00 to 00:30 up to 16:00 to 16:30
    // for i = 8. They don't overlap and stay within the day, so only their count is over the
    // limit, and day 3 is returned.
    for (int i = 0; i < 9; ++i)
        nine.push_back(ScheduleTime(3, quint32(i * 7200), quint32(i * 7200 + 1800)));
    ScheduleTimeParam crowded;
    crowded.setScheduleTimeList(nine);
    QCOMPARE(recorder::crowdedWeekDay(crowded, 8), 3);
}

// A new view has no disk selected, so applying must return false and leave the reason in refusal()
// for the caller to show.
void tst_RecorderForms::applyWithoutADiskSaysSo()
{
    NewNvrStorageConfigWidget view;
    QVERIFY(!view.applyDiskParam(5));
    QCOMPARE(view.refusal(), AppLanguageTr::translate("TK_NoDiskSelected"));
}

// Supplies main() with an application object, which the widgets need before the first form is
// built.
QTEST_MAIN(tst_RecorderForms)
#include "tst_recorderforms.moc"
