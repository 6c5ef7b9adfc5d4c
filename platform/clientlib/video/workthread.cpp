/*
 * Downloads a recorded time range over HTTP in slices, on a thread of its own, into a partial file
 * that gets its final name when whole. The caller sets player, address, target and key and opens
 * the player before startThread; run() then loops: ask a slice, check its head, read its body,
 * append it, note it in the pieces file, post progress to the receiver. Settings and the pause
 * flag are shared under one mutex, while stopping is atomic. A stop or failure ends run() and an
 * interrupted download can continue from its last noted slice.
 */
#include "clientlib/video/workthread.h"

#include "clientlib/video/downloadprocessevent.h"
#include "clientlib/video/znplayer.h"
#include "message/telvarerrorcode.h"
#include "util/atomicfile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QWaitCondition>
#include <QtNetwork/QTcpSocket>

#include <atomic>
#include <functional>

namespace {

// The longest single wait on the socket, and so about how long a stop can go unnoticed.
constexpr int kPollMs = 100;
constexpr qint64 kConnectMs = 10 * 1000;
// A server that sends nothing for this long is gone.
constexpr qint64 kStallMs = 30 * 1000;
// Bounds the memory an answer without an end to its head can take.
constexpr int kMaxHeadBytes = 8 * 1024;
// A slice is ten seconds of video: far below this.
constexpr qint64 kMaxSliceBytes = 64 * 1024 * 1024;
constexpr const char *kTimeFormat = "yyyy-MM-dd hh:mm:ss";

// Times are seconds since the epoch: start and end bound the whole range, from and to this slice.
// A header that did not come leaves -1, which the range check in run() refuses.
struct SliceAnswer
{
    int status = 0;
    qint64 start = -1;
    qint64 end = -1;
    qint64 from = -1;
    qint64 to = -1;
    QByteArray body;
};

// Statuses not named here, and the 0 of an unreadable status line, become the general failure.
int codeOfStatus(int status)
{
    switch (status) {
    case 403: return TelvarError::NoRight;
    case 400:
    case 416: return TelvarError::InvalidParam;
    case 429: return TelvarError::Busy;
    default: return TelvarError::Failed;
    }
}

// The pieces file beside the partial file: one line "<to> <end> <bytes>"
// after each slice that reached the disk whole. A kill inside a slice's
// write leaves bytes past the last line, which a resumed download cuts off
// before it continues from that line's time.
struct Piece
{
    // The time the slice reached, where the next one starts; -1 means no piece.
    qint64 to = -1;
    // The end of the whole range: to equal to end marks a complete download.
    qint64 end = -1;
    // The partial file's size after the slice, not the slice's own size.
    qint64 bytes = -1;
};

QString piecesPath(const QString &partial)
{
    return partial + QStringLiteral(".pieces");
}

// The last whole piece the file holds; to is -1 when none (no pieces file,
// or one that promises more bytes than the file has).
Piece lastWholePiece(const QString &partial)
{
    Piece last;
    QFile pieces(piecesPath(partial));
    if (!pieces.open(QIODevice::ReadOnly))
        return last;
    // A missing partial file has size 0, so no line can pass the check below.
    const qint64 size = QFileInfo(partial).size();
    const QList<QByteArray> lines = pieces.readAll().split('\n');
    // The text after the last line break is a line cut by a kill.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> words = lines.at(i).split(' ');
        bool a = false, b = false, c = false;
        const Piece p{words.value(0).toLongLong(&a), words.value(1).toLongLong(&b), words.value(2).toLongLong(&c)};
        // With a file of 2500 bytes and lines for 1000, 2000 and 3000 bytes, the third line is
        // refused and the second wins; run() then cuts the file to 2000.
        if (words.size() != 3 || !a || !b || !c || p.bytes <= 0 || p.bytes > size || p.to <= 0 || p.to > p.end)
            continue;
        if (p.bytes >= last.bytes)
            last = p;
    }
    return last;
}

