#include "video/videopages.h"

#include "video/layoutmanage.h"
#include "video/playbackwidget.h"

void registerVideoPages(const PageRegistrar &registrar)
{
    PageDescriptor layouts;
    layouts.id = FunctionLayoutManage;
    layouts.create = [] { return new LayoutManage; };
    registrar(std::move(layouts));

    PageDescriptor playback;
    playback.id = FunctionPlayback;
    playback.create = [] { return new PlaybackWidget; };
    registrar(std::move(playback));
}
