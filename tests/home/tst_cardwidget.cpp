// The home page of function cards against the simulator: the user's cards in
// both views, clicks that ask for pages, drag reordering saved on the server,
// and the card management.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/users/privilegecache.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "home/cardcatalogue.h"
#include "home/cardmmanagementwidget.h"
#include "home/cardwidget.h"
#include "home/functioncardwidget.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>

namespace {

QVector<QRect> tileGeometries(const ZNFlowView *view)
{
    QVector<QRect> rects;
    for (int i = 0; i < view->getcount(); ++i)
        rects << view->widgetAt(i)->geometry();
    return rects;
}

// What the language menu of a window does.
void switchLanguage(int id)
{
    AppTranslationHelper *translation = AppTranslationHelper::instance();
    translation->setFontTypeByLanguage(id);
    translation->changeAppTranslation(QLocale::Language(id));
    const QString sheet = AppStyleHelper::itemSizeQssPath(id);
    if (sheet.isEmpty())
        AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
    else
        AppStyleHelper::loadQss(sheet);
}

QVector<int> tileIds(const ZNFlowView *view)
{
    QVector<int> ids;
    for (int i = 0; i < view->getcount(); ++i)
        ids << static_cast<FunctionCardWidget *>(view->widgetAt(i))->getCardInfo().id;
    return ids;
}

// The user's common cards as the server keeps them, by ascending order number.
QVector<int> serverCommonOrder()
{
    std::vector<TelvarMenuPrivilege> menus;
    if (!DaxClient::instance()->getCurUserMenuPrivilege(menus))
        return {QVector<int>{-1}};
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

// A mouse event sent to the tile, which lets it through to the page as a real one would.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void click(QWidget *tile)
{
    const QPoint centre = tile->rect().center();
    sendMouse(tile, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    sendMouse(tile, QEvent::MouseButtonRelease, centre, Qt::NoButton);
}

struct MoveCase
{
    int from;
    int to;
    QVector<int> places; // indexes into the original order, place by place
};
} // namespace

Q_DECLARE_METATYPE(MoveCase)

class tst_CardWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void viewsShowTheUsersCards_data();
    void viewsShowTheUsersCards();
    void clickAsksForThePageOnlyWhileTheMouseIsEnabled();
    void dragReordersAndSaves_data();
    void dragReordersAndSaves();
    void failedReorderSavePutsTheCardsBack();
    void managementOkWithNothingChosenSendsType2();
    void managementPrivilegeFailureSendsNothing();
    void failedPrivilegeFetchLeavesAWorkingPage();
    void languageRoundTripLeavesAFreshLayout();
    void cardsKeepTheirSizeInEveryLanguage_data();
    void cardsKeepTheirSizeInEveryLanguage();
    void savesDoNotHoldThePage();
    void refusedChoiceTurnsOkOnAgain();

private:
    bool signIn(const QString &user);
    void drag(CardWidget &page, int from, int to);
    // The page's save of the cards has been answered.
    static bool saved(CardWidget &page);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_CardWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_CardWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    BaseHelper::setMouseEnabled(true);
}

void tst_CardWidget::cleanup()
{
    m_fixture.reset();
}

bool tst_CardWidget::signIn(const QString &user)
{
    return m_fixture->signIn(user);
}

void tst_CardWidget::viewsShowTheUsersCards_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("administrator") << QStringLiteral("admin");
    QTest::newRow("guard") << QStringLiteral("guard");
    QTest::newRow("auditor, pages of the role only") << QStringLiteral("auditor");
}

