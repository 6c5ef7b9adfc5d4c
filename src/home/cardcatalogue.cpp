/*
 * Keeps a working copy of the session's menu privileges and derives the cards, the common order
 * and the choice from it on demand. refresh() copies the session's list in; moves change order
 * numbers in the copy, while toggles touch just m_chosen until saveChoice() turns them into types.
 * Both saves go through sendOrder(), and saveChoice() wraps it in two reads by readServerList().
 * All these requests share m_saveTicket, which is what isSaving() looks at. After a successful
 * save the session's list is written too, so a later refresh() does not bring old cards back.
 */
#include "home/cardcatalogue.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/users/privilegecache.h"
#include "dm/pagetable.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

// The place in this list is the category number, 0 to 8, as the page table gives it, so the
// entries cannot be reordered freely.
const char *const kCategoryKeys[] = {
    "TK_BasicFunction", "TK_ConfigurationMaintenance", "TK_FaceRecognition",
    "TK_LicensePlateRecognition", "TK_Multi-targetRecognition", "TK_Attendance",
    "TK_BodyTemperatureMonitoring", "TK_ThermalImaging", "TK_AccessControl",
};

// The multi-target section always shows its cards in this order.
const int kMultiTargetOrder[] = {23, 29, 34, 51, 50, 49};

constexpr int kCommonType = 1;
constexpr int kOfferedType = 2;
constexpr int kHiddenType = 3;

// Starts at 1 because a card already in front needs no move. The other cards keep their order, and
// an id that is not in the list changes nothing.
void moveToFront(QVector<FunctionCardInfo> &cards, int id)
{
    for (int i = 1; i < cards.size(); ++i) {
        if (cards.at(i).id == id) {
            cards.move(i, 0);
            return;
        }
    }
}

// Order number -> id of the common cards; a repeated order number keeps its
// last card, as the common view shows one card per place.
QMap<int, int> commonOrder(const std::vector<TelvarMenuPrivilege> &privileges)
{
    // QMap iterates by ascending key, which does the sorting: id 12 at order 3 and id 40 at order
    // 1 give the ids 40, 12.
    QMap<int, int> order;
    for (const TelvarMenuPrivilege &p : privileges) {
        if (p.get_menu_privilege_type() == kCommonType)
            order[p.get_menu_privilege_order()] = p.get_menu_privilege_id();
    }
    return order;
}

// The session's menu privileges as the client keeps them: read at sign-in
// and kept current by the catalogue's own reads and saves.
std::vector<TelvarMenuPrivilege> &sessionMenus()
{
    // A reference into the cache, not a copy: assigning to the result replaces the session's list.
    return DaxClient::instance()->privilegeCache().menus.data();
}

bool sessionMenusKnown()
{
    // The cached list counts just for the session it was read in. After another sign-in the
    // handles differ and the old user's menus are not taken.
    const int handle = ClientSession::getCurClientHandle();
    return handle > 0 && DaxClient::instance()->privilegeCache().menus.session() == handle;
}

} // namespace

CardCatalogue::CardCatalogue(QObject *parent) : QObject(parent) {}

CardCatalogue::~CardCatalogue() = default;

// Writes category on both paths, so the pointer must not be null. A page without a picture counts
// as having no card: it gets kNoCategory and the fallback picture.
QString CardCatalogue::cardImagePath(int id, int *category)
{
    const PageFacts *page = PageTable::find(id);
    if (page && page->cardPicture) {
        *category = page->cardCategory;
        return BaseHelper::programFilePath(QStringLiteral("image/functioncars/") + QLatin1String(page->cardPicture));
    }
    *category = kNoCategory;
    return BaseHelper::programFilePath(QStringLiteral("image/functioncars/card_Basic_liveVideo.png"));
}

FunctionCardInfo CardCatalogue::cardOf(const TelvarMenuPrivilege &privilege)
{
    int category = kNoCategory;
    const int id = privilege.get_menu_privilege_id();
    FunctionCardInfo card;
    card.image = QPixmap(cardImagePath(id, &category));
    card.name = AppTranslationHelper::getStringAfterTranslation(privilege.get_menu_privilege_name());
    card.note = AppTranslationHelper::getStringAfterTranslation(privilege.get_menu_privilege_note());
    card.id = id;
    return card;
}

FunctionCardInfo CardCatalogue::managementCard()
{
    FunctionCardInfo card;
    card.image = QPixmap(BaseHelper::programFilePath(QStringLiteral("image/functioncars/card_add.png")));
    card.name = AppLanguageTr::translate("TK_CardMmanagement");
    card.note = AppLanguageTr::translate("TK_Add_DeleteFunctionCard");
    card.id = kManagementCardId;
    return card;
}

