#include "server/models/serveronlinemodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/datetimeformat.h"
#include "message/servermessages.h"

#include <QtCore/QDateTime>

namespace {

ZNTableData textCell(const QString &text)
{
    ZNTableData data;
    data.text = text;
    return data;
}

QString trk(const char *key)
{
    return AppLanguageTr::translate(key);
}

template<class Response>
void keepFigures(const Response &r, ServerOnlineModel::PageFigures &f)
{
    f.page = r.get_page_no();
    f.pageCount = r.get_page_count();
    f.pageSize = r.get_page_size();
    f.totalCount = r.get_total_count();
}

} // namespace

ServerOnlineModel::ServerOnlineModel(Kind kind, QObject *parent) : ZNTableModel(parent), m_kind(kind)
{
    setColumns(kindColumns());
}

ServerOnlineModel::~ServerOnlineModel() = default;

QVector<ZNTableColumn> ServerOnlineModel::kindColumns() const
{
    switch (m_kind) {
    case OnlineUsers:
        return {{trk("TK_Id"), 0.1, 1}, {trk("TK_UserName"), 0.1, 4}, {trk("TK_IPPort"), 0.2, 4},
                {trk("TK_LoginTime"), 0.3, 5}, {trk("TK_OnlineTime"), 0.3, 1}};
    case OnlineDevices:
        return {{trk("TK_Id"), 0.1, 1},         {trk("TK_DevName"), 0.1, 4},   {trk("TK_UID"), 0.2, 4},
                {trk("TK_IPPort"), 0.2, 4},     {trk("TK_LoginTime"), 0.2, 5}, {trk("TK_OnlineTime"), 0.2, 1}};
    case MediaRelays:
        return {{trk("TK_Id"), 0.1, 1},           {trk("TK_ChannelUid"), 0.1, 4},    {QStringLiteral("IP:Port"), 0.2, 4},
                {trk("TK_InputBitrate"), 0.2, 1}, {trk("TK_OutputBitrate"), 0.2, 1}, {trk("TK_RequestTime"), 0.2, 4}};
    case SnapSources:
        return {{trk("TK_Id"), 0.1, 1},           {trk("TK_ChannelUid"), 0.15, 4},     {QStringLiteral("IP:Port"), 0.15, 4},
                {trk("TK_LoginTime"), 0.15, 5},   {trk("TK_FaceSnapCount"), 0.15, 1}, {trk("TK_FaceValidCount"), 0.1, 1},
                {trk("TK_BodySnapCount"), 0.1, 1}, {trk("TK_BodyValidCount"), 0.1, 1}};
    }
    return {};
}

const char *ServerOnlineModel::responseClass() const
{
    switch (m_kind) {
    case OnlineUsers: return "TelvarGetCMUOnlineUsersResponseMessage";
    case OnlineDevices: return "TelvarGetCMUOnlineDevicesResponseMessage";
    case MediaRelays: return "TelvarGetMDURelayInfoResponseMessage";
    case SnapSources: return "TelvarGetIAUSnapInfoResponseMessage";
    }
    return "";
}

QString ServerOnlineModel::displayTime(const std::string &serverTime)
{
    static const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime t = QDateTime::fromString(QString::fromStdString(serverTime), format);
    return t.isValid() ? t.toString(DateTimeFormat::chosen(format)) : QString();
}

QVector<ZNTableRow> ServerOnlineModel::rowsOf(const TelvarResponseMessage &answer) const
{
    QVector<ZNTableRow> rows;
    auto address = [](const std::string &ip, int port) {
        return QStringLiteral("%1:%2").arg(QString::fromStdString(ip)).arg(port);
    };
    switch (m_kind) {
    case OnlineUsers:
        for (const TelvarOnlineUser &u : static_cast<const TelvarGetCMUOnlineUsersResponseMessage &>(answer).get_users())
            rows.append({textCell(QString::fromStdString(u.get_user_name())), textCell(address(u.get_ip(), u.get_port())),
                         textCell(displayTime(u.get_login_time())), textCell(QString::number(u.get_online_time()))});
        break;
    case OnlineDevices:
        for (const TelvarOnlineDevice &d : static_cast<const TelvarGetCMUOnlineDevicesResponseMessage &>(answer).get_devices())
            rows.append({textCell(QString::fromStdString(d.get_device_name())), textCell(QString::fromStdString(d.get_device_uid())),
                         textCell(address(d.get_ip(), d.get_port())), textCell(displayTime(d.get_login_time())),
                         textCell(QString::number(d.get_online_time()))});
        break;
    case MediaRelays:
        for (const TelvarRelay &r : static_cast<const TelvarGetMDURelayInfoResponseMessage &>(answer).get_relays())
            rows.append({textCell(QString::fromStdString(r.get_channel_uid())), textCell(address(r.get_ip(), r.get_port())),
                         textCell(QString::number(r.get_input_bitrate())), textCell(QString::number(r.get_output_bitrate())),
                         textCell(displayTime(r.get_request_time()))});
        break;
    case SnapSources:
        for (const TelvarSnap &s : static_cast<const TelvarGetIAUSnapInfoResponseMessage &>(answer).getSnapList())
            rows.append({textCell(QString::fromStdString(s.get_channel_uid())),
                         textCell(QString::fromStdString(s.get_ip()) + trk("TK_SpaceColon") + QString::number(s.get_port())),
                         textCell(displayTime(s.get_login_time())), textCell(QString::number(s.get_face_snap_count())),
                         textCell(QString::number(s.get_face_valid_count())), textCell(QString::number(s.get_body_snap_count())),
                         textCell(QString::number(s.get_body_valid_count()))});
        break;
    }
    return rows;
}

bool ServerOnlineModel::setAnswer(const TelvarResponseMessage &answer, int page, int size)
{
    if (answer.getClassName() != QLatin1String(responseClass()))
        return false;
    QVector<ZNTableRow> rows = rowsOf(answer);
    for (int i = 0; i < rows.size(); ++i) {
        ZNTableData number = textCell(QString::number((page - 1) * size + i + 1));
        number.isKey = true;
        number.key = number.text;
        rows[i].prepend(number);
    }
    switch (m_kind) {
    case OnlineUsers: keepFigures(static_cast<const TelvarGetCMUOnlineUsersResponseMessage &>(answer), m_figures); break;
    case OnlineDevices: keepFigures(static_cast<const TelvarGetCMUOnlineDevicesResponseMessage &>(answer), m_figures); break;
    case MediaRelays: keepFigures(static_cast<const TelvarGetMDURelayInfoResponseMessage &>(answer), m_figures); break;
    case SnapSources: keepFigures(static_cast<const TelvarGetIAUSnapInfoResponseMessage &>(answer), m_figures); break;
    }
    setRows(rows);
    return true;
}

void ServerOnlineModel::clearPage(int requestedSize)
{
    m_figures = PageFigures();
    m_figures.pageSize = requestedSize;
    setRows({});
}
