#pragma once

// The values a configuration group's write may carry, for doorconfig.cpp.

#include <QtCore/QtGlobal>

class QCborMap;
class QString;

namespace simaccess::doorvalues {

// The write-only fields: the keypad's management password and the duress
// password (the keypads' on/off flags are no secrets).
bool isSecret(const QString &key);

// Takes the written fields into the stored record: keep values and empty
// passwords keep, numbers within their ability, passwords of 1 to 8 digits,
// a week of segments each inside one day, ending after it starts, at most
// eight a day; texts that are not passwords are read only. false refuses
// the write.
bool take(QCborMap &record, const QCborMap &written, const QCborMap &abilities, qint64 keep);

} // namespace simaccess::doorvalues
