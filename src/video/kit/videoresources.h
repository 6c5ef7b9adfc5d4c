#pragma once

// The pictures of the video area (the tool box's markers and search button,
// layout icons, editor buttons), in src/video/images/ and compiled into the
// client library's pictures; init() makes them reachable under ":/images".
// The kit's widgets call it themselves, the pages before they draw a
// picture of their own.
class VideoResources
{
public:
    static void init();
};
