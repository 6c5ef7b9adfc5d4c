#include "sim/simpassword.h"

#include "sim/store/simpasswordhash.h"
#include "sim/store/simstore.h"

#include <memory>

int simCheckPasswordLater(SimContext &ctx, int userId, const QString &password,
                          std::function<int(SimContext &, bool ok)> then)
{
    struct Result
    {
        bool ok = false;
        QString upgraded;
    };
    auto result = std::make_shared<Result>();
    const QString stored = ctx.store.passwordHash(userId);
    const int rounds = ctx.store.passwordIterations();
    ctx.work = [result, stored, password, rounds] {
        if (stored.isEmpty()) {
            SimPasswordHash::verify(password, SimPasswordHash::decoy(rounds));
            return;
        }
        result->ok = SimPasswordHash::verify(password, stored);
        if (result->ok && SimPasswordHash::needsUpgrade(stored, rounds))
            result->upgraded = SimPasswordHash::make(password, rounds);
    };
    ctx.then = [result, userId, stored, then = std::move(then)](SimContext &c) {
        // A password changed meanwhile is the one that counts.
        if (c.store.passwordHash(userId) != stored)
            return then(c, false);
        if (!result->upgraded.isEmpty())
            c.store.setPasswordHash(userId, result->upgraded);
        return then(c, result->ok);
    };
    return kSimAnswerLater;
}
