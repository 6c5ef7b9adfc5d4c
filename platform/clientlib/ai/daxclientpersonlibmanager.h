#pragma once

// Face libraries and their persons: the libraries rights are granted on
// (face libraries, the temporary library of strangers, licence-plate
// libraries), the person groups with their persons and face pictures,
// person and archive types, and the comparison strategies that name
// libraries. Its operations may run on worker threads; the last error is
// kept per thread.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>
#include <string>
#include <vector>

class TelvarAddPersonGroupRequestMessage;
class TelvarAddPersonGroupResponseMessage;
class TelvarAddPersonRequestMessage;
class TelvarAddPersonResponseMessage;
class TelvarDelPersonGroupRequestMessage;
class TelvarDelPersonGroupResponseMessage;
class TelvarDelPersonRequestMessage;
class TelvarDelPersonResponseMessage;
class TelvarGetArchiveGroupRequestMessage;
class TelvarGetArchiveGroupResponseMessage;
class TelvarGetArchiveRequestMessage;
class TelvarGetArchiveResponseMessage;
class TelvarGetArchiveTypeRequestMessage;
class TelvarGetArchiveTypeResponseMessage;
class TelvarArchiveGroup;
class TelvarGetFaceCompareParamRequestMessage;
class TelvarGetFaceCompareParamResponseMessage;
class TelvarGetPersonGroupListRequestMessage;
class TelvarGetPersonGroupListResponseMessage;
class TelvarGetPersonTypeRequestMessage;
class TelvarGetPersonTypeResponseMessage;
class TelvarModifyPersonGroupRequestMessage;
class TelvarModifyPersonGroupResponseMessage;
class TelvarModifyPersonRequestMessage;
class TelvarModifyPersonResponseMessage;
class TelvarPersonGroup;
class TelvarArchive;
class TelvarPersonType;
class TelvarDelTemporaryGroupRequestMessage;
class TelvarDelTemporaryGroupResponseMessage;
class TelvarGetTemporaryGroupConfigRequestMessage;
class TelvarGetTemporaryGroupConfigResponseMessage;
class TelvarGetTemporaryGroupInfoRequestMessage;
class TelvarGetTemporaryGroupInfoResponseMessage;
class TelvarSetTemporaryGroupConfigRequestMessage;
class TelvarSetTemporaryGroupConfigResponseMessage;
class TelvarSetTemporaryGroupInfoRequestMessage;
class TelvarSetTemporaryGroupInfoResponseMessage;
struct NODE; // clientlib/widgets/treenode.h, for the callers that read the trees

class DAXClientPersonLibManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientPersonLibManager *instance();
    ~DAXClientPersonLibManager() override;

    // The libraries a role (roleId) or user (userId, when roleId is -99999
    // or below 1) may use, one node each: id the library id, uid its code,
    // name its display name, privilege the side's right mask. Empty on a
    // failure. groupType 1: face libraries.
    QVector<NODE> getPersonGroupTreeNodesByIdNew(int roleId, int userId, int groupType);
    bool getPersonGroupNew(TelvarGetArchiveGroupRequestMessage &request, TelvarGetArchiveGroupResponseMessage &response);
    // Every licence-plate library, with the signed-in user's right mask.
    QVector<NODE> getLicensePlateTreeNodes();
    static QVector<NODE> libraryNodes(const std::vector<TelvarArchiveGroup> &groups);

    bool getPersonGroupList(TelvarGetPersonGroupListRequestMessage &request,
                            TelvarGetPersonGroupListResponseMessage &response);
    // One node per person group the user sees, parents first: id the group's
    // id, uid its code, name its (translated) name, object the cached
    // TelvarPersonGroup (valid until the next call). Asks the server each
    // time; empty when it fails.
    std::vector<NODE> getPersonGroupTreeNodes();
    // The same from groups a page asked for itself (a person group list's
    // answer): the cache takes them and the nodes point into it.
    std::vector<NODE> setPersonGroups(std::vector<TelvarPersonGroup> groups);
    // The records behind the nodes of the last getPersonGroupTreeNodes(),
    // parents first.
    std::vector<TelvarPersonGroup> getPersonGroupList() const;
    // Null when unknown (the groups are asked again once for an id not
    // among them); valid until the next person-group request.
    TelvarPersonGroup *getPersonGroupByID(int id);
    // The names of the group and of every group above it, top first, "/" between.
    QString getCompleteLibPath(int groupId);
    // One person node (NodeTypePerson, id the person's id) per person whose
    // group is among groups, appended to nodes under that group's node.
    static void organizePersonNodes(std::vector<NODE> &nodes, const std::vector<TelvarArchive> &persons,
                                    const std::vector<TelvarPersonGroup> &groups);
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
    int lastPageCount() const { return m_pageCount; }
    int lastPageNum() const { return m_pageNum; }
    int lastPageSize() const { return m_pageSize; }
    int lastTotalCount() const { return m_totalCount; }
    bool addPerson(TelvarAddPersonRequestMessage &request, TelvarAddPersonResponseMessage &response);
    bool modifyPerson(TelvarModifyPersonRequestMessage &request, TelvarModifyPersonResponseMessage &response);
    bool delPerson(TelvarDelPersonRequestMessage &request, TelvarDelPersonResponseMessage &response);
    bool getPersonType(TelvarGetPersonTypeRequestMessage &request, TelvarGetPersonTypeResponseMessage &response);
    // The signed-in user's person types, asked without waiting: done gets
    // them with code 0, or no types and the error's code (the error's text
    // is ClientRequestError(code).text()). The ticket cancels the question
    // (ClientRequest::cancel) when a newer one replaces it.
    using PersonTypesDone = std::function<void(const std::vector<TelvarPersonType> &types, int code)>;
    static quint64 askPersonTypes(QObject *context, PersonTypesDone done);
    // Person types by type code, read on first use (daxclientpersontypes.cpp);
    // null for an unknown code. GUI thread.
    const TelvarPersonType *getPersonTypeById(int typeCode);
    // Reads the person types again and emits signalPersonTypeChanged.
    bool refreshPersonTypes();
    bool getNvrArchiveType(TelvarGetArchiveTypeRequestMessage &request, TelvarGetArchiveTypeResponseMessage &response);
    // The comparison strategies (with a library id: those that name it).
    bool getFaceCompareParam(TelvarGetFaceCompareParamRequestMessage &request,
                             TelvarGetFaceCompareParamResponseMessage &response);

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

    // The temporary library of strangers: one page of strangers and whether
    // the platform collects them (the answer's page figures are kept,
    // tempGroupPageInfo), the switch, deletions and the library's settings.
    bool getTempGroupInfo(TelvarGetTemporaryGroupInfoRequestMessage &request,
                          TelvarGetTemporaryGroupInfoResponseMessage &response);
    AlarmPageInfo tempGroupPageInfo() const { return m_tempGroupPage; }
    bool setTempGroupEnable(TelvarSetTemporaryGroupInfoRequestMessage &request,
                            TelvarSetTemporaryGroupInfoResponseMessage &response);
    bool delTempPerson(TelvarDelTemporaryGroupRequestMessage &request, TelvarDelTemporaryGroupResponseMessage &response);
    bool getTempGroupConfig(TelvarGetTemporaryGroupConfigRequestMessage &request,
                            TelvarGetTemporaryGroupConfigResponseMessage &response);
    bool setTempGroupConfig(TelvarSetTemporaryGroupConfigRequestMessage &request,
                            TelvarSetTemporaryGroupConfigResponseMessage &response);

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

    // A page deleted persons: the pages that show them search again.
    void notifyPersonsDeleted() { Q_EMIT personDeleted(); }

Q_SIGNALS:
    void signalPersonTypeChanged();
    void personDeleted();

private:
    DAXClientPersonLibManager();
    // Of the last getPersonGroupTreeNodes() (a vector may name a type
    // complete only where its members are used: the source file).
    std::vector<TelvarPersonGroup> m_groups;
    int m_pageCount = 0;
    int m_pageNum = 1;
    int m_pageSize = 10;
    int m_totalCount = 0;
    AlarmPageInfo m_tempGroupPage;
};
