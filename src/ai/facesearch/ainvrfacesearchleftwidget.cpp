#include "ai/facesearch/ainvrfacesearchleftwidget.h"
#include "common/search/searchperiod.h"
#include "ai/facesearch/similaritybox.h"
#include "common/sunkenline.h"
#include "common/named.h"

#include "ai/facesearch/facesearchform.h"
#include "ai/facesearch/facesearchrequest.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/resendingrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/filemessages.h"
#include "util/system.h"
#include "message/aierrors.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {
const char kWireTime[] = "yyyy-MM-dd hh:mm:ss";
// Show type of the face recorders, and the face-analysis detect type.
constexpr int kShowTypeFaceRecorder = 12;
constexpr int kFaceDetect = 1;
constexpr int kMaxTextLength = 32;
int g_maxResends = 20;
int g_resendMs = 500;

} // namespace

void AiNvrfacesearchleftwidget::setResendLimits(int maxResends, int intervalMs)
{
    g_maxResends = maxResends;
    g_resendMs = intervalMs;
}

AiNvrfacesearchleftwidget::AiNvrfacesearchleftwidget(QWidget *parent) : BaseWidget(parent)
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initForm();
}

AiNvrfacesearchleftwidget::~AiNvrfacesearchleftwidget()
{
    if (!m_uploadCopy.isEmpty())
        QFile::remove(m_uploadCopy);
}

void AiNvrfacesearchleftwidget::buildForm()
{
    setObjectName(QStringLiteral("AiNvrfacesearchleftwidget"));
    resize(369, 963);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = named(new QWidget(this), "widget");
    outer->addWidget(box);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    column->addWidget(named(new QLabel(box), "timeLabel"));
    m_start = named(new QDateTimeEdit(box), "dateTimeEditStart");
    m_end = named(new QDateTimeEdit(box), "dateTimeEditEnd");
    for (QDateTimeEdit *edit : {m_start, m_end}) {
        edit->setMinimumHeight(30);
        edit->setCalendarPopup(true);
        column->addWidget(edit);
    }
    column->addWidget(named(new QLabel(box), "deviceLabel"));
    m_devices = named(new QComboBox(box), "comboBoxDevice");
    m_devices->setMinimumHeight(28);
    column->addWidget(m_devices);
    m_tree = named(new ZNTreeView(box), "treeView");
    column->addWidget(m_tree, 1);
    column->addWidget(named(new QLabel(box), "label"));

    auto *modes = new QHBoxLayout;
    modes->setSpacing(0);
    m_pictureMode = named(new QPushButton(box), "pushButtonPictureSearch");
    m_featureMode = named(new QPushButton(box), "pushButtonFeatureSearch");
    for (QPushButton *b : {m_pictureMode, m_featureMode}) {
        b->setFixedHeight(28);
        modes->addWidget(b);
    }
    column->addLayout(modes);
    auto *line = sunkenLine(box, "line");
    column->addWidget(line);

    m_picturePanel = named(new QWidget(box), "widgetPersonPic");
    auto *picColumn = new QVBoxLayout(m_picturePanel);
    picColumn->setContentsMargins(0, 0, 0, 0);
    auto *picRow = new QHBoxLayout;
    auto *sampleLabel = named(new QLabel(m_picturePanel), "samplePictureLabel");
    sampleLabel->setFixedHeight(26);
    m_upload = named(new QPushButton(m_picturePanel), "uploadPushButton");
    m_upload->setFixedSize(24, 24);
    m_upload->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")));
    picRow->addWidget(sampleLabel);
    picRow->addStretch();
    picRow->addWidget(m_upload);
    picColumn->addLayout(picRow);
    m_sample = named(new Piclab(m_picturePanel), "sampleWidget");
    picColumn->addWidget(m_sample);
    m_similarityLabel = named(new QLabel(m_picturePanel), "similarityLabel");
    picColumn->addWidget(m_similarityLabel);
    auto *similarityRow = new QHBoxLayout;
    similarityRow->setSpacing(10);
    m_slider = named(new QSlider(Qt::Horizontal, m_picturePanel), "horizontalSlider");
    m_spin = named(new QSpinBox(m_picturePanel), "spinBox");
    // Sized to "100" beside its arrows whenever its font or sheet changes.
    m_spin->setFixedSize(56, 30);
    m_spin->installEventFilter(this);
    similarityRow->addWidget(m_slider, 4);
    similarityRow->addWidget(m_spin, 1);
    picColumn->addLayout(similarityRow);
    column->addWidget(m_picturePanel);

    m_featurePanel = named(new QWidget(box), "widgetFeatureSearch");
    auto *grid = new QGridLayout(m_featurePanel);
    grid->setContentsMargins(0, 0, 0, 0);
    m_name = named(new QLineEdit(m_featurePanel), "lineEditName");
    m_number = named(new QLineEdit(m_featurePanel), "lineEditSerialNumber");
    m_gender = named(new QComboBox(m_featurePanel), "comboBoxGender");
    for (QWidget *w : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_gender)})
        w->setMinimumHeight(26);
    m_name->setMaxLength(kMaxTextLength);
    m_number->setMaxLength(kMaxTextLength);
    grid->addWidget(named(new QLabel(m_featurePanel), "labelName"), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(named(new QLabel(m_featurePanel), "labelSerialNumber"), 1, 0);
    grid->addWidget(m_number, 1, 1);
    grid->addWidget(named(new QLabel(m_featurePanel), "labelGender"), 2, 0);
    grid->addWidget(m_gender, 2, 1);
    column->addWidget(m_featurePanel);
}

