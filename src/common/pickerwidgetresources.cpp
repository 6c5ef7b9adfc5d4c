#include "common/pickerwidgetresources.h"

#include <QtCore/QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initPickerWidgetsQrc()
{
    Q_INIT_RESOURCE(pickerwidgets);
}

void PickerWidgetResources::init()
{
    static const bool done = (initPickerWidgetsQrc(), true);
    Q_UNUSED(done)
}
