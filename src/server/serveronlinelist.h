#pragma once

// The base of the four lists of what a selected server serves (online users
// and devices of a central server, stream relays of a media server, snapshot
// sources of an analysis server): a table above a paging bar, one page
// loaded at a time from the server manager, which keeps the page figures of
// the reply. Subclasses give the columns, the request and the rows.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"

class ZNPageToolView;
class ZNTableView;

class ServerOnlineList : public BaseWidget
{
    Q_OBJECT
public:
    ~ServerOnlineList() override;

    void initForm() override;
    void retranslateUi() override;
    // Showing the tab loads nothing: the server page asks for loads.
    void doAfterWidgetShow() override {}
    // Reloads the page the paging bar shows.
    virtual void refreshCurPage();

    QString serverUid() const { return m_strServerUID; }
    ZNTableView *tableView() const { return m_table; }
    ZNPageToolView *pageTool() const { return m_pageTool; }

    // A time text of the server ("yyyy-MM-dd hh:mm:ss") in the display
    // format; empty when it does not parse.
    static QString displayTime(const std::string &serverTime);

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize);
    void slotServerUIDChanged(QString strUID);

protected:
    struct Behaviour
    {
        const char *tableName;
        const char *windowTitle;
        // Log the request and the reply's figures.
        bool logs;
        // A failed load empties the table and takes the manager's figures.
        bool clearsOnFailure;
    };
    ServerOnlineList(const Behaviour &behaviour, QWidget *parent);

    virtual QVector<ZNTableColumn> columns() const = 0;
    // One page into rows (cells after the running number); false on failure.
    virtual bool loadPage(int page, int size, QVector<ZNTableRow> &rows) = 0;

    static ZNTableData cell(const QString &text);

private:
    void applyPageFigures();

    Behaviour m_behaviour;
    QString m_strServerUID;
    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
};
