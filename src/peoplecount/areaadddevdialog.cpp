#include "peoplecount/areaadddevdialog.h"
#include "clientlib/widgets/treenode.h"
#include "ui_areaadddevdialog.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "message/telvarerrorcode.h"
#include "peoplecount/areaadddevcandidates.h"
#include "peoplecount/arearules.h"
#include "peoplecount/regiondevicerequest.h"

#include <QtGui/QStandardItemModel>

AreaAddDevDialog::AreaAddDevDialog(QWidget *parent) : ZNDialog(parent), ui(new Ui::AreaAddDevDialog)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->setupUi(this);
    retranslateUi();
}

AreaAddDevDialog::~AreaAddDevDialog() = default;

void AreaAddDevDialog::retranslateUi()
{
    ui->labelTitle->setText(AppLanguageTr::translate("TK_PleaseSelectDevice"));
    ui->pushButtonOk->setText(AppLanguageTr::translate("TK_OK"));
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    AppStyleHelper::updateWidgetStyle(ui->pushButtonOk, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
}

void AreaAddDevDialog::setExistingChannels(std::vector<ST_MSGRegionChnUidDirectionType> channels)
{
    m_existing.clear();
    for (const ST_MSGRegionChnUidDirectionType &c : channels)
        m_existing.append(QString::fromStdString(c.get_chn_uid()));
}

void AreaAddDevDialog::loadDeviceTree()
{
    ZNTreeView *tree = ui->treeView;
    tree->clearItemData();
    tree->showToolTip(true);
    tree->setCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(tree);
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 0);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(
            nodes, devices, DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8), 1, false,
            1);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    tree->expandTreeNodes(codes);
    tree->setDropFlag(false);
    tree->setSelectedRowsFlag(false);
    const QVector<NODE> offered = AreaAddDevCandidates::filter(nodes, m_existing);
    if (!offered.isEmpty()) {
        tree->addNode(offered);
        tree->expandAll();
    }
}

void AreaAddDevDialog::on_pushButtonOk_clicked()
{
    if (ClientRequest::pendingCount(this) > 0)
        return;
    std::vector<ST_MSGRegionChnUidDirectionType> records;
    QVector<NODE> all;
    ui->treeView->getAllItemData(all);
    for (const NODE &n : qAsConst(all)) {
        // Only a fully ticked node counts: a device whose channels are
        // partly ticked adds those channels, not itself.
        const QModelIndex index = ui->treeView->indexOfUid(n.uid);
        if (!index.isValid() || index.data(Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        if (n.type != NodeTypeChannel && n.type != NodeTypeCamera)
            continue;
        const TelvarChannel *c = SessionDevices::getChannelById(n.id);
        if (!c)
            continue;
        ST_MSGRegionChnUidDirectionType r;
        r.direction_type = 1;
        r.chn_uid = c->get_channel_uid();
        records.push_back(r);
    }
    ui->pushButtonOk->setEnabled(false);
    RegionDeviceRequest::send(this, parentWidget() ? parentWidget() : this, 1, m_regionId, m_regionName, records,
                              [this](bool ok) {
                                  ui->pushButtonOk->setEnabled(true);
                                  if (ok)
                                      Q_EMIT sig_OperateRegionDeviceFinish();
                                  close();
                              });
}
