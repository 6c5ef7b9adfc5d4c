#include "devconfig/devconfigwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/devconfigkind.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "devconfig/formdevconfigwidget.h"
#include "devconfig/tree/formdevtreewidget.h"
#include "dm/devicerecords.h"

#include <QtCore/QDebug>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

DevConfigWidget::DevConfigWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("DevConfigWidget"));
    m_layout = new QHBoxLayout(this);
    m_tree = new FormDevTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeWidget"));
    m_area = new FormDevConfigWidget(this);
    m_area->setObjectName(QStringLiteral("ConfigWieget"));
    m_layout->addWidget(m_tree, 1);
    m_layout->addWidget(m_area, 5);
    m_area->hide();
    initForm();
}

DevConfigWidget::~DevConfigWidget() = default;

void DevConfigWidget::initForm()
{
    if (!m_cover) {
        m_cover = new BaseWidget(this);
        m_cover->setObjectName(QStringLiteral("DevConfigCover"));
        m_cover->resize(m_area->size());
        m_cover->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_coverLabel = new QLabel(m_cover);
        m_coverLabel->setObjectName(QStringLiteral("DevConfigCoverLabel"));
        m_coverLabel->setFixedWidth(100);
        m_coverLabel->setAlignment(Qt::AlignCenter);
        m_layout->addWidget(m_cover, 5);
        m_cover->hide();
    }
    if (!m_loading) {
        m_loading = new ZNLoaddingWidget(m_cover, false);
        m_loading->hide();
    }
    retranslateUi();
    connectSignals();
}

void DevConfigWidget::connectSignals()
{
    connect(m_tree, &FormDevTreeWidget::treeItemDoubleClickedSignal, this, &DevConfigWidget::treeItemDoubleClickedSlot);
    connect(m_tree, &FormDevTreeWidget::showOrHideDevConfigAreaSignal, this,
            &DevConfigWidget::showOrHideDevConfigAreaSlot);
    connect(m_area, &FormDevConfigWidget::loadUIParamDone, this, &DevConfigWidget::slot_loadUIParamDone);
}

void DevConfigWidget::retranslateUi()
{
    if (m_coverLabel) {
        m_coverLabel->setText(m_coverKey.isEmpty() ? QString() : AppLanguageTr::translate(m_coverKey));
        // A longer translation may need more than the label's width.
        m_coverLabel->setFixedWidth(qMax(100, m_coverLabel->sizeHint().width()));
        centreCoverLabel();
    }
}

void DevConfigWidget::centreCoverLabel()
{
    if (!m_coverLabel)
        return;
    m_coverLabel->move(m_cover->width() / 2 - m_coverLabel->width() / 2,
                       m_cover->height() / 2 - m_coverLabel->height() / 2);
}

void DevConfigWidget::resizeEvent(QResizeEvent *event)
{
    centreCoverLabel();
    QWidget::resizeEvent(event);
}

bool DevConfigWidget::isLoading() const
{
    return m_loading && m_loading->isRunning();
}

void DevConfigWidget::showOrHideDevConfigAreaSlot(bool bFlag, QString text)
{
    if (bFlag) {
        m_cover->hide();
        if (!m_cover->isVisible())
            m_area->show();
        return;
    }
    m_area->hide();
    if (m_cover) {
        m_coverKey = text;
        m_cover->show();
        retranslateUi();
    }
}

void DevConfigWidget::slot_loadUIParamDone()
{
    m_tree->setEnabled(true);
    showOrHideDevConfigAreaSlot(true, QString());
    m_loading->stop();
}

void DevConfigWidget::moveTransparentRect()
{
    m_area->channelHost()->moveTransparentRect();
}

void DevConfigWidget::processSpecialParam(const ParamMap &params)
{
    qDebug() << "DevConfigWidget::processSpecialParam";
    const QString uid = params.value(QStringLiteral("deviceUid"));
    if (!uid.isEmpty()) {
        m_tree->selectDeviceByUid(uid, params.value(QStringLiteral("tabIndex")));
        return;
    }
    const QString type = params.value(QStringLiteral("type"));
    if (type == QLatin1String("device") || type == QLatin1String("devices")) {
        if (const TelvarDevice *device = SessionDevices::getDevicesById(params.value(QStringLiteral("devId")).toInt()))
            m_tree->selectDeviceByUid(QString::fromStdString(device->get_device_uid()), QString());
        return;
    }
    const int channelId = params.value(QStringLiteral("channelId")).toInt();
    if (const TelvarChannel *channel = SessionDevices::getChannelById(channelId))
        m_tree->selectChannelByCode(params.value(QStringLiteral("codeId")), channel->get_id());
}

void DevConfigWidget::treeItemDoubleClickedSlot(Node node, const QString &tabName)
{
    m_tree->setEnabled(true);
    const TelvarChannel *channel = nullptr;
    const TelvarDevice *device = nullptr;
    if (DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount)) {
        channel = static_cast<const TelvarChannel *>(node.object);
        if (!channel)
            return;
        device = SessionDevices::getDevicesById(channel->get_device_id());
    } else {
        device = static_cast<const TelvarDevice *>(node.object);
    }
    if (!device)
        return;
    const int state = device->get_device_state();
    if (state != 1 && state != 5) {
        showOrHideDevConfigAreaSlot(false, QStringLiteral("TK_DeviceAbnormal"));
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeviceAbnormal"), m_cover, 3);
        return;
    }
    const int kind = devconfig::configKind(node, *device, channel);
    if (isLoading())
        return;
    m_tree->setEnabled(false);
    showOrHideDevConfigAreaSlot(false, QString());
    m_loading->start(0);
    m_area->showConfigKind(kind);
    m_area->treeItemDoubleClickedSlot(node, tabName);
}
