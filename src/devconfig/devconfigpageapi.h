#pragma once

// The DDNS page ("ddnswidget") and the face-detection / multi-object page
// ("faceDetectionParamWidget") of the channel tab host are the page API's
// (DevConfigDdnsPage, DevConfigMultiObjectPage), so that the areas providing
// them need not link this one. The host reads and writes those tabs itself
// and drives the pages through their operations; with no page provided the
// tabs stay empty.

#include "devconfig/devconfighost.h"
