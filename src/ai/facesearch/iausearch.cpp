#include "ai/facesearch/iausearch.h"
#include "ai/facesearch/facesearchrequest.h"

#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "message/filemessages.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

namespace {
int g_timeoutMs = 20000;
} // namespace

int IAUSearch::timeoutMs()
{
    return g_timeoutMs;
}

void IAUSearch::setTimeoutMs(int ms)
{
    g_timeoutMs = ms;
}

IAUSearch::IAUSearch(const std::string &iauUid, long handle, std::vector<std::string> channelUids, QObject *parent)
    : QObject(parent), m_uid(iauUid), m_handle(handle), m_channels(std::move(channelUids)), m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        qWarning().noquote() << "IAUSearch: no end from" << uid() << "in time";
        finish(Failed, QStringLiteral("TK_TimeOut"));
    });
    connect(DAXClientSnapManager::instance(), &DAXClientSnapManager::signalSearchSnapFaceNotice, this,
            &IAUSearch::onNotice);
}

IAUSearch::~IAUSearch()
{
    if (!m_local.isEmpty())
        QFile::remove(m_local);
}

void IAUSearch::start(const QString &picturePath, const TelvarSearchSnapFaceRequestMessage &request)
{
    m_picture = picturePath;
    m_request = request;
    if (m_handle <= 0) {
        finish(Failed, QStringLiteral("TK_ConnectIAUFaile!"));
        return;
    }
    if (picturePath.isEmpty() || !QFileInfo(picturePath).isFile()) {
        finish(Failed, QStringLiteral("TK_UploadFailed"));
        return;
    }
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            sampleUploadName(picturePath), this, [this](TelvarFileUploadNameResponseMessage &answer) { upload(answer.get_remote_name()); },
            [this](const ClientRequestError &error) {
                finish(Failed, QStringLiteral("TK_UploadFailed"), error.text());
            });
}

void IAUSearch::upload(const std::string &remote)
{
    if (m_state != Running)
        return;
    m_remote = remote;
    // The sample's copy lives in the snapshot cache under the server's name
    // for it; a name leading out of the cache gives no path.
    const QString local = SnapCache::localPath(QString::fromStdString(remote));
    if (local.isEmpty()) {
        finish(Failed, QStringLiteral("TK_UploadFailed"));
        return;
    }
    QFile::remove(local);
    if (!QFile::copy(m_picture, local)) {
        qWarning().noquote() << "IAUSearch: the sample could not be copied for" << uid();
        finish(Failed, QStringLiteral("TK_UploadFailed"));
        return;
    }
    m_local = local;
    FileRequest::upload(
            FileTask::file(local, QString::fromStdString(remote), int(m_handle)), this, [this] { uploaded(true, 0); },
            [this](const FileRequestError &error) { uploaded(false, error.code()); });
}

void IAUSearch::uploaded(bool ok, int code)
{
    if (m_state != Running)
        return;
    if (!ok) {
        qWarning().noquote() << "IAUSearch: upload to" << uid() << "failed:" << code;
        finish(Failed, QStringLiteral("TK_UploadFailed"));
        return;
    }
    m_timeout->start(g_timeoutMs);
    search();
}

void IAUSearch::search()
{
    TelvarSearchSnapFaceRequestMessage req = m_request;
    req.channel_uids = m_channels;
    req.iau_uid = m_uid;
    req.face_url = m_remote;
    ClientRequest::send<TelvarSearchSnapFaceResponseMessage>(
            req, this,
            [this](TelvarSearchSnapFaceResponseMessage &answer) {
                if (m_state != Running)
                    return;
                m_answered = true;
                m_searchId = answer.get_search_id();
                if (answer.get_total_count() <= 0) {
                    finish(Ended, QString());
                    return;
                }
                std::vector<TelvarSearchSnapFaceNotifyMessage> early;
                early.swap(m_early);
                for (const TelvarSearchSnapFaceNotifyMessage &notice : early)
                    onNotice(notice);
            },
            [this](const ClientRequestError &error) {
                qWarning().noquote() << "IAUSearch: search on" << uid() << "failed:" << error.code();
                finish(Failed, QStringLiteral("TK_GetFailed"), error.text());
            },
            int(m_handle));
}

void IAUSearch::onNotice(const TelvarSearchSnapFaceNotifyMessage &notice)
{
    if (m_state != Running || notice.get_iau_uid() != m_uid)
        return;
    if (!m_answered) {
        // The batches of this search may come before its answer is read;
        // those of an earlier search are told apart once the id is known.
        m_early.push_back(notice);
        return;
    }
    if (notice.get_search_id() != m_searchId)
        return;
    m_received += int(notice.get_faces().size());
    if (!notice.get_faces().empty())
        Q_EMIT hitsReceived(notice.get_faces());
    if (notice.get_end() != 0) {
        m_total = notice.get_total();
        finish(Ended, QString());
    }
}

void IAUSearch::stop()
{
    if (m_state != Running)
        return;
    TelvarStopSearchSnapFaceRequestMessage request;
    request.iau_uid = m_uid;
    // The answer changes nothing: this part has ended for the page.
    ClientRequest::sendRaw(request, this, [](int, TelvarResponseMessage *) {}, int(m_handle > 0 ? m_handle : 0));
    finish(Ended, QString());
}

void IAUSearch::finish(State state, const QString &tipKey, const QString &detail)
{
    if (m_state != Running)
        return;
    m_state = state;
    m_timeout->stop();
    m_early.clear();
    Q_EMIT finished(int(state), tipKey, detail);
}
