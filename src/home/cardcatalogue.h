#pragma once

// The signed-in user's function cards, apart from any widget: the menu
// privileges read from the server, the cards they offer by category, the
// common cards in the user's order, the choice of common cards being edited
// in the card management, and saving order and choice back to the server
// (SetUserMenuOrder) with the rollback of a refused save.
//
// The home page (CardWidget) makes one catalogue and hands it to its card
// management dialog; both read and change the cards only through it, and the
// page rebuilds its common view on cardsChanged().
//
// A privilege's type says where its card shows: 1 common (and all features),
// 2 all features only, 3 no card (hidden, kept as it is). Order numbers place
// the common cards; the set of order numbers stays when cards move.
//
// The cards are those of the menu privileges the session read at sign-in
// (kept current by the catalogue's saves); nothing waits on the network.
// The saves (SetUserMenuOrder, and for the choice the server's list read
// first and again after) go out without waiting and their outcome follows
// as reorderSaved() or choiceSaved(). While a save is on its way no card
// moves and no second save starts. GUI thread.

#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "home/functioncardinfo.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <functional>
#include <vector>

class ClientRequestError;

class CardCatalogue : public QObject
{
    Q_OBJECT
public:
    // The id of the tile that opens the card management; never a page.
    static constexpr int kManagementCardId = FunctionCardManagement;
    // The category of ids without a card (the page table's).
    static constexpr int kNoCategory = 999;

    explicit CardCatalogue(QObject *parent = nullptr);
    ~CardCatalogue() override;

    // ---- cards of page ids (tables of the program) --------------------------
    // The card picture of a page id (a file under image/functioncars in the
    // program's folder) and its category 0 to 8; kNoCategory for ids without a card.
    static QString cardImagePath(int id, int *category);
    // The card of a privilege: picture, translated name and note, id.
    static FunctionCardInfo cardOf(const TelvarMenuPrivilege &privilege);
    // The card of the management tile.
    static FunctionCardInfo managementCard();
    // Offered cards by category, in display order. Privileges without a
    // category or of type 3 are left out; type-3 ones are counted in hidden.
    // A page with two ids (same class and mode) has one card, of the later id.
    static QMap<int, QVector<FunctionCardInfo>> buildCategoryMap(const std::vector<TelvarMenuPrivilege> &privileges,
                                                                  int *hidden = nullptr);
    // The nine translated category titles, by category.
    static QStringList categoryTitles();

    // ---- the user's privileges ------------------------------------------------
    // Takes the session's privileges and emits cardsChanged(). When the
    // session has none known (no sign-in) the list is empty and lastError()
    // says why.
    bool refresh();
    // True after a successful refresh().
    bool isLoaded() const { return m_loaded; }
    // Translated reason of the last failed read or save.
    QString lastError() const { return m_lastError; }
    const std::vector<TelvarMenuPrivilege> &privileges() const { return m_privileges; }
    // buildCategoryMap() of the current privileges.
    QMap<int, QVector<FunctionCardInfo>> categories(int *hidden = nullptr) const;

    // ---- the common cards and their order ------------------------------------
    // Type-1 cards by ascending order number (one card per order number).
    QVector<FunctionCardInfo> commonCards() const;
    QVector<int> commonIds() const;
    // Remembers the order to go back to should the save of this reorder fail;
    // the first move of a reorder calls it too. Repeated calls before
    // finishReorder() keep the first state.
    void beginReorder();
    // Moves the common card at place from to place to (places from 0), the
    // others shifting up or down; saved only by finishReorder(). False
    // (nothing changes) for places out of range or equal, and while a save
    // is on its way.
    bool moveCommonCard(int from, int to);
    enum class SaveResult { NothingToSave, Saved, Refused, Pending };
    // Ends a reorder: when a card moved, sends the order and answers Pending;
    // reorderSaved(Saved or Refused) follows. A refused save puts the order
    // of beginReorder() back and emits cardsChanged() first.
    SaveResult finishReorder();
    // A save of the order or of the choice (or one of its reads) is on its way.
    bool isSaving() const { return m_saveTicket != 0; }

    // ---- the choice of common cards (card management) ------------------------
    // Ids chosen as common, in the order they were chosen.
    QVector<int> chosenIds() const { return m_chosen; }
    bool isChosen(int id) const { return m_chosen.contains(id); }
    // The choice as the privileges' types have it.
    void resetChoice();
    // Chooses or drops the card; returns whether it is chosen now.
    bool toggleChosen(int id);
    // Chooses or drops every offered card (those of categories()).
    void setAllChosen(bool chosen);
    // True when every offered card (those of categories()) is chosen.
    bool isEverythingChosen() const;
    enum class ChoiceResult { Saved, ListUnavailable, Refused, Pending };
    // Saves the choice and answers Pending; choiceSaved() follows. It reads
    // the server's list first and sends nothing when that fails
    // (ListUnavailable, lastError() says why: a stale or empty list would
    // wipe the user's cards); then sends every privilege with its choice as
    // type (1 chosen, 2 not, 3 kept). Saved: the list is read again and
    // cardsChanged() emitted. Refused: the server's list stays and the
    // choice is reset to it (cardsChanged() when that list differs from the
    // one shown). Pending as well while another save is on its way, and
    // nothing is sent.
    ChoiceResult saveChoice();

Q_SIGNALS:
    // The privileges were read again or put back: views rebuild their cards.
    void cardsChanged();
    // The outcome of a finishReorder() or saveChoice() that answered Pending.
    void reorderSaved(CardCatalogue::SaveResult result);
    void choiceSaved(CardCatalogue::ChoiceResult result);

private:
    // Sends the privileges' order and types; done(saved) runs with the
    // answer, lastError() set on a refusal.
    void sendOrder(const std::vector<TelvarMenuPrivilege> &privileges, std::function<void(bool saved)> done);
    // Reads the signed-in user's list from the server (counted as the save
    // on its way) and keeps it as the session's.
    void readServerList(std::function<void(std::vector<TelvarMenuPrivilege> &list)> done,
                        std::function<void(const ClientRequestError &error)> failed);

    std::vector<TelvarMenuPrivilege> m_privileges;
    std::vector<TelvarMenuPrivilege> m_beforeReorder;
    bool m_reordering = false;
    bool m_orderChanged = false;
    bool m_loaded = false;
    QVector<int> m_chosen;
    QString m_lastError;
    // The save on its way; 0 when none is.
    quint64 m_saveTicket = 0;
};
