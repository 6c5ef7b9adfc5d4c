#pragma once

// The alarm records that travel in QVariants and queued signals.

#include "message/alarmmessages.h"

#include <QtCore/QMetaType>
#include <QtCore/QVector>

Q_DECLARE_METATYPE(TelvarSnapTargetSource)
Q_DECLARE_METATYPE(TelvarCompareNotifyMessage)

namespace alarmmetatypes {
// Registers the names "TelvarSnapTargetSource" and
// "QVector<TelvarSnapTargetSource>" (with its sequential view) once.
void registerOnce();
} // namespace alarmmetatypes
