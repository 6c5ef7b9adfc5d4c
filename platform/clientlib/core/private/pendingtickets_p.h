#pragma once

// The receivers of the requests a thread has under way, by the ticket the
// asker holds: a ticket is cancelled from the thread that asked. Tickets
// count up, one series per receiver class. A receiver takes itself out when
// it ends; the table forgets receivers already gone whenever one is added,
// so it stays as small as what is under way.

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <atomic>

template<class Receiver>
class PendingTickets
{
public:
    using Ticket = quint64;

    static Ticket next()
    {
        static std::atomic<Ticket> counter{0};
        return ++counter;
    }

    static void add(Ticket ticket, Receiver *receiver)
    {
        auto &map = table();
        for (auto it = map.begin(); it != map.end();)
            it = it.value().isNull() ? map.erase(it) : std::next(it);
        map.insert(ticket, receiver);
    }

    static void remove(Ticket ticket) { table().remove(ticket); }

    // The receiver, if it still waits, is dropped (it ends without an
    // answer and takes itself out).
    static void cancel(Ticket ticket)
    {
        auto &map = table();
        const auto it = map.find(ticket);
        if (it == map.end())
            return;
        if (Receiver *receiver = it.value())
            receiver->drop();
        else
            map.erase(it);
    }

private:
    static QHash<Ticket, QPointer<Receiver>> &table()
    {
        thread_local QHash<Ticket, QPointer<Receiver>> map;
        return map;
    }
};
