// The alarm type picker against the simulator's alarm type list: the seven
// groups, each with its types in the list's order, types outside the groups
// never offered, a type that has a scheme refused, another one handed on.

#include "settings/alarmtypewidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "sim/handlers/alarm.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

// Opens the alarm type picker on the simulator's alarm type list and checks what its two combo
// boxes offer and what OK and Cancel do. One simulator serves all the tests; initTestCase() adds
// types to its list, signs in and reads the list into m_types, from which the tests work out what
// each group should offer. open() brings a picker up and waits for its list, and choose() picks a
// group and then a type. Language and injected faults outlast a test, so init() and cleanup() put
// them back.
class tst_AlarmTypeWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void groupsOfferTheirTypesInListOrder();
    void typeWithSchemeRefusedOtherHandedOn();
    void cancelHidesWithoutChoice();
    void emptyListOffersNothingToConfirm();
    void openingReturnsBeforeTheListIsAnswered();
    void widthFollowsTheLanguage_data();
    void widthFollowsTheLanguage();

private:
    // Opens the picker as the scheme table does.
    void open(AlarmTypeWidget &picker);
    void choose(AlarmTypeWidget &picker, int group, int index);
    QStringList offered(const AlarmTypeWidget &picker) const;
    QStringList flowDownTexts(const AlarmTypeWidget &picker) const;

    // Shared by all the tests, unlike a fixture made anew for each, so nothing may stay changed in
    // it after a test.
    std::unique_ptr<SimFixture> m_fixture;
    std::vector<TelvarAlarmType> m_types;
};

void tst_AlarmTypeWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // Types of no group (flags 0 and 8), between the others of the list.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &types = store.table<TelvarAlarmType>(simcollection::kAlarmType);
        // Groups are numbered from 1 to 7 by flag, so 0 and 8 lie just outside at either end. The
        // types get the codes 9000 and 9008.
        for (int flag : {0, 8}) {
            TelvarAlarmType type;
            type.alarm_type_code = 9000 + flag;
            type.alarm_type_name = "Group-less type " + std::to_string(flag);
            type.type_flag = flag;
            types.insert(type);
        }
        TelvarAlarmType late;
        // Flag 3 puts this type into the third group, at index 2. It is inserted last, although
        // its code is close to those of the channel types, so the test can tell list order from an
        // order by group-less or higher codes.
        late.alarm_type_code = 207;
        late.alarm_type_name = "Late channel type";
        late.type_flag = 3;
        types.insert(late);
    });
    QVERIFY(m_fixture->signIn());
    QVERIFY(DaxClientAlarmManager::instance()->getAlarmTypeList(m_types));
}

void tst_AlarmTypeWidget::cleanupTestCase()
{
    m_fixture.reset();
}

// widthFollowsTheLanguage() switches to Chinese, and the language is set for the whole
// application, so each test starts from English again.
void tst_AlarmTypeWidget::init()
{
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
}

// A fault injected without a count, as in emptyListOffersNothingToConfirm(), would otherwise also
// hit the pickers of later tests.
void tst_AlarmTypeWidget::cleanup()
{
    m_fixture->sim().clearFaults();
}

void tst_AlarmTypeWidget::open(AlarmTypeWidget &picker)
{
    // Preparing the form must not show it yet; show() is a separate step.
    picker.initForm();
    QVERIFY(picker.isHidden());
    picker.show();
    QVERIFY(picker.isVisible());
    // The list is asked on opening; its types come with the answer.
    QTRY_COMPARE(ClientRequest::pendingCount(&picker), 0);
}

void tst_AlarmTypeWidget::choose(AlarmTypeWidget &picker, int group, int index)
{
    // The group has to be set first, because changing it refills the box of types and an index set
    // earlier would be lost.
    picker.findChild<QComboBox *>(QStringLiteral("comboBoxAlarmType"))->setCurrentIndex(group);
    picker.findChild<QComboBox *>(QStringLiteral("comboBoxAlramSubType"))->setCurrentIndex(index);
}

