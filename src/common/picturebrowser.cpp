#include "common/picturebrowser.h"
#include "common/named.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "common/enterperson.h"
#include "common/znclickedlabel.h"
#include "message/snapmessages.h"
#include "util/atomicfile.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QPainter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kFaceWidth = 130;
constexpr int kFaceHeight = 160;
const char kCurrentStyle[] = "border: 2px solid yellow;";
const char kPlainStyle[] = "border: 0px;";

} // namespace

PictureBrowser::PictureBrowser(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initForm();
}

PictureBrowser::~PictureBrowser()
{
    if (m_ticket)
        ClientRequest::cancel(m_ticket);
}

void PictureBrowser::buildForm()
{
    setObjectName(QStringLiteral("PictureBrowser"));
    resize(674, 478);
    auto *column = new QVBoxLayout(this);
    auto *title = named(new QHBoxLayout, "horizontalLayout");
    title->setSpacing(3);
    title->setContentsMargins(10, 0, 0, 0);
    m_icon = named(new QLabel(this), "labelIcon");
    m_icon->setMinimumSize(16, 16);
    m_title = named(new QLabel(this), "labelLookBigPictrue");
    m_close = named(new QPushButton(this), "pushButtonClose");
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_close->setFocusPolicy(Qt::NoFocus);
    title->addWidget(m_icon);
    title->addWidget(m_title);
    title->addStretch();
    title->addWidget(m_close);
    column->addLayout(title);

    auto *main = named(new QHBoxLayout, "horizontalLayout_4");
    m_picture = named(new QLabel(this), "labelPixture");
    m_picture->setScaledContents(false);
    m_picture->setMinimumSize(320, 180);
    main->addWidget(m_picture, 1);
    m_side = named(new QWidget(this), "widgetPersonSearch");
    m_side->setMinimumWidth(300);
    auto *side = new QVBoxLayout(m_side);
    m_targetLabel = named(new QLabel(m_side), "labelTargetPerson");
    m_targetArea = named(new QWidget(m_side), "widgetTargetPerson");
    m_targetArea->setMinimumHeight(kFaceHeight);
    side->addWidget(m_targetLabel);
    side->addWidget(m_targetArea);
    auto *relatedRow = new QHBoxLayout;
    m_relatedLabel = named(new QLabel(m_side), "labelAssociatedPersons");
    m_export = named(new QPushButton(m_side), "pushButtonExport");
    m_export->setMinimumWidth(80);
    m_export->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    relatedRow->addWidget(m_relatedLabel);
    relatedRow->addStretch();
    relatedRow->addWidget(m_export);
    side->addLayout(relatedRow);
    m_scroll = named(new QScrollArea(m_side), "scrollArea");
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setWidgetResizable(false);
    m_related = named(new QWidget, "widgetAssociatedPersons");
    m_related->setGeometry(0, 0, 337, 152);
    m_grid = named(new QGridLayout(m_related), "gridLayout");
    m_grid->setSizeConstraint(QLayout::SetFixedSize);
    m_grid->setContentsMargins(6, 6, 6, 6);
    m_scroll->setWidget(m_related);
    side->addWidget(m_scroll, 1);
    auto *buttons = named(new QHBoxLayout, "horizontalLayout_3");
    buttons->setSpacing(30);
    m_searchByImage = named(new QPushButton(m_side), "pushButtonSearchByImage");
    m_add = named(new QPushButton(m_side), "pushButtonAdd");
    buttons->addStretch();
    for (QPushButton *b : {m_searchByImage, m_add}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    side->addLayout(buttons);
    main->addWidget(m_side);
    column->addLayout(main, 1);
}

void PictureBrowser::initForm()
{
    m_picture->installEventFilter(this);
    AppStyleHelper::updateWidgetStyle(m_searchByImage, 1);
    AppStyleHelper::updateWidgetStyle(m_add, 1);
    AppStyleHelper::updateWidgetStyle(m_export, 2);
    for (QLabel *l : {m_targetLabel, m_relatedLabel, m_title})
        AppStyleHelper::updateWidgetStyle(l, 7);
    retranslateUi();
}

void PictureBrowser::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_LookBigPictrue"));
    m_targetLabel->setText(AppLanguageTr::translate("TK_TargetFace"));
    m_relatedLabel->setText(AppLanguageTr::translate("TK_RelateFace"));
    m_searchByImage->setText(AppLanguageTr::translate("TK_SearchbyImage"));
    m_add->setText(AppLanguageTr::translate("TK_AddToLib"));
    m_export->setText(AppLanguageTr::translate("TK_Export"));
}

QString PictureBrowser::associatedFolder()
{
    QString base = AppConfigHelper::instance()->getFilePathConfig().PictureSavePath;
    if (base.trimmed().isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (base.isEmpty())
            base = QDir::homePath();
        base += QStringLiteral("/Kelvane");
    }
    return base + QStringLiteral("/AssociatedPersonnel");
}

