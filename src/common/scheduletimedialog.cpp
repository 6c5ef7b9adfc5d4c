#include "common/scheduletimedialog.h"
#include "ui_scheduletimedialog.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "common/nvrscheduletime.h"

ScheduleTimeDialog::ScheduleTimeDialog(QWidget *parent) : ZNDialog(parent), ui(new Ui::ScheduleTimeDialog)
{
    ui->setupUi(this);
    retranslateUi();
}

ScheduleTimeDialog::~ScheduleTimeDialog()
{
    delete ui;
}

NVRScheduleTime *ScheduleTimeDialog::editor() const
{
    return ui->widget;
}

void ScheduleTimeDialog::setScheduleTimeParam(ScheduleTimeParam param)
{
    ui->widget->setScheduleTimeParam(param);
}

ScheduleTimeParam ScheduleTimeDialog::getScheduleTimeParam()
{
    ScheduleTimeParam param;
    ui->widget->getScheduleTimeParam(param, -1);
    return param;
}

void ScheduleTimeDialog::retranslateUi()
{
    ui->label->setText(AppLanguageTr::translate("TK_DefenceTime"));
    ui->pushButtonOk->setText(AppLanguageTr::translate("TK_OK"));
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    AppStyleHelper::updateWidgetStyle(ui->pushButtonOk, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
}

void ScheduleTimeDialog::on_pushButtonClose_clicked()
{
    close();
}

void ScheduleTimeDialog::on_pushButtonOk_clicked()
{
    close();
    Q_EMIT sig_OkClicked(getScheduleTimeParam());
}

void ScheduleTimeDialog::on_pushButtonCancel_clicked()
{
    close();
}
