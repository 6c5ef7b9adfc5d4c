#pragma once

// Which doors a person may pass: the persons holding permissions a page at
// a time under the person filter, and the doors of the person clicked, with
// their group, period, openings, validity, state and upload state; the
// doors export to "PassableDoor_<time>.xlsx".

#include "access/permissions/permissionfilterparams.h"
#include "access/permissions/permissionquerypage.h"
#include "dm/accessgrouprecords.h"

#include <vector>

class QueryByPersonFilterDialog;

class QueryPermissionsByPerson : public PermissionQueryPage
{
    Q_OBJECT
public:
    explicit QueryPermissionsByPerson(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    void slotPersonGoToPage(int pageNum, int pageSize);
    void slotDoorGoToPage(int pageNum, int pageSize);
    void slotPersonItemClicked(const QString &id);
    void startFilterSearch(const QueryByPersonFilterParam &param);
    void queryByPersonFilterTipsclose(const QString &key);
    void on_pushButtonExport_clicked();

    int selectedPerson() const { return m_person; }
    QueryByPersonFilterDialog *filterDialog() const { return m_dialog; }
    const QueryByPersonFilterParam &filter() const { return m_filter; }

Q_SIGNALS:
    // A list's page was shown (0) or refused.
    void personPageLoaded(int code);
    void doorPageLoaded(int code);

protected:
    void upperGoToPage(int pageNum, int pageSize) override { slotPersonGoToPage(pageNum, pageSize); }
    void lowerGoToPage(int pageNum, int pageSize) override { slotDoorGoToPage(pageNum, pageSize); }
    void openFilter() override;
    void chipClosed(const QString &key) override { queryByPersonFilterTipsclose(key); }

private:
    bool m_firstTranslation = true;
    int m_person = -99999;
    QueryByPersonFilterParam m_filter;
    QueryByPersonFilterDialog *m_dialog = nullptr;
    std::vector<ST_MSGACDoorPermission> m_gathered;
};
