/*
 * Requests thermal areas and stored temperature records asynchronously and turns raw answers into
 * typed callbacks. Both operations check the answer's type themselves and leave their code in the
 * shared m_nLastResult. A history query runs through sendHistory(), which may call itself once
 * from its own answer handler when a recorder search has to be repeated under another id. The
 * caller sees only the final answer, while the last request and the request count include the
 * repeat.
 */
#include "clientlib/thermal/daxclientthermalhistorymanager.h"

#include "clientlib/core/clientrequest.h"
#include "message/thermalerrors.h"
#include "message/thermalmessages.h"

#include <QtCore/QDebug>

#include <memory>

DAXClientThermalHistoryManager *DAXClientThermalHistoryManager::instance()
{
    static DAXClientThermalHistoryManager *manager = new DAXClientThermalHistoryManager;
    return manager;
}

void DAXClientThermalHistoryManager::getThermalAreaInfo(const TelvarGetThermalAreaInfoRequestMessage &request,
                                                        QObject *context, AreasDone done)
{
    ClientRequest::sendRaw(request, context, [this, done](int code, TelvarResponseMessage *response) {
        auto *typed = code == 0 ? dynamic_cast<TelvarGetThermalAreaInfoResponseMessage *>(response) : nullptr;
        // An answer of another type, or none at all, becomes an error, so code 0 implies that
        // typed can be used.
        if (code == 0 && !typed)
            code = ClientRequest::kWrongAnswer;
        m_nLastResult = code;
        QMap<int, QString> areas;
        // Only the first parameter set is read. An empty list of sets still reports code 0, with
        // an empty map; for a repeated area id the later name wins.
        if (typed && !typed->get_thermal_temperature_params().empty()) {
            for (const TelvarThermalArea &a : typed->get_thermal_temperature_params().front().get_areas())
                areas.insert(a.get_id(), QString::fromStdString(a.get_name()));
        }
        // ThermalNoArea is an ordinary outcome for a channel, so it reaches the callback without a
        // warning in the log.
        if (code != 0 && code != TelvarError::ThermalNoArea)
            qWarning() << "DAXClientThermalHistoryManager::getThermalAreaInfo failed, nRet = " << code;
        if (done)
            done(code, areas);
    });
}

void DAXClientThermalHistoryManager::getThermalHistoryInfo(
        const TelvarGetThermalHistoryAreaTemperatureRequestMessage &request, QObject *context, HistoryDone done)
{
    sendHistory(request, context, std::move(done), true);
}

void DAXClientThermalHistoryManager::sendHistory(const TelvarGetThermalHistoryAreaTemperatureRequestMessage &request,
                                                 QObject *context, HistoryDone done, bool retry)
{
    // One copy is shared by m_lastRequest and the handler. A later query replaces m_lastRequest,
    // but this handler still reads the query it belongs to. The pointer from lastRequest() should
    // therefore not be kept across another send.
    auto sent = std::make_shared<TelvarGetThermalHistoryAreaTemperatureRequestMessage>(request);
    m_lastRequest = sent;
    ++m_historyRequests;
    ClientRequest::sendRaw(request, context, [this, sent, context, done, retry](int code,
                                                                            TelvarResponseMessage *response) {
        // Cast whatever the code is, unlike in getThermalAreaInfo(), because a failed answer may
        // carry the search id needed for the repeat.
        auto *typed = dynamic_cast<TelvarGetThermalHistoryAreaTemperatureResponseMessage *>(response);
        if (code == 0 && !typed)
            code = ClientRequest::kWrongAnswer;
        HistoryAnswer answer;
        answer.code = code;
        answer.ok = code == 0;
        // retry is false only on the second send, so this marks an answer to the repeat.
        answer.retried = !retry;
        const bool recorder = sent->get_query_info().get_query_kind() == 2;
        // An id of -1 in the answer means none was given: with 7 sent, an answer of 12 gives 12
        // and an answer of -1 gives 7.
        answer.searchId = typed && typed->get_search_id() != -1 ? typed->get_search_id()
                                                                : sent->get_query_info().get_search_id();
        m_nLastResult = code;
        std::vector<ST_MsgGetThermalHistAreaTemp> records;
        if (answer.ok) {
            // Set on success only, so after a failure pageInfo() still describes the last good
            // page.
            m_pageInfo = {typed->get_pageNum(), typed->get_pageCount(), typed->get_pageSize(),
                          typed->get_totalCount()};
            records = std::move(typed->records);
        } else {
            qWarning() << "DAXClientThermalHistoryManager::getThermalHistoryInfo failed, nRet = " << code;
            // The recorder answers a search it no longer holds with a fresh
            // id: the same page once more under it.
            if (retry && recorder && answer.searchId > 0) {
                // The change is made on a copy, as sent is still the request m_lastRequest points
                // to. The query is taken out, given the id and put back.
                TelvarGetThermalHistoryAreaTemperatureRequestMessage again = *sent;
                TelvarQueryHistAreaTemp query = again.get_query_info();
                query.setSearchId(answer.searchId);
                again.setQueryInfo(query);
                // Passing false ends the chain after one repeat, and returning without calling
                // done keeps it to one callback per query.
                sendHistory(again, context, done, false);
                return;
            }
        }
        if (done)
            done(answer, records);
    });
}
