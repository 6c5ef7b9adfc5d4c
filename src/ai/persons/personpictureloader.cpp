#include "ai/persons/personpictureloader.h"

#include "ai/models/personlistmodel.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/filerequest.h"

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

int PersonPictureLoader::pendingCount() const
{
    return FileRequest::pendingCount(this) + m_arrived.size();
}

void PersonPictureLoader::forget()
{
    FileRequest::cancelAll(this);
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
        const auto arrived = [this, personId](const QString &picture) {
            m_arrived.append({personId, picture});
            if (!m_apply->isActive())
                m_apply->start();
        };
        FileRequest::download(
                FileTask::file(local, remote), this, [arrived, local] { arrived(local); },
                [arrived](const FileRequestError &) { arrived(unloadedPicture()); });
    }
}
