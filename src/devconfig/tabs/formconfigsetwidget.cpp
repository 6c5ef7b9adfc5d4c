#include "devconfig/tabs/formconfigsetwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/kit/configvideowin.h"
#include "devconfig/motion/detectionparamconfig.h"
#include "devconfig/devconfigpageapi.h"
#include "devconfig/facepanel/facepaneltab.h"
#include "devconfig/tabs/facealgorithmcfgwidget.h"
#include "devconfig/tabs/formconfigsettarget.h"
#include "devconfig/tabs/systemmaintenance.h"
#include "devconfig/network/networkwidget.h"
#include "devconfig/osd/osdparamwidget.h"
#include "devconfig/kit/devconfigasync.h"
#include "devconfig/sensor/sensorparamsetwin.h"
#include "devconfig/encoding/videocodeinfowidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The picture the detection areas are numbered in.
constexpr int kDetectionPictureWidth = 1920;
constexpr int kDetectionPictureHeight = 1080;

} // namespace

namespace {

bool isFacePanel(int type)
{
    return DeviceTypeTable::has(type, DeviceCap::FacePanel);
}

QScrollArea *scrollArea(QWidget *parent, const QString &name, QWidget **contents)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setWidgetResizable(true);
    *contents = new QWidget(area);
    (*contents)->setObjectName(name + QStringLiteral("WidgetContents"));
    area->setWidget(*contents);
    return area;
}

} // namespace

FormConfigSetWidget::FormConfigSetWidget(QWidget *parent) : DevConfigKindHost(parent)
{
    m_tabDefs = DevConfigTabs::instance().tabs();
    installOwnTabParts();
    buildForm();
    m_videoCodeDialog = new ZNMessageDialog(this);
    m_sensorDialog = new ZNMessageDialog(this);
    m_sensorModeDialog = new ZNMessageDialog(this);
    m_ddnsDialog = new ZNMessageDialog(this);
    initForm();
    installOwnTabHooks();
    installCopyHooks();
    installSensorHooks();
}

FormConfigSetWidget::~FormConfigSetWidget() = default;

const DevConfigTab *FormConfigSetWidget::tabDef(const QString &name) const
{
    for (const DevConfigTab &def : m_tabDefs) {
        if (def.name == name)
            return &def;
    }
    return nullptr;
}

int FormConfigSetWidget::keyOf(const QString &name) const
{
    const DevConfigTab *def = tabDef(name);
    return def ? def->key : -1;
}

void FormConfigSetWidget::setTabParts(const QString &name, TabParts parts)
{
    m_parts.insert(name, std::move(parts));
}

const FormConfigSetWidget::TabParts *FormConfigSetWidget::tabParts(const QString &name) const
{
    const auto it = m_parts.constFind(name);
    return it == m_parts.constEnd() ? nullptr : &it.value();
}

DevConfigTabPage *FormConfigSetWidget::adoptPage(DevConfigTabPage *page)
{
    connect(page, &DevConfigTabPage::showMessageInfo, this, &FormConfigSetWidget::slot_showMessageInfo);
    if (auto *panel = qobject_cast<FacePanelTab *>(page))
        connect(panel, &FacePanelTab::copyRefused, this, &FormConfigSetWidget::copyRefusedBecause);
    connect(page, &DevConfigTabPage::applied, this, &FormConfigSetWidget::slot_copyAnswered);
    return page;
}

