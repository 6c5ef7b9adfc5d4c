#include "devconfig/tabs/formconfigsetwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/tabs/configvideowin.h"
#include "devconfig/motion/detectionparamconfig.h"
#include "devconfig/devconfigpageapi.h"
#include "devconfig/tabs/facealgorithmcfgwidget.h"
#include "devconfig/tabs/formconfigsettarget.h"
#include "devconfig/tabs/systemmaintenance.h"
#include "devconfig/network/networkwidget.h"
#include "devconfig/osd/osdparamwidget.h"
#include "devconfig/devconfigasync.h"
#include "devconfig/sensor/sensorparamsetwin.h"
#include "devconfig/encoding/videocodeinfowidget.h"
#include "dm/devicerecords.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Tab key order: the key selects a tab's query and where it is inserted.
const char *const kTabNames[] = {
    "VideoCodeTab", "PictureTab", "OSDTab", "MoveDetectionTab", "DDNSTab", "DeviceIPParameterSettingsTab",
    "NetWorkTab", "FaceDetectionTab", "InfraredThermalConfigTab", "IntelligentAnalysisTab", "FaceAlgorithmTab",
    "OpeningConditionsTab", "HttpSubscribeTab", "SystemParameterSettingTab", "CaptureConfigTab",
    "PanelMachineSettingTab", "SystemMaintenanceTab", "AccessControlConditionsTab",
};

// Title keys by tab key; the network page has none.
const char *const kTitleKeys[] = {
    "TK_VideoCode", "TK_SensorConfig", "TK_Osd", "TK_MotionDetection", "TK_DDNS", "TK_DeviceIPParameterSettings",
    "", "TK_FaceDetection", "TK_InfraredThermal", "TK_Analysis", "TK_FaceAlgorithm", "TK_OpeningConditions",
    "TK_HttpSubscribe", "TK_SystemParameterSetting", "TK_CaptureConfig", "TK_PanelMachineSetting",
    "TK_SystemMaintenance", "TK_AccessControlConditions",
};

// Pages in the order the form adds them (keys 6 to 8 differ).
const int kDesignerOrder[] = {0, 1, 2, 3, 4, 5, 7, 8, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17};

