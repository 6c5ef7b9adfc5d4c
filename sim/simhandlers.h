#pragma once

// Request handlers: one function per request class, registered by the areas
// (sim/handlers/<area>) with the right each needs, and reached only through
// the one rights check (simCheckRight, sim/simrights.h).

#include "dm/pageids.h"
#include "message/telvarmessage.h"
#include "sim/simcontext.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

struct SimFileRule;

class SimHandlerRegistry
{
public:
    SimHandlerRegistry();
    ~SimHandlerRegistry();
    SimHandlerRegistry(const SimHandlerRegistry &) = delete;
    SimHandlerRegistry &operator=(const SimHandlerRegistry &) = delete;

    struct Entry
    {
        SimRight right;
        const telvar::FieldTable *request;
        const telvar::FieldTable *response;
        SimHandler handler;
    };

    // One handler per request class; registering one twice is a programming
    // error (it asserts, and in a release build the first one stays).
    template<class Req, class Resp>
    void add(SimRight right, std::function<int(SimContext &, const Req &, Resp &)> fn)
    {
        Entry e{right, &Req::staticFieldTable(), &Resp::staticFieldTable(),
                [fn](SimContext &ctx, const TelvarRequestMessage &req, TelvarResponseMessage &resp) {
                    return fn(ctx, static_cast<const Req &>(req), static_cast<Resp &>(resp));
                }};
        addEntry(QByteArray(Req::staticFieldTable().className()), std::move(e));
    }

    const Entry *find(const QByteArray &op) const
    {
        auto it = m_entries.constFind(op);
        return it == m_entries.constEnd() ? nullptr : &it.value();
    }

    // Every registered request class with its entry (tests walk them).
    const QHash<QByteArray, Entry> &entries() const { return m_entries; }

    // The area whose records name the files of a folder says who may use
    // them (sim/simfilerules.h).
    void addFileRule(SimFileRule rule);
    // Null for a folder no area claims.
    const SimFileRule *fileRule(const QString &folder) const;

private:
    void addEntry(const QByteArray &op, Entry entry);

    QHash<QByteArray, Entry> m_entries;
    // By folder (sim/simfilerules.h, sim/simfiles.cpp).
    std::unique_ptr<QHash<QString, SimFileRule>> m_fileRules;
};
