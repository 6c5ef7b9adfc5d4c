#include "device/devaddreportdialog.h"

#include "ui_devaddreportdialog.h"

#include "clientlib/applanguagetr.h"
#include "clientlib/appstylehelper.h"
#include "clientlib/apptranslationhelper.h"
#include "clientlib/cudaxclientdevicemanager.h"
#include "clientlib/daxclient.h"
#include "clientlib/daxerrorcodetranslator.h"
#include "clientlib/managers.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/devicerecords.h"

#include <QtCore/QDebug>

DevAddReportDialog::DevAddReportDialog(QWidget *parent) : ZNDialog(parent), ui(new Ui::DevAddReportDialog)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->setupUi(this);
    initForm();
    hide();
}

DevAddReportDialog::~DevAddReportDialog() = default;

QVector<ZNTableColumn> DevAddReportDialog::getTableColumns()
{
    return {
            {AppLanguageTr::translate("TK_Index"), 0.10, ZNCompareNumber},
            {AppLanguageTr::translate("TK_Ip"), 0.20, ZNCompareIp},
            {AppLanguageTr::translate("TK_MAC"), 0.25, ZNCompareText},
            {AppLanguageTr::translate("TK_Type"), 0.15, ZNCompareText},
            {AppLanguageTr::translate("TK_ChannelNumber"), 0.15, ZNCompareNumber},
            {AppLanguageTr::translate("TK_AddRs"), 0.15, ZNCompareText},
    };
}

void DevAddReportDialog::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->labelTitle, 7);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonAdd, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
    const QVector<ZNTableColumn> columns = getTableColumns();
    // No row buttons: the rows are only ticked for a retry.
    ui->widgetDeviceTable->initTableView(columns, true, 0, true);
    for (const ZNTableColumn &c : columns)
        qDebug() << "DevAddReportDialog::initForm columnWidth: " << c.widthShare;
    retranslateUi();
}

void DevAddReportDialog::retranslateUi()
{
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    ui->labelTitle->setText(AppLanguageTr::translate("TK_AddFailed"));
    ui->pushButtonAdd->setText(AppLanguageTr::translate("TK_ReTry"));
    ui->widgetDeviceTable->updateTableHeader(getTableColumns(), false);
}

void DevAddReportDialog::openDialog(std::vector<TelvarDevice> *devices)
{
    m_pFailedDevices = devices;
    // Showing an open dialog brings no show event: refill it here.
    const bool wasVisible = isVisible();
    showZNDialog();
    if (wasVisible)
        doAfterWidgetShow();
}

void DevAddReportDialog::doAfterWidgetShow()
{
    ui->widgetDeviceTable->cleanDatas();
    QVector<ZNTableRow> rows;
    if (m_pFailedDevices) {
        rows.reserve(int(m_pFailedDevices->size()));
        int index = 0;
        for (const TelvarDevice &d : *m_pFailedDevices) {
            ++index;
            const QString id = QString::number(index);
            ZNTableRow row(6);
            row[0].isKey = true;
            row[0].text = id;
            row[0].key = id;
            row[0].selectable = d.get_device_state() != 0;
            row[1].text = QString::fromStdString(d.get_device_ip());
            row[2].text = QString::fromStdString(d.get_device_mac());
            const TelvarDeviceType *type = DaxClient::instance()->getDeviceTypeById(d.get_device_type_id());
            row[3].text = type ? AppTranslationHelper::getStringAfterTranslation(type->get_device_type_name())
                               : QStringLiteral("unknow");
            row[4].text = QString::number(d.get_input_number());
            row[5].text = d.get_device_state() == 0 ? AppLanguageTr::translate("TK_AddSuccess")
                                                    : DAXErrorCodeTranslator::getErrorString(d.get_device_state());
            rows.push_back(row);
        }
    }
    ui->widgetDeviceTable->updateDatas(rows);
    retranslateUi();
}

void DevAddReportDialog::on_pushButtonAdd_clicked()
{
    const QStringList ids = ui->widgetDeviceTable->getIdsSelected();
    if (ids.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SelectDeviceFirst"), this, 3, 0);
        return;
    }
    DevProgressDialog progress(this);
    const int total = ids.size();
    progress.showAddProcessBar(0, total);
    int succeeded = 0;
    int failed = 0;
    CuDAXClientDeviceManager *manager = CuDAXClientDeviceManager::instance();
    if (m_pFailedDevices && !m_pFailedDevices->empty()) {
        for (const QString &id : ids) {
            const int k = id.toInt() - 1;
            if (k >= 0 && k < int(m_pFailedDevices->size())) {
                TelvarDevice &device = (*m_pFailedDevices)[size_t(k)];
                // The record goes as it is; only the result changes in the list.
                TelvarDevice sent = device;
                if (manager->addDevice(sent)) {
                    const QString name = QString::fromStdString(device.get_device_name());
                    CuDAXClientLogManager::instance()->addLog(13, name, QStringLiteral("TK_DevManager"));
                    // A device added on retry needs what a first add sets up.
                    manager->runNewDeviceFollowUps(device.get_device_type_id(), sent.get_id());
                    device.set_device_state(0);
                    ++succeeded;
                } else {
                    device.set_device_state(manager->getLastErrorCode());
                    ++failed;
                }
            }
            progress.changeProcess(total, failed, succeeded);
        }
    }
    progress.close();
    doAfterWidgetShow();
}

void DevAddReportDialog::on_pushButtonCancel_clicked()
{
    shortcutClose();
}

void DevAddReportDialog::on_pushButtonClose_clicked()
{
    shortcutClose();
}

void DevAddReportDialog::shortcutEnter()
{
    on_pushButtonAdd_clicked();
}

void DevAddReportDialog::shortcutClose()
{
    close();
    Q_EMIT signalAddDeviceFinised();
}
