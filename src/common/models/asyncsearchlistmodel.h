#pragma once

// The rows of one search whose results come later: a page's answer, or
// batches the server pushes with their totals and an end marker. Each
// result has a picture, fetched through FileRequest (one transfer for
// results that name one file); a result becomes a row once its picture has
// come, or with a placeholder when a search shows failed pictures as such.
//
// A search has a generation. beginSearch() starts a new one: the search
// before is cancelled unseen (its requests, downloads and results still
// waiting are dropped, so a late answer or picture never reaches the rows).
// A search ends once, with searchEnded():
// - Finished: every result is counted (its picture came, failed or was not
//   fetched) after endResults(), or the count reached expectResults();
// - Stopped (stop()), TimedOut (the search's time-out) or Refused (a request
//   of the search refused, with its code): what is still coming is dropped;
//   the rows stay.
//
// Rows are read through named roles; subclasses add their own from
// FirstSearchRole on. AsyncSearchRows<Record> below keeps the records; a
// search is a thin subclass of it that sends its requests (request()) and
// hands over results (addResults()). No widgets here.

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/filerequest.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QTimer;
class TelvarRequestMessage;

class AsyncSearchListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        PicturePathRole = Qt::UserRole + 1, // the local file the row shows (a placeholder from the resources when it failed)
        PictureFailedRole,                  // bool: the picture did not come
        SerialRole,                         // int: the row's key, which survives sorts
        FirstSearchRole,                    // the subclasses' roles start here
    };
    enum class Ending { Finished, Stopped, TimedOut, Refused };
    Q_ENUM(Ending)

    // The code of a result whose picture was not fetched at all (no path,
    // a path the cache refused, no server to ask).
    static constexpr int kNotFetched = -99998;

    ~AsyncSearchListModel() override;

    quint64 generation() const { return m_generation; }
    bool isSearching() const { return m_searching; }
    // Of the running (or last) search: the results taken, their pictures
    // that came and those that did not (not fetched included), and the
    // transfers still on their way (one per file).
    int expectedCount() const { return m_taken; }
    int doneCount() const { return m_done; }
    int failedCount() const { return m_failed; }
    int countedCount() const { return m_done + m_failed; }
    int pendingDownloads() const { return m_inFlight.size(); }

    // Ends the running search as Stopped (nothing when none runs); a new
    // generation begins, so nothing of it comes any more.
    void stop();
    // The whole search's time-out (0: none), from beginSearch().
    void setSearchTimeout(int ms);
    int searchTimeout() const { return m_timeoutMs; }
    // Results handled per turn of the event loop (0: a batch at once), so
    // that a large pushed batch never holds the GUI thread.
    void setResultsPerTurn(int count);

Q_SIGNALS:
    void searchStarted(quint64 generation);
    // Once per search that ended on its own or was stopped; code: a refused
    // request's error code, else 0. Not for a search that a newer one
    // replaced.
    void searchEnded(quint64 generation, AsyncSearchListModel::Ending ending, int code);

protected:
    explicit AsyncSearchListModel(QObject *parent = nullptr);

    // Where a result's picture goes, from where. A picture without a local
    // or remote path, or with a negative handle (no server), is not fetched.
    struct Picture
    {
        QString local;
        QString remote;
        int clientHandle = 0; // the server's connection; 0 the session's
    };

    // A new generation. The rows go when clearRows (a reset), else they stay
    // until the subclass replaces them.
    quint64 beginSearch(bool clearRows = true);
    // The running search's context: requests and transfers made with it die
    // with the search.
    QObject *searchContext() const { return m_context; }
    // A request of the running search: its answer runs only while the
    // search is the running one.
    template <class Response>
    ClientRequest::Ticket request(const TelvarRequestMessage &request, std::function<void(Response &answer)> answered,
                                  std::function<void(const ClientRequestError &error)> failed = {},
                                  int clientHandle = 0)
    {
        if (!m_context)
            return 0;
        return ClientRequest::send<Response>(request, m_context, std::move(answered), std::move(failed), clientHandle);
    }
    // No more results will come: the search ends when the ones taken are
    // counted.
    void endResults();
    // The search ends when this many results are counted (total >= 0).
    void expectResults(int total);
    // Ends the running search.
    void finish(Ending ending, int code = 0);

    // For AsyncSearchRows: a result to fetch the picture of, by its id.
    int newResultId() { return ++m_nextResultId; }
    void takeResults(const QList<int> &ids);
    virtual Picture pictureOfResult(int id) const = 0;
    // The result's picture ended: code 0 came (local is its file),
    // kNotFetched, or the transfer's error code.
    virtual void resultEnded(int id, const QString &local, int code) = 0;
    // Results still waiting are forgotten (a new generation).
    virtual void forgetResults() = 0;
    // Rows go (within a reset).
    virtual void clearRows() = 0;

