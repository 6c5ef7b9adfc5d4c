#pragma once

// What the recorder person page makes of a recorder's persons, without
// widgets: a person's table row, its entry of a delete request, the
// operation log's text of a deletion, and a person of a page by number.

#include "clientlib/widgets/zntabledata.h"
#include "dm/aiimportrecords.h"

#include <QtCore/QString>

#include <vector>

namespace nvrpersonentries {

// The table row of a person with its running number, keyed by its number.
ZNTableRow tableRow(const ST_MSGNvrPersonIndex &person, int number);
// The delete entry of a person.
ST_MSGDelNvrPersonIndex deleteEntry(const ST_MSGNvrPersonIndex &person);
// The operation log text of a deletion: "<node>__<name>_<number>,...".
QString deleteLogText(const QString &nodeName, const std::vector<ST_MSGDelNvrPersonIndex> &entries);
// The person of persons whose number is number; null for none.
const ST_MSGNvrPersonIndex *personOfNumber(const std::vector<ST_MSGNvrPersonIndex> &persons, const QString &number);

} // namespace nvrpersonentries
