// The file service's names: a session about to upload a file asks for a name
// in the store, and may upload only to names it was handed (sim/simfiles.h).
// The transfers themselves run on file connections (SimConnection).

#include "message/filemessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/simsession.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

namespace {

// A session keeps no more names than this; the oldest go first. A person
// import asks for the names of all its pictures before the first upload runs,
// so the bound is that of the client's transfer queue, not of one dialog.
constexpr size_t kMaxUploadNames = 100000;

int uploadName(SimContext &ctx, const TelvarFileUploadNameRequestMessage &req, TelvarFileUploadNameResponseMessage &resp)
{
    static const QRegularExpression folderPattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    static const QRegularExpression suffixPattern(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    const QString folder = QString::fromStdString(req.get_folder());
    const QString suffix = QString::fromStdString(req.get_suffix());
    if (!folderPattern.match(folder).hasMatch() || !suffixPattern.match(suffix).hasMatch())
        return TelvarError::InvalidParam;
    // The folder's own right; a folder no area claims is for administrators.
    const SimFileRule *rule = ctx.server.handlers().fileRule(folder);
    if (const int code = simCheckRight(ctx.server, ctx.session, rule ? rule->right : SimRight(SimAccess::Admin)))
        return code;
    const QString name = folder + QLatin1Char('/')
            + QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0'))
            + QLatin1Char('.') + suffix.toLower();
    std::vector<std::string> &names = ctx.session.uploadNames;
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
    return {"files", registerHandlers, nullptr, nullptr, nullptr};
}
