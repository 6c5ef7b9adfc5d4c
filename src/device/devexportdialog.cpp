#include "device/devexportdialog.h"

#include "ui_devexportdialog.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "device/devworkbook.h"

#include <QtCore/QDateTime>

namespace {
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}
} // namespace

DevExportDialog::DevExportDialog(QWidget *parent) : ZNDialog(parent), ui(new Ui::DevExportDialog)
{
    ui->setupUi(this);
    initForm();
}

DevExportDialog::~DevExportDialog() = default;

void DevExportDialog::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->label, 8);
    AppStyleHelper::updateWidgetStyle(ui->labelTitle, 7);
    for (QWidget *w : {ui->pushButtonExportTemplet, ui->pushButtonExportDev, ui->pushButtonCancel})
        AppStyleHelper::updateWidgetStyle(w, 1);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    retranslateUi();
}

void DevExportDialog::retranslateUi()
{
    ui->labelTitle->setText(tr_("TK_ExportDev"));
    ui->pushButtonExportTemplet->setText(tr_("TK_ExportTemplet"));
    ui->pushButtonExportDev->setText(tr_("TK_ExportDev"));
    ui->pushButtonCancel->setText(tr_("TK_Cancel"));
}

void DevExportDialog::on_pushButtonExportDev_clicked()
{
    const QString proposed = FileChooser::proposedPath(
            QStringLiteral("DeviceExport_%1.xlsx")
                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    const QString path = FileChooser::getSaveFileName(this, tr_("TK_SaveImportResult"), proposed,
                                                      QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    close();
    Q_EMIT signalStartExportDevices(path);
}

void DevExportDialog::on_pushButtonExportTemplet_clicked()
{
    const QString proposed = FileChooser::proposedPath(QStringLiteral("Device_Templet.xlsx"));
    const QString path = FileChooser::getSaveFileName(this, tr_("TK_SaveImportResult"), proposed,
                                                      QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    QString error;
    if (!DevWorkbook::writeTemplate(path, &error)) {
        ZNMessageBoxFlowDownWidget::showMessage(error, this, 2, 0);
        return;
    }
    Q_EMIT signalExportTmpSuccess();
}

void DevExportDialog::on_pushButtonClose_clicked()
{
    close();
}

void DevExportDialog::on_pushButtonCancel_clicked()
{
    close();
}