// One tab per registered tab, by key, each laid out by the host's own part
// or holding its page; every title empty but the last; the last tab current.
void FormConfigSetWidget::buildForm()
{
    setObjectName(QStringLiteral("FormConfigSetWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    for (const DevConfigTab &def : m_tabDefs) {
        auto *tab = new QWidget(m_tabs);
        tab->setObjectName(def.name);
        m_tabNames << def.name;
        if (const TabParts *parts = tabParts(def.name); parts && parts->build) {
            parts->build(tab, def);
        } else {
            auto *box = new QVBoxLayout(tab);
            box->addWidget(adoptPage(devconfigregistry::createTabPage(def, tab)));
        }
        m_tabs->addTab(tab, QString());
    }
    if (m_tabs->count() > 0) {
        m_tabs->setTabText(m_tabs->count() - 1,
                           AppLanguageTr::translate(titleKeyOf(m_tabs->widget(m_tabs->count() - 1)->objectName())));
        m_tabs->setCurrentIndex(m_tabs->count() - 1);
    }
}

void FormConfigSetWidget::buildEncodingTab(QWidget *tab)
{
    auto *box = new QVBoxLayout(tab);
    QWidget *contents = nullptr;
    QScrollArea *area = scrollArea(tab, QStringLiteral("scrollArea"), &contents);
    box->addWidget(area);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The three streams' forms scroll up and down, never sideways.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contents->resize(contents->width(), 2000);
    auto *grid = new QGridLayout(contents);
    grid->setObjectName(QStringLiteral("gridLayout"));
    static const char *const streamNames[] = {"MainStreamWidget", "SubStreamWidget", "ThirdStreamWidget"};
    for (int i = 0; i < 3; ++i) {
        m_streams[i] = new VideoCodeInfoWidget(contents);
        m_streams[i]->setObjectName(QString::fromLatin1(streamNames[i]));
        grid->addWidget(m_streams[i], i / 2, i % 2);
    }
    m_thirdStream = m_streams[2];
}

namespace {

// A tab of the channel's video beside its form, halves of the width.
template<class Video, class Form>
void placeVideoBesideForm(QWidget *tab, Video **video, const char *videoName, Form **form, const char *formName)
{
    auto *row = new QHBoxLayout(tab);
    *video = new Video(tab);
    (*video)->setObjectName(QString::fromLatin1(videoName));
    row->addWidget(*video, 1);
    *form = new Form(tab);
    (*form)->setObjectName(QString::fromLatin1(formName));
    row->addWidget(*form, 1);
}

} // namespace

void FormConfigSetWidget::buildPictureTab(QWidget *tab)
{
    SensorVideoWin *video = nullptr;
    placeVideoBesideForm(tab, &video, "SensorVideoWidget", &m_sensorPage, "SensorParamWidge");
    m_sensorVideo = video;
}

void FormConfigSetWidget::buildOsdTab(QWidget *tab)
{
    OSDVideoWin *video = nullptr;
    placeVideoBesideForm(tab, &video, "OsdVideoWidget", &m_osdPage, "OsdParamWidget");
    m_osdVideo = video;
    m_osdPage->setLabelParent(tab);
}

void FormConfigSetWidget::buildMotionTab(QWidget *tab)
{
    auto *row = new QHBoxLayout(tab);
    auto *column = new QVBoxLayout;
    m_motionVideo = new moveDetectionWin(tab);
    m_motionVideo->setObjectName(QStringLiteral("DetectionVideoPlayWidget"));
    column->addWidget(m_motionVideo, 8);
    m_motionPanel = new DetectionParamConfig(tab);
    m_motionPanel->setObjectName(QStringLiteral("DetectionParameterWidget"));
    connect(m_motionPanel, &DetectionParamConfig::signal_ClearArea, this, &FormConfigSetWidget::slot_ClearMoveDetectionArea);
    column->addWidget(m_motionPanel);
    row->addLayout(column, 1);
    row->addStretch(1);
}

// The detection page beside the host's video, on which its areas are drawn.
void FormConfigSetWidget::buildFaceDetectionTab(QWidget *tab, const DevConfigTab &def)
{
    auto *row = new QHBoxLayout(tab);
    auto *column = new QVBoxLayout;
    m_faceVideo = new FaceDetectionVideoWin(tab);
    m_faceVideo->setObjectName(QStringLiteral("faceDetectionVideoPlayWidget"));
    column->addWidget(m_faceVideo, 8);
    QWidget *contents = nullptr;
    column->addWidget(scrollArea(tab, QStringLiteral("faceDetectionScrollArea"), &contents));
    auto *inner = new QVBoxLayout(contents);
    inner->addWidget(devconfigregistry::createTabPage(def, contents));
    row->addLayout(column);
}

// The cards of a device node: read when the node opens, not shown as a tab.
void FormConfigSetWidget::buildNetworkTab(QWidget *tab)
{
    auto *box = new QVBoxLayout(tab);
    QWidget *contents = nullptr;
    box->addWidget(scrollArea(tab, QStringLiteral("scrollArea_2"), &contents));
    auto *row = new QHBoxLayout(contents);
    for (int i = 0; i < 2; ++i) {
        m_networkPages[i] = new networkWidget(contents);
        m_networkPages[i]->setObjectName(QStringLiteral("networkWidget%1").arg(i + 1));
        row->addWidget(m_networkPages[i], 1);
    }
    row->addStretch(0);
    m_networkRow = row;
}

void FormConfigSetWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    // Tabs that only a node's choice brings into the bar leave it once.
    for (auto it = m_parts.constBegin(); it != m_parts.constEnd(); ++it) {
        QWidget *tab = it.value().startsHidden ? page(it.key()) : nullptr;
        if (tab && m_tabs->indexOf(tab) >= 0)
            m_tabs->removeTab(m_tabs->indexOf(tab));
    }
    for (const QString &name : {QStringLiteral("MainStreamWidget"), QStringLiteral("SubStreamWidget")}) {
        if (QWidget *w = m_tabs->findChild<QWidget *>(name))
            w->hide();
    }
    if (m_thirdStream)
        m_thirdStream->hide();
    m_initialised = true;
    retranslateUi();
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::tabChangeSlot);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
    if (m_osdPage)
        m_osdPage->setVideoWidget(m_osdVideo);
    if (DevConfigDdnsPage *ddns = ddnsPage()) {
        disconnect(ddns, &DevConfigDdnsPage::testDDNS, this, &FormConfigSetWidget::slot_TestDDNS);
        connect(ddns, &DevConfigDdnsPage::testDDNS, this, &FormConfigSetWidget::slot_TestDDNS);
    }
    if (m_sensorPage) {
        connect(m_sensorPage, &SensorParamSetWin::signal_SchemeSwitch, this, &FormConfigSetWidget::slot_SchemeSwitch);
        connect(m_sensorPage, &SensorParamSetWin::signal_SensorModeSwitch, this,
                &FormConfigSetWidget::slot_SensorModeSave);
    }
}

