#include "ai/facesearch/platformfacesearchleftwidget.h"
#include "common/search/searchperiod.h"
#include "ai/facesearch/similaritybox.h"
#include "common/sunkenline.h"
#include "common/named.h"

#include "ai/facesearch/facesearchform.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "ai/kit/platformpersontree.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/telvarenums.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QDoubleValidator>
#include <QtGui/QImageReader>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {
const char kWireTime[] = "yyyy-MM-dd hh:mm:ss";

// Whether a node of the device tree stands for a face panel or a channel of
// one: told by the device's type (a node's own type says only where it sits).
bool isFacePanelNode(const NODE &n)
{
    int deviceId = -1;
    if (n.type == NodeTypeChannel || n.type == NodeTypeCamera) {
        const TelvarChannel *channel = SessionDevices::getChannelById(n.id);
        deviceId = channel ? channel->get_device_id() : -1;
    } else if (n.type == NodeTypeDevice || n.type == NodeTypeRecorder) {
        deviceId = n.id;
    }
    const TelvarDevice *device = deviceId >= 0 ? SessionDevices::getDevicesById(deviceId) : nullptr;
    return device && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::FacePanel);
}

// A range longer than this many days is cut to one calendar month.

} // namespace

PlatformFaceSearchLeftWidget::PlatformFaceSearchLeftWidget(QWidget *parent) : BaseWidget(parent)
{
    qRegisterMetaType<PlatformFaceSearchLeftWidget::IAUSearchParam>();
    qRegisterMetaType<TelvarSearchSnapFaceRequestMessage>();
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initForm();
}

PlatformFaceSearchLeftWidget::~PlatformFaceSearchLeftWidget() = default;