bool notePiece(const QString &partial, const Piece &piece, bool first)
{
    const QString path = piecesPath(partial);
    // The first slice of a range drops the lines of an earlier attempt. remove() also fails when
    // there is no such file, so only a file that is still there counts as an error.
    if (first && (!QFile::remove(path) && QFile::exists(path)))
        return false;
    if (!OwnerOnly::makeFile(path))
        return false;
    QFile pieces(path);
    if (!pieces.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = QByteArray::number(piece.to) + ' ' + QByteArray::number(piece.end) + ' '
            + QByteArray::number(piece.bytes) + '\n';
    // Flushed at once, so the line outlives a kill of the process.
    return pieces.write(line) == line.size() && pieces.flush();
}

} // namespace

struct WorkThread::Private
{
    // Guards the plain members, which the caller's thread sets while run() reads them. It is not
    // recursive: nothing that calls post() may hold it.
    mutable QMutex mutex;
    QWaitCondition wake;
    // Borrowed, never deleted here. run() uses it after letting go of the mutex, so it has to
    // outlive the thread's work.
    ZNPlayer *player = nullptr;
    QString url;
    // Turns null when the receiver is deleted, and post() then drops its events.
    QPointer<QObject> receiver;
    QString key;
    QString target;
    bool started = false;
    bool paused = false;
    // Atomic because the socket waits read it without the mutex. Nothing sets it back, so a
    // stopped object does not download again.
    std::atomic<bool> stopping{false};

    // The task's texts the progress events carry, from the key.
    QString channelUid;
    QString beginTime;
    QString endTime;

    // Takes over the event: the event queue owns it once posted, and without a receiver it is
    // deleted here.
    void post(QEvent *event)
    {
        QMutexLocker lock(&mutex);
        if (receiver)
            QCoreApplication::postEvent(receiver.data(), event);
        else
            delete event;
    }
    // Leaves the partial file and its pieces in place for a later run; the caller has to return
    // from run() itself.
    void fail(int code)
    {
        qDebug().noquote() << "WorkThread::run download" << key << "failed, code" << code;
        post(new DownloadProcessFailedEvent(key, code, true));
    }
};

WorkThread::WorkThread(QObject *parent) : QThread(parent), d(new Private) {}

WorkThread::~WorkThread()
{
    // run() works on d and a QThread must not be destroyed while it runs, so the end is waited
    // for.
    stopThread();
}

QString WorkThread::fileSuffix()
{
    return QStringLiteral(".ts");
}

void WorkThread::setPlayer(ZNPlayer *player)
{
    QMutexLocker lock(&d->mutex);
    d->player = player;
}

void WorkThread::setFilePath(const std::string &url)
{
    QMutexLocker lock(&d->mutex);
    d->url = QString::fromStdString(url);
}

void WorkThread::setVideoWidget(QObject *receiver)
{
    QMutexLocker lock(&d->mutex);
    d->receiver = receiver;
}

void WorkThread::setTaskKey(const QString &key)
{
    QMutexLocker lock(&d->mutex);
    d->key = key;
    // The times hold no "_": the UID is what stands before the last two.
    const int second = key.lastIndexOf(QLatin1Char('_'));
    // The key "a_b_10_20" gives the UID "a_b", begin "10" and end "20". The test for second > 0
    // matters because a search position of -1 would mean the end of the text. A key with fewer
    // than two "_" leaves the three texts as they were.
    const int first = second > 0 ? key.lastIndexOf(QLatin1Char('_'), second - 1) : -1;
    if (first >= 0) {
        d->channelUid = key.left(first);
        d->beginTime = key.mid(first + 1, second - first - 1);
        d->endTime = key.mid(second + 1);
    }
}

