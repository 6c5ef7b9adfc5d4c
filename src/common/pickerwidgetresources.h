#pragma once

// The pictures of the shared picker widgets (slider handle, empty-result
// picture, chip close button) sit in src/common/images/, compiled into the
// client library's pictures, whose resource initialiser the linker would
// otherwise drop. Widgets call init() before they load one; it is cheap after
// the first call.
class PickerWidgetResources
{
public:
    static void init();
};
