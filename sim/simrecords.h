#pragma once

// Generic list, page, add, modify, put and delete handlers of one stored
// record type. An area describes the type once (SimRecords: its collection,
// the scope a record is seen in, what a valid record is, who may do what to
// it, what no two records may share, the keys its lists filter on, what to
// tell whom after a change) and its handlers become one call each;
// sim/handlers/README.md has a whole example.
//
// The stored row may differ from the record on the wire (SimRecords<Row,
// Wire>: a child kept with its parent's id, a strategy kept with its
// owner): toWire makes the answer's record of a row, fromWire the row of a
// request's record. Hooks other than check, fromWire and idOf see rows.
//
// The steps, in this order (a step whose hook is null passes):
//   list    records out of scope are left out (by the query, narrow, or one
//           by one, scope); the rest as view and toWire show them;
//   add     check, fromWire, may(Add) on the new record, validate, the
//           request's own validate (SimWith), complete, the unique keys,
//           fits, scope of the new record (NoRight); then, in one
//           transaction, the unique keys again, insert, the request's
//           store; done, notice, after;
//   modify  check, unknown id (NotFound), scope of the stored record,
//           may(Modify) on it, fromWire, validate, the request's validate,
//           complete, the unique keys, fits, scope of the new record; the
//           unique keys again, update, store; done, notice, after;
//   put     (a record whose id the request gives: one per parent) a modify
//           of the stored record of that id, else an add keeping the id;
//   remove  1 to maxBatch ids (when set, else InvalidParam); per id in
//           ascending order: unknown id (NotFound), scope, may(Delete),
//           guard; nothing is removed unless every id passes; then each is
//           removed with its notice, and after sees them all (simCheckIds
//           makes the same checks for other actions on listed records).
// A write and what the request's store writes with it go in one
// transaction; when store fails, the record's write is undone (Failed).
// The right the request needs (signed in, admin, a page) is the
// registration's, checked before the handler runs (sim/simrights.h).

#include "dm/telvarenums.h"
#include "message/telvarerrorcode.h"
#include "sim/simcontext.h"
#include "sim/simscope.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace simrecords_detail {
// Keeps a parameter out of template argument deduction (a lambda there).
template<class T>
struct Same
{
    using type = T;
};

inline QString keyPart(int v)
{
    return QString::number(v);
}
inline QString keyPart(qint64 v)
{
    return QString::number(v);
}
inline QString keyPart(const std::string &v)
{
    return QString::fromStdString(v);
}
inline QString keyPart(const QString &v)
{
    return v;
}
inline QString keyPart(const char *v)
{
    return QString::fromUtf8(v);
}

template<class W, class = void>
struct HasId : std::false_type
{
};
template<class W>
struct HasId<W, std::void_t<decltype(std::declval<const W &>().id)>> : std::true_type
{
};
} // namespace simrecords_detail

// The text of a key of several parts (a parent's id and a name), for unique
// keys and tags: the parts' texts joined by a separator no part holds.
template<class... Parts>
QString simKey(const Parts &...parts)
{
    QString key;
    ((key += simrecords_detail::keyPart(parts), key += QLatin1Char('\x1f')), ...);
    key.chop(1);
    return key;
}

// A key no two stored records of a type share: a name within its parent
// (simKey(parent, name), case-folded where case does not count), one record
// per channel. Checked by every add, modify and put, in the transaction of
// the write, from the store's index: a record whose key another holds is
// refused with refusal and nothing is written.
template<class Row>
struct SimUnique
{
    // The key of a record; empty when the record claims none.
    std::function<QString(const Row &)> of;
    int refusal = TelvarError::AlreadyExists;
};

