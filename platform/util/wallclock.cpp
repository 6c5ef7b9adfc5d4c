/*
 * Returns the time from a replaceable function held in an atomic pointer, or from Qt's clock while
 * that is null.
 */
#include "util/wallclock.h"

#include <atomic>

namespace {

std::atomic<WallClock::Source> g_source{nullptr};

} // namespace

qint64 WallClock::currentMSecsSinceEpoch()
{
    // Loaded once, so the pointer tested is the pointer called.
    const Source source = g_source.load(std::memory_order_acquire);
    return source ? source() : QDateTime::currentMSecsSinceEpoch();
}

void WallClock::setSource(Source source)
{
    g_source.store(source, std::memory_order_release);
}
