#include "sim/records/controlactions.h"

#include <QtCore/QString>

#include <map>
#include <mutex>

namespace {

std::mutex g_actionsLock;

std::map<std::string, SimControlAction> &actions()
{
    static std::map<std::string, SimControlAction> all;
    return all;
}

} // namespace

void simAddControlAction(const std::string &action, SimControlAction run)
{
    std::lock_guard<std::mutex> lock(g_actionsLock);
    actions()[action] = std::move(run);
}

SimControlAction simControlAction(const std::string &action)
{
    std::lock_guard<std::mutex> lock(g_actionsLock);
    const auto found = actions().find(action);
    return found == actions().end() ? SimControlAction() : found->second;
}

std::set<std::string> simUidList(const std::string &joined)
{
    std::set<std::string> uids;
    for (const QString &uid : QString::fromStdString(joined).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = uid.trimmed();
        if (!trimmed.isEmpty())
            uids.insert(trimmed.toStdString());
    }
    return uids;
}