// Adds to hidden without setting it first, so the caller starts it at 0. The category is tested
// before the type: a hidden privilege without a category is not counted.
QMap<int, QVector<FunctionCardInfo>> CardCatalogue::buildCategoryMap(const std::vector<TelvarMenuPrivilege> &privileges,
                                                                      int *hidden)
{
    QMap<int, QVector<FunctionCardInfo>> map;
    for (const TelvarMenuPrivilege &p : privileges) {
        int category = kNoCategory;
        cardImagePath(p.get_menu_privilege_id(), &category);
        if (category == kNoCategory)
            continue;
        if (p.get_menu_privilege_type() == kHiddenType) {
            if (hidden)
                ++*hidden;
            continue;
        }
        map[category].append(cardOf(p));
    }
    // Two ids of one page (the server page is 5 and 17) would show two cards
    // of the same name in one section: the later id stays, whose picture is
    // the page's own.
    for (QVector<FunctionCardInfo> &cards : map) {
        // Each card is compared with the cards after it in the same section, so of several ids for
        // one page the last stays. Cards whose id the page table does not know are kept.
        QVector<FunctionCardInfo> kept;
        for (int i = 0; i < cards.size(); ++i) {
            const PageFacts *page = PageTable::find(cards.at(i).id);
            const bool repeated = page && std::any_of(cards.begin() + i + 1, cards.end(), [&](const FunctionCardInfo &c) {
                const PageFacts *other = PageTable::find(c.id);
                return other && qstrcmp(other->className, page->className) == 0 && other->mode == page->mode;
            });
            if (!repeated)
                kept << cards.at(i);
        }
        cards = kept;
    }
    // Tested with contains() because operator[] would add an empty section for a missing category.
    if (map.contains(6))
        moveToFront(map[6], 46);
    if (map.contains(7))
        moveToFront(map[7], 55);
    if (map.contains(4)) {
        // Keyed by rank: a repeated id keeps its last card.
        std::map<int, FunctionCardInfo> ranked;
        // Cards 50, 23, 29 get the ranks 4, 0, 1 and come out as 23, 29, 50. An id that
        // kMultiTargetOrder does not list gets no rank and drops out of the section, so a new
        // multi-target card has to be added there as well.
        for (const FunctionCardInfo &card : qAsConst(map[4])) {
            const auto *rank = std::find(std::begin(kMultiTargetOrder), std::end(kMultiTargetOrder), card.id);
            if (rank != std::end(kMultiTargetOrder))
                ranked[int(rank - std::begin(kMultiTargetOrder))] = card;
        }
        QVector<FunctionCardInfo> ordered;
        for (const auto &entry : ranked)
            ordered.append(entry.second);
        map[4] = ordered;
    }
    return map;
}

QStringList CardCatalogue::categoryTitles()
{
    QStringList titles;
    for (const char *key : kCategoryKeys)
        titles << AppLanguageTr::translate(key);
    return titles;
}

bool CardCatalogue::refresh()
{
    // Cleared first, so without a known session the views are told to show an empty list and not
    // the former cards.
    m_privileges.clear();
    m_loaded = sessionMenusKnown();
    if (m_loaded)
        m_privileges = sessionMenus();
    else
        m_lastError = ClientRequestError(TelvarError::NotLoggedIn).text();
    // Before the signal, so that slots find a choice matching the new list. Toggles not yet saved
    // are lost here.
    resetChoice();
    Q_EMIT cardsChanged();
    return m_loaded;
}

QMap<int, QVector<FunctionCardInfo>> CardCatalogue::categories(int *hidden) const
{
    return buildCategoryMap(m_privileges, hidden);
}

QVector<FunctionCardInfo> CardCatalogue::commonCards() const
{
    const QMap<int, int> order = commonOrder(m_privileges);
    QVector<FunctionCardInfo> cards;
    cards.reserve(order.size());
    for (int id : order) {
        for (const TelvarMenuPrivilege &p : m_privileges) {
            // The type is tested again because commonOrder() passes on just the id, and the list
            // could hold the same id with another type.
            if (p.get_menu_privilege_id() == id && p.get_menu_privilege_type() == kCommonType) {
                cards << cardOf(p);
                break;
            }
        }
    }
    return cards;
}

QVector<int> CardCatalogue::commonIds() const
{
    return commonOrder(m_privileges).values().toVector();
}

void CardCatalogue::beginReorder()
{
    if (m_reordering)
        return;
    // Taken once per reorder: a copy at each move would make a refused save go back to the last
    // move and not to the start.
    m_beforeReorder = m_privileges;
    m_reordering = true;
}

