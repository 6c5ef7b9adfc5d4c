#pragma once

// The analysis services' manager as the pages know it: one object with
// every operation of the face libraries, person imports and exports, photo
// updates and the analysis alarms, each forwarded to the area's own manager
// (DAXClientPersonLibManager, DAXClientPersonImportManager,
// DAXClientPersonExportManager, DAXClientPhotoUpdateManager,
// DAXClientAIAlarmManager); new code may call those directly. After a call,
// getLastErrorString() tells that call's result, per thread as the area
// managers keep it. Pushed comparison and temperature results come out as
// signalCompareNotifyReceived.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"
#include "clientlib/widgets/clientrecords.h"
#include "dm/airecords.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <functional>
#include <set>

#include <string>
#include <vector>

class TelvarGetArchiveGroupRequestMessage;
class TelvarQueryCategoricalPropertyFaceRequestMessage;
class TelvarQueryCategoricalPropertyFaceResponseMessage;
class TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage;
class TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage;
class TelvarSearchNvrSnapFaceRequestMessage;
class TelvarSearchNvrSnapFaceResponseMessage;
class TelvarGetMailStrategyResponseMessage;
class TelvarAddMailStrategyRequestMessage;
class TelvarAddMailStrategyResponseMessage;
class TelvarSetMailStrategyRequestMessage;
class TelvarDelMailStrategyRequestMessage;
class TelvarTestMailConnectivityRequestMessage;
class TelvarTestMailConnectivityResponseMessage;
class TelvarGetTelvarTypeRequestMessage;
class TelvarGetTelvarTypeResponseMessage;
class TelvarGetTemperatureParamResponseMessage;
class TelvarSetTemperatureParamRequestMessage;
class TelvarGetNvrLibGroupRequestMessage;
class TelvarSetFacePanelResetFaceArchivesRequestMessage;
class TelvarSetFacePanelResetFaceArchivesResponseMessage;
class TelvarGetNvrLibGroupResponseMessage;
class TelvarAddArchiveGroupRequestMessage;
class TelvarAddArchiveGroupResponseMessage;
class TelvarModifyArchiveGroupRequestMessage;
class TelvarModifyArchiveGroupResponseMessage;
class TelvarDelArchiveGroupRequestMessage;
class TelvarDelArchiveGroupResponseMessage;
class TelvarModifyArchiveRequestMessage;
class TelvarModifyArchiveResponseMessage;
class TelvarDelArchiveRequestMessage;
class TelvarDelArchiveResponseMessage;
class TelvarGetArchiveGroupResponseMessage;
class TelvarGetPersonGroupListRequestMessage;
class TelvarGetPersonGroupListResponseMessage;
class TelvarGetOverTemperatureReasonRequestMessage;
class TelvarGetOverTemperatureReasonResponseMessage;
class TelvarGetCompareAlarmRequestMessage;
class TelvarGetCompareAlarmResponseMessage;
class TelvarGetOverTemperatureAlarmRequestMessage;
class TelvarGetOverTemperatureAlarmResponseMessage;
class TelvarGetIntelligentRecognitionAlarmARequestMessage;
class TelvarGetIntelligentRecognitionAlarmAResponseMessage;
class TelvarAddOverTemperatureReasonRequestMessage;
class TelvarAddOverTemperatureReasonResponseMessage;
class TelvarDeleteOverTemperatureReasonRequestMessage;
class TelvarDeleteOverTemperatureReasonResponseMessage;
class TelvarProcessOverTemperatureAlarm;
class TelvarGetArchiveRequestMessage;
class TelvarGetArchiveResponseMessage;
class TelvarAddPersonGroupRequestMessage;
class TelvarAddPersonGroupResponseMessage;
class TelvarModifyPersonGroupRequestMessage;
class TelvarModifyPersonGroupResponseMessage;
class TelvarDelPersonGroupRequestMessage;
class TelvarDelPersonGroupResponseMessage;
class TelvarAddPersonRequestMessage;
class TelvarAddPersonResponseMessage;
class TelvarModifyPersonRequestMessage;
class TelvarModifyPersonResponseMessage;
class TelvarDelPersonRequestMessage;
class TelvarDelPersonResponseMessage;
class TelvarGetPersonTypeRequestMessage;
class TelvarGetPersonTypeResponseMessage;
class TelvarGetArchiveTypeRequestMessage;
class TelvarGetArchiveTypeResponseMessage;
class TelvarGetFaceCompareParamRequestMessage;
class TelvarGetFaceCompareParamResponseMessage;
class TelvarAddArchivesRequestMessage;
class TelvarAddArchivesResponseMessage;
class TelvarAddArchiveTypeRequestMessage;
class TelvarAddArchiveTypeResponseMessage;
class TelvarAddArchiveRequestMessage;
class TelvarAddArchiveResponseMessage;
class TelvarGetArchiveGroupUpdateTaskRequestMessage;
class TelvarGetArchiveGroupUpdateTaskResponseMessage;
class TelvarAddArchiveGroupUpdateTaskRequestMessage;
class TelvarAddArchiveGroupUpdateTaskResponseMessage;
class TelvarSetArchiveGroupUpdateTaskRequestMessage;
class TelvarSetArchiveGroupUpdateTaskResponseMessage;
class TelvarAddArchiveRequestMessage;
class TelvarAddArchiveResponseMessage;
class ST_MSGVoiceBroadcastStrategy;
class TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage;
class TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage;
class TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage;
class TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage;
class TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage;
class TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage;
class TelvarArchive;
class TelvarArchiveGroup;
class TelvarCompareNotifyMessage;
class TelvarGetTargetCompareAlarmRequestMessage;
class TelvarGetTargetCompareAlarmResponseMessage;
class TelvarPersonGroup;
class TelvarSearchSnapFaceRequestMessage;
class TelvarGetSnapCompareResultRequestMessage;
class TelvarGetSnapCompareResultResponseMessage;
class TelvarSearchSnapFaceResponseMessage;
class TelvarStopSearchSnapFaceRequestMessage;
class TelvarStopSearchSnapFaceResponseMessage;
class TelvarGetDetailImageInfoRequestMessage;
class TelvarGetDetailImageInfoResponseMessage;
class TelvarGetSnapInfoRequestMessage;
class TelvarGetSnapInfoResponseMessage;
class TelvarGetThermalSnapRequestMessage;
class TelvarGetTemporaryGroupInfoRequestMessage;
class TelvarGetTemporaryGroupInfoResponseMessage;
class TelvarSetTemporaryGroupInfoRequestMessage;
class TelvarSetTemporaryGroupInfoResponseMessage;
class TelvarDelTemporaryGroupRequestMessage;
class TelvarDelTemporaryGroupResponseMessage;
class TelvarGetTemporaryGroupConfigRequestMessage;
class TelvarGetTemporaryGroupConfigResponseMessage;
class TelvarSetTemporaryGroupConfigRequestMessage;
class TelvarSetTemporaryGroupConfigResponseMessage;
class TelvarGetThermalSnapResponseMessage;

class DAXClientAIManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAIManager *instance();

    // The face libraries a role (roleId) or user (userId, when roleId is
    // -99999 or below 1) may use, one node each: id the library id, uid its
    // code, name its display name, privilege the side's right mask. Empty on
    // a failure. groupType 1: face libraries.
    QVector<NODE> getPersonGroupTreeNodesByIdNew(int roleId, int userId, int groupType);
    bool getPersonGroupNew(TelvarGetArchiveGroupRequestMessage &request, TelvarGetArchiveGroupResponseMessage &response);
    // Every licence-plate library, with the signed-in user's right mask.
    QVector<NODE> getLicensePlateTreeNodes();
    // The nodes getLicensePlateTreeNodes makes, from libraries a page asked
    // for itself (TelvarGetArchiveGroupResponseMessage).
    static QVector<NODE> libraryNodes(const std::vector<TelvarArchiveGroup> &groups);

    bool getPersonGroupList(TelvarGetPersonGroupListRequestMessage &request,
                            TelvarGetPersonGroupListResponseMessage &response);
    bool getOverTempReason(TelvarGetOverTemperatureReasonRequestMessage &request,
                           TelvarGetOverTemperatureReasonResponseMessage &response);

    // One node per person group the user sees, parents first: id the group's
    // id, uid its code, name its (translated) name, object the cached
    // TelvarPersonGroup (valid until the next call). Asks the server each
    // time; empty when it fails.
    std::vector<NODE> getPersonGroupTreeNodes();
    // The same from groups a page asked for itself (a person group list's
    // answer): the cache takes them and the nodes point into it.
    std::vector<NODE> setPersonGroups(std::vector<TelvarPersonGroup> groups);
    // One person node (NodeTypePerson, id the person's id) per person whose
    // group is among groups, appended to nodes under that group's node.
    static void organizePersonNodes(std::vector<NODE> &nodes, const std::vector<TelvarArchive> &persons,
                                    const std::vector<TelvarPersonGroup> &groups);
    // The records behind the nodes of the last getPersonGroupTreeNodes(),
    // parents first: id, parent id, code, name, note. The groups the cache
    // holds (the last list asked, or given to setPersonGroups); asks nothing,
    // so a page may read it while it draws.
    std::vector<TelvarPersonGroup> getPersonGroupList() const;
    // A free child code under the library: its code and three digits more
    // (the lowest free of 001 to 999); a top code when the parent is not
    // among the records; empty when all 999 are taken.
    static QString organizeLibCode(int parentId, const std::vector<TelvarPersonGroup> &records);

    bool addPersonGroup(TelvarAddPersonGroupRequestMessage &request, TelvarAddPersonGroupResponseMessage &response);
    bool modifyPersonGroup(TelvarModifyPersonGroupRequestMessage &request,
                           TelvarModifyPersonGroupResponseMessage &response);
    bool delPersonGroup(TelvarDelPersonGroupRequestMessage &request, TelvarDelPersonGroupResponseMessage &response);

    // One page of persons; keeps the paging figures of the answer.
    bool getArchive(TelvarGetArchiveRequestMessage &request, TelvarGetArchiveResponseMessage &response);
    // Page count, page number (from 1), page size and total of the last getArchive.
    int lastPageCount() const;
    int lastPageNum() const;
    int lastPageSize() const;
    int lastTotalCount() const;
    bool addPerson(TelvarAddPersonRequestMessage &request, TelvarAddPersonResponseMessage &response);
    bool modifyPerson(TelvarModifyPersonRequestMessage &request, TelvarModifyPersonResponseMessage &response);
    bool delPerson(TelvarDelPersonRequestMessage &request, TelvarDelPersonResponseMessage &response);
    bool getPersonType(TelvarGetPersonTypeRequestMessage &request, TelvarGetPersonTypeResponseMessage &response);
    bool getNvrArchiveType(TelvarGetArchiveTypeRequestMessage &request, TelvarGetArchiveTypeResponseMessage &response);
    // The comparison strategies (with a library id: those that name it).
    bool getFaceCompareParam(TelvarGetFaceCompareParamRequestMessage &request,
                             TelvarGetFaceCompareParamResponseMessage &response);

    // Face pictures. A server picture path ("faces/<name>") has its local copy
    // in the picture cache; the path stays inside it whatever the server sends.
    // Empty for a path that would lead out of the cache.
    static QString convertToLocalRegistAbsPath(const QString &serverPath);
    // Asks the server for an upload name for the picture and copies the
    // picture to that name's place in the cache: the copy to upload (local)
    // and the path to send (remote).
    bool copyToLocalRegistDir(const QString &source, const QString &package, QString &local, QString &remote);
    // Fits a picture into 1024 x 1024 pixels (larger ones are scaled down)
    // and writes it to target; false when it cannot be read or written.
    static bool adjustedPicture(const QString &source, const QString &target);

    // ---- person imports (DAXClientPersonImportManager) ----
    // These run on the imports' own threads too: none touches the cached
    // groups above, and the last error is kept per thread.
    //
    // 1 to 50 persons, stored together or refused together; one record back
    // per person with its new id.
    bool addArchiveList(TelvarAddArchivesRequestMessage &request, TelvarAddArchivesResponseMessage &response);
    // A person type by name (kind 1) or a recorder's (kind 2); the new id.
    bool addNvrArchiveType(TelvarAddArchiveTypeRequestMessage &request, TelvarAddArchiveTypeResponseMessage &response);
    // The libraries the user sees, asked afresh (parents first); false on a failure.
    bool fetchPersonGroups(std::vector<TelvarPersonGroup> &groups);
    // The library of a path of names (top library first, separator between):
    // 0 and its id. Names below an existing top library that do not exist
    // yet are made, each under its parent where the user may add; any other
    // result is an error code (no top library of that name, no right, a name
    // the server refuses).
    int proLibGroupNameOrg(const QString &path, int &id, const QString &separator);
    // Over a list of libraries: the name of one (empty when unknown), its
    // parent (-99999 when unknown), the top library's id (-99999 without
    // one), and the names from the top library down to the library joined
    // by "/" (empty when its chain does not reach that top or loops).
    static QString getNodeName(int id, const std::vector<TelvarPersonGroup> &groups);
    static int getParentId(int id, const std::vector<TelvarPersonGroup> &groups);
    static int getRootName(const std::vector<TelvarPersonGroup> &groups);
    static QString getComboNodeName(int id, int topId, const std::vector<TelvarPersonGroup> &groups,
                                    const QString &separator = QStringLiteral("/"));
    // The names of a recorder's person libraries: 0 or an error code.
    int getNVRLibGroupName(int deviceId, std::vector<std::string> &names);
    // 0 when the recorder has a library of that name; names is filled from
    // the recorder when empty and searched first.
    int proNVRLibGroupNameOrg(const QString &name, int deviceId, std::vector<std::string> &names);
    // One person into a person library of a recorder.
    bool addNvrPersonInfo(TelvarAddArchiveRequestMessage &request, TelvarAddArchiveResponseMessage &response);

    // ---- recorder person libraries (DAXClientNvrLibManager) ----
    // The persons of getNvrPersonInfo arrive as
    // DaxClient::signalNvrArchivesDownloadNotifyMessage; lastNvrPageInfo()
    // keeps its answer's paging.
    bool getNvrArchiveGroup(TelvarGetNvrLibGroupRequestMessage &request, TelvarGetNvrLibGroupResponseMessage &response);
    bool addNvrArchiveGroup(TelvarAddArchiveGroupRequestMessage &request, TelvarAddArchiveGroupResponseMessage &response);
    bool modifyNvrArchiveGroup(TelvarModifyArchiveGroupRequestMessage &request,
                               TelvarModifyArchiveGroupResponseMessage &response);
    bool delNvrArchiveGroup(TelvarDelArchiveGroupRequestMessage &request, TelvarDelArchiveGroupResponseMessage &response);
    bool getNvrPersonInfo(TelvarGetArchiveRequestMessage &request, TelvarGetArchiveResponseMessage &response);
    bool modifyNvrPersonInfo(TelvarModifyArchiveRequestMessage &request, TelvarModifyArchiveResponseMessage &response);
    bool delNvrPersonInfo(TelvarDelArchiveRequestMessage &request, TelvarDelArchiveResponseMessage &response);
    // Wipes every person a face-panel terminal keeps.
    bool cleanPanelPersonInfo(TelvarSetFacePanelResetFaceArchivesRequestMessage &request,
                              TelvarSetFacePanelResetFaceArchivesResponseMessage &response);
    AlarmPageInfo lastNvrPageInfo() const;
    QVector<NODE> getAINvrFaceDataTreeNodes(bool reload);

    // ---- whole libraries (DAXClientPersonExportManager) ----
    // Every person of exactly the listed libraries that the user sees (not
    // their sub-libraries), without pictures or access data; asked slice by
    // slice. False when a slice fails (persons then holds what came before).
    bool getAllPersonInfoByPersonGroupID(const std::vector<int> &ids, std::vector<TelvarArchive> &persons);