bool isFacePanel(int type)
{
    return type == 122 || type == 123;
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

// The pages with their widgets, in the designer order; every title empty
// but the last; the last page current.
void FormConfigSetWidget::buildForm()
{
    setObjectName(QStringLiteral("FormConfigSetWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    using devconfigregistry::createTabPage;
    for (const int key : kDesignerOrder) {
        auto *tab = new QWidget(m_tabs);
        tab->setObjectName(QString::fromLatin1(kTabNames[key]));
        switch (key) {
        case 0: {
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
            break;
        }
        case 1:
        case 2: {
            auto *row = new QHBoxLayout(tab);
            ConfigVideoWin *video = key == 1 ? static_cast<ConfigVideoWin *>(m_sensorVideo = new SensorVideoWin(tab))
                                             : static_cast<ConfigVideoWin *>(m_osdVideo = new OSDVideoWin(tab));
            video->setObjectName(key == 1 ? QStringLiteral("SensorVideoWidget") : QStringLiteral("OsdVideoWidget"));
            row->addWidget(video, 1);
            if (key == 2) {
                m_osdPage = new OSDParamWidget(tab);
                m_osdPage->setObjectName(QStringLiteral("OsdParamWidget"));
                row->addWidget(m_osdPage, 1);
            } else {
                m_sensorPage = new SensorParamSetWin(tab);
                m_sensorPage->setObjectName(QStringLiteral("SensorParamWidge"));
                row->addWidget(m_sensorPage, 1);
            }
            break;
        }
        case 3:
        case 7: {
            auto *row = new QHBoxLayout(tab);
            auto *column = new QVBoxLayout;
            ConfigVideoWin *video = key == 3 ? static_cast<ConfigVideoWin *>(m_motionVideo = new moveDetectionWin(tab))
                                             : static_cast<ConfigVideoWin *>(m_faceVideo = new FaceDetectionVideoWin(tab));
            video->setObjectName(key == 3 ? QStringLiteral("DetectionVideoPlayWidget")
                                          : QStringLiteral("faceDetectionVideoPlayWidget"));
            column->addWidget(video, 8);
            if (key == 3) {
                m_motionPanel = new DetectionParamConfig(tab);
                m_motionPanel->setObjectName(QStringLiteral("DetectionParameterWidget"));
                connect(m_motionPanel, &DetectionParamConfig::signal_ClearArea, this,
                        &FormConfigSetWidget::slot_ClearMoveDetectionArea);
                column->addWidget(m_motionPanel);
                row->addLayout(column, 1);
                row->addStretch(1);
            } else {
                QWidget *contents = nullptr;
                column->addWidget(scrollArea(tab, QStringLiteral("faceDetectionScrollArea"), &contents));
                auto *inner = new QVBoxLayout(contents);
                inner->addWidget(createTabPage(QStringLiteral("faceDetectionParamWidget"), contents));
                row->addLayout(column);
            }
            break;
        }
        case 6: {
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
            break;
        }
        default: {
            static const char *const pageNames[] = {
                nullptr, nullptr, nullptr, nullptr, "ddnswidget", "DeviceIPParameterSettingsTabWidget", nullptr,
                nullptr, "infraredThermalConfigWidget", "intelligentAnalysisWidget", "faceAlgorithmTabWidget",
                "OpeningConditionsTabWidget", "HttpSubscribeTabWidget", "SystemParameterSettingTabWidget",
                "CaptureConfigTabWidget", "PanelMachineSettingTabWidget", "SystemMaintenanceTabWidget",
                "AccessControlConditionsTabWidget",
            };
            auto *box = new QVBoxLayout(tab);
            const QString pageName = QString::fromLatin1(pageNames[key]);
            DevConfigTabPage *own = key == 10   ? static_cast<DevConfigTabPage *>(new FaceAlgorithmCfgWidget(tab))
                                    : key == 16 ? static_cast<DevConfigTabPage *>(new SystemMaintenance(tab))
                                                : nullptr;
            if (own)
                own->setObjectName(pageName);
            DevConfigTabPage *shown = own ? own : createTabPage(pageName, tab);
            if (shown) {
                connect(shown, &DevConfigTabPage::showMessageInfo, this, &FormConfigSetWidget::slot_showMessageInfo);
                connect(shown, &DevConfigTabPage::applied, this, &FormConfigSetWidget::slot_copyAnswered);
            }
            box->addWidget(shown);
            break;
        }
        }
        m_tabs->addTab(tab, QString());
    }
    m_tabs->setTabText(m_tabs->count() - 1, AppLanguageTr::translate("TK_AccessControlConditions"));
    m_tabs->setCurrentIndex(m_tabs->count() - 1);
}

void FormConfigSetWidget::initForm()
{
    for (const char *name : kTabNames)
        m_tabNames << QString::fromLatin1(name);
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    // The face-detection and network pages leave the bar once, by name; the
    // tab choice brings the face-detection page back where it applies.
    if (QWidget *face = page(QStringLiteral("FaceDetectionTab")))
        m_tabs->removeTab(m_tabs->indexOf(face));
    if (QWidget *network = page(QStringLiteral("NetWorkTab")))
        m_tabs->removeTab(m_tabs->indexOf(network));
    for (const QString &name : {QStringLiteral("MainStreamWidget"), QStringLiteral("SubStreamWidget")}) {
        if (QWidget *w = m_tabs->findChild<QWidget *>(name))
            w->hide();
    }
    m_thirdStream->hide();
    m_initialised = true;
    retranslateUi();
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::tabChangeSlot);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
    m_osdPage->setLabelParent(page(QStringLiteral("OSDTab")));
    m_osdPage->setVideoWidget(m_osdVideo);
    if (DevConfigDdnsPage *ddns = ddnsPage()) {
        disconnect(ddns, &DevConfigDdnsPage::testDDNS, this, &FormConfigSetWidget::slot_TestDDNS);
        connect(ddns, &DevConfigDdnsPage::testDDNS, this, &FormConfigSetWidget::slot_TestDDNS);
    }
    connect(m_sensorPage, &SensorParamSetWin::signal_SchemeSwitch, this, &FormConfigSetWidget::slot_SchemeSwitch);
    connect(m_sensorPage, &SensorParamSetWin::signal_SensorModeSwitch, this, &FormConfigSetWidget::slot_SensorModeSave);
}

QString FormConfigSetWidget::titleKeyOf(const QString &objectName) const
{
    const int key = m_tabNames.indexOf(objectName);
    if (key < 0)
        return {};
    if (key == 7 && device() && DaxClient::isMultiObjectDevice(device()->get_device_type_id()))
        return QStringLiteral("TK_AIMulitObject");
    return QString::fromLatin1(kTitleKeys[key]);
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
    const QString sub = AppLanguageTr::translate("TK_Secondarystream");
    m_streams[0]->setStreamTitle(AppLanguageTr::translate("TK_Mainstream"));
    m_streams[1]->setStreamTitle(sub + QLatin1Char('1'));
    m_streams[2]->setStreamTitle(sub + QLatin1Char('2'));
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

void FormConfigSetWidget::setTabShown(bool shown, const QString &objectName, const QString &titleKey)
{
    QWidget *tab = page(objectName);
    if (!tab)
        return;
    const int index = m_tabs->indexOf(tab);
    if (!shown) {
        if (index >= 0) {
            m_tabs->removeTab(index);
            tab->setParent(this);
            tab->hide();
        }
        return;
    }
    const QString title = AppLanguageTr::translate(titleKey);
    if (index >= 0)
        m_tabs->setTabText(index, title);
    else
        m_tabs->insertTab(m_tabNames.indexOf(objectName), tab, title);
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
    else if (m_analysisTicket)
        m_wantedTab = objectName;
}

void FormConfigSetWidget::moveTransparentRect()
{
    for (ConfigVideoWin *video : {m_motionVideo, m_faceVideo}) {
        if (video->isVisible())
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
        if (!w->isHidden())
            w->clearControls();
    }
}

DevConfigTabPage *FormConfigSetWidget::tabPage(const QString &objectName) const
{
    return findChild<DevConfigTabPage *>(objectName);
}

TelvarChannel *FormConfigSetWidget::channel() const
{
    return DaxClient::instance()->getChannelById(m_channelId);
}

TelvarDevice *FormConfigSetWidget::device() const
{
    return DaxClient::instance()->getDevicesById(m_deviceId);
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

void FormConfigSetWidget::selectTabsForNode(const NODE &node)
{
    ClientRequest::cancel(m_analysisTicket);
    m_analysisTicket = 0;
    m_wantedTab.clear();
    const int T = m_baseParam.get_device_type();
    const int S = m_baseParam.get_device_sub_type();
    const bool F = m_baseParam.get_face_detect() != 0;
    TelvarDevice *D = device();
    for (const QString &name : m_tabNames) {
        if (name != QLatin1String("NetWorkTab"))
            setTabShown(false, name, QString());
    }
    auto show = [this](const char *name) {
        const QString n = QString::fromLatin1(name);
        setTabShown(true, n, titleKeyOf(n));
    };
    if (isFacePanel(T)) {
        if (S == 12) {
            for (const char *n : {"OpeningConditionsTab", "HttpSubscribeTab", "SystemParameterSettingTab"})
                show(n);
        } else if (S == 13) {
            for (const char *n : {"CaptureConfigTab", "HttpSubscribeTab", "PanelMachineSettingTab",
                                  "AccessControlConditionsTab", "OSDTab"})
                show(n);
        }
        BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
        return;
    }
    if (T == 21) {
        show("FaceAlgorithmTab");
        BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
        return;
    }
    const int hashes = node.uid.count(QLatin1Char('#'));
    const bool checked = DaxClient::isNodeChecked(node.uid, node.type, node.channelCount);
    const bool deviceNode = T == 14 || (T == 13 && hashes == 1);
    if (deviceNode && !checked) {
        for (const char *n : {"DDNSTab", "DeviceIPParameterSettingsTab", "SystemMaintenanceTab"})
            show(n);
        BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
        return;
    }
    show("VideoCodeTab");
    show("DDNSTab");
    const int protocol = D ? D->get_access_protocol() : telvar::kUnsetInt;
    const bool recorder = D && DaxClient::isNVROrDVRDeviceType(D->get_device_type_id());
    const bool ownIp = (protocol == 0 || protocol == 3 || protocol == 9) && !recorder;
    if (ownIp)
        show("DeviceIPParameterSettingsTab");
    show("PictureTab");
    show("OSDTab");
    show("MoveDetectionTab");
    bool face = F;
    TelvarChannel *ch = channel();
    if (ch && T == 14) {
        QString rest;
        int number = 0;
        DaxClient::parseChannelUID(QString::fromStdString(ch->get_channel_uid()), rest, number);
        if (number == 2)
            face = false;
    }
    bool thermal = T == 13;
    if (recorder) {
        face = false;
        thermal = false;
    }
    if (D && DaxClient::isVehicleDevice(D->get_device_type_id()))
        face = false;
    if (face)
        show("FaceDetectionTab");
    else
        setTabShown(false, QStringLiteral("FaceDetectionTab"), QString());
    if (thermal)
        show("InfraredThermalConfigTab");
    else
        setTabShown(false, QStringLiteral("InfraredThermalConfigTab"), QString());
    if (S == 9999)
        setTabShown(false, QStringLiteral("DDNSTab"), QString());
    else
        show("DDNSTab");
    show("PictureTab");
    // The analysis tab shows once the channel's libraries are known, if
    // one of them is enabled.
    if (ch)
        askAnalysisTab(ch);
    if (ownIp)
        show("SystemMaintenanceTab");
    m_sensorPage->setModeSwitchLocked(S == 2);
    const bool channelNode = T == 14 || (T == 13 && hashes > 1);
    if (channelNode && checked) {
        for (const char *n : {"DDNSTab", "DeviceIPParameterSettingsTab", "SystemMaintenanceTab"})
            setTabShown(false, QString::fromLatin1(n), QString());
    }
    BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
}

void FormConfigSetWidget::askAnalysisTab(const TelvarChannel *ch)
{
    TelvarGetIntelligenceLibInfoRequestMessage request;
    const TelvarDevice *owner = DaxClient::instance()->getDevicesById(ch->get_device_id());
    request.setCMUID(owner ? std::to_string(owner->get_cmu_id()) : std::string());
    request.setChannelUID(ch->get_channel_uid());
    request.device_id = ch->get_device_id();
    m_analysisTicket = ClientRequest::send<TelvarGetIntelligenceLibInfoResponseMessage>(
            request, this,
            [this](TelvarGetIntelligenceLibInfoResponseMessage &response) {
                m_analysisTicket = 0;
                const QString wanted = std::exchange(m_wantedTab, QString());
                const auto &libs = response.get_libs();
                if (!std::any_of(libs.begin(), libs.end(), [](const TelvarIntelligenceLib &l) { return l.get_enabled(); }))
                    return;
                const QString name = QStringLiteral("IntelligentAnalysisTab");
                QWidget *tab = page(name);
                if (!tab || m_tabs->indexOf(tab) >= 0)
                    return;
                // In its place before the maintenance tab, which shows by
                // now; inserted before the current tab, it must not read
                // that tab again.
                const int maintenance = m_tabs->indexOf(page(QStringLiteral("SystemMaintenanceTab")));
                disconnect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
                m_tabs->insertTab(maintenance >= 0 ? maintenance : m_tabs->count(), tab,
                                  AppLanguageTr::translate(titleKeyOf(name)));
                connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
                BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
                if (wanted == name)
                    setCurrentTabByName(name);
            },
            [this](const ClientRequestError &error) {
                m_analysisTicket = 0;
                m_wantedTab.clear();
                qDebug() << "FormConfigSetWidget: intelligence libraries not read" << error.code();
            });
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
    if (DaxClient::isNodeChecked(node.uid, node.type, node.channelCount) || dev->get_device_type_id() == 14)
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
    if (index != 3)
        slot_ClearMoveDetectionArea(false);
    queryCurrentTab(channel());
    askSaveLeftEdits();
}

void FormConfigSetWidget::slot_ClearMoveDetectionArea(bool)
{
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
    for (ConfigVideoWin *video : {m_sensorVideo, m_osdVideo, m_motionVideo, m_faceVideo})
        video->stopPlay();
    for (DevConfigTabPage *page : m_tabs->findChildren<DevConfigTabPage *>())
        page->stopVideo();
    m_faceVideo->clearDraw(true);
    Q_EMIT hideOrShowDefaultConfigSignal(false);
    QWidget *current = m_tabs->currentWidget();
    if (!current)
        return;
    current->setEnabled(true);
    setTabUnavailable(current, QString());
    const int key = m_tabNames.indexOf(current->objectName());
    if (key < 0)
        return;
    switch (key) {
    case 0: {
        ZNLoaddingWidget loading(current->findChild<QWidget *>(QStringLiteral("scrollArea")), false);
        loading.start(0);
        queryVideoCode();
        loading.stop();
        break;
    }
    case 1:
        Q_EMIT hideOrShowDefaultConfigSignal(true);
        querySensor(ch);
        break;
    case 2:
        queryOSD(ch);
        break;
    case 3:
        queryMotionDetection(ch);
        break;
    case 4:
        queryDDNSProvider(ch);
        break;
    case 6:
        queryNetwork(device());
        break;
    case 7:
        queryFaceDetection(ch);
        break;
    case 16:
        Q_EMIT hideOrShowApplyButton(currentTabCanApply());
        setSystemMaintenanceDevice(channel());
        break;
    default: {
        Q_EMIT hideOrShowApplyButton(currentTabCanApply());
        // The pages of other areas read themselves.
        static const QHash<int, QString> pages{
            {5, QStringLiteral("DeviceIPParameterSettingsTabWidget")}, {8, QStringLiteral("infraredThermalConfigWidget")},
            {9, QStringLiteral("intelligentAnalysisWidget")}, {10, QStringLiteral("faceAlgorithmTabWidget")},
            {11, QStringLiteral("OpeningConditionsTabWidget")}, {12, QStringLiteral("HttpSubscribeTabWidget")},
            {13, QStringLiteral("SystemParameterSettingTabWidget")}, {14, QStringLiteral("CaptureConfigTabWidget")},
            {15, QStringLiteral("PanelMachineSettingTabWidget")}, {17, QStringLiteral("AccessControlConditionsTabWidget")},
        };
        if (DevConfigTabPage *p = tabPage(pages.value(key)))
            p->updateConfigParm(ch);
        break;
    }
    }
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
    const int kind = dev->get_device_type_id() == 14 ? 14 : ch->get_channel_type_id();
    m_multiParam.reset();
    DevConfigMultiObjectPage *page = multiObjectPage();
    if (page) {
        page->clearForm();
        page->setAbility(kind);
    }
    m_faceVideo->createDetectionTransparent(1);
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
    if (!dev)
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
        const TelvarChannel *ch = DaxClient::instance()->getChannelByUid(QString::fromStdString(m_channelUid));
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
