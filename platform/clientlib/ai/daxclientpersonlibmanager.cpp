#include "clientlib/ai/daxclientpersonlibmanager.h"

#include "clientlib/ai/facepicturecopy.h"
#include "clientlib/ai/libcode.h"
#include "clientlib/widgets/treenode.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "message/aimessages.h"
#include "message/filemessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "util/safepath.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

QVector<NODE> nodesOf(const std::vector<TelvarArchiveGroup> &groups)
{
    QVector<NODE> nodes;
    nodes.reserve(int(groups.size()));
    for (const TelvarArchiveGroup &g : groups) {
        NODE node;
        node.id = g.get_id();
        node.uid = QString::fromStdString(g.get_code());
        node.name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
        node.type = NodeTypeLibrary;
        node.topLevel = g.get_id() == g.get_parent_id();
        node.privilege = g.get_archive_group_privilege();
        nodes.push_back(node);
    }
    return nodes;
}

} // namespace

DAXClientPersonLibManager::DAXClientPersonLibManager()
{
    m_nLastResult.setPerThread(true);
}

DAXClientPersonLibManager::~DAXClientPersonLibManager() = default;

DAXClientPersonLibManager *DAXClientPersonLibManager::instance()
{
    static DAXClientPersonLibManager *manager = new DAXClientPersonLibManager;
    return manager;
}

bool DAXClientPersonLibManager::getPersonGroupNew(TelvarGetArchiveGroupRequestMessage &request,
                                           TelvarGetArchiveGroupResponseMessage &response)
{
    return send("getPersonGroupNew", request, response);
}

QVector<NODE> DAXClientPersonLibManager::getPersonGroupTreeNodesByIdNew(int roleId, int userId, int groupType)
{
    const bool byRole = roleId > 0;
    TelvarGetArchiveGroupRequestMessage request(byRole || userId <= 0 ? telvar::kUnsetInt : userId,
                                                byRole ? roleId : telvar::kUnsetInt, groupType);
    TelvarGetArchiveGroupResponseMessage response;
    if (!getPersonGroupNew(request, response))
        return {};
    return nodesOf(response.get_groups());
}

QVector<NODE> DAXClientPersonLibManager::getLicensePlateTreeNodes()
{
    TelvarGetArchiveGroupRequestMessage request(telvar::kUnsetInt, telvar::kUnsetInt, 2);
    TelvarGetArchiveGroupResponseMessage response;
    if (!getPersonGroupNew(request, response))
        return {};
    return nodesOf(response.get_groups());
}

QVector<NODE> DAXClientPersonLibManager::libraryNodes(const std::vector<TelvarArchiveGroup> &groups)
{
    return nodesOf(groups);
}

bool DAXClientPersonLibManager::getPersonGroupList(TelvarGetPersonGroupListRequestMessage &request,
                                            TelvarGetPersonGroupListResponseMessage &response)
{
    return send("getPersonGroupList", request, response);
}

std::vector<NODE> DAXClientPersonLibManager::getPersonGroupTreeNodes()
{
    TelvarGetPersonGroupListRequestMessage request;
    TelvarGetPersonGroupListResponseMessage response;
    if (!getPersonGroupList(request, response))
        return {};
    return setPersonGroups(response.get_person_groups());
}

std::vector<NODE> DAXClientPersonLibManager::setPersonGroups(std::vector<TelvarPersonGroup> groups)
{
    std::vector<NODE> nodes;
    m_groups = std::move(groups);
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const TelvarPersonGroup &a, const TelvarPersonGroup &b) {
        return a.get_code().size() < b.get_code().size()
                || (a.get_code().size() == b.get_code().size() && a.get_code() < b.get_code());
    });
    for (TelvarPersonGroup &g : m_groups) {
        NODE node;
        node.id = g.get_id();
        node.uid = QString::fromStdString(g.get_code());
        node.name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
        node.type = NodeTypePersonGroup;
        node.topLevel = g.get_id() == g.get_parent_id();
        node.privilege = g.get_archive_group_privilege();
        node.object = &g;
        nodes.push_back(node);
    }
    return nodes;
}

std::vector<TelvarPersonGroup> DAXClientPersonLibManager::getPersonGroupList() const
{
    return m_groups;
}

