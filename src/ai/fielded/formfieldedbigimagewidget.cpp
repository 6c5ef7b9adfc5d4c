#include "ai/fielded/formfieldedbigimagewidget.h"

#include "ai/fielded/fieldedrecords.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/filerequest.h"
#include "message/snapfieldedmessages.h"
#include "message/snapmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const char *const kFieldedTitles[][3] = {
    {"labelSnapTime", "TK_SnapTime", "labelSnapTimeContext"},
    {"labelDevice", "TK_Device", "labelDeviceIP"},
    {"labelPersonId", "TK_IDcard", "labelPersonIdValue"},
    {"labelSimilarity", "TK_Similarity", "labelSimilarityValue"},
    {"labelTemperature", "TK_BodyTemperature", "labelTemperatureValue"},
    {"labelMassFraction", "TK_MassFraction", "labelMassFractionValue"},
    {"labelConfidence", "TK_ConfidenceCoefficient", "labelConfidenceValue"},
    {"labelPixmapSize", "TK_FaceSize", "labelSizeValue"},
    {"labelIPD", "TK_IPD", "labelIPDValue"},
    {"labelDriftAngle", "TK_DriftAngle", "labelDriftAngleValue"},
    {"labelElevation", "TK_ElevationAngle", "labelElevationValue"},
    {"labelRollAngle", "TK_RollAngle", "labelRollAngleValue"},
    {"labelFacemask", "TK_IsWearMask", "labelFacemaskValue"},
    {"labelFilterReason", "TK_CauseOfFiltration", "labelFilterReasonValue"},
};
// The panel's value labels in the order of fieldedPanelTexts (the hidden
// person id has no text there).
const int kFieldedPanelRow[FieldedPanelCount] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

} // namespace

struct FormFieldedBigImageWidget::Form
{
    QLabel *icon = nullptr, *title = nullptr, *picture = nullptr, *searchTitle = nullptr;
    QPushButton *close = nullptr;
    QWidget *side = nullptr, *persons = nullptr;
    QLabel *titles[14] = {};
    QLabel *values[14] = {};
};

