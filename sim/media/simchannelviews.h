#pragma once

// What a channel's live picture shows, by channel id, shared between the
// simulator's thread (the handlers set and remove a view) and the media
// service's streaming threads (which read it for every frame).

#include <map>
#include <mutex>
#include <vector>

template<class View>
class SimChannelViews
{
public:
    void set(int channelId, const View &view)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_views[channelId] = view;
    }

    void remove(int channelId)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_views.erase(channelId);
    }

    bool find(int channelId, View *out = nullptr) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_views.find(channelId);
        if (it == m_views.end())
            return false;
        if (out)
            *out = it->second;
        return true;
    }

    // The channels whose view keeps(view) holds, in id order.
    template<class Keep>
    std::vector<int> channels(Keep keeps) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int> out;
        for (const auto &[channelId, view] : m_views) {
            if (keeps(view))
                out.push_back(channelId);
        }
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::map<int, View> m_views;
};