void PlatformFaceSearchLeftWidget::buildForm()
{
    setObjectName(QStringLiteral("PlatformFaceSearchLeftWidget"));
    resize(369, 963);
    auto *outer = named(new QVBoxLayout(this), "verticalLayout_9");
    outer->setSpacing(6);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = named(new QWidget(this), "widget");
    outer->addWidget(body);
    auto *column = named(new QVBoxLayout(body), "verticalLayout_7");
    column->setSpacing(6);
    column->setContentsMargins(9, 9, 9, 9);

    auto *modeRow = named(new QHBoxLayout, "horizontalLayout");
    m_labelMode = named(new QLabel(body), "labelMode");
    modeRow->addWidget(m_labelMode);
    modeRow->addStretch();
    auto *modeButtons = named(new QHBoxLayout, "horizontalLayout6");
    modeButtons->setSpacing(0);
    m_commonMode = named(new QPushButton(body), "pushButtonCommonMode");
    m_personMode = named(new QPushButton(body), "pushButtonPersonMode");
    for (QPushButton *b : {m_commonMode, m_personMode}) {
        b->setMinimumWidth(50);
        modeButtons->addWidget(b);
    }
    modeRow->addLayout(modeButtons);
    column->addLayout(modeRow);

    auto *line = sunkenLine(body, "line");
    column->addWidget(line);

    auto *timeColumn = named(new QVBoxLayout, "verticalLayout_5");
    m_timeLabel = named(new QLabel(body), "timeLabel");
    m_start = named(new QDateTimeEdit(body), "dateTimeEditStart");
    m_end = named(new QDateTimeEdit(body), "dateTimeEditEnd");
    timeColumn->addWidget(m_timeLabel);
    for (QDateTimeEdit *e : {m_start, m_end}) {
        e->setMinimumHeight(30);
        timeColumn->addWidget(e);
    }
    column->addLayout(timeColumn);

    m_searchCondition = named(new QWidget(body), "widgetSearchCondition");
    auto *conditionColumn = named(new QVBoxLayout(m_searchCondition), "verticalLayout");
    conditionColumn->setContentsMargins(0, 0, 0, 0);
    m_labelSearchCondition = named(new QLabel(m_searchCondition), "labelSearchCondition");
    m_filter = named(new QComboBox(m_searchCondition), "comboBoxSearchCondition");
    conditionColumn->addWidget(m_labelSearchCondition);
    conditionColumn->addWidget(m_filter);
    column->addWidget(m_searchCondition);

    auto *temperatureColumn = named(new QVBoxLayout, "verticalLayout_3");
    m_temperature = named(new QCheckBox(body), "checkBoxTemperatureScreen");
    temperatureColumn->addWidget(m_temperature);
    auto *temperatureRow = named(new QHBoxLayout, "horizontalLayout_2");
    temperatureRow->setSpacing(10);
    m_low = named(new QLineEdit(body), "lineEditLowTemperature");
    auto *separator = named(new QLabel(QStringLiteral("~"), body), "labelSeparator");
    m_high = named(new QLineEdit(body), "lineEditHeighTemperature");
    temperatureRow->addWidget(m_low);
    temperatureRow->addWidget(separator);
    temperatureRow->addWidget(m_high);
    temperatureColumn->addLayout(temperatureRow);
    column->addLayout(temperatureColumn);

    m_personTree = named(new QWidget(body), "widgetPersonTree");
    auto *personColumn = named(new QVBoxLayout(m_personTree), "verticalLayout_8");
    personColumn->setSpacing(6);
    personColumn->setContentsMargins(0, 0, 0, 0);
    m_labelPerson = named(new QLabel(m_personTree), "labelPerson");
    m_personPanel = named(new PlatformPersonTree(m_personTree), "widgetPerson");
    personColumn->addWidget(m_labelPerson);
    personColumn->addWidget(m_personPanel, 1);
    column->addWidget(m_personTree, 1);

    auto *deviceColumn = named(new QVBoxLayout, "verticalLayout_6");
    m_deviceLabel = named(new QLabel(body), "deviceLabel");
    m_tree = named(new ZNTreeView(body), "treeView");
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tree->setMinimumHeight(80);
    deviceColumn->addWidget(m_deviceLabel);
    deviceColumn->addWidget(m_tree, 1);
    column->addLayout(deviceColumn, 1);

    m_personPic = named(new QWidget(body), "widgetPersonPic");
    auto *picColumn = named(new QVBoxLayout(m_personPic), "verticalLayout_2");
    picColumn->setContentsMargins(0, 0, 0, 0);
    auto *picRow = named(new QHBoxLayout, "horizontalLayout_4");
    m_sampleLabel = named(new QLabel(m_personPic), "samplePictureLabel");
    m_sampleLabel->setFixedHeight(26);
    m_upload = named(new QPushButton(m_personPic), "uploadPushButton");
    m_upload->setFixedSize(24, 24);
    m_upload->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")));
    picRow->addWidget(m_sampleLabel);
    picRow->addWidget(m_upload);
    picColumn->addLayout(picRow);
    m_sample = named(new Piclab(m_personPic), "sampleWidget");
    m_sample->setMinimumHeight(200);
    m_sample->setMaximumHeight(260);
    picColumn->addWidget(m_sample);
    auto *similarityColumn = named(new QVBoxLayout, "verticalLayout_4");
    m_similarityLabel = named(new QLabel(m_personPic), "similarityLabel");
    similarityColumn->addWidget(m_similarityLabel);
    auto *similarityRow = named(new QHBoxLayout, "horizontalLayout_5");
    similarityRow->setSpacing(10);
    m_slider = named(new QSlider(Qt::Horizontal, m_personPic), "horizontalSlider");
    m_spin = named(new QSpinBox(m_personPic), "spinBox");
    // Sized to "100" beside its arrows whenever its font or sheet changes.
    m_spin->setFixedSize(56, 30);
    m_spin->installEventFilter(this);
    similarityRow->addWidget(m_slider, 4);
    similarityRow->addWidget(m_spin, 1);
    similarityColumn->addLayout(similarityRow);
    picColumn->addLayout(similarityColumn);
    column->addWidget(m_personPic);
}

void PlatformFaceSearchLeftWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_upload, 4);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    AppStyleHelper::updateWidgetStyle(m_commonMode, 29);
    AppStyleHelper::updateWidgetStyle(m_personMode, 29);

    for (QAbstractSlider *s : {static_cast<QAbstractSlider *>(m_slider)})
        s->setRange(0, 100);
    m_spin->setRange(0, 100);
    m_slider->setValue(80);
    m_spin->setValue(80);
    connect(m_slider, &QSlider::valueChanged, m_spin, &QSpinBox::setValue);
    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), m_slider, &QSlider::setValue);

    m_period = new SearchPeriod(m_start, m_end, this);

    setUpFaceSearchSample(m_sample, this);
    connect(m_sample, &Piclab::signalDelete, this, &PlatformFaceSearchLeftWidget::slotDeletePic);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &PlatformFaceSearchLeftWidget::slotDeviceInfoChanged);

    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    for (QPushButton *b : {m_commonMode, m_personMode}) {
        b->setCheckable(true);
        m_modeGroup->addButton(b);
    }
    m_commonMode->setChecked(true);
    // Read the analysis servers now, so that a search finds them known.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
    refreshDeviceTree(true);
    m_personPic->show();
    m_searchCondition->show();
    m_personTree->hide();
    showPictureState(false);
    m_temperature->setChecked(false);

    auto *validator = new QDoubleValidator(0, 500, 1, this);
    validator->setNotation(QDoubleValidator::StandardNotation);
    m_low->setValidator(validator);
    m_high->setValidator(validator);
    m_low->setText(TemperatureText::format(36.0, false, true));
    m_high->setText(TemperatureText::format(37.3, false, true));
    m_low->setEnabled(false);
    m_high->setEnabled(false);
    initSearchConditionCombo();

    // The form's values as the search reads them.
    m_binding = new FieldBinding(this, {
                                               FieldRow("dateTimeEditStart", "start", FieldKind::DateTimeEdit),
                                               FieldRow("dateTimeEditEnd", "end", FieldKind::DateTimeEdit),
                                               FieldRow("comboBoxSearchCondition", "filter", FieldKind::ComboData),
                                               FieldRow("checkBoxTemperatureScreen", "temperature", FieldKind::CheckBox),
                                               FieldRow("lineEditLowTemperature", "low", FieldKind::LineEdit),
                                               FieldRow("lineEditHeighTemperature", "high", FieldKind::LineEdit),
                                               FieldRow("spinBox", "similarity", FieldKind::SpinBox),
                                       });
    if (!m_binding->problems().isEmpty())
        qWarning().noquote() << "PlatformFaceSearchLeftWidget:" << m_binding->problems().join(QLatin1String("; "));
    retranslateUi();
}

void PlatformFaceSearchLeftWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_labelMode->setText(AppLanguageTr::translate("TK_SearchMode"));
    m_commonMode->setText(AppLanguageTr::translate("TK_Common"));
    m_personMode->setText(AppLanguageTr::translate("TK_Personnel"));
    m_timeLabel->setText(AppLanguageTr::translate("TK_Time"));
    m_labelSearchCondition->setText(AppLanguageTr::translate("TK_SearchCondition"));
    m_labelPerson->setText(AppLanguageTr::translate("TK_FaceLib"));
    m_deviceLabel->setText(AppLanguageTr::translate("TK_Device"));
    m_sampleLabel->setText(AppLanguageTr::translate("TK_Photograph"));
    m_similarityLabel->setText(AppLanguageTr::translate("TK_Similarity"));
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    m_temperature->setText(AppLanguageTr::translate("TK_TemperatureScreening") + QStringLiteral("(")
                           + (fahrenheit ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C")) + QStringLiteral(")"));
    if (m_firstShow)
        return;
    refreshDeviceTree(m_picturePath.isEmpty());
    initSearchConditionCombo();
}

void PlatformFaceSearchLeftWidget::doAfterWidgetShow()
{
    m_firstShow = false;
    refreshDeviceTree(true);
    initSearchConditionCombo();
}

void PlatformFaceSearchLeftWidget::releaseResource()
{
    disconnect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
               &PlatformFaceSearchLeftWidget::slotDeviceInfoChanged);
}

void PlatformFaceSearchLeftWidget::initSearchConditionCombo()
{
    const QSignalBlocker block(m_filter);
    m_filter->clear();
    m_filter->addItem(AppLanguageTr::translate("TK_ShowAll"), 3);
    m_filter->addItem(AppLanguageTr::translate("TK_ShowGroupPersonOnly"), 1);
    m_filter->addItem(AppLanguageTr::translate("TK_ShowStrangerOnly"), 2);
}

void PlatformFaceSearchLeftWidget::refreshDeviceTree(bool facePanelsSelectable)
{
    // A rebuild (a picture loaded, a mode switched, a show) keeps the
    // operator's checks, but for face panels a search by picture excludes.
    QVector<NODE> checked = m_tree->getItemDataChecked();
    if (!facePanelsSelectable)
        checked.erase(std::remove_if(checked.begin(), checked.end(),
                                     [](const NODE &n) { return isFacePanelNode(n); }),
                      checked.end());
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 10);
    const auto channels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 1);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, channels, 1, false, 1);
    if (!facePanelsSelectable) {
        // A search by picture cannot include face-panel terminals.
        for (NODE &n : nodes) {
            if (isFacePanelNode(n)) {
                n.checked = false;
                n.enabled = false;
            }
        }
    }
    if (!nodes.isEmpty())
        m_tree->appendItemData(nodes, false);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    m_tree->expandTreeNodes(codes);
    if (!checked.isEmpty())
        m_tree->setChecked(checked);
    m_tree->setDropFlag(false);
    m_tree->setSelectedRowsFlag(false);
}