QString FormConfigSetWidget::titleKeyOf(const QString &objectName) const
{
    const DevConfigTab *def = tabDef(objectName);
    if (!def)
        return {};
    if (const TabParts *parts = tabParts(objectName); parts && parts->titleKey)
        return parts->titleKey();
    return QString::fromLatin1(def->titleKey);
}

void FormConfigSetWidget::retranslateUi()
{
    if (!m_initialised)
        return;
    for (int i = 0; i < m_tabs->count(); ++i) {
        const QString key = titleKeyOf(m_tabs->widget(i)->objectName());
        if (!key.isEmpty())
            m_tabs->setTabText(i, AppLanguageTr::translate(key));
    }
    if (m_streams[0]) {
        const QString sub = AppLanguageTr::translate("TK_Secondarystream");
        m_streams[0]->setStreamTitle(AppLanguageTr::translate("TK_Mainstream"));
        m_streams[1]->setStreamTitle(sub + QLatin1Char('1'));
        m_streams[2]->setStreamTitle(sub + QLatin1Char('2'));
    }
    BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
}

QWidget *FormConfigSetWidget::page(const QString &objectName) const
{
    return findChild<QWidget *>(objectName);
}

QStringList FormConfigSetWidget::barNames() const
{
    QStringList names;
    for (int i = 0; i < m_tabs->count(); ++i)
        names << m_tabs->widget(i)->objectName();
    return names;
}

void FormConfigSetWidget::hideTab(const QString &objectName)
{
    QWidget *tab = page(objectName);
    const int index = tab ? m_tabs->indexOf(tab) : -1;
    if (index < 0)
        return;
    m_tabs->removeTab(index);
    tab->setParent(this);
    tab->hide();
}

void FormConfigSetWidget::showTabAt(const QString &objectName, int index)
{
    QWidget *tab = page(objectName);
    if (!tab)
        return;
    const QString title = AppLanguageTr::translate(titleKeyOf(objectName));
    const int shown = m_tabs->indexOf(tab);
    if (shown >= 0)
        m_tabs->setTabText(shown, title);
    else
        m_tabs->insertTab(index, tab, title);
}

void FormConfigSetWidget::setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &param)
{
    m_baseParam = param;
}

void FormConfigSetWidget::setCurrentTabByName(const QString &objectName)
{
    if (objectName.isEmpty())
        return;
    QWidget *tab = m_tabs->findChild<QWidget *>(objectName);
    const int index = tab ? m_tabs->indexOf(tab) : -1;
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
    else if (!m_asks.isEmpty())
        m_wantedTab = objectName;
}

void FormConfigSetWidget::moveTransparentRect()
{
    for (ConfigVideoWin *video : {m_motionVideo, m_faceVideo}) {
        if (video && video->isVisible())
            video->moveTransparentRect();
    }
    for (DevConfigTabPage *page : m_tabs->findChildren<DevConfigTabPage *>()) {
        if (page->isVisible())
            page->moveTransparentRect();
    }
}

void FormConfigSetWidget::setDetectionVideoStretchingSlot()
{
    m_motionVideo->videoStretch(1, 4);
}

void FormConfigSetWidget::setFaceDetectionVideoStretchingSlot()
{
    m_faceVideo->videoStretch(1, 4);
}

void FormConfigSetWidget::setSensorVideoStretchingSlot()
{
    m_sensorVideo->videoStretch(1, 4);
}

void FormConfigSetWidget::setOSDVideoStretchingSlot()
{
    const TelvarDevice *dev = device();
    const bool panel = dev && isFacePanel(dev->get_device_type_id()) && dev->get_access_protocol() == 13;
    m_osdVideo->videoStretch(1, panel ? 0 : 4);
}

