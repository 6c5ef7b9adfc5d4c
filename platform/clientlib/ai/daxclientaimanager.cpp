// The analysis services' manager: each operation forwarded to its area's
// manager; after one that asks the server, that manager's last result of
// this thread becomes this one's (lookups that ask nothing leave it as it was).

#include "clientlib/ai/daxclientaimanager.h"

#include "clientlib/ai/daxclientnvrlibmanager.h"
#include "clientlib/ai/daxclientpersonexportmanager.h"
#include "clientlib/ai/daxclientpersonimportmanager.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ai/daxclientphotoupdatemanager.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/daxclientthermalsnapmanager.h"
#include "message/thermalmessages.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/noticerouter.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "dm/devicerecords.h"
#include "dm/serverrecords.h"
#include "message/snapcomparemessages.h"
#include "message/snapmessages.h"
#include "message/telvarerrorcode.h"
#include "dm/airecords.h"
#include "message/aimessages.h"
#include "message/alarmmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <memory>
#include <map>

namespace {
DAXClientPersonLibManager *lib()
{
    return DAXClientPersonLibManager::instance();
}
DAXClientPersonImportManager *imports()
{
    return DAXClientPersonImportManager::instance();
}
DAXClientNvrLibManager *nvr()
{
    return DAXClientNvrLibManager::instance();
}
DAXClientAIAlarmManager *alarms()
{
    return DAXClientAIAlarmManager::instance();
}
} // namespace

DAXClientAIManager::DAXClientAIManager()
{
    m_nLastResult.setPerThread(true);
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    DaxClient::instance()->noticeRouter().on<TelvarCompareNotifyMessage>(
            this, [this](const TelvarCompareNotifyMessage &notice) {
                Q_EMIT signalCompareNotifyReceived(notice);
                relayLiveComparison(notice);
            });
}

DAXClientAIManager *DAXClientAIManager::instance()
{
    static DAXClientAIManager *manager = new DAXClientAIManager;
    return manager;
}

// ---- face libraries and persons ----

QVector<NODE> DAXClientAIManager::getPersonGroupTreeNodesByIdNew(int roleId, int userId, int groupType)
{
    return relay(lib(), lib()->getPersonGroupTreeNodesByIdNew(roleId, userId, groupType));
}

bool DAXClientAIManager::getPersonGroupNew(TelvarGetArchiveGroupRequestMessage &request,
                                           TelvarGetArchiveGroupResponseMessage &response)
{
    return relay(lib(), lib()->getPersonGroupNew(request, response));
}

QVector<NODE> DAXClientAIManager::libraryNodes(const std::vector<TelvarArchiveGroup> &groups)
{
    return DAXClientPersonLibManager::libraryNodes(groups);
}

QVector<NODE> DAXClientAIManager::getLicensePlateTreeNodes()
{
    return relay(lib(), lib()->getLicensePlateTreeNodes());
}

bool DAXClientAIManager::getPersonGroupList(TelvarGetPersonGroupListRequestMessage &request,
                                            TelvarGetPersonGroupListResponseMessage &response)
{
    return relay(lib(), lib()->getPersonGroupList(request, response));
}

bool DAXClientAIManager::getOverTempReason(TelvarGetOverTemperatureReasonRequestMessage &request,
                                           TelvarGetOverTemperatureReasonResponseMessage &response)
{
    return relay(alarms(), alarms()->getOverTempReason(request, response));
}

std::vector<NODE> DAXClientAIManager::getPersonGroupTreeNodes()
{
    return relay(lib(), lib()->getPersonGroupTreeNodes());
}

