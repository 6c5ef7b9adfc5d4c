/*
 * Sends a row of requests one at a time and counts how they end. sendNext() sends an item and
 * returns; the answer's callback counts it through itemAnswered() and calls sendNext() again, so
 * the answers drive the batch. When no item is left, finishWhenDone() emits finished(), or leaves
 * that to the last follow-up's answer.
 */
#include "common/asyncrequestbatch.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientmanager.h"
#include "message/telvarmessage.h"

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

// With a count of 0 the loop is skipped and finished(0, 0) follows directly.
void AsyncRequestBatch::sendNext()
{
    // An item without a request fails at once; the loop (not recursion)
    // carries on with the next one.
    while (m_next < m_count && !m_itemOnWire) {
        const int index = m_next++;
        const std::unique_ptr<TelvarRequestMessage> request = m_makeRequest(index);
        if (!request) {
            qWarning().noquote() << "AsyncRequestBatch: item" << index << "has no request";
            itemAnswered(index, -1, nullptr);
            continue;
        }
        m_itemOnWire = true;
        // A request that cannot go out (no connection) is answered with the
        // send's code, later.
        ClientRequest::sendRaw(
                *request, this,
                [this, index](int code, TelvarResponseMessage *response) {
                    // Cleared before sendNext(), whose loop would otherwise not run and the batch
                    // would stall.
                    m_itemOnWire = false;
                    if (code < 0 && !response)
                        qWarning().noquote() << "AsyncRequestBatch: item" << index << "not answered:" << code;
                    // Before sendNext(), so that follow-ups sent by the answer handler are already
                    // counted when the last item reaches finishWhenDone().
                    itemAnswered(index, code, response);
                    sendNext();
                },
                m_manager->getCurClientHandle());
        return;
    }
    finishWhenDone();
}

void AsyncRequestBatch::sendFollowUp(CuDAXClientManager *manager, const TelvarRequestMessage &request)
{
    ++m_followUps;
    // Copied for the log line, because the caller's request may be gone when the answer comes.
    const QString name = request.getClassName();
    ClientRequest::sendRaw(
            request, this,
            [this, name](int code, TelvarResponseMessage *) {
                --m_followUps;
                if (code != 0)
                    qWarning().noquote() << "AsyncRequestBatch: follow-up" << name << "failed:" << code;
                finishWhenDone();
            },
            manager->getCurClientHandle());
}

void AsyncRequestBatch::itemAnswered(int index, int code, TelvarResponseMessage *response)
{
    // Any code but 0 is a failure, positive ones too: answers 0, -1 and 5 of three items end in
    // progress(3, 2, 1).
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
    if (m_finished || m_itemOnWire || m_next < m_count || m_followUps > 0)
        return;
    // Set before the signal, so isRunning() is already false in the slots and a later call cannot
    // emit again.
    m_finished = true;
    Q_EMIT finished(m_failures, m_successes);
}
