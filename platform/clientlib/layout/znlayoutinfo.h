#pragma once

// A saved layout as the pages hold it: name, window arrangement, tour
// interval and the channels placed in the windows. Light: widgets and the
// layout manager include it.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <string>

// One channel of a layout.
struct LAYOUTINFOSTRUCT
{
    int channelId = 0;
    int windowId = 0; // 1-based window of the layout model
    QString channelName;

    bool operator==(const LAYOUTINFOSTRUCT &o) const
    {
        return channelId == o.channelId && windowId == o.windowId && channelName == o.channelName;
    }
    bool operator!=(const LAYOUTINFOSTRUCT &o) const { return !(*this == o); }
};
using LayoutinfoStruct = LAYOUTINFOSTRUCT;

class ZNLayoutInfo
{
public:
    int getLayoutId() const { return m_id; }
    void setLayoutId(int id) { m_id = id; }
    std::string getLayoutName() const { return m_name; }
    void setLayoutName(const std::string &name) { m_name = name; }
    // 0 one window, 12 two, 1 four, 2 and 3 six, 4 eight, 5 nine, 6 sixteen,
    // 7 thirty-two, 8 sixty-four.
    int getLayoutModel() const { return m_model; }
    void setLayoutModel(int model) { m_model = model; }
    // 0 none, 1 5 s, 2 10 s, 3 30 s, 4 60 s.
    int getPollingTime() const { return m_pollingTime; }
    void setPollingTime(int code) { m_pollingTime = code; }
    QVector<LayoutinfoStruct> getLayoutChannelList() const { return m_channels; }
    void setLayoutChannelList(const QVector<LayoutinfoStruct> &channels) { m_channels = channels; }

    // Back to a layout never saved (id -1, nothing placed).
    void clearData() { *this = ZNLayoutInfo(); }

    bool operator==(const ZNLayoutInfo &o) const
    {
        return m_id == o.m_id && m_name == o.m_name && m_model == o.m_model && m_pollingTime == o.m_pollingTime
                && m_channels == o.m_channels;
    }
    bool operator!=(const ZNLayoutInfo &o) const { return !(*this == o); }

private:
    int m_id = -1;
    std::string m_name;
    int m_model = 1;
    int m_pollingTime = 0;
    QVector<LayoutinfoStruct> m_channels;
};

Q_DECLARE_METATYPE(LayoutinfoStruct)
Q_DECLARE_METATYPE(ZNLayoutInfo)
