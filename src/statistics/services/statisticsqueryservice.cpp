/*
 * Runs the requests of a chart tab: a search for the bars, a drill-down into one bar and a
 * per-channel table. Each takes its entries from the shared query table, sends them through send()
 * and lets the entry's shape function fill a Context. A search sorts its bars and drills into the
 * first one, so its callback gets both together. A drill-down sends its requests one after
 * another, between the prepare and finish steps of its chart kind. Tickets cancel pending
 * requests, and generation counters discard late answers to searches and drill-downs.
 */
#include "statistics/services/statisticsqueryservice.h"

#include "clientlib/core/clientrequest.h"
#include "message/telvarmessage.h"
#include "statistics/models/overtempchannelmodel.h"
#include "statistics/services/statisticsanswer_p.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>

// An empty list means no organisation was selected; orgaId is not looked at then. A selected
// organisation 12 gives {12}.
std::vector<int> StatisticsQuery::orgaIds() const
{
    return orgaSelected ? std::vector<int>{orgaId} : std::vector<int>{};
}

namespace {

// Returns the first match as a pointer into the table, or null if the service type has no such
// stage.
const StatisticsQuerySpec *findSpec(int serviceType, StatisticsQuerySpec::Stage stage)
{
    for (const StatisticsQuerySpec &spec : statisticsqueries::table())
        if (spec.serviceType == serviceType && spec.stage == stage)
            return &spec;
    return nullptr;
}

} // namespace

// A drill-down under way: its steps, what they filled so far and where the
// result goes.
struct StatisticsQueryService::Chain
{
    // Compared with m_detailGeneration when an answer arrives; a difference means that a newer
    // drill-down, a new search or a cancel has replaced this one.
    unsigned generation = 0;
    StatisticsQuery query;
    QString key;
    std::shared_ptr<const StatisticsAnswer> answer;
    // Points into the query table, which therefore must not change while a drill-down runs.
    std::vector<const StatisticsQuerySpec *> steps;
    StatisticsDetail detail;
    DetailDone done;
};

StatisticsQueryService::StatisticsQueryService(QObject *parent) : QObject(parent) {}

StatisticsQueryService::~StatisticsQueryService() = default;

const std::vector<StatisticsQuerySpec> &StatisticsQueryService::queries()
{
    return statisticsqueries::table();
}

// An unknown service type counts as not needing an organisation.
bool StatisticsQueryService::needsOrganisation(int serviceType)
{
    const StatisticsChartKind *kind = statisticsqueries::kind(serviceType);
    return kind && kind->needsOrganisation;
}

// Wraps a request so that done gets a non-null answer of the expected class exactly when the code
// is 0. The shape functions can therefore be handed the dereferenced answer without another check.
quint64 StatisticsQueryService::send(const StatisticsQuerySpec &spec, const StatisticsQuery &query, const QString &key,
                                     std::function<void(int, TelvarResponseMessage *)> done)
{
    const std::unique_ptr<TelvarRequestMessage> request = spec.request(query, key);
    // The table names requests; their answers are the same class names with
    // "Response" for "Request".
    QString expected = QLatin1String(spec.requestClass);
    // The last occurrence is taken, so an earlier "Request" in the name survives. Only the seven
    // letters of "Request" are replaced: "FooRequestMessage" becomes "FooResponseMessage".
    const int at = expected.lastIndexOf(QLatin1String("RequestMessage"));
    if (at >= 0)
        expected.replace(at, 7, QLatin1String("Response"));
    return ClientRequest::sendRaw(*request, this,
                                  [done = std::move(done), expected](int code, TelvarResponseMessage *answer) {
                                      // A missing answer or one of another class is turned into a
                                      // failure here, even though the request itself reported
                                      // success.
                                      if (code == 0 && (!answer || answer->getClassName() != expected))
                                          code = ClientRequest::kWrongAnswer;
                                      if (code != 0)
                                          qDebug() << "statistics query failed:" << expected << code;
                                      done(code, code == 0 ? answer : nullptr);
                                  });
}