void tst_CardWidget::viewsShowTheUsersCards()
{
    QFETCH(QString, user);
    QVERIFY(signIn(user));
    std::vector<TelvarMenuPrivilege> menus;
    QVERIFY(DaxClient::instance()->getCurUserMenuPrivilege(menus));

    CardWidget page;
    page.resize(1400, 900);
    page.show();
    auto *common = page.findChild<ZNFlowView *>(QStringLiteral("commonView"));
    QVERIFY(common);
    QVector<int> expected = serverCommonOrder();
    expected << 999; // the management tile comes last
    QCOMPARE(tileIds(common), expected);

    // All features: every offered card once, in sections by category, with a row each.
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("m_allFeatures")), Qt::LeftButton);
    QVERIFY(!common->isVisible());
    QSet<int> shown;
    QVector<int> categories;
    // The page's own sections (the card management has sections of its own).
    auto *scroll = page.findChild<QScrollArea *>(QStringLiteral("m_scrollArea"));
    QVERIFY(scroll && scroll->isVisible());
    for (ZNFlowView *section : scroll->findChildren<ZNFlowView *>(QStringLiteral("sectionView"))) {
        int category = -1;
        for (int id : tileIds(section)) {
            shown.insert(id);
            int c = 0;
            CardCatalogue::cardImagePath(id, &c);
            QVERIFY(category == -1 || category == c);
            category = c;
        }
        categories << category;
    }
    QVERIFY(std::is_sorted(categories.begin(), categories.end()));
    QSet<int> offered;
    for (const TelvarMenuPrivilege &m : menus) {
        int category = 0;
        CardCatalogue::cardImagePath(m.get_menu_privilege_id(), &category);
        if (category != 999 && m.get_menu_privilege_type() != 3)
            offered.insert(m.get_menu_privilege_id());
    }
    // The server page's two ids have one card, the later one's.
    if (offered.contains(17))
        offered.remove(5);
    QCOMPARE(shown, offered);
    auto *list = page.findChild<QListWidget *>(QStringLiteral("m_categoryList"));
    QCOMPARE(list->count(), categories.size());
    QVERIFY(list->isVisible());
    if (user == QLatin1String("auditor"))
        QVERIFY(!shown.contains(1)); // the role does not open the live view
}

void tst_CardWidget::clickAsksForThePageOnlyWhileTheMouseIsEnabled()
{
    QVERIFY(signIn(QStringLiteral("guard")));
    CardWidget page;
    page.resize(1400, 900);
    page.show();
    auto *common = page.findChild<ZNFlowView *>(QStringLiteral("commonView"));
    QSignalSpy clicked(&page, &CardWidget::clickedItem);
    QWidget *first = common->widgetAt(0);
    const int id = static_cast<FunctionCardWidget *>(first)->getCardInfo().id;

    BaseHelper::setMouseEnabled(false);
    click(first);
    QCOMPARE(clicked.count(), 0);

    BaseHelper::setMouseEnabled(true);
    click(first);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), id);

    // The management tile opens the management instead of asking for a page.
    click(common->widgetAt(common->getcount() - 1));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(page.findChild<CardMmanagementWidget *>()->isVisible());

    // A card of the all-features view asks for its page too.
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("m_allFeatures")), Qt::LeftButton);
    auto *section = page.findChild<QScrollArea *>(QStringLiteral("m_scrollArea"))
                            ->findChildren<ZNFlowView *>(QStringLiteral("sectionView"))
                            .value(0);
    QVERIFY(section);
    click(section->widgetAt(0));
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).toInt(), static_cast<FunctionCardWidget *>(section->widgetAt(0))->getCardInfo().id);
}

void tst_CardWidget::drag(CardWidget &page, int from, int to)
{
    auto *common = page.findChild<ZNFlowView *>(QStringLiteral("commonView"));
    page.findChild<QTimer *>(QStringLiteral("m_moveTimer"))->setInterval(1);
    QWidget *tile = common->widgetAt(from);
    const QPoint start = tile->mapTo(&page, tile->rect().center());
    sendMouse(tile, QEvent::MouseButtonPress, tile->rect().center(), Qt::LeftButton);
    // Rest over each place on the way, as a hand would, until the card moved there.
    const int step = to > from ? 1 : -1;
    for (int place = from + step; place != to + step; place += step) {
        QWidget *target = common->widgetAt(place);
        const QPoint over = target->mapTo(&page, target->rect().center());
        sendMouse(&page, QEvent::MouseMove, over, Qt::LeftButton);
        QVERIFY(KelvaneTest::waitUntil([&] { return common->widgetAt(place) == tile; }));
    }
    Q_UNUSED(start)
    sendMouse(&page, QEvent::MouseButtonRelease, common->widgetAt(to)->mapTo(&page, QPoint(5, 5)), Qt::NoButton);
}

