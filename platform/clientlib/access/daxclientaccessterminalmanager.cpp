#include "clientlib/access/daxclientaccessterminalmanager.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/accessterminalmessages.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaType>

namespace {

// Sends request under its command with archive kind 3 where the class has
// one, and hands done the typed answer (an empty one on failure).
template<class Resp, class Req>
void sendTyped(CuDAXClientLastResult &last, const char *operation, Req sent, QObject *context,
               std::function<void(int, const Resp &)> done)
{
    sent.setCmd(operation);
    ClientRequest::sendRaw(sent, context, [&last, operation, done](int code, TelvarResponseMessage *response) {
        auto *typed = code == 0 ? dynamic_cast<Resp *>(response) : nullptr;
        if (code == 0 && !typed)
            code = ClientRequest::kWrongAnswer;
        last = code;
        if (code != 0)
            qWarning().nospace() << "DAXClientAccessTerminalManager::" << operation << " failed, nRet = " << code;
        if (done)
            done(code, typed ? *typed : Resp());
    });
}

template<class Req>
Req terminalKind(const Req &request)
{
    Req sent = request;
    sent.nvr_kind = archivekind::Terminal;
    return sent;
}

} // namespace

DAXClientAccessTerminalManager::DAXClientAccessTerminalManager()
{
    qRegisterMetaType<ST_MSGNvrUploadNotifyInfoList>("ST_MSGNvrUploadNotifyInfoList");
    qRegisterMetaType<TelvarCompareNotifyMessageList>("TelvarCompareNotifyMessageList");
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    NoticeRouter &router = DaxClient::instance()->noticeRouter();
    router.on<TelvarEntranceGuardCompareNotifyMessage>(this, [this](const TelvarEntranceGuardCompareNotifyMessage &n) {
        Q_EMIT signalEntranceGuardCompareNotifyReceived(n.get_notices());
    });
    router.on<TelvarNvrArchivesUploadingNotifyMessage>(this, [this](const TelvarNvrArchivesUploadingNotifyMessage &n) {
        Q_EMIT signalNvrArchivesUploadingNotifyMessage(n.get_type(), n.get_infos());
    });
}

DAXClientAccessTerminalManager *DAXClientAccessTerminalManager::instance()
{
    static DAXClientAccessTerminalManager *manager = new DAXClientAccessTerminalManager;
    return manager;
}

void DAXClientAccessTerminalManager::getArchive(const TelvarGetArchiveRequestMessage &request, QObject *context,
                                                Done<TelvarGetArchiveResponseMessage> done)
{
    sendTyped<TelvarGetArchiveResponseMessage>(m_nLastResult, "getArchive", terminalKind(request), context,
                                               std::move(done));
}

void DAXClientAccessTerminalManager::addArchive(const TelvarAddArchiveRequestMessage &request, QObject *context,
                                                Done<TelvarAddArchiveResponseMessage> done)
{
    sendTyped<TelvarAddArchiveResponseMessage>(m_nLastResult, "addArchive", terminalKind(request), context,
                                               std::move(done));
}

void DAXClientAccessTerminalManager::addArchiveList(const TelvarAddArchivesRequestMessage &request, QObject *context,
                                                    Done<TelvarAddArchivesResponseMessage> done)
{
    sendTyped<TelvarAddArchivesResponseMessage>(m_nLastResult, "addArchiveList", terminalKind(request), context,
                                                std::move(done));
}

void DAXClientAccessTerminalManager::deleteArchive(const TelvarDelArchiveRequestMessage &request, QObject *context,
                                                   Done<TelvarDelArchiveResponseMessage> done)
{
    sendTyped<TelvarDelArchiveResponseMessage>(m_nLastResult, "deleteArchive", terminalKind(request), context,
                                               std::move(done));
}

void DAXClientAccessTerminalManager::getHKFaceCardImageUrl(const TelvarGetHKFaceCardImageUrlRequestMessage &request,
                                                           QObject *context,
                                                           Done<TelvarGetHKFaceCardImageUrlResponseMessage> done)
{
    sendTyped<TelvarGetHKFaceCardImageUrlResponseMessage>(m_nLastResult, "getHKFaceCardImageUrl", request, context,
                                                          std::move(done));
}

void DAXClientAccessTerminalManager::getEntranceGuardHistoryRecord(
        const TelvarGetDeviceHistoryAlarmsRequestMessage &request, QObject *context,
        Done<TelvarGetDeviceHistoryAlarmsResponseMessage> done)
{
    sendTyped<TelvarGetDeviceHistoryAlarmsResponseMessage>(m_nLastResult, "getEntranceGuardHistoryRecord", request,
                                                           context, std::move(done));
}

#include "moc_daxclientaccessterminalmanager.cpp"
