#include "device/devworkbook.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/treenode.h"
#include "common/daxclientorgamanager.h"
#include "device/devaddbatch.h"
#include "dm/devicetypetable.h"
#include "message/devicemessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <algorithm>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

// A number cell; a value the record leaves unset stays an empty cell.
QString number(int value)
{
    return value == telvar::kUnsetInt ? QString() : QString::number(value);
}

// Columns as wide as their titles and cells.
ExcelWriteOptions fitted(const ExcelDataList &rows)
{
    ExcelWriteOptions options;
    options.columnWidths = ExcelWriteOptions::fittedWidths(rows);
    return options;
}

// Opening with truncation tells early whether the chosen file can be written.
bool canWrite(const QString &path)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadWrite | QIODevice::Truncate);
    file.close();
    return ok;
}

// Types whose devices an analysis server (IAU) works on.
bool takesIauServer(int type)
{
    return DeviceTypeTable::facts(type).takesAnalysisServer();
}

// Types that are given a media server (MDU) by name (decoders).
bool takesNamedMediaServer(int type)
{
    return DeviceTypeTable::facts(type).mediaServer == DeviceMediaServer::Named;
}
// Server type codes of the domain lists.
constexpr int kIauServerType = 5;
constexpr int kMduServerType = 3;
// Cell of the password, never written back.
constexpr int kPasswordColumn = 5;

} // namespace

DevWorkbook::DevWorkbook(QObject *parent) : QObject(parent) {}

DevWorkbook::~DevWorkbook() = default;

// ---- template and export -------------------------------------------------------

QStringList DevWorkbook::titles()
{
    QStringList types;
    std::vector<NODE> nodes;
    DeviceTreeNodes::getDeviceTypeNodeList(nodes);
    for (const NODE &n : nodes) {
        const auto *type = static_cast<const TelvarDeviceType *>(n.object);
        // The code, which is what the type cell of a device holds.
        if (type && !DeviceTypes::isDecoderChannel(type->get_device_type_code()))
            types << QStringLiteral("%1:%2").arg(type->get_device_type_code()).arg(n.name);
    }
    QStringList protocols;
    nodes.clear();
    DeviceTreeNodes::getProtocolNodeList(nodes);
    for (const NODE &n : nodes) {
        const auto *provider = static_cast<const TelvarDeviceProvider *>(n.object);
        if (provider)
            protocols << QStringLiteral("%1:%2").arg(provider->get_access_protocol()).arg(n.name);
    }
    return {tr_("TK_DevName"),
            tr_("TK_DevType") + QStringLiteral("(%1)").arg(types.join(QLatin1Char(' '))),
            tr_("TK_Ip"),
            tr_("TK_Port"),
            tr_("TK_UserName"),
            tr_("TK_Password"),
            tr_("TK_Protocol") + QStringLiteral("(%1)").arg(protocols.join(QLatin1Char(' '))),
            tr_("TK_SubordinateGroup")};
}

ExcelDataList DevWorkbook::exportRows(const std::vector<TelvarDevice> &devices)
{
    ExcelDataList rows;
    rows.reserve(int(devices.size()) + 1);
    ExcelRow titleRow;
    for (const QString &t : titles())
        titleRow << t;
    rows << titleRow;
    DaxClientOrgaManager *orgas = DaxClientOrgaManager::instance();
    QHash<int, QString> paths; // many devices share an organisation
    for (const TelvarDevice &d : devices) {
        auto path = paths.find(d.get_group_id());
        if (path == paths.end())
            path = paths.insert(d.get_group_id(), orgas->getOrgaFullPath(d.get_group_id()));
        rows << ExcelRow({text(d.get_device_name()), number(d.get_device_type_id()), text(d.get_device_ip()),
                          number(d.get_device_port()), text(d.get_device_authname()), QString(),
                          number(d.get_access_protocol()), path.value()});
    }
    return rows;
}

bool DevWorkbook::writeTemplate(const QString &path, QString *error)
{
    if (!canWrite(path)) {
        *error = tr_("TK_ExportTempletFaile");
        return false;
    }
    ExcelRow titleRow;
    for (const QString &t : titles())
        titleRow << t;
    const ExcelDataList rows{titleRow};
    if (!ExcelHelper::instance()->setExcel(path, rows, fitted(rows))) {
        *error = ExcelHelper::instance()->lastError();
        return false;
    }
    return true;
}

