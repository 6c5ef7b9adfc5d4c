#pragma once

// The keypad commands of an access controller, as help: entering and leaving
// its management mode, issuing and deleting cards, the management password
// and the electric lock. Reads and sends nothing.

#include "clientlib/widgets/zndialog.h"

class QLabel;
class QPushButton;
class ZNTableView;

class KeyBoardManageTipDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit KeyBoardManageTipDialog(QWidget *parent = nullptr);

    ZNTableView *table() const { return m_table; }
    void initForm() override;
    void retranslateUi() override;

private:
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    ZNTableView *m_table = nullptr;
};
