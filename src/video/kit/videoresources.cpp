#include "video/kit/videoresources.h"

#include "clientlib/look/appstylehelper.h"

// The pictures sit in src/video/images/, compiled with every area's into the
// client library's ":/images" (cmake/KelvaneTables.cmake).
void VideoResources::init()
{
    AppStyleHelper::initResources();
}
