#include "common/asyncrequestbatch.h"

#include "clientlib/core/cudaxclientmanager.h"
#include "message/telvarmessage.h"
#include "sdk/daxasyncmessagerecvevent.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>
#include <QtCore/QTimer>

AsyncRequestBatch::AsyncRequestBatch(CuDAXClientManager *manager, int count, MakeRequest makeRequest,
                                     QObject *parent)
    : QObject(parent), m_manager(manager), m_count(qMax(0, count)), m_makeRequest(std::move(makeRequest))
{
}

AsyncRequestBatch::~AsyncRequestBatch() = default;

void AsyncRequestBatch::start()
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_started)
        return;
    m_started = true;
    // From the event loop: no signal is ever emitted inside start(), even
    // when nothing can be sent.
    QTimer::singleShot(0, this, &AsyncRequestBatch::sendNext);
}

void AsyncRequestBatch::sendNext()
{
    // A request that cannot go out fails its item at once; the loop (not
    // recursion) carries on with the next one.
    while (m_next < m_count && m_pendingHandle == 0) {
        const int index = m_next++;
        const std::unique_ptr<TelvarRequestMessage> request = m_makeRequest(index);
        const int handle = request ? m_manager->sendAsyncMessage(*request, this) : -1;
        if (handle > 0) {
            m_pendingHandle = handle;
            m_pendingIndex = index;
            return;
        }
        qWarning().noquote() << "AsyncRequestBatch: item" << index << "not sent:" << handle;
        itemAnswered(index, handle, nullptr);
    }
    finishWhenDone();
}

void AsyncRequestBatch::sendFollowUp(CuDAXClientManager *manager, const TelvarRequestMessage &request)
{
    const int handle = manager->sendAsyncMessage(request, this);
    if (handle > 0)
        m_followUps.insert(handle);
    else
        qWarning().noquote() << "AsyncRequestBatch: follow-up" << request.getClassName() << "not sent:" << handle;
}

bool AsyncRequestBatch::event(QEvent *event)
{
    if (event->type() != DAXAsyncMessageRecvEvent::EventType)
        return QObject::event(event);
    auto *answer = static_cast<DAXAsyncMessageRecvEvent *>(event);
    const int handle = answer->getHandle();
    if (m_followUps.remove(handle)) {
        if (answer->getCode() != 0)
            qWarning().noquote() << "AsyncRequestBatch: a follow-up failed:" << answer->getCode();
        finishWhenDone();
        return true;
    }
    if (handle != m_pendingHandle || m_pendingHandle == 0)
        return true; // not ours
    m_pendingHandle = 0;
    itemAnswered(m_pendingIndex, answer->getCode(), answer->getResponse());
    sendNext();
    return true;
}

void AsyncRequestBatch::itemAnswered(int index, int code, TelvarResponseMessage *response)
{
    if (code == 0)
        ++m_successes;
    else
        ++m_failures;
    if (m_onAnswer)
        m_onAnswer(index, code, response);
    Q_EMIT progress(m_count, m_failures, m_successes);
}

void AsyncRequestBatch::finishWhenDone()
{
    if (m_finished || m_pendingHandle != 0 || m_next < m_count || !m_followUps.isEmpty())
        return;
    m_finished = true;
    Q_EMIT finished(m_failures, m_successes);
}
