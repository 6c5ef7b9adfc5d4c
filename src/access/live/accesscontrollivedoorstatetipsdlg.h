#pragma once

// The detailed state of one door (door state, magnet, relay, normally-open
// setting, lock, six alarm kinds), a row each, shown from a door card with
// the answer of the door status operation.

#include "clientlib/widgets/zndialog.h"
#include "dm/accessrecordrecords.h"

class QLabel;
class ZNTableView;

class AccessControlLiveDoorStateTipsDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit AccessControlLiveDoorStateTipsDlg(QWidget *parent = nullptr);

    // Rebuilds the rows from the three and shows the dialog; a door whose
    // channel the client holds as offline shows "Offline" as its state.
    void showDoorState(const ST_MSGACDoorStatus &status, int doorState, const QString &doorUid);

    void initForm() override;
    void retranslateUi() override;

    ZNTableView *table() const { return m_table; }

private:
    ST_MSGACDoorStatus m_status;
    int m_doorState = accessrecord::NoState;
    QString m_doorUid;
    QLabel *m_title = nullptr;
    ZNTableView *m_table = nullptr;
};
