#include "clientlib/core/resendingrequest.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>

ResendingRequest::ResendingRequest(QObject *context, const Options &options)
    : QObject(context), m_options(options), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { m_ticket = m_send(this); });
}

void ResendingRequest::start()
{
    m_ticket = m_send(this);
}

void ResendingRequest::answer(int code, TelvarResponseMessage *response)
{
    m_ticket = 0;
    if (!m_running)
        return;
    if (code != m_options.busyCode) {
        finish(code, response);
        return;
    }
    if (m_resends >= m_options.maxResends) {
        qWarning() << "ResendingRequest: still" << code << "after" << m_resends << "re-sends; given up";
        finish(code, nullptr);
        return;
    }
    ++m_resends;
    m_prepare(response);
    m_timer->start(std::max(0, m_options.intervalMs));
}

void ResendingRequest::finish(int code, TelvarResponseMessage *response)
{
    m_running = false;
    // The callback may delete the context (and this with it): nothing of
    // this object is used after it.
    const auto done = std::move(m_done);
    deleteLater();
    done(code, response);
}

void ResendingRequest::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    m_timer->stop();
    if (m_ticket)
        ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    deleteLater();
}
