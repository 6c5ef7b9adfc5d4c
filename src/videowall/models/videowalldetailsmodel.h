#pragma once

// The wall page's details of the selected sub-window, one row per source
// whose channel the client knows, in tour order: its place in the list
// (sources the client does not know still count), the window and sub-window
// numbers, the channel's name, the interval and the stream of the first
// source, and the row's delete button. The key of a row (DataIdRole) is the
// source's channel uid. Without widgets: the page's table view shows it.

#include "clientlib/widgets/zntablemodel.h"
#include "videowall/videowalldata.h"

#include <QtCore/QString>

#include <functional>

class VideoWallDetailsModel : public ZNTableModel
{
    Q_OBJECT
public:
    enum Column { IdColumn, WindowColumn, ChannelColumn, IntervalColumn, StreamColumn, OperationColumn, ColumnCount };
    enum { DataIdRole = ZNTableModel::KeyRole };
    // The name of a channel by uid; empty for one the client does not know.
    using ChannelName = std::function<QString(const QString &uid)>;
    // The text of a stream code ("TK_Mainstream", ... translated).
    using StreamText = std::function<QString(int streamType)>;

    VideoWallDetailsModel(ChannelName channelName, StreamText streamText, QObject *parent = nullptr);

    // The six columns with their titles in the current language.
    static QVector<ZNTableColumn> tableColumns();

    // No sub-window (subNo kUnsetInt) empties the table.
    void setSubWindow(const VideoWallSubWindowData &data);
    // The shown texts again (a language change).
    void refresh();

private:
    ChannelName m_channelName;
    StreamText m_streamText;
    VideoWallSubWindowData m_data;
};

namespace videowall {
// A length rounded to the nearest multiple of count (half rounds up); a
// count below 1 counts as 1.
int roundToMultiple(int length, int count);
} // namespace videowall
