/*
 * Keeps handlers in a mutex-guarded table keyed by field table address; dispatch copies the
 * matching list under the lock, then calls the handlers unlocked.
 */
#include "clientlib/core/noticerouter.h"

#include "message/telvarmessage.h"

void NoticeRouter::add(const telvar::FieldTable *table, QObject *context, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[table].push_back(Route{context, std::move(handler)});
}

bool NoticeRouter::dispatch(const TelvarNotifyMessage &notice) const
{
    std::vector<Route> routes;
    {
        // Copied, so that a handler may register another one meanwhile.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_routes.find(&notice.fieldTable());
        if (it == m_routes.end())
            return false;
        routes = it->second;
    }
    bool handled = false;
    for (const Route &route : routes) {
        // Tested just before each call, so a handler that deletes a later route's context silences
        // that route.
        if (!route.context)
            continue;
        route.handler(notice);
        handled = true;
    }
    // Also false when every matching route has lost its context.
    return handled;
}