// The parent row a row belongs to (a group's doors and members, a wall's
// screens and windows, a window's sub-window sources): children are listed
// by parent (simChildren), written only under a parent that is stored and
// that the session sees, and removed with it (simRemoveWith). simParentIn
// makes one from the parent's SimRecords.
template<class Row>
struct SimParent
{
    // The id of the parent a row names; null: the type has no parent.
    std::function<int(const Row &)> of = nullptr;
    // 0 when the parent of that id is stored and the session sees it, else
    // the refusal.
    std::function<int(SimStore &, const SimScope &, int parentId)> seen = nullptr;
};

template<class Row, class Wire = Row>
struct SimRecords
{
    QString collection;
    // Optional (null: the session sees every record): 0 when the session
    // sees the record; else the refusal: NoRight, or NotFound when what the
    // record hangs on is gone (or when an unseen record must read as unknown).
    std::function<int(const SimScope &, const Row &)> scope = nullptr;
    // Optional: 0 when the record may be stored, else the refusal.
    // stored is the record it replaces, null when adding.
    std::function<int(SimContext &, const Row &record, const Row *stored)> validate = nullptr;
    // Optional: sets what the server owns before the record is written
    // (codes it derives, fields a change keeps); 0 or a refusal.
    std::function<int(SimContext &, Row &record, const Row *stored)> complete = nullptr;
    // Optional: after each change, with the record as stored (as it was,
    // for a delete).
    std::function<void(SimContext &, TelvarOperatorType, const Row &)> notice = nullptr;

    // Optional: the request's record's own fields, first of all in an add
    // and a change (before the stored record is looked up); 0 or the refusal.
    std::function<int(SimContext &, const Wire &record)> check = nullptr;
    // Optional: the session's right to an operation on a record (the new
    // record of an add, the stored one of a change or a delete): 0, or the
    // refusal. Rights held per record: a library's bits, "below my role".
    // scope is the request's (built once: library rights are read once).
    std::function<int(SimContext &, const SimScope &scope, TelvarOperatorType, const Row &)> may = nullptr;
    // Optional, deletes: 0 when the record may go together with the other
    // ids of the request (batch: every id named), else the refusal: what
    // still holds it (children, users), protected records, oneself.
    std::function<int(SimContext &, const Row &record, const std::set<int> &batch)> guard = nullptr;
    // Optional: the record as answers show it (lists, pages): no secret
    // (a password), what the user sees of it now (a layout's channels).
    std::function<Row(SimContext &, const Row &)> view = nullptr;
    // Optional: after a request's changes are written and noticed, with
    // every record it changed (as it was, for a delete): what follows from
    // the change (ending the sessions of a changed user, follow-up notices,
    // records kept beside this one).
    std::function<void(SimContext &, TelvarOperatorType, const std::vector<Row> &)> after = nullptr;
    // Deletes name 1 to maxBatch ids (else InvalidParam); 0: any number,
    // none included.
    int maxBatch = 0;
    // Optional, once the record's unique keys are found free: whether it
    // fits beside the stored ones (at most so many to a parent or an
    // owner); 0 or the refusal. stored: null when adding.
    std::function<int(SimContext &, const Row &record, const Row *stored)> fits = nullptr;

    // A stored row that differs from the wire record (both needed when
    // Row is not Wire). toWire: the answer's record of a row, after view.
    std::function<Wire(SimContext &, const Row &)> toWire = nullptr;
    // The row a request's record makes (stored: the row a change replaces,
    // null for an add): 0, or the refusal.
    std::function<int(SimContext &, const Wire &, const Row *stored, Row &row)> fromWire = nullptr;
    // The id of the stored row a change's record names; null: its id.
    std::function<int(const Wire &)> idOf = nullptr;

