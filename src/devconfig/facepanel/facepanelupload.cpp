#include "devconfig/facepanel/facepanelupload.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/transfer/filetransthread.h"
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
    m_local = localPaths;
    m_remote.clear();
    m_running = true;
    m_taskId = 0;
    m_ended = 0;
    m_error.clear();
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
    QList<TransFile> files;
    for (int i = 0; i < m_local.size(); ++i)
        files << TransFile{m_local.at(i), m_remote.at(i)};
    TransFileTask task;
    task.setTaskInfo(DAXClientServerManager::instance()->getCurClientHandle(), files, TransUpload, this, nullptr, 0);
    task.setTimeOut(kFileTimeout);
    Q_EMIT progress(0);
    // A refused task still sends its final events (task id -1), which say so.
    m_taskId = FileTransThread::instance()->addTransTask(task);
}

bool FacePanelUpload::event(QEvent *event)
{
    if (event && event->type() == FileTransStateEvent::EventType) {
        if (auto *s = dynamic_cast<FileTransStateEvent *>(event))
            state(s);
        event->accept();
        return true;
    }
    return QObject::event(event);
}

void FacePanelUpload::state(const FileTransStateEvent *event)
{
    if (!m_running || m_remote.size() != m_local.size() || event->getTaskId() != m_taskId)
        return;
    const int files = m_local.size();
    if (!event->isEnded() && event->getPercent() >= 0) {
        Q_EMIT progress((m_ended * 100 + event->getPercent()) / files);
        return;
    }
    if (!event->isEnded() && event->getPercent() != -1)
        return;
    ++m_ended;
    if (!(event->isSuccess() && event->getPercent() != -1) && m_error.isEmpty())
        m_error = ClientRequestError(event->getErrorCode() ? event->getErrorCode() : -1).text();
    Q_EMIT progress(m_ended * 100 / files);
    if (m_ended == files)
        end(m_error.isEmpty(), m_error);
}

void FacePanelUpload::end(bool ok, const QString &error)
{
    m_running = false;
    Q_EMIT finished(ok, error, ok ? m_remote : QStringList());
}
