#include "access/live/accesscontrollivedoorstatetipsdlg.h"

#include "access/dialogtitle.h"
#include "access/accessrecordrows.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/devicerecords.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

AccessControlLiveDoorStateTipsDlg::AccessControlLiveDoorStateTipsDlg(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("AccessControlLiveDoorStateTipsDlg"));
    resize(550, 570);
    auto *layout = new QVBoxLayout(this);
    QPushButton *close = nullptr;
    layout->addLayout(access::dialogTitleRow(this, m_title, close));
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    layout->addWidget(m_table, 1);
    initForm();
}

void AccessControlLiveDoorStateTipsDlg::initForm()
{
    m_table->initTableView(accessrows::doorStatusColumns(), false, 0, true);
    m_table->setVertical(38);
    retranslateUi();
}

void AccessControlLiveDoorStateTipsDlg::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_DoorStatus"));
    m_table->updateTableHeader(accessrows::doorStatusColumns(), false);
}

void AccessControlLiveDoorStateTipsDlg::showDoorState(const ST_MSGACDoorStatus &status, int doorState,
                                                      const QString &doorUid)
{
    m_status = status;
    m_doorState = doorState;
    m_doorUid = doorUid;
    const TelvarChannel *channel = SessionDevices::getChannelByUid(doorUid);
    const bool offline = channel && accessrows::isOfflineChannelState(channel->get_channel_state());
    m_table->updateDatas(accessrows::doorStatusRows(m_status, m_doorState, offline));
    showZNDialog();
}