TelvarPersonGroup *DAXClientPersonLibManager::getPersonGroupByID(int id)
{
    auto find = [&]() -> TelvarPersonGroup * {
        for (TelvarPersonGroup &g : m_groups) {
            if (g.get_id() == id)
                return &g;
        }
        return nullptr;
    };
    if (TelvarPersonGroup *g = find())
        return g;
    if (id == telvar::kUnsetInt)
        return nullptr;
    getPersonGroupTreeNodes();
    return find();
}

QString DAXClientPersonLibManager::getCompleteLibPath(int groupId)
{
    QStringList names;
    // Bounded by the number of groups, so a loop in the parents ends.
    TelvarPersonGroup *group = getPersonGroupByID(groupId);
    for (size_t steps = 0; group && steps <= m_groups.size(); ++steps) {
        names.prepend(AppTranslationHelper::getStringAfterTranslation(group->get_group_name()));
        if (group->get_parent_id() == group->get_id())
            break;
        group = getPersonGroupByID(group->get_parent_id());
    }
    return names.join(QLatin1Char('/'));
}

QString DAXClientPersonLibManager::organizeLibCode(int parentId, const std::vector<TelvarPersonGroup> &records)
{
    return childLibraryCode(parentId, records);
}

bool DAXClientPersonLibManager::addPersonGroup(TelvarAddPersonGroupRequestMessage &request,
                                        TelvarAddPersonGroupResponseMessage &response)
{
    return send("addPersonGroup", request, response);
}

bool DAXClientPersonLibManager::modifyPersonGroup(TelvarModifyPersonGroupRequestMessage &request,
                                           TelvarModifyPersonGroupResponseMessage &response)
{
    return send("modifyPersonGroup", request, response);
}

bool DAXClientPersonLibManager::delPersonGroup(TelvarDelPersonGroupRequestMessage &request,
                                        TelvarDelPersonGroupResponseMessage &response)
{
    return send("delPersonGroup", request, response);
}

bool DAXClientPersonLibManager::getArchive(TelvarGetArchiveRequestMessage &request, TelvarGetArchiveResponseMessage &response)
{
    const bool ok = send("getArchive", request, response);
    if (ok) {
        m_pageCount = response.get_page_count();
        m_pageNum = response.get_page_no();
        m_pageSize = response.get_page_size();
        m_totalCount = response.get_total_count();
    } else {
        m_pageCount = 0;
        m_pageNum = 1;
        m_pageSize = request.get_page_size();
        m_totalCount = 0;
    }
    return ok;
}

bool DAXClientPersonLibManager::addPerson(TelvarAddPersonRequestMessage &request, TelvarAddPersonResponseMessage &response)
{
    return send("addPerson", request, response);
}

bool DAXClientPersonLibManager::modifyPerson(TelvarModifyPersonRequestMessage &request,
                                      TelvarModifyPersonResponseMessage &response)
{
    return send("modifyPerson", request, response);
}

bool DAXClientPersonLibManager::delPerson(TelvarDelPersonRequestMessage &request, TelvarDelPersonResponseMessage &response)
{
    return send("delPerson", request, response);
}

bool DAXClientPersonLibManager::getPersonType(TelvarGetPersonTypeRequestMessage &request,
                                       TelvarGetPersonTypeResponseMessage &response)
{
    return send("getPersonType", request, response);
}

bool DAXClientPersonLibManager::getNvrArchiveType(TelvarGetArchiveTypeRequestMessage &request,
                                           TelvarGetArchiveTypeResponseMessage &response)
{
    return send("getNvrArchiveType", request, response);
}

bool DAXClientPersonLibManager::getFaceCompareParam(TelvarGetFaceCompareParamRequestMessage &request,
                                             TelvarGetFaceCompareParamResponseMessage &response)
{
    request.setCmd("get_face_compare_param");
    return send("getFaceCompareParam", request, response);
}

QString DAXClientPersonLibManager::convertToLocalRegistAbsPath(const QString &serverPath)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/registry");
    return SafePath::resolve(base, serverPath);
}