bool tst_CardWidget::saved(CardWidget &page)
{
    auto *catalogue = page.findChild<CardCatalogue *>();
    return catalogue && KelvaneTest::waitUntil([catalogue] { return !catalogue->isSaving(); });
}

void tst_CardWidget::dragReordersAndSaves_data()
{
    QTest::addColumn<MoveCase>("c");
    QTest::newRow("first onto the third place") << MoveCase{0, 2, {1, 2, 0, 3, 4, 5}};
    QTest::newRow("last onto the first place") << MoveCase{5, 0, {5, 0, 1, 2, 3, 4}};
    QTest::newRow("neighbours swap") << MoveCase{3, 4, {0, 1, 2, 4, 3, 5}};
}

void tst_CardWidget::dragReordersAndSaves()
{
    QFETCH(MoveCase, c);
    QVERIFY(signIn(QStringLiteral("admin")));
    const QVector<int> before = serverCommonOrder();
    QCOMPARE(before.size(), 6);
    CardWidget page;
    page.resize(1400, 900);
    page.show();
    drag(page, c.from, c.to);
    QVERIFY(saved(page));

    QVector<int> expected;
    for (int i : c.places)
        expected << before.at(i);
    QCOMPARE(serverCommonOrder(), expected);
    QCOMPARE(tileIds(page.findChild<ZNFlowView *>(QStringLiteral("commonView"))), expected + QVector<int>{999});
    for (FunctionCardWidget *tile : page.findChildren<FunctionCardWidget *>())
        QVERIFY(!tile->isHidden());
}

void tst_CardWidget::failedReorderSavePutsTheCardsBack()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    const QVector<int> before = serverCommonOrder();
    CardWidget page;
    page.resize(1400, 900);
    page.show();
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    drag(page, 0, 3);
    QVERIFY(saved(page));

    QCOMPARE(serverCommonOrder(), before);
    auto *common = page.findChild<ZNFlowView *>(QStringLiteral("commonView"));
    QCOMPARE(tileIds(common), before + QVector<int>{999});
    // The operator is told.
    auto *message = page.window()->findChild<ZNMessageBoxFlowDownWidget *>();
    QVERIFY(message);
    QVERIFY(message->text().startsWith(AppLanguageTr::translate("TK_SaveFailed")));
    // A later drag saves from the restored order.
    drag(page, 0, 1);
    QVERIFY(saved(page));
    QVector<int> expected = before;
    expected.swapItemsAt(0, 1);
    QCOMPARE(serverCommonOrder(), expected);
}

