#include "ai/panel/daxpanelfacelibmanager.h"

#include "message/aisyncmessages.h"

#include <QtCore/QDebug>

#include <type_traits>

namespace {
template <class R, class = void>
struct HasPage : std::false_type
{
};
template <class R>
struct HasPage<R, std::void_t<decltype(std::declval<R>().get_page_count())>> : std::true_type
{
};
} // namespace

DAXPanelFaceLibManager::DAXPanelFaceLibManager() = default;

DAXPanelFaceLibManager *DAXPanelFaceLibManager::instance()
{
    static DAXPanelFaceLibManager *manager = new DAXPanelFaceLibManager;
    return manager;
}

template <class Response>
ClientRequest::Ticket DAXPanelFaceLibManager::ask(const char *method, const TelvarRequestMessage &request,
                                                  QObject *context, Answered<Response> answered, Failed failed,
                                                  bool paged, bool resetOnFailure)
{
    return ClientRequest::send<Response>(
            request, context,
            [this, paged, answered = std::move(answered)](Response &answer) {
                m_nLastResult = 0;
                if constexpr (HasPage<Response>::value) {
                    if (paged) {
                        // As the answer served the page: a pager that counted
                        // another size would skip or repeat rows.
                        m_page.curPage = answer.get_page_no();
                        m_page.totalPage = answer.get_page_count();
                        m_page.pageSize = answer.get_page_size();
                        m_page.totalCount = answer.get_total_count();
                        m_page.otherA = 0;
                        m_page.otherB = 0;
                    }
                }
                if (answered)
                    answered(answer);
            },
            [this, method, resetOnFailure, failed = std::move(failed)](const ClientRequestError &error) {
                m_nLastResult = error.code();
                if (resetOnFailure)
                    m_page = PageInfo{1, 1, 50, 0, 0, 0};
                qDebug().noquote() << method << "failed! " << error.text();
                if (failed)
                    failed(error);
            });
}

ClientRequest::Ticket DAXPanelFaceLibManager::getNvrPersonInfo(
        const TelvarGetFacePanelArchivesRequestMessage &request, QObject *context,
        Answered<TelvarGetFacePanelArchivesResponseMessage> answered, Failed failed)
{
    return ask("getNvrPersonInfo", request, context, std::move(answered), std::move(failed), true);
}

ClientRequest::Ticket DAXPanelFaceLibManager::cleanPanelPersonInfo(
        const TelvarSetFacePanelResetFaceArchivesRequestMessage &request, QObject *context,
        Answered<TelvarSetFacePanelResetFaceArchivesResponseMessage> answered, Failed failed)
{
    return ask("cleanPanelPersonInfo", request, context, std::move(answered), std::move(failed), false);
}

ClientRequest::Ticket DAXPanelFaceLibManager::addPanelLibSyncPolicy(
        const TelvarAddDeviceArchiveSyncStrategyRequestMessage &request, QObject *context,
        Answered<TelvarAddDeviceArchiveSyncStrategyResponseMessage> answered, Failed failed)
{
    return ask("addPanelLibSyncPolicy", request, context, std::move(answered), std::move(failed), false);
}

ClientRequest::Ticket DAXPanelFaceLibManager::modifyPanelLibSyncPolicy(
        const TelvarSetDeviceArchiveSyncStrategyRequestMessage &request, QObject *context,
        Answered<TelvarSetDeviceArchiveSyncStrategyResponseMessage> answered, Failed failed)
{
    return ask("modifyPanelLibSyncPolicy", request, context, std::move(answered), std::move(failed), false);
}

ClientRequest::Ticket DAXPanelFaceLibManager::deletePanelLibSyncPolicy(
        const TelvarDelDeviceArchiveSyncStrategyRequestMessage &request, QObject *context,
        Answered<TelvarDelDeviceArchiveSyncStrategyResponseMessage> answered, Failed failed)
{
    return ask("deletePanelLibSyncPolicy", request, context, std::move(answered), std::move(failed), false);
}

ClientRequest::Ticket DAXPanelFaceLibManager::getPanelLibSyncPolicy(
        const TelvarGetDeviceArchiveSyncStrategyRequestMessage &request, QObject *context,
        Answered<TelvarGetDeviceArchiveSyncStrategyResponseMessage> answered, Failed failed)
{
    return ask("getPanelLibSyncPolicy", request, context, std::move(answered), std::move(failed), false);
}

ClientRequest::Ticket DAXPanelFaceLibManager::getPanelLibSyncPolicyID(
        const TelvarGetDeviceArchiveSyncStrategyIDRequestMessage &request, QObject *context,
        Answered<TelvarGetDeviceArchiveSyncStrategyIDResponseMessage> answered, Failed failed)
{
    return ask("getPanelLibSyncPolicyID", request, context, std::move(answered), std::move(failed), true);
}

ClientRequest::Ticket DAXPanelFaceLibManager::getPanelLibSyncInfo(
        const TelvarGetDeviceArchiveSyncInfoRequestMessage &request, QObject *context,
        Answered<TelvarGetDeviceArchiveSyncInfoResponseMessage> answered, Failed failed)
{
    return ask("getPanelLibSyncInfo", request, context, std::move(answered), std::move(failed), true);
}

ClientRequest::Ticket DAXPanelFaceLibManager::modifyPanelLibSyncInfo(
        const TelvarSetDeviceArchiveSyncInfoRequestMessage &request, QObject *context,
        Answered<TelvarSetDeviceArchiveSyncInfoResponseMessage> answered, Failed failed)
{
    return ask("modifyPanelLibSyncInfo", request, context, std::move(answered), std::move(failed), false);
}

ClientRequest::Ticket DAXPanelFaceLibManager::viewFailedReason(
        const TelvarGetDeviceArchiveSyncFailArchiveRequestMessage &request, QObject *context,
        Answered<TelvarGetDeviceArchiveSyncFailArchiveResponseMessage> answered, Failed failed)
{
    return ask("viewFailedReason", request, context, std::move(answered), std::move(failed), true, true);
}