void FormConfigSetWidget::setSystemMaintenanceDevice(TelvarChannel *channel)
{
    if (auto *p = findChild<SystemMaintenance *>(QStringLiteral("SystemMaintenanceTabWidget"))) {
        p->setChannel(channel);
        p->setDeviceBaseParam(m_baseParam);
    }
}

void FormConfigSetWidget::clearVideoCodeForms()
{
    m_encodeChannels.clear();
    m_videoAbilities.clear();
    m_audioTypes.clear();
    for (VideoCodeInfoWidget *w : m_streams) {
        if (w && !w->isHidden())
            w->clearControls();
    }
}

DevConfigTabPage *FormConfigSetWidget::tabPage(const QString &objectName) const
{
    return findChild<DevConfigTabPage *>(objectName);
}

TelvarChannel *FormConfigSetWidget::channel() const
{
    return SessionDevices::getChannelById(m_channelId);
}

TelvarDevice *FormConfigSetWidget::device() const
{
    return SessionDevices::getDevicesById(m_deviceId);
}

int FormConfigSetWidget::streamWidgetsShown(int encodeChannels)
{
    return encodeChannels >= 1 && encodeChannels <= 3 ? encodeChannels : 0;
}

int FormConfigSetWidget::scheduleSeconds(const std::string &text)
{
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char('-'));
    if (parts.size() != 2)
        return -1;
    bool okHour = false;
    bool okMinute = false;
    const int hour = parts.at(0).toInt(&okHour);
    const int minute = parts.at(1).toInt(&okMinute);
    if (!okHour || !okMinute || hour < 0 || hour > 24 || minute < 0 || minute > 59)
        return -1;
    return hour * 3600 + minute * 60;
}

// ---- the tab set ----

// The set of the device-type table for the reported type, sub-type and
// node: a device node of a device set up channel by channel shows its
// device's tabs as listed; a channel's tabs go through each tab's rule, and
// a tab whose rule the device answers shows when answered.
void FormConfigSetWidget::selectTabsForNode(const NODE &node)
{
    for (const quint64 ticket : qAsConst(m_asks))
        ClientRequest::cancel(ticket);
    m_asks.clear();
    m_wantedTab.clear();
    const DeviceTypeFacts &type = DeviceTypeTable::facts(m_baseParam.get_device_type());
    DevConfigTabContext context;
    context.deviceType = m_baseParam.get_device_type();
    context.subType = m_baseParam.get_device_sub_type();
    context.faceDetect = m_baseParam.get_face_detect() != 0;
    context.device = device();
    context.channel = channel();
    for (const QString &name : qAsConst(m_tabNames))
        hideTab(name);
    const bool checked = DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount);
    const DeviceTabNode kind = !checked                               ? DeviceTabNode::Device
                               : node.uid.count(QLatin1Char('#')) > 1 ? DeviceTabNode::Channel
                                                                      : DeviceTabNode::Camera;
    const bool asListed = kind == DeviceTabNode::Device && *type.deviceTabs;
    m_shownSet = QString::fromLatin1(type.tabSet(context.subType, kind)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : qAsConst(m_shownSet)) {
        const DevConfigTab *def = tabDef(name);
        if (!def || (!asListed && def->shows && !def->shows(context)))
            continue;
        if (!asListed && def->askShows) {
            askTab(*def, context);
            continue;
        }
        showTabAt(name, m_tabs->count());
        if (const TabParts *parts = tabParts(name); parts && parts->chosen)
            parts->chosen(context);
    }
    BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
}

// The tab joins the bar in its place of the set when the device answers
// that it applies; inserted before the current tab, it must not read that
// tab again.
void FormConfigSetWidget::askTab(const DevConfigTab &def, const DevConfigTabContext &context)
{
    const QString name = def.name;
    const auto answered = [this, name](bool shown) {
        m_asks.remove(name);
        const QString wanted = m_asks.isEmpty() ? std::exchange(m_wantedTab, QString()) : m_wantedTab;
        QWidget *tab = page(name);
        if (!shown || !tab || m_tabs->indexOf(tab) >= 0)
            return;
        int index = 0;
        for (const QString &other : qAsConst(m_shownSet)) {
            if (other == name)
                break;
            if (QWidget *before = page(other); before && m_tabs->indexOf(before) >= 0)
                ++index;
        }
        disconnect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
        showTabAt(name, index);
        connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
        BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
        if (wanted == name) {
            m_wantedTab.clear();
            setCurrentTabByName(name);
        }
    };
    if (const quint64 ticket = def.askShows(this, context, answered))
        m_asks.insert(name, ticket);
}