void tst_CardWidget::managementOkWithNothingChosenSendsType2()
{
    QVERIFY(signIn(QStringLiteral("guard")));
    std::vector<TelvarMenuPrivilege> menus;
    QVERIFY(DaxClient::instance()->getCurUserMenuPrivilege(menus));
    CardWidget page;
    page.resize(1400, 900);
    page.show();
    auto *management = page.findChild<CardMmanagementWidget *>();
    management->show();
    auto *all = management->findChild<QCheckBox *>(QStringLiteral("checkBoxSelectAll"));
    // Choose everything, then nothing.
    if (!all->isChecked())
        QTest::mouseClick(all, Qt::LeftButton);
    QVERIFY(all->isChecked());
    QTest::mouseClick(all, Qt::LeftButton);
    QVERIFY(management->chosenIds().isEmpty());
    QTest::mouseClick(management->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    QTRY_VERIFY(!management->isVisible());

    std::vector<TelvarMenuPrivilege> after;
    QVERIFY(DaxClient::instance()->getCurUserMenuPrivilege(after));
    QCOMPARE(after.size(), menus.size());
    for (const TelvarMenuPrivilege &m : after)
        QCOMPARE(m.get_menu_privilege_type(), 2);
    // The home page rebuilt its common view: only the management tile is left.
    QCOMPARE(tileIds(page.findChild<ZNFlowView *>(QStringLiteral("commonView"))), QVector<int>{999});
}

void tst_CardWidget::managementPrivilegeFailureSendsNothing()
{
    QVERIFY(signIn(QStringLiteral("guard")));
    const QVector<int> before = serverCommonOrder();
    CardWidget page;
    page.show();
    auto *management = page.findChild<CardMmanagementWidget *>();
    management->show();
    QTest::mouseClick(management->findChild<QCheckBox *>(QStringLiteral("checkBoxSelectAll")), Qt::LeftButton);
    m_fixture->sim().injectFault(
            {"TelvarGetUserMenuPrivilegeRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    // Any save request that went out anyway would be refused and counted here.
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    auto *ok = management->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    QTest::mouseClick(ok, Qt::LeftButton);
    // Back at once: the list is asked, OK off until its answer.
    QVERIFY(!ok->isEnabled());
    QTRY_VERIFY(ok->isEnabled());
    QVERIFY(management->isVisible()); // the operator may try again
    bool told = false;
    for (ZNMessageBoxFlowDownWidget *notice : management->findChildren<ZNMessageBoxFlowDownWidget *>())
        told = told
                || notice->text() == AppLanguageTr::translate("TK_GetMenuPrivilegeFail") + QLatin1Char(',')
                                + ClientRequestError(TelvarError::Failed).text();
    QVERIFY(told);

    // The save fault is still armed: no request reached the server.
    std::vector<TelvarUserMenuPrivilege> none;
    TelvarSetUserMenuOrderRequestMessage probe;
    probe.setUserMenuList(none);
    TelvarSetUserMenuOrderResponseMessage answer;
    QVERIFY(!CuDAXClientUserManager::instance()->SetUserMenuOrder(probe, answer));
    QCOMPARE(serverCommonOrder(), before);
}

void tst_CardWidget::failedPrivilegeFetchLeavesAWorkingPage()
{
    QVERIFY(signIn(QStringLiteral("guard")));
    // The page takes the rights the session read at sign-in and asks the
    // server nothing (a read would use up the fault); a session that knows
    // none shows no section.
    m_fixture->sim().injectFault(
            {"TelvarGetUserMenuPrivilegeRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    DaxClient::instance()->privilegeCache().menus.load(0);
    CardWidget page;
    page.show();
    QCOMPARE(ClientRequest::pendingCount(page.findChild<CardCatalogue *>()), 0);
    std::vector<TelvarMenuPrivilege> menus;
    QVERIFY(!DaxClient::instance()->getCurUserMenuPrivilege(menus));
    QVERIFY(!page.findChild<QScrollArea *>(QStringLiteral("m_scrollArea")));
    // Switching views with no sections neither crashes nor shows a list.
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("m_allFeatures")), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("m_commonFunctions")), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("m_allFeatures")), Qt::LeftButton);
    QCOMPARE(page.findChild<QListWidget *>(QStringLiteral("m_categoryList"))->count(), 0);
}

// A page open through a switch to Chinese and back is laid out as a page
// opened afterwards: its cards neither collapse into one row nor lose their gaps.
void tst_CardWidget::languageRoundTripLeavesAFreshLayout()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    switchLanguage(QLocale::English);
    CardWidget page;
    page.resize(1400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *common = page.findChild<ZNFlowView *>(QStringLiteral("commonView"));
    QVERIFY(common && common->getcount() > 3);

    switchLanguage(QLocale::Chinese);
    QCoreApplication::processEvents();
    switchLanguage(QLocale::English);

    CardWidget fresh;
    fresh.resize(1400, 900);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    auto *freshCommon = fresh.findChild<ZNFlowView *>(QStringLiteral("commonView"));
    QTRY_COMPARE(tileGeometries(common), tileGeometries(freshCommon));
    for (const char *name : {"m_commonFunctions", "m_allFeatures"})
        QTRY_COMPARE(page.findChild<QPushButton *>(QLatin1String(name))->geometry(),
                     fresh.findChild<QPushButton *>(QLatin1String(name))->geometry());
    // Two cards side by side keep their gap.
    const QVector<QRect> rects = tileGeometries(common);
    QVERIFY(rects.at(1).left() > rects.at(0).right() + 1);
}

void tst_CardWidget::cardsKeepTheirSizeInEveryLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(QLocale::English);
    QTest::newRow("Chinese, which has no item-size sheet") << int(QLocale::Chinese);
}

