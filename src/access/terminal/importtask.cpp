/*
 * Turns a workbook into persons on one terminal through a chain of steps, each started by the end
 * of the one before. readRows() runs on a worker thread and hands its rows to checkedRows()
 * through the event loop; from there uploadNext(), sendBatches() and onNotice() move each row's
 * state forward on the owner's thread. These steps share the rows, the two cursors and the
 * in-flight counters without a lock, which holds because the worker touches none of them. A
 * single-shot timer, restarted by progress, ends the wait for answers that do not come.
 */
#include "access/terminal/importtask.h"

#include "access/terminal/terminalrows.h"

#include "clientlib/access/daxclientaccessterminalmanager.h"
#include "clientlib/ai/facepicturecopy.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "dm/accessterminalrecords.h"
#include "message/accessterminalmessages.h"
#include "message/aiimportmessages.h"
#include "message/filemessages.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>

namespace {

// Uploads in flight at once.
constexpr int kUploadsAtOnce = 4;
// With kBatchSize at 20, at most 40 persons are in unanswered batches at a time.
constexpr int kBatchesAtOnce = 2;
// Counted as QString::size() does, in UTF-16 units, so a character outside the basic plane takes
// two of the 20.
constexpr int kMaxName = 20;

using terminalrows::trKey;

QString cellText(const ExcelRow &row, int cell)
{
    return cell < row.size() ? row.at(cell).toString().trimmed() : QString();
}

// The picture of a cell, only as a regular file inside the workbook's
// folder (base: its real path), of at most 2 MiB, a JPEG or PNG by its content. Empty path and
// the reason when not.
QString pictureOf(const QString &folder, const QString &base, const QString &cell, QString *reason)
{
    if (cell.isEmpty()) {
        *reason = trKey("TK_PicPathInvalid");
        return {};
    }
    // A relative cell is taken from the workbook's folder, not from the process's working
    // directory. An absolute one must pass the same containment test.
    const QFileInfo info(QDir::isAbsolutePath(cell) ? cell : QDir(folder).filePath(cell));
    // Resolves links and ".." parts, and is empty for a file that does not exist, so the test
    // below compares real locations.
    const QString real = info.canonicalFilePath();
    const QFileInfo file(real);
    // The slash after base keeps sibling folders out: with base /data/imp, the file
    // /data/imp2/a.jpg starts with base but not with /data/imp/.
    if (base.isEmpty() || real.isEmpty() || !real.startsWith(base + QLatin1Char('/')) || !file.isFile()) {
        *reason = trKey("TK_PicPathInvalid");
        return {};
    }
    if (file.size() > ImportTask::kMaxPictureBytes) {
        *reason = trKey("TK_PicTooBig");
        return {};
    }
    QFile content(real);
    if (!content.open(QIODevice::ReadOnly)) {
        *reason = trKey("TK_LoadFailed");
        return {};
    }
    // As much as the file held when looked at, and one byte more to see that
    // it has not grown past the limit since.
    QByteArray bytes = content.read(std::min<qint64>(file.size(), ImportTask::kMaxPictureBytes) + 1);
    // A file of exactly 2097152 bytes passes; the extra byte asked for above makes a grown one
    // read as 2097153 and be refused.
    if (bytes.size() > ImportTask::kMaxPictureBytes) {
        *reason = trKey("TK_PicTooBig");
        return {};
    }
    // The format by the content's signature, so that the reader decodes with
    // that one plug-in instead of asking each in turn what the bytes are.
    static const QByteArray jpeg("\xFF\xD8\xFF", 3);
    static const QByteArray png("\x89PNG\r\n\x1A\n", 8);
    // The content decides, not the extension: a PNG named a.jpg is decoded as PNG, and a BMP
    // leaves format empty and is refused.
    const QByteArray format = bytes.startsWith(jpeg) ? QByteArray("jpeg")
                              : bytes.startsWith(png) ? QByteArray("png")
                                                      : QByteArray();
    QImage decoded;
    if (format.isEmpty() || !ImageFile::tryRead(bytes, decoded, ImageFile::kMaxFacePixels, format.constData())) {
        *reason = trKey("TK_LoadFailed");
        return {};
    }
    return real;
}

} // namespace

