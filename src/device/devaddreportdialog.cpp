#include "device/devaddreportdialog.h"

#include "ui_devaddreportdialog.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "device/devaddbatch.h"
#include "dm/devicerecords.h"

#include <QtCore/QDebug>

namespace {
// The state a device is sent with: offline until the server has reached it.
constexpr int kStateOffline = 3;
} // namespace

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
            const TelvarDeviceType *type = SessionDevices::getDeviceTypeById(d.get_device_type_id());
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
    // The progress dialog is window-modal, so no second retry starts from
    // the dialog while one runs; this guards the slot (and Enter) itself.
    if (m_retry)
        return;
    const QStringList ids = ui->widgetDeviceTable->getIdsSelected();
    if (ids.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SelectDeviceFirst"), this, 3, 0);
        return;
    }
    // Rows are numbered from 1 in the failure list's order. The records go
    // as they are, but for the state field, which the list uses for the last
    // error code: the server decides the state of a device it adds. Only the
    // results change in the list.
    std::vector<TelvarDevice> sent;
    QVector<int> rows;
    if (m_pFailedDevices) {
        for (const QString &id : ids) {
            const int k = id.toInt() - 1;
            if (k >= 0 && k < int(m_pFailedDevices->size())) {
                TelvarDevice device = (*m_pFailedDevices)[size_t(k)];
                device.set_device_state(kStateOffline);
                sent.push_back(device);
                rows << k;
            }
        }
    }
    auto *progress = new DevProgressDialog(this);
    progress->showAddProcessBar(0, ids.size());
    m_retry = new DevAddBatch(std::move(sent), this);
    DevAddBatch *batch = m_retry;
    std::vector<TelvarDevice> *list = m_pFailedDevices;
    batch->setDeviceHandler([list, rows](int index, const TelvarDevice &, int code) {
        // The list is the page's and outlives the dialog's batches.
        (*list)[size_t(rows.at(index))].set_device_state(code);
    });
    const int total = ids.size();
    connect(batch, &AsyncRequestBatch::progress, progress, [progress, total](int, int failures, int successes) {
        progress->changeProcess(total, failures, successes);
    });
    connect(batch, &AsyncRequestBatch::finished, this, [this, batch, progress] {
        progress->close();
        progress->deleteLater();
        m_retry = nullptr;
        batch->deleteLater();
        doAfterWidgetShow();
    });
    batch->start();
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
