#pragma once

// One page of what a selected server serves, as table rows: the users and
// devices online on a central server, the stream relays of a media server,
// the snapshot sources of an analysis server. Rows are numbered from the
// requested page and size (the first cell, the row's key); the answer's
// page figures are kept for the paging bar. ServerOnlineList feeds it and
// its ZNTableView shows it. No widgets.

#include "clientlib/widgets/zntablemodel.h"

#include <string>

class TelvarGetCMUOnlineDevicesResponseMessage;
class TelvarGetCMUOnlineUsersResponseMessage;
class TelvarGetIAUSnapInfoResponseMessage;
class TelvarGetMDURelayInfoResponseMessage;
class TelvarResponseMessage;

class ServerOnlineModel : public ZNTableModel
{
    Q_OBJECT
public:
    enum Kind { OnlineUsers, OnlineDevices, MediaRelays, SnapSources };

    // The figures of the page shown, as the server answered them.
    struct PageFigures
    {
        int page = 1;
        int pageCount = 0;
        int pageSize = 10;
        int totalCount = 0;
    };

    explicit ServerOnlineModel(Kind kind, QObject *parent = nullptr);
    ~ServerOnlineModel() override;

    Kind kind() const { return m_kind; }
    // The translated column titles of the kind, the number column first.
    QVector<ZNTableColumn> kindColumns() const;
    // The response class that answers a page of this kind.
    const char *responseClass() const;

    // Takes a page answer of this kind's class, asked as page and size;
    // false (and nothing changes) for an answer of another class.
    bool setAnswer(const TelvarResponseMessage &answer, int page, int size);
    // A failed load that empties the list: no rows, no pages.
    void clearPage(int requestedSize);
    const PageFigures &figures() const { return m_figures; }

    // A time text of the server ("yyyy-MM-dd hh:mm:ss") in the display
    // format; empty when it does not parse.
    static QString displayTime(const std::string &serverTime);

private:
    QVector<ZNTableRow> rowsOf(const TelvarResponseMessage &answer) const;

    Kind m_kind;
    PageFigures m_figures;
};
