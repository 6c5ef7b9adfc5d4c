#include "plate/snapsearch.h"

#include "plate/models/snapretrievalmodel.h"
#include "plate/snapconditions.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/widgets/treenode.h"
#include "common/search/searchpageshell.h"

#include <algorithm>

SnapSearch::SnapSearch(SearchPageShell *shell, SnapRetrievalModel *model, int pageSize, Hooks hooks, QObject *parent)
    : QObject(parent), m_shell(shell), m_model(model), m_pageSize(pageSize), m_hooks(std::move(hooks))
{
    connect(m_shell, &SearchPageShell::searchAsked, this, &SnapSearch::start);
    // The page's answer and pictures still to come are dropped.
    connect(m_shell, &SearchPageShell::stopAsked, m_model, &SnapRetrievalModel::stop);
    connect(m_shell, &SearchPageShell::timedOut, m_model, &SnapRetrievalModel::stop);
}

void SnapSearch::start()
{
    if (m_hooks.starting && !m_hooks.starting())
        return;
    m_shell->begin();
    m_shell->cover(true);
    const int asked = ++m_asked;
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this, asked] {
        if (asked != m_asked || !m_shell->isSearching())
            return;
        m_shell->cover(false);
        // A search before still on its way ends unseen.
        m_model->stop();
        static const char *const tips[] = {nullptr, "TK_NoDeviceSelected", "TK_NoIAUConfig", "TK_TimeOut"};
        const int r = groupChannels();
        if (r != 0) {
            m_shell->stop(tips[r]);
            if (m_hooks.refused)
                m_hooks.refused();
            return;
        }
        askPage(1, m_pageSize);
    });
}

int SnapSearch::groupChannels()
{
    return snapconditions::groupByAnalysisServer(m_hooks.checked(), m_channels);
}

std::vector<std::string> SnapSearch::channelUids() const
{
    std::vector<std::string> uids;
    for (const auto &entry : m_channels)
        uids.insert(uids.end(), entry.second.begin(), entry.second.end());
    return uids;
}

long SnapSearch::handleOf(const std::string &channelUid) const
{
    for (const auto &entry : m_channels)
        if (std::find(entry.second.begin(), entry.second.end(), channelUid) != entry.second.end())
            return entry.first;
    return 0;
}

void SnapSearch::askPage(int page, int size)
{
    if (m_channels.empty())
        return;
    m_model->searchPage(m_hooks.request(page, size));
}
