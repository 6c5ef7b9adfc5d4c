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
#include "devconfig/devconfigpageapi.h"
#include "devconfig/facepanel/facepaneltab.h"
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
#include <QtWidgets/QVBoxLayout>

namespace {

bool isFacePanel(int type)
{
    return DeviceTypeTable::has(type, DeviceCap::FacePanel);
}

} // namespace

FormConfigSetWidget::FormConfigSetWidget(QWidget *parent) : DevConfigKindHost(parent)
{
    m_tabDefs = DevConfigTabs::instance().tabs();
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

void FormConfigSetWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    // Tabs that only a node's choice brings into the bar leave it once.
    for (auto it = m_parts.constBegin(); it != m_parts.constEnd(); ++it) {
        QWidget *tab = it.value().startsHidden ? page(it.key()) : nullptr;
        if (tab && m_tabs->indexOf(tab) >= 0)
            m_tabs->removeTab(m_tabs->indexOf(tab));
    }
    m_initialised = true;
    retranslateUi();
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::tabChangeSlot);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormConfigSetWidget::slot_TabChanged);
    for (ChannelTabKind *kind : m_kinds)
        kind->built();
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
    for (ChannelTabKind *kind : m_kinds)
        kind->retranslate();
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
    for (auto it = m_parts.constBegin(); it != m_parts.constEnd(); ++it) {
        if (it.value().left && m_tabs->widget(index) != page(it.key()))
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
