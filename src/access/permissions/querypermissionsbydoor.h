#pragma once

// Who may pass a door: the doors carrying permissions a page at a time
// under the door filter, and the persons of the door clicked; the persons
// export to "PassablePerson_<time>.xlsx".

#include "access/permissions/permissionfilterparams.h"
#include "access/permissions/permissionquerypage.h"
#include "dm/accessgrouprecords.h"

#include <vector>

class QueryByDoorFilterDialog;

class QueryPermissionsByDoor : public PermissionQueryPage
{
    Q_OBJECT
public:
    explicit QueryPermissionsByDoor(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    void slotDoorGoToPage(int pageNum, int pageSize);
    void slotPersonGoToPage(int pageNum, int pageSize);
    void slotDoorItemClicked(const QString &uid);
    void startFilterSearch(const QueryByDoorFilterParam &param);
    void queryByDoorFilterTipsclose(const QString &key);
    void on_pushButtonExport_clicked();

    const QString &selectedDoor() const { return m_door; }
    QueryByDoorFilterDialog *filterDialog() const { return m_dialog; }
    const QueryByDoorFilterParam &filter() const { return m_filter; }

Q_SIGNALS:
    void doorPageLoaded(int code);
    void personPageLoaded(int code);

protected:
    void upperGoToPage(int pageNum, int pageSize) override { slotDoorGoToPage(pageNum, pageSize); }
    void lowerGoToPage(int pageNum, int pageSize) override { slotPersonGoToPage(pageNum, pageSize); }
    void openFilter() override;
    void chipClosed(const QString &key) override { queryByDoorFilterTipsclose(key); }

private:
    bool m_firstTranslation = true;
    QString m_door;
    QueryByDoorFilterParam m_filter;
    QueryByDoorFilterDialog *m_dialog = nullptr;
    std::vector<ST_MSGACArchiveInfo> m_gathered;
};
