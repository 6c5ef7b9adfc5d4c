#pragma once

// The figures of the person-flow preview: the six queries of an area and
// their schedule. A full reload runs them in order (the hourly four only in
// management mode) and starts a 1 s timer; each tick reads the clock and
// refreshes the current figures every 5 s and the hourly figures once in
// minute 0 of every hour. The clock is a function, so tests drive it.
// Answers come back on the GUI thread (ClientRequest); an answer for an
// area or mode left meanwhile is dropped.

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>

#include <functional>

class QTimer;

// Today's figures of an area as the server has them.
struct PeopleFlowNow
{
    int entered = 0;
    int left = 0;
    int staying = 0;
    int stillStaying = 0; // raised to 0
    int maximum = 0;
    int alarm = 0;
};

// One channel's entered and left persons of the last hour.
struct ChannelFlow
{
    QString uid;
    QString name;
    int entered = 0;
    int left = 0;
};

class PeopleFlowFigures : public QObject
{
    Q_OBJECT
public:
    // Which widget a failure belongs to.
    enum Query
    {
        QueryNow,
        QueryStayDetail,
        QueryChannels,
        QueryTodayHours,
        QuerySpeed,
        QueryTodayTotal,
    };
    Q_ENUM(Query)

    using Clock = std::function<QDateTime()>;

    explicit PeopleFlowFigures(QObject *parent = nullptr);
    ~PeopleFlowFigures() override;

    void setClock(Clock clock);
    QDateTime now() const;

    void setArea(int areaId);
    int area() const { return m_areaId; }
    // 0 preview, 1 management, 2 light.
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }

    // The full reload; nothing for an area of 0 or less.
    void reload();
    void stop();
    bool isRunning() const;
    // The timer's tick.
    void tick();
    void refreshNow();
    void refreshHourly();

    // The queries.
    void queryNow();
    void queryStayDetail();
    void queryChannels();
    void queryTodayHours();
    void querySpeed();
    void queryTodayTotal();

    const QList<QPointF> &stayPoints() const { return m_stayPoints; }
    // Requests sent for the current area and not answered yet.
    int pending() const;

Q_SIGNALS:
    // Each query's figures, ready for its widget.
    void nowFigures(const PeopleFlowNow &figures);
    void staying(const QDateTime &start, const QDateTime &end, const QList<QPointF> &points);
    void channels(const QList<ChannelFlow> &flows, const QString &caption);
    void todayHours(const QList<QPointF> &entered, const QList<QPointF> &left);
    void speed(float yesterday, float lastWeek, const QDateTime &start, const QDateTime &end,
               const QList<QPointF> &points);
    void todayTotal(const QDateTime &start, const QDateTime &end, int total, const QList<QPointF> &yesterday,
                    const QList<QPointF> &lastWeek, const QList<QPointF> &today);
    // A query failed (or, for today's hours, answered more than 24 hours):
    // the key of the text to show on its widget.
    void failed(PeopleFlowFigures::Query query, const QString &key);

private:
    bool usable(const char *where) const;
    template <class Response, class Request>
    void ask(const Request &request, Query query, std::function<void(Response &)> answered);

    Clock m_clock;
    QTimer *m_timer = nullptr;
    int m_areaId = -99999;
    int m_mode = 0;
    bool m_hourUpdated = false;
    // Raised on every area or mode change: answers of an older one are dropped.
    quint64 m_generation = 0;
    QList<QPointF> m_stayPoints;
};
