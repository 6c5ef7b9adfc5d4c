// The file service's names: a session about to upload a file asks for a name
// in the store, and may upload only to names it was handed (sim/simfiles.h).
// The transfers themselves run on file connections (SimConnection).
//
// Storage is bounded per user (sim/simuploads.h): a user whose uploads that
// no record names yet hold the quota, or who holds too many names no upload
// used yet, is handed no further name (-6).

#include "message/filemessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simarea.h"
#include "sim/simfilerules.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/simuploads.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace {

// A session keeps no more names than this; the oldest go first. A person
// import asks for the names of its pictures ahead of their uploads, so the
// bound is that of the client's transfer queue, not of one dialog.
constexpr size_t kMaxUploadNames = 100000;

int uploadName(SimContext &ctx, const TelvarFileUploadNameRequestMessage &req, TelvarFileUploadNameResponseMessage &resp)
{
    static const QRegularExpression folderPattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\z"));
    static const QRegularExpression suffixPattern(QStringLiteral("^[A-Za-z0-9]{1,8}\\z"));
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,63}\\z"));
    const QString folder = QString::fromStdString(req.get_folder());
    const QString suffix = QString::fromStdString(req.get_suffix());
    const QString kept = QString::fromStdString(req.get_file_name());
    if (!folderPattern.match(folder).hasMatch())
        return TelvarError::InvalidParam;
    // The folder's own right; a folder no area claims is for administrators.
    const SimFileRule *rule = ctx.server.handlers().fileRule(folder);
    if (const int code = simCheckRight(ctx.server, ctx.session, rule ? rule->right : SimRight(SimAccess::Admin)))
        return code;
    if (kept.isEmpty() ? !suffixPattern.match(suffix).hasMatch()
                       : !rule || rule->keptNameDir.isEmpty() || !plainName.match(kept).hasMatch())
        return TelvarError::InvalidParam;
    // Who may read a folder's files may still not be handed a name in it.
    if (rule)
        if (const int code = simCheckRight(ctx.server, ctx.session, rule->uploadRight))
            return code;
    const std::string user = ctx.session.user.get_user_name();
    const QString name = !kept.isEmpty()
            ? simKeptUpload(folder, rule->keptNameDir, ctx.session.user.get_id(), kept)
            : folder + QLatin1Char('/') + (rule && !rule->nameDir.isEmpty() ? rule->nameDir + QLatin1Char('/') : QString())
                    + QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0'))
                    + QLatin1Char('.') + suffix.toLower();
    if (const int code = SimUploads::of(ctx.server).hand(user, name.toStdString()))
        return code;
    std::vector<std::string> &names = ctx.session.uploadNames;
    // A kept name asked again is handed again, not listed twice.
    names.erase(std::remove(names.begin(), names.end(), name.toStdString()), names.end());
    if (names.size() >= kMaxUploadNames)
        names.erase(names.begin());
    names.push_back(name.toStdString());
    resp.set_remote_name(name.toStdString());
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarFileUploadNameRequestMessage, TelvarFileUploadNameResponseMessage>(SimAccess::SignedIn,
                                                                                          uploadName);
}

} // namespace

SimArea simArea_files()
{
    return {"files", registerHandlers, nullptr, nullptr, nullptr, nullptr, nullptr};
}
