// PanelMachineSetting's scene files: a picture or tone chosen and checked,
// shown and played, and the terminal's own files fetched for the scenes.

#include "devconfig/facepanel/panelmachinesetting.h"
#include "devconfig/facepanel/panelmachinescene.h"

#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/personpixmaplabel.h"
#include "devconfig/facepanel/facepanelupload.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegExp>
#include <QtCore/QSet>
#include <QtGui/QImageReader>
#include <QtGui/QRegExpValidator>
#include <QtMultimedia/QSound>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kAddPicture = QStringLiteral(":/images/home/common/common_20/add_20.png");
constexpr qint64 kSceneFileBytes = 300 * 1024;
constexpr int kPictureWidth = 1020;
constexpr int kPictureHeight = 600;

bool regularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isSymLink() && info.isFile();
}

} // namespace

// ---- scene files ----

const char *PanelMachineSetting::pictureRefusal(const QString &path, int *format)
{
    if (!regularFile(path) || FacePanelUpload::plainName(path).isEmpty())
        return "TK_SceneFileNotAFile";
    const QFileInfo info(path);
    if (info.size() <= 0 || info.size() > kSceneFileBytes)
        return "TK_SceneFileTooLarge";
    const QString suffix = info.suffix().toLower();
    const int wanted = suffix == QLatin1String("png") ? 2 : (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) ? 1 : 0;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray kind = reader.format();
    const int found = kind == "png" ? 2 : kind == "jpeg" ? 1 : 0;
    if (!wanted || found != wanted || !reader.canRead())
        return "TK_ScenePictureNotJpgOrPng";
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kPictureWidth || size.height() > kPictureHeight)
        return "TK_ScenePictureTooBig";
    if (format)
        *format = found;
    return nullptr;
}