void StatisticsQueryService::cancel()
{
    for (quint64 *ticket : {&m_searchTicket, &m_detailTicket, &m_tableTicket}) {
        ClientRequest::cancel(*ticket);
        *ticket = 0;
    }
    // Raising the generations makes a callback that still arrives for a search or drill-down
    // return without calling its receiver.
    ++m_searchGeneration;
    ++m_detailGeneration;
}

// The return value tells whether done will be used: with NoRecords or NoOrganisation nothing was
// sent and done is not called. With Requested the outcome comes later through done.
int StatisticsQueryService::search(const StatisticsQuery &query, SearchDone done)
{
    // Cancelled before the checks below, so that even a search that is refused ends the previous
    // one and its drill-down, and old results cannot appear under the new query.
    ClientRequest::cancel(m_searchTicket);
    ClientRequest::cancel(m_detailTicket);
    m_searchTicket = 0;
    m_detailTicket = 0;
    const unsigned generation = ++m_searchGeneration;
    ++m_detailGeneration;
    const StatisticsQuerySpec *spec = findSpec(query.serviceType, StatisticsQuerySpec::Bars);
    if (!spec)
        return StatisticsSearch::NoRecords;
    if (needsOrganisation(query.serviceType) && !query.orgaSelected)
        return StatisticsSearch::NoOrganisation;
    m_searchTicket = send(*spec, query, QString(), [this, spec, query, generation, done](int code, TelvarResponseMessage *response) {
        if (generation != m_searchGeneration)
            return;
        m_searchTicket = 0;
        auto search = std::make_shared<StatisticsSearch>();
        if (code != 0) {
            search->result = StatisticsSearch::RequestFailed;
            search->code = code;
            done(*search);
            return;
        }
        auto answer = std::make_shared<StatisticsAnswer>();
        const QString noKey;
        StatisticsQuerySpec::Context context{query, noKey, &search->bars, answer.get(), &search->detail, nullptr};
        // The bars' shape function also stores in answer what later drill-downs need, which is why
        // the answer is handed on together with the bars.
        if (spec->shape(*response, context) == StatisticsQuerySpec::Empty) {
            search->result = StatisticsSearch::NoRecords;
            done(*search);
            return;
        }
        search->result = StatisticsSearch::DataLoaded;
        search->answer = answer;
        // The bars as the tab shows them, so the first bar drilled into is
        // the first one drawn.
        search->bars.sort(query.sortOrder == 1);
        // With no bar or no key there is nothing to drill into, so the search ends here as
        // DataLoaded with its detail as it stands.
        if (search->bars.isEmpty() || search->bars.keys.isEmpty()) {
            done(*search);
            return;
        }
        // The drill-down counts as part of this search: a newer search drops it.
        detail(query, answer, search->bars.keys.first().second, [this, search, generation, done](StatisticsDetail &d) {
            if (generation != m_searchGeneration)
                return;
            search->detail = std::move(d);
            done(*search);
        });
    });
    return StatisticsSearch::Requested;
}

// Replaces any drill-down under way. The matching table entries run in table order, after prepare
// has added the curves that the bars' answer already holds. A service type without such entries
// sends nothing and calls done before this method returns.
void StatisticsQueryService::detail(const StatisticsQuery &query, std::shared_ptr<const StatisticsAnswer> answer,
                                    const QString &key, DetailDone done)
{
    ClientRequest::cancel(m_detailTicket);
    m_detailTicket = 0;
    auto chain = std::make_shared<Chain>();
    chain->generation = ++m_detailGeneration;
    chain->query = query;
    chain->key = key;
    // The curve steps read the answer without a null check, so a caller without one gets an empty
    // answer, which yields no points.
    chain->answer = answer ? std::move(answer) : std::make_shared<StatisticsAnswer>();
    chain->done = std::move(done);
    for (const StatisticsQuerySpec &spec : statisticsqueries::table())
        if (spec.serviceType == query.serviceType && spec.stage == StatisticsQuerySpec::Detail)
            chain->steps.push_back(&spec);
    if (const StatisticsChartKind *kind = statisticsqueries::kind(query.serviceType)) {
        // The cast only satisfies the Context, which takes a non-const pointer. Steps of a
        // drill-down must not change the answer, since it is shared with the search result and
        // serves other bars too.
        StatisticsQuerySpec::Context context{chain->query, chain->key, nullptr,
                                             const_cast<StatisticsAnswer *>(chain->answer.get()), &chain->detail, nullptr};
        kind->prepare(context);
    }
    runDetail(chain, 0);
}