private:
    void startNext();
    void startPicture(int id);
    void pictureEnded(const QString &local, int code);
    void checkEnd();
    void dropContext();

    quint64 m_generation = 0;
    bool m_searching = false;
    bool m_resultsEnded = false;
    int m_expectTotal = -1;
    int m_taken = 0;
    int m_done = 0;
    int m_failed = 0;
    int m_nextResultId = 0;
    int m_perTurn = 0;
    int m_timeoutMs = 0;
    // Set while a batch is taken: the end waits for the whole batch.
    bool m_taking = false;
    QPointer<QObject> m_context;
    QTimer *m_timeout;
    QTimer *m_slice;
    // Results whose picture has not been asked yet, in order.
    QList<int> m_queue;
    // Local file -> the results waiting for its transfer.
    QHash<QString, QList<int>> m_inFlight;
};

// The records of a search and its rows. Record is the result's record
// (copied into the row); a subclass says where its picture is (picture())
// and may refuse a row (accepts(): a picture that does not decode), drop a
// repeat (isRepeat()) or keep failed pictures as placeholders
// (failedPicture()).
template <class Record>
class AsyncSearchRows : public AsyncSearchListModel
{
public:
    struct Row
    {
        Record record;
        QString picture;
        bool failed = false;
        int serial = 0;
        // The result's place in its search: rows in result order follow it.
        int order = 0;
    };
    enum class RowOrder { Arrival, Results };

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    const Record &record(int row) const
    {
        static const Record none;
        return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].record : none;
    }
    QString picturePath(int row) const
    {
        return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].picture : QString();
    }
    int serial(int row) const
    {
        return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].serial : 0;
    }
    int rowOfSerial(int serial) const
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].serial == serial)
                return int(i);
        return -1;
    }
    // Rows a repeat kept out, in the running (or last) search.
    int repeatCount() const { return m_repeats; }

    // Empties the rows (a running search goes on).
    void clear()
    {
        beginResetModel();
        clearRows();
        endResetModel();
    }