bool CardCatalogue::moveCommonCard(int from, int to)
{
    if (isSaving())
        return false;
    const QMap<int, int> order = commonOrder(m_privileges);
    // Places are counted in distinct order numbers, as the common view shows them, not in
    // privileges.
    if (from < 0 || to < 0 || from >= order.size() || to >= order.size() || from == to)
        return false;
    beginReorder();
    QList<int> ids = order.values();
    ids.move(from, to);
    // The order numbers stay and the ids are dealt out over them again. With 2:7, 5:9, 8:4
    // (order:id), moving place 0 to 2 gives the ids 9, 4, 7, so 9 gets order 2, 4 gets 5 and 7
    // gets 8. Gaps between the numbers survive.
    const QList<int> places = order.keys();
    for (int i = 0; i < places.size(); ++i) {
        for (TelvarMenuPrivilege &p : m_privileges) {
            if (p.get_menu_privilege_id() == ids.at(i)) {
                p.set_menu_privilege_order(places.at(i));
                break;
            }
        }
    }
    m_orderChanged = true;
    return true;
}

CardCatalogue::SaveResult CardCatalogue::finishReorder()
{
    if (!m_orderChanged) {
        // A reorder whose save is on its way ends with that save's answer.
        if (!isSaving()) {
            m_beforeReorder.clear();
            m_reordering = false;
        }
        return SaveResult::NothingToSave;
    }
    // Cleared before sending, so a second finishReorder() during the save finds nothing to send.
    m_orderChanged = false;
    sendOrder(m_privileges, [this](bool saved) {
        // The server kept the order of the reorder's start: so do the cards.
        if (!saved && m_reordering)
            m_privileges = m_beforeReorder;
        // The server keeps the new order: so does the session's list, which
        // the next refresh() reads.
        if (saved)
            sessionMenus() = m_privileges;
        // The reorder is over before the signals go out, so a slot may begin the next one with a
        // fresh starting state.
        m_beforeReorder.clear();
        m_reordering = false;
        // After a successful save the list already has the order that was sent, so there is
        // nothing to put back and no rebuild is asked for.
        if (!saved)
            Q_EMIT cardsChanged();
        Q_EMIT reorderSaved(saved ? SaveResult::Saved : SaveResult::Refused);
    });
    return SaveResult::Pending;
}

// The ids come in the order of the privilege list, not by order number.
void CardCatalogue::resetChoice()
{
    m_chosen.clear();
    for (const TelvarMenuPrivilege &p : m_privileges) {
        if (p.get_menu_privilege_type() == kCommonType)
            m_chosen.append(p.get_menu_privilege_id());
    }
}

bool CardCatalogue::toggleChosen(int id)
{
    const int at = m_chosen.indexOf(id);
    if (at >= 0) {
        m_chosen.remove(at);
        return false;
    }
    m_chosen.append(id);
    return true;
}

void CardCatalogue::setAllChosen(bool chosen)
{
    // Built from the privileges and not from m_chosen, so m_chosen can change inside the loops.
    // Chosen ids that have no offered card are left as they are.
    const QMap<int, QVector<FunctionCardInfo>> offered = categories();
    for (const QVector<FunctionCardInfo> &cards : offered) {
        for (const FunctionCardInfo &card : cards) {
            // Looked up anew for each card, since every removal shifts the places behind it.
            const int at = m_chosen.indexOf(card.id);
            if (chosen && at < 0)
                m_chosen.append(card.id);
            else if (!chosen && at >= 0)
                m_chosen.remove(at);
        }
    }
}

bool CardCatalogue::isEverythingChosen() const
{
    // Every card the dialog offers is chosen (a second id of a page shows no
    // card of its own, so counting privileges would never match).
    const QMap<int, QVector<FunctionCardInfo>> offered = categories();
    for (const QVector<FunctionCardInfo> &cards : offered) {
        for (const FunctionCardInfo &card : cards) {
            if (!m_chosen.contains(card.id))
                return false;
        }
    }
    // Also reached when no card is offered at all.
    return true;
}