void FormConfigSetWidget::treeItemDoubleClickedSlot(TelvarChannel *ch, Node node)
{
    if (!ch)
        return;
    // The cards of the device shown before are no longer wanted.
    ClientRequest::cancel(m_networkTicket);
    m_networkTicket = 0;
    m_channelId = ch->get_id();
    m_deviceId = ch->get_device_id();
    m_node = node;
    TelvarDevice *dev = device();
    if (!dev || !node.object)
        return;
    disconnect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
    selectTabsForNode(node);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
    m_channelUid = ch->get_channel_uid();
    // A kind whose faces one channel detects (the face camera) is asked its
    // tab's parameters at once.
    if (DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount)
        || DeviceTypeTable::facts(dev->get_device_type_id()).faceChannel != 0)
        queryCurrentTab(channel());
    else
        queryNetwork(dev);
}

DevConfigTabPage *FormConfigSetWidget::currentPage() const
{
    QWidget *current = m_tabs->currentWidget();
    if (!current)
        return nullptr;
    // The tab's page, when another area registered one.
    for (DevConfigTabPage *page : current->findChildren<DevConfigTabPage *>()) {
        if (page->metaObject() != &DevConfigTabPage::staticMetaObject)
            return page;
    }
    return nullptr;
}

void FormConfigSetWidget::tabChangeSlot(int index)
{
    m_tabs->setCurrentIndex(index);
}

void FormConfigSetWidget::slot_TabChanged(int index)
{
    const TelvarDevice *dev = device();
    if (dev && isFacePanel(dev->get_device_type_id())) {
        Q_EMIT hideOrShowApplyButton(currentTabCanApply());
        queryCurrentTab(channel());
        return;
    }
    for (auto it = m_parts.constBegin(); it != m_parts.constEnd(); ++it) {
        if (it.value().left && m_tabs->widget(index) != page(it.key()))
            it.value().left();
    }
    queryCurrentTab(channel());
    askSaveLeftEdits();
}

void FormConfigSetWidget::slot_ClearMoveDetectionArea(bool)
{
    if (m_motionVideo)
        m_motionVideo->setCellNoList({});
}

void FormConfigSetWidget::slot_RefreshSensor()
{
    querySensor(channel());
}

void FormConfigSetWidget::slot_showMessageInfo(const QString &text, const int &error)
{
    showMessage(text, error ? 3 : 1);
}

void FormConfigSetWidget::showMessage(const QString &text, int type)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, type, 0);
}

// ---- queries ----

void FormConfigSetWidget::queryCurrentTab(TelvarChannel *ch)
{
    if (!ch)
        return;
    for (ConfigVideoWin *video : {m_sensorVideo, m_osdVideo, m_motionVideo, m_faceVideo}) {
        if (video)
            video->stopPlay();
    }
    for (DevConfigTabPage *page : m_tabs->findChildren<DevConfigTabPage *>())
        page->stopVideo();
    if (m_faceVideo)
        m_faceVideo->clearDraw(true);
    Q_EMIT hideOrShowDefaultConfigSignal(false);
    QWidget *current = m_tabs->currentWidget();
    if (!current)
        return;
    current->setEnabled(true);
    setTabUnavailable(current, QString());
    const DevConfigTab *def = tabDef(current->objectName());
    if (!def)
        return;
    if (const TabParts *parts = tabParts(def->name); parts && parts->read) {
        parts->read(ch);
        return;
    }
    // The pages read themselves.
    Q_EMIT hideOrShowApplyButton(currentTabCanApply());
    if (DevConfigTabPage *p = def->pageName.isEmpty() ? nullptr : tabPage(def->pageName))
        p->updateConfigParm(ch);
}

void FormConfigSetWidget::sendAsync(TelvarRequestMessage &request)
{
    // Only the latest read's answer counts.
    devconfig::cancelTracked(m_asyncWaiting);
    m_asyncWaiting = devconfig::sendTracked(request, this, [this](const devconfig::AsyncAnswer &answer) {
        m_asyncWaiting = 0;
        handleAsyncResponse(answer.code, answer.response);
    });
    m_asyncHandle = m_asyncWaiting;
}

void FormConfigSetWidget::queryVideoCode()
{
    TelvarGetDeviceEncodeAbilityRequestMessage request;
    if (fillTarget(request, channel(), nullptr))
        sendAsync(request);
}

void FormConfigSetWidget::querySensor(TelvarChannel *ch)
{
    TelvarGetSensorParamRequestMessage request;
    if (!fillTarget(request, ch, "get_sensor_param"))
        return;
    request.set_schemeIndex(-1);
    request.set_segmentIndex(0);
    sendAsync(request);
}

