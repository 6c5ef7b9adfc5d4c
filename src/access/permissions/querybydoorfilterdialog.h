#pragma once

// The door query's filter: part of a door name, of a device name, and one
// permission group or all of them (the groups read again at every show).

#include "access/permissions/permissionfilterparams.h"

#include "clientlib/widgets/basewidget.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class QueryByDoorFilterDialog : public BaseWidget
{
    Q_OBJECT
public:
    explicit QueryByDoorFilterDialog(QWidget *parent = nullptr);

    void applyFilterParam(const QueryByDoorFilterParam &param);
    const QueryByDoorFilterParam &filter() const { return m_applied; }
    QComboBox *groupBox() const { return m_group; }

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutEnter() override { on_pushButtonOk_clicked(); }
    void shortcutClose() override { on_pushButtonCancel_clicked(); }

Q_SIGNALS:
    void startFilterSearch(QueryByDoorFilterParam param);
    // The group list was read again.
    void groupsLoaded();

private:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();
    void selectStored();

    QueryByDoorFilterParam m_applied;
    int m_generation = 0;
    QLabel *m_doorLabel = nullptr;
    QLineEdit *m_door = nullptr;
    QLabel *m_devLabel = nullptr;
    QLineEdit *m_dev = nullptr;
    QLabel *m_groupLabel = nullptr;
    QComboBox *m_group = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
