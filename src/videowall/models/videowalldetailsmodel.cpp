#include "videowall/models/videowalldetailsmodel.h"

#include "clientlib/i18n/applanguagetr.h"

VideoWallDetailsModel::VideoWallDetailsModel(ChannelName channelName, StreamText streamText, QObject *parent)
    : ZNTableModel(parent), m_channelName(std::move(channelName)), m_streamText(std::move(streamText))
{
    setColumns(tableColumns());
}

QVector<ZNTableColumn> VideoWallDetailsModel::tableColumns()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{tr("TK_Id"), 0.05, ZNCompareNumber},       {tr("TK_WindowID"), 0.15, ZNCompareText},
            {tr("TK_Channel"), 0.2, ZNCompareText},     {tr("TK_IntervalTime"), 0.2, ZNCompareNumber},
            {tr("TK_Stream"), 0.2, ZNCompareText},      {tr("TK_Operation"), 0.2, ZNCompareText}};
}

void VideoWallDetailsModel::setSubWindow(const VideoWallSubWindowData &data)
{
    m_data = data;
    QVector<ZNTableRow> rows;
    if (data.subNo != telvar::kUnsetInt) {
        const QString window = QStringLiteral("%1-%2").arg(data.winNo).arg(data.subNo);
        const QString interval = QString::number(data.playTime);
        const QString stream = data.streams.empty() ? QString() : m_streamText(data.streams.front().get_stream_type());
        int position = 0;
        for (const ST_MSGWallWindowStrategyStreamInfo &s : data.streams) {
            ++position;
            const QString uid = QString::fromStdString(s.get_channel_uid());
            const QString name = m_channelName(uid);
            if (name.isEmpty())
                continue;
            ZNTableRow row(ColumnCount);
            row[IdColumn].isKey = true;
            row[IdColumn].key = uid;
            row[IdColumn].text = QString::number(position);
            row[WindowColumn].text = window;
            // The view paints a name as plain text.
            row[ChannelColumn].text = name;
            row[IntervalColumn].text = interval;
            row[StreamColumn].text = stream;
            rows << row;
        }
    }
    setRows(rows);
}

void VideoWallDetailsModel::refresh()
{
    setColumns(tableColumns());
    setSubWindow(m_data);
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