    // The indexed keys of a row (sim/store/simrowkeys.h), on which lists
    // filter and page in the store (simListPage with a SimRowQuery): a
    // type with keys or unique keys is a keyed collection (registerIn).
    // Raise keysVersion whenever keys computes them differently.
    std::function<SimRowKeys(const Row &)> keys = nullptr;
    int keysVersion = 1;
    std::vector<SimUnique<Row>> unique = {};
    // What the session sees, as conditions of a list's query (the devices of
    // its scope, its own records): lists then count and page in the store
    // without testing scope row by row. Null with a scope: a list reads the
    // query's rows and tests each.
    std::function<void(const SimScope &, SimRowQuery &)> narrow = nullptr;
    // The parent row a row belongs to; a type with a parent is keyed by it.
    SimParent<Row> parent = {};
    // What goes when records of the type are removed (their child types,
    // simRemoveWith): each removes the rows under the given parents, in the
    // transaction of the removal; false fails it.
    std::vector<std::function<bool(SimStore &, const std::vector<int> &parentIds)>> removeWith = {};

    SimTable<Row> &table(SimContext &ctx) const { return ctx.store.table<Row>(collection); }
    SimTable<Row> &table(SimStore &store) const { return store.table<Row>(collection); }
    bool keyed() const { return bool(keys) || !unique.empty() || bool(parent.of); }
    // The tag of unique key index under text (SimRowKeys::tags).
    static QString uniqueTag(size_t index, const QString &text)
    {
        return QLatin1Char('\x1f') + QString::number(index) + QLatin1Char('\x1f') + text;
    }
    // The tag of the rows under a parent (SimRowKeys::tags).
    static QString parentTag(int parentId)
    {
        return QLatin1String("\x1fp\x1f") + QString::number(parentId);
    }
    // The keys of a row as the store indexes them: keys, the unique keys
    // and the parent as tags.
    SimRowKeys keysOf(const Row &row) const { return keysOf(keys, unique, parent.of, row); }
    static SimRowKeys keysOf(const std::function<SimRowKeys(const Row &)> &keys,
                             const std::vector<SimUnique<Row>> &unique,
                             const std::function<int(const Row &)> &parentOf, const Row &row)
    {
        SimRowKeys k = keys ? keys(row) : SimRowKeys();
        for (size_t i = 0; i < unique.size(); ++i) {
            const QString text = unique[i].of(row);
            if (!text.isEmpty())
                k.tags.push_back(uniqueTag(i, text));
        }
        if (parentOf)
            k.tags.push_back(parentTag(parentOf(row)));
        return k;
    }
    // The collection, keyed when the type has keys: the one registration
    // of a type (an area's registerCollections).
    void registerIn(SimCollectionRegistry &collections) const
    {
        if (!keyed()) {
            collections.add<Row>(collection);
            return;
        }
        collections.addKeyed<Row>(collection, keysVersion,
                                  [keys = keys, unique = unique, parentOf = parent.of](const Row &row) {
                                      return keysOf(keys, unique, parentOf, row);
                                  });
    }
    // The record as answers show it.
    Wire shown(SimContext &ctx, const Row &row) const
    {
        if constexpr (std::is_same_v<Row, Wire>) {
            if (toWire)
                return toWire(ctx, view ? view(ctx, row) : row);
            return view ? view(ctx, row) : row;
        } else {
            return toWire(ctx, view ? view(ctx, row) : row);
        }
    }
};

// What one request adds to its type's rules, for a request whose other
// fields go with the record (a role's grants, a user's password): its own
// checks, what it writes beside the record, its answer. Each may be null.
template<class T>
struct SimWith
{
    SimWith() = default;
    // The common case: the answer alone (the new record's id).
    template<class F, class = std::enable_if_t<std::is_invocable_v<F, const T &>>>
    SimWith(F answer) : done(std::move(answer))
    {
    }
    SimWith(std::function<int(const T &, const T *)> validate, std::function<bool(T &, const T *)> store,
            std::function<void(const T &)> done = nullptr)
        : validate(std::move(validate)), store(std::move(store)), done(std::move(done))
    {
    }

    // After the type's validate, before complete: 0 or the refusal.
    std::function<int(const T &record, const T *stored)> validate;
    // Right after the record is written, in the same transaction: writes
    // what goes with it (may change the record and update it); false undoes
    // the record's write and answers Failed.
    std::function<bool(T &record, const T *stored)> store;
    // After success, before the notices: with the record as stored.
    std::function<void(const T &record)> done;
};

