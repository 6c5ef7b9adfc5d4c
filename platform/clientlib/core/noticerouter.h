#pragma once

// Hands each server notice to the handlers registered for its class. The
// class is told by the notice's field table, one per class, so dispatch is
// one lookup however many classes are routed, and an area adds a notice by
// registering a handler, not by editing a chain of casts. A handler sees
// notices of exactly its class (not of subclasses), in registration order,
// as long as its context object lives. Registration and dispatch may run on
// different threads; handlers run on the dispatching thread.

#include <QtCore/QMetaType>
#include <QtCore/QPointer>

#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

class QObject;
class TelvarNotifyMessage;
namespace telvar {
class FieldTable;
}

class NoticeRouter
{
public:
    // context must not be null: the route ends with it. Notice must be
    // complete where this is called (the registering file includes its
    // messages header).
    template<class Notice, class Handler>
    void on(QObject *context, Handler handler)
    {
        add(&Notice::staticFieldTable(), context, [handler](const TelvarNotifyMessage &notice) {
            handler(static_cast<const Notice &>(notice));
        });
    }

    // Each notice of the class goes out unchanged as owner's signal (one
    // taking the notice by value), also to receivers on other threads: the
    // class is registered for queued connections, so it must be declared a
    // metatype. The route ends with owner.
    template<class Notice, class Owner, class Signal>
    void relay(Owner *owner, Signal signal)
    {
        qRegisterMetaType<Notice>();
        on<Notice>(owner, [owner, signal](const Notice &notice) { Q_EMIT(owner->*signal)(notice); });
    }

    // Runs the handlers of the notice's class; false when there are none.
    bool dispatch(const TelvarNotifyMessage &notice) const;

private:
    using Handler = std::function<void(const TelvarNotifyMessage &)>;
    struct Route
    {
        QPointer<QObject> context;
        Handler handler;
    };
    void add(const telvar::FieldTable *table, QObject *context, Handler handler);

    mutable std::mutex m_mutex;
    std::unordered_map<const telvar::FieldTable *, std::vector<Route>> m_routes;
};