// Starts nothing: it stores the target, without suffix, and makes its folder. It has to come
// before startThread, as run() copies the target once at its start.
bool WorkThread::startRecordMediaStream(const QString &target, const QString &channelName, const qint64 &recordArg)
{
    Q_UNUSED(channelName)
    if (target.trimmed().isEmpty() || recordArg <= 0)
        return false;
    QMutexLocker lock(&d->mutex);
    d->target = target;
    // Recordings are nobody else's: the folders made for them are the owner's.
    return OwnerOnly::makeMissingDirs(QFileInfo(target).absolutePath());
}

// Ends nothing either; it only tells whether the thread is no longer running.
bool WorkThread::stopRecordMediaStream()
{
    // The file is the thread's own and closes with it.
    return !isRunning();
}

// True until startThread is called and false from then on, also after the download has ended.
bool WorkThread::getRunState() const
{
    QMutexLocker lock(&d->mutex);
    return !d->started;
}

// Needs setPlayer and setFilePath first. run() does not open the player itself and fails with
// InvalidParam when it finds it closed.
bool WorkThread::initPlayer()
{
    QMutexLocker lock(&d->mutex);
    return d->player && d->player->open(d->url);
}

void WorkThread::startThread()
{
    {
        QMutexLocker lock(&d->mutex);
        d->started = true;
    }
    start();
}

int WorkThread::continuePlayVideo(const QString &unused)
{
    Q_UNUSED(unused)
    QMutexLocker lock(&d->mutex);
    // Opens the address again, which may have been replaced by setFilePath during the pause. On
    // failure the download stays paused.
    if (!d->player || !d->player->open(d->url))
        return -1;
    d->paused = false;
    d->wake.wakeAll();
    return 0;
}

int WorkThread::pauseVideo()
{
    QMutexLocker lock(&d->mutex);
    // run() looks at this between slices, so the slice under way is still finished and noted.
    d->paused = true;
    return 0;
}

void WorkThread::stopThread()
{
    d->stopping = true;
    {
        // Waking under the mutex leaves no gap: run() either has yet to test stopping and sees it
        // true, or is already waiting and is woken.
        QMutexLocker lock(&d->mutex);
        d->wake.wakeAll();
    }
    if (isRunning())
        wait();
}