void DAXClientAIManager::organizePersonNodes(std::vector<NODE> &nodes, const std::vector<TelvarArchive> &persons,
                                             const std::vector<TelvarPersonGroup> &groups)
{
    std::map<int, const TelvarPersonGroup *> byId;
    for (const TelvarPersonGroup &g : groups)
        byId.emplace(g.get_id(), &g);
    for (const TelvarArchive &p : persons) {
        const auto it = byId.find(p.get_archive_group_id());
        if (it == byId.end())
            continue;
        NODE node;
        node.id = p.get_id();
        node.uid = QString::fromStdString(it->second->get_code()) + QLatin1Char('#') + QString::number(p.get_id());
        node.name = QString::fromStdString(p.get_name());
        node.type = NodeTypePerson;
        nodes.push_back(node);
    }
}

std::vector<NODE> DAXClientAIManager::setPersonGroups(std::vector<TelvarPersonGroup> groups)
{
    return lib()->setPersonGroups(std::move(groups));
}

std::vector<TelvarPersonGroup> DAXClientAIManager::getPersonGroupList() const
{
    return lib()->getPersonGroupList();
}

QString DAXClientAIManager::organizeLibCode(int parentId, const std::vector<TelvarPersonGroup> &records)
{
    return DAXClientPersonLibManager::organizeLibCode(parentId, records);
}

bool DAXClientAIManager::addPersonGroup(TelvarAddPersonGroupRequestMessage &request,
                                        TelvarAddPersonGroupResponseMessage &response)
{
    return relay(lib(), lib()->addPersonGroup(request, response));
}

bool DAXClientAIManager::modifyPersonGroup(TelvarModifyPersonGroupRequestMessage &request,
                                           TelvarModifyPersonGroupResponseMessage &response)
{
    return relay(lib(), lib()->modifyPersonGroup(request, response));
}

bool DAXClientAIManager::delPersonGroup(TelvarDelPersonGroupRequestMessage &request,
                                        TelvarDelPersonGroupResponseMessage &response)
{
    return relay(lib(), lib()->delPersonGroup(request, response));
}

bool DAXClientAIManager::getArchive(TelvarGetArchiveRequestMessage &request, TelvarGetArchiveResponseMessage &response)
{
    return relay(lib(), lib()->getArchive(request, response));
}

int DAXClientAIManager::lastPageCount() const
{
    return lib()->lastPageCount();
}

int DAXClientAIManager::lastPageNum() const
{
    return lib()->lastPageNum();
}

int DAXClientAIManager::lastPageSize() const
{
    return lib()->lastPageSize();
}

int DAXClientAIManager::lastTotalCount() const
{
    return lib()->lastTotalCount();
}

bool DAXClientAIManager::addPerson(TelvarAddPersonRequestMessage &request, TelvarAddPersonResponseMessage &response)
{
    return relay(lib(), lib()->addPerson(request, response));
}

bool DAXClientAIManager::modifyPerson(TelvarModifyPersonRequestMessage &request,
                                      TelvarModifyPersonResponseMessage &response)
{
    return relay(lib(), lib()->modifyPerson(request, response));
}

bool DAXClientAIManager::delPerson(TelvarDelPersonRequestMessage &request, TelvarDelPersonResponseMessage &response)
{
    return relay(lib(), lib()->delPerson(request, response));
}

bool DAXClientAIManager::getPersonType(TelvarGetPersonTypeRequestMessage &request,
                                       TelvarGetPersonTypeResponseMessage &response)
{
    return relay(lib(), lib()->getPersonType(request, response));
}

bool DAXClientAIManager::getNvrArchiveType(TelvarGetArchiveTypeRequestMessage &request,
                                           TelvarGetArchiveTypeResponseMessage &response)
{
    return relay(lib(), lib()->getNvrArchiveType(request, response));
}

bool DAXClientAIManager::getFaceCompareParam(TelvarGetFaceCompareParamRequestMessage &request,
                                             TelvarGetFaceCompareParamResponseMessage &response)
{
    return relay(lib(), lib()->getFaceCompareParam(request, response));
}

QString DAXClientAIManager::convertToLocalRegistAbsPath(const QString &serverPath)
{
    return DAXClientPersonLibManager::convertToLocalRegistAbsPath(serverPath);
}