QString PictureBrowser::relatedFaceName(const QString &folder, const QDateTime &when, const QRect &box)
{
    // x and y apart, so that (12, 345) and (123, 45) give different names,
    // and a number when a face of the same corner was cut the same moment.
    const QString stem = QStringLiteral("%1/%2-%3_%4").arg(folder, when.toString(QStringLiteral("yyyyMMddhhmmsszzz")))
                                 .arg(box.x())
                                 .arg(box.y());
    QString name = stem + QStringLiteral(".jpg");
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1-%2.jpg").arg(stem).arg(n);
    return name;
}

QRect PictureBrowser::scaledBox(const QRect &box, const QSize &picture, const QSize &labelSize)
{
    if (picture.isEmpty())
        return QRect();
    const double sx = double(labelSize.width()) / picture.width();
    const double sy = double(labelSize.height()) / picture.height();
    return QRect(int(box.x() * sx), int(box.y() * sy), int(box.width() * sx), int(box.height() * sy));
}

void PictureBrowser::setExportFolderChooser(std::function<QString(const QString &)> chooser)
{
    m_chooseFolder = std::move(chooser);
}

void PictureBrowser::clearFaces()
{
    for (ZNClickedLabel *label : m_labels.keys()) {
        label->setParent(nullptr);
        label->deleteLater();
    }
    m_labels.clear();
    m_row = 0;
    m_column = 0;
}

void PictureBrowser::setImageData(const QString &bigPath, const QString &facePath, int mode, long handle,
                                  const QString &faceUrl)
{
    clearFaces();
    if (m_ticket) {
        ClientRequest::cancel(m_ticket);
        m_ticket = 0;
    }
    m_currentPath.clear();
    m_currentRect = QRect();
    m_bigPath = bigPath;
    m_targetPath = facePath;
    m_faceUrl = faceUrl;
    if (mode == 0 || mode == 1) {
        m_mode = mode;
        m_side->setVisible(mode == 0);
    }
    m_big = QImage();
    if (!ImageFile::tryLoad(bigPath, m_big))
        m_big = QImage();
    showZNDialog();
    if (mode != 0 && mode != 1) {
        m_picture->update();
        return;
    }
    if (handle <= 0 || faceUrl.isEmpty()) {
        showFaces(TelvarGetDetailImageInfoResponseMessage());
        return;
    }
    TelvarGetDetailImageInfoRequestMessage request;
    request.face_url = faceUrl.toStdString();
    m_ticket = ClientRequest::send<TelvarGetDetailImageInfoResponseMessage>(
            request, this,
            [this](TelvarGetDetailImageInfoResponseMessage &answer) {
                m_ticket = 0;
                showFaces(answer);
            },
            [this](const ClientRequestError &error) {
                m_ticket = 0;
                qWarning().noquote() << "PictureBrowser: the scene's faces were not read:" << error.code();
                showFaces(TelvarGetDetailImageInfoResponseMessage());
            },
            int(handle));
}

void PictureBrowser::showFaces(const TelvarGetDetailImageInfoResponseMessage &answer)
{
    QRect targetBox;
    std::vector<QRect> related;
    for (const TelvarSearchSnapFaceInfo &face : answer.get_faces()) {
        const QRect box(face.get_face_x(), face.get_face_y(), face.get_face_width(), face.get_face_height());
        if (box.isEmpty())
            continue;
        if (face.get_face_url() == m_faceUrl.toStdString())
            targetBox = box;
        else
            related.push_back(box);
    }
    if (m_mode == 1) {
        // The result's box alone, selected.
        m_currentPath = m_bigPath;
        m_currentRect = targetBox;
        m_picture->update();
        Q_EMIT facesShown();
        return;
    }
    showTargetFace(m_targetPath, targetBox);
    for (const QRect &box : related)
        addRelatedFace(box);
    m_picture->update();
    Q_EMIT facesShown();
}

void PictureBrowser::showTargetFace(const QString &path, const QRect &box)
{
    QImage image;
    if (!ImageFile::tryLoad(path, image))
        return;
    auto *label = new ZNClickedLabel(m_targetArea);
    label->setLabelType(0);
    label->setFixedSize(kFaceWidth, kFaceHeight);
    label->setPixmap(QPixmap::fromImage(image).scaledToHeight(kFaceHeight, Qt::SmoothTransformation));
    label->setStyleSheet(QLatin1String(kCurrentStyle));
    label->move(0, 0);
    label->show();
    m_currentPath = path;
    m_currentRect = box;
    m_labels.insert(label, FaceLabelInfo{path, box});
    connect(label, &ZNClickedLabel::sig_LabelClicked, this, &PictureBrowser::slot_picClicked);
}

