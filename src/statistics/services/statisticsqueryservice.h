#pragma once

// The statistics queries of the chart tab, without widgets: one table
// (statisticsquerytable.cpp) names for every service type the request of
// its bars, the requests of a bar's drill-down in the order they go out,
// and how each answer becomes chart series. The service sends through
// ClientRequest and answers in callbacks on the GUI thread, never waiting;
// callbacks are dropped with the service (its parent is the tab) and when
// a newer search or drill-down replaces the one they belong to.
//
// A search asks for the bars, orders them as asked and drills into the
// first bar before it answers, so a tab gets bars, curves and doughnut of
// one search at once.

#include "statistics/chartseries.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class OverTempChannelModel;
class TelvarRequestMessage;
class TelvarResponseMessage;
struct StatisticsAnswer;

// The filters of one query, read from the tab when it asks.
struct StatisticsQuery
{
    // 1 organisation alarms, 2 device alarms, 3 organisation online,
    // 4 device online, 5 person-group over-temperature, 6 person
    // over-temperature, 7 organisation traffic, 8 channel traffic,
    // 9 organisation over-temperature alarms.
    int serviceType = 1;
    int userId = -99999;
    // The range in the server's format of the time unit, ends included.
    QString start;
    QString stop;
    // 1 month, 2 day, 3 hour.
    int timeUnit = 3;
    // 1 descending, 2 ascending: the server's order and the bars' order.
    int sortOrder = 1;
    // Organisation queries: 1 lower sums, 2 all sums, 3 only the organisation.
    int scope = 2;
    // The selected organisation (person group for types 5 and 6); paged
    // queries send 0 when none is selected.
    bool orgaSelected = false;
    int orgaId = 0;
    // Paged queries (types 2, 4, 6): page from 1 and its size.
    int page = 1;
    int pageSize = 10;
    // The doughnut the tab shows: target type of the traffic details
    // (4 vehicles, 2 pedestrians) and the kind of type 9 (1 temperature, 2 mask).
    int detailTarget = 4;
    int pieKind = 1;

    std::vector<int> orgaIds() const;
};

// A prompt of a drill-down: the text key, its level and, when not 0, the
// error code whose text follows the key's.
struct StatisticsTip
{
    QString key;
    int level = 2;
    int code = 0;
};

// The drill-down of one bar.
struct StatisticsDetail
{
    ChartCurves curves;
    ChartDoughnut doughnut;
    ChartDoughnutSources sources;
    QList<StatisticsTip> tips;
};

struct StatisticsSearch
{
    enum Result { NoOrganisation = 1, RequestFailed = 2, NoRecords = 3, DataLoaded = 4, Requested = 5 };
    int result = Requested;
    // The error code of RequestFailed.
    int code = 0;
    ChartBars bars;
    // The first bar's drill-down, when there is a bar.
    StatisticsDetail detail;
    // What later drill-downs of these bars read (channel traffic, alarm
    // handling of an organisation); hand it back to detail().
    std::shared_ptr<const StatisticsAnswer> answer;
};

// One row of the query table: a request, when it is sent, and how its
// answer is shaped.
struct StatisticsQuerySpec
{
    enum Stage { Bars, Detail, Table };
    // What a failed or empty answer does in a drill-down: nothing, or a
    // prompt; stop ends the drill-down there.
    enum Outcome { Silent = 0, Prompt = 1, Stop = 2, PromptAndStop = Prompt | Stop };
    // How an answer turned out.
    enum Shaped { Filled, Empty };
    struct Context
    {
        const StatisticsQuery &query;
        const QString &key;
        ChartBars *bars;
        StatisticsAnswer *answer;
        StatisticsDetail *detail;
        OverTempChannelModel *table;
    };

    int serviceType;
    Stage stage;
    const char *requestClass;
    std::unique_ptr<TelvarRequestMessage> (*request)(const StatisticsQuery &query, const QString &key);
    Shaped (*shape)(TelvarResponseMessage &answer, Context &context);
    int onFailure = Silent;
    int onEmpty = Silent;
};

class StatisticsQueryService : public QObject
{
    Q_OBJECT
public:
    explicit StatisticsQueryService(QObject *parent = nullptr);
    ~StatisticsQueryService() override;

    // Every query, by service type and stage, in the order a drill-down
    // sends them.
    static const std::vector<StatisticsQuerySpec> &queries();
    // Types whose bars need a selected organisation or group: without one
    // they send nothing.
    static bool needsOrganisation(int serviceType);

    using SearchDone = std::function<void(StatisticsSearch &search)>;
    using DetailDone = std::function<void(StatisticsDetail &detail)>;
    using TableDone = std::function<void(int code)>;

    // Starts a search and returns Requested, or NoOrganisation at once
    // (done never runs then). A search still waiting, and any drill-down,
    // are dropped.
    int search(const StatisticsQuery &query, SearchDone done);
    // Drills into the bar of key; answer is the search's. A drill-down
    // still waiting is dropped.
    void detail(const StatisticsQuery &query, std::shared_ptr<const StatisticsAnswer> answer, const QString &key,
                DetailDone done);
    // Fills table with the per-channel over-temperature rows of the
    // query's organisation; done gets 0 or the error code.
    void channelTable(const StatisticsQuery &query, OverTempChannelModel *table, TableDone done);

    bool searching() const { return m_searchTicket != 0; }
    bool drilling() const { return m_detailTicket != 0; }
    void cancel();

private:
    struct Chain;
    void runDetail(std::shared_ptr<Chain> chain, int step);
    void finishDetail(std::shared_ptr<Chain> chain);
    quint64 send(const StatisticsQuerySpec &spec, const StatisticsQuery &query, const QString &key,
                 std::function<void(int code, TelvarResponseMessage *answer)> done);

    quint64 m_searchTicket = 0;
    quint64 m_detailTicket = 0;
    quint64 m_tableTicket = 0;
    // Raised by every new search or drill-down; older answers see another
    // number and are dropped.
    unsigned m_searchGeneration = 0;
    unsigned m_detailGeneration = 0;
};