CardCatalogue::ChoiceResult CardCatalogue::saveChoice()
{
    if (isSaving())
        return ChoiceResult::Pending;
    // The server's list first: a stale or empty one would wipe the user's cards.
    readServerList(
            [this](std::vector<TelvarMenuPrivilege> &fetched) {
                // What the server holds now is what the views show from here on.
                const bool changed = fetched != m_privileges;
                // Set before anything is sent: if the save is refused, this is the state that
                // resetChoice() goes back to.
                m_privileges = fetched;
                m_loaded = true;
                // Edited as a copy so that m_privileges keeps the server's types until the save
                // succeeds. m_chosen is read now, when the list arrives, so toggles made since the
                // call to saveChoice() count too.
                std::vector<TelvarMenuPrivilege> chosen = fetched;
                for (TelvarMenuPrivilege &p : chosen) {
                    // With id 12 chosen, a server list of 12 (type 2), 40 (type 1) and 9 (type 3)
                    // is sent as types 1, 2 and 3. Order numbers go back as they were read.
                    if (p.get_menu_privilege_type() != kHiddenType)
                        p.set_menu_privilege_type(m_chosen.contains(p.get_menu_privilege_id()) ? kCommonType
                                                                                                : kOfferedType);
                }
                sendOrder(chosen, [this, changed, chosen](bool saved) {
                    if (!saved) {
                        resetChoice();
                        if (changed)
                            Q_EMIT cardsChanged();
                        Q_EMIT choiceSaved(ChoiceResult::Refused);
                        return;
                    }
                    // Read back what the server keeps, as the view shows it from
                    // now on; the list sent when it cannot be read.
                    const auto shown = [this](const std::vector<TelvarMenuPrivilege> &list) {
                        // List, session and choice are all set before the first signal, so slots
                        // of either signal see one consistent state.
                        m_privileges = list;
                        // Needed for the case where the second read fails: readServerList() has
                        // then stored nothing, and the session would keep the types from before
                        // the save.
                        sessionMenus() = list;
                        resetChoice();
                        Q_EMIT cardsChanged();
                        Q_EMIT choiceSaved(ChoiceResult::Saved);
                    };
                    // Both outcomes report Saved, since the server has already accepted the
                    // choice; a failed second read does not set lastError().
                    readServerList([shown](std::vector<TelvarMenuPrivilege> &kept) { shown(kept); },
                                   [shown, chosen](const ClientRequestError &) { shown(chosen); });
                });
            },
            [this](const ClientRequestError &error) {
                // readServerList() leaves lastError() to its callers, unlike sendOrder(), which
                // sets it itself.
                m_lastError = error.text();
                Q_EMIT choiceSaved(ChoiceResult::ListUnavailable);
            });
    return ChoiceResult::Pending;
}

void CardCatalogue::readServerList(std::function<void(std::vector<TelvarMenuPrivilege> &list)> done,
                                   std::function<void(const ClientRequestError &error)> failed)
{
    TelvarGetUserMenuPrivilegeRequestMessage request;
    request.set_user_id(telvar::kUnsetInt);
    m_saveTicket = ClientRequest::send<TelvarGetUserMenuPrivilegeResponseMessage>(
            request, this,
            [this, done](TelvarGetUserMenuPrivilegeResponseMessage &answer) {
                // Cleared before done() runs, because done() may send the next request and store
                // its ticket. Clearing afterwards would wipe that ticket, and isSaving() would be
                // false in the middle of a save.
                m_saveTicket = 0;
                std::vector<TelvarMenuPrivilege> list = answer.get_menu_privileges();
                // The session's own menus, as a blocking read kept them.
                sessionMenus() = list;
                // The list is a local of this callback and gone when done() returns: whatever is
                // needed later has to be copied.
                done(list);
            },
            [this, failed](const ClientRequestError &error) {
                m_saveTicket = 0;
                failed(error);
            });
}

// Order and type travel together for every privilege in the list, hidden ones included. A reorder
// therefore sends the types unchanged, and a choice sends the order numbers unchanged. The list is
// converted before the request goes out, so the caller's vector need not outlive the call.
void CardCatalogue::sendOrder(const std::vector<TelvarMenuPrivilege> &privileges, std::function<void(bool saved)> done)
{
    CuDAXClientUserManager *users = CuDAXClientUserManager::instance();
    std::vector<TelvarUserMenuPrivilege> list;
    list.reserve(privileges.size());
    for (const TelvarMenuPrivilege &p : privileges) {
        TelvarUserMenuPrivilege entry;
        entry.set_menu_privilege_id(p.get_menu_privilege_id());
        entry.set_menu_privilege_order(p.get_menu_privilege_order());
        entry.set_menu_privilege_type(p.get_menu_privilege_type());
        entry.set_user_id(users->getCurUserId());
        list.push_back(entry);
    }
    TelvarSetUserMenuOrderRequestMessage request;
    request.setUserMenuList(list);
    m_saveTicket = ClientRequest::send<TelvarSetUserMenuOrderResponseMessage>(
            request, this,
            [this, done](TelvarSetUserMenuOrderResponseMessage &) {
                // Cleared first for the same reason as in readServerList(): saveChoice() starts
                // its second read from inside done().
                m_saveTicket = 0;
                done(true);
            },
            [this, done](const ClientRequestError &error) {
                m_saveTicket = 0;
                // Set before done(false), so that slots of reorderSaved() and choiceSaved() can
                // already read the reason.
                m_lastError = error.text();
                done(false);
            });
}
