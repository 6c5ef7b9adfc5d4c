// The reasons pop-up against the simulator: the server's list as tags, a new
// reason added, and a deletion the server refuses leaving the tag in place.

#include "alarm/process/addovertmpreason.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/zntabswidget.h"
#include "tests/alarm/alarmtesthelpers.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

class tst_AddOverTmpReason : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void tagsFollowTheServer();
    void refusedDeletionKeepsTheTag();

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
    m_fixture->signOut();
}

void tst_AddOverTmpReason::login(const char *user)
{
    QVERIFY(m_fixture->signIn(QLatin1String(user)));
}

QList<ZNTabsWidget *> tst_AddOverTmpReason::tags(const AddOverTmpReason &dialog) const
{
    QList<ZNTabsWidget *> live;
    for (ZNTabsWidget *tab : dialog.findChildren<ZNTabsWidget *>()) {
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
    const int reasons = int(dialog.reasons().size());
    QVERIFY(reasons > 0);
    // One tag per reason, then the entry tag.
    QTRY_COMPARE(tags(dialog).size(), reasons + 1);
    QCOMPARE(tags(dialog).last()->tabType(), 2);

    QSignalSpy changed(DaxClient::instance(), &DaxClient::signalOverTmpReasonChanged);
    auto *entry = tags(dialog).last()->findChild<QLineEdit *>(QStringLiteral("lineEditTab"));
    entry->setText(QStringLiteral("Outdoor heat"));
    QMetaObject::invokeMethod(entry, "returnPressed");
    QCOMPARE(int(dialog.reasons().size()), reasons + 1);
    QCOMPARE(dialog.reasons().back().get_reason_type_name(), std::string("Outdoor heat"));
    QCOMPARE(changed.count(), 1);
    std::vector<NODE> nodes;
    DaxClient::instance()->getOverTempReasonNodeList(nodes);
    QVERIFY(std::any_of(nodes.begin(), nodes.end(), [](const NODE &n) { return n.name == QLatin1String("Outdoor heat"); }));
}

void tst_AddOverTmpReason::refusedDeletionKeepsTheTag()
{
    login("operator");
    AddOverTmpReason dialog(nullptr);
    dialog.show();
    const int reasons = int(dialog.reasons().size());
    ZNTabsWidget *first = tags(dialog).first();
    const int id = first->id();
    first->findChild<QToolButton *>(QStringLiteral("toolButtonDelete"))->click();
    // Only the administrator deletes reasons; the refusal says so, not "in use".
    const QString tip = alarmtest::tip(&dialog);
    QVERIFY(tip.startsWith(AppLanguageTr::translate("TK_DeleteFailed")));
    QCOMPARE(int(dialog.reasons().size()), reasons);
    QCOMPARE(dialog.reasons().front().get_id(), id);
}

QTEST_MAIN(tst_AddOverTmpReason)
#include "tst_addovertmpreason.moc"
