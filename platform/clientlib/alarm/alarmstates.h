#pragma once

// The alarm states as the alarm pages show and offer them: 0 untreated,
// 1 being processed, 2 processed.

#include "clientlib/widgets/treenode.h"

#include <QtCore/QString>
#include <QtCore/QVector>

namespace alarmstates {

// The shown text of a state; the number itself for a state without one.
QString getAlarmStateStringAfterTrans(int state);
// The states as nodes: id the state, name its shown text.
void getAlarmStateNodeList(QVector<NODE> &nodes);

} // namespace alarmstates
