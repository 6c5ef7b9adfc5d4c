#include "clientlib/core/cudaxclientmanager.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "message/telvarerrorcode.h"
#include "message/telvarmessage.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

#include <unordered_map>

namespace {
std::unordered_map<const CuDAXClientLastResult *, int> &threadResults()
{
    thread_local std::unordered_map<const CuDAXClientLastResult *, int> results;
    return results;
}
} // namespace

CuDAXClientLastResult &CuDAXClientLastResult::operator=(int value)
{
    if (m_perThread)
        threadResults()[this] = value;
    else
        m_shared = value;
    return *this;
}

int CuDAXClientLastResult::load() const
{
    if (!m_perThread)
        return m_shared.load();
    const auto &results = threadResults();
    const auto it = results.find(this);
    return it == results.end() ? 0 : it->second;
}

CuDAXClientManager::CuDAXClientManager(QObject *parent) : QObject(parent) {}

int CuDAXClientManager::getCurClientHandle() const
{
    return ClientSession::getCurClientHandle();
}

int CuDAXClientManager::getCurUserId() const
{
    return ClientSession::getCurUserId();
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

int CuDAXClientManager::noteAnswer(const char *operation, int code, bool expected)
{
    if (code == 0 && !expected)
        code = ClientRequest::kWrongAnswer;
    m_nLastResult = code;
    if (code != 0)
        qWarning().nospace() << metaObject()->className() << "::" << operation << " failed, nRet = " << code;
    return code;
}