void PlatformFaceSearchLeftWidget::slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType type)
{
    std::vector<TelvarDevice> one{device};
    DeviceTreeNodes::filtDeviceByShowType(one, 10);
    if (one.empty())
        return;
    if (!SessionDevices::getDevicesById(device.get_id())) {
        qCritical().noquote() << "PlatformFaceSearchLeftWidget::slotDeviceInfoChanged() device not find!"
                              << QString::fromStdString(device.get_device_name());
        return;
    }
    const auto channels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 1);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, one, channels, 1, false, 1);
    if (nodes.isEmpty())
        return;
    switch (int(type)) {
    case 0: m_tree->appendItemData(nodes, false); break;
    case 1: m_tree->removeNode(nodes); break;
    case 3: m_tree->updateNode(nodes); break;
    default: break;
    }
}

void PlatformFaceSearchLeftWidget::on_checkBoxTemperatureScreen_clicked(bool checked)
{
    m_low->setEnabled(checked);
    m_high->setEnabled(checked);
}

void PlatformFaceSearchLeftWidget::on_pushButtonCommonMode_clicked()
{
    refreshDeviceTree(m_picturePath.isEmpty());
    m_personPic->show();
    m_searchCondition->show();
    m_personTree->hide();
    showPictureState(!m_picturePath.isEmpty());
}

void PlatformFaceSearchLeftWidget::on_pushButtonPersonMode_clicked()
{
    refreshDeviceTree(true);
    m_personPic->hide();
    m_searchCondition->hide();
    m_personTree->show();
}

void PlatformFaceSearchLeftWidget::on_uploadPushButton_clicked()
{
    // Starts in the user's pictures, never the program's working folder.
    QString path = QFileDialog::getOpenFileName(this, AppLanguageTr::translate("TK_OpenFile"),
                                                QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                                QStringLiteral("*.png *.jpg *.bmp"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty())
        loadPicture(path);
}

bool PlatformFaceSearchLeftWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_spin && similaritybox::refits(event))
        similaritybox::fit(m_spin);
    if (watched == m_sample && event->type() == QEvent::MouseButtonPress && m_picturePath.isEmpty()) {
        on_uploadPushButton_clicked();
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

bool PlatformFaceSearchLeftWidget::loadPicture(const QString &path)
{
    // Checked before anything is shown or uploaded: a regular file, not too
    // large, that decodes as a picture. A failure keeps the earlier picture.
    const QFileInfo info(path);
    if (!isUsableSample(path)) {
        qWarning().noquote() << "PlatformFaceSearchLeftWidget::loadPicture() refused" << info.fileName();
        Q_EMIT showTips(true, AppLanguageTr::translate("TK_LoadFailed"));
        return false;
    }
    m_sample->setPicurl(path, false);
    m_picturePath = path;
    showPictureState(true);
    refreshDeviceTree(false);
    return true;
}

void PlatformFaceSearchLeftWidget::slotDeletePic()
{
    m_picturePath.clear();
    m_sample->clearPicurl();
    refreshDeviceTree(true);
    showPictureState(false);
}

void PlatformFaceSearchLeftWidget::showPictureState(bool loaded)
{
    m_slider->setVisible(loaded);
    m_spin->setVisible(loaded);
    m_similarityLabel->setVisible(loaded);
    m_labelSearchCondition->setVisible(!loaded);
    m_filter->setVisible(!loaded);
}

void PlatformFaceSearchLeftWidget::slotSearchByPic(const QString &url)
{
    if (!m_commonMode->isChecked()) {
        m_commonMode->setChecked(true);
        on_pushButtonCommonMode_clicked();
    }
    if (!loadPicture(url))
        return;
    searchFace(1, 50);
}

void PlatformFaceSearchLeftWidget::slotGoToPage(int pageNum, int pageSize)
{
    searchFace(pageNum, pageSize);
}

void PlatformFaceSearchLeftWidget::setConditionsEnabled(bool on)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(on);
    m_start->setEnabled(on);
    m_end->setEnabled(on);
    m_filter->setEnabled(on);
    m_tree->setEnabled(on);
    m_temperature->setEnabled(on);
    m_low->setEnabled(on && m_temperature->isChecked());
    m_high->setEnabled(on && m_temperature->isChecked());
}

void PlatformFaceSearchLeftWidget::slotStartAnimation(bool start)
{
    setConditionsEnabled(!start);
}

void PlatformFaceSearchLeftWidget::setPersonSource(std::function<std::vector<int>()> checkedPersons)
{
    m_checkedPersons = std::move(checkedPersons);
}