FormFieldedBigImageWidget::FormFieldedBigImageWidget(QWidget *parent)
    : ZNDialog(parent), ui(new Form), m_result(new ST_MSGQueryCategoricalPropertyFaceNotify)
{
    setObjectName(QStringLiteral("FormFieldedBigImageWidget"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    resize(1350, 715);
    auto *outer = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->setSpacing(3);
    head->setContentsMargins(10, 0, 0, 0);
    ui->icon = new QLabel(this);
    ui->icon->setObjectName(QStringLiteral("labelIcon"));
    ui->icon->setMinimumSize(16, 16);
    ui->title = new QLabel(this);
    ui->title->setObjectName(QStringLiteral("labelLookBigPictrue"));
    ui->close = new QPushButton(this);
    ui->close->setObjectName(QStringLiteral("pushButtonClose"));
    ui->close->setFocusPolicy(Qt::NoFocus);
    ui->close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    head->addWidget(ui->icon);
    head->addWidget(ui->title);
    head->addStretch();
    head->addWidget(ui->close);
    outer->addLayout(head);
    auto *body = new QHBoxLayout;
    ui->picture = new QLabel(this);
    ui->picture->setObjectName(QStringLiteral("labelPixture"));
    ui->picture->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui->picture->setScaledContents(false);
    ui->side = new QWidget(this);
    ui->side->setObjectName(QStringLiteral("widgetPersonSearch"));
    ui->side->setMinimumWidth(200);
    ui->side->setMaximumWidth(280);
    auto *side = new QVBoxLayout(ui->side);
    ui->searchTitle = new QLabel(ui->side);
    ui->searchTitle->setObjectName(QStringLiteral("labelPesronSearchTitle"));
    side->addWidget(ui->searchTitle);
    ui->persons = new QWidget(ui->side);
    ui->persons->setObjectName(QStringLiteral("widgetPersons"));
    ui->persons->setMaximumHeight(250);
    side->addWidget(ui->persons);
    for (int i = 0; i < 14; ++i) {
        auto *row = new QHBoxLayout;
        ui->titles[i] = new QLabel(ui->side);
        ui->titles[i]->setObjectName(QLatin1String(kFieldedTitles[i][0]));
        ui->values[i] = new QLabel(ui->side);
        ui->values[i]->setObjectName(QLatin1String(kFieldedTitles[i][2]));
        // Device names come from the server: never markup.
        ui->values[i]->setTextFormat(Qt::PlainText);
        row->addWidget(ui->titles[i]);
        row->addStretch();
        row->addWidget(ui->values[i]);
        side->addLayout(row);
    }
    side->addStretch();
    body->addWidget(ui->picture, 3);
    body->addWidget(ui->side, 1);
    outer->addLayout(body, 1);
    connect(ui->close, &QPushButton::clicked, this, &FormFieldedBigImageWidget::on_pushButtonClose_clicked);
    initForm();
    retranslateUi();
}

FormFieldedBigImageWidget::~FormFieldedBigImageWidget() = default;

void FormFieldedBigImageWidget::initForm()
{
    ui->titles[2]->hide();
    ui->values[2]->hide();
    ui->picture->installEventFilter(this);
    m_faceMap.clear();
}

void FormFieldedBigImageWidget::retranslateUi()
{
    ui->title->setText(AppLanguageTr::translate("TK_LookBigPictrue"));
    ui->searchTitle->setText(AppLanguageTr::translate("TK_RelateFace"));
    for (int i = 0; i < 14; ++i)
        ui->titles[i]->setText(AppLanguageTr::translate(kFieldedTitles[i][1]));
}

void FormFieldedBigImageWidget::setShowMode(int mode)
{
    if (mode == 1) {
        ui->side->hide();
    } else if (mode == 0) {
        if (!m_faceLayout) {
            m_faceLayout = new QVBoxLayout(ui->persons);
            m_faceLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
            m_faceLayout->setSpacing(3);
        }
        ui->side->show();
    } else {
        return;
    }
    m_showMode = mode;
}

void FormFieldedBigImageWidget::setImageData(const ST_MSGQueryCategoricalPropertyFaceNotify &result, int mode,
                                             int handle)
{
    *m_result = result;
    m_scenePath = SnapCache::localPath(QString::fromStdString(result.get_scenePicPath()));
    // Buttons of an earlier result go, and its downloads with them.
    for (QPushButton *b : m_faceMap.keys())
        b->deleteLater();
    m_faceMap.clear();
    FileRequest::cancelAll(this);
    m_currentFacePath.clear();
    m_currentBox = QRect();
    setShowMode(mode);
    showZNDialog();
    if (mode >= 2) {
        ui->picture->update();
        return;
    }
    const QString dir = DAXClientAILiveManager::getLocalSnapDirPath();
    TelvarGetDetailImageInfoRequestMessage request;
    request.requestType = 2;
    request.setRawImageURL(m_scenePath.mid(dir.size() + 1).toStdString());
    // Asked without waiting; the answer of an earlier result is dropped.
    const quint64 generation = ++m_generation;
    ClientRequest::send<TelvarGetDetailImageInfoResponseMessage>(
            request, this,
            [this, generation, mode](TelvarGetDetailImageInfoResponseMessage &response) {
                if (generation == m_generation)
                    placeFaces(response, mode);
            },
            [this, generation](const ClientRequestError &) {
                if (generation == m_generation)
                    ui->picture->update();
            },
            handle);
}

void FormFieldedBigImageWidget::placeFaces(const TelvarGetDetailImageInfoResponseMessage &response, int mode)
{
    m_detectedFaces.clear();
    for (const TelvarDetailImageFace &f : response.get_detectedFaces())
        m_detectedFaces.emplace_back(f.get_first(), f.get_second());
    if (m_detectedFaces.empty()) {
        addRelatedFace(m_scenePath, QRect());
        ui->picture->update();
        return;
    }
    for (const auto &face : m_detectedFaces) {
        QRect box;
        if (!fieldedParseBox(QString::fromStdString(face.second), &box))
            continue;
        if (mode == 1) {
            m_currentFacePath = m_scenePath;
            m_currentBox = box;
        } else {
            startDownloadPic(face, response.get_iauUid());
        }
    }
    ui->picture->update();
}

bool FormFieldedBigImageWidget::startDownloadPic(const std::pair<std::string, std::string> &face,
                                                 const std::string &iauUid)
{
    if (face.first.empty()) {
        qWarning() << "FormFieldedBigImageWidget::startDownloadPic() url null";
        return false;
    }
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    const QString server = QString::fromStdString(face.first);
    const QString local = SnapCache::localPath(server);
    const long handle = ai->getIAUServerHandle(iauUid);
    if (handle <= 0 || local.isEmpty()) {
        qWarning() << "FormFieldedBigImageWidget::startDownloadPic() getIAUServerHandle Error";
        setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(iauUid).left(64), 2);
        return false;
    }
    QDir().mkpath(QFileInfo(local).absolutePath());
    QRect box;
    const bool boxed = fieldedParseBox(QString::fromStdString(face.second), &box);
    FileRequest::download(
            FileTask::file(local, server, int(handle)), this,
            [this, local, boxed, box] {
                if (boxed)
                    addRelatedFace(local, box);
            },
            [this, boxed, box](const FileRequestError &error) {
                qWarning() << " FormFieldedBigImageWidget::processTransEvent() download fail" << error.code();
                if (boxed)
                    addRelatedFace(QString::fromLatin1(kFieldedUnloaded), box);
            });
    return true;
}

void FormFieldedBigImageWidget::addRelatedFace(const QString &path, const QRect &box)
{
    if (path != SnapCache::localPath(QString::fromStdString(m_result->get_facePicPath())))
        return;
    auto *button = new QPushButton(ui->persons);
    button->setObjectName(QStringLiteral("faceButton"));
    button->setFixedSize(150, 187);
    button->setCheckable(true);
    QImage image;
    ImageFile::tryLoad(path, image);
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(QSize(148, 185));
    button->setStyleSheet(QStringLiteral(
            "QPushButton{background-color:transparent;border:0px;} QPushButton:checked{border:1px solid rgb(255,0,0)}"));
    if (!m_faceGroup) {
        m_faceGroup = new QButtonGroup(this);
        m_faceGroup->setExclusive(true);
    }
    m_faceGroup->addButton(button);
    if (m_faceLayout) {
        m_faceLayout->addWidget(button);
        m_faceMap.insert(button, Face{path, box});
        if (m_faceMap.size() == 1) {
            button->setChecked(true);
            m_currentFacePath = path;
            m_currentBox = box;
            ui->picture->update();
        }
    }
    fillPanel();
    Q_EMIT faceShown();
}

void FormFieldedBigImageWidget::fillPanel()
{
    const QString temperature =
            fieldedTemperatureSet(m_result->get_temperature())
                    ? TemperatureText::format(m_result->get_temperature(), true, true)
                    : QString();
    const QStringList t =
            fieldedPanelTexts(*m_result, SessionDevices::getDevNameByChannelID(m_result->get_channelId()), temperature);
    for (int i = 0; i < FieldedPanelCount; ++i)
        ui->values[kFieldedPanelRow[i]]->setText(t.at(i));
    const bool reason = !t.at(FieldedFilterReason).isEmpty();
    ui->titles[13]->setVisible(reason);
    ui->values[13]->setVisible(reason);
}

QRect FormFieldedBigImageWidget::drawnBox() const
{
    if (m_currentBox.isEmpty())
        return QRect();
    QImage image;
    if (!ImageFile::tryLoad(m_scenePath, image))
        return QRect();
    return fieldedScaledBox(m_currentBox, image.size(), ui->picture->size());
}

bool FormFieldedBigImageWidget::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == ui->picture) {
        if (e->type() == QEvent::Paint) {
            QPainter painter(ui->picture);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            QImage image;
            if (ImageFile::tryLoad(m_scenePath, image)) {
                painter.drawImage(QRect(0, 0, ui->picture->width(), ui->picture->height()), image);
                if (!m_currentBox.isEmpty()) {
                    painter.setPen(QPen(QColor(255, 0, 0, 255), 3));
                    painter.drawRect(fieldedScaledBox(m_currentBox, image.size(), ui->picture->size()));
                }
            }
        } else if (e->type() == QEvent::Resize) {
            // The scene keeps 16:9; the side panel keeps its width.
            const int h = ui->picture->height();
            const int oldWidth = ui->picture->width();
            const int w = 16 * h / 9;
            if (w != oldWidth) {
                ui->picture->setFixedSize(w, h);
                setFixedWidth(w + width() - oldWidth);
            }
        }
    }
    return ZNDialog::eventFilter(obj, e);
}

void FormFieldedBigImageWidget::on_pushButtonClose_clicked()
{
    for (QLabel *v : ui->values)
        v->clear();
    if (m_faceLayout)
        for (QPushButton *b : m_faceMap.keys()) {
            b->setParent(nullptr);
            b->deleteLater();
        }
    m_faceMap.clear();
    FileRequest::cancelAll(this);
    Q_EMIT closeDialog();
    close();
}
