#include "devconfig/facepanel/panelmachinescenes.h"

#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/personpixmaplabel.h"
#include "devconfig/facepanel/facepaneltab.h"
#include "devconfig/facepanel/facepanelupload.h"
#include "dm/deviceparamrecords.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QImageReader>
#include <QtMultimedia/QSound>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace panelmachinescenes {

const QString kAddPicture = QStringLiteral(":/images/home/common/common_20/add_20.png");
constexpr int kPictureSide = 80; // pixels of the scene's picture label
constexpr qint64 kSceneFileBytes = 300 * 1024;
constexpr int kPictureWidth = 1020;
constexpr int kPictureHeight = 600;

bool regularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isSymLink() && info.isFile();
}

} // namespace panelmachinescenes

using namespace panelmachinescenes;

// A scene section: its type, its names in the form, its widgets and what
// the operator chose.
struct PanelMachineScenes::Scene
{
    int type;
    const char *section;
    const char *title;
    const char *titleKey;
    const char *open;
    const char *detail;
    const char *picture;
    const char *select;
    const char *toneBox;
    const char *toneAction;
    const char *audition;
    const char *photoCaption;
    const char *toneCaption;
    const char *toneFileCaption;
    const char *pictureHint;
    const char *toneHint;

    QCheckBox *openBox = nullptr;
    QWidget *detailWidget = nullptr;
    PersonPixmapLabel *pictureLabel = nullptr;
    QLineEdit *toneEdit = nullptr;
    QPushButton *selectButton = nullptr;
    QPushButton *auditionButton = nullptr;
    // Local files: chosen by the operator or the copies of the terminal's.
    QString picturePath;
    QString tonePath;
    // The terminal's own files as loaded, kept while no local copy stands
    // for them (their download failed).
    QString storedPicture;
    QString storedTone;
    int storedFormat = -1;
};

PanelMachineScenes::PanelMachineScenes(QWidget *page, QWidget *parent, QVBoxLayout *column, const Layout &layout)
    : QObject(page),
      m_page(page),
      m_scenes(new std::array<Scene, 5>{{
              {1, "widgetMaskScene", "labelMaskScene", "TK_MaskScene", "checkBoxOpenMaskScene", "widgetOpenMaskScene_2",
               "label_2", "pushButtonMaskSceneSelectPicture", "lineEditMaskScenePath", "pMaskScenePath",
               "pushButtonMaskSceneAudition", "labelMaskScenePhotograph", "labelMaskSceneCurrentTone",
               "labelMaskScenePromptToneSetting", "labelpixel_2", "labelpixel_3"},
              {0, "widgetTemperatureMeasurementScene", "labelTemperatureMeasurementScene",
               "TK_TemperatureMeasurementScene", "checkBoxOpenTemperatureMeasurementScene",
               "widgetOpenTemperatureMeasurementScene_2", "label_3",
               "pushButtonTemperatureMeasurementSceneSelectPicture", "lineEditTemperatureMeasurementScenePath",
               "pTempScenePath", "pushButtonTemperatureMeasurementSceneAudition",
               "labelTemperatureMeasurementScenePhotograph", "labelTemperatureMeasurementSceneCurrentTone",
               "labelTemperatureMeasurementScenePromptToneSetting", "labelpixel_4", "labelpixel_5"},
              {2, "widgetTemperatureMeasurementScene_2", "labelTemperatureMeasurementScene_2", "TK_TrafficScene",
               "checkBoxOpenTemperatureMeasurementScene_2", "widgetOpenTemperatureMeasurementScene_4", "label_5",
               "pushButtonTemperatureMeasurementSceneSelectPicture_2", "lineEditTemperatureMeasurementScenePath_2",
               "pPassScenePath", "pushButtonTemperatureMeasurementSceneAudition_2",
               "labelTemperatureMeasurementScenePhotograph_2", "labelTemperatureMeasurementSceneCurrentTone_2",
               "labelTemperatureMeasurementScenePromptToneSetting_2", "labelpixel_7", "labelpixel_6"},
              {3, "widgetTemperatureMeasurementScene_3", "labelTemperatureMeasurementScene_3", "TK_Bioassay",
               "checkBoxOpenTemperatureMeasurementScene_3", "widgetOpenTemperatureMeasurementScene_6", "label_6",
               "pushButtonTemperatureMeasurementSceneSelectPicture_3", "lineEditTemperatureMeasurementScenePath_3",
               "pLiveScenePath", "pushButtonTemperatureMeasurementSceneAudition_3",
               "labelTemperatureMeasurementScenePhotograph_3", "labelTemperatureMeasurementSceneCurrentTone_3",
               "labelTemperatureMeasurementScenePromptToneSetting_3", "labelpixel_9", "labelpixel_8"},
              {4, "widgetTemperatureMeasurementScene_4", "labelTemperatureMeasurementScene_4",
               "TK_StrangerWarningDetection", "checkBoxOpenTemperatureMeasurementScene_4",
               "widgetOpenTemperatureMeasurementScene_8", "label_7",
               "pushButtonTemperatureMeasurementSceneSelectPicture_4", "lineEditTemperatureMeasurementScenePath_4",
               "pStrangerScenePath", "pushButtonTemperatureMeasurementSceneAudition_4",
               "labelTemperatureMeasurementScenePhotograph_4", "labelTemperatureMeasurementSceneCurrentTone_4",
               "labelTemperatureMeasurementScenePromptToneSetting_4", "labelpixel_11", "labelpixel_10"},
      }})
{
    for (int s = 0; s < int(m_scenes->size()); ++s) {
        Scene &scene = (*m_scenes)[size_t(s)];
        column->addWidget(build(parent, scene, layout));
        scene.detailWidget->hide();
        QAction *choose = scene.toneEdit->addAction(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                                    QLineEdit::TrailingPosition);
        choose->setObjectName(QString::fromLatin1(scene.toneAction));
        connect(choose, &QAction::triggered, this, [this, s] { chooseTone(s); });
        connect(scene.pictureLabel, &PersonPixmapLabel::delPixmap, this, [this, s] { removePicture(s); });
        QWidget *detail = scene.detailWidget;
        connect(scene.openBox, &QCheckBox::toggled, detail, &QWidget::setVisible);
        connect(scene.selectButton, &QPushButton::clicked, this, [this, s] { choosePicture(s); });
        connect(scene.auditionButton, &QPushButton::clicked, this, [this, s] { audition(s); });
    }
}

