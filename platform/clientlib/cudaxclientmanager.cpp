#include "clientlib/cudaxclientmanager.h"

#include "clientlib/daxclient.h"
#include "clientlib/daxerrorcodetranslator.h"
#include "message/telvarerrorcode.h"
#include "message/telvarmessage.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

CuDAXClientManager::CuDAXClientManager(QObject *parent) : QObject(parent) {}

int CuDAXClientManager::getCurClientHandle() const
{
    return DaxClient::instance()->getCurClientHandle();
}

int CuDAXClientManager::getCurUserId() const
{
    return DaxClient::instance()->getCurUserId();
}

QString CuDAXClientManager::getLastErrorString() const
{
    return DAXErrorCodeTranslator::translate(m_nLastResult);
}

int CuDAXClientManager::sendAsyncMessage(const TelvarRequestMessage &request, QObject *receiver, int)
{
    const int handle = DAX_SendReqAsync(getCurClientHandle(), request, receiver);
    if (handle < 0)
        m_nLastResult = handle;
    return handle;
}

bool CuDAXClientManager::send(const char *operation, const TelvarRequestMessage &request,
                              TelvarResponseMessage &response)
{
    m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response);
    if (m_nLastResult != 0)
        qWarning().noquote() << operation << "failed:" << m_nLastResult;
    return m_nLastResult == 0;
}
