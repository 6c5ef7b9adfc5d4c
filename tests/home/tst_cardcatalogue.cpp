// The home page's cards through CardCatalogue alone, against the simulator:
// moving common cards and saving the order, the rollback of a refused save,
// the card management's choice with its own rollback, and the cards taken
// from the rights the session read at sign-in.

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "home/cardcatalogue.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <algorithm>

namespace {

// The user's common cards as the server keeps them, by ascending order number.
QVector<int> serverCommonOrder()
{
    std::vector<TelvarMenuPrivilege> menus;
    if (!DaxClient::instance()->getCurUserMenuPrivilege(menus))
        return {-1};
    std::stable_sort(menus.begin(), menus.end(), [](const TelvarMenuPrivilege &a, const TelvarMenuPrivilege &b) {
        return a.get_menu_privilege_order() < b.get_menu_privilege_order();
    });
    QVector<int> ids;
    for (const TelvarMenuPrivilege &m : menus) {
        if (m.get_menu_privilege_type() == 1)
            ids << m.get_menu_privilege_id();
    }
    return ids;
}

// finishReorder() and saveChoice() with the outcome of a save that went
// out: Pending is followed by the signal.
CardCatalogue::SaveResult finishAndWait(CardCatalogue &catalogue)
{
    CardCatalogue::SaveResult result = catalogue.finishReorder();
    if (result != CardCatalogue::SaveResult::Pending)
        return result;
    bool answered = false;
    QObject guard;
    QObject::connect(&catalogue, &CardCatalogue::reorderSaved, &guard, [&](CardCatalogue::SaveResult r) {
        result = r;
        answered = true;
    });
    KelvaneTest::waitUntil([&] { return answered; });
    return result;
}

CardCatalogue::ChoiceResult saveAndWait(CardCatalogue &catalogue)
{
    CardCatalogue::ChoiceResult result = catalogue.saveChoice();
    if (result != CardCatalogue::ChoiceResult::Pending)
        return result;
    bool answered = false;
    QObject guard;
    QObject::connect(&catalogue, &CardCatalogue::choiceSaved, &guard, [&](CardCatalogue::ChoiceResult r) {
        result = r;
        answered = true;
    });
    KelvaneTest::waitUntil([&] { return answered; });
    return result;
}

struct MoveCase
{
    QVector<QPair<int, int>> moves; // from, to: the moves of one reorder
    QVector<int> places;            // indexes into the original order, place by place; empty: refused moves
};
} // namespace

Q_DECLARE_METATYPE(MoveCase)

class tst_CardCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void reorderSaves_data();
    void reorderSaves();
    void refusedReorderPutsTheOrderBack();
    void choiceSaves();
    void refusedChoiceKeepsTheServersList();
    void choiceWithoutTheListSendsNothing();
    void onePagePerCardInEverySection();
    void savesDoNotWait();
    void cardsAreTheSessionsRights();

private:
    // True when a request refused by the one armed fault would still be refused.
    bool saveFaultStillArmed();
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_CardCatalogue::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_CardCatalogue::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_CardCatalogue::cleanup()
{
    m_fixture.reset();
}

bool tst_CardCatalogue::saveFaultStillArmed()
{
    TelvarSetUserMenuOrderRequestMessage probe;
    probe.setUserMenuList({});
    TelvarSetUserMenuOrderResponseMessage answer;
    return !CuDAXClientUserManager::instance()->SetUserMenuOrder(probe, answer);
}

void tst_CardCatalogue::reorderSaves_data()
{
    QTest::addColumn<MoveCase>("c");
    QTest::newRow("first onto the third place") << MoveCase{{{0, 2}}, {1, 2, 0, 3, 4, 5}};
    QTest::newRow("last onto the first place") << MoveCase{{{5, 0}}, {5, 0, 1, 2, 3, 4}};
    QTest::newRow("two moves, one save") << MoveCase{{{0, 1}, {4, 5}}, {1, 0, 2, 3, 5, 4}};
    QTest::newRow("a card there and back") << MoveCase{{{2, 4}, {4, 2}}, {0, 1, 2, 3, 4, 5}};
    QTest::newRow("same place") << MoveCase{{{3, 3}}, {}};
    QTest::newRow("past the end") << MoveCase{{{0, 6}}, {}};
    QTest::newRow("negative place") << MoveCase{{{-1, 2}}, {}};
}

