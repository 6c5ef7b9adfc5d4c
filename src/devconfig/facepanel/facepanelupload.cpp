#include "devconfig/facepanel/facepanelupload.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/filemessages.h"

#include <QtCore/QRegularExpression>

namespace {

const QString kFolder = QStringLiteral("face-panel");
constexpr int kMaxName = 64;
// Seconds one file may take: a certificate or scene file is at most a few
// hundred kilobytes.
constexpr int kFileTimeout = 60;

} // namespace

FacePanelUpload::FacePanelUpload(QObject *parent) : QObject(parent) {}

FacePanelUpload::~FacePanelUpload() = default;

QString FacePanelUpload::plainName(const QString &localPath)
{
    QString name = localPath.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    // No hidden files, no "." or "..".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.left(kMaxName);
}

QString FacePanelUpload::platformPath(const QString &name)
{
    return kFolder + QStringLiteral("/Tmp/") + name;
}

void FacePanelUpload::start(const QStringList &localPaths)
{
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    FileRequest::cancel(m_upload);
    m_upload = 0;
    m_local = localPaths;
    m_remote.clear();
    m_running = true;
    if (m_local.isEmpty()) {
        end(true, QString());
        return;
    }
    askName(0);
}

void FacePanelUpload::cancel()
{
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    FileRequest::cancel(m_upload);
    m_upload = 0;
    m_running = false;
}

void FacePanelUpload::askName(int index)
{
    if (index == m_local.size()) {
        transfer();
        return;
    }
    TelvarFileUploadNameRequestMessage request;
    request.set_folder(kFolder.toStdString());
    request.set_file_name(plainName(m_local.at(index)).toStdString());
    m_ticket = ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            request, this,
            [this, index](TelvarFileUploadNameResponseMessage &answer) {
                m_ticket = 0;
                m_remote << QString::fromStdString(answer.get_remote_name());
                askName(index + 1);
            },
            [this](const ClientRequestError &error) {
                m_ticket = 0;
                end(false, error.text());
            });
}

void FacePanelUpload::transfer()
{
    FileTask task;
    for (int i = 0; i < m_local.size(); ++i)
        task.files << FileTask::File{m_local.at(i), m_remote.at(i)};
    task.clientHandle = DAXClientServerManager::instance()->getCurClientHandle();
    task.timeoutSeconds = kFileTimeout;
    Q_EMIT progress(0);
    const int files = m_local.size();
    // Files move one after another: those before the one moving are done.
    m_upload = FileRequest::upload(
            task, this,
            [this] {
                m_upload = 0;
                Q_EMIT progress(100);
                end(true, QString());
            },
            [this](const FileRequestError &error) {
                m_upload = 0;
                Q_EMIT progress(100);
                end(false, error.text());
            },
            [this, files](int index, int percent) { Q_EMIT progress((index * 100 + percent) / files); });
}

void FacePanelUpload::end(bool ok, const QString &error)
{
    m_running = false;
    Q_EMIT finished(ok, error, ok ? m_remote : QStringList());
}
