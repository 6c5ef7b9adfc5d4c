/*
 * Finds the strategies of one window through a chain of asynchronous requests, each answer's
 * callback starting the next step. A window with a list of its own ends the chain at once;
 * otherwise a list is copied from another window or made from defaults, stored by addInTurn and
 * read back by readAgain. The steps share m_window and m_userId, so another load belongs after
 * finished; isLoading tells a caller whether one is still running.
 */
#include "thermal/screening/windowstrategyloader.h"

#include "clientlib/ailive/livespeech.h"
#include "clientlib/core/clientrequest.h"
#include "message/ailivemessages.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>

WindowStrategyLoader::WindowStrategyLoader(QObject *parent) : QObject(parent) {}

void WindowStrategyLoader::load(int window, int userId)
{
    m_window = window;
    m_userId = userId;
    m_loading = true;
    read(window, [this](bool ok, const ScreeningStrategies &own) {
        // A failed read also ends here, with an empty list: it does not prove that the window has
        // no strategies, and going on could add copies to a window that already has some.
        if (!ok || !own.empty()) {
            m_loading = false;
            Q_EMIT finished(own);
            return;
        }
        const auto fromLiveView = [this] {
            // In the fallback steps a failed read counts as an empty list and the search moves on.
            // A failed group request likewise still leads to defaults, made with no groups.
            read(1, [this](bool, const ScreeningStrategies &first) {
                if (!first.empty()) {
                    copyFrom(first);
                    return;
                }
                TelvarGetPersonGroupListRequestMessage groups;
                ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
                        groups, this,
                        [this](TelvarGetPersonGroupListResponseMessage &answer) {
                            std::vector<int> ids;
                            for (const TelvarPersonGroup &g : answer.get_person_groups())
                                ids.push_back(g.get_id());
                            addDefaults(ids);
                        },
                        [this](const ClientRequestError &) { addDefaults({}); });
            });
        };
        if (m_window != 3) {
            fromLiveView();
            return;
        }
        read(2, [this, fromLiveView](bool, const ScreeningStrategies &second) {
            if (second.empty())
                fromLiveView();
            else
                copyFrom(second);
        });
    });
}

void WindowStrategyLoader::read(int window, std::function<void(bool ok, const ScreeningStrategies &)> then)
{
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.window_id = window;
    ClientRequest::send<TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(
            request, this,
            [then](TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &answer) {
                then(true, answer.get_strategies());
            },
            [then, window](const ClientRequestError &error) {
                qDebug() << "WindowStrategyLoader: window" << window << "could not be read" << error.code();
                then(false, {});
            });
}

void WindowStrategyLoader::copyFrom(const ScreeningStrategies &source)
{
    ScreeningStrategies copies = source;
    for (ST_MSGVoiceBroadcastStrategy &s : copies) {
        // Without the source's id and with this window's number, the copy is sent as a new
        // strategy of this window.
        s.id = telvar::kUnsetInt;
        s.window_id = m_window;
    }
    addInTurn(std::move(copies));
}

void WindowStrategyLoader::addDefaults(const std::vector<int> &groups)
{
    addInTurn(LiveSpeech::screeningDefaults(m_userId, m_window, groups));
}

// One after the other, in order: the stranger's comes first and the
// window's rules see each one stored before the next. A refused add is
// not retried; the list read at the end says what the server holds.
void WindowStrategyLoader::addInTurn(ScreeningStrategies pending)
{
    if (pending.empty()) {
        readAgain();
        return;
    }
    ST_MSGVoiceBroadcastStrategy next = pending.front();
    pending.erase(pending.begin());
    TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage add;
    add.setVoiceBroadcastStrategy(next);
    // Each answer sends the next add: with two pending, the first answer sends the second, and the
    // second answer finds the list empty and calls readAgain.
    ClientRequest::sendRaw(add, this, [this, pending](int code, TelvarResponseMessage *) {
        if (code != 0)
            qDebug() << "WindowStrategyLoader: a strategy of window" << m_window << "was refused" << code;
        addInTurn(pending);
    });
}

void WindowStrategyLoader::readAgain()
{
    read(m_window, [this](bool, const ScreeningStrategies &list) {
        // Cleared before the signal, so a slot connected to finished may start another load.
        m_loading = false;
        Q_EMIT finished(list);
    });
}
