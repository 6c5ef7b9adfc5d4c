#include "videowall/models/videowalldetailsmodel.h"

VideoWallDetailsModel::VideoWallDetailsModel(ChannelName channelName, StreamText streamText, QObject *parent)
    : QAbstractTableModel(parent), m_channelName(std::move(channelName)), m_streamText(std::move(streamText))
{
}

void VideoWallDetailsModel::setSubWindow(const VideoWallSubWindowData &data)
{
    beginResetModel();
    m_data = data;
    m_rows.clear();
    if (data.subNo != telvar::kUnsetInt) {
        int position = 0;
        for (const ST_MSGWallWindowStrategyStreamInfo &s : data.streams) {
            ++position;
            const QString uid = QString::fromStdString(s.get_channel_uid());
            if (!m_channelName(uid).isEmpty())
                m_rows.push_back({position, uid});
        }
    }
    endResetModel();
}

void VideoWallDetailsModel::refresh()
{
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

int VideoWallDetailsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int VideoWallDetailsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant VideoWallDetailsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    const Row &row = m_rows[std::size_t(index.row())];
    if (role == DataIdRole)
        return row.uid;
    if (role == Qt::TextAlignmentRole)
        return int(index.column() == IdColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case IdColumn:
        return QString::number(row.position);
    case WindowColumn:
        return QStringLiteral("%1-%2").arg(m_data.winNo).arg(m_data.subNo);
    case ChannelColumn:
        // A name is shown as plain text by the view.
        return m_channelName(row.uid);
    case IntervalColumn:
        return QString::number(m_data.playTime);
    case StreamColumn:
        return m_data.streams.empty() ? QString() : m_streamText(m_data.streams.front().get_stream_type());
    default:
        return QVariant();
    }
}

namespace videowall {

int roundToMultiple(int length, int count)
{
    const int n = count < 1 ? 1 : count;
    const int r = length % n;
    // A whole multiple stays (one column would otherwise grow by one each time).
    if (r == 0)
        return length;
    return r < n / 2 ? length - r : length + n - r;
}

} // namespace videowall