bool DAXClientAIManager::copyToLocalRegistDir(const QString &source, const QString &package, QString &local,
                                              QString &remote)
{
    return relay(lib(), lib()->copyToLocalRegistDir(source, package, local, remote));
}

bool DAXClientAIManager::adjustedPicture(const QString &source, const QString &target)
{
    return DAXClientPersonLibManager::adjustedPicture(source, target);
}

TelvarPersonGroup *DAXClientAIManager::getPersonGroupByID(int id)
{
    return relay(lib(), lib()->getPersonGroupByID(id));
}

QString DAXClientAIManager::getCompleteLibPath(int groupId)
{
    return relay(lib(), lib()->getCompleteLibPath(groupId));
}

namespace {

// The library names of each channel, as one session last read them.
struct ChannelLibraries
{
    int session = 0;
    QElapsedTimer read; // invalid: never read
    QHash<QString, QString> names;
};

ChannelLibraries &channelLibraries()
{
    static ChannelLibraries cache;
    return cache;
}

QHash<QString, QString> libraryNamesByChannel(const std::vector<TelvarArchiveCompareParam> &strategies,
                                              const std::vector<TelvarPersonGroup> &groups)
{
    QHash<int, QString> groupNames;
    for (const TelvarPersonGroup &g : groups)
        groupNames.insert(g.get_id(), AppTranslationHelper::getStringAfterTranslation(g.get_group_name()));
    QHash<QString, QStringList> lists;
    for (const TelvarArchiveCompareParam &p : strategies) {
        for (const auto &channel : p.get_group_map()) {
            QStringList &names = lists[QString::fromStdString(channel.first)];
            for (int id : channel.second) {
                const auto name = groupNames.constFind(id);
                if (name != groupNames.constEnd() && !names.contains(*name))
                    names << *name;
            }
        }
    }
    QHash<QString, QString> joined;
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it)
        if (!it.value().isEmpty())
            joined.insert(it.key(), it.value().join(QStringLiteral(", ")));
    return joined;
}

} // namespace

QString DAXClientAIManager::getPersonGroupNameByChannelID(const std::string &channelUid)
{
    const ChannelLibraries &cache = channelLibraries();
    if (cache.session != getCurClientHandle() || cache.session <= 0)
        return QString();
    return cache.names.value(QString::fromStdString(channelUid));
}

void DAXClientAIManager::forgetChannelLibraries()
{
    channelLibraries().read.invalidate();
}

void DAXClientAIManager::whenChannelLibrariesKnown(QObject *context, std::function<void()> ready)
{
    const int session = getCurClientHandle();
    const ChannelLibraries &cache = channelLibraries();
    if (session <= 0
        || (cache.session == session && cache.read.isValid() && !cache.read.hasExpired(kChannelLibrariesFreshMs))) {
        ready();
        return;
    }
    auto take = [session, ready](QHash<QString, QString> names) {
        ChannelLibraries &c = channelLibraries();
        // An answer for a session that has ended since is not this one's.
        if (DaxClient::instance()->getCurClientHandle() == session) {
            c.session = session;
            c.names = std::move(names);
            c.read.start();
        }
        ready();
    };
    ClientRequest::send<TelvarGetFaceCompareParamResponseMessage>(
            TelvarGetFaceCompareParamRequestMessage(), context,
            [context, take, session](TelvarGetFaceCompareParamResponseMessage &strategies) {
                auto params = std::make_shared<std::vector<TelvarArchiveCompareParam>>(strategies.get_params());
                ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
                        TelvarGetPersonGroupListRequestMessage(), context,
                        [take, params](TelvarGetPersonGroupListResponseMessage &groups) {
                            take(libraryNamesByChannel(*params, groups.get_person_groups()));
                        },
                        [take](const ClientRequestError &error) {
                            qDebug() << "DAXClientAIManager::whenChannelLibrariesKnown libraries not read" << error.code();
                            take({});
                        },
                        session);
            },
            [take](const ClientRequestError &error) {
                // A user without the strategies' page sees no library names.
                qDebug() << "DAXClientAIManager::whenChannelLibrariesKnown strategies not read" << error.code();
                take({});
            },
            session);
}

