#pragma once

// The pictures of the video area (layout icons, editor buttons), compiled
// into this static library; init() makes them reachable under ":/images".
class VideoResources
{
public:
    static void init();
};
