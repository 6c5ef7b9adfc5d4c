#include "devconfig/tabs/formconfigsetwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/kit/configvideowin.h"
#include "devconfig/facepanel/facepaneltab.h"
#include "devconfig/tabs/channeltabbar.h"
#include "devconfig/tabs/channeltabcopy.h"
#include "devconfig/tabs/systemmaintenance.h"
#include "devconfig/tabs/ddnstabhost.h"
#include "devconfig/tabs/encodingtabhost.h"
#include "devconfig/tabs/facedetectiontabhost.h"
#include "devconfig/tabs/motiontabhost.h"
#include "devconfig/tabs/networktabhost.h"
#include "devconfig/tabs/osdtabhost.h"
#include "devconfig/tabs/picturetabhost.h"
#include "devconfig/kit/devconfigasync.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabWidget>

namespace {

bool isFacePanel(int type)
{
    return DeviceTypeTable::has(type, DeviceCap::FacePanel);
}

} // namespace

FormConfigSetWidget::FormConfigSetWidget(QWidget *parent) : DevConfigKindHost(parent)
{
    m_bar = new ChannelTabBar(this, DevConfigTabs::instance().tabs());
    m_encoding = new EncodingTabHost(*this, this);
    m_picture = new PictureTabHost(*this, this);
    m_osd = new OsdTabHost(*this, this);
    m_motion = new MotionTabHost(*this, this);
    m_ddns = new DdnsTabHost(*this, this);
    m_face = new FaceDetectionTabHost(*this, this);
    m_network = new NetworkTabHost(*this, this);
    m_kinds = {m_encoding, m_picture, m_osd, m_motion, m_ddns, m_face, m_network};
    m_copy = new ChannelTabCopy(this);
    connect(m_copy, &ChannelTabCopy::chosen, this, &FormConfigSetWidget::slot_saveCopyTo);
    installOwnTabParts();
    buildForm();
    initForm();
    installOwnTabHooks();
    installCopyHooks();
}

FormConfigSetWidget::~FormConfigSetWidget() = default;

int FormConfigSetWidget::keyOf(const QString &name) const
{
    return m_bar->keyOf(name);
}

const QStringList &FormConfigSetWidget::tabNames() const
{
    return m_bar->names();
}

QStringList FormConfigSetWidget::barNames() const
{
    return m_bar->barNames();
}

DevConfigTabPage *FormConfigSetWidget::adoptPage(DevConfigTabPage *page)
{
    connect(page, &DevConfigTabPage::showMessageInfo, this, &FormConfigSetWidget::slot_showMessageInfo);
    if (auto *panel = qobject_cast<FacePanelTab *>(page))
        connect(panel, &FacePanelTab::copyRefused, this, &FormConfigSetWidget::copyRefusedBecause);
    connect(page, &DevConfigTabPage::applied, this, &FormConfigSetWidget::slot_copyAnswered);
    return page;
}

void FormConfigSetWidget::buildForm()
{
    setObjectName(QStringLiteral("FormConfigSetWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    m_bar->build(m_tabs, [this](DevConfigTabPage *page) { return adoptPage(page); });
}

void FormConfigSetWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    m_bar->dropStartsHidden();
    m_initialised = true;
    retranslateUi();
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::tabChangeSlot);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
    for (ChannelTabKind *kind : m_kinds)
        kind->built();
}

void FormConfigSetWidget::retranslateUi()
{
    if (!m_initialised)
        return;
    m_bar->retranslate();
    for (ChannelTabKind *kind : m_kinds)
        kind->retranslate();
    BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
}

void FormConfigSetWidget::setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &param)
{
    m_baseParam = param;
}

void FormConfigSetWidget::setCurrentTabByName(const QString &objectName)
{
    m_bar->setCurrent(objectName);
}

void FormConfigSetWidget::moveTransparentRect()
{
    for (ChannelTabKind *kind : m_kinds)
        kind->moveOverlays();
    for (DevConfigTabPage *page : m_tabs->findChildren<DevConfigTabPage *>()) {
        if (page->isVisible())
            page->moveTransparentRect();
    }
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
    m_encoding->clear();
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

// ---- the tab set ----

// The set of the device-type table for the reported type, sub-type and
// node (ChannelTabBar::select).
void FormConfigSetWidget::selectTabsForNode(const NODE &node)
{
    DevConfigTabContext context;
    context.deviceType = m_baseParam.get_device_type();
    context.subType = m_baseParam.get_device_sub_type();
    context.faceDetect = m_baseParam.get_face_detect() != 0;
    context.device = device();
    context.channel = channel();
    m_bar->select(node, context);
}

void FormConfigSetWidget::treeItemDoubleClickedSlot(TelvarChannel *ch, Node node)
{
    if (!ch)
        return;
    // The cards of the device shown before are no longer wanted.
    m_network->cancel();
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
        m_network->read(dev);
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
    const QMap<QString, TabParts> &parts = m_bar->allParts();
    for (auto it = parts.constBegin(); it != parts.constEnd(); ++it) {
        if (it.value().left && m_tabs->widget(index) != m_bar->page(it.key()))
            it.value().left();
    }
    queryCurrentTab(channel());
    askSaveLeftEdits();
}

void FormConfigSetWidget::slot_ClearMoveDetectionArea(bool)
{
    m_motion->clearCells();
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
    for (ChannelTabKind *kind : m_kinds)
        kind->stopPreviews();
    for (DevConfigTabPage *page : m_tabs->findChildren<DevConfigTabPage *>())
        page->stopVideo();
    Q_EMIT hideOrShowDefaultConfigSignal(false);
    QWidget *current = m_tabs->currentWidget();
    if (!current)
        return;
    current->setEnabled(true);
    setTabUnavailable(current, QString());
    const DevConfigTab *def = m_bar->def(current->objectName());
    if (!def)
        return;
    if (const TabParts *parts = m_bar->parts(def->name); parts && parts->read) {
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
void FormConfigSetWidget::startPreview(ConfigVideoWin *video, std::function<void()> stretch)
{
    if (!m_previewsShown)
        return;
    video->setChannelId(m_channelId);
    video->startPlay(1);
    QTimer::singleShot(500, this, std::move(stretch));
}

void FormConfigSetWidget::showDefaultButton(bool shown)
{
    Q_EMIT hideOrShowDefaultConfigSignal(shown);
}

void FormConfigSetWidget::slot_ConfirmedRestoreFactory()
{
    m_picture->restoreFactory();
}

void FormConfigSetWidget::dispatch(TelvarResponseMessage *response)
{
    for (ChannelTabKind *kind : m_kinds) {
        if (kind->answer(response))
            return;
    }
    qWarning() << "FormConfigSetWidget::event respMsg is unknow";
}