PanelMachineScenes::~PanelMachineScenes() = default;

QWidget *PanelMachineScenes::build(QWidget *parent, Scene &scene, const Layout &layout)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(scene.section));
    auto *column = new QVBoxLayout(box);
    column->addWidget(layout.heading(box, scene.title, scene.titleKey));
    scene.openBox = new QCheckBox(box);
    scene.openBox->setObjectName(QString::fromLatin1(scene.open));
    column->addWidget(scene.openBox);
    scene.detailWidget = new QWidget(box);
    scene.detailWidget->setObjectName(QString::fromLatin1(scene.detail));
    auto *grid = new QGridLayout(scene.detailWidget);
    grid->setVerticalSpacing(12);
    QWidget *d = scene.detailWidget;
    // Picture row.
    auto *pictureRow = new QWidget(d);
    auto *pr = new QHBoxLayout(pictureRow);
    pr->setContentsMargins(0, 0, 0, 0);
    scene.pictureLabel = new PersonPixmapLabel(pictureRow);
    scene.pictureLabel->setObjectName(QString::fromLatin1(scene.picture));
    scene.pictureLabel->setFixedSize(kPictureSide, kPictureSide);
    scene.pictureLabel->setCursor(Qt::ArrowCursor);
    scene.pictureLabel->setAlignment(Qt::AlignCenter);
    scene.pictureLabel->setPixmap(QPixmap(kAddPicture));
    auto *select = new QPushButton(pictureRow);
    select->setObjectName(QString::fromLatin1(scene.select));
    scene.selectButton = select;
    auto *pictureHint = new QLabel(QStringLiteral("(jpg/png,<300kb,<1020*600)"), pictureRow);
    pictureHint->setObjectName(QString::fromLatin1(scene.pictureHint));
    pr->addWidget(scene.pictureLabel);
    pr->addWidget(select);
    pr->addWidget(pictureHint);
    pr->addStretch(1);
    layout.addRow(grid, 0, scene.photoCaption, "TK_Photograph", pictureRow);
    // Tone row.
    auto *audition = new QPushButton(d);
    audition->setObjectName(QString::fromLatin1(scene.audition));
    scene.auditionButton = audition;
    auto *auditionRow = new QWidget(d);
    auto *ar = new QHBoxLayout(auditionRow);
    ar->setContentsMargins(0, 0, 0, 0);
    audition->setParent(auditionRow);
    ar->addWidget(audition);
    ar->addStretch(1);
    layout.addRow(grid, 1, scene.toneCaption, "TK_CurrentTone", auditionRow);
    // Tone file row.
    auto *toneRow = new QWidget(d);
    auto *tr = new QHBoxLayout(toneRow);
    tr->setContentsMargins(0, 0, 0, 0);
    scene.toneEdit = new QLineEdit(toneRow);
    scene.toneEdit->setObjectName(QString::fromLatin1(scene.toneBox));
    scene.toneEdit->setReadOnly(true);
    scene.toneEdit->setMinimumWidth(240);
    auto *toneHint = new QLabel(QStringLiteral("(wav, <300kb) "), toneRow);
    toneHint->setObjectName(QString::fromLatin1(scene.toneHint));
    tr->addWidget(scene.toneEdit);
    tr->addWidget(toneHint);
    tr->addStretch(1);
    layout.addRow(grid, 2, scene.toneFileCaption, "TK_PromptToneSetting", toneRow);
    grid->setColumnStretch(1, 1);
    column->addWidget(scene.detailWidget);
    return box;
}