ImportTask::ImportTask(QObject *parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &ImportTask::timedOut);
    // The manager instance is shared, so onNotice() has to pick out its own notices by device and
    // card.
    connect(DAXClientAccessTerminalManager::instance(),
            &DAXClientAccessTerminalManager::signalNvrArchivesUploadingNotifyMessage, this, &ImportTask::onNotice);
}

ImportTask::~ImportTask()
{
    // The worker's lambda uses this, so the thread must end before the object goes. Destruction
    // therefore blocks until a running read is through; a result posted but not yet delivered is
    // dropped with its receiver.
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

// Runs every check even after one has failed, so a row shows its reasons together: one with
// neither name nor card gets both texts, joined by a slash. Parsed values are written into row
// whether or not it passes; a refused row is not uploaded, so they go no further.
QString ImportTask::checkRow(Row &row, const QString &folder, const QString &folderBase)
{
    QStringList reasons;
    const QString name = QString::fromStdString(row.person.get_person_name());
    QString message;
    if (name.isEmpty())
        reasons << trKey("TK_NameEmpty");
    else if (name.size() > kMaxName || APPTextValidator::isStringWithSpecialChar(name))
        reasons << trKey("TK_TerminalNameInvalid");
    const QString card = QString::fromStdString(row.person.get_card_no());
    if (card.isEmpty())
        reasons << trKey("TK_NumberEmpty");
    else if (!terminalrows::isCard(card))
        reasons << trKey("TK_TerminalCardInvalid");
    int workNumber = 0;
    if (!terminalrows::workNumberOf(row.workNumberCell, &workNumber))
        reasons << trKey("TK_TerminalWorkNoInvalid");
    row.person.work_no = workNumber;
    QString begin, end;
    if (!terminalrows::validityOf(row.validityCell, terminalrows::wireTimeFormat(), &begin, &end))
        reasons << trKey("TK_InvalidTime");
    row.person.valid_begin = begin.toStdString();
    row.person.valid_end = end.toStdString();
    QString pictureReason;
    row.picturePath = pictureOf(folder, folderBase, row.pictureCell, &pictureReason);
    if (row.picturePath.isEmpty())
        reasons << pictureReason;
    return reasons.join(QStringLiteral("/"));
}

// Works on its arguments and locals only, which is what allows it on the worker thread. error is
// written only when the workbook cannot be read, so the caller must pass it in empty.
QVector<ImportTask::Row> ImportTask::readRows(const QString &path, QString *error)
{
    QVector<Row> rows;
    ExcelDataList all;
    QString why;
    if (!ExcelHelper::readWorkbook(path, all, &why)) {
        *error = why.isEmpty() ? trKey("TK_LoadFailed") : why;
        return rows;
    }
    const QString folder = QFileInfo(path).absolutePath();
    // folder resolves relative picture cells; this real path is what canonical picture paths are
    // compared with.
    const QString folderBase = QFileInfo(folder).canonicalFilePath();
    QHash<QString, int> seen;
    // Row 0 is the header, so a workbook holding nothing else gives no rows and no error.
    for (int i = 1; i < all.size(); ++i) {
        const ExcelRow &cells = all.at(i);
        if (cells.size() < 5) {
            qDebug() << "ImportTask: a row of fewer than five cells is skipped";
            continue;
        }
        Row row;
        row.person.person_name = cellText(cells, 0).toStdString();
        row.person.card_no = cellText(cells, 1).toStdString();
        row.workNumberCell = cellText(cells, 2);
        row.validityCell = cellText(cells, 3);
        // Not trimmed, unlike the cells above: blanks at either end count as part of the file
        // name.
        row.pictureCell = cells.at(4).toString();
        row.reason = checkRow(row, folder, folderBase);
        const QString card = QString::fromStdString(row.person.get_card_no());
        // The first row with a card claims it, even if that row was refused, and a later row with
        // the same card is refused. Checked rows thus have distinct cards, which the lookup by
        // card in onNotice() depends on. A row that already has a reason keeps it.
        if (row.reason.isEmpty() && seen.contains(card))
            row.reason = trKey("TK_TerminalCardTaken");
        if (!card.isEmpty())
            seen.insert(card, i);
        row.state = row.reason.isEmpty() ? Row::Checked : Row::Refused;
        rows.push_back(row);
    }
    return rows;
}

void ImportTask::start(const QString &path, int deviceId)
{
    if (m_started)
        return;
    m_started = true;
    m_path = path;
    m_deviceId = deviceId;
    // The worker gets its own copy of path, and the queued call makes checkedRows() run on the
    // thread this object lives in, which needs a running event loop.
    m_worker = QThread::create([this, path] {
        QString error;
        QVector<Row> rows = readRows(path, &error);
        QMetaObject::invokeMethod(this, [this, rows, error] { checkedRows(rows, error); }, Qt::QueuedConnection);
    });
    m_worker->start();
}

void ImportTask::checkedRows(const QVector<Row> &rows, const QString &error)
{
    m_rows = rows;
    m_readError = error;
    m_checked = true;
    // Filled before anything is sent, so that a notice can find its row. Refused rows stay out,
    // and their cards match no notice.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].state == Row::Checked)
            m_byCard.insert(QString::fromStdString(m_rows[i].person.get_card_no()), i);
    }
    reportUploads();
    // Started before the uploads and before endIfDone(), which stops it again when there is
    // nothing to wait for. An empty workbook goes straight through here to finished().
    m_timeout.start(m_timeoutMs);
    uploadNext();
    endIfDone();
}

