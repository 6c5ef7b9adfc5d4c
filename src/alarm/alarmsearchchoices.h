#pragma once

// What the alarm search offers the session in its drop-downs, as nodes of
// a code and its shown text: the alarm classes its menu rights allow, each
// class's alarm types, the person types of the over-temperature class and
// the process states of a class. No widgets.

#include "clientlib/widgets/treenode.h"

#include <QtCore/QMap>
#include <QtCore/QVector>

namespace alarmsearchchoices {

// Device, channel and server alarms always; over-temperature, comparison
// and without-mask, and plate alarms by the pages the session may open.
QVector<NODE> alarmClasses();
// The alarm types the session read at sign-in, by their class (1 to 7).
QMap<int, QVector<NODE>> subTypesByClass();
// All, in a person group (with the face libraries' right), strangers.
QVector<NODE> personTypes();
// All (classes 4 and up), then every state but "processing" (1);
// none for a class out of 1 to 7.
QVector<NODE> processStates(int alarmClass);

} // namespace alarmsearchchoices
