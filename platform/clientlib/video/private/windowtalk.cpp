#include "clientlib/video/private/windowtalk_p.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/video/private/talksession_p.h"
#include "clientlib/video/videosubwin.h"

#include <QtCore/QDebug>
#include <QtWidgets/QWidget>

WindowTalk::WindowTalk(QWidget *owner, Callbacks callbacks) : m_owner(owner), m_callbacks(std::move(callbacks))
{
}

WindowTalk::~WindowTalk()
{
    release();
}

void WindowTalk::release()
{
    delete m_session;
    m_session = nullptr;
}

void WindowTalk::end(bool report)
{
    if (m_session) {
        m_session->stop();
        m_session->deleteLater();
        m_session = nullptr;
    }
    const bool was = m_talking;
    m_talking = false;
    if (report && was)
        m_callbacks.changed(false);
}

QString WindowTalk::refusal(int code) const
{
    if (code == VideoSubWin::ErrNoMicrophone)
        return AppLanguageTr::translate("TK_TalkNoMicrophone");
    if (code == VideoSubWin::ErrTalk)
        return AppLanguageTr::translate("TK_TalkFailed");
    return AppLanguageTr::translate("TK_TalkRefused") + QStringLiteral(": ")
            + DAXErrorCodeTranslator::translate(code) + QStringLiteral(" (%1)").arg(code);
}

void WindowTalk::request(bool on, int channelId, bool live, const QString &logName)
{
    if (!on) {
        end(false);
        m_callbacks.changed(false);
        return;
    }
    if (m_session) {
        if (m_talking)
            m_callbacks.changed(true);
        return; // opening: its answer reports
    }
    // Talk goes with the live picture of a channel.
    if (channelId <= 0 || !live) {
        m_callbacks.tip(AppLanguageTr::translate("TK_TalkNeedsLive"), 2);
        m_callbacks.changed(false);
        return;
    }
    TalkSession::Callbacks callbacks;
    callbacks.opened = [this, logName, channelId](bool ok, int code) {
        m_talking = ok;
        if (!ok) {
            qWarning().noquote() << logName << "channel" << channelId << "talk refused, code" << code;
            m_callbacks.tip(refusal(code), 3);
            if (m_session) {
                m_session->deleteLater();
                m_session = nullptr;
            }
        }
        m_callbacks.changed(ok);
    };
    callbacks.ended = [this] {
        end(true);
        m_callbacks.tip(AppLanguageTr::translate("TK_TalkEnded"), 2);
    };
    m_session = new TalkSession(callbacks, m_owner);
    m_session->start(channelId);
}

quint64 WindowTalk::framesReceived() const
{
    return m_session ? m_session->framesReceived() : 0;
}

quint64 WindowTalk::framesSent() const
{
    return m_session ? m_session->framesSent() : 0;
}
