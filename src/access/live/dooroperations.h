#pragma once

// The door monitor's door operations: one on every ticked controller door
// (0 open, 1 close, 2 always open, 3 always closed, 4 fire alarm, 5 clear
// alarms), or the one a card asks for its own door. Each goes out once
// through the access manager, the page's loading cover turning meanwhile,
// and its outcome is a tip on the page; a card's view of its door status
// opens the card's status dialog instead. Nothing here waits on the server.

#include <QtCore/QObject>

class AccessControlLiveCard;
class TelvarAccessControlDoorOperateRequestMessage;
class ZNLoaddingWidget;
class QWidget;

class DoorOperations : public QObject
{
    Q_OBJECT
public:
    // Tips go to page; loading turns while an operation is on its way.
    DoorOperations(QWidget *page, ZNLoaddingWidget *loading);

    void onTickedDoors(int operation);
    // card may be null (gone): the outcome is then a tip alone.
    void onCardDoor(AccessControlLiveCard *card, const TelvarAccessControlDoorOperateRequestMessage &request);

Q_SIGNALS:
    // An operation was answered: the code and the doors that failed.
    void answered(int code, int failures);

private:
    QWidget *m_page;
    ZNLoaddingWidget *m_loading;
};