bool DevWorkbook::writeDevices(const QString &path, const std::vector<TelvarDevice> &devices, QString *error)
{
    if (!canWrite(path)) {
        *error = tr_("TK_SeleteFileOpenFaile");
        return false;
    }
    const ExcelDataList rows = exportRows(devices);
    const bool written = ExcelHelper::instance()->setExcel(path, rows, fitted(rows));
    qDebug().noquote() << "DevWorkbook::writeDevices" << QFileInfo(path).absoluteFilePath() << written;
    if (!written)
        *error = ExcelHelper::instance()->lastError();
    return written;
}

// ---- import ----------------------------------------------------------------------

ExcelRow DevWorkbook::importResultTitles()
{
    // The export's titles, legends included (the type and protocol codes the
    // platform knows), so a result reads like the sheet it answers; then the
    // result column.
    ExcelRow titleRow;
    for (const QString &t : titles())
        titleRow << t;
    titleRow << tr_("TK_AddRs");
    return titleRow;
}

void DevWorkbook::appendImportResult(ExcelDataList &rows, const TelvarDevice &device, const QString &result)
{
    if (rows.isEmpty())
        rows << importResultTitles();
    rows << ExcelRow({text(device.get_device_name()), number(device.get_device_type_id()),
                      text(device.get_device_ip()), number(device.get_device_port()),
                      text(device.get_device_authname()), QString(), number(device.get_access_protocol()),
                      DaxClientOrgaManager::instance()->getOrgaFullPath(device.get_group_id()), result});
}

QString DevWorkbook::importResultName(const QString &importPath)
{
    // The result is an xlsx workbook whatever the imported file was called.
    QString baseName = importPath.mid(importPath.lastIndexOf(QLatin1Char('/')) + 1);
    if (!baseName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
        const int dot = baseName.lastIndexOf(QLatin1Char('.'));
        baseName = (dot > 0 ? baseName.left(dot) : baseName) + QStringLiteral(".xlsx");
    }
    return QStringLiteral("Import_Result_") + baseName;
}

bool DevWorkbook::writeImportResult(const QString &path, const ExcelDataList &rows, QString *error)
{
    if (!canWrite(path) || !ExcelHelper::instance()->setExcel(path, rows, fitted(rows))) {
        *error = tr_("TK_ImportWriteRsFaile");
        return false;
    }
    return true;
}

bool DevWorkbook::parseRow(const QStringList &cells, const QString &uid, std::vector<TelvarDevice> &devices,
                           QString &error)
{
    if (cells.size() < 8) {
        error = QStringLiteral("line size error");
        qDebug().noquote() << "DevWorkbook::parseRow format error, cells" << cells.size();
        return false;
    }
    TelvarDevice device;
    device.set_device_name(cells.at(0).trimmed().toStdString());
    const int type = cells.at(1).trimmed().toInt(); // no number reads as 0
    if (type < 0 || type > 1000) {
        error = QStringLiteral("device type error");
        qDebug().noquote() << "DevWorkbook::parseRow type format error, type" << cells.at(1);
        return false;
    }
    QString message;
    const QString ip = cells.at(2).trimmed();
    if (!APPTextValidator::isIpAddress(ip, message)) {
        error = QStringLiteral("ip error");
        qDebug().noquote() << "DevWorkbook::parseRow ip format error, ip" << cells.at(2);
        return false;
    }
    const QString port = cells.at(3).trimmed();
    if (!APPTextValidator::isPortNumber(port, message)) {
        error = QStringLiteral("port error");
        qDebug().noquote() << "DevWorkbook::parseRow port format error, port" << cells.at(3);
        return false;
    }
    device.set_device_type_id(type);
    device.set_device_ip(ip.toStdString());
    device.set_device_port(port.toInt());
    device.set_device_authname(cells.at(4).trimmed().toStdString());
    device.set_device_authpassword(cells.at(kPasswordColumn).trimmed().toStdString());
    const QString protocol = cells.at(6).trimmed();
    device.set_access_protocol(protocol.isEmpty() ? 0 : protocol.toInt());

    DaxClientOrgaManager *orgas = DaxClientOrgaManager::instance();
    QString rootName;
    int groupId = 0;
    orgas->getRootOrga(rootName, groupId);
    const QString orgaPath = cells.at(7).trimmed();
    if (!orgaPath.isEmpty()) {
        int resolved = groupId;
        if (orgas->importAutoAddOrga(orgaPath, resolved) == 0)
            groupId = resolved;
        else
            qDebug().noquote() << "DevWorkbook::parseRow organisation path not resolved:" << orgaPath;
    }
    device.set_group_id(groupId);

    // An analysis type's analysis server and a decoder's media server come
    // when the adding starts.
    device.set_iau_id(0);
    if (!takesNamedMediaServer(type))
        device.set_mdu_id(0);
    device.set_nru_id(0);
    device.set_load_balance(0);
    device.set_device_uid(uid.toStdString());
    device.set_input_number(0);
    device.set_device_state(3);
    devices.push_back(device);
    return true;
}

