#include "thermal/formstrategycopywidget.h"

#include "clientlib/alarm/daxclientthermalsnapmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "thermal/thermallogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/thermalmessages.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>

struct FormStrategyCopyWidget::Private
{
    ST_MSGThermalStrategyParamsInfo policy;
    // Channel uid to the refusal of the last OK, in uid order.
    std::map<QString, QString> errors;
    QStringList written;
    int pending = 0;
};

FormStrategyCopyWidget::FormStrategyCopyWidget(QWidget *parent) : ZNDialog(parent), d(new Private)
{
    setObjectName(QStringLiteral("FormStrategyCopyWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_labelDev = new QLabel(this);
    m_labelDev->setObjectName(QStringLiteral("labelDev"));
    m_targets = new ZNCheckboxComboBox(this);
    m_targets->setObjectName(QStringLiteral("comboBoxCopyToDevList"));
    row->addWidget(m_labelDev);
    row->addWidget(m_targets, 1);
    layout->addLayout(row);
    m_errors = new QListWidget(this);
    m_errors->setObjectName(QStringLiteral("listWidgetError"));
    layout->addWidget(m_errors, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    initForm();
    hide();
}

FormStrategyCopyWidget::~FormStrategyCopyWidget() = default;

const ST_MSGThermalStrategyParamsInfo &FormStrategyCopyWidget::policy() const
{
    return d->policy;
}

void FormStrategyCopyWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    connect(m_ok, &QPushButton::clicked, this, &FormStrategyCopyWidget::slot_ok);
    connect(m_cancel, &QPushButton::clicked, this, &FormStrategyCopyWidget::slot_cancel);
    retranslateUi();
}

void FormStrategyCopyWidget::retranslateUi()
{
    setWindowTitle(AppLanguageTr::translate("TK_Copy"));
    m_labelDev->setText(AppLanguageTr::translate("TK_Device"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void FormStrategyCopyWidget::showCopyDialog(int sourceChannelId, const ST_MSGThermalStrategyParamsInfo &policy)
{
    d->policy = policy;
    showZNDialog();
    QVector<QPair<QString, QString>> targets; // name, uid
    for (const TelvarDevice &device : SessionDevices::getCurUserDevices()) {
        // Thermal cameras, and recorders and boxes with thermal channels.
        const DeviceTypeFacts &kind = DeviceTypeTable::facts(device.get_device_type_id());
        const bool camera = kind.has(DeviceCap::Thermal);
        if (!camera && !kind.has(DeviceCap::ChannelKinds))
            continue;
        std::vector<TelvarChannel> channels;
        if (!SessionDevices::getChannelsByDeviceId(device.get_id(), channels) || channels.empty())
            continue;
        for (const TelvarChannel &c : channels) {
            if (c.get_id() == sourceChannelId
                || (!camera && !DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::Thermal))) {
                if (camera)
                    break;
                continue;
            }
            const QString name = QString::fromStdString(c.get_channel_name());
            const int channelType = c.get_channel_type_id();
            targets << qMakePair(DeviceTypeTable::has(channelType, DeviceCap::ChannelKinds)
                                         ? QString::fromStdString(device.get_device_name()) + QLatin1Char('[') + name
                                                   + QLatin1Char(']')
                                         : name,
                                 QString::fromStdString(c.get_channel_uid()));
            if (camera)
                break;
        }
    }
    if (targets.isEmpty()) {
        m_ok->setEnabled(false);
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDevicesToSet"), this, 2, 0);
        return;
    }
    m_ok->setEnabled(true);
    m_targets->clearItems();
    for (const auto &t : qAsConst(targets))
        m_targets->addCheckItem(t.first, t.second, false);
    m_targets->setCurrentIndex(0);
    AppStyleHelper::updateWidgetStyle(m_targets, 23);
}

void FormStrategyCopyWidget::slot_ok()
{
    d->errors.clear();
    d->written.clear();
    QStringList uids;
    for (const QVariant &v : m_targets->checkedData())
        if (!v.toString().isEmpty())
            uids << v.toString();
    if (uids.isEmpty()) {
        // Nothing ticked: nothing is written, and nothing audited.
        close();
        Q_EMIT copyFinished(0, 0);
        return;
    }
    m_ok->setEnabled(false);
    TelvarGetThermalStrategyRequestMessage all;
    all.setChannelUID(std::string());
    ClientRequest::send<TelvarGetThermalStrategyResponseMessage>(
            all, this,
            [this, uids](TelvarGetThermalStrategyResponseMessage &answer) {
                const std::vector<ST_MSGThermalStrategyParamsInfo> existing = answer.get_strategies();
                d->pending = uids.size();
                for (const QString &uid : uids) {
                    ST_MSGThermalStrategyParamsInfo p = d->policy;
                    p.channelUID = uid.toStdString();
                    p.strategyId = telvar::kUnsetInt;
                    for (const ST_MSGThermalStrategyParamsInfo &e : existing) {
                        if (e.get_channelUID() == p.channelUID) {
                            p.strategyId = e.get_strategyId();
                            break;
                        }
                    }
                    const auto failed = [this, uid](const ClientRequestError &error) {
                        d->errors[uid] = error.text();
                        if (--d->pending == 0)
                            finish();
                    };
                    const auto done = [this, uid] {
                        d->written << uid;
                        if (--d->pending == 0)
                            finish();
                    };
                    if (p.get_strategyId() > 0) {
                        TelvarSetThermalStrategyRequestMessage req;
                        req.setThermalStrategyParamsInfo(p);
                        ClientRequest::send<TelvarSetThermalStrategyResponseMessage>(
                                req, this, [done](TelvarSetThermalStrategyResponseMessage &) { done(); }, failed);
                    } else {
                        TelvarAddThermalStrategyRequestMessage req;
                        req.setThermalStrategyParamsInfo(p);
                        ClientRequest::send<TelvarAddThermalStrategyResponseMessage>(
                                req, this, [done](TelvarAddThermalStrategyResponseMessage &) { done(); }, failed);
                    }
                }
            },
            [this](const ClientRequestError &error) {
                m_ok->setEnabled(true);
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void FormStrategyCopyWidget::finish()
{
    const auto nameOf = [](const QString &uid) {
        const TelvarChannel *c = SessionDevices::getChannelByUid(uid);
        return c ? QString::fromStdString(c->get_channel_name()) : uid;
    };
    if (!d->written.isEmpty()) {
        QStringList names;
        for (const QString &uid : qAsConst(d->written))
            names << nameOf(uid);
        CuDAXClientLogManager::instance()->addLog(LogKind::CopyThermalSnapPolicy, names.join(QStringLiteral(", ")),
                                                  QStringLiteral("TK_ThermalCaptureStrategy"));
    }
    const int failed = int(d->errors.size());
    if (failed == 0) {
        close();
    } else {
        m_errors->clear();
        for (const auto &[uid, text] : d->errors)
            m_errors->addItem(nameOf(uid) + QStringLiteral("    ") + text);
        m_ok->setEnabled(false);
    }
    Q_EMIT copyFinished(d->written.size(), failed);
}

void FormStrategyCopyWidget::slot_cancel()
{
    close();
}