// Returns the types on offer for the selected group, in the order of the box.
QStringList tst_AlarmTypeWidget::offered(const AlarmTypeWidget &picker) const
{
    const auto *box = picker.findChild<QComboBox *>(QStringLiteral("comboBoxAlramSubType"));
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QStringList tst_AlarmTypeWidget::flowDownTexts(const AlarmTypeWidget &picker) const
{
    QStringList texts;
    for (const auto *box : picker.findChildren<ZNMessageBoxFlowDownWidget *>())
        texts << box->text();
    return texts;
}

void tst_AlarmTypeWidget::groupsOfferTheirTypesInListOrder()
{
    AlarmTypeWidget picker;
    open(picker);
    auto *groups = picker.findChild<QComboBox *>(QStringLiteral("comboBoxAlarmType"));
    const QStringList groupKeys{"TK_ServerAlarm",         "TK_DeviceAlarm",       "TK_ChannelAlarm",
                                "TK_ComparisonAlarm",     "TK_OverTemperatureAlarm", "TK_LicensePlateAlarm",
                                "TK_MaskAlarm"};
    QCOMPARE(groups->count(), groupKeys.size());
    for (int i = 0; i < groupKeys.size(); ++i)
        QCOMPARE(groups->itemText(i), AppLanguageTr::translate(groupKeys.at(i)));
    // Each opening starts at the server alarms.
    QCOMPARE(groups->currentIndex(), 0);

    QStringList everyOffered;
    // Runs from the last group to the first. The picker opens on index 0, so starting there would
    // change nothing and wouldn't test a refill; this way each step is a real change.
    for (int g = groupKeys.size() - 1; g >= 0; --g) {
        groups->setCurrentIndex(g);
        QStringList expected;
        for (const TelvarAlarmType &t : m_types) {
            // Flags count from 1 and the box from 0, so index 2 stands for flag 3.
            if (t.get_type_flag() == g + 1)
                expected << AppTranslationHelper::getStringAfterTranslation(t.get_alarm_type_name());
        }
        // Without this, a group with no types would match an empty box and prove nothing.
        QVERIFY2(!expected.isEmpty(), "the demo has types of every group");
        QCOMPARE(offered(picker), expected);
        QCOMPARE(picker.findChild<QComboBox *>(QStringLiteral("comboBoxAlramSubType"))->currentIndex(), 0);
        everyOffered << expected;
    }
    QVERIFY(!everyOffered.contains(QStringLiteral("Group-less type 0")));
    QVERIFY(!everyOffered.contains(QStringLiteral("Group-less type 8")));
    // The type added last to the list comes last in its group.
    groups->setCurrentIndex(2);
    QCOMPARE(offered(picker).last(), QStringLiteral("Late channel type"));

    // Reopened, it starts at the first group again.
    open(picker);
    // Index 2 was selected before reopening, so 0 shows that opening resets the group.
    QCOMPARE(groups->currentIndex(), 0);
}

void tst_AlarmTypeWidget::typeWithSchemeRefusedOtherHandedOn()
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show(); // the picker is a pop-up inside its owner
    // The owner deletes the picker as its child. The spy is declared later and so is gone before
    // that.
    auto *picker = new AlarmTypeWidget(&owner);
    QVERIFY(!picker->isWindow());
    QSignalSpy added(picker, &AlarmTypeWidget::sig_AddScheme);
    open(*picker);
    // 201 is the type tried first below and has to be refused; 202 is not in the set and may be
    // handed on.
    picker->setExistingAlarmTypes({201, 10000});
    auto *ok = picker->findChild<QPushButton *>(QStringLiteral("pushButtonOK"));

    choose(*picker, 2, 0); // the channel alarms start with 201
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(added.isEmpty());
    QVERIFY(picker->isVisible());
    // Compares the whole list, so the refusal must give exactly one notice.
    QCOMPARE(flowDownTexts(*picker), QStringList{AppLanguageTr::translate("TK_AlarmTypeExsit")});

    choose(*picker, 2, 1);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().toInt(), 202);
    // Handing on a type closes the picker, while the refusal above left it open for another
    // choice.
    QVERIFY(picker->isHidden());
}

