#pragma once

// Requests tests send through the raw SDK (a client handle of
// SimFixture::login): files to the simulator's file service and back, and the
// operation log; and requests over what the simulator's store holds.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <string>
#include <vector>

class SimFixture;
class TelvarQueryCategoricalPropertyFaceRequestMessage;

namespace KelvaneTest {

// Uploads the file at localPath into folder of the file service under the
// name the service gives a "jpg" there: that name, or empty when the name
// was refused, the file could not be opened or sent, or the transfer did not
// end within 10 s.
std::string uploadFile(int handle, const std::string &folder, const QString &localPath);

// Writes bytes to localPath, then uploads it as uploadFile does; empty as well
// when the file cannot be written.
std::string uploadBytes(int handle, const std::string &folder, const QString &localPath, const QByteArray &bytes);

// A file of the simulator's file store by its name there; empty when it
// cannot be read.
QByteArray storedFile(SimFixture &fixture, const std::string &name);

// A heartbeat on the connection, answered: the server answers a connection's
// requests in order and sends its pushes before the answer that follows
// them, so what it sent on the connection before (answers, pushes) has then
// reached this thread, and the events and queued signals they made are
// delivered on return. A test that shows that nothing more came for a
// request or a push shows it after this, rather than after a sleep. False
// when the heartbeat was not answered.
bool settle(int handle);

// How many entries of the operation log the handle's user may read are of
// that log type, among the first pageSize of them; -1 when the query is
// refused.
int operationLogCount(int handle, int logType, int pageSize = 500);

// Every camera a face snapshot of the simulator's store names, in uid order.
std::vector<std::string> faceSnapCameras(SimFixture &fixture);

// The attribute search's query (type 1, page 1 of 50) of those cameras over
// the last 31 days and the next one: strangers and registered persons, the
// person filter on with reasons 2, 3 and 4.
TelvarQueryCategoricalPropertyFaceRequestMessage attributeMonthRequest(const std::vector<std::string> &cameras);

} // namespace KelvaneTest