// ---- lists -----------------------------------------------------------------

// The records the session sees that also match where, in id order, as the
// view shows them: a walk of the table, for the small types whose lists
// filter on nothing a key holds (roles, servers).
template<class Row, class Wire, class Where>
std::vector<Wire> simList(SimContext &ctx, const SimRecords<Row, Wire> &records, Where where)
{
    const SimScope scope(ctx);
    std::vector<Wire> out;
    records.table(ctx).forEach([&](const Row &r) {
        if (where(r) && (!records.scope || records.scope(scope, r) == 0))
            out.push_back(records.shown(ctx, r));
    });
    return out;
}

// One page of a walking list: what a list request asks of a type without
// keys.
template<class T>
struct SimListQuery
{
    // Records that match; null: any.
    std::function<bool(const T &)> where = nullptr;
    int pageNo = 1;   // from 1
    int pageSize = 0; // <= 0: everything in one page
};

// The page of the records the session sees that match the query, in id
// order, with the counts of them all; only the page's records are copied
// and viewed. A walk of the table: a type whose lists page keeps keys and
// asks with a SimRowQuery instead.
template<class Row, class Wire>
SimPage<Wire> simListPage(SimContext &ctx, const SimRecords<Row, Wire> &records, const SimListQuery<Row> &query)
{
    const SimScope scope(ctx);
    std::vector<const Row *> hits;
    records.table(ctx).forEach([&](const Row &r) {
        if ((!query.where || query.where(r)) && (!records.scope || records.scope(scope, r) == 0))
            hits.push_back(&r);
    });
    return simPageShown<Wire>(simPage(hits, query.pageNo, query.pageSize),
                              [&](const Row *r) { return records.shown(ctx, *r); });
}

// One page of a keyed type's records that the query's keys keep and the
// session sees, in the query's order (oldestFirst: id order, without a time
// key), with the counts of them all, from the store's indexes: only the
// page's rows are read and shown. What the session sees narrows the query
// (narrow); a type with a scope and no narrow has the query's rows tested
// one by one. The query's collection is the type's.
template<class Row, class Wire>
SimPage<Wire> simListPage(SimContext &ctx, const SimRecords<Row, Wire> &records, SimRowQuery query,
                          bool *ok = nullptr)
{
    query.collection = records.collection;
    const SimScope scope(ctx);
    if (records.narrow)
        records.narrow(scope, query);
    SimPage<Wire> page;
    bool answered = true;
    const SimTable<Row> &table = records.table(ctx);
    if (!records.scope || records.narrow) {
        SimPage<Row> rows;
        answered = ctx.store.queryPage(query, &rows);
        page = simPageShown<Wire>(rows, [&](const Row &r) { return records.shown(ctx, r); });
    } else {
        const int pageNo = query.pageNo;
        const int pageSize = query.pageSize;
        query.pageNo = 1;
        query.pageSize = 0;
        const SimIdPage ids = ctx.store.queryPage(query);
        answered = ids.ok;
        std::vector<const Row *> seen;
        for (const int id : ids.ids) {
            const Row *r = table.find(id);
            if (r && records.scope(scope, *r) == 0)
                seen.push_back(r);
        }
        page = simPageShown<Wire>(simPage(seen, pageNo, pageSize),
                                  [&](const Row *r) { return records.shown(ctx, *r); });
    }
    if (ok)
        *ok = answered;
    return page;
}

// Every record the session sees: of a keyed type those the query keeps
// (default: all, in id order), from the store's indexes; of a type without
// keys, a walk in id order.
template<class Row, class Wire>
std::vector<Wire> simList(SimContext &ctx, const SimRecords<Row, Wire> &records)
{
    if (!records.keyed())
        return simList(ctx, records, [](const Row &) { return true; });
    SimRowQuery query;
    query.oldestFirst = true;
    return simListPage(ctx, records, query).items;
}