// Sends one step and continues from its callback, so a single ticket is enough for the whole
// drill-down. Past the last step it hands over to finishDetail.
void StatisticsQueryService::runDetail(std::shared_ptr<Chain> chain, int step)
{
    if (step >= int(chain->steps.size())) {
        finishDetail(chain);
        return;
    }
    const StatisticsQuerySpec *spec = chain->steps.at(step);
    m_detailTicket = send(*spec, chain->query, chain->key, [this, chain, step, spec](int code, TelvarResponseMessage *response) {
        if (chain->generation != m_detailGeneration)
            return;
        m_detailTicket = 0;
        int outcome = StatisticsQuerySpec::Silent;
        if (code != 0) {
            // Prompt and Stop are separate bits: an entry can show a prompt and still go on to the
            // next step, or end the drill-down without a word. What earlier steps filled in is
            // kept either way.
            outcome = spec->onFailure;
            if (outcome & StatisticsQuerySpec::Prompt)
                chain->detail.tips.append({QStringLiteral("TK_GetFailed"), 2, code});
        } else {
            StatisticsQuerySpec::Context context{chain->query, chain->key, nullptr,
                                                 const_cast<StatisticsAnswer *>(chain->answer.get()), &chain->detail,
                                                 nullptr};
            if (spec->shape(*response, context) == StatisticsQuerySpec::Empty) {
                outcome = spec->onEmpty;
                if (outcome & StatisticsQuerySpec::Prompt)
                    chain->detail.tips.append({QStringLiteral("TK_NoRecords"), 2, 0});
            }
        }
        if (outcome & StatisticsQuerySpec::Stop)
            finishDetail(chain);
        else
            runDetail(chain, step + 1);
    });
}

// Reached after the last step and also after an early stop, so the finish step has to cope with
// sources that were never filled.
void StatisticsQueryService::finishDetail(std::shared_ptr<Chain> chain)
{
    if (const StatisticsChartKind *kind = statisticsqueries::kind(chain->query.serviceType)) {
        StatisticsQuerySpec::Context context{chain->query, chain->key, nullptr,
                                             const_cast<StatisticsAnswer *>(chain->answer.get()), &chain->detail, nullptr};
        // A drill-down stopped early (organisation traffic without curves)
        // shows no doughnut either.
        kind->finish(context);
    }
    // Sorted once at the end, because the points stand in the order in which the answers listed
    // them.
    chain->detail.curves.sortByLabel();
    // The callback may start the next drill-down.
    DetailDone done = std::move(chain->done);
    if (done)
        done(chain->detail);
}

// Fills the model from a single request and reports the code through done. It neither uses nor
// disturbs the tickets and generations of searches and drill-downs.
void StatisticsQueryService::channelTable(const StatisticsQuery &query, OverTempChannelModel *table, TableDone done)
{
    ClientRequest::cancel(m_tableTicket);
    const StatisticsQuerySpec *spec = findSpec(query.serviceType, StatisticsQuerySpec::Table);
    if (!spec || !table) {
        m_tableTicket = 0;
        // Queued so that the caller hears of the failure after this method has returned, not in
        // the middle of its own call.
        QMetaObject::invokeMethod(this, [done] { done(ClientRequest::kWrongAnswer); }, Qt::QueuedConnection);
        return;
    }
    // The model may be deleted while the request is pending. The guarded pointer then turns null,
    // the filling is skipped and done still gets the code.
    QPointer<OverTempChannelModel> target(table);
    m_tableTicket = send(*spec, query, QString(), [this, spec, query, target, done](int code, TelvarResponseMessage *response) {
        m_tableTicket = 0;
        if (code == 0 && target) {
            const QString noKey;
            // The table stage gets just the model to fill; its shape function must not touch the
            // bars, answer or detail, which are null here.
            StatisticsQuerySpec::Context context{query, noKey, nullptr, nullptr, nullptr, target.data()};
            spec->shape(*response, context);
        }
        done(code);
    });
}