// ---- person imports ----

bool DAXClientAIManager::addArchiveList(TelvarAddArchivesRequestMessage &request,
                                        TelvarAddArchivesResponseMessage &response)
{
    return relay(imports(), imports()->addArchiveList(request, response));
}

bool DAXClientAIManager::addNvrArchiveType(TelvarAddArchiveTypeRequestMessage &request,
                                           TelvarAddArchiveTypeResponseMessage &response)
{
    return relay(imports(), imports()->addNvrArchiveType(request, response));
}

bool DAXClientAIManager::fetchPersonGroups(std::vector<TelvarPersonGroup> &groups)
{
    return relay(imports(), imports()->fetchPersonGroups(groups));
}

int DAXClientAIManager::proLibGroupNameOrg(const QString &path, int &id, const QString &separator)
{
    return relay(imports(), imports()->proLibGroupNameOrg(path, id, separator));
}

QString DAXClientAIManager::getNodeName(int id, const std::vector<TelvarPersonGroup> &groups)
{
    return DAXClientPersonImportManager::getNodeName(id, groups);
}

int DAXClientAIManager::getParentId(int id, const std::vector<TelvarPersonGroup> &groups)
{
    return DAXClientPersonImportManager::getParentId(id, groups);
}

int DAXClientAIManager::getRootName(const std::vector<TelvarPersonGroup> &groups)
{
    return DAXClientPersonImportManager::getRootName(groups);
}

QString DAXClientAIManager::getComboNodeName(int id, int topId, const std::vector<TelvarPersonGroup> &groups,
                                             const QString &separator)
{
    return DAXClientPersonImportManager::getComboNodeName(id, topId, groups, separator);
}

int DAXClientAIManager::getNVRLibGroupName(int deviceId, std::vector<std::string> &names)
{
    return relay(imports(), imports()->getNVRLibGroupName(deviceId, names));
}

int DAXClientAIManager::proNVRLibGroupNameOrg(const QString &name, int deviceId, std::vector<std::string> &names)
{
    return relay(imports(), imports()->proNVRLibGroupNameOrg(name, deviceId, names));
}

bool DAXClientAIManager::addNvrPersonInfo(TelvarAddArchiveRequestMessage &request,
                                          TelvarAddArchiveResponseMessage &response)
{
    return relay(imports(), imports()->addNvrPersonInfo(request, response));
}

// ---- recorder person libraries ----

bool DAXClientAIManager::getNvrArchiveGroup(TelvarGetNvrLibGroupRequestMessage &request,
                                            TelvarGetNvrLibGroupResponseMessage &response)
{
    return relay(nvr(), nvr()->getNvrArchiveGroup(request, response));
}

bool DAXClientAIManager::cleanPanelPersonInfo(TelvarSetFacePanelResetFaceArchivesRequestMessage &request,
                                              TelvarSetFacePanelResetFaceArchivesResponseMessage &response)
{
    return relay(nvr(), nvr()->cleanPanelPersonInfo(request, response));
}

bool DAXClientAIManager::addNvrArchiveGroup(TelvarAddArchiveGroupRequestMessage &request,
                                            TelvarAddArchiveGroupResponseMessage &response)
{
    return relay(nvr(), nvr()->addNvrArchiveGroup(request, response));
}

bool DAXClientAIManager::modifyNvrArchiveGroup(TelvarModifyArchiveGroupRequestMessage &request,
                                               TelvarModifyArchiveGroupResponseMessage &response)
{
    return relay(nvr(), nvr()->modifyNvrArchiveGroup(request, response));
}

