#pragma once

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/airecords.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <map>
#include <vector>

class AddLicensePlateComp;
class QPushButton;
class ZNLoaddingWidget;
class ZNMessageDialog;
class ZNPageToolView;
class ZNTableView;

// Page 33 (until the strategy configuration page hosts it as its plate
// tab): one row per camera that holds licence-plate strategies, paged on the
// client from one read of them; adds and edits open AddLicensePlateComp,
// deletes take every plate strategy of the camera. Every request goes
// through ClientRequest; the busy indicator turns while one is out.
class LicensePlateComparison : public BaseWidget
{
    Q_OBJECT
public:
    explicit LicensePlateComparison(QWidget *parent = nullptr);
    ~LicensePlateComparison() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;

    // Reads the strategies again and shows page pageNo (from 1) of pageSize.
    void queryStrategyList(int pageNo, int pageSize);
    AddLicensePlateComp *editor() const;
    ZNMessageDialog *confirmDialog() const { return m_pConfirmDialog; }
    ZNTableView *table() const { return m_table; }
    ZNPageToolView *pageTool() const { return m_pageTool; }
    const std::map<QString, QList<int>> &channelStrategyIds() const { return m_mapChannelStrategyIds; }

Q_SIGNALS:
    // A query has been answered (or failed) and shown.
    void listLoaded();
    // A deletion has ended.
    void deleteEnded(int succeeded, int failed);

public Q_SLOTS:
    void slotGoToPage(int pageNo, int pageSize);
    void slotOperatorButtonClicked(ZNOperatorType type, QString uid);
    void slot_AddFaceComp(bool checked);
    void slot_DeleteFaceComp(bool checked);
    void slot_CloseAddLicensePlateComp();
    void slot_NewAddFaceCompSuccess();
    void slot_ConfirmToDeleteDevs();
    void slot_ConfirmToDeleteDev();

private:
    void initTableHeader();
    void showPage(int pageNo, int pageSize);
    void updatePageTool(int pageCount, int pageNo, int pageSize, int total);
    void confirmDeleteChannel(const QList<int> &ids, const QString &uid);
    void openEditor(int mode, const QString &uid);
    // Deletes the strategies of the cameras one after another, then reports.
    void deleteCameras(QStringList uids, int succeeded, int failed, QStringList names);
    QString getPlateLibNames(const std::vector<int> &ids) const;

    QPointer<AddLicensePlateComp> m_pAddLicensePlateComp;
    std::vector<TelvarArchiveCompareParam> m_vecCompareParams;
    std::map<QString, QList<int>> m_mapChannelStrategyIds;
    QVector<NODE> m_libraries;
    QList<int> m_listDeleteIds;
    QString m_strDeleteChannelUid;
    ZNMessageDialog *m_pConfirmDialog = nullptr;
    bool m_bModifyMode = false;
    bool m_bInited = false;
    quint64 m_query = 0;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
};