bool DAXClientPersonLibManager::copyToLocalRegistDir(const QString &source, const QString &package, QString &local,
                                              QString &remote)
{
    Q_UNUSED(package)
    TelvarFileUploadNameRequestMessage request;
    if (!facepicture::uploadNameRequest(source, request)) {
        m_nLastResult = TelvarError::InvalidParam;
        return false;
    }
    TelvarFileUploadNameResponseMessage response;
    if (!send("copyToLocalRegistDir", request, response))
        return false;
    remote = QString::fromStdString(response.get_remote_name());
    local = facepicture::copyUnderName(source, remote);
    if (local.isEmpty()) {
        m_nLastResult = TelvarError::Failed;
        return false;
    }
    return true;
}

bool DAXClientPersonLibManager::adjustedPicture(const QString &source, const QString &target)
{
    const QByteArray format = QImageReader(source).format();
    QImage image;
    if (!ImageFile::tryLoad(source, image))
        return false;
    constexpr int kMaxSide = 1024;
    if (image.width() <= kMaxSide && image.height() <= kMaxSide && source == target)
        return true;
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        image = image.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.save(target, format.isEmpty() ? nullptr : format.constData(), 90);
}

void DAXClientPersonLibManager::organizePersonNodes(std::vector<NODE> &nodes, const std::vector<TelvarArchive> &persons,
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

quint64 DAXClientPersonLibManager::askPersonTypes(QObject *context, PersonTypesDone done)
{
    TelvarGetPersonTypeRequestMessage request;
    request.set_user_id(ClientSession::getCurUserId());
    return ClientRequest::send<TelvarGetPersonTypeResponseMessage>(
            request, context, [done](TelvarGetPersonTypeResponseMessage &answer) { done(answer.get_types(), 0); },
            [done](const ClientRequestError &error) {
                qDebug() << "getPersonType fail " << error.text();
                done({}, error.code());
            });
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

QString DAXClientPersonLibManager::getPersonGroupNameByChannelID(const std::string &channelUid)
{
    const ChannelLibraries &cache = channelLibraries();
    if (cache.session != getCurClientHandle() || cache.session <= 0)
        return QString();
    return cache.names.value(QString::fromStdString(channelUid));
}

void DAXClientPersonLibManager::forgetChannelLibraries()
{
    channelLibraries().read.invalidate();
}

void DAXClientPersonLibManager::whenChannelLibrariesKnown(QObject *context, std::function<void()> ready)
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
        if (ClientSession::getCurClientHandle() == session) {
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
                            qDebug() << "DAXClientPersonLibManager::whenChannelLibrariesKnown libraries not read" << error.code();
                            take({});
                        },
                        session);
            },
            [take](const ClientRequestError &error) {
                // A user without the strategies' page sees no library names.
                qDebug() << "DAXClientPersonLibManager::whenChannelLibrariesKnown strategies not read" << error.code();
                take({});
            },
            session);
}

// ---- the temporary library of strangers ----

bool DAXClientPersonLibManager::getTempGroupInfo(TelvarGetTemporaryGroupInfoRequestMessage &request,
                                          TelvarGetTemporaryGroupInfoResponseMessage &response)
{
    if (!send("DAXClientPersonLibManager::getTempGroupInfo", request, response))
        return false;
    m_tempGroupPage = AlarmPageInfo::of(response);
    return true;
}

bool DAXClientPersonLibManager::setTempGroupEnable(TelvarSetTemporaryGroupInfoRequestMessage &request,
                                            TelvarSetTemporaryGroupInfoResponseMessage &response)
{
    return send("DAXClientPersonLibManager::setTempGroupEnable", request, response);
}

bool DAXClientPersonLibManager::delTempPerson(TelvarDelTemporaryGroupRequestMessage &request,
                                       TelvarDelTemporaryGroupResponseMessage &response)
{
    return send("DAXClientPersonLibManager::delTempPerson", request, response);
}

bool DAXClientPersonLibManager::getTempGroupConfig(TelvarGetTemporaryGroupConfigRequestMessage &request,
                                            TelvarGetTemporaryGroupConfigResponseMessage &response)
{
    return send("DAXClientPersonLibManager::getTempGroupConfig", request, response);
}

bool DAXClientPersonLibManager::setTempGroupConfig(TelvarSetTemporaryGroupConfigRequestMessage &request,
                                            TelvarSetTemporaryGroupConfigResponseMessage &response)
{
    return send("DAXClientPersonLibManager::setTempGroupConfig", request, response);
}

#include "moc_daxclientpersonlibmanager.cpp"