// How many of a keyed type's rows the query keeps, whoever sees them (a
// limit per parent or per owner), from the index.
template<class Row, class Wire>
int simCount(SimStore &store, const SimRecords<Row, Wire> &records, SimRowQuery query)
{
    query.collection = records.collection;
    query.pageNo = 1;
    query.pageSize = 1;
    return store.queryPage(query).totalCount;
}
template<class Row, class Wire>
int simCount(SimContext &ctx, const SimRecords<Row, Wire> &records, SimRowQuery query)
{
    return simCount(ctx.store, records, std::move(query));
}

// The stored row whose unique key (the index-th of SimRecords::unique) is
// text, by the index; null when none holds it.
template<class Row, class Wire>
const Row *simFind(SimStore &store, const SimRecords<Row, Wire> &records, size_t index, const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    const std::vector<int> ids = store.idsTagged(records.collection, records.uniqueTag(index, text), 1);
    return ids.empty() ? nullptr : records.table(store).find(ids.front());
}
template<class Row, class Wire>
const Row *simFind(SimContext &ctx, const SimRecords<Row, Wire> &records, size_t index, const QString &text)
{
    return simFind(ctx.store, records, index, text);
}

// ---- children and scope rules ------------------------------------------------

// The ids of the rows under a parent, ascending, from the tags' index.
template<class Row, class Wire>
std::vector<int> simChildIds(SimStore &store, const SimRecords<Row, Wire> &records, int parentId)
{
    return store.idsTagged(records.collection, records.parentTag(parentId));
}

// The rows under a parent, in id order, whoever sees them.
template<class Row, class Wire>
std::vector<Row> simChildren(SimStore &store, const SimRecords<Row, Wire> &records, int parentId)
{
    std::vector<Row> out;
    const SimTable<Row> &table = records.table(store);
    for (const int id : simChildIds(store, records, parentId)) {
        if (const Row *r = table.find(id))
            out.push_back(*r);
    }
    return out;
}

// 0 when the session sees every row under the parent (the type's scope),
// else the first refusal: what a change of the whole parent needs (a
// wall's new size, a group that every door of must be in reach).
template<class Row, class Wire>
int simChildrenSeen(SimStore &store, const SimScope &scope, const SimRecords<Row, Wire> &records, int parentId)
{
    if (!records.scope)
        return 0;
    for (const Row &r : simChildren(store, records, parentId)) {
        if (const int code = records.scope(scope, r))
            return code;
    }
    return 0;
}

// Removes the rows under the parents and what goes with them (their own
// removeWith), all or none of each table's rows; false when a write failed.
// removed, when given, gets the rows as they were.
template<class Row, class Wire>
bool simRemoveUnder(SimStore &store, const SimRecords<Row, Wire> &records, const std::vector<int> &parentIds,
                    std::vector<Row> *removed = nullptr)
{
    std::vector<int> ids;
    for (const int parentId : parentIds) {
        const std::vector<int> under = simChildIds(store, records, parentId);
        ids.insert(ids.end(), under.begin(), under.end());
    }
    if (ids.empty())
        return true;
    if (removed) {
        for (const int id : ids) {
            if (const Row *r = records.table(store).find(id))
                removed->push_back(*r);
        }
    }
    bool ok = records.table(store).removeAll(ids);
    for (const auto &removeChildren : records.removeWith)
        ok = removeChildren(store, ids) && ok;
    return ok;
}

// A removeWith entry of a parent type: its rows of children go with it.
template<class Row, class Wire>
std::function<bool(SimStore &, const std::vector<int> &)> simRemoveWith(const SimRecords<Row, Wire> &children)
{
    const SimRecords<Row, Wire> *of = &children; // a type described once, for the program's life
    return [of](SimStore &store, const std::vector<int> &parentIds) { return simRemoveUnder(store, *of, parentIds); };
}

