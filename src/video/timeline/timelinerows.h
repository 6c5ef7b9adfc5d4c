#pragma once

// The rows of the record timeline a playback layout mode gives, without
// widgets: as many as its windows, at most the pool's, and at least five
// rows of height, so the view never gets a negative height. A mode without
// rows of its own keeps the rows allowed before.

namespace timelinerows {

// The timeline's rows made once, shown as channels come.
constexpr int kPoolSize = 16;

struct Rows
{
    int allowed;
    int high; // rows of height of the view
};

Rows ofLayout(int mode, int allowedBefore);

} // namespace timelinerows
