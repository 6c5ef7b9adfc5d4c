#include "ai/persons/facecarddownloads.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/filerequest.h"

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
    FileRequest::download(
            FileTask::file(local, remote), this, [local, done] { done(local); },
            [done](const FileRequestError &) { done(placeholder()); });
}

void FaceCardDownloads::forget()
{
    FileRequest::cancelAll(this);
}

bool FaceCardDownloads::isEmpty() const
{
    return FileRequest::pendingCount(this) == 0;
}