private:
    // The live views' form of a notice: DaxClient's comparison list signals.
    static void relayLiveComparison(const TelvarCompareNotifyMessage &notice);

Q_SIGNALS:
    // A comparison or temperature result an analysis server pushed.
    void signalCompareNotifyReceived(TelvarCompareNotifyMessage notice);

public:
    // ---- alarms (DAXClientAIAlarmManager) ----
    // Alarm details with their pictures' server paths; lastPageInfo() keeps
    // the answer's paging.
    bool getCompareAlarmMessage(TelvarGetCompareAlarmRequestMessage &request,
                                TelvarGetCompareAlarmResponseMessage &response);
    bool getOverTemperatureAlarmMessage(TelvarGetOverTemperatureAlarmRequestMessage &request,
                                        TelvarGetOverTemperatureAlarmResponseMessage &response);
    bool getMaskAlarmMessage(TelvarGetIntelligentRecognitionAlarmARequestMessage &request,
                             TelvarGetIntelligentRecognitionAlarmAResponseMessage &response);
    // The comparison alarms of the alarm search (the same query as getCompareAlarmMessage).
    bool getCompareAlarmList(TelvarGetCompareAlarmRequestMessage &request,
                             TelvarGetCompareAlarmResponseMessage &response);
    bool getLicensePlateAlarmList(TelvarGetTargetCompareAlarmRequestMessage &request,
                                  TelvarGetTargetCompareAlarmResponseMessage &response);
    // Processing results or resets of over-temperature alarms.
    bool processOverTemperatureAlarm(const std::vector<TelvarProcessOverTemperatureAlarm> &records);
    bool addOverTempReason(TelvarAddOverTemperatureReasonRequestMessage &request,
                           TelvarAddOverTemperatureReasonResponseMessage &response);
    // logText: the operation log's text of the deletion.
    bool deleteOverTempReason(TelvarDeleteOverTemperatureReasonRequestMessage &request,
                              TelvarDeleteOverTemperatureReasonResponseMessage &response, QString &logText);
    // The transfer handle of an analysis server's file store; 0 when the
    // user's platform has no analysis server of that uid.
    long getIAUServerHandle(const std::string &serverUid);
    // The analysis server reached through handle. Every analysis server is
    // reached through the session's connection (a request names its server
    // by uid), so a handle names a server only while the platform has one;
    // empty otherwise, and for a handle that is no connection.
    QString getIAUUid(long handle);
    // For pages: ready runs once the analysis servers are known without
    // asking (DAXClientAIAlarmManager::whenIAUServersKnown).
    void whenIAUServersKnown(QObject *context, std::function<void()> ready);
    // The signed-in user's person types, asked without waiting: done gets
    // them with code 0, or no types and the error's code (the error's text
    // is ClientRequestError(code).text()). The ticket cancels the question
    // (ClientRequest::cancel) when a newer one replaces it.
    using PersonTypesDone = std::function<void(const std::vector<TelvarPersonType> &types, int code)>;
    static quint64 askPersonTypes(QObject *context, PersonTypesDone done);
    // The uid of the analysis server of that id (a device's iau_id); empty
    // when unknown. Asks nothing.
    std::string getIAUUidByServerId(int serverId) const;

    // ---- face snapshots (DAXClientSnapManager) ----
    // By conditions on the central server (the session's handle), or by a
    // picture on the analysis server the request names (its iau_uid), whose
    // hits follow as DaxClient::signalSearchSnapFaceNotifyReceived. A handle
    // of 0 or below is no server: refused without sending.
    bool searchSnapFace(long handle, TelvarSearchSnapFaceRequestMessage &request,
                        TelvarSearchSnapFaceResponseMessage &response);
    // A recorder's own face snapshots (DAXClientSnapManager): the answer
    // counts the hits; a picture search's records follow as
    // DaxClient::signalNvrRealTimeDataDownloadNotifyMessage, a feature
    // search's pictures as signalNvrMulitObectDataDownloadNotifyMessage.
    // The last answered search's page figures are kept (nvrSearchPageInfo).
    bool getSearchNvrSnapFace(TelvarSearchNvrSnapFaceRequestMessage &request,
                              TelvarSearchNvrSnapFaceResponseMessage &response);
    AlarmPageInfo nvrSearchPageInfo() const;
    // Ends the session's searches by picture on the server the request names.
    bool stopSearchSnapFace(long handle, TelvarStopSearchSnapFaceRequestMessage &request,
                            TelvarStopSearchSnapFaceResponseMessage &response);
    // ---- the attribute search (daxclientaifielded.cpp) ----
    // Accepted or refused at once; the results follow as
    // DaxClient::signalQueryCategoricalPropertyFaceNotifyMessage batches,
    // each server's last one empty with the end flag. A handle of 0 or below
    // is no server: refused without sending.
    bool queryCategoricalPropertyFace(long handle, TelvarQueryCategoricalPropertyFaceRequestMessage &request,
                                      TelvarQueryCategoricalPropertyFaceResponseMessage &response);
    // noticeControl 1 stops, 2 starts again the session's export pushes.
    bool ctrlFaceCategoricalPropertyNoticeRate(long handle,
                                               TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage &request,
                                               TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage &response);
    // The scene of a face picture with every face boxed in it; with
    // requestType 2, of the scene named by its raw image path, with the
    // analysis server's uid and each face's picture and "x-y-w-h" box.
    bool getBigImagePositon(TelvarGetDetailImageInfoRequestMessage &request,
                            TelvarGetDetailImageInfoResponseMessage &response, long handle);
    // Where a picture of an analysis server is kept locally: inside the
    // picture cache, empty for a path that would lead out of it (absolute,
    // "..", a drive). The folder is made. The flag is not used.
    QString convertToLocalSnapAbsPath(const QString &url, bool flag);
    // The picture cache's folder.
    static QString snapCacheDir();
    // Null when unknown; valid until the next person-group request.
    TelvarPersonGroup *getPersonGroupByID(int id);
    // The names of the group and of every group above it, top first, "/" between.
    QString getCompleteLibPath(int groupId);
    // The names of the libraries the session's comparison strategies compare
    // the channel with, in the strategies' order, each once, ", " between;
    // only the libraries the user sees are named. Empty for a channel that no
    // strategy names, and before whenChannelLibrariesKnown has read them:
    // this asks nothing and never waits.
    QString getPersonGroupNameByChannelID(const std::string &channelUid);
    // Runs ready in the calling thread once the session's strategies and
    // libraries are read: at once when they were read within the last
    // kChannelLibrariesFreshMs (or without a session), else later, when they
    // have been asked again. A failed read leaves every channel without
    // names. Nothing runs later once context is destroyed.
    static constexpr int kChannelLibrariesFreshMs = 60 * 1000;
    void whenChannelLibrariesKnown(QObject *context, std::function<void()> ready);
    // The next whenChannelLibrariesKnown reads them again (a strategy or a
    // library changed); the names stay until then.
    void forgetChannelLibraries();
    // A Celsius value in the configured unit (convert) with one decimal, and
    // the unit's sign (withUnit).
    QString convertNumberToTemperature(double celsius, bool withUnit, bool convert);

    using PageInfo = AlarmPageInfo;
    PageInfo lastPageInfo() const;

    // Comparison records, one page (blocking, for workers and tools; pages
    // send the request through ClientRequest, or ResendingRequest for a
    // recorder, which answers NvrSearchPending first). The answer's page
    // figures are kept (snapComparePageInfo).
    bool getSnapCompareResult(TelvarGetSnapCompareResultRequestMessage &request,
                              TelvarGetSnapCompareResultResponseMessage &response);
    PageInfo snapComparePageInfo() const { return m_snapComparePage; }
    // ---- the face-recognition live view (clientlib/ailive/) ----
    // The local folder of downloaded snapshots (snapCacheDir).
    static QString getLocalSnapDirPath();
    // The recorder channels whose comparisons come to this session as
    // DaxClient::signalAiNvrCompareNotifyReceived (kind 1: the live view);
    // sent without waiting, an empty set ends them.
    void updateNvrCtrlSnapParam(int kind, const std::set<std::string, std::greater<std::string>> &channelUids);
    // The signed-in user's voice-broadcast strategies of a window (blocking;
    // pages send the requests through ClientRequest).
    bool getVoiceBroadcastStrategyListByWinID(int windowId, std::vector<ST_MSGVoiceBroadcastStrategy> &list);
    bool addAiCompareVoiceBroadcastStrategy(TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                            TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage &response);
    bool setAiCompareVoiceBroadcastStrategy(TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                            TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage &response);
    bool delAiCompareVoiceBroadcastStrategy(TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage &request,
                                            TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage &response);

    // ---- face photo update tasks (DAXClientPhotoUpdateManager) ----
    // The signed-in user's tasks; a new task over libraries (its id and the
    // persons it covers); update again (operation 1) or delete (2) tasks.
    // Progress is pushed as DaxClient::signalArchiveGroupUpdateStateNotify.
    bool getArchiveGroupUpdateTaskInfo(TelvarGetArchiveGroupUpdateTaskRequestMessage &request,
                                       TelvarGetArchiveGroupUpdateTaskResponseMessage &response);
    bool addArchiveGroupUpdateTask(TelvarAddArchiveGroupUpdateTaskRequestMessage &request,
                                   TelvarAddArchiveGroupUpdateTaskResponseMessage &response);
    bool setArchiveGroupUpdateTask(TelvarSetArchiveGroupUpdateTaskRequestMessage &request,
                                   TelvarSetArchiveGroupUpdateTaskResponseMessage &response);

    // ---- alarm linkage (clientlib/alarm/daxclientalarmlinkage.cpp) ----
    // The mail strategies a linkage strategy may name, without their
    // passwords. Blocks until the server answers: for callers off the GUI
    // thread; pages send the request through ClientRequest.
    bool getEmailStrategy(TelvarGetMailStrategyResponseMessage &response);

    // ---- mail strategies and temperature thresholds (daxclientaimail.cpp) ----
    // Blocking, like getEmailStrategy; the strategy page sends the same
    // requests through ClientRequest. A set or a test with an empty password
    // leaves the server's stored one in use.
    bool addEmailStrategy(TelvarAddMailStrategyRequestMessage &request, TelvarAddMailStrategyResponseMessage &response);
    bool setEmailStrategy(TelvarSetMailStrategyRequestMessage &request);
    bool deleteEmailStrategy(TelvarDelMailStrategyRequestMessage &request);
    bool emailTest(TelvarTestMailConnectivityRequestMessage &request, TelvarTestMailConnectivityResponseMessage &response);
    bool getMailElementNameTypeList(TelvarGetTelvarTypeRequestMessage &request,
                                    TelvarGetTelvarTypeResponseMessage &response);
    // In degrees Celsius.
    bool getTemperatureParam(TelvarGetTemperatureParamResponseMessage &response);
    bool setTemperatureParam(TelvarSetTemperatureParamRequestMessage &request);

    // ---- structured snapshots and licence plates (daxclientaiplate.cpp) ----
    // One page of vehicle, pedestrian or plate snapshots (blocking, for
    // workers and tools; pages send the request through ClientRequest). A
    // handle of 0 or below is no server: refused without sending. The
    // answer's paging is kept (snapInfoPageInfo) and stays after a failure.
    bool searchSnapInfo(long handle, TelvarGetSnapInfoRequestMessage &request,
                        TelvarGetSnapInfoResponseMessage &response);
    PageInfo snapInfoPageInfo() const { return m_snapInfoPage; }
    // One page of thermal snapshots (the request of the thermal snapshot
    // manager's getThermalSnap); the answer's page figures are kept
    // (thermalRetrievalPageInfo), the page size as asked.
    bool getThermalImagingRetrieval(TelvarGetThermalSnapRequestMessage &request,
                                    TelvarGetThermalSnapResponseMessage &response);
    PageInfo thermalRetrievalPageInfo() const { return m_thermalRetrievalPage; }
    // ---- the temporary library of strangers ----
    // One page of strangers and whether the platform collects them; the
    // answer's page figures are kept (tempGroupPageInfo).
    bool getTempGroupInfo(TelvarGetTemporaryGroupInfoRequestMessage &request,
                          TelvarGetTemporaryGroupInfoResponseMessage &response);
    PageInfo tempGroupPageInfo() const { return m_tempGroupPage; }
    bool setTempGroupEnable(TelvarSetTemporaryGroupInfoRequestMessage &request,
                            TelvarSetTemporaryGroupInfoResponseMessage &response);
    bool delTempPerson(TelvarDelTemporaryGroupRequestMessage &request, TelvarDelTemporaryGroupResponseMessage &response);
    bool getTempGroupConfig(TelvarGetTemporaryGroupConfigRequestMessage &request,
                            TelvarGetTemporaryGroupConfigResponseMessage &response);
    bool setTempGroupConfig(TelvarSetTemporaryGroupConfigRequestMessage &request,
                            TelvarSetTemporaryGroupConfigResponseMessage &response);
    // The transfer handle of the analysis server of that uid (above 0 when usable).
    long getIAUServerHandle(const QString &serverUid) { return getIAUServerHandle(serverUid.toStdString()); }
    long getIAUServerHandle(const char *serverUid) { return getIAUServerHandle(std::string(serverUid)); }
    // A licence plate into its plate library (setArchive, no recorder), a
    // change of one (a move to another library included), and deletions
    // by id; deleted receives the names of the plates deleted.
    bool addArchive(TelvarAddArchiveRequestMessage &request, TelvarAddArchiveResponseMessage &response);
    bool modifyArchive(TelvarModifyArchiveRequestMessage &request);
    bool deleteArchive(TelvarDelArchiveRequestMessage &request, QStringList &deleted);
    // Reads the plate libraries the user sees again (false on a failure,
    // which keeps the ones read before); the list read last; the name of
    // one of them (empty when unknown). The list and names ask nothing.
    bool initLicensePlateGroup();
    std::vector<TelvarArchiveGroup> getLicensePlateGroupList() const;
    QString getArchiveNodeName(int libraryId) const;
    // Platform plate libraries: the recorder library requests without a
    // recorder, carrying the library record (add, modify) or its id (delete).
    bool addLicensePlateLibrary(TelvarAddArchiveGroupRequestMessage &request);
    bool modifyLicensePlateLibrary(TelvarModifyArchiveGroupRequestMessage &request);
    bool deleteLicensePlateLibrary(TelvarDelArchiveGroupRequestMessage &request);
    // The code of a new child of parentId among the plate libraries given.
    static QString archiveLibCode(int parentId, const std::vector<TelvarArchiveGroup> &libraries);
    // Names from the top library down to libraryId joined by separator
    // ("Residents/North gate"); empty when it is not among the libraries.
    static QString plateLibraryPath(int libraryId, const std::vector<TelvarArchiveGroup> &libraries,
                                    const QString &separator = QStringLiteral("/"));
    // The library a path of names (as plateLibraryPath writes it) names;
    // 0 when none does.
    static int plateGroupNameOrg(const QString &path, const std::vector<TelvarArchiveGroup> &libraries,
                                 const QString &separator = QStringLiteral("/"));

private:
    DAXClientAIManager();
    PageInfo m_snapComparePage;
    PageInfo m_snapInfoPage;
    PageInfo m_thermalRetrievalPage;
    PageInfo m_tempGroupPage;
    std::vector<TelvarArchiveGroup> m_plateGroups;
    // Keeps the area manager's last result of this thread as this one's.
    template<class Area, class Result>
    Result relay(const Area *area, Result result)
    {
        m_nLastResult = area->getLastErrorCode();
        return result;
    }
};
