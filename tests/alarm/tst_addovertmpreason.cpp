// The reasons pop-up against the simulator: the server's list as tags, a new
// reason added, and a deletion the server refuses leaving the tag in place.

#include "alarm/process/addovertmpreason.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/treenode.h"
#include "message/telvarerrorcode.h"
#include "clientlib/widgets/zntabswidget.h"
#include "tests/alarm/alarmtesthelpers.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

// Drives a shown AddOverTmpReason dialog against the simulator's demo data and compares its tags,
// its reasons() and its tip with what the server answered. One simulator is started for the whole
// run; each test signs in as operator, builds its own dialog and waits on
// ClientRequest::pendingCount() until no request is open. cleanup() then clears the faults and
// signs out. As the tests share the simulator, they count relative to the list first read, not to
// a fixed number.
class tst_AddOverTmpReason : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void tagsFollowTheServer();
    void refusedDeletionKeepsTheTag();
    void listAndAdditionReturnAtOnce();
    void failedReadShowsTheError();

private:
    void login(const char *user);
    QList<ZNTabsWidget *> tags(const AddOverTmpReason &dialog) const;

    std::unique_ptr<SimFixture> m_fixture;
};

void tst_AddOverTmpReason::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_AddOverTmpReason::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_AddOverTmpReason::cleanup()
{
    m_fixture->sim().clearFaults();
    m_fixture->signOut();
}

void tst_AddOverTmpReason::login(const char *user)
{
    QVERIFY(m_fixture->signIn(QLatin1String(user)));
}

// The tags follow the order of the dialog's children, and the tests rely on it: first() is a
// reason, last() the entry tag.
QList<ZNTabsWidget *> tst_AddOverTmpReason::tags(const AddOverTmpReason &dialog) const
{
    QList<ZNTabsWidget *> live;
    for (ZNTabsWidget *tab : dialog.findChildren<ZNTabsWidget *>()) {
        // isVisibleTo() asks whether the tag would show with the dialog, so hidden tags drop out
        // even if the dialog itself is not on screen.
        if (tab->isVisibleTo(&dialog))
            live.append(tab);
    }
    return live;
}

void tst_AddOverTmpReason::tagsFollowTheServer()
{
    login("operator");
    AddOverTmpReason dialog(nullptr);
    dialog.show();
    QTRY_COMPARE(ClientRequest::pendingCount(&dialog), 0);
    const int reasons = int(dialog.reasons().size());
    QVERIFY(reasons > 0);
    // One tag per reason, then the entry tag.
    QTRY_COMPARE(tags(dialog).size(), reasons + 1);
    QCOMPARE(tags(dialog).last()->tabType(), 2);

    // The spy starts after the first read, so the count of 1 below belongs to the addition alone.
    QSignalSpy changed(DAXClientAIAlarmManager::instance(), &DAXClientAIAlarmManager::signalOverTmpReasonChanged);
    auto *entry = tags(dialog).last()->findChild<QLineEdit *>(QStringLiteral("lineEditTab"));
    entry->setText(QStringLiteral("Outdoor heat"));
    // Emits the line edit's own signal by name, which runs the connected slots without needing
    // focus or a key event.
    QMetaObject::invokeMethod(entry, "returnPressed");
    QTRY_COMPARE(ClientRequest::pendingCount(&dialog), 0);
    QCOMPARE(int(dialog.reasons().size()), reasons + 1);
    QCOMPARE(dialog.reasons().back().get_reason_type_name(), std::string("Outdoor heat"));
    QCOMPARE(changed.count(), 1);
    std::vector<NODE> nodes;
    // The manager's list must hold the new reason too, not only the dialog that added it.
    DAXClientAIAlarmManager::instance()->getOverTempReasonNodeList(nodes);
    QVERIFY(std::any_of(nodes.begin(), nodes.end(), [](const NODE &n) { return n.name == QLatin1String("Outdoor heat"); }));
}

