#include "ai/persons/facecarddownloads.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/transfer/filetransthread.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

FaceCardDownloads::FaceCardDownloads(QObject *parent) : QObject(parent) {}

QString FaceCardDownloads::placeholder()
{
    return QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
}

void FaceCardDownloads::fetch(const QString &remote, Done done)
{
    const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(remote);
    if (local.isEmpty()) {
        // A path that would lead out of the picture cache is not fetched.
        done(placeholder());
        return;
    }
    QDir().mkpath(QFileInfo(local).absolutePath());
    const quintptr key = ++m_next;
    m_pending.insert(key, {local, std::move(done)});
    QList<TransFile> files{TransFile{local, remote}};
    TransFileTask task;
    task.setTaskInfo(ClientSession::getCurClientHandle(), files, TransDownload, this,
                     reinterpret_cast<void *>(key), 0);
    // A refused task still ends its file once, as a failure.
    FileTransThread::instance()->addTransTask(task);
}

bool FaceCardDownloads::event(QEvent *event)
{
    if (event->type() != FileTransStateEvent::EventType)
        return QObject::event(event);
    const auto *state = dynamic_cast<FileTransStateEvent *>(event);
    if (!state || !state->isEnded())
        return true;
    const auto it = m_pending.find(reinterpret_cast<quintptr>(state->getUserData()));
    if (it == m_pending.end())
        return true;
    const Pending pending = it.value();
    m_pending.erase(it);
    pending.done(state->isSuccess() ? pending.local : placeholder());
    return true;
}
