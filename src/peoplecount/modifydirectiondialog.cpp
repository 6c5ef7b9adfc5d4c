#include "peoplecount/modifydirectiondialog.h"
#include "ui_modifydirectiondialog.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/logkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"

ModifyDirectionDialog::ModifyDirectionDialog(QWidget *parent) : ZNDialog(parent), ui(new Ui::ModifyDirectionDialog)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->setupUi(this);
    initForm();
}

ModifyDirectionDialog::~ModifyDirectionDialog() = default;

void ModifyDirectionDialog::initForm()
{
    ui->labelTips->setWordWrap(true);
    retranslateUi();
}

void ModifyDirectionDialog::retranslateUi()
{
    ui->labelDirection->setText(AppLanguageTr::translate("TK_InAndOutDirection"));
    ui->labelTips->setText(AppLanguageTr::translate("TK_ModifyDirectionTips"));
    ui->pushButtonOk->setText(AppLanguageTr::translate("TK_OK"));
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    AppStyleHelper::updateWidgetStyle(ui->pushButtonOk, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
    ui->comboBoxDirection->clear();
    ui->comboBoxDirection->addItem(AppLanguageTr::translate("TK_Positive"), 1);
    ui->comboBoxDirection->addItem(AppLanguageTr::translate("TK_Negative"), 2);
    ui->comboBoxDirection->setCurrentIndex(0);
}

void ModifyDirectionDialog::setDirection(int direction)
{
    ui->comboBoxDirection->setCurrentIndex(ui->comboBoxDirection->findData(direction));
}

int ModifyDirectionDialog::direction() const
{
    return ui->comboBoxDirection->currentData().toInt();
}

void ModifyDirectionDialog::on_pushButtonOk_clicked()
{
    if (ClientRequest::pendingCount(this) > 0)
        return;
    const int chosen = direction();
    std::vector<ST_MSGRegionChnUidDirectionType> list;
    QStringList names;
    for (const QString &uid : qAsConst(m_channelUids)) {
        ST_MSGRegionChnUidDirectionType dev;
        dev.direction_type = chosen;
        dev.chn_uid = uid.toStdString();
        list.push_back(dev);
        const TelvarChannel *channel = DaxClient::instance()->getChannelByUid(uid);
        names.append(channel ? QString::fromStdString(channel->get_channel_name()) : QString());
    }
    TelvarOperateRegionDeviceRequestMessage request;
    request.setOperateType(2);
    request.setRegionId(m_regionId);
    request.setRegionDevList(list);
    const int regionId = m_regionId;
    const QString content = QStringLiteral("%1_%2").arg(m_regionName, names.join(QLatin1Char(',')));
    QWidget *owner = parentWidget() ? parentWidget() : this;
    ui->pushButtonOk->setEnabled(false);
    ClientRequest::send<TelvarOperateRegionDeviceResponseMessage>(
            request, this,
            [this, regionId, content](TelvarOperateRegionDeviceResponseMessage &) {
                ui->pushButtonOk->setEnabled(true);
                DAXClientMultipleTarget::instance()->announceRegionDevChanged(regionId);
                Q_EMIT sig_directionChanged();
                CuDAXClientLogManager::instance()->addLog(LogKind::SetRegionDirection, content,
                                                          QStringLiteral("TK_RegionPersonFlowConfig"));
                close();
            },
            [this, owner](const ClientRequestError &error) {
                ui->pushButtonOk->setEnabled(true);
                ZNMessageBoxFlowDownWidget::showMessage(
                        AppLanguageTr::translate("TK_OperateAreaDevFail") + QString::number(error.code()), owner, 2, 0);
                close();
            });
}

void ModifyDirectionDialog::on_pushButtonCancel_clicked()
{
    close();
}
