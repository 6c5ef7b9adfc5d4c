#pragma once

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/airecords.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <map>
#include <vector>

struct NODE; // clientlib/widgets/treenode.h

class CompareStrategyEditor;
class QPushButton;
class ZNLoaddingWidget;
class ZNMessageDialog;
class ZNPageToolView;
class ZNTableView;

// What tells the face list from the plate list.
struct CompareStrategyListKind
{
    int strategyType = 1;  // 1 face, 3 plate
    int libraryType = 1;   // the libraries the rows name: 1 face libraries, 2 plate libraries
    bool similarity = false; // a similarity column
    const char *libraryColumn = "";
    const char *newTitle = "";
    const char *editTitle = "";
    const char *confirmTitle = "";
};

// One row per camera that holds comparison strategies of one type, paged on
// the client from one read of them; adds and edits open the type's editor,
// deletes take every strategy of the type from the camera. Every request
// goes through ClientRequest; the busy indicator turns while one is out.
// A deletion of several cameras of which some fail reloads and says how
// many failed.
class CompareStrategyList : public BaseWidget
{
    Q_OBJECT
public:
    CompareStrategyList(const CompareStrategyListKind &kind, QWidget *parent);
    ~CompareStrategyList() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;

    // Reads the strategies again and shows page pageNo (from 1) of pageSize.
    // announce: "Search finished" when the list arrives (a failure always shows).
    void queryStrategyList(int pageNo, int pageSize, bool announce = true);
    CompareStrategyEditor *openEditorWidget() const;
    ZNMessageDialog *confirmDialog() const { return m_pConfirmDialog; }
    ZNTableView *table() const { return m_table; }
    ZNPageToolView *pageTool() const { return m_pageTool; }
    const std::map<QString, QList<int>> &channelStrategyIds() const { return m_mapChannelStrategyIds; }
    const std::vector<TelvarArchiveCompareParam> &strategies() const { return m_vecCompareParams; }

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
    void slot_CloseEditor();
    void slot_NewAddFaceCompSuccess();
    void slot_ConfirmToDeleteDevs();
    void slot_ConfirmToDeleteDev();

protected:
    // The type's editor (mode 0 add, 1 edit), without its title and strategies.
    virtual CompareStrategyEditor *newEditor(int mode) = 0;
    // The operation log of cameras whose strategies went (their device names).
    virtual void logDeleted(const QStringList &names) = 0;

private:
    void initTableHeader();
    void showPage(int pageNo, int pageSize);
    void updatePageTool(int pageCount, int pageNo, int pageSize, int total);
    void confirmDeleteChannel(const QList<int> &ids, const QString &uid);
    void openEditor(int mode, const QString &uid);
    // Deletes the strategies of the cameras one after another, then reports.
    void deleteCameras(QStringList uids, int succeeded, int failed, QStringList names);
    QString libraryNames(const std::vector<int> &ids) const;

    const CompareStrategyListKind m_kind;
    QPointer<CompareStrategyEditor> m_editor;
    std::vector<TelvarArchiveCompareParam> m_vecCompareParams;
    std::map<QString, QList<int>> m_mapChannelStrategyIds;
    QVector<NODE> m_libraries;
    QList<int> m_listDeleteIds;
    QString m_strDeleteChannelUid;
    ZNMessageDialog *m_pConfirmDialog = nullptr;
    bool m_bModifyMode = false;
    bool m_bInited = false;
    // A deletion is out: the busy indicator covers the list, and its
    // buttons and rows start nothing until it has ended.
    bool m_deleting = false;
    quint64 m_query = 0;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
};