void ImportTask::uploadNext()
{
    // Refused rows are passed over without taking a slot. With six rows of which row 1 is refused,
    // the first call starts rows 0, 2, 3 and 4 and stops with the cursor at 5; row 5 starts when
    // one of them ends.
    while (!m_timedOut && m_uploading < kUploadsAtOnce && m_nextUpload < m_rows.size()) {
        const int index = m_nextUpload++;
        if (m_rows[index].state == Row::Checked)
            uploadRow(index);
    }
    // Batches wait for the last upload to end, so all but the last batch are full. After a
    // time-out this path is closed and timedOut() sends them itself.
    if (!m_timedOut && m_uploading == 0 && m_nextUpload >= m_rows.size())
        sendBatches();
}

void ImportTask::uploadRow(int index)
{
    Row &row = m_rows[index];
    TelvarFileUploadNameRequestMessage name;
    // Nothing has been sent yet, so no slot is taken and the loop in uploadNext() goes on to the
    // next row.
    if (!facepicture::uploadNameRequest(row.picturePath, name)) {
        fail(index, trKey("TK_FileError"));
        return;
    }
    name.folder = "terminal";
    row.state = Row::Uploading;
    // One slot covers both the name request and the upload that follows it; each way through the
    // callbacks below gives it back through rowUploadEnded().
    ++m_uploading;
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            name, this,
            [this, index](TelvarFileUploadNameResponseMessage &answer) {
                const QString remote = QString::fromStdString(answer.get_remote_name());
                const QString local = facepicture::copyUnderName(m_rows[index].picturePath, remote);
                if (local.isEmpty())
                    return rowUploadEnded(index, false, trKey("TK_UploadFailed"));
                m_rows[index].remote = remote;
                FileRequest::upload(
                        FileTask::file(local, remote), this, [this, index] { rowUploadEnded(index, true, {}); },
                        [this, index](const FileRequestError &) { rowUploadEnded(index, false, trKey("TK_TransFailed")); });
            },
            [this, index](const ClientRequestError &error) {
                rowUploadEnded(index, false, trKey("TK_UploadFailed") + QLatin1Char(' ') + error.text());
            });
}

