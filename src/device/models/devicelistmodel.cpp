#include "device/models/devicelistmodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/userrecords.h"

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// A name from the cache, or the placeholder the page always showed.
template<class T, class Name>
QString cachedName(const T *record, Name name, const char *unknown)
{
    return record ? AppTranslationHelper::getStringAfterTranslation(name(*record)) : QLatin1String(unknown);
}

} // namespace

DeviceListModel::DeviceListModel(QObject *parent) : ZNTableModel(parent) {}

DeviceListModel::~DeviceListModel() = default;

QVector<ZNTableColumn> DeviceListModel::tableColumns()
{
    return {
        {tr_("TK_Id"), 0, ZNCompareNumber},
        {tr_("TK_DevName"), 0.13, ZNCompareText},
        {tr_("TK_IPIDDomainName"), 0.10, ZNCompareIp},
        {tr_("TK_DevType"), 0.10, ZNCompareText},
        {tr_("TK_DevMode"), 0.12, ZNCompareText},
        {tr_("TK_OnlineState"), 0.07, ZNCompareText},
        {tr_("TK_SubordinateGroup"), 0.08, ZNCompareText},
        {tr_("TK_ChannelNumber"), 0.05, ZNCompareNumber},
        {tr_("TK_Protocol"), 0.10, ZNCompareText},
        {tr_("TK_MAC"), 0.10, ZNCompareText},
        {tr_("TK_RelateServer"), 0.15, ZNCompareText},
        {tr_("TK_Operation"), 0.15, ZNCompareText},
    };
}

QString DeviceListModel::stateText(int state, bool rich)
{
    const char *key = nullptr;
    const char *dot = "dot_unrecord";
    switch (state) {
    case 0: case 3: key = "TK_Offline"; break;
    case 1: key = "TK_Online"; dot = "dot_normal"; break;
    case 2: key = "TK_NoChannel"; break;
    case 4: case 14: key = "TK_UserAuthFailed"; dot = "dot_alarm"; break;
    case 5: key = "TK_Playing"; break;
    case 6: key = "TK_Connecting"; break;
    case 7: key = "TK_ChannelNoDevice"; break;
    case 8: key = "TK_UnLogin"; break;
    default: return QString();
    }
    const QString text = tr_(key);
    if (!rich || text.isEmpty())
        return text;
    const QString picture = QStringLiteral(":/images/home/charts/deviceState/%1.png").arg(QLatin1String(dot));
    return QStringLiteral("<html><img src=%1/><font size= \"3\">&nbsp;%3</font></html>").arg(picture, text);
}

QString DeviceListModel::relatedServerText(const TelvarDevice &device, const QMap<int, QString> &serverNames)
{
    QString media;
    if (device.get_mdu_id() != 0 && !serverNames.value(device.get_mdu_id()).isEmpty())
        media = serverNames.value(device.get_mdu_id());
    else
        media = QStringLiteral("MDU:") + tr_("TK_Auto");
    QString analysis;
    if (device.get_iau_id() != 0) {
        analysis = serverNames.value(device.get_iau_id());
        if (analysis.isEmpty())
            analysis = QStringLiteral("IAU:") + tr_("TK_NoIau");
    } else {
        // A word in a list, not a sentence: without its full stop.
        QString word = tr_(DeviceTypes::isAIDevice(device.get_device_type_id()) ? "TK_NotConfig" : "TK_NotSupport");
        while (word.endsWith(QLatin1Char('.')) || word.endsWith(QChar(0x3002)))
            word.chop(1);
        analysis = QStringLiteral("IAU:") + word;
    }
    QStringList parts;
    for (const QString &p : {analysis, media}) {
        if (!p.isEmpty())
            parts << p;
    }
    return parts.join(QStringLiteral(", "));
}

ZNTableRow DeviceListModel::makeRow(const TelvarDevice &d, int number, const QMap<int, QString> &serverNames) const
{
    ZNTableRow row(ColumnCount);
    row[ColumnNumber].isKey = true;
    row[ColumnNumber].key = QString::number(d.get_id());
    row[ColumnNumber].text = QString::number(number);
    row[ColumnName].text = QString::fromStdString(d.get_device_name());
    row[ColumnAddress].text = QString::fromStdString(d.get_device_ip());
    row[ColumnType].text = cachedName(
            SessionDevices::getDeviceTypeById(d.get_device_type_id()),
            [](const TelvarDeviceType &t) { return t.get_device_type_name(); }, "unknow");
    row[ColumnModel].text = QString::fromStdString(d.get_device_model());
    row[ColumnState].richText = stateText(d.get_device_state());
    row[ColumnGroup].text = cachedName(
            SessionDevices::getOrgaInfoById(d.get_group_id()), [](const TelvarGroup &g) { return g.get_group_name(); },
            "unknow");
    row[ColumnChannels].text = QString::number(d.get_input_number());
    row[ColumnProtocol].text = cachedName(
            SessionDevices::getProtocolByAccessProtocolId(d.get_access_protocol()),
            [](const TelvarDeviceProvider &p) { return p.get_protocol_name(); }, "UNKNOW");
    row[ColumnMac].text = QString::fromStdString(d.get_device_mac());
    row[ColumnServers].text = relatedServerText(d, serverNames);
    return row;
}

void DeviceListModel::setDevices(std::vector<TelvarDevice> devices, int firstNumber,
                                 const QMap<int, QString> &serverNames)
{
    QVector<ZNTableRow> rows;
    rows.reserve(int(devices.size()));
    int number = firstNumber;
    for (const TelvarDevice &d : devices)
        rows << makeRow(d, number++, serverNames);
    m_devices = std::move(devices);
    setRows(rows);
}

void DeviceListModel::refreshDevices(const std::vector<TelvarDevice> &devices)
{
    for (const TelvarDevice &fresh : devices) {
        const int row = rowOfKey(QString::number(fresh.get_id()));
        TelvarDevice *kept = deviceById(fresh.get_id());
        if (row < 0 || !kept)
            continue;
        kept->set_device_state(fresh.get_device_state());
        kept->set_input_number(fresh.get_input_number());
        ZNTableData c = cell(row, ColumnState);
        c.richText = stateText(fresh.get_device_state());
        setCell(row, ColumnState, c);
        if (cell(row, ColumnMac).text.isEmpty()) {
            kept->set_device_mac(fresh.get_device_mac());
            c = cell(row, ColumnMac);
            c.text = QString::fromStdString(fresh.get_device_mac());
            setCell(row, ColumnMac, c);
        }
        if (cell(row, ColumnModel).text.isEmpty()) {
            kept->set_device_model(fresh.get_device_model());
            c = cell(row, ColumnModel);
            c.text = QString::fromStdString(fresh.get_device_model());
            setCell(row, ColumnModel, c);
        }
        c = cell(row, ColumnChannels);
        c.text = QString::number(fresh.get_input_number());
        setCell(row, ColumnChannels, c);
    }
}

TelvarDevice *DeviceListModel::deviceById(int id)
{
    for (TelvarDevice &d : m_devices) {
        if (d.get_id() == id)
            return &d;
    }
    return nullptr;
}
