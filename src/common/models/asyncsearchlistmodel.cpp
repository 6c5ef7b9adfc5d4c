#include "common/models/asyncsearchlistmodel.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

AsyncSearchListModel::AsyncSearchListModel(QObject *parent)
    : QAbstractListModel(parent), m_timeout(new QTimer(this)), m_slice(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] { finish(Ending::TimedOut); });
    m_slice->setInterval(0);
    connect(m_slice, &QTimer::timeout, this, &AsyncSearchListModel::startNext);
}

AsyncSearchListModel::~AsyncSearchListModel() = default;

void AsyncSearchListModel::setSearchTimeout(int ms)
{
    m_timeoutMs = std::max(0, ms);
}

void AsyncSearchListModel::setResultsPerTurn(int count)
{
    m_perTurn = std::max(0, count);
}

quint64 AsyncSearchListModel::beginSearch(bool clear)
{
    // The search before ends unseen: its context takes its requests and
    // transfers with it.
    dropContext();
    forgetResults();
    m_context = new QObject(this);
    ++m_generation;
    m_searching = true;
    m_resultsEnded = false;
    m_expectTotal = -1;
    m_taken = m_done = m_failed = 0;
    if (clear) {
        beginResetModel();
        clearRows();
        endResetModel();
    }
    if (m_timeoutMs > 0)
        m_timeout->start(m_timeoutMs);
    Q_EMIT searchStarted(m_generation);
    return m_generation;
}

void AsyncSearchListModel::stop()
{
    finish(Ending::Stopped);
}

void AsyncSearchListModel::dropContext()
{
    m_timeout->stop();
    m_slice->stop();
    m_queue.clear();
    m_inFlight.clear();
    if (m_context) {
        // All its transfers withdrawn at once: none of them starts while
        // the others are taken back.
        FileRequest::cancelAll(m_context);
        delete m_context.data();
    }
}

void AsyncSearchListModel::finish(Ending ending, int code)
{
    if (!m_searching)
        return;
    m_searching = false;
    const quint64 ended = m_generation;
    if (ending != Ending::Finished) {
        // What is still coming belongs to no search any more.
        dropContext();
        forgetResults();
        ++m_generation;
    } else {
        // Counted whole (or as far as it was expected): pictures still on
        // their way make no row; the search's requests may still answer.
        m_timeout->stop();
        m_slice->stop();
        m_queue.clear();
        m_inFlight.clear();
        if (m_context)
            FileRequest::cancelAll(m_context);
        forgetResults();
    }
    Q_EMIT searchEnded(ended, ending, code);
}

void AsyncSearchListModel::endResults()
{
    m_resultsEnded = true;
    checkEnd();
}

void AsyncSearchListModel::expectResults(int total)
{
    m_expectTotal = std::max(0, total);
    checkEnd();
}

void AsyncSearchListModel::takeResults(const QList<int> &ids)
{
    if (!m_searching)
        return;
    m_taken += ids.size();
    m_queue += ids;
    if (m_perTurn > 0) {
        if (!m_slice->isActive())
            m_slice->start();
        return;
    }
    // The whole batch at once: the end waits until every result of it was
    // handed to its transfer.
    m_taking = true;
    while (!m_queue.isEmpty() && m_searching)
        startPicture(m_queue.takeFirst());
    m_taking = false;
    checkEnd();
}

void AsyncSearchListModel::startNext()
{
    for (int n = 0; n < m_perTurn && !m_queue.isEmpty() && m_searching; ++n)
        startPicture(m_queue.takeFirst());
    if (m_queue.isEmpty())
        m_slice->stop();
    checkEnd();
}

void AsyncSearchListModel::startPicture(int id)
{
    const Picture picture = pictureOfResult(id);
    if (picture.local.isEmpty() || picture.remote.isEmpty() || picture.clientHandle < 0) {
        ++m_failed;
        resultEnded(id, QString(), kNotFetched);
        return;
    }
    // One transfer per file: a result naming a file on its way waits for it.
    const auto fetching = m_inFlight.find(picture.local);
    if (fetching != m_inFlight.end()) {
        fetching->append(id);
        return;
    }
    m_inFlight.insert(picture.local, {id});
    QDir().mkpath(QFileInfo(picture.local).absolutePath());
    const QString local = picture.local;
    FileRequest::download(
            FileTask::file(local, picture.remote, picture.clientHandle), m_context,
            [this, local] { pictureEnded(local, 0); },
            [this, local](const FileRequestError &error) { pictureEnded(local, error.code() != 0 ? error.code() : -1); });
}

void AsyncSearchListModel::pictureEnded(const QString &local, int code)
{
    const QList<int> ids = m_inFlight.take(local);
    const quint64 generation = m_generation;
    for (int id : ids) {
        // A row's listener may have ended the search meanwhile.
        if (generation != m_generation || !m_searching)
            return;
        if (code == 0)
            ++m_done;
        else
            ++m_failed;
        resultEnded(id, local, code);
    }
    checkEnd();
}

void AsyncSearchListModel::checkEnd()
{
    if (!m_searching || m_taking)
        return;
    const int counted = m_done + m_failed;
    const bool allCounted = m_resultsEnded && m_queue.isEmpty() && m_inFlight.isEmpty() && counted >= m_taken;
    if (allCounted || (m_expectTotal >= 0 && counted >= m_expectTotal))
        finish(Ending::Finished);
}
