#pragma once

// The failed items of a guardian synchronisation, a row each (number,
// person, face library, guardian accounts, reason), and the offer to run it
// again. The owner (the app push rules page) fills the rows and shows the
// dialog when a synchronisation ended with failures; the dialog sends
// nothing itself. Guardian accounts and names are shown as plain text.

#include "clientlib/widgets/zndialog.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QList>

class QLabel;
class QPushButton;
class ZNTableView;

class SyncGuardianWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit SyncGuardianWidget(QWidget *parent = nullptr);
    ~SyncGuardianWidget() override;

    void clearTable();
    void setTableData(QList<QList<ZNTableData>> rows);

    void retranslateUi() override;
    void initForm() override;

Q_SIGNALS:
    // The operator asked to run the synchronisation again; the rows are
    // still there while the owner handles it.
    void sig_retrySync();

private:
    static QVector<ZNTableColumn> tableColumns();
    void initTable();
    void on_retryPushButton_clicked();

    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    ZNTableView *tableView = nullptr;
    QPushButton *retryPushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;
};
