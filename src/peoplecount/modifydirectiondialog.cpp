/*
 * Lets the operator choose one counting direction and sends it for all given channels of an area
 * in a single request. The caller sets the area, the channels and the current direction before
 * showing the dialog. OK builds the list and hands it to RegionDeviceRequest; the dialog closes
 * when the answer comes, whether or not it succeeded.
 */
#include "peoplecount/modifydirectiondialog.h"
#include "ui_modifydirectiondialog.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/regiondevicerequest.h"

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
    // How the directions count: help, not an error.
    ui->labelTips->setProperty("help", true);
    retranslateUi();
}

// Refilling the list selects the first direction again, so setDirection has to be called after
// this.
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

// A direction that is neither 1 nor 2 leaves nothing selected, and direction() then returns 0.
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
    // shortcutEnter calls this slot directly, so a disabled button alone would not stop a second
    // request while the first is pending.
    if (ClientRequest::pendingCount(this) > 0)
        return;
    const int chosen = direction();
    std::vector<ST_MSGRegionChnUidDirectionType> list;
    for (const QString &uid : qAsConst(m_channelUids)) {
        ST_MSGRegionChnUidDirectionType dev;
        dev.direction_type = chosen;
        dev.chn_uid = uid.toStdString();
        list.push_back(dev);
    }
    ui->pushButtonOk->setEnabled(false);
    // The parent is preferred as the second widget because this dialog closes with the answer.
    RegionDeviceRequest::send(this, parentWidget() ? parentWidget() : this, 2, m_regionId, m_regionName, list,
                              [this](bool ok) {
                                  // Enabled again before closing, because the dialog object is
                                  // kept and shown again for later changes.
                                  ui->pushButtonOk->setEnabled(true);
                                  if (ok)
                                      Q_EMIT sig_directionChanged();
                                  close();
                              });
}

void ModifyDirectionDialog::on_pushButtonCancel_clicked()
{
    close();
}