const char *PanelMachineSetting::toneRefusal(const QString &path)
{
    if (!regularFile(path) || FacePanelUpload::plainName(path).isEmpty())
        return "TK_SceneFileNotAFile";
    const QFileInfo info(path);
    if (info.size() <= 0 || info.size() > kSceneFileBytes)
        return "TK_SceneFileTooLarge";
    QFile file(path);
    if (info.suffix().toLower() != QLatin1String("wav") || !file.open(QIODevice::ReadOnly))
        return "TK_SceneToneNotWav";
    const QByteArray head = file.read(12);
    if (!head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return "TK_SceneToneNotWav";
    return nullptr;
}

QString PanelMachineSetting::scenePicture(int sceneType) const
{
    for (const Scene &s : *m_scenes) {
        if (s.type == sceneType)
            return s.picturePath;
    }
    return QString();
}

QString PanelMachineSetting::sceneTone(int sceneType) const
{
    for (const Scene &s : *m_scenes) {
        if (s.type == sceneType)
            return s.tonePath;
    }
    return QString();
}

void PanelMachineSetting::showPicture(Scene &scene, const QString &path)
{
    QPixmap picture;
    if (!ImageFile::tryLoad(path, picture)) {
        scene.pictureLabel->setPixmap(QPixmap(kAddPicture));
        scene.pictureLabel->setPicturePath(QString());
        return;
    }
    scene.pictureLabel->setPixmap(picture.scaled(scene.pictureLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    scene.pictureLabel->setPicturePath(path);
}

void PanelMachineSetting::choosePicture(int section)
{
    Scene &scene = (*m_scenes)[size_t(section)];
    const QString path = FileChooser::getOpenFileName(this, facePanelText("TK_SelectPicture"), scene.picturePath,
                                                      QStringLiteral("Images(*.png *.jpg *.jpeg *.PNG *.JPG *.JPEG)"));
    // A cancelled chooser keeps the scene's picture.
    if (path.isEmpty())
        return;
    if (const char *refusal = pictureRefusal(path, nullptr)) {
        showMessage(facePanelText(scene.titleKey) + QStringLiteral(": ") + facePanelText(refusal), 2);
        return;
    }
    scene.picturePath = path;
    scene.storedPicture.clear();
    showPicture(scene, path);
}

void PanelMachineSetting::chooseTone(int section)
{
    Scene &scene = (*m_scenes)[size_t(section)];
    const QString path = FileChooser::getOpenFileName(this, facePanelText("TK_SelectAudio"), scene.tonePath,
                                                      QStringLiteral("Audio(*.wav *.WAV)"));
    // A cancelled chooser removes the tone: a tone has no remove of its own,
    // as a picture has, and this is how a scene goes back to none.
    if (path.isEmpty()) {
        scene.tonePath.clear();
        scene.storedTone.clear();
        scene.toneEdit->clear();
        return;
    }
    if (const char *refusal = toneRefusal(path)) {
        showMessage(facePanelText(scene.titleKey) + QStringLiteral(": ") + facePanelText(refusal), 2);
        return;
    }
    scene.tonePath = path;
    scene.storedTone.clear();
    scene.toneEdit->setText(QFileInfo(path).fileName());
}

void PanelMachineSetting::removePicture(int section)
{
    Scene &scene = (*m_scenes)[size_t(section)];
    scene.picturePath.clear();
    scene.storedPicture.clear();
    showPicture(scene, QString());
}

void PanelMachineSetting::audition(int section)
{
    const QString &tone = (*m_scenes)[size_t(section)].tonePath;
    if (!tone.isEmpty())
        QSound::play(tone);
}

void PanelMachineSetting::downloadSceneFiles(const std::vector<TelvarFacePanelSceneParam> &scenes)
{
    FileRequest::cancelAll(this);
    m_downloads.clear();
    for (const TelvarFacePanelSceneParam &entry : scenes) {
        Scene *scene = nullptr;
        for (Scene &s : *m_scenes) {
            if (s.type == entry.get_scene_type())
                scene = &s;
        }
        if (!scene)
            continue;
        scene->openBox->setChecked(entry.get_enable());
        const struct { bool set; std::string path; bool picture; } kinds[] = {
            {entry.get_picture_state() == 1, entry.get_picture_path(), true},
            {entry.get_audio_state() == 1, entry.get_audio_path(), false},
        };
        for (const auto &k : kinds) {
            const QString remote = QString::fromStdString(k.path);
            // The cache keeps the file under the bare name the path ends in.
            const QString bare = FacePanelUpload::plainName(remote);
            if (!k.set || bare.isEmpty())
                continue;
            (k.picture ? scene->storedPicture : scene->storedTone) = remote;
            if (k.picture)
                scene->storedFormat = entry.get_picture_format();
            const QString local = SnapCache::localPath(QStringLiteral("face-panel/") + bare);
            if (local.isEmpty())
                continue;
            m_downloads.push_back({int(scene - m_scenes->data()), k.picture, local, remote});
        }
    }
    if (m_downloads.empty()) {
        Q_EMIT scenesShown();
        return;
    }
    m_downloadsEnded = 0;
    const int handle = DAXClientServerManager::instance()->getCurClientHandle();
    // A file each, so that each shows as it comes.
    for (size_t i = 0; i < m_downloads.size(); ++i) {
        FileTask task = FileTask::file(m_downloads[i].local, m_downloads[i].remote, handle);
        task.timeoutSeconds = 60;
        FileRequest::download(
                task, this, [this, i] { sceneFileEnded(i, true, 0); },
                [this, i](const FileRequestError &error) { sceneFileEnded(i, false, error.code()); });
    }
}

void PanelMachineSetting::sceneFileEnded(size_t index, bool ok, int code)
{
    if (index < m_downloads.size()) {
        const Download &d = m_downloads[index];
        Scene &scene = (*m_scenes)[size_t(d.section)];
        if (ok) {
            if (d.picture) {
                scene.picturePath = d.local;
                showPicture(scene, d.local);
            } else {
                scene.tonePath = d.local;
                scene.toneEdit->setText(QFileInfo(d.local).fileName());
            }
        } else {
            qDebug().noquote() << "PanelMachineSetting: a scene file did not download:" << code;
        }
    }
    if (++m_downloadsEnded >= int(m_downloads.size()))
        Q_EMIT scenesShown();
}
