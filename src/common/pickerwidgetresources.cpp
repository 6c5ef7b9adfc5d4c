#include "common/pickerwidgetresources.h"

#include "clientlib/look/appstylehelper.h"

// The pictures sit in src/common/images/, compiled with every area's into the
// client library's ":/images" (cmake/KelvaneTables.cmake).
void PickerWidgetResources::init()
{
    AppStyleHelper::initResources();
}
