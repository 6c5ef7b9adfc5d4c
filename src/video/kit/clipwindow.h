#pragma once

// The recorded clip a clip player shows, without widgets: its window of
// seconds around the time asked for, and where the play stands in it by the
// player's reports of its position. Times are the client library's long
// times (seconds).

#include <optional>

class ClipWindow
{
public:
    // Seconds before the time asked for and the window's length; dropJumps:
    // a report more than a minute past the last one is a stray one.
    void setSpan(unsigned long before, unsigned long seconds, bool dropJumps);
    unsigned long seconds() const { return m_seconds; }

    // No window and no report yet.
    void reset();
    // The window from `before` seconds ahead of time (from 0 when time is
    // earlier than that, rather than wrapping around).
    void openAt(unsigned long time);
    // The player's report that the play is at time, made at the wall-clock
    // second madeAt: the seconds into the window to show (at most its
    // length), or none for a report to drop (the end read, one made before
    // the last seek, one not after the last shown). The first report after
    // a reset moves the window to start there.
    std::optional<unsigned long> report(unsigned long time, unsigned long madeAt);
    // A seek offset seconds into the window at the wall-clock second now:
    // the time the player is to locate.
    unsigned long seek(int offset, unsigned long now);
    // The player read the clip to its end.
    void finish() { m_finished = true; }

    unsigned long start() const { return m_start; }
    unsigned long end() const { return m_end; }

private:
    unsigned long m_before = 15;
    unsigned long m_seconds = 30;
    bool m_dropJumps = false;
    bool m_firstReport = true;
    bool m_finished = false;
    unsigned long m_seekTime = 0;
    unsigned long m_lastReported = 0;
    unsigned long m_start = 0;
    unsigned long m_end = 0;
};