void tst_AlarmTypeWidget::cancelHidesWithoutChoice()
{
    AlarmTypeWidget picker;
    QSignalSpy added(&picker, &AlarmTypeWidget::sig_AddScheme);
    open(picker);
    // A type is selected before Cancel, so the missing signal is due to Cancel and not to an empty
    // choice.
    choose(picker, 1, 0);
    QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("pushButtonCancel")), Qt::LeftButton);
    QVERIFY(picker.isHidden());
    QVERIFY(added.isEmpty());
}

void tst_AlarmTypeWidget::emptyListOffersNothingToConfirm()
{
    // No count is given, so the list request fails on each read of an opening, not just the first.
    m_fixture->sim().injectFault({"TelvarGetAlarmTypeListRequestMessage", SimFault::ErrorCode, -1});
    AlarmTypeWidget picker;
    QSignalSpy added(&picker, &AlarmTypeWidget::sig_AddScheme);
    open(picker);
    // The groups are there without the list; only the types depend on it.
    QCOMPARE(picker.findChild<QComboBox *>(QStringLiteral("comboBoxAlarmType"))->count(), 7);
    QVERIFY(offered(picker).isEmpty());
    QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    QVERIFY(added.isEmpty());
    QVERIFY(picker.isVisible());
    // With no type to confirm, OK does nothing at all: no signal, no closing and no notice.
    QVERIFY(flowDownTexts(picker).isEmpty());
}

void tst_AlarmTypeWidget::openingReturnsBeforeTheListIsAnswered()
{
    // Both reads of an opening (the form's and the show's) answer late.
    m_fixture->sim().injectFault({"TelvarGetAlarmTypeListRequestMessage", SimFault::Delay, 400, 2});
    AlarmTypeWidget picker;
    QSignalSpy added(&picker, &AlarmTypeWidget::sig_AddScheme);
    // open() is not used here, because it waits for the answers and the state before them would be
    // missed.
    picker.initForm();
    picker.show();
    // Only asks for more than zero, so the test doesn't depend on how many of the reads are still
    // waiting.
    QVERIFY(ClientRequest::pendingCount(&picker) > 0);
    QCOMPARE(picker.findChild<QComboBox *>(QStringLiteral("comboBoxAlarmType"))->count(), 7);
    QVERIFY(offered(picker).isEmpty());
    // Nothing to confirm yet.
    QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    QVERIFY(added.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&picker), 0, 10000);
    QStringList expected;
    for (const TelvarAlarmType &t : m_types) {
        // The first group is selected on opening, and its types carry flag 1. They must appear by
        // themselves once the answer is in, without another choice of group.
        if (t.get_type_flag() == 1)
            expected << AppTranslationHelper::getStringAfterTranslation(t.get_alarm_type_name());
    }
    QCOMPARE(offered(picker), expected);
}

void tst_AlarmTypeWidget::widthFollowsTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QSize>("size");
    QTest::newRow("English") << int(QLocale::English) << QSize(400, 110);
    QTest::newRow("Chinese") << int(QLocale::Chinese) << QSize(300, 110);
}

void tst_AlarmTypeWidget::widthFollowsTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QSize, size);
    // Set before the picker is created, so its texts and width come from the new language from the
    // start.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Language(language));
    AlarmTypeWidget picker;
    open(picker);
    QCOMPARE(picker.size(), size);
    QCOMPARE(picker.findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->text(), AppLanguageTr::translate("TK_OK"));
}

QTEST_MAIN(tst_AlarmTypeWidget)
#include "tst_alarmtypewidget.moc"