// The parent rule of a child of parents: the parent the row names (by of)
// is stored (else missing) and the session sees it as the parents' scope
// says. parents is a type described once, for the program's life.
template<class Row, class Parent, class ParentWire, class Of>
SimParent<Row> simParentIn(const SimRecords<Parent, ParentWire> &parents, Of of, int missing = TelvarError::NotFound)
{
    SimParent<Row> rule;
    rule.of = std::move(of);
    const SimRecords<Parent, ParentWire> *in = &parents;
    rule.seen = [in, missing](SimStore &store, const SimScope &scope, int parentId) {
        const Parent *found = parentId > 0 ? in->table(store).find(parentId) : nullptr;
        if (!found)
            return missing;
        return in->scope ? in->scope(scope, *found) : 0;
    };
    return rule;
}

namespace simrecords_detail {
// Seen where seen(scope, id) holds for every id the record names.
template<class Row, class IdsOf, class Seen>
std::function<int(const SimScope &, const Row &)> scopeOfEach(IdsOf idsOf, Seen seen, int refusal)
{
    return [idsOf, seen, refusal](const SimScope &scope, const Row &r) {
        for (const int id : idsOf(r)) {
            if (!seen(scope, id))
                return refusal;
        }
        return 0;
    };
}
} // namespace simrecords_detail

// Declared scope rules: the scope hook of a type by what its records hang
// on, so that no handler tests it on its own.
// An organisation's record: seen where the session sees the organisation
// (SimScope::owned).
template<class Row, class OrgaOf>
std::function<int(const SimScope &, const Row &)> simScopeOwned(OrgaOf orgaOf)
{
    return [orgaOf](const SimScope &scope, const Row &r) { return scope.owned(orgaOf(r)); };
}
// A record of devices (a wall's window over its decoders): seen where the
// session sees every device it names, else refusal.
template<class Row, class DevicesOf>
std::function<int(const SimScope &, const Row &)> simScopeDevices(DevicesOf devicesOf,
                                                                  int refusal = TelvarError::NoRight)
{
    return simrecords_detail::scopeOfEach<Row>(
            devicesOf, [](const SimScope &scope, int id) { return scope.seesDevice(id); }, refusal);
}
// A record of channels by id (an outlet's setting, a screen's outlet): seen
// where the session sees every channel it names, else refusal.
template<class Row, class ChannelsOf>
std::function<int(const SimScope &, const Row &)> simScopeChannels(ChannelsOf channelsOf,
                                                                   int refusal = TelvarError::NoRight)
{
    return simrecords_detail::scopeOfEach<Row>(
            channelsOf, [](const SimScope &scope, int id) { return scope.seesChannel(id); }, refusal);
}
// A child without a scope of its own: seen where its parent is (a
// sub-window's sources where their window is).
template<class Row>
std::function<int(const SimScope &, const Row &)> simScopeOfParent(SimParent<Row> parent)
{
    return [parent = std::move(parent)](const SimScope &scope, const Row &r) {
        return parent.seen(scope.store(), scope, parent.of(r));
    };
}

namespace simrecords_detail {

template<class Resp, class = void>
struct HasPageSize : std::false_type
{
};
template<class Resp>
struct HasPageSize<Resp, std::void_t<decltype(std::declval<Resp &>().set_page_size(0))>> : std::true_type
{
};
} // namespace simrecords_detail

// Puts a page's numbers into a list response: page_no, page_count,
// total_count, and page_size where the response has one.
template<class Resp, class T>
void simAnswerPage(Resp &resp, const SimPage<T> &page)
{
    resp.set_page_no(page.pageNo);
    resp.set_page_count(page.pageCount);
    resp.set_total_count(page.totalCount);
    if constexpr (simrecords_detail::HasPageSize<Resp>::value)
        resp.set_page_size(page.pageSize);
}

// The changes: add, modify, put, save, batch adds, removals.
#include "sim/simrecordchanges.h"