void WorkThread::run()
{
    QString target;
    {
        QMutexLocker lock(&d->mutex);
        target = d->target;
    }
    const QString finished = target + fileSuffix();
    const QString partial = finished + QStringLiteral(".part");
    QFile file(partial);
    QTcpSocket socket;
    qint64 position = -1; // where the next slice starts; -1: where the address says
    bool firstSlice = true;
    // A partial file continues after its last whole piece, whatever time the
    // task file holds; one without a record of its pieces starts over.
    const Piece resumeAt = lastWholePiece(partial);
    if (QFile::exists(partial)) {
        if (resumeAt.to < 0) {
            QFile::remove(partial);
        } else if (!QFile::resize(partial, resumeAt.bytes)) {
            d->fail(TelvarError::Failed);
            return;
        } else if (resumeAt.to == resumeAt.end) {
            // Whole, but killed before the rename.
            QFile::remove(piecesPath(partial));
            // QFile::rename does not replace an existing file, so an older one has to go first.
            QFile::remove(finished);
            if (!QFile::rename(partial, finished)) {
                d->fail(TelvarError::Failed);
                return;
            }
            QString uid, begin, end;
            {
                QMutexLocker lock(&d->mutex);
                uid = d->channelUid;
                begin = d->beginTime;
                end = d->endTime;
            }
            // The receiver is told of the end as after a normal download, without any connection
            // being made.
            d->post(new DownloadProcessChangeEvent(
                    uid, begin, end, QDateTime::fromSecsSinceEpoch(resumeAt.to).toString(QLatin1String(kTimeFormat)), 100));
            return;
        } else {
            position = resumeAt.to;
        }
    }

    // Waits until done() holds; false on a stop, a lost connection or after limitMs, counted from
    // the call. done() does the reading and runs before the connection is tested, so bytes that
    // came just before the server closed still count. It is called once more at the end and must
    // bear that.
    const auto waitFor = [&](const std::function<bool()> &done, qint64 limitMs) {
        QElapsedTimer timer;
        timer.start();
        while (!d->stopping && !done()) {
            if (timer.elapsed() > limitMs || socket.state() == QAbstractSocket::UnconnectedState)
                return false;
            // This thread runs no event loop while it is in run(), so the blocking wait is what
            // sends the queued request and fetches data.
            socket.waitForReadyRead(kPollMs);
        }
        return !d->stopping && done();
    };

    while (!d->stopping) {
        {
            QMutexLocker lock(&d->mutex);
            if (d->paused) {
                // A paused download holds no stream on the server.
                lock.unlock();
                socket.abort();
                lock.relock();
                // The loop tests both flags again after each wake; continue then goes back to the
                // outer test, and the aborted socket makes the download connect anew.
                while (d->paused && !d->stopping)
                    d->wake.wait(&d->mutex);
                continue;
            }
        }
        // One connection serves many slices. After a pause, or when the server closed it, a new
        // one goes on from the same position.
        if (socket.state() != QAbstractSocket::ConnectedState) {
            socket.abort();
            ZNPlayer *player;
            {
                QMutexLocker lock(&d->mutex);
                player = d->player;
            }
            if (!player || !player->isOpen()) {
                d->fail(TelvarError::InvalidParam);
                return;
            }
            socket.connectToHost(player->host(), player->port());
            QElapsedTimer timer;
            timer.start();
            // Short waits keep a stop quick, and a refused connection ends the loop at once
            // through the unconnected state instead of using up the ten seconds.
            while (!d->stopping && socket.state() != QAbstractSocket::ConnectedState
                   && socket.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < kConnectMs)
                socket.waitForConnected(kPollMs);
            if (d->stopping)
                return;
            if (socket.state() != QAbstractSocket::ConnectedState) {
                d->fail(TelvarError::ConnectFailed);
                return;
            }
        }

        // Ask the next slice.
        QString path;
        {
            QMutexLocker lock(&d->mutex);
            // Asked for each slice, since continuePlayVideo may have opened another address in the
            // meantime.
            path = d->player ? d->player->path() : QString();
        }
        // The path must bring no query of its own, as "?from=" is simply appended.
        if (position >= 0)
            path += QStringLiteral("?from=%1").arg(position);
        socket.write("GET " + path.toLatin1() + " HTTP/1.1\r\nHost: " + socket.peerName().toLatin1()
                     + "\r\nConnection: keep-alive\r\n\r\n");

        SliceAnswer answer;
        QByteArray head;
        const bool gotHead = waitFor(
                [&] {
                    // Reads up to one byte over the limit, so a size of 8193 shows that the head
                    // is too long, while 8192 may still be a valid one.
                    head += socket.read(kMaxHeadBytes + 1 - head.size());
                    return head.contains("\r\n\r\n") || head.size() > kMaxHeadBytes;
                },
                kStallMs);
        if (d->stopping)
            return;
        const int headEnd = head.indexOf("\r\n\r\n");
        if (!gotHead || headEnd < 0) {
            d->fail(TelvarError::ConnectionLost);
            return;
        }
        // What was read past the blank line is already the start of the body.
        QByteArray rest = head.mid(headEnd + 4);
        // Splitting at the line feed leaves a carriage return on each line, which the trimmed()
        // calls remove.
        const QList<QByteArray> lines = head.left(headEnd).split('\n');
        const QList<QByteArray> statusWords = lines.value(0).trimmed().split(' ');
        answer.status = statusWords.value(1).toInt();
        // Stays -1 without a Content-Length, and such an answer is refused: the body's end is
        // found by its length alone.
        qint64 length = -1;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon <= 0)
                continue;
            // Header names are case-insensitive, so they are compared in lower case.
            const QByteArray name = lines.at(i).left(colon).trimmed().toLower();
            const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toLongLong();
            else if (name == "x-record-start")
                answer.start = value.toLongLong();
            else if (name == "x-record-end")
                answer.end = value.toLongLong();
            else if (name == "x-record-from")
                answer.from = value.toLongLong();
            else if (name == "x-record-to")
                answer.to = value.toLongLong();
        }
        if (answer.status != 200) {
            d->fail(codeOfStatus(answer.status));
            return;
        }
        // Later steps rest on these checks: end above start keeps the percentage from dividing by
        // zero, to above from makes each slice move forward, and the size limit keeps length
        // within an int.
        if (length <= 0 || length > kMaxSliceBytes || answer.start < 0 || answer.end <= answer.start
            || answer.from < answer.start || answer.to <= answer.from || answer.to > answer.end) {
            d->fail(TelvarError::Protocol);
            return;
        }
        answer.body = rest.left(int(length));
        const bool gotBody = waitFor(
                [&] {
                    // Asks for no more than is missing, so nothing beyond this body is taken from
                    // the connection.
                    answer.body += socket.read(length - answer.body.size());
                    return answer.body.size() >= length;
                },
                kStallMs);
        if (d->stopping)
            return;
        if (!gotBody) {
            d->fail(TelvarError::ConnectionLost);
            return;
        }

        // The file is opened with the first usable answer, because only its from tells whether to
        // start afresh or to append: a from at the range's start truncates, one equal to the last
        // noted time continues.
        if (firstSlice) {
            firstSlice = false;
            if (answer.from == answer.start) {
                QFile::remove(piecesPath(partial));
                if (!OwnerOnly::makeFile(partial) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    d->fail(TelvarError::Failed);
                    return;
                }
            } else if (!QFile::exists(partial) || answer.from != resumeAt.to) {
                // The file of the earlier part is gone, or the answer does not
                // continue its last whole piece: start the range over.
                position = answer.start;
                // The answer just read is thrown away and the next one decides again how to open
                // the file. For example, with 1060 noted and a slice from 1050, appending would
                // repeat ten seconds.
                firstSlice = true;
                continue;
            } else if (!OwnerOnly::makeFile(partial) || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
                d->fail(TelvarError::Failed);
                return;
            }
        }
        // The data is flushed before its line is noted, so a line speaks of bytes the file already
        // has. A slice from the range's start also begins the pieces file anew.
        if (file.write(answer.body) != answer.body.size() || !file.flush()
            || !notePiece(partial, Piece{answer.to, answer.end, file.size()}, answer.from == answer.start)) {
            qDebug().noquote() << "WorkThread::run cannot write" << partial << "-" << file.errorString();
            d->fail(TelvarError::Failed);
            return;
        }
        position = answer.to;
        // Given in local time.
        const QString reached = QDateTime::fromSecsSinceEpoch(answer.to).toString(QLatin1String(kTimeFormat));
        QString uid, begin, end;
        {
            // Copied in a scope of its own, because post() locks the same mutex.
            QMutexLocker lock(&d->mutex);
            uid = d->channelUid;
            begin = d->beginTime;
            end = d->endTime;
        }
        if (answer.to < answer.end) {
            // For a range from 1000 to 1100, a slice reaching 1040 gives 40 and one reaching 1099
            // gives 99; 100 is kept for the finished file.
            const int percent = int(qMin<qint64>(99, (answer.to - answer.start) * 100 / (answer.end - answer.start)));
            d->post(new DownloadProcessChangeEvent(uid, begin, end, reached, percent));
            continue;
        }
        // Closed before the rename, which some systems refuse for an open file.
        file.close();
        socket.disconnectFromHost();
        QFile::remove(piecesPath(partial));
        // A download of the same range done before is replaced.
        QFile::remove(finished);
        if (!QFile::rename(partial, finished)) {
            qDebug().noquote() << "WorkThread::run cannot rename" << partial << "to" << finished;
            d->fail(TelvarError::Failed);
            return;
        }
        // Posted after the rename, so a receiver that sees 100 finds the file under its final
        // name.
        d->post(new DownloadProcessChangeEvent(uid, begin, end, reached, 100));
        return;
    }
}
