#include "videowall/formdecoderconfigsetwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/deviceparamwritemessages.h"
#include "message/telvarerrorcode.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

FormDecoderConfigSetWidget::FormDecoderConfigSetWidget(QWidget *parent) : DevConfigKindHost(parent)
{
    setObjectName(QStringLiteral("FormDecoderConfigSetWidget"));
    resize(400, 300);
    auto *outer = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    auto *tab = new QWidget(m_tabWidget);
    tab->setObjectName(QStringLiteral("tabDecoderSysSet"));
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(tabLayout->contentsMargins().left(), 28, tabLayout->contentsMargins().right(),
                                  tabLayout->contentsMargins().bottom());
    auto *row = new QHBoxLayout;
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(25);
    m_restart = new QPushButton(tab);
    m_restart->setObjectName(QStringLiteral("pushButtonRestart"));
    m_restartLabel = new QLabel(tab);
    m_restartLabel->setObjectName(QStringLiteral("labelRestart"));
    m_restore = new QPushButton(tab);
    m_restore->setObjectName(QStringLiteral("pushButtonRestore"));
    m_restoreLabel = new QLabel(tab);
    m_restoreLabel->setObjectName(QStringLiteral("labelRestore"));
    grid->addWidget(m_restart, 0, 0);
    grid->addWidget(m_restartLabel, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_restore, 1, 0);
    grid->addWidget(m_restoreLabel, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    row->addLayout(grid);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    tabLayout->addLayout(row);
    tabLayout->addItem(new QSpacerItem(20, 141, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_tabWidget->addTab(tab, QString());
    outer->addWidget(m_tabWidget);
    // The buttons are connected by name.
    QMetaObject::connectSlotsByName(this);
    for (QPushButton *b : {m_restart, m_restore})
        AppStyleHelper::updateWidgetStyle(b, 1);
    initForm();
    retranslateUi();
}

void FormDecoderConfigSetWidget::initForm()
{
    for (QPushButton *b : {m_restart, m_restore})
        AppStyleHelper::updateWidgetStyle(b, 1);
    updateButtons();
}

void FormDecoderConfigSetWidget::retranslateUi()
{
    m_tabWidget->setTabText(0, AppLanguageTr::translate("TK_SystemMaintenance"));
    m_restart->setText(AppLanguageTr::translate("TK_Restart"));
    m_restartLabel->setText(AppLanguageTr::translate("TK_RestartDevice"));
    m_restore->setText(AppLanguageTr::translate("TK_RestoreDefaultSettings"));
    m_restoreLabel->setText(AppLanguageTr::translate("TK_RestoreDefaultSettingParams"));
}

// A decoder whose device the client does not know leaves the one chosen before.
void FormDecoderConfigSetWidget::treeItemDoubleClickedSlot(TelvarChannel *channel, Node)
{
    if (!channel)
        return;
    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    if (!device)
        return;
    m_decoder.set_device_id(device->get_id());
    updateButtons();
}

void FormDecoderConfigSetWidget::updateButtons()
{
    const bool chosen = m_decoder.get_device_id() != telvar::kUnsetInt;
    m_restart->setEnabled(chosen && !m_busy);
    m_restore->setEnabled(chosen && !m_busy);
}

void FormDecoderConfigSetWidget::showResult(const std::vector<TelvarDeviceOpResult> &results, const char *successKey)
{
    const int code = results.empty() ? int(TelvarError::Failed) : results.front().get_code();
    if (code == 0)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(successKey), this, 1);
    else
        ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 3);
}

void FormDecoderConfigSetWidget::on_pushButtonRestart_clicked()
{
    if (m_decoder.get_device_id() == telvar::kUnsetInt || m_busy)
        return;
    TelvarRestartDeviceRequestMessage request;
    request.setCmd("restart_device");
    request.setDeviceInfoList({m_decoder});
    m_busy = true;
    updateButtons();
    ClientRequest::send<TelvarRestartDeviceResponseMessage>(
            request, this,
            [this](TelvarRestartDeviceResponseMessage &answer) {
                m_busy = false;
                updateButtons();
                showResult(answer.get_results(), "TK_RestartDeviceSuccess");
            },
            [this](const ClientRequestError &error) {
                m_busy = false;
                updateButtons();
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3);
            });
}

void FormDecoderConfigSetWidget::on_pushButtonRestore_clicked()
{
    if (m_decoder.get_device_id() == telvar::kUnsetInt || m_busy)
        return;
    TelvarRestoreDeviceRequestMessage request;
    request.setCmd("restore_device");
    TelvarRestoreDevicePU device;
    device.set_device_id(m_decoder.get_device_id());
    request.setDeviceInfoList({device});
    m_busy = true;
    updateButtons();
    ClientRequest::send<TelvarRestoreDeviceResponseMessage>(
            request, this,
            [this](TelvarRestoreDeviceResponseMessage &answer) {
                m_busy = false;
                updateButtons();
                showResult(answer.get_results(), "TK_RestoreDeviceSuccess");
            },
            [this](const ClientRequestError &error) {
                m_busy = false;
                updateButtons();
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3);
            });
}
