#include "ai/kit/personfacepictures.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ai/facepicturecopy.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/imagefile.h"
#include "message/filemessages.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

PersonFacePictures::PersonFacePictures(QListWidget *list, QPushButton *add, QObject *owner)
    : QObject(owner), m_owner(owner), m_list(list), m_add(add)
{
}

void PersonFacePictures::setStored(const std::vector<std::string> &remotes)
{
    m_pictures.clear();
    for (const std::string &p : remotes) {
        Picture pic;
        pic.remote = QString::fromStdString(p);
        pic.local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(pic.remote);
        pic.stored = true;
        m_pictures.push_back(pic);
    }
    // Pictures not in the cache yet are fetched for the list, which shows
    // each as it comes.
    for (const Picture &p : m_pictures)
        if (!p.local.isEmpty() && !QFileInfo::exists(p.local))
            FileRequest::download(FileTask::file(p.local, p.remote), this, [this] { refresh(); });
    refresh();
}

void PersonFacePictures::clear()
{
    m_pictures.clear();
    refresh();
}

bool PersonFacePictures::add(const QString &path, const char *&refusalKey)
{
    if (!canAddMore()) {
        refusalKey = "TK_PictureLimit";
        return false;
    }
    QImageReader reader(path);
    if (!reader.canRead()) {
        refusalKey = "TK_LoadFailed";
        return false;
    }
    Picture p;
    p.local = path;
    m_pictures.push_back(p);
    refresh();
    return true;
}

void PersonFacePictures::removeCurrent()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= count())
        return;
    m_pictures.erase(m_pictures.begin() + row);
    refresh();
}

std::vector<std::string> PersonFacePictures::remotes() const
{
    std::vector<std::string> out;
    for (const Picture &pic : m_pictures)
        out.push_back(pic.remote.toStdString());
    return out;
}

void PersonFacePictures::refresh()
{
    m_list->clear();
    for (const Picture &p : m_pictures) {
        QImageReader reader(p.local);
        reader.setAutoTransform(true);
        // A picture beyond a face's bound is not read (a PNG decodes whole
        // before it is scaled); the server would refuse it anyway.
        const QSize size = reader.size();
        const bool fits = size.isValid() && qint64(size.width()) * size.height() <= ImageFile::kMaxFacePixels;
        if (fits)
            reader.setScaledSize(size.scaled(72, 90, Qt::KeepAspectRatio));
        const QImage image = fits ? reader.read() : QImage();
        auto *item = new QListWidgetItem(m_list);
        item->setIcon(QIcon(QPixmap::fromImage(image)));
        item->setToolTip(QFileInfo(p.local).fileName().toHtmlEscaped());
    }
    m_add->setEnabled(canAddMore() && !m_transferring);
}

void PersonFacePictures::upload(std::function<void(bool)> done)
{
    m_done = std::move(done);
    m_naming = true;
    nameNext(0, {});
}

void PersonFacePictures::nameNext(size_t from, QList<FileTask::File> files)
{
    while (from < m_pictures.size() && m_pictures[from].stored)
        ++from;
    if (from >= m_pictures.size()) {
        m_naming = false;
        return transfer(files);
    }
    const QString picture = m_pictures[from].local;
    TelvarFileUploadNameRequestMessage name;
    if (!facepicture::uploadNameRequest(picture, name)) {
        qDebug() << "uploadPic fail " << picture;
        return finish(false);
    }
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            name, m_owner,
            [this, from, files, picture](TelvarFileUploadNameResponseMessage &answer) mutable {
                const QString remote = QString::fromStdString(answer.get_remote_name());
                const QString local = facepicture::copyUnderName(picture, remote);
                if (local.isEmpty() || from >= m_pictures.size()) {
                    qDebug() << "uploadPic fail " << picture;
                    return finish(false);
                }
                qDebug() << "adjustedPicture" << DAXClientPersonLibManager::adjustedPicture(local, local) << local;
                m_pictures[from].local = local;
                m_pictures[from].remote = remote;
                files << FileTask::File{local, remote};
                nameNext(from + 1, files);
            },
            [this, picture](const ClientRequestError &error) {
                qDebug() << "uploadPic fail " << picture << error.text();
                finish(false);
            });
}

void PersonFacePictures::transfer(const QList<FileTask::File> &files)
{
    if (files.isEmpty())
        return finish(true);
    FileTask task;
    task.files = files;
    m_transferring = true;
    FileRequest::upload(
            task, this,
            [this] {
                for (Picture &pic : m_pictures)
                    pic.stored = true;
                finish(true);
            },
            [this](const FileRequestError &) {
                qDebug() << "PersonFacePictures: upload failed";
                finish(false);
            });
}

void PersonFacePictures::finish(bool ok)
{
    m_naming = false;
    m_transferring = false;
    // The caller may start another upload from done.
    const std::function<void(bool)> done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(ok);
}
