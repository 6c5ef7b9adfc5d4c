#pragma once

// The permission tab of the access-control settings page: a navigation
// column (groups, query by person, query by door) beside a stacked area.
// The group page lists the groups a page at a time, adds, edits, deletes
// and uploads them (progress in the upload dialog) and opens the holiday
// settings of the attendance page through gotoFunctionCard. Before every
// list load the session's summary cache is read again whole; a failed page
// keeps the cache as it was.

#include "clientlib/widgets/basewidget.h"
#include "dm/accessgrouprecords.h"

#include <QtCore/QStringList>

#include <vector>

class AccessControlGroupPermissionManagementDialog;
class PagedTable;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QueryPermissionsByDoor;
class QueryPermissionsByPerson;
class UploadProgressDialog;
class ZNMessageDialog;
class ZNTableView;
class ZNPageToolView;
enum ZNOperatorType : int;

class AccessControlPermissionsWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AccessControlPermissionsWidget(QWidget *parent = nullptr);
    ~AccessControlPermissionsWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    void slotGoToPage(int pageNum, int pageSize);

    AccessControlGroupPermissionManagementDialog *groupEditor() const { return m_editor; }
    UploadProgressDialog *uploadDialog() const { return m_upload; }
    QueryPermissionsByPerson *queryByPerson() const { return m_byPerson; }
    QueryPermissionsByDoor *queryByDoor() const { return m_byDoor; }
    ZNTableView *table() const;
    ZNPageToolView *pageTool() const;

Q_SIGNALS:
    // A page's answer was shown (0) or refused.
    void pageLoaded(int code);

private:
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonUpload_clicked();
    void on_pushButtonHolidaySetting_clicked();
    void slotOperatorButtonClicked(ZNOperatorType type, const QString &id);
    void slotConfirmToDelete();
    void slot_listWidgetItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void saveAndUploadGroup(const ST_MSGACGroupInfo &info);
    void askToDelete(const QString &key);
    void showFailure(const char *key, int code);
    void fillNavigation();

    bool m_firstShowPending = true;
    std::vector<int> m_pendingIds;
    QStringList m_pendingNames;

    QLabel *m_leftTitle = nullptr;
    QLabel *m_assignLabel = nullptr;
    QListWidget *m_assign = nullptr;
    QLabel *m_queryLabel = nullptr;
    QListWidget *m_query = nullptr;
    QStackedWidget *m_stack = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_uploadButton = nullptr;
    QPushButton *m_holiday = nullptr;
    PagedTable *m_groups = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    AccessControlGroupPermissionManagementDialog *m_editor = nullptr;
    UploadProgressDialog *m_upload = nullptr;
    QueryPermissionsByPerson *m_byPerson = nullptr;
    QueryPermissionsByDoor *m_byDoor = nullptr;
};
