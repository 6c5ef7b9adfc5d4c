#include "plate/snapsearchpage.h"

#include "plate/snapconditions.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/widgets/treenode.h"

#include <algorithm>

namespace {

constexpr int kTimeoutMs = 20000;
constexpr int kDebounceMs = 200;

} // namespace

SnapSearchPage::SnapSearchPage(SnapRetrievalModel::Kind kind, QWidget *parent)
    : BaseWidget(parent), m_model(new SnapRetrievalModel(kind, this))
{
}

SnapSearchPage::~SnapSearchPage() = default;

void SnapSearchPage::setUpSearch(const SearchPageShell::Parts &parts, int pageSize)
{
    m_pageSize = pageSize;
    m_shell = new SearchPageShell(this, parts);
    m_shell->setDebounce(kDebounceMs);
    m_shell->setSearchTimeout(kTimeoutMs);
    connect(m_shell, &SearchPageShell::searchAsked, this, &SnapSearchPage::startSearch);
    // The page's answer and pictures still to come are dropped.
    connect(m_shell, &SearchPageShell::stopAsked, m_model, &SnapRetrievalModel::stop);
    connect(m_shell, &SearchPageShell::timedOut, m_model, &SnapRetrievalModel::stop);
}

void SnapSearchPage::startSearch()
{
    if (!searchStarting())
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
        const int r = getIAUAndChannelsSelected();
        if (r != 0) {
            m_shell->stop(tips[r]);
            groupingFailed();
            return;
        }
        slot_GetSnapInfo(1, m_pageSize);
    });
}

int SnapSearchPage::getIAUAndChannelsSelected()
{
    return snapconditions::groupByAnalysisServer(checkedChannels(), m_channels);
}

std::vector<std::string> SnapSearchPage::channelUids() const
{
    std::vector<std::string> uids;
    for (const auto &entry : m_channels)
        uids.insert(uids.end(), entry.second.begin(), entry.second.end());
    return uids;
}

long SnapSearchPage::handleOf(const std::string &channelUid) const
{
    for (const auto &entry : m_channels)
        if (std::find(entry.second.begin(), entry.second.end(), channelUid) != entry.second.end())
            return entry.first;
    return 0;
}

void SnapSearchPage::slot_GetSnapInfo(int page, int size)
{
    if (m_channels.empty())
        return;
    m_model->searchPage(request(page, size));
}