// Cards are tiles of 290 x 150 px whatever the language; they used to shrink
// to their contents in Chinese.
void tst_CardWidget::cardsKeepTheirSizeInEveryLanguage()
{
    QFETCH(int, language);
    QVERIFY(signIn(QStringLiteral("admin")));
    switchLanguage(language);
    const auto restore = qScopeGuard([] { switchLanguage(QLocale::English); });
    CardWidget page;
    page.resize(1400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *common = page.findChild<ZNFlowView *>(QStringLiteral("commonView"));
    QVERIFY(common && common->getcount() > 3);
    for (const QRect &tile : tileGeometries(common))
        QCOMPARE(tile.size(), QSize(290, 150));

    // The category list beside All features names each category whole.
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("m_allFeatures")), Qt::LeftButton);
    auto *list = page.findChild<QListWidget *>(QStringLiteral("m_categoryList"));
    QVERIFY(list && list->count() > 0);
    QTRY_VERIFY(list->isVisible());
    for (int i = 0; i < list->count(); ++i) {
        const QString name = list->item(i)->text();
        QVERIFY2(list->viewport()->width() >= list->fontMetrics().horizontalAdvance(name) + list->iconSize().width(),
                 qPrintable(name));
    }
}

void tst_CardWidget::savesDoNotHoldThePage()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    const QVector<int> before = serverCommonOrder();
    CardWidget page;
    page.resize(1400, 900);
    page.show();
    auto *catalogue = page.findChild<CardCatalogue *>();
    auto *common = page.findChild<ZNFlowView *>(QStringLiteral("commonView"));
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::Delay, 400, 1});
    drag(page, 0, 1);
    // The drop returned at once: the order is on its way, the tiles in their new places.
    QVERIFY(catalogue->isSaving());
    QCOMPARE(ClientRequest::pendingCount(catalogue), 1);
    QVector<int> expected = before;
    expected.swapItemsAt(0, 1);
    QCOMPARE(tileIds(common), expected + QVector<int>{999});
    QVERIFY(saved(page));
    QCOMPARE(serverCommonOrder(), expected);
    QCOMPARE(tileIds(common), expected + QVector<int>{999});

    // The management's OK is off while its save is on its way, and closes after it.
    auto *management = page.findChild<CardMmanagementWidget *>();
    management->show();
    auto *ok = management->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::Delay, 400, 1});
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(catalogue->isSaving());
    QVERIFY(!ok->isEnabled());
    QVERIFY(management->isVisible());
    QTRY_VERIFY(!management->isVisible());
    QVERIFY(ok->isEnabled());
    QVERIFY(!catalogue->isSaving());
}

void tst_CardWidget::refusedChoiceTurnsOkOnAgain()
{
    QVERIFY(signIn(QStringLiteral("guard")));
    const QVector<int> before = serverCommonOrder();
    QWidget window;
    window.resize(1400, 900);
    auto *page = new CardWidget(&window);
    window.show();
    auto *management = page->findChild<CardMmanagementWidget *>();
    management->show();
    QTest::mouseClick(management->findChild<QCheckBox *>(QStringLiteral("checkBoxSelectAll")), Qt::LeftButton);
    m_fixture->sim().injectFault({"TelvarSetUserMenuOrderRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    auto *ok = management->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isEnabled());
    // Refused: the operator is told, the dialog goes as Cancel would, and its OK works again.
    QTRY_VERIFY(!management->isVisible());
    QVERIFY(ok->isEnabled());
    bool told = false;
    for (auto *box : window.findChildren<ZNMessageBoxFlowDownWidget *>())
        told = told || box->text() == AppLanguageTr::translate("TK_SaveFailed");
    QVERIFY(told);
    QCOMPARE(serverCommonOrder(), before);
}

QTEST_MAIN(tst_CardWidget)
#include "tst_cardwidget.moc"
