#include "ai/persons/personpictureloader.h"

#include "ai/models/personlistmodel.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/transfer/filetransthread.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

namespace {
// Pictures handed to the model per turn of the event loop.
constexpr int kPicturesPerTurn = 4;
} // namespace

PersonPictureLoader::PersonPictureLoader(PersonListModel *model, QObject *parent)
    : QObject(parent), m_model(model), m_apply(new QTimer(this))
{
    m_apply->setSingleShot(true);
    m_apply->setInterval(0);
    connect(m_apply, &QTimer::timeout, this, &PersonPictureLoader::applyArrived);
}

PersonPictureLoader::~PersonPictureLoader() = default;

QString PersonPictureLoader::unloadedPicture()
{
    return QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
}

void PersonPictureLoader::forget()
{
    m_pending.clear();
    m_arrived.clear();
    m_apply->stop();
}

void PersonPictureLoader::applyArrived()
{
    const int n = qMin(kPicturesPerTurn, m_arrived.size());
    const QVector<QPair<int, QString>> turn = m_arrived.mid(0, n);
    m_arrived.remove(0, n);
    if (!m_arrived.isEmpty())
        m_apply->start();
    for (const auto &picture : turn)
        m_model->setPicture(picture.first, picture.second);
}

void PersonPictureLoader::loadPage()
{
    const long handle = ClientSession::getCurClientHandle();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(PersonListModel::PictureStateRole).toInt() != PersonListModel::PictureWaiting)
            continue;
        const int personId = index.data(PersonListModel::PersonIdRole).toInt();
        const QString remote = index.data(PersonListModel::FacePathRole).toString();
        if (remote.isEmpty()) {
            qDebug() << "PersonPictureLoader: person" << personId << "has a face without a path";
            Q_EMIT pictureMissing();
            continue;
        }
        const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(remote);
        if (local.isEmpty()) {
            // A server path that would lead out of the picture cache is not fetched.
            m_model->setPicture(personId, unloadedPicture());
            continue;
        }
        QDir().mkpath(QFileInfo(local).absolutePath());
        QList<TransFile> files{TransFile{local, remote}};
        const quintptr key = ++m_nextKey;
        m_pending.insert(key, Download{personId, local});
        TransFileTask task;
        task.setTaskInfo(handle, files, TransDownload, this, reinterpret_cast<void *>(key), 0);
        // A refused task still ends its file once, as a failure.
        FileTransThread::instance()->addTransTask(task);
    }
}

bool PersonPictureLoader::event(QEvent *event)
{
    if (event->type() != FileTransStateEvent::EventType)
        return QObject::event(event);
    const auto *state = dynamic_cast<FileTransStateEvent *>(event);
    if (!state || !state->isEnded())
        return true;
    const auto it = m_pending.find(reinterpret_cast<quintptr>(state->getUserData()));
    if (it == m_pending.end())
        return true;
    const Download download = it.value();
    m_pending.erase(it);
    m_arrived.append({download.personId, state->isSuccess() ? download.localFile : unloadedPicture()});
    if (!m_apply->isActive())
        m_apply->start();
    return true;
}
