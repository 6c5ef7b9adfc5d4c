#pragma once

// The canvas's table of the client's channels, shared by its files.

#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"

#include <algorithm>
#include <utility>
#include <vector>

// The client's channels by id, made once for a pass over the cameras: the
// cache finds a channel by walking every device's channels, thousands of
// times a pass. One block of (id, record) pairs sorted by id, not a node
// per channel: a switch of 5,000 cameras made and freed 5,000 of them.
class GisMapGraphWidget::ChannelTable
{
public:
    ChannelTable()
    {
        size_t count = 0;
        for (const auto &entry : SessionDevices::curUserChannels())
            count += entry.second.size();
        m_byId.reserve(count);
        for (const auto &entry : SessionDevices::curUserChannels())
            for (const TelvarChannel &c : entry.second)
                m_byId.emplace_back(c.get_id(), &c);
        // The devices' channels come mostly in id order already; an id met
        // twice answers its last record.
        std::stable_sort(m_byId.begin(), m_byId.end(),
                         [](const Entry &a, const Entry &b) { return a.first < b.first; });
    }
    const TelvarChannel *value(int id) const
    {
        const auto at = std::upper_bound(m_byId.cbegin(), m_byId.cend(), id,
                                         [](int key, const Entry &e) { return key < e.first; });
        return at == m_byId.cbegin() || (at - 1)->first != id ? nullptr : (at - 1)->second;
    }

private:
    using Entry = std::pair<int, const TelvarChannel *>;
    std::vector<Entry> m_byId;
};