void FormConfigSetWidget::queryOSD(TelvarChannel *ch)
{
    const TelvarDevice *dev = device();
    if (!ch || !dev)
        return;
    m_osdPage->setNameText(QString::fromStdString(ch->get_channel_name()));
    if (!isFacePanel(dev->get_device_type_id()) || dev->get_access_protocol() != 13) {
        TelvarGetOSDAbilityRequestMessage request;
        if (fillTarget(request, ch, "get_video_osd_ability"))
            sendAsync(request);
        return;
    }
    TelvarGetOSDRequestMessage request;
    fillTarget(request, channel(), "get_video_osd_param");
    request.set_osdType(dev->get_device_type_id());
    sendAsync(request);
}

void FormConfigSetWidget::queryMotionDetection(TelvarChannel *ch)
{
    TelvarGetVideoMotionRequestMessage request;
    if (fillTarget(request, ch, "get_video_motion_param"))
        sendAsync(request);
}

void FormConfigSetWidget::queryDDNSProvider(TelvarChannel *ch)
{
    m_ddnsProviders.reset();
    m_ddns.reset();
    if (DevConfigDdnsPage *page = ddnsPage())
        page->clearParam();
    TelvarGetDDNSProviderRequestMessage request;
    if (fillTarget(request, ch, "get_ddns_provider"))
        sendAsync(request);
}

void FormConfigSetWidget::queryFaceDetection(TelvarChannel *ch)
{
    const TelvarDevice *dev = device();
    if (!ch || !dev || !m_baseParam.get_face_detect())
        return;
    const int kind = DeviceTypeTable::facts(dev->get_device_type_id()).faceChannel != 0 ? dev->get_device_type_id()
                                                                                        : ch->get_channel_type_id();
    m_multiParam.reset();
    DevConfigMultiObjectPage *page = multiObjectPage();
    if (page) {
        page->clearForm();
        page->setAbility(kind);
    }
    m_faceVideo->createDetectionTransparent(1);
    // Areas are drawn and stored in the picture's pixels, as the devices
    // number them (and the analysis tab draws), whatever the pane's size.
    m_faceVideo->setCoordinateExtent(QSizeF(kDetectionPictureWidth, kDetectionPictureHeight));
    m_faceVideo->setDrawType(DrawType_Polygon);
    if (page)
        page->setVideoWin(m_faceVideo);
    m_faceVideo->clearDraw(true);
    if (kind == 15) {
        // Face channels are not asked what they offer: the set is fixed.
        auto ability = std::make_unique<ST_AIMultilObjectAbility>(faceDetectFixedAbility());
        m_multiAbility = std::move(ability);
        if (page)
            page->setSnapshotModes(*m_multiAbility);
        TelvarGetFaceDetectParamsRequestMessage request;
        if (fillTarget(request, ch, nullptr))
            sendAsync(request);
        return;
    }
    m_multiAbility.reset();
    TelvarGetAIMultilObjectDetectAbilityRequestMessage request;
    if (fillTarget(request, ch, nullptr))
        sendAsync(request);
}

void FormConfigSetWidget::queryNetwork(TelvarDevice *dev)
{
    const TelvarDevice *own = device();
    if (!dev || !m_networkPages[0])
        return;
    auto target = [&](auto &request, const char *cmd) {
        request.setCMUID(std::to_string(own ? own->get_cmu_id() : dev->get_cmu_id()));
        request.setChannelUID(std::string());
        request.device_id = dev->get_id();
        request.setCmd(cmd);
    };
    // The cards, then their parameters, then the MTU, each after the answer
    // before; a newer reading replaces this one.
    ClientRequest::cancel(m_networkTicket);
    TelvarGetDeviceNetworkAbilityRequestMessage abilityRequest;
    target(abilityRequest, "get_device_network_ability");
    TelvarGetDeviceNetworkParamRequestMessage paramRequest;
    target(paramRequest, "get_device_network_param");
    paramRequest.set_cardIndex(-1);
    paramRequest.set_withDns(1);
    paramRequest.set_withMac(1);
    TelvarGetDeviceMTURequestMessage mtuRequest;
    target(mtuRequest, "get_device_mtu");
    const auto failed = [this](const ClientRequestError &error) {
        m_networkTicket = 0;
        showMessage(error.text(), 1);
    };
    const auto showParam = [this](const std::vector<TelvarHostNetwork> &list, int mtu) {
        m_networkTicket = 0;
        m_mtu = mtu;
        if (list.size() == 1 || list.size() == 2) {
            m_networks = list;
            for (size_t i = 0; i < list.size(); ++i)
                m_networkPages[i]->setNetworkParam(list[i], m_mtu);
        }
    };
    const auto askMtu = [this, mtuRequest, showParam](TelvarGetDeviceNetworkParamResponseMessage &param) {
        const std::vector<TelvarHostNetwork> list = param.getNetworkList();
        // A device that does not tell its MTU still shows its cards.
        m_networkTicket = ClientRequest::send<TelvarGetDeviceMTUResponseMessage>(
                mtuRequest, this, [showParam, list](TelvarGetDeviceMTUResponseMessage &mtu) { showParam(list, mtu.get_mtu()); },
                [showParam, list](const ClientRequestError &) {
                    showParam(list, TelvarGetDeviceMTUResponseMessage().get_mtu());
                });
    };
    m_networkTicket = ClientRequest::send<TelvarGetDeviceNetworkAbilityResponseMessage>(
            abilityRequest, this,
            [this, paramRequest, askMtu, failed](TelvarGetDeviceNetworkAbilityResponseMessage &ability) {
                const auto &cards = ability.getAbility();
                if (!cards.empty()) {
                    m_networkPages[0]->setVisible(cards.size() <= 2);
                    m_networkPages[1]->setVisible(cards.size() == 2);
                    m_networkRow->setStretch(2, cards.size() == 1 ? 1 : 0);
                    for (size_t i = 0; i < cards.size() && i < 2 && cards.size() <= 2; ++i)
                        m_networkPages[i]->setNetworkCardName(QString::fromStdString(cards[i].get_cardName()));
                }
                m_networkTicket = ClientRequest::send<TelvarGetDeviceNetworkParamResponseMessage>(
                        paramRequest, this, askMtu, failed);
            },
            failed);
}