bool DevWorkbook::readImport(const QString &path, QString *error)
{
    m_devices.clear();
    m_refused.clear();
    m_result.clear();
    qDebug().noquote() << "DevWorkbook::readImport" << path;
    if (!QFileInfo::exists(path)) {
        *error = tr_("TK_SeleteFileNotFound");
        return false;
    }
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = tr_("TK_SeleteFileOpenFaile");
            return false;
        }
    }
    ExcelRow header;
    const ExcelDataList rows = ExcelHelper::instance()->getExcelList(path, header);
    if (rows.isEmpty()) {
        // The reader's own reason (the old binary format, a damaged file)
        // tells the operator more than a plain "cannot open".
        const QString reason = ExcelHelper::instance()->lastError();
        *error = reason.isEmpty() ? tr_("TK_SeleteFileOpenFaile") : reason;
        return false;
    }
    // Device uids of one import: its start time and the row's number.
    const uint startTime = QDateTime::currentDateTime().toTime_t();
    int rowNumber = 0;
    for (const ExcelRow &row : rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        // The reader ends a row at its last filled cell; an empty trailing
        // cell under a title (the optional organisation) is still a cell.
        while (cells.size() < header.size())
            cells << QString();
        QString reason;
        const QString uid = QStringLiteral("%1_%2").arg(startTime).arg(++rowNumber);
        if (!parseRow(cells, uid, m_devices, reason)) {
            ExcelRow kept;
            for (int i = 0; i < cells.size(); ++i)
                kept << (i == kPasswordColumn ? QString() : cells.at(i)); // never echo a password
            kept << reason;
            m_refused << kept;
        }
    }
    if (m_devices.empty()) {
        *error = tr_("TK_SeleteFileNoDevToAdd");
        return false;
    }
    return true;
}

void DevWorkbook::startAdding()
{
    if (m_adding)
        return;
    m_adding = true;
    m_result.clear();
    const bool needsServers = std::any_of(m_devices.begin(), m_devices.end(), [](const TelvarDevice &d) {
        return takesIauServer(d.get_device_type_id()) || takesNamedMediaServer(d.get_device_type_id());
    });
    if (!needsServers) {
        addDevices();
        return;
    }
    TelvarGetDomainServerRequestMessage request;
    ClientRequest::send<TelvarGetDomainServerResponseMessage>(
            request, this,
            [this](TelvarGetDomainServerResponseMessage &answer) {
                CuDAXClientDeviceManager *manager = CuDAXClientDeviceManager::instance();
                const std::vector<TelvarServer> iau = manager->serversOfType(answer, kIauServerType);
                const std::vector<TelvarServer> mdu = manager->serversOfType(answer, kMduServerType);
                applyServers(iau.empty() ? 0 : iau.front().get_id(), mdu.empty() ? 0 : mdu.front().get_id(), true);
                addDevices();
            },
            [this](const ClientRequestError &error) {
                // The devices go without servers, as when the domain has none.
                qWarning().noquote() << "DevWorkbook: the domains' servers could not be read:" << error.code();
                applyServers(0, 0, false);
                addDevices();
            });
}

void DevWorkbook::applyServers(int iauId, int mduId, bool mduKnown)
{
    for (TelvarDevice &device : m_devices) {
        if (takesIauServer(device.get_device_type_id()))
            device.set_iau_id(iauId);
        if (takesNamedMediaServer(device.get_device_type_id()) && mduKnown && mduId > 0)
            device.set_mdu_id(mduId);
    }
}

void DevWorkbook::addDevices()
{
    auto *batch = new DevAddBatch(m_devices, this);
    batch->setDeviceHandler([this](int index, const TelvarDevice &device, int code) {
        m_devices[size_t(index)] = device; // with its new id
        appendImportResult(m_result, device, code == 0 ? tr_("TK_Success") : DAXErrorCodeTranslator::translate(code));
    });
    const int refused = m_refused.size();
    const int total = refused + int(m_devices.size());
    connect(batch, &AsyncRequestBatch::progress, this, [this, refused, total](int, int failures, int successes) {
        Q_EMIT addingProgress(total, refused + failures, successes);
    });
    connect(batch, &AsyncRequestBatch::finished, this, [this, batch, refused](int failures, int successes) {
        m_result << m_refused;
        m_adding = false;
        batch->deleteLater();
        Q_EMIT addingFinished(refused + failures, successes);
    });
    batch->start();
}
