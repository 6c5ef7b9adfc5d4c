#pragma once

#include <QtCore/QString>

#include <functional>
#include <string>

class QObject;

namespace cardpicture {

// The picture the terminal holds for a card, in the local picture cache:
// asked of the server, then downloaded unless the cache has it already.
// done runs once, later, with the local path (empty when the card has no
// picture or the lookup failed) and whether a picture the server named
// could not be fetched; never once context is gone.
void fetch(QObject *context, int deviceId, const std::string &card,
           std::function<void(const QString &localPath, bool fetchFailed)> done);

} // namespace cardpicture