bool DAXClientAIManager::delNvrArchiveGroup(TelvarDelArchiveGroupRequestMessage &request,
                                            TelvarDelArchiveGroupResponseMessage &response)
{
    return relay(nvr(), nvr()->delNvrArchiveGroup(request, response));
}

bool DAXClientAIManager::getNvrPersonInfo(TelvarGetArchiveRequestMessage &request,
                                          TelvarGetArchiveResponseMessage &response)
{
    return relay(nvr(), nvr()->getNvrPersonInfo(request, response));
}

bool DAXClientAIManager::modifyNvrPersonInfo(TelvarModifyArchiveRequestMessage &request,
                                             TelvarModifyArchiveResponseMessage &response)
{
    return relay(nvr(), nvr()->modifyNvrPersonInfo(request, response));
}

bool DAXClientAIManager::delNvrPersonInfo(TelvarDelArchiveRequestMessage &request,
                                          TelvarDelArchiveResponseMessage &response)
{
    return relay(nvr(), nvr()->delNvrPersonInfo(request, response));
}

AlarmPageInfo DAXClientAIManager::lastNvrPageInfo() const
{
    return nvr()->lastPageInfo();
}

QVector<NODE> DAXClientAIManager::getAINvrFaceDataTreeNodes(bool reload)
{
    return relay(nvr(), nvr()->getAINvrFaceDataTreeNodes(reload));
}

// ---- whole libraries ----

bool DAXClientAIManager::getAllPersonInfoByPersonGroupID(const std::vector<int> &ids,
                                                         std::vector<TelvarArchive> &persons)
{
    DAXClientPersonExportManager *exports = DAXClientPersonExportManager::instance();
    return relay(exports, exports->getAllPersonInfoByPersonGroupID(ids, persons));
}

// ---- analysis alarms ----

bool DAXClientAIManager::getCompareAlarmMessage(TelvarGetCompareAlarmRequestMessage &request,
                                                TelvarGetCompareAlarmResponseMessage &response)
{
    return relay(alarms(), alarms()->getCompareAlarmMessage(request, response));
}

bool DAXClientAIManager::getOverTemperatureAlarmMessage(TelvarGetOverTemperatureAlarmRequestMessage &request,
                                                        TelvarGetOverTemperatureAlarmResponseMessage &response)
{
    return relay(alarms(), alarms()->getOverTemperatureAlarmMessage(request, response));
}

bool DAXClientAIManager::getMaskAlarmMessage(TelvarGetIntelligentRecognitionAlarmARequestMessage &request,
                                             TelvarGetIntelligentRecognitionAlarmAResponseMessage &response)
{
    return relay(alarms(), alarms()->getMaskAlarmMessage(request, response));
}

bool DAXClientAIManager::getCompareAlarmList(TelvarGetCompareAlarmRequestMessage &request,
                                             TelvarGetCompareAlarmResponseMessage &response)
{
    return relay(alarms(), alarms()->getCompareAlarmList(request, response));
}

bool DAXClientAIManager::getLicensePlateAlarmList(TelvarGetTargetCompareAlarmRequestMessage &request,
                                                  TelvarGetTargetCompareAlarmResponseMessage &response)
{
    return relay(alarms(), alarms()->getLicensePlateAlarmList(request, response));
}

bool DAXClientAIManager::processOverTemperatureAlarm(const std::vector<TelvarProcessOverTemperatureAlarm> &records)
{
    return relay(alarms(), alarms()->processOverTemperatureAlarm(records));
}

bool DAXClientAIManager::addOverTempReason(TelvarAddOverTemperatureReasonRequestMessage &request,
                                           TelvarAddOverTemperatureReasonResponseMessage &response)
{
    return relay(alarms(), alarms()->addOverTempReason(request, response));
}

bool DAXClientAIManager::deleteOverTempReason(TelvarDeleteOverTemperatureReasonRequestMessage &request,
                                              TelvarDeleteOverTemperatureReasonResponseMessage &response,
                                              QString &logText)
{
    return relay(alarms(), alarms()->deleteOverTempReason(request, response, logText));
}