void AiNvrfacesearchleftwidget::initForm()
{
    if (m_mode == 2)
        Q_EMIT signal_clearFeatureSearchData();
    m_mode = 1;
    m_picturePanel->show();
    m_featurePanel->hide();
    AppStyleHelper::updateWidgetStyle(m_pictureMode, 29);
    AppStyleHelper::updateWidgetStyle(m_featureMode, 29);
    AppStyleHelper::updateWidgetStyle(m_upload, 4);
    m_slider->setRange(0, 100);
    m_spin->setRange(0, 100);
    m_slider->setValue(80);
    m_spin->setValue(80);
    connect(m_slider, &QSlider::valueChanged, m_spin, &QSpinBox::setValue);
    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), m_slider, &QSlider::setValue);
    showSimilarity(false);

    m_period = new SearchPeriod(m_start, m_end, this);

    setUpFaceSearchSample(m_sample, this);
    connect(m_sample, &Piclab::signalDelete, this, &AiNvrfacesearchleftwidget::slotDeletePic);

    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            [this] { m_refreshTimer->start(kRefreshMs); });
    connect(DAXClientSnapManager::instance(), &DAXClientSnapManager::signalNvrMulitObectDataDownloadNotifyMessage, this,
            &AiNvrfacesearchleftwidget::signal_nvrMulitObectDataDownloadNotifyMessage);
    connect(DAXClientSnapManager::instance(), &DAXClientSnapManager::signalNvrRealTimeDataDownloadNotifyMessage, this,
            &AiNvrfacesearchleftwidget::signal_nvrRealTimeDataDownloadNotifyMessage);

    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    for (QPushButton *b : {m_pictureMode, m_featureMode}) {
        b->setCheckable(true);
        m_modes->addButton(b);
    }
    m_pictureMode->setChecked(true);

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer, &QTimer::timeout, this, &AiNvrfacesearchleftwidget::slotRefreshDevTree);
    // The pause after an upload is a timer: the page goes on meanwhile.
    m_afterUpload = new QTimer(this);
    m_afterUpload->setSingleShot(true);
    m_afterUpload->setInterval(kAfterUploadMs);
    connect(m_afterUpload, &QTimer::timeout, this, [this] { searchFace(m_pageNum, m_pageSize); });

    m_binding = new FieldBinding(this, {
                                               FieldRow("dateTimeEditStart", "start", FieldKind::DateTimeEdit),
                                               FieldRow("dateTimeEditEnd", "end", FieldKind::DateTimeEdit),
                                               FieldRow("spinBox", "similarity", FieldKind::SpinBox),
                                               FieldRow("lineEditName", "name", FieldKind::LineEdit),
                                               FieldRow("lineEditSerialNumber", "number", FieldKind::LineEdit),
                                               FieldRow("comboBoxGender", "gender", FieldKind::ComboIndex),
                                       });
    if (!m_binding->problems().isEmpty())
        qWarning().noquote() << "AiNvrfacesearchleftwidget:" << m_binding->problems().join(QLatin1String("; "));
    retranslateUi();
}

void AiNvrfacesearchleftwidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    const std::pair<const char *, const char *> texts[] = {
            {"timeLabel", "TK_Time"},          {"deviceLabel", "TK_Device"},   {"samplePictureLabel", "TK_Photograph"},
            {"similarityLabel", "TK_Similarity"}, {"labelName", "TK_Name"}, {"labelSerialNumber", "TK_Number"},
            {"labelGender", "TK_Gender"}};
    // Only the form's own labels: the sample card holds labels of the same names.
    for (const auto &[name, key] : texts)
        for (QWidget *panel : {findChild<QWidget *>(QStringLiteral("widget"), Qt::FindDirectChildrenOnly), m_picturePanel,
                               m_featurePanel})
            if (auto *label = panel ? panel->findChild<QLabel *>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr)
                label->setText(AppLanguageTr::translate(key));
    m_pictureMode->setText(AppLanguageTr::translate("TK_PictureSearch"));
    m_featureMode->setText(AppLanguageTr::translate("TK_FeatureSearch"));
    m_gender->clear();
    m_gender->addItems({AppLanguageTr::translate("TK_Unlimited"), AppLanguageTr::translate("TK_Male"),
                        AppLanguageTr::translate("TK_female")});
    m_period->retranslate();
}

void AiNvrfacesearchleftwidget::doAfterWidgetShow()
{
    refreshDevices();
}

void AiNvrfacesearchleftwidget::releaseResource()
{
    disconnect(SessionDevices::notices(), nullptr, this, nullptr);
    if (m_request)
        m_request->cancel();
    m_refreshTimer->stop();
    m_afterUpload->stop();
}

void AiNvrfacesearchleftwidget::slotRefreshDevTree()
{
    m_refreshTimer->stop();
    refreshDevices();
}

void AiNvrfacesearchleftwidget::refreshDevices()
{
    m_devices->clear();
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, kShowTypeFaceRecorder);
    if (devices.empty())
        return;
    disconnect(m_devices, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &AiNvrfacesearchleftwidget::slotDeviceChanged);
    for (const TelvarDevice &d : devices)
        if (System::isHaveTheAIdetectType(d.get_ai_detect(), kFaceDetect))
            m_devices->addItem(QString::fromStdString(d.get_device_name()), d.get_id());
    connect(m_devices, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AiNvrfacesearchleftwidget::slotDeviceChanged);
    slotDeviceChanged(0);
}

void AiNvrfacesearchleftwidget::slotDeviceChanged(int index)
{
    Q_UNUSED(index)
    m_tree->clearItemData();
    const TelvarDevice *device = SessionDevices::getDevicesById(m_devices->currentData().toInt());
    if (!device)
        return;
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    m_deviceId = device->get_id();
    const auto channels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 1);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, {*device}, channels, 1, false, 1);
    // Every channel of the recorder is searched until the operator unticks one.
    for (NODE &node : nodes)
        node.checked = true;
    if (!nodes.isEmpty())
        m_tree->appendItemData(nodes, true);
    m_tree->expandAll();
    m_tree->setDropFlag(false);
    m_tree->setSelectedRowsFlag(false);
    Q_EMIT signal_deviceDmid(m_deviceId);
}

std::vector<std::string> AiNvrfacesearchleftwidget::checkedChannelUids() const
{
    std::vector<std::string> uids;
    for (const NODE &node : m_tree->getItemDataChecked()) {
        const QStringList parts = node.uid.split(QLatin1Char('#'));
        if (!DeviceTreeNodes::isSignalChannelDvice(node.type) && parts.size() != 3)
            continue;
        const TelvarChannel *channel = SessionDevices::getChannelById(node.id);
        // Only the chosen recorder's channels.
        if (channel && channel->get_device_id() == m_deviceId
            && std::find(uids.begin(), uids.end(), channel->get_channel_uid()) == uids.end())
            uids.push_back(channel->get_channel_uid());
    }
    return uids;
}

void AiNvrfacesearchleftwidget::setMode(int mode)
{
    if (mode == m_mode)
        return;
    if (mode == 1)
        Q_EMIT signal_clearFeatureSearchData();
    else
        Q_EMIT signal_clearPicSearchData();
    m_mode = mode;
    m_picturePanel->setVisible(mode == 1);
    m_featurePanel->setVisible(mode == 2);
    (mode == 1 ? m_pictureMode : m_featureMode)->setChecked(true);
}

void AiNvrfacesearchleftwidget::on_pushButtonPictureSearch_clicked()
{
    setMode(1);
}

void AiNvrfacesearchleftwidget::on_pushButtonFeatureSearch_clicked()
{
    setMode(2);
}