const char *PanelMachineScenes::pictureRefusal(const QString &path, int *format)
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

const char *PanelMachineScenes::toneRefusal(const QString &path)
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

QString PanelMachineScenes::picture(int sceneType) const
{
    for (const Scene &s : *m_scenes) {
        if (s.type == sceneType)
            return s.picturePath;
    }
    return QString();
}

QString PanelMachineScenes::tone(int sceneType) const
{
    for (const Scene &s : *m_scenes) {
        if (s.type == sceneType)
            return s.tonePath;
    }
    return QString();
}

void PanelMachineScenes::showPicture(Scene &scene, const QString &path)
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

void PanelMachineScenes::choosePicture(int section)
{
    Scene &scene = (*m_scenes)[size_t(section)];
    const QString path = FileChooser::getOpenFileName(m_page, facePanelText("TK_SelectPicture"), scene.picturePath,
                                                      QStringLiteral("Images(*.png *.jpg *.jpeg *.PNG *.JPG *.JPEG)"));
    // A cancelled chooser keeps the scene's picture.
    if (path.isEmpty())
        return;
    if (const char *refusal = pictureRefusal(path, nullptr)) {
        Q_EMIT refused(facePanelText(scene.titleKey) + QStringLiteral(": ") + facePanelText(refusal));
        return;
    }
    scene.picturePath = path;
    scene.storedPicture.clear();
    showPicture(scene, path);
}

void PanelMachineScenes::chooseTone(int section)
{
    Scene &scene = (*m_scenes)[size_t(section)];
    const QString path = FileChooser::getOpenFileName(m_page, facePanelText("TK_SelectAudio"), scene.tonePath,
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
        Q_EMIT refused(facePanelText(scene.titleKey) + QStringLiteral(": ") + facePanelText(refusal));
        return;
    }
    scene.tonePath = path;
    scene.storedTone.clear();
    scene.toneEdit->setText(QFileInfo(path).fileName());
}

void PanelMachineScenes::removePicture(int section)
{
    Scene &scene = (*m_scenes)[size_t(section)];
    scene.picturePath.clear();
    scene.storedPicture.clear();
    showPicture(scene, QString());
}

void PanelMachineScenes::audition(int section)
{
    const QString &tone = (*m_scenes)[size_t(section)].tonePath;
    if (!tone.isEmpty())
        QSound::play(tone);
}

void PanelMachineScenes::load(const std::vector<TelvarFacePanelSceneParam> &scenes)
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
        Q_EMIT shown();
        return;
    }
    m_downloadsEnded = 0;
    const int handle = DAXClientServerManager::instance()->getCurClientHandle();
    // A file each, so that each shows as it comes.
    for (size_t i = 0; i < m_downloads.size(); ++i) {
        FileTask task = FileTask::file(m_downloads[i].local, m_downloads[i].remote, handle);
        task.timeoutSeconds = 60;
        FileRequest::download(
                task, this, [this, i] { fileEnded(i, true, 0); },
                [this, i](const FileRequestError &error) { fileEnded(i, false, error.code()); });
    }
}

void PanelMachineScenes::fileEnded(size_t index, bool ok, int code)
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
            qDebug().noquote() << "PanelMachineScenes: a scene file did not download:" << code;
        }
    }
    if (++m_downloadsEnded >= int(m_downloads.size()))
        Q_EMIT shown();
}