long DAXClientAIManager::getIAUServerHandle(const std::string &serverUid)
{
    return alarms()->getIAUServerHandle(serverUid);
}

QString DAXClientAIManager::getIAUUid(long handle)
{
    if (handle <= 0 || handle != getCurClientHandle())
        return QString();
    std::vector<TelvarServer> servers;
    if (!CuDAXClientDeviceManager::instance()->getCurIAUList(servers) || servers.size() != 1)
        return QString();
    return QString::fromStdString(servers.front().get_server_uid());
}

quint64 DAXClientAIManager::askPersonTypes(QObject *context, PersonTypesDone done)
{
    TelvarGetPersonTypeRequestMessage request;
    request.set_user_id(DaxClient::instance()->getCurUserId());
    return ClientRequest::send<TelvarGetPersonTypeResponseMessage>(
            request, context, [done](TelvarGetPersonTypeResponseMessage &answer) { done(answer.get_types(), 0); },
            [done](const ClientRequestError &error) {
                qDebug() << "getPersonType fail " << error.text();
                done({}, error.code());
            });
}

void DAXClientAIManager::whenIAUServersKnown(QObject *context, std::function<void()> ready)
{
    alarms()->whenIAUServersKnown(context, std::move(ready));
}

std::string DAXClientAIManager::getIAUUidByServerId(int serverId) const
{
    return alarms()->iauUidOfServer(serverId);
}

bool DAXClientAIManager::searchSnapFace(long handle, TelvarSearchSnapFaceRequestMessage &request,
                                        TelvarSearchSnapFaceResponseMessage &response)
{
    DAXClientSnapManager *snaps = DAXClientSnapManager::instance();
    return relay(snaps, snaps->searchSnapFace(handle, request, response));
}

bool DAXClientAIManager::getSearchNvrSnapFace(TelvarSearchNvrSnapFaceRequestMessage &request,
                                              TelvarSearchNvrSnapFaceResponseMessage &response)
{
    DAXClientSnapManager *snaps = DAXClientSnapManager::instance();
    return relay(snaps, snaps->getSearchNvrSnapFace(request, response));
}

AlarmPageInfo DAXClientAIManager::nvrSearchPageInfo() const
{
    return DAXClientSnapManager::instance()->lastNvrSearchPage();
}

bool DAXClientAIManager::stopSearchSnapFace(long handle, TelvarStopSearchSnapFaceRequestMessage &request,
                                            TelvarStopSearchSnapFaceResponseMessage &response)
{
    Q_UNUSED(response)
    DAXClientSnapManager *snaps = DAXClientSnapManager::instance();
    return relay(snaps, snaps->stopSearchSnapFace(handle, request.get_iau_uid()));
}

bool DAXClientAIManager::getBigImagePositon(TelvarGetDetailImageInfoRequestMessage &request,
                                            TelvarGetDetailImageInfoResponseMessage &response, long handle)
{
    DAXClientSnapManager *snaps = DAXClientSnapManager::instance();
    if (handle <= 0) {
        m_nLastResult = TelvarError::InvalidHandle;
        return false;
    }
    return relay(snaps, snaps->getBigImagePositon(request, response));
}

QString DAXClientAIManager::convertToLocalSnapAbsPath(const QString &url, bool flag)
{
    return alarms()->convertToLocalSnapAbsPath(url, flag);
}

QString DAXClientAIManager::snapCacheDir()
{
    return DAXClientAIAlarmManager::snapCacheDir();
}

QString DAXClientAIManager::convertNumberToTemperature(double celsius, bool withUnit, bool convert)
{
    return alarms()->convertNumberToTemperature(celsius, withUnit, convert);
}

DAXClientAIManager::PageInfo DAXClientAIManager::lastPageInfo() const
{
    return alarms()->lastPageInfo();
}

