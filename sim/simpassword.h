#pragma once

// Password checks off the server's thread. A PBKDF2 check costs tens of
// milliseconds on purpose; run on the server's only thread, every guess would
// stall every other client. Handlers call these and return kSimAnswerLater.

#include "sim/simhandlers.h"

#include <QtCore/QString>

// Checks password against userId's stored hash on a worker, then calls
// then(ctx, ok) on the server's thread; its code is the answer. A user
// without a password (or an unknown id) costs the same and is refused. A good
// password with an older, weaker hash gets a fresh one stored.
// Returns kSimAnswerLater, for the handler to return.
int simCheckPasswordLater(SimContext &ctx, int userId, const QString &password,
                          std::function<int(SimContext &, bool ok)> then);
