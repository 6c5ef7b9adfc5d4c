#include "ai/panel/daxpanelfacelibmanager.h"

#include "message/aisyncmessages.h"

#include <QtCore/QDebug>

DAXPanelFaceLibManager::DAXPanelFaceLibManager() = default;

DAXPanelFaceLibManager *DAXPanelFaceLibManager::instance()
{
    static DAXPanelFaceLibManager *manager = new DAXPanelFaceLibManager;
    return manager;
}

ClientRequest::Ticket DAXPanelFaceLibManager::viewFailedReason(
        const TelvarGetDeviceArchiveSyncFailArchiveRequestMessage &request, QObject *context,
        Answered<TelvarGetDeviceArchiveSyncFailArchiveResponseMessage> answered, Failed failed)
{
    return send(request, context, std::move(answered), std::move(failed), true);
}

void DAXPanelFaceLibManager::keepPage(int pageNo, int pageCount, int pageSize, int totalCount)
{
    // As the answer served the page: a pager that counted another size
    // would skip or repeat rows.
    m_page = PageInfo{pageNo, pageCount, pageSize, totalCount, 0, 0};
}

void DAXPanelFaceLibManager::noteFailure(const ClientRequestError &error, const QString &request, bool resetPage)
{
    m_nLastResult = error.code();
    if (resetPage)
        m_page = PageInfo{1, 1, 50, 0, 0, 0};
    qDebug().noquote() << request << "failed! " << error.text();
}
