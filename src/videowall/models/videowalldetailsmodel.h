#pragma once

// The wall page's details of the selected sub-window, one row per source
// whose channel the client knows, in tour order: its place in the list
// (sources the client does not know still count), the window and sub-window
// numbers, the channel's name, the interval and the stream of the first
// source. The data id of a row (DataIdRole) is the source's channel uid.
// Without widgets: the page's table view shows it.

#include "videowall/videowalldata.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QString>

#include <functional>

class VideoWallDetailsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { IdColumn, WindowColumn, ChannelColumn, IntervalColumn, StreamColumn, OperationColumn, ColumnCount };
    enum { DataIdRole = Qt::UserRole + 1 };
    // The name of a channel by uid; empty for one the client does not know.
    using ChannelName = std::function<QString(const QString &uid)>;
    // The text of a stream code ("TK_Mainstream", ... translated).
    using StreamText = std::function<QString(int streamType)>;

    VideoWallDetailsModel(ChannelName channelName, StreamText streamText, QObject *parent = nullptr);

    // No sub-window (subNo kUnsetInt) empties the table.
    void setSubWindow(const VideoWallSubWindowData &data);
    // The shown texts again (a language change).
    void refresh();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        int position;
        QString uid;
    };
    ChannelName m_channelName;
    StreamText m_streamText;
    VideoWallSubWindowData m_data;
    std::vector<Row> m_rows;
};

namespace videowall {
// A length rounded to the nearest multiple of count (half rounds up); a
// count below 1 counts as 1.
int roundToMultiple(int length, int count);
} // namespace videowall
