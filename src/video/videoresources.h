#pragma once

// The pictures of the video area (layout icons, editor buttons), in
// src/video/images/ and compiled into the client library's pictures; init()
// makes them reachable under ":/images".
class VideoResources
{
public:
    static void init();
};