void AiNvrfacesearchleftwidget::on_uploadPushButton_clicked()
{
    QString path = QFileDialog::getOpenFileName(this, AppLanguageTr::translate("TK_OpenFile"),
                                                QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                                QStringLiteral("*.png *.jpg *.bmp"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty())
        loadSamplePicture(path);
}

bool AiNvrfacesearchleftwidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_spin && similaritybox::refits(event))
        similaritybox::fit(m_spin);
    if (watched == m_sample && event->type() == QEvent::MouseButtonPress && !m_sample->isLoadPic()) {
        on_uploadPushButton_clicked();
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

bool AiNvrfacesearchleftwidget::loadSamplePicture(const QString &path)
{
    // A refused picture keeps the earlier one and says why.
    if (!isUsableSample(path)) {
        qWarning().noquote() << "AiNvrfacesearchleftwidget::loadSamplePicture() refused" << QFileInfo(path).fileName();
        Q_EMIT showTips(true, AppLanguageTr::translate("TK_LoadFailed"));
        return false;
    }
    m_sample->setPicurl(path, false);
    m_picturePath = path;
    m_uploadedPath.clear();
    showSimilarity(true);
    return true;
}

void AiNvrfacesearchleftwidget::slotDeletePic()
{
    m_picturePath.clear();
    m_uploadedPath.clear();
    showSimilarity(false);
}

void AiNvrfacesearchleftwidget::showSimilarity(bool shown)
{
    m_slider->setVisible(shown);
    m_spin->setVisible(shown);
    m_similarityLabel->setVisible(shown);
}

void AiNvrfacesearchleftwidget::clearSearchHandle()
{
    m_searchId = 0;
}

void AiNvrfacesearchleftwidget::resetCondition()
{
    showSimilarity(false);
    m_spin->setValue(80);
    m_sample->slotDeletePic();
    m_picturePath.clear();
    m_uploadedPath.clear();
    m_period->reset();
    QVector<NODE> nodes;
    m_tree->getAllItemData(nodes);
    for (NODE &node : nodes)
        node.checked = true;
    m_tree->updateItemCheckData(nodes);
    m_name->clear();
    m_number->clear();
    m_gender->setCurrentIndex(0);
}

bool AiNvrfacesearchleftwidget::isSearching() const
{
    return m_uploading || m_afterUpload->isActive() || (m_request && m_request->isRunning());
}

void AiNvrfacesearchleftwidget::slotGoToPage(int pageNum, int pageSize)
{
    m_pageNum = std::max(1, pageNum);
    m_pageSize = std::clamp(pageSize, 1, 20);
    startSearch();
}

void AiNvrfacesearchleftwidget::slotSearchByPic(QString path)
{
    // A result's face searches by picture, whatever the mode was.
    setMode(1);
    m_pageNum = 1;
    m_pageSize = 20;
    if (!loadSamplePicture(path)) {
        Q_EMIT signal_stopLoadding();
        return;
    }
    startSearch();
}

void AiNvrfacesearchleftwidget::startSearch()
{
    if (isSearching()) {
        // The running search's outcome ends the page's loading.
        qDebug() << "AiNvrfacesearchleftwidget: a search still runs; the new one waits for it";
        return;
    }
    if (m_mode == 1 && !m_picturePath.isEmpty()) {
        uploadSamplePicture();
        return;
    }
    searchFace(m_pageNum, m_pageSize);
}

void AiNvrfacesearchleftwidget::fail(const QString &text)
{
    Q_EMIT showTips(true, text);
    Q_EMIT signal_stopLoadding();
}

void AiNvrfacesearchleftwidget::uploadSamplePicture()
{
    if (m_picturePath.isEmpty()) {
        fail(AppLanguageTr::translate("TK_SelectSamplePicture"));
        return;
    }
    m_uploading = true;
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            sampleUploadName(m_picturePath), this, [this](TelvarFileUploadNameResponseMessage &answer) { upload(answer.get_remote_name()); },
            [this](const ClientRequestError &error) {
                m_uploading = false;
                qWarning() << "AiNvrfacesearchleftwidget: no upload name:" << error.code();
                fail(AppLanguageTr::translate("TK_UploadFailed"));
            });
}