void PanelMachineScenes::retranslate()
{
    for (const Scene &scene : *m_scenes) {
        scene.openBox->setText(facePanelText("TK_Open"));
        scene.selectButton->setText(facePanelText("TK_SelectPicture"));
        scene.auditionButton->setText(facePanelText("TK_Audition"));
        AppStyleHelper::updateWidgetStyle(scene.selectButton, 1);
        AppStyleHelper::updateWidgetStyle(scene.auditionButton, 1);
    }
}

void PanelMachineScenes::clear()
{
    FileRequest::cancelAll(this);
    m_downloads.clear();
    for (Scene &scene : *m_scenes) {
        scene.picturePath.clear();
        scene.tonePath.clear();
        scene.storedPicture.clear();
        scene.storedTone.clear();
        scene.storedFormat = -1;
        scene.toneEdit->clear();
        scene.openBox->setChecked(false);
        showPicture(scene, QString());
    }
}

bool PanelMachineScenes::loading() const
{
    return FileRequest::pendingCount(this) > 0;
}

std::vector<TelvarFacePanelSceneParam>
PanelMachineScenes::entries(const std::vector<TelvarFacePanelSceneParam> &loadedScenes) const
{
    std::map<int, TelvarFacePanelSceneParam> loaded;
    for (const TelvarFacePanelSceneParam &s : loadedScenes)
        loaded[s.get_scene_type()] = s;
    std::vector<TelvarFacePanelSceneParam> out;
    const QString empty = FacePanelUpload::platformPath(QString());
    for (const Scene &scene : *m_scenes) {
        TelvarFacePanelSceneParam entry = loaded.count(scene.type) ? loaded[scene.type] : TelvarFacePanelSceneParam();
        entry.scene_type = scene.type;
        entry.enable = scene.openBox->isChecked();
        entry.reserved = 1;
        int format = -1;
        if (!scene.picturePath.isEmpty() && !pictureRefusal(scene.picturePath, &format)) {
            entry.picture_state = 1;
            entry.picture_path = FacePanelUpload::platformPath(FacePanelUpload::plainName(scene.picturePath)).toStdString();
            entry.picture_format = format;
        } else if (!scene.storedPicture.isEmpty()) {
            // Not downloaded: the terminal keeps its own.
            entry.picture_state = 1;
            entry.picture_path = scene.storedPicture.toStdString();
            entry.picture_format = scene.storedFormat;
        } else {
            entry.picture_state = 2;
            entry.picture_path = empty.toStdString();
        }
        if (!scene.tonePath.isEmpty()) {
            entry.audio_state = 1;
            entry.audio_path = FacePanelUpload::platformPath(FacePanelUpload::plainName(scene.tonePath)).toStdString();
        } else if (!scene.storedTone.isEmpty()) {
            entry.audio_state = 1;
            entry.audio_path = scene.storedTone.toStdString();
        } else {
            entry.audio_state = 2;
            entry.audio_path = empty.toStdString();
        }
        out.push_back(entry);
    }
    return out;
}

QString PanelMachineScenes::refusal() const
{
    QHash<QString, QString> names;
    for (const Scene &scene : *m_scenes) {
        for (const bool isPicture : {true, false}) {
            const QString &path = isPicture ? scene.picturePath : scene.tonePath;
            if (path.isEmpty())
                continue;
            if (const char *why = isPicture ? pictureRefusal(path, nullptr) : toneRefusal(path))
                return facePanelText(scene.titleKey) + QStringLiteral(": ") + facePanelText(why);
            const QString name = FacePanelUpload::plainName(path);
            const QString canonical = QFileInfo(path).canonicalFilePath();
            if (names.contains(name) && names.value(name) != canonical)
                return facePanelText(scene.titleKey) + QStringLiteral(": ") + facePanelText("TK_SceneFileNameTaken")
                       + name;
            names.insert(name, canonical);
        }
    }
    return QString();
}

QStringList PanelMachineScenes::files() const
{
    QStringList files;
    QSet<QString> names;
    for (const Scene &scene : *m_scenes) {
        for (const QString &path : {scene.picturePath, scene.tonePath}) {
            if (!path.isEmpty() && !names.contains(FacePanelUpload::plainName(path))) {
                names.insert(FacePanelUpload::plainName(path));
                files << path;
            }
        }
    }
    return files;
}
