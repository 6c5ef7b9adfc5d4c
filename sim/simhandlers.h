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
#include <QtCore/QStringList>

#include <map>
#include <memory>

struct SimFileRule;

class SimHandlerRegistry
{
public:
    SimHandlerRegistry();
    ~SimHandlerRegistry();
    SimHandlerRegistry(const SimHandlerRegistry &) = delete;
    SimHandlerRegistry &operator=(const SimHandlerRegistry &) = delete;

    // Some request classes carry the records of several areas, told apart
    // by a kind field (the archive requests: a face library's persons, a
    // recorder's, an access terminal's). Each area answers its own kinds;
    // the class's own handler (add) answers every kind no area claimed.
    struct KindRoutes
    {
        struct Route
        {
            SimRight right = SimAccess::Admin;
            SimHandler handler;
            QByteArray area;
        };
        QByteArray field;
        std::function<int(const TelvarRequestMessage &)> kindOf;
        std::shared_ptr<const void> fieldPointer;
        // The class's own handler, and its right; null when only kinds answer.
        Route own;
        std::map<int, Route> kinds;
    };

    struct Entry
    {
        // What the session needs before the body is read: for a class
        // answered by kind, any of its handlers' rights (the one chosen for
        // the decoded request is checked again before it runs).
        SimRight right;
        const telvar::FieldTable *request;
        const telvar::FieldTable *response;
        SimHandler handler;
        // Null unless an area answers a kind of this class.
        std::shared_ptr<KindRoutes> routes;
    };

    // One handler per request class; a class registered twice is kept with
    // its first handler and named in conflicts(), and a server with
    // conflicts does not start.
    template<class Req, class Resp>
    void add(SimRight right, std::function<int(SimContext &, const Req &, Resp &)> fn)
    {
        Entry e{right, &Req::staticFieldTable(), &Resp::staticFieldTable(), typed<Req, Resp>(std::move(fn)), {}};
        addEntry(QByteArray(Req::staticFieldTable().className()), std::move(e));
    }

    // The handler of one kind of a request class shared by several areas:
    // requests whose field holds kind go to fn, with right checked first.
    // Every kind of a class is read from one field; a kind claimed twice,
    // or a second field, is a conflict.
    template<class Req, class Resp>
    void addKind(int Req::*field, const char *fieldName, int kind, SimRight right,
                 std::function<int(SimContext &, const Req &, Resp &)> fn)
    {
        KindRoutes::Route route{std::move(right), typed<Req, Resp>(std::move(fn)), m_area};
        auto read = [field](const TelvarRequestMessage &req) { return static_cast<const Req &>(req).*field; };
        auto same = [field](const void *stored) { return *static_cast<int Req::*const *>(stored) == field; };
        addKindEntry(QByteArray(Req::staticFieldTable().className()), &Req::staticFieldTable(),
                     &Resp::staticFieldTable(), fieldName, std::make_shared<int Req::*const>(field), same,
                     std::move(read), kind, std::move(route));
    }

    const Entry *find(const QByteArray &op) const
    {
        auto it = m_entries.constFind(op);
        return it == m_entries.constEnd() ? nullptr : &it.value();
    }

    // Every registered request class with its entry (tests walk them).
    const QHash<QByteArray, Entry> &entries() const { return m_entries; }

    // The area whose registrations follow (simRegisterHandlers sets it), so
    // that a conflict names both areas.
    void setArea(const char *area) { m_area = QByteArray(area); }
    // The area that registered a class's own handler (or its first kind).
    QByteArray areaOf(const QByteArray &op) const { return m_areas.value(op); }
    // A class, or a kind of one, registered twice: one line each, naming
    // the request, the kind and both areas. Empty when every area answers
    // only its own.
    const QStringList &conflicts() const { return m_conflicts; }

    // The area whose records name the files of a folder says who may use
    // them (sim/simfilerules.h).
    void addFileRule(SimFileRule rule);
    // Null for a folder no area claims.
    const SimFileRule *fileRule(const QString &folder) const;

private:
    template<class Req, class Resp>
    static SimHandler typed(std::function<int(SimContext &, const Req &, Resp &)> fn)
    {
        return [fn = std::move(fn)](SimContext &ctx, const TelvarRequestMessage &req, TelvarResponseMessage &resp) {
            return fn(ctx, static_cast<const Req &>(req), static_cast<Resp &>(resp));
        };
    }
    void addEntry(const QByteArray &op, Entry entry);
    void addKindEntry(const QByteArray &op, const telvar::FieldTable *request, const telvar::FieldTable *response,
                      const char *fieldName, std::shared_ptr<const void> fieldPointer,
                      const std::function<bool(const void *)> &sameField,
                      std::function<int(const TelvarRequestMessage &)> kindOf, int kind, KindRoutes::Route route);
    void conflict(const QString &what);

    QHash<QByteArray, Entry> m_entries;
    QByteArray m_area;
    QStringList m_conflicts;
    // Each entry's area, for the conflicts' texts.
    QHash<QByteArray, QByteArray> m_areas;
    // By folder (sim/simfilerules.h, sim/simfiles.cpp).
    std::unique_ptr<QHash<QString, SimFileRule>> m_fileRules;
};