void ImportTask::rowUploadEnded(int index, bool ok, const QString &reason)
{
    --m_uploading;
    // A row that timed out meanwhile is already Refused and keeps that reason.
    if (m_rows[index].state == Row::Uploading) {
        if (ok)
            m_rows[index].state = Row::Uploaded;
        else
            fail(index, reason);
    }
    progressMade();
    reportUploads();
    // Refills the free slot or, after the last upload, starts the batches. endIfDone() follows
    // because it judges the states this leaves behind.
    uploadNext();
    endIfDone();
}

// A few batches out at a time, the next one sent as each is answered: a
// big workbook queued whole would wait at the server past its answer's
// time-out while the server still stored the persons.
void ImportTask::sendBatches()
{
    while (m_batchesOut < kBatchesAtOnce) {
        std::vector<int> batch;
        // The cursor only moves forward, so no row enters two batches. With 45 uploaded rows the
        // batches hold 20, 20 and 5, and the third leaves once one of the first two is answered.
        for (; m_nextBatch < m_rows.size() && batch.size() < size_t(kBatchSize); ++m_nextBatch) {
            if (m_rows[m_nextBatch].state == Row::Uploaded)
                batch.push_back(m_nextBatch);
        }
        // The cursor has reached the end; without this the loop would go on sending empty batches.
        if (batch.empty())
            break;
        sendBatch(batch);
    }
    reportWrites();
}

void ImportTask::sendBatch(const std::vector<int> &batch)
{
    std::vector<ST_MSGNvrPersonIndex> persons;
    for (int index : batch) {
        Row &row = m_rows[index];
        row.person.pictures = {row.remote.toStdString()};
        // Set before the request leaves, because onNotice() accepts a notice only for a row in
        // state Sent.
        row.state = Row::Sent;
        persons.push_back(row.person);
    }
    m_sent += int(batch.size());
    TelvarAddArchivesRequestMessage request;
    ST_MsgChannelUidInfo device;
    device.device_id = m_deviceId;
    request.setDeviceInfo(device);
    request.setNvrArchiveInfoList(persons);
    ++m_batchesOut;
    DAXClientAccessTerminalManager::instance()->addArchiveList(
            request, this, [this, batch](int code, const TelvarAddArchivesResponseMessage &) {
                --m_batchesOut;
                // Code 0 settles no row: the persons stay Sent until their notices come. Any other
                // code refuses those still Sent, while a row whose notice came first keeps its
                // outcome.
                if (code != 0) {
                    const QString text = ClientRequestError(code).text();
                    for (int index : batch) {
                        if (m_rows[index].state == Row::Sent)
                            fail(index, text);
                    }
                }
                progressMade();
                sendBatches();
                endIfDone();
            });
}

void ImportTask::onNotice(int, const ST_MSGNvrUploadNotifyInfoList &infos)
{
    bool mine = false;
    for (const ST_MSGNvrUploadNotifyInfo &info : infos) {
        if (info.get_device_id() != m_deviceId)
            continue;
        // The notice's person uid is matched against the card number, the key m_byCard was filled
        // with.
        const auto it = m_byCard.constFind(QString::fromStdString(info.get_person_uid()));
        if (it == m_byCard.constEnd() || m_rows[it.value()].state != Row::Sent)
            continue;
        mine = true;
        if (info.get_result() == 0)
            m_rows[it.value()].state = Row::Stored;
        else
            fail(it.value(), trKey("TK_AddFailed") + QLatin1Char(' ') + ClientRequestError(info.get_result()).text());
    }
    // Notices for other devices or cards do not count as progress, so they cannot keep this
    // import's timer running.
    if (!mine)
        return;
    progressMade();
    reportWrites();
    endIfDone();
}

// Overwrites any earlier reason, so callers look at the row's state first.
void ImportTask::fail(int index, const QString &reason)
{
    m_rows[index].state = Row::Refused;
    m_rows[index].reason = reason;
}

void ImportTask::progressMade()
{
    // After the end a late answer must not start the timer again.
    if (!m_ended)
        m_timeout.start(m_timeoutMs);
}