// ---- answers ----

void FormConfigSetWidget::handleAsyncResponse(int code, TelvarResponseMessage *response)
{
    const devconfig::AsyncAnswer answer{code, response};
    // The device lacks the group: the page stays disabled until read again.
    // Either way a tab that could not be read says why and offers no Apply.
    if (answer.code == -13) {
        if (QWidget *current = m_tabs->currentWidget())
            current->setEnabled(false);
    }
    if (!answer.usable()) {
        setTabUnavailable(m_tabs->currentWidget(),
                          answer.code == -13 ? AppLanguageTr::translate("TK_DevConfigNotSupported")
                                             : AppLanguageTr::translate("TK_DevConfigNotReadable") + QLatin1Char(' ')
                                                       + (answer.code != 0 ? DAXErrorCodeTranslator::getErrorString(answer.code)
                                                                           : AppLanguageTr::translate("TK_SDKTimeout")));
        Q_EMIT hideOrShowApplyButton(false);
    }
    devconfig::reportAsyncFailure(answer, this, 2, "FormConfigSetWidget::event");
    if (answer.usable()) {
        Q_EMIT hideOrShowApplyButton(currentTabCanApply());
        dispatch(answer.response);
    }
}

// Plays the chosen channel in a tab's pane and stretches the picture once
// the stream had time to open.
void FormConfigSetWidget::startPreview(ConfigVideoWin *video, void (FormConfigSetWidget::*stretch)())
{
    if (!m_previewsShown)
        return;
    video->setChannelId(m_channelId);
    video->startPlay(1);
    QTimer::singleShot(500, this, stretch);
}

