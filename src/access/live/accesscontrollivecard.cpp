#include "access/live/accesscontrollivecard.h"

#include "access/live/accesscontrollivedoorstatetipsdlg.h"
#include "access/accessrecordrows.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

namespace {
// The width the name is shortened to.
constexpr int kNameWidth = 90;
} // namespace

AccessControlLiveCard::AccessControlLiveCard(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AccessControlLiveCard"));
    setFixedSize(160, 100);
    auto *layout = new QHBoxLayout(this);
    m_pic = new QLabel(this);
    m_pic->setObjectName(QStringLiteral("labelPic"));
    auto *texts = new QVBoxLayout;
    m_top = new QLabel(this);
    m_top->setObjectName(QStringLiteral("labelTopStr"));
    m_bottom = new QLabel(this);
    m_bottom->setObjectName(QStringLiteral("labelBottomStr"));
    // Names come from the server: shown as plain text.
    m_top->setTextFormat(Qt::PlainText);
    m_bottom->setTextFormat(Qt::PlainText);
    texts->addWidget(m_top);
    texts->addWidget(m_bottom);
    layout->addWidget(m_pic, 2);
    layout->addLayout(texts, 5);
    initForm();
}

AccessControlLiveCard::~AccessControlLiveCard()
{
    delete m_stateDialog;
}

void AccessControlLiveCard::initForm()
{
    m_menu = new QMenu(this);
    const auto action = [this](void (AccessControlLiveCard::*slot)()) {
        auto *a = new QAction(this);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_open = action(&AccessControlLiveCard::slot_openDoor);
    m_close = action(&AccessControlLiveCard::slot_closeDoor);
    m_alwaysOpen = action(&AccessControlLiveCard::slot_alwaysOpenDoor);
    m_alwaysClose = action(&AccessControlLiveCard::slot_alwaysCloseDoor);
    m_fire = action(&AccessControlLiveCard::slot_triggerFireAlarm);
    m_clearFire = action(&AccessControlLiveCard::slot_clearFireAlarm);
    m_status = action(&AccessControlLiveCard::slot_viewDoorStatus);
    // The dialog belongs to the page's parent, so it is not laid out among the cards.
    m_dialogOwner = parentWidget() && parentWidget()->parentWidget() ? parentWidget()->parentWidget() : parentWidget();
    retranslateUi();
}

AccessControlLiveDoorStateTipsDlg *AccessControlLiveCard::stateDialog()
{
    if (!m_stateDialog)
        m_stateDialog = new AccessControlLiveDoorStateTipsDlg(m_dialogOwner);
    return m_stateDialog;
}

void AccessControlLiveCard::retranslateUi()
{
    m_open->setText(AppLanguageTr::translate("TK_OpenDoor"));
    m_close->setText(AppLanguageTr::translate("TK_CloseDoor"));
    m_alwaysOpen->setText(AppLanguageTr::translate("TK_SetAlwaysOpen"));
    m_alwaysClose->setText(AppLanguageTr::translate("TK_SetAlwaysClose"));
    m_fire->setText(AppLanguageTr::translate("TK_TriggerFireAlarm"));
    m_clearFire->setText(AppLanguageTr::translate("TK_ClearFireAlarm"));
    m_status->setText(AppLanguageTr::translate("TK_ViewDoorStatus"));
    setTimes(QString::number(m_info.passCount));
}

void AccessControlLiveCard::setDoorName(const QString &name)
{
    m_info.doorName = name;
    // Shortened in the middle: names of one site that differ only at their
    // end ("Turnstile A", "Turnstile B") stay apart on the cards.
    m_top->setText(QFontMetrics(m_top->font()).elidedText(name, Qt::ElideMiddle, kNameWidth));
}

void AccessControlLiveCard::setTimes(const QString &text)
{
    bool ok = false;
    int count = text.toInt(&ok);
    QString shown = text;
    if (!ok || count < 0) {
        count = 0;
        shown = QStringLiteral("0");
    }
    m_info.passCount = count;
    m_bottom->setText(accessrows::withSeparators(shown) + AppLanguageTr::translate("TK_Times"));
}

void AccessControlLiveCard::setStateIcon(const QString &path)
{
    // Most records leave the door's icon as it was.
    if (path == m_iconPath && !m_pic->pixmap(Qt::ReturnByValue).isNull())
        return;
    m_iconPath = path;
    m_pic->setPixmap(QPixmap(path));
}

void AccessControlLiveCard::setOperateEnabled(bool enabled)
{
    for (QAction *a : {m_open, m_close, m_alwaysOpen, m_alwaysClose})
        a->setEnabled(enabled);
}

void AccessControlLiveCard::showDoorStatus(const ST_MSGACDoorStatus &status, int doorState, const QString &doorUid)
{
    stateDialog()->showDoorState(status, doorState, doorUid);
}

void AccessControlLiveCard::doAccessControlDoorOperate(int operation)
{
    TelvarAccessControlDoorOperateRequestMessage request;
    request.setOperateCode(operation);
    std::vector<ST_MSGACDoorCtrlHandle> handles;
    if (const TelvarChannel *c = SessionDevices::getChannelByUid(m_info.doorUid)) {
        ST_MSGACDoorCtrlHandle h;
        h.deviceId = c->get_device_id();
        h.channelUid = c->get_channel_uid();
        handles.push_back(h);
    }
    request.setDoorHandleList(handles);
    Q_EMIT sig_cardDoAccessControlDoorOperate(request);
}

QList<QAction *> AccessControlLiveCard::menuActions() const
{
    return {m_open, m_close, m_alwaysOpen, m_alwaysClose, m_status};
}

QString AccessControlLiveCard::shownName() const
{
    return m_top->text();
}

QString AccessControlLiveCard::shownTimes() const
{
    return m_bottom->text();
}

void AccessControlLiveCard::enterEvent(QEvent *event)
{
    BaseWidget::enterEvent(event);
    if (m_top->text() == m_info.doorName)
        return;
    // Escaped: a tool tip takes markup, a door name must not.
    const QString name = AppLanguageTr::translate("TK_DoorName") + QStringLiteral(": ") + m_info.doorName;
    const QString passes = AppLanguageTr::translate("TK_CurrentAttendance") + QStringLiteral(": ")
                           + QString::number(m_info.passCount) + AppLanguageTr::translate("TK_Times");
    setToolTip(QStringLiteral("<p style='white-space:pre'>") + name.toHtmlEscaped() + QStringLiteral("<br>")
               + passes.toHtmlEscaped() + QStringLiteral("</p>"));
}

void AccessControlLiveCard::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_menu)
        return;
    m_menu->clear();
    m_menu->addActions(menuActions());
    m_menu->popup(event->globalPos());
}
