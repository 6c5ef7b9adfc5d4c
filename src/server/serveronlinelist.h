#pragma once

// The base of the four lists of what a selected server serves (online users
// and devices of a central server, stream relays of a media server,
// snapshot sources of an analysis server): a table above a paging bar, one
// page loaded at a time. The rows and the page figures of the answer live
// in the list's ServerOnlineModel (models/); a page is asked through
// ClientRequest and shown when it comes, so the list never waits. A newer
// load replaces one still waiting. Subclasses give the request.

#include "clientlib/widgets/basewidget.h"
#include "server/models/serveronlinemodel.h"

#include <memory>

class TelvarRequestMessage;
class ZNLoaddingWidget;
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
    ServerOnlineModel *model() const { return m_model; }

    // A time text of the server ("yyyy-MM-dd hh:mm:ss") in the display
    // format; empty when it does not parse.
    static QString displayTime(const std::string &serverTime);

Q_SIGNALS:
    // A load's answer is in the table (or its failure shown).
    void pageLoaded(bool ok);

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
        // A failed load empties the table and its figures.
        bool clearsOnFailure;
        ServerOnlineModel::Kind kind;
    };
    ServerOnlineList(const Behaviour &behaviour, QWidget *parent);

    // The request of one page of the server shown.
    virtual std::unique_ptr<TelvarRequestMessage> pageRequest(int page, int size) const = 0;

private:
    void showAnswer(int code, TelvarResponseMessage *answer, int page, int size);
    void applyPageFigures();

    Behaviour m_behaviour;
    QString m_strServerUID;
    ServerOnlineModel *m_model = nullptr;
    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    quint64 m_ticket = 0;
};