FaceSearchConditions PlatformFaceSearchLeftWidget::conditions() const
{
    FaceSearchConditions c;
    if (m_personMode->isChecked())
        c.mode = FaceSearchConditions::Person;
    else if (!m_picturePath.isEmpty())
        c.mode = FaceSearchConditions::Picture;
    c.start = m_binding->value("start").toDateTime();
    c.end = m_binding->value("end").toDateTime();
    c.temperatureOn = m_binding->value("temperature").toBool();
    c.low = m_binding->value("low").toString().toDouble();
    c.high = m_binding->value("high").toString().toDouble();
    c.temperatureUnit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit;
    c.resultFilter = m_binding->value("filter").isValid() ? m_binding->value("filter").toInt() : 3;
    c.similarity = m_binding->value("similarity").toInt();
    if (c.mode == FaceSearchConditions::Person) {
        if (m_checkedPersons) {
            c.personIds = m_checkedPersons();
        } else {
            std::vector<int> groups;
            m_personPanel->getCheckedItems(c.personIds, groups);
        }
    }
    return c;
}

std::vector<FaceSearchCamera> PlatformFaceSearchLeftWidget::checkedCameras() const
{
    std::vector<FaceSearchCamera> cameras;
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    std::map<int, std::string> serverUids;
    for (const NODE &node : m_tree->getItemDataChecked()) {
        const bool camera = DeviceTreeNodes::isSignalChannelDvice(node.type)
                || (int(node.type) == 14 && node.uid.split(QLatin1Char('#')).size() == 3);
        if (!camera)
            continue;
        const TelvarChannel *channel = SessionDevices::getChannelById(node.id);
        const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
        if (!device)
            continue;
        const int iau = device->get_iau_id();
        auto uid = serverUids.find(iau);
        if (uid == serverUids.end())
            uid = serverUids.emplace(iau, iau > 0 ? ai->iauUidOfServer(iau) : std::string()).first;
        FaceSearchCamera c;
        c.channelUid = channel->get_channel_uid();
        c.iauUid = uid->second;
        c.handle = c.iauUid.empty() ? 0 : ai->getIAUServerHandle(c.iauUid);
        if (c.handle <= 0)
            qWarning().noquote() << "getIAUAndChannelsSelected channel mis iau info "
                                 << QString::fromStdString(channel->get_channel_name());
        cameras.push_back(c);
    }
    return cameras;
}

void PlatformFaceSearchLeftWidget::refuse(const QString &key)
{
    Q_EMIT showTips(true, AppLanguageTr::translate(key)
                                  + (key == QLatin1String("TK_TempRange") ? AppLanguageTr::translate("TK_Error")
                                                                          : QString()));
    setConditionsEnabled(true);
    Q_EMIT searchBtnTextChanged(AppLanguageTr::translate("TK_Search"));
}

void PlatformFaceSearchLeftWidget::searchFace(int pageNum, int pageSize)
{
    setConditionsEnabled(false);
    Q_EMIT searchBtnTextChanged(AppLanguageTr::translate("TK_StopQuery"));
    // The cameras are grouped by their analysis servers' uids, read once a
    // session without waiting: at once when known, else when the answer comes.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(
            this, [this, pageNum, pageSize] { packAndSend(pageNum, pageSize); });
}

void PlatformFaceSearchLeftWidget::packAndSend(int pageNum, int pageSize)
{
    const FaceSearchConditions c = conditions();
    const FaceSearchPack pack = packFaceSearch(c, checkedCameras(), pageNum, pageSize);
    if (!pack.refusal.isEmpty()) {
        refuse(pack.refusal);
        return;
    }
    IAUSearchParam param;
    param.withoutPicture = c.mode != FaceSearchConditions::Picture;
    param.picturePath = param.withoutPicture ? QString() : m_picturePath;
    param.servers = pack.servers;
    Q_EMIT reqPackFinished(true, param, pack.request);
}

void PlatformFaceSearchLeftWidget::resetCondition()
{
    showPictureState(false);
    m_personPic->setVisible(m_commonMode->isChecked());
    refreshDeviceTree(true);
    m_filter->setCurrentIndex(0);
    m_spin->setValue(80);
    m_sample->clearPicurl();
    m_picturePath.clear();
    m_period->reset();
    QVector<NODE> all;
    m_tree->getAllItemData(all);
    for (NODE &n : all)
        n.checked = true;
    m_tree->setChecked(all);
    m_low->setText(TemperatureText::format(36.0, false, true));
    m_high->setText(TemperatureText::format(37.3, false, true));
}
