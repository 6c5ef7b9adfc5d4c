#pragma once

// What the strangers page makes of the temporary library's records and of
// its filter, without widgets: a stranger's face, its table row, and the
// chips of a filter's conditions.

#include "ai/templib/templibfilterdlg.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/airecords.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string>

namespace strangerrows {

// The stranger's face: the first path of its first picture entry (the
// lowest server uid), with that server.
bool faceOf(const TempGroupInfo &s, std::string *server, std::string *path);
// The table row of a stranger with its running number, keyed by its id:
// number (with the enrol button when it has a face), name, the cameras that
// saw it by name, occurrences, last time, the operation column.
ZNTableRow tableRow(const TempGroupInfo &s, int number);
// The caption of the occurrences' condition.
QString occursLabel();
// The chips of a filter, one per condition ("<caption>:<value>").
QStringList chipTexts(const TempLibFilterParam &param);

} // namespace strangerrows