void AiNvrfacesearchleftwidget::upload(const std::string &remote)
{
    // The copy lives in the snapshot cache under the server's name for it;
    // a name leading out of the cache gives no path.
    const QString local = SnapCache::localPath(QString::fromStdString(remote));
    if (!m_uploadCopy.isEmpty())
        QFile::remove(m_uploadCopy);
    m_uploadCopy.clear();
    if (local.isEmpty() || (QFile::remove(local), !QFile::copy(m_picturePath, local))) {
        m_uploading = false;
        qWarning() << "AiNvrfacesearchleftwidget: the sample could not be copied";
        fail(AppLanguageTr::translate("TK_UploadFailed"));
        return;
    }
    m_uploadCopy = local;
    m_uploadedPath = QString::fromStdString(remote);
    const quint64 key = ++m_uploadKey;
    FileRequest::upload(
            FileTask::file(local, m_uploadedPath), this, [this, key] { uploadEnded(key, 0); },
            [this, key](const FileRequestError &error) { uploadEnded(key, error.code()); });
}

void AiNvrfacesearchleftwidget::uploadEnded(quint64 key, int code)
{
    // Only the upload of the search running counts.
    if (key != m_uploadKey || !m_uploading)
        return;
    m_uploading = false;
    if (code != 0) {
        qWarning() << "AiNvrfacesearchleftwidget: the sample's upload failed:" << code;
        m_uploadedPath.clear();
        fail(AppLanguageTr::translate("TK_UploadFailed"));
        return;
    }
    m_afterUpload->start();
}

void AiNvrfacesearchleftwidget::searchFace(int pageNum, int pageSize)
{
    NvrFaceSearchConditions c;
    c.start = m_binding->value("start").toDateTime();
    c.end = m_binding->value("end").toDateTime();
    c.mode = m_mode;
    c.pictureLoaded = !m_picturePath.isEmpty();
    c.uploadedPicture = m_uploadedPath;
    c.similarity = m_binding->value("similarity").toInt();
    c.gender = m_binding->value("gender").toInt();
    c.name = m_binding->value("name").toString();
    c.number = m_binding->value("number").toString();
    c.searchId = m_searchId;
    c.deviceId = m_deviceId;
    c.channelUids = checkedChannelUids();
    const NvrFaceSearchPack pack = packNvrFaceSearch(c, pageNum, pageSize);
    if (!pack.refusal.isEmpty()) {
        fail(AppLanguageTr::translate(pack.refusal));
        return;
    }
    const int searchType = pack.request.get_query_info().get_search_type();
    ResendingRequest::Options options;
    options.maxResends = g_maxResends;
    options.intervalMs = g_resendMs;
    m_request = ResendingRequest::send<TelvarSearchNvrSnapFaceResponseMessage>(
            pack.request, this,
            std::function<void(TelvarSearchNvrSnapFaceRequestMessage &, const TelvarSearchNvrSnapFaceResponseMessage &)>(
                    [this, searchType](TelvarSearchNvrSnapFaceRequestMessage &next,
                                       const TelvarSearchNvrSnapFaceResponseMessage &busy) {
                        // The re-send names the search the recorder began.
                        m_searchId = busy.get_search_id();
                        next.query_info.search_id = std::uint8_t(m_searchId & 0xff);
                        if (searchType == 2)
                            next.query_info.re_query = 1;
                    }),
            std::function<void(TelvarSearchNvrSnapFaceResponseMessage &)>(
                    [this, request = pack.request, searchType](TelvarSearchNvrSnapFaceResponseMessage &answer) {
                        m_searchId = answer.get_search_id();
                        DAXClientSnapManager::instance()->keepNvrSearchPage(request, answer);
                        QMap<QString, ST_MSGSearchNvrFeatureInfo> results;
                        if (searchType == 2)
                            for (const ST_MSGSearchNvrFeatureInfo &info : answer.get_feature_infos())
                                results.insert(QString::fromStdString(info.get_key_id()), info);
                        if (answer.get_result_count() <= 0) {
                            fail(AppLanguageTr::translate("TK_DataError"));
                            return;
                        }
                        qInfo() << "AiNvrfacesearchleftwidget::searchFace() search size:" << results.size()
                                    << "searchType:" << searchType;
                        Q_EMIT setSnapCompareResult(results);
                    }),
            [this](const ClientRequestError &error) {
                // After a refused search the next one starts anew; after the
                // re-sends' bound the id the recorder gave is kept.
                if (error.code() != TelvarError::NvrSearchPending)
                    m_searchId = 0;
                fail(error.code() == TelvarError::NvrSearchPending ? AppLanguageTr::translate("TK_DataError")
                                                                   : error.text());
            },
            options);
}