// ---- face photo update tasks ----

bool DAXClientAIManager::getArchiveGroupUpdateTaskInfo(TelvarGetArchiveGroupUpdateTaskRequestMessage &request,
                                                       TelvarGetArchiveGroupUpdateTaskResponseMessage &response)
{
    DAXClientPhotoUpdateManager *updates = DAXClientPhotoUpdateManager::instance();
    return relay(updates, updates->getArchiveGroupUpdateTaskInfo(request, response));
}

bool DAXClientAIManager::addArchiveGroupUpdateTask(TelvarAddArchiveGroupUpdateTaskRequestMessage &request,
                                                   TelvarAddArchiveGroupUpdateTaskResponseMessage &response)
{
    DAXClientPhotoUpdateManager *updates = DAXClientPhotoUpdateManager::instance();
    return relay(updates, updates->addArchiveGroupUpdateTask(request, response));
}

bool DAXClientAIManager::setArchiveGroupUpdateTask(TelvarSetArchiveGroupUpdateTaskRequestMessage &request,
                                                   TelvarSetArchiveGroupUpdateTaskResponseMessage &response)
{
    DAXClientPhotoUpdateManager *updates = DAXClientPhotoUpdateManager::instance();
    return relay(updates, updates->setArchiveGroupUpdateTask(request, response));
}

bool DAXClientAIManager::getSnapCompareResult(TelvarGetSnapCompareResultRequestMessage &request,
                                              TelvarGetSnapCompareResultResponseMessage &response)
{
    const bool ok = send("getSnapCompareResult", request, response);
    if (ok)
        m_snapComparePage = PageInfo::of(response);
    return ok;
}

// The signal carries a notice this file's header only names; its moc code is
// compiled here, where the notice is complete.
#include "moc_daxclientaimanager.cpp"


bool DAXClientAIManager::getThermalImagingRetrieval(TelvarGetThermalSnapRequestMessage &request,
                                                    TelvarGetThermalSnapResponseMessage &response)
{
    DAXClientThermalSnapManager *thermal = DAXClientThermalSnapManager::instance();
    if (!relay(thermal, thermal->getThermalSnap(request, response)))
        return false;
    m_thermalRetrievalPage.pageNo = response.get_page_no();
    m_thermalRetrievalPage.pageCount = response.get_page_count();
    m_thermalRetrievalPage.pageSize = request.get_page_size();
    m_thermalRetrievalPage.total = response.get_total_count();
    return true;
}

bool DAXClientAIManager::getTempGroupInfo(TelvarGetTemporaryGroupInfoRequestMessage &request,
                                          TelvarGetTemporaryGroupInfoResponseMessage &response)
{
    if (!send("DAXClientAIManager::getTempGroupInfo", request, response))
        return false;
    m_tempGroupPage = PageInfo::of(response);
    return true;
}

bool DAXClientAIManager::setTempGroupEnable(TelvarSetTemporaryGroupInfoRequestMessage &request,
                                            TelvarSetTemporaryGroupInfoResponseMessage &response)
{
    return send("DAXClientAIManager::setTempGroupEnable", request, response);
}

bool DAXClientAIManager::delTempPerson(TelvarDelTemporaryGroupRequestMessage &request,
                                       TelvarDelTemporaryGroupResponseMessage &response)
{
    return send("DAXClientAIManager::delTempPerson", request, response);
}

bool DAXClientAIManager::getTempGroupConfig(TelvarGetTemporaryGroupConfigRequestMessage &request,
                                            TelvarGetTemporaryGroupConfigResponseMessage &response)
{
    return send("DAXClientAIManager::getTempGroupConfig", request, response);
}

bool DAXClientAIManager::setTempGroupConfig(TelvarSetTemporaryGroupConfigRequestMessage &request,
                                            TelvarSetTemporaryGroupConfigResponseMessage &response)
{
    return send("DAXClientAIManager::setTempGroupConfig", request, response);
}