void PictureBrowser::addRelatedFace(const QRect &box)
{
    if (m_big.isNull())
        return;
    const QImage cut = m_big.copy(box);
    const QString folder = associatedFolder();
    if (!OwnerOnly::makeMissingDirs(folder)) {
        setTips(AppLanguageTr::translate("TK_SaveFailed"), 2);
        return;
    }
    const QString path = relatedFaceName(folder, QDateTime::currentDateTime(), box);
    if (cut.isNull() || !cut.save(path, "JPG") || !OwnerOnly::restrictFile(path)) {
        qWarning().noquote() << "PictureBrowser: a related face could not be saved to" << path;
        setTips(AppLanguageTr::translate("TK_SaveFailed"), 2);
        return;
    }
    auto *label = new ZNClickedLabel(m_related);
    label->setLabelType(1);
    label->setFixedSize(kFaceWidth, kFaceHeight);
    label->setPixmap(QPixmap::fromImage(cut).scaledToHeight(kFaceHeight, Qt::SmoothTransformation));
    label->setStyleSheet(QLatin1String(kPlainStyle));
    m_grid->addWidget(label, m_row, m_column);
    m_labels.insert(label, FaceLabelInfo{path, box});
    connect(label, &ZNClickedLabel::sig_LabelClicked, this, &PictureBrowser::slot_picClicked);
    if (++m_column > 1) {
        m_column = 0;
        ++m_row;
    }
}

void PictureBrowser::slot_picClicked(bool)
{
    auto *sender = qobject_cast<ZNClickedLabel *>(QObject::sender());
    for (ZNClickedLabel *label : m_labels.keys())
        label->setStyleSheet(QLatin1String(label == sender ? kCurrentStyle : kPlainStyle));
    const FaceLabelInfo info = m_labels.value(sender);
    m_currentPath = info.path;
    m_currentRect = info.rect;
    m_picture->update();
}

bool PictureBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture) {
        if (event->type() == QEvent::Paint) {
            if (m_big.isNull())
                return false;
            paintScene();
            return true;
        }
        if (event->type() == QEvent::Resize) {
            m_picture->setMinimumHeight(m_picture->width() * 9 / 16);
        }
    }
    return ZNDialog::eventFilter(watched, event);
}

void PictureBrowser::paintScene()
{
    QPainter painter(m_picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize size = m_picture->size();
    painter.drawImage(QRect(QPoint(0, 0), size), m_big);
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        if (it.value().rect.isEmpty())
            continue;
        QPen pen(QColor(255, 0, 0), 3, it.key()->labelType() == 0 ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(scaledBox(it.value().rect, m_big.size(), size));
    }
    if (!m_currentRect.isEmpty()) {
        painter.setPen(QPen(QColor(255, 255, 0), 3));
        painter.drawRect(scaledBox(m_currentRect, m_big.size(), size));
    }
}

void PictureBrowser::on_pushButtonSearchByImage_clicked()
{
    if (m_currentPath.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_NoSelectItem"), 2);
        return;
    }
    const QString path = m_currentPath;
    Q_EMIT searchByImage(path);
    on_pushButtonClose_clicked();
}

void PictureBrowser::on_pushButtonAdd_clicked()
{
    if (m_currentPath.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_NoSelectItem"), 2);
        return;
    }
    if (!m_enterPerson)
        m_enterPerson = new EnterPerson(this);
    disconnect(m_enterPerson, nullptr, this, nullptr);
    connect(m_enterPerson, &EnterPerson::signalAddPerson, this, &PictureBrowser::enterPersonSuccess);
    m_enterPerson->setPicture(m_currentPath);
    m_enterPerson->showDialog(-1, QString());
}

void PictureBrowser::enterPersonSuccess()
{
    setTips(AppLanguageTr::translate("TK_AddSuccess"), 1);
}

void PictureBrowser::on_pushButtonExport_clicked()
{
    const QString folder = associatedFolder();
    QDir().mkpath(folder);
    const QString chosen = m_chooseFolder ? m_chooseFolder(folder)
                                          : QFileDialog::getExistingDirectory(this, AppLanguageTr::translate("TK_OpenDirectory"),
                                                                              folder, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty() || QDir(chosen) == QDir(folder))
        return;
    int failed = 0;
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        if (it.key()->labelType() != 1)
            continue;
        const QFileInfo source(it.value().path);
        // An existing file is kept: the copy takes a free name beside it.
        QString target = QDir(chosen).filePath(source.fileName());
        for (int n = 1; QFileInfo::exists(target); ++n)
            target = QDir(chosen).filePath(QStringLiteral("%1-%2.%3").arg(source.completeBaseName()).arg(n).arg(source.suffix()));
        if (!QFile::copy(source.filePath(), target) || !OwnerOnly::restrictFile(target)) {
            qWarning().noquote() << "PictureBrowser: could not export" << source.fileName();
            ++failed;
        }
    }
    if (failed == 0)
        setTips(AppLanguageTr::translate("TK_ExportSuccess"), 1);
    else
        setTips(AppLanguageTr::translate("TK_ExportFailed"), 3);
}

void PictureBrowser::on_pushButtonClose_clicked()
{
    clearFaces();
    Q_EMIT closeDialog();
    close();
}

void PictureBrowser::shortcutClose()
{
    on_pushButtonClose_clicked();
}
