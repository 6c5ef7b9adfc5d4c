#include "device/devexportdialog.h"

#include "ui_devexportdialog.h"

#include "clientlib/applanguagetr.h"
#include "clientlib/appstylehelper.h"
#include "clientlib/apptranslationhelper.h"
#include "clientlib/daxclient.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/clientrecords.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>

namespace {
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// Opening with truncation tells early whether the chosen file can be written.
bool canWrite(const QString &path)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadWrite | QIODevice::Truncate);
    file.close();
    return ok;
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

QStringList DevExportDialog::getTypeAndProtocolHeaders()
{
    DaxClient *client = DaxClient::instance();
    QStringList types;
    std::vector<NODE> nodes;
    client->getDeviceTypeNodeList(nodes);
    for (const NODE &n : nodes) {
        const auto *type = static_cast<const TelvarDeviceType *>(n.object);
        // The code, which is what the type cell of a device holds.
        if (type && !DaxClient::isDecoderChannel(type->get_device_type_code()))
            types << QStringLiteral("%1:%2").arg(type->get_device_type_code()).arg(n.name);
    }
    QStringList protocols;
    nodes.clear();
    client->getProtocolNodeList(nodes);
    for (const NODE &n : nodes) {
        const auto *provider = static_cast<const TelvarDeviceProvider *>(n.object);
        if (provider)
            protocols << QStringLiteral("%1:%2").arg(provider->get_access_protocol()).arg(n.name);
    }
    return {tr_("TK_DevName"),
            tr_("TK_DevType") + QStringLiteral("(%1)").arg(types.join(QLatin1Char(' '))),
            tr_("TK_Ip"),
            tr_("TK_Port"),
            tr_("TK_UserName"),
            tr_("TK_Password"),
            tr_("TK_Protocol") + QStringLiteral("(%1)").arg(protocols.join(QLatin1Char(' '))),
            tr_("TK_SubordinateGroup")};
}

void DevExportDialog::on_pushButtonExportDev_clicked()
{
    const QString proposed = QStringLiteral("%1/DeviceExport_%2.xlsx")
                                 .arg(QCoreApplication::applicationDirPath(),
                                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString path = FileChooser::getSaveFileName(this, tr_("TK_SaveImportResult"), proposed,
                                                      QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    close();
    Q_EMIT signalStartExportDevices(path);
}

void DevExportDialog::on_pushButtonExportTemplet_clicked()
{
    const QString proposed = QStringLiteral("%1/Device_Templet.xlsx").arg(QCoreApplication::applicationDirPath());
    const QString path = FileChooser::getSaveFileName(this, tr_("TK_SaveImportResult"), proposed,
                                                      QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    if (!canWrite(path)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ExportTempletFaile"), this, 2, 0);
        return;
    }
    ExcelRow titles;
    for (const QString &t : getTypeAndProtocolHeaders())
        titles << t;
    if (!ExcelHelper::instance()->setExcel(path, ExcelDataList{titles})) {
        ZNMessageBoxFlowDownWidget::showMessage(ExcelHelper::instance()->lastError(), this, 2, 0);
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