void tst_AddOverTmpReason::refusedDeletionKeepsTheTag()
{
    login("operator");
    AddOverTmpReason dialog(nullptr);
    dialog.show();
    QTRY_COMPARE(ClientRequest::pendingCount(&dialog), 0);
    const int reasons = int(dialog.reasons().size());
    ZNTabsWidget *first = tags(dialog).first();
    // Taken before the click, to be compared with the front of the list after the refusal.
    const int id = first->id();
    first->findChild<QToolButton *>(QStringLiteral("toolButtonDelete"))->click();
    QTRY_COMPARE(ClientRequest::pendingCount(&dialog), 0);
    // Only the administrator deletes reasons; the refusal says so, not "in use".
    const QString tip = alarmtest::tip(&dialog);
    // Only the start is compared, as the reason for the refusal follows it.
    QVERIFY(tip.startsWith(AppLanguageTr::translate("TK_DeleteFailed")));
    QCOMPARE(int(dialog.reasons().size()), reasons);
    QCOMPARE(dialog.reasons().front().get_id(), id);
}

void tst_AddOverTmpReason::listAndAdditionReturnAtOnce()
{
    login("operator");
    // Set before the dialog exists, so that its very first read is the one held back.
    m_fixture->sim().injectFault({"TelvarGetOverTemperatureReasonRequestMessage", SimFault::Delay, 400, 1});
    AddOverTmpReason dialog(nullptr);
    dialog.show();
    // Shown, asked, not answered: no tags yet.
    QCOMPARE(ClientRequest::pendingCount(&dialog), 1);
    QVERIFY(dialog.reasons().empty());
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&dialog), 0, 10000);
    const int reasons = int(dialog.reasons().size());
    QVERIFY(reasons > 0);
    QCOMPARE(tags(dialog).size(), reasons + 1);

    m_fixture->sim().injectFault({"TelvarAddOverTemperatureReasonRequestMessage", SimFault::Delay, 400, 1});
    auto *entry = tags(dialog).last()->findChild<QLineEdit *>(QStringLiteral("lineEditTab"));
    entry->setText(QStringLiteral("Direct sun"));
    QMetaObject::invokeMethod(entry, "returnPressed");
    QCOMPARE(ClientRequest::pendingCount(&dialog), 1);
    // The new reason is not listed on trust: the count changes only with the answer.
    QCOMPARE(int(dialog.reasons().size()), reasons);
    // A second tag while the first is asked is not sent.
    dialog.slotAddType(QStringLiteral("Direct sun"));
    QCOMPARE(ClientRequest::pendingCount(&dialog), 1);
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&dialog), 0, 10000);
    QCOMPARE(int(dialog.reasons().size()), reasons + 1);
    // Counted by name: had the second call been sent as well, this could give 2.
    QCOMPARE(std::count_if(dialog.reasons().begin(), dialog.reasons().end(),
                           [](const TelvarOverTemperatureReason &r) { return r.get_reason_type_name() == "Direct sun"; }),
             1);
}

void tst_AddOverTmpReason::failedReadShowsTheError()
{
    login("operator");
    // The fault is good for one request, so the second read at the end succeeds without clearing
    // it.
    m_fixture->sim().injectFault({"TelvarGetOverTemperatureReasonRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    AddOverTmpReason dialog(nullptr);
    dialog.show();
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&dialog), 0, 10000);
    // The expected text is built from the same error code, so the check holds in whichever
    // language is set.
    QCOMPARE(alarmtest::tip(&dialog),
             AppLanguageTr::translate("TK_GetFailed") + ClientRequestError(TelvarError::Failed).text());
    // Only the entry tag; the next show reads the list again.
    QCOMPARE(tags(dialog).size(), 1);
    // Asks directly for the list, in place of hiding and showing the dialog.
    dialog.getOverTmpReasonType();
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&dialog), 0, 10000);
    QVERIFY(!dialog.reasons().empty());
}

QTEST_MAIN(tst_AddOverTmpReason)
#include "tst_addovertmpreason.moc"
