/*
 * Sends the terminal requests and passes the terminals' notices on. The four archive calls first
 * go through terminalKind, while the picture and history calls send the caller's request as it is;
 * all of them hand context and done on to sendTyped. Notices come the other way: the constructor
 * registers a handler for each of two kinds with the client's notice router, and the handlers emit
 * the signals that pages connect to.
 */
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

// Every archive request here asks for archive kind 3.
template<class Req>
Req terminalKind(const Req &request)
{
    // The caller's request is const and stays untouched; whatever kind it carried is overwritten
    // in the copy. A new archive call has to pass through here as well, or it goes out with the
    // caller's kind.
    Req sent = request;
    sent.nvr_kind = archivekind::Terminal;
    return sent;
}

} // namespace

DAXClientAccessTerminalManager::DAXClientAccessTerminalManager()
{
    // A queued connection has to copy the signals' arguments, and Qt knows the types by name.
    // These strings must therefore match the alias names spelled in the signals' signatures.
    qRegisterMetaType<ST_MSGNvrUploadNotifyInfoList>("ST_MSGNvrUploadNotifyInfoList");
    qRegisterMetaType<TelvarCompareNotifyMessageList>("TelvarCompareNotifyMessageList");
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    NoticeRouter &router = DaxClient::instance()->noticeRouter();
    // A notice's whole list goes out in one signal, so a slot has to loop over it. The handler
    // captures this, which stays valid because instance() never deletes the manager.
    router.on<TelvarEntranceGuardCompareNotifyMessage>(this, [this](const TelvarEntranceGuardCompareNotifyMessage &n) {
        Q_EMIT signalEntranceGuardCompareNotifyReceived(n.get_notices());
    });
    router.on<TelvarNvrArchivesUploadingNotifyMessage>(this, [this](const TelvarNvrArchivesUploadingNotifyMessage &n) {
        Q_EMIT signalNvrArchivesUploadingNotifyMessage(n.get_type(), n.get_infos());
    });
}

DAXClientAccessTerminalManager *DAXClientAccessTerminalManager::instance()
{
    // Created on the first call and never deleted; that first call is also what registers the
    // notice handlers.
    static DAXClientAccessTerminalManager *manager = new DAXClientAccessTerminalManager;
    return manager;
}

void DAXClientAccessTerminalManager::getArchive(const TelvarGetArchiveRequestMessage &request, QObject *context,
                                                Done<TelvarGetArchiveResponseMessage> done)
{
    // The response type has to be named, since nothing in the request's type tells it. The same
    // holds for the calls below.
    sendTyped<TelvarGetArchiveResponseMessage>(
            "getArchive", "getArchive", terminalKind(request), context, std::move(done));
}

void DAXClientAccessTerminalManager::addArchive(const TelvarAddArchiveRequestMessage &request, QObject *context,
                                                Done<TelvarAddArchiveResponseMessage> done)
{
    sendTyped<TelvarAddArchiveResponseMessage>(
            "addArchive", "addArchive", terminalKind(request), context, std::move(done));
}

void DAXClientAccessTerminalManager::addArchiveList(const TelvarAddArchivesRequestMessage &request, QObject *context,
                                                    Done<TelvarAddArchivesResponseMessage> done)
{
    sendTyped<TelvarAddArchivesResponseMessage>(
            "addArchiveList", "addArchiveList", terminalKind(request), context, std::move(done));
}

void DAXClientAccessTerminalManager::deleteArchive(const TelvarDelArchiveRequestMessage &request, QObject *context,
                                                   Done<TelvarDelArchiveResponseMessage> done)
{
    sendTyped<TelvarDelArchiveResponseMessage>(
            "deleteArchive", "deleteArchive", terminalKind(request), context, std::move(done));
}

void DAXClientAccessTerminalManager::getHKFaceCardImageUrl(const TelvarGetHKFaceCardImageUrlRequestMessage &request,
                                                           QObject *context,
                                                           Done<TelvarGetHKFaceCardImageUrlResponseMessage> done)
{
    // No terminalKind here: this request goes out exactly as the caller filled it.
    sendTyped<TelvarGetHKFaceCardImageUrlResponseMessage>(
            "getHKFaceCardImageUrl", "getHKFaceCardImageUrl", request, context, std::move(done));
}

void DAXClientAccessTerminalManager::getEntranceGuardHistoryRecord(
        const TelvarGetDeviceHistoryAlarmsRequestMessage &request, QObject *context,
        Done<TelvarGetDeviceHistoryAlarmsResponseMessage> done)
{
    sendTyped<TelvarGetDeviceHistoryAlarmsResponseMessage>(
            "getEntranceGuardHistoryRecord", "getEntranceGuardHistoryRecord", request, context, std::move(done));
}

#include "moc_daxclientaccessterminalmanager.cpp"