void tst_CardCatalogue::reorderSaves()
{
    QFETCH(MoveCase, c);
    CardCatalogue catalogue;
    QVERIFY(catalogue.refresh());
    const QVector<int> before = serverCommonOrder();
    QCOMPARE(catalogue.commonIds(), before);
    QCOMPARE(before.size(), 6);
    const bool accepted = !c.places.isEmpty();
    if (!accepted) // any request that goes out is refused and so counted
        m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});

    catalogue.beginReorder();
    for (const auto &move : qAsConst(c.moves))
        QCOMPARE(catalogue.moveCommonCard(move.first, move.second), accepted);
    QVector<int> expected;
    for (int i : qAsConst(c.places))
        expected << before.at(i);
    if (!accepted) {
        QCOMPARE(catalogue.finishReorder(), CardCatalogue::SaveResult::NothingToSave);
        QCOMPARE(catalogue.commonIds(), before);
        QVERIFY(saveFaultStillArmed());
        return;
    }
    QCOMPARE(catalogue.commonIds(), expected);
    QCOMPARE(finishAndWait(catalogue), CardCatalogue::SaveResult::Saved);
    QCOMPARE(serverCommonOrder(), expected);
    QVERIFY(catalogue.refresh());
    QCOMPARE(catalogue.commonIds(), expected);
}

void tst_CardCatalogue::refusedReorderPutsTheOrderBack()
{
    CardCatalogue catalogue;
    QVERIFY(catalogue.refresh());
    const QVector<int> before = catalogue.commonIds();
    QSignalSpy changed(&catalogue, &CardCatalogue::cardsChanged);
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    // The first move starts the reorder by itself.
    QVERIFY(catalogue.moveCommonCard(0, 3));
    QVERIFY(catalogue.moveCommonCard(1, 2));
    QVERIFY(catalogue.commonIds() != before);
    QCOMPARE(finishAndWait(catalogue), CardCatalogue::SaveResult::Refused);
    QCOMPARE(catalogue.commonIds(), before);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!catalogue.lastError().isEmpty());
    QCOMPARE(serverCommonOrder(), before);

    // The next reorder starts from the order put back.
    QVERIFY(catalogue.moveCommonCard(0, 1));
    QCOMPARE(finishAndWait(catalogue), CardCatalogue::SaveResult::Saved);
    QVector<int> expected = before;
    expected.swapItemsAt(0, 1);
    QCOMPARE(serverCommonOrder(), expected);
}

void tst_CardCatalogue::choiceSaves()
{
    CardCatalogue catalogue;
    QVERIFY(catalogue.refresh());
    const QVector<int> before = catalogue.commonIds();
    QCOMPARE(catalogue.chosenIds(), before);
    QVERIFY(!catalogue.isEverythingChosen());
    // Drop the first common card, add an offered one that is not common.
    int added = -1;
    for (const QVector<FunctionCardInfo> &cards : catalogue.categories()) {
        for (const FunctionCardInfo &card : cards) {
            if (added < 0 && !before.contains(card.id))
                added = card.id;
        }
    }
    QVERIFY(added > 0);
    QVERIFY(!catalogue.toggleChosen(before.first()));
    QVERIFY(catalogue.toggleChosen(added));
    QSignalSpy changed(&catalogue, &CardCatalogue::cardsChanged);
    QCOMPARE(saveAndWait(catalogue), CardCatalogue::ChoiceResult::Saved);
    QCOMPARE(changed.count(), 1);
    QVector<int> server = serverCommonOrder();
    std::sort(server.begin(), server.end());
    QVector<int> expected = before.mid(1) << added;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(server, expected);
    QCOMPARE(catalogue.commonIds(), serverCommonOrder());

    // Everything, then nothing.
    catalogue.setAllChosen(true);
    QVERIFY(catalogue.isEverythingChosen());
    catalogue.setAllChosen(false);
    QVERIFY(catalogue.chosenIds().isEmpty());
    QCOMPARE(saveAndWait(catalogue), CardCatalogue::ChoiceResult::Saved);
    QVERIFY(serverCommonOrder().isEmpty());
    QVERIFY(catalogue.commonCards().isEmpty());
}

void tst_CardCatalogue::refusedChoiceKeepsTheServersList()
{
    CardCatalogue catalogue;
    QVERIFY(catalogue.refresh());
    const QVector<int> before = catalogue.commonIds();
    catalogue.setAllChosen(false);
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    QCOMPARE(saveAndWait(catalogue), CardCatalogue::ChoiceResult::Refused);
    // The choice goes back to what the server keeps.
    QCOMPARE(catalogue.chosenIds(), before);
    QCOMPARE(catalogue.commonIds(), before);
    QCOMPARE(serverCommonOrder(), before);
}

