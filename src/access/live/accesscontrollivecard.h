#pragma once

// One door of the live page: its state icon, its name (shortened to fit,
// the whole name and the passes in the tool tip then), today's passes and
// a menu of door operations. The card never talks to the server: it emits
// the filled request, and the page sends it.

#include "clientlib/widgets/basewidget.h"
#include "dm/accessrecordrecords.h"
#include "message/accessrecordmessages.h"

#include <QtCore/QPointer>

class AccessControlLiveDoorStateTipsDlg;
class QAction;
class QLabel;
class QMenu;

struct AccessControlLiveDoorInfo
{
    int doorState = accessrecord::NoState;
    QString doorName;
    QString doorUid;
    int passCount = 0;
};

class AccessControlLiveCard : public BaseWidget
{
    Q_OBJECT
public:
    explicit AccessControlLiveCard(QWidget *parent = nullptr);
    // Its door state dialog belongs to the page's parent and goes with the card.
    ~AccessControlLiveCard() override;

    void initForm() override;
    void retranslateUi() override;

    void setDoorName(const QString &name);
    void setDoorUid(const QString &uid) { m_info.doorUid = uid; }
    void setDoorState(int state) { m_info.doorState = state; }
    int getDoorState() const { return m_info.doorState; }
    // The pass count as decimal text; a negative one shows 0.
    void setTimes(const QString &text);
    void setStateIcon(const QString &path);
    QString stateIcon() const { return m_iconPath; }
    // Off: the open, close, always open and always closed operations.
    void setOperateEnabled(bool enabled);
    AccessControlLiveDoorInfo getDoorInfo() const { return m_info; }
    void showDoorStatus(const ST_MSGACDoorStatus &status, int doorState, const QString &doorUid);
    void doAccessControlDoorOperate(int operation);

    // The menu's entries as the context menu lists them.
    QList<QAction *> menuActions() const;
    QString shownName() const;
    QString shownTimes() const;
    // Made on first use: a page of many doors opens and reloads without one
    // dialog a card.
    AccessControlLiveDoorStateTipsDlg *stateDialog();

Q_SIGNALS:
    void sig_cardDoAccessControlDoorOperate(TelvarAccessControlDoorOperateRequestMessage request);

public Q_SLOTS:
    void slot_openDoor() { doAccessControlDoorOperate(accessrecord::OpenDoor); }
    void slot_closeDoor() { doAccessControlDoorOperate(accessrecord::CloseDoor); }
    void slot_alwaysOpenDoor() { doAccessControlDoorOperate(accessrecord::SetAlwaysOpen); }
    void slot_alwaysCloseDoor() { doAccessControlDoorOperate(accessrecord::SetAlwaysClosed); }
    void slot_triggerFireAlarm() { doAccessControlDoorOperate(accessrecord::TriggerFireAlarm); }
    void slot_clearFireAlarm() { doAccessControlDoorOperate(accessrecord::ClearFireAlarm); }
    void slot_viewDoorStatus() { doAccessControlDoorOperate(accessrecord::ViewDoorStatus); }

protected:
    void enterEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    AccessControlLiveDoorInfo m_info;
    QString m_iconPath;
    QLabel *m_pic = nullptr;
    QLabel *m_top = nullptr;
    QLabel *m_bottom = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_open = nullptr;
    QAction *m_close = nullptr;
    QAction *m_alwaysOpen = nullptr;
    QAction *m_alwaysClose = nullptr;
    QAction *m_fire = nullptr;
    QAction *m_clearFire = nullptr;
    QAction *m_status = nullptr;
    QPointer<AccessControlLiveDoorStateTipsDlg> m_stateDialog;
    // Where the dialog goes: the page's parent, as the card was made.
    QPointer<QWidget> m_dialogOwner;
};