protected:
    using AsyncSearchListModel::AsyncSearchListModel;

    virtual Picture picture(const Record &record) const = 0;
    // A row for a record whose picture came (decodes, is wanted).
    virtual bool accepts(const Record &record, const QString &picture) const
    {
        Q_UNUSED(record) Q_UNUSED(picture)
        return true;
    }
    // A record that repeats a row already there; dropped and counted.
    virtual bool isRepeat(const Record &record, const QString &picture) const
    {
        Q_UNUSED(record) Q_UNUSED(picture)
        return false;
    }
    // The picture a failed download shows (code: the transfer's); empty
    // leaves the result out.
    virtual QString failedPicture(int code) const
    {
        Q_UNUSED(code)
        return QString();
    }
    // The record as its row keeps it, once its picture is known.
    virtual void pictureCame(Record &record, const QString &picture) const
    {
        Q_UNUSED(record) Q_UNUSED(picture)
    }

    void setRowOrder(RowOrder order) { m_order = order; }

    // Results of the running search, in their order (a page's answer or a
    // pushed batch); their pictures are fetched and each becomes a row when
    // its picture ends.
    void addResults(const std::vector<Record> &batch)
    {
        if (!isSearching())
            return;
        QList<int> ids;
        for (const Record &r : batch) {
            const int id = newResultId();
            m_waiting.insert(id, Waiting{r, m_nextOrder++});
            ids << id;
        }
        takeResults(ids);
    }

    // A row made at once (tests, results that need no download): the
    // repeat rule holds. The row's serial, 0 when dropped.
    int appendRow(Record record, const QString &picture, bool failed = false)
    {
        if (!failed && isRepeat(record, picture)) {
            ++m_repeats;
            return 0;
        }
        pictureCame(record, picture);
        const int serial = ++m_nextSerial;
        insertRow(Row{std::move(record), picture, failed, serial, m_nextOrder++});
        return serial;
    }

    // Orders the rows (a reset); equal keys keep their order.
    void sortRows(const std::function<bool(const Row &a, const Row &b)> &less)
    {
        beginResetModel();
        std::stable_sort(m_rows.begin(), m_rows.end(), less);
        endResetModel();
    }
    // Removes the rows the predicate names.
    void removeRowsIf(const std::function<bool(const Row &row)> &doomed)
    {
        for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
            if (!doomed(m_rows[size_t(i)]))
                continue;
            beginRemoveRows(QModelIndex(), i, i);
            m_rows.erase(m_rows.begin() + i);
            endRemoveRows();
        }
    }
    const Row *rowAt(int row) const { return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr; }
    Row *rowAt(int row) { return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr; }
    const std::vector<Row> &rows() const { return m_rows; }

    // The base roles; subclasses answer theirs and hand the rest here.
    QVariant baseData(const Row &row, int role) const
    {
        switch (role) {
        case PicturePathRole: return row.picture;
        case PictureFailedRole: return row.failed;
        case SerialRole: return row.serial;
        default: return QVariant();
        }
    }
    // The base roles' names with the subclass's own.
    QHash<int, QByteArray> baseRoleNames(std::initializer_list<std::pair<int, const char *>> own = {}) const
    {
        QHash<int, QByteArray> names = QAbstractListModel::roleNames();
        names.insert(PicturePathRole, "picturePath");
        names.insert(PictureFailedRole, "pictureFailed");
        names.insert(SerialRole, "serial");
        for (const auto &name : own)
            names.insert(name.first, name.second);
        return names;
    }

private:
    struct Waiting
    {
        Record record;
        int order = 0;
    };

    Picture pictureOfResult(int id) const final
    {
        const auto it = m_waiting.constFind(id);
        return it == m_waiting.constEnd() ? Picture() : picture(it->record);
    }

    void resultEnded(int id, const QString &local, int code) final
    {
        const auto it = m_waiting.find(id);
        if (it == m_waiting.end())
            return;
        Waiting result = it.value();
        m_waiting.erase(it);
        if (code == kNotFetched)
            return;
        QString shown = local;
        const bool failed = code != 0;
        if (failed) {
            shown = failedPicture(code);
            if (shown.isEmpty())
                return;
        } else if (!accepts(result.record, local)) {
            return;
        }
        pictureCame(result.record, shown);
        if (!failed && isRepeat(result.record, shown)) {
            ++m_repeats;
            return;
        }
        insertRow(Row{result.record, shown, failed, ++m_nextSerial, result.order});
    }

    void forgetResults() final { m_waiting.clear(); }

    void clearRows() final
    {
        m_rows.clear();
        m_repeats = 0;
        m_nextOrder = 0;
    }

    void insertRow(Row row)
    {
        int at = int(m_rows.size());
        if (m_order == RowOrder::Results)
            at = int(std::upper_bound(m_rows.begin(), m_rows.end(), row.order,
                                      [](int order, const Row &r) { return order < r.order; })
                     - m_rows.begin());
        beginInsertRows(QModelIndex(), at, at);
        m_rows.insert(m_rows.begin() + at, std::move(row));
        endInsertRows();
    }

    std::vector<Row> m_rows;
    QHash<int, Waiting> m_waiting;
    RowOrder m_order = RowOrder::Arrival;
    int m_nextSerial = 0;
    int m_nextOrder = 0;
    int m_repeats = 0;
};