void tst_CardCatalogue::choiceWithoutTheListSendsNothing()
{
    CardCatalogue catalogue;
    QVERIFY(catalogue.refresh());
    const QVector<int> before = catalogue.commonIds();
    catalogue.setAllChosen(false);
    m_fixture->sim().injectFault({"TelvarGetUserMenuPrivilegeRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    QCOMPARE(saveAndWait(catalogue), CardCatalogue::ChoiceResult::ListUnavailable);
    QCOMPARE(catalogue.lastError(), ClientRequestError(TelvarError::Failed).text());
    QVERIFY(saveFaultStillArmed());
    QCOMPARE(serverCommonOrder(), before);
    // The pending choice stays for another try.
    QVERIFY(catalogue.chosenIds().isEmpty());
}

// The server page has two ids (5 and 17): one card, named once in its section.
void tst_CardCatalogue::onePagePerCardInEverySection()
{
    CardCatalogue catalogue;
    QVERIFY(catalogue.refresh());
    const QMap<int, QVector<FunctionCardInfo>> sections = catalogue.categories();
    QVERIFY(!sections.isEmpty());
    bool serverCard = false;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        QStringList names;
        for (const FunctionCardInfo &card : it.value()) {
            QVERIFY2(!names.contains(card.name), qPrintable(QStringLiteral("%1 twice in section %2").arg(card.name).arg(it.key())));
            names << card.name;
            QVERIFY(card.id != 5);
            serverCard = serverCard || card.id == 17;
        }
    }
    QVERIFY(serverCard);
    // Every card chosen is everything, though the second id has no card.
    catalogue.setAllChosen(true);
    QVERIFY(catalogue.isEverythingChosen());
}

void tst_CardCatalogue::savesDoNotWait()
{
    CardCatalogue catalogue;
    QVERIFY(catalogue.refresh());
    const QVector<int> before = catalogue.commonIds();
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::Delay, 400, 1});
    QVERIFY(catalogue.moveCommonCard(0, 1));
    QCOMPARE(catalogue.finishReorder(), CardCatalogue::SaveResult::Pending);
    // Back at once: the order is on its way, the cards keep their new places.
    QVERIFY(catalogue.isSaving());
    QCOMPARE(ClientRequest::pendingCount(&catalogue), 1);
    QVector<int> expected = before;
    expected.swapItemsAt(0, 1);
    QCOMPARE(catalogue.commonIds(), expected);
    // No card moves and no second save starts meanwhile.
    QVERIFY(!catalogue.moveCommonCard(2, 3));
    QCOMPARE(catalogue.saveChoice(), CardCatalogue::ChoiceResult::Pending);
    QCOMPARE(ClientRequest::pendingCount(&catalogue), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return !catalogue.isSaving(); }));
    QCOMPARE(serverCommonOrder(), expected);

    // The choice: Pending, then its signal.
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::Delay, 400, 1});
    catalogue.setAllChosen(false);
    QCOMPARE(catalogue.saveChoice(), CardCatalogue::ChoiceResult::Pending);
    QVERIFY(catalogue.isSaving());
    QVERIFY(KelvaneTest::waitUntil([&] { return !catalogue.isSaving(); }));
    QVERIFY(serverCommonOrder().isEmpty());
}

void tst_CardCatalogue::cardsAreTheSessionsRights()
{
    // A refresh reads what the session knows since sign-in: a read of the
    // server would use up this fault.
    m_fixture->sim().injectFault({"TelvarGetUserMenuPrivilegeRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    CardCatalogue catalogue;
    QSignalSpy changed(&catalogue, &CardCatalogue::cardsChanged);
    QVERIFY(catalogue.refresh());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ClientRequest::pendingCount(&catalogue), 0);
    std::vector<TelvarMenuPrivilege> menus;
    QVERIFY(!DaxClient::instance()->getCurUserMenuPrivilege(menus));
    QCOMPARE(catalogue.commonIds(), serverCommonOrder());
    QVERIFY(!catalogue.categories().isEmpty());

    // A saved order is what the next refresh shows; the choice's list read
    // late keeps the save on its way.
    QVERIFY(catalogue.moveCommonCard(0, 1));
    QCOMPARE(finishAndWait(catalogue), CardCatalogue::SaveResult::Saved);
    const QVector<int> moved = catalogue.commonIds();
    QVERIFY(catalogue.refresh());
    QCOMPARE(catalogue.commonIds(), moved);
    m_fixture->sim().injectFault({"TelvarGetUserMenuPrivilegeRequestMessage", SimFault::Delay, 600, 1});
    catalogue.setAllChosen(true);
    QList<CardCatalogue::ChoiceResult> results;
    connect(&catalogue, &CardCatalogue::choiceSaved, this,
            [&results](CardCatalogue::ChoiceResult r) { results << r; });
    QCOMPARE(catalogue.saveChoice(), CardCatalogue::ChoiceResult::Pending);
    QVERIFY(catalogue.isSaving());
    QCOMPARE(ClientRequest::pendingCount(&catalogue), 1);
    QVERIFY(!catalogue.moveCommonCard(0, 1));
    QCOMPARE(catalogue.saveChoice(), CardCatalogue::ChoiceResult::Pending);
    QCOMPARE(ClientRequest::pendingCount(&catalogue), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return !results.isEmpty(); }));
    QCOMPARE(results, QList<CardCatalogue::ChoiceResult>{CardCatalogue::ChoiceResult::Saved});
    QVERIFY(!catalogue.isSaving());
    const QVector<int> chosen = catalogue.commonIds();
    QVERIFY(catalogue.refresh());
    QCOMPARE(catalogue.commonIds(), chosen);
    QCOMPARE(chosen, serverCommonOrder());
}

QTEST_MAIN(tst_CardCatalogue)
#include "tst_cardcatalogue.moc"