void FormConfigSetWidget::dispatch(TelvarResponseMessage *response)
{
    const QString name = response->getClassName();
    if (name == QLatin1String("TelvarGetDeviceEncodeAbilityResponseMessage")) {
        m_videoAbilities = static_cast<TelvarGetDeviceEncodeAbilityResponseMessage *>(response)->get_video_abilities();
        TelvarGetVideoEncodeParamRequestMessage next;
        if (fillTarget(next, channel(), nullptr)) {
            next.set_stream(-1);
            sendAsync(next);
        }
    } else if (name == QLatin1String("TelvarGetVideoEncodeParamResponseMessage")) {
        m_encodeChannels = static_cast<TelvarGetVideoEncodeParamResponseMessage *>(response)->get();
        TelvarGetAudioEncodeAbilityRequestMessage next;
        if (fillTarget(next, channel(), nullptr))
            sendAsync(next);
    } else if (name == QLatin1String("TelvarGetAudioEncodeAbilityResponseMessage")) {
        m_audioTypes = static_cast<TelvarGetAudioEncodeAbilityResponseMessage *>(response)->get_audio_types();
        const int shown = streamWidgetsShown(int(m_encodeChannels.size()));
        QWidget *streams[] = {findChild<QWidget *>(QStringLiteral("MainStreamWidget")),
                              findChild<QWidget *>(QStringLiteral("SubStreamWidget")), m_thirdStream};
        for (int i = 0; i < 3; ++i) {
            if (streams[i])
                streams[i]->setVisible(i < shown);
        }
        fillVideoCodeForms();
    } else if (name == QLatin1String("TelvarGetSensorParamResponseMessage")) {
        m_sensor = std::make_unique<TelvarGetSensorParamResponseMessage>(
                *static_cast<TelvarGetSensorParamResponseMessage *>(response));
        handleSensorParamResponse(*m_sensor);
    } else if (name == QLatin1String("TelvarGetOSDAbilityResponseMessage")) {
        m_osdAbility = std::make_unique<TelvarGetOSDAbilityResponseMessage>(
                *static_cast<TelvarGetOSDAbilityResponseMessage *>(response));
        m_osdPage->setOsdAbility(*m_osdAbility);
        TelvarGetOSDRequestMessage next;
        if (fillTarget(next, channel(), "get_video_osd_param")) {
            next.set_osdType(1);
            sendAsync(next);
        }
    } else if (name == QLatin1String("TelvarGetOSDResponseMessage")) {
        m_osd = std::make_unique<TelvarGetOSDResponseMessage>(*static_cast<TelvarGetOSDResponseMessage *>(response));
        const TelvarDevice *dev = device();
        if (dev && isFacePanel(dev->get_device_type_id()) && dev->get_access_protocol() == 13)
            m_osdPage->setFacePanelOsdParam(m_osd.get());
        else
            m_osdPage->setOsdParam(m_osd.get());
        startPreview(m_osdVideo, &FormConfigSetWidget::setOSDVideoStretchingSlot);
    } else if (name == QLatin1String("TelvarGetVideoMotionResponseMessage")) {
        m_motion = std::make_unique<TelvarGetVideoMotionResponseMessage>(
                *static_cast<TelvarGetVideoMotionResponseMessage *>(response));
        m_motionVideo->createDetectionTransparent(0);
        startPreview(m_motionVideo, &FormConfigSetWidget::setDetectionVideoStretchingSlot);
        m_motionVideo->setCellNoList(m_motion->get_cellNo());
        m_motionSeconds.clear();
        for (const TelvarVideoMotionSchedule &s : m_motion->get())
            m_motionSeconds.emplace_back(scheduleSeconds(s.get_startTime()), scheduleSeconds(s.get_endTime()));
        showMotionParam();
    } else if (name == QLatin1String("TelvarGetDDNSResponseMessage")) {
        m_ddns = std::make_unique<TelvarGetDDNSResponseMessage>(*static_cast<TelvarGetDDNSResponseMessage *>(response));
        if (DevConfigDdnsPage *page = ddnsPage())
            page->setDDNSParam(m_ddns.get());
    } else if (name == QLatin1String("TelvarGetDDNSProviderResponseMessage")) {
        m_ddnsProviders = std::make_unique<TelvarGetDDNSProviderResponseMessage>(
                *static_cast<TelvarGetDDNSProviderResponseMessage *>(response));
        if (DevConfigDdnsPage *page = ddnsPage())
            page->setDDNSProviderList(m_ddnsProviders.get());
        // The channel may have left the cache meanwhile.
        const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid));
        TelvarGetDDNSRequestMessage next;
        if (ch && fillTarget(next, ch, "get_ddns_param"))
            sendAsync(next);
    } else if (name == QLatin1String("TelvarGetFaceDetectParamsResponseMessage")) {
        const ST_FaceDetectParam &face = static_cast<TelvarGetFaceDetectParamsResponseMessage *>(response)->get_param();
        // Converted into a fresh record: what the face record lacks stays unset.
        ST_AIMultilObjectParam param;
        convertFaceDetectToMultiObjectParam(face, param);
        m_multiParam = std::make_unique<ST_AIMultilObjectParam>(param);
        startPreview(m_faceVideo, &FormConfigSetWidget::setFaceDetectionVideoStretchingSlot);
        if (DevConfigMultiObjectPage *page = multiObjectPage())
            page->setParam(*m_multiParam);
    } else if (name == QLatin1String("TelvarGetAIMultilObjectDetectAbilityResponseMessage")) {
        m_multiAbility = std::make_unique<ST_AIMultilObjectAbility>(
                static_cast<TelvarGetAIMultilObjectDetectAbilityResponseMessage *>(response)->get_ability());
        if (DevConfigMultiObjectPage *page = multiObjectPage())
            page->setSnapshotModes(*m_multiAbility);
        TelvarGetAIMultilObjectDetectParamsRequestMessage next;
        if (fillTarget(next, channel(), nullptr))
            sendAsync(next);
    } else if (name == QLatin1String("TelvarGetAIMultilObjectDetectParamsResponseMessage")) {
        m_multiParam = std::make_unique<ST_AIMultilObjectParam>(
                static_cast<TelvarGetAIMultilObjectDetectParamsResponseMessage *>(response)->get_param());
        startPreview(m_faceVideo, &FormConfigSetWidget::setFaceDetectionVideoStretchingSlot);
        if (DevConfigMultiObjectPage *page = multiObjectPage())
            page->setParam(*m_multiParam);
    } else {
        qWarning() << "FormConfigSetWidget::event respMsg is unknow";
    }
}
