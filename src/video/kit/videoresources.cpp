#include "video/kit/videoresources.h"

#include <QtCore/QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initVideoQrc()
{
    Q_INIT_RESOURCE(video);
}

void VideoResources::init()
{
    static const bool done = (initVideoQrc(), true);
    Q_UNUSED(done)
}