// Only what is still pending times out; persons whose pictures are on the
// server are still sent, and their outcome waits one more period.
void ImportTask::timedOut()
{
    if (m_ended)
        return;
    const bool second = m_timedOut;
    m_timedOut = true;
    FileRequest::cancelAll(this);
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row::State s = m_rows[i].state;
        // Uploaded rows survive the first time-out and are sent below; the second one fails those
        // still waiting for a batch slot.
        if (s == Row::Checked || s == Row::Uploading || s == Row::Sent || (second && s == Row::Uploaded))
            fail(i, trKey("TK_TimeOut"));
    }
    m_uploading = 0;
    sendBatches();
    // The timer is single-shot, so it is started again for what is still out; otherwise a silent
    // terminal would hold the import open.
    if (m_batchesOut > 0 || std::any_of(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.state == Row::Sent; }))
        m_timeout.start(m_timeoutMs);
    reportUploads();
    endIfDone();
}

void ImportTask::endIfDone()
{
    // Until the rows have arrived, the empty list would look like a finished import.
    if (m_ended || !m_checked)
        return;
    if (m_readError.isEmpty()) {
        const bool pending = std::any_of(m_rows.begin(), m_rows.end(), [](const Row &r) {
            return r.state != Row::Refused && r.state != Row::Stored;
        });
        // After a time-out a batch still out does not hold the end: its
        // persons timed out with the rest.
        if (pending || (m_batchesOut > 0 && !m_timedOut))
            return;
    }
    // Set before the signal, so that a slot asking isRunning() gets false and a second call ends
    // above.
    m_ended = true;
    m_timeout.stop();
    Q_EMIT finished();
}

void ImportTask::reportUploads()
{
    int failed = 0;
    int done = 0;
    // Relies on the order of Row::State, where Uploaded, Sent and Stored come last. Ten rows with
    // two refused by the checks and three uploaded report 10, 2, 3; the other five are in neither
    // count.
    for (const Row &r : qAsConst(m_rows)) {
        if (r.state == Row::Refused && r.remote.isEmpty())
            ++failed;
        else if (r.state >= Row::Uploaded || (r.state == Row::Refused && !r.remote.isEmpty()))
            ++done;
    }
    Q_EMIT transResult(m_rows.size(), failed, done);
}

void ImportTask::reportWrites()
{
    int refused = 0;
    int stored = 0;
    for (const Row &r : qAsConst(m_rows)) {
        if (r.state == Row::Stored)
            ++stored;
        else if (r.state == Row::Refused && !r.remote.isEmpty())
            ++refused;
    }
    // The total is what has been sent, not the workbook's size: for 45 uploaded rows it is 40
    // first, then 45.
    Q_EMIT updateWriteDevProgress(m_sent, refused, stored);
}

int ImportTask::storedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.state == Row::Stored; }));
}

int ImportTask::failedCount() const
{
    // Rows still under way count as failed, so the figure is final only after finished(). An
    // unreadable workbook has no rows and counts as one failure.
    return m_rows.size() - storedCount() + (m_readError.isEmpty() ? 0 : 1);
}

QString ImportTask::summary() const
{
    if (!m_readError.isEmpty())
        return trKey("TK_ImportFailed") + QLatin1Char(' ') + m_readError;
    return trKey("TK_TerminalImportSummary").arg(storedCount()).arg(m_rows.size() - storedCount());
}

ExcelDataList ImportTask::results() const
{
    ExcelDataList out;
    ExcelRow header;
    for (const QString &cell : terminalrows::templateHeader())
        header << cell;
    header << trKey("TK_Result");
    out << header;
    for (const Row &r : m_rows) {
        // The work number, validity and picture are the cells as read, so a value that failed its
        // check still shows what was entered.
        out << ExcelRow{QString::fromStdString(r.person.get_person_name()), QString::fromStdString(r.person.get_card_no()),
                        r.workNumberCell, r.validityCell, r.pictureCell,
                        r.state == Row::Stored ? trKey("TK_Success")
                                               : trKey("TK_Fail") + QLatin1Char('(') + r.reason + QLatin1Char(')')};
    }
    return out;
}
