#pragma once

// A batch of server requests that never blocks the thread it runs in: the
// requests go out one after another through ClientRequest on the manager's
// connection, the next once the previous one is answered, so the server sees
// them in order and each has the whole async timeout (6 s) to itself. Pages run
// batch operations (delete the ticked rows, import a workbook) through it
// instead of N synchronous calls on the GUI thread.
//
// Signal contract: progress() after every counted answer, with the counts so
// far; finished() exactly once, after the last counted answer and the answers
// of every follow-up. Nothing is sent and no signal is emitted inside start():
// the first request goes out from the event loop. An item succeeds when its
// answer's code is 0; a request that cannot be sent (no connection) fails its
// item with the send's code.
//
// Lives in the thread that created it (a page's batch: the GUI thread); the
// callbacks run there. Destroying it drops the answers still to come.

#include <QtCore/QObject>

#include <functional>
#include <memory>

class CuDAXClientManager;
class TelvarRequestMessage;
class TelvarResponseMessage;

class AsyncRequestBatch : public QObject
{
    Q_OBJECT
public:
    // The request of item index (0 .. count-1), made when it is sent.
    using MakeRequest = std::function<std::unique_ptr<TelvarRequestMessage>(int index)>;
    // The answer of item index: code 0 on success; response null after a
    // timeout or a lost connection, and valid only during the call.
    using OnAnswer = std::function<void(int index, int code, TelvarResponseMessage *response)>;

    AsyncRequestBatch(CuDAXClientManager *manager, int count, MakeRequest makeRequest, QObject *parent = nullptr);
    ~AsyncRequestBatch() override;

    // Called for every item's answer before progress() is emitted.
    void setAnswerHandler(OnAnswer handler) { m_onAnswer = std::move(handler); }
    // Starts the batch (once only); the first request goes out from the event loop.
    void start();
    // A request that belongs to the item just answered (a log entry, the
    // set-up of a new device) but is not counted: its failure is logged, and
    // finished() waits for its answer. Call from the answer handler.
    void sendFollowUp(CuDAXClientManager *manager, const TelvarRequestMessage &request);

    int total() const { return m_count; }
    int failures() const { return m_failures; }
    int successes() const { return m_successes; }
    bool isRunning() const { return m_started && !m_finished; }

Q_SIGNALS:
    void progress(int total, int failures, int successes);
    void finished(int failures, int successes);

private:
    void sendNext();
    void itemAnswered(int index, int code, TelvarResponseMessage *response);
    void finishWhenDone();

    CuDAXClientManager *m_manager;
    int m_count;
    MakeRequest m_makeRequest;
    OnAnswer m_onAnswer;
    int m_next = 0;             // index of the next item to send
    bool m_itemOnWire = false;  // an item waits for its answer
    int m_followUps = 0;        // follow-ups not answered yet
    int m_failures = 0;
    int m_successes = 0;
    bool m_started = false;
    bool m_finished = false;
};
