#include "ai/export/exportpicturequeue.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/core/filerequest.h"
#include "message/telvarerrorcode.h"
#include "util/atomicfile.h"
#include "util/safepath.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

namespace exportpicturequeue {

// Persons whose pictures are queued per turn of the event loop: each needs
// its folder made, which costs a few file system calls.
constexpr int kQueuePerTurn = 200;
// A download the transfer thread refuses is offered again this many times.
constexpr int kMaxOffers = 5;
// The wait before a refused download is offered again (the tests shorten it).
int retryMs = 3000;

} // namespace exportpicturequeue

using namespace exportpicturequeue;

ExportPictureQueue::ExportPictureQueue(QObject *parent)
    : QObject(parent), m_step(new QTimer(this)), m_retry(new QTimer(this))
{
    m_step->setSingleShot(true);
    m_step->setInterval(0);
    connect(m_step, &QTimer::timeout, this, [this] {
        if (m_queueing)
            queueSome();
    });
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, [this] { offerRefused(); });
}

ExportPictureQueue::~ExportPictureQueue() = default;

void ExportPictureQueue::setRetryMs(int ms)
{
    retryMs = ms;
}

QString ExportPictureQueue::cleanName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c == QChar(0x7f))
            out += QLatin1Char('_');
        else
            out += c;
    }
    bool onlyDots = true;
    for (const QChar c : out)
        onlyDots = onlyDots && (c == QLatin1Char('.') || c.isSpace());
    return onlyDots ? QStringLiteral("_") : out;
}

QString ExportPictureQueue::cleanLibraryPath(const QString &path)
{
    QStringList parts;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << cleanName(part);
    return parts.join(QLatin1Char('/'));
}

void ExportPictureQueue::start(const std::vector<Person> &persons, const QString &workbookPath)
{
    m_persons.clear();
    m_downloads.clear();
    m_refused.clear();
    m_queue = persons;
    for (const Person &p : persons)
        m_persons.insert(p.id, PersonState());
    m_workbook = workbookPath;
    m_picRoot = QFileInfo(workbookPath).absolutePath() + QStringLiteral("/pic");
    m_total = int(m_queue.size());
    m_succeeded = m_failed = 0;
    m_queued = 0;
    m_queueing = true;
    m_step->start();
}

void ExportPictureQueue::stop()
{
    m_queueing = false;
    m_retry->stop();
    m_step->stop();
    for (auto it = m_downloads.cbegin(); it != m_downloads.cend(); ++it)
        m_persons[it->personId].failed = true;
    // Those still moving land later and find no entry.
    m_downloads.clear();
    m_refused.clear();
}

void ExportPictureQueue::settle(int id)
{
    PersonState &state = m_persons[id];
    if (state.counted || state.pending > 0)
        return;
    state.counted = true;
    if (state.failed)
        ++m_failed;
    else
        ++m_succeeded;
}

void ExportPictureQueue::queueSome()
{
    const long handle = ClientSession::getCurClientHandle();
    const size_t end = qMin(m_queue.size(), m_queued + kQueuePerTurn);
    for (; m_queued < end; ++m_queued) {
        const Person &person = m_queue[m_queued];
        const int id = person.id;
        PersonState &state = m_persons[id];
        if (person.faces.empty()) {
            qWarning() << " slotGetPerson failed! person " << id << " with out face!!";
            settle(id);
            continue;
        }
        const QString library = cleanLibraryPath(person.library);
        const QString folder = cleanName(person.name) + QLatin1Char('_') + cleanName(person.number);
        const QString relativeFolder =
                QStringLiteral("pic/") + (library.isEmpty() ? folder : library + QLatin1Char('/') + folder);
        const QString base = QFileInfo(m_workbook).absolutePath();
        const QString absoluteFolder = SafePath::resolve(base, relativeFolder);
        if (absoluteFolder.isEmpty() || !absoluteFolder.startsWith(m_picRoot + QLatin1Char('/'))) {
            state.failed = true;
            settle(id);
            continue;
        }
        const bool made = OwnerOnly::makeMissingDirs(absoluteFolder);
        qDebug() << "ExportPictureQueue mkpath" << made;
        state.folder = relativeFolder;
        for (const std::string &remote : person.faces) {
            const QString server = QString::fromStdString(remote);
            const QString file = cleanName(server.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1));
            const QString local = SafePath::resolve(absoluteFolder, file);
            if (server.isEmpty() || !made || local.isEmpty() || !local.startsWith(absoluteFolder + QLatin1Char('/'))) {
                state.failed = true;
                continue;
            }
            Download download;
            download.personId = id;
            download.path = relativeFolder + QLatin1Char('/') + file;
            download.local = local;
            download.remote = server;
            const quintptr key = m_nextKey++;
            m_downloads.insert(key, download);
            ++state.pending;
            offer(key, handle);
        }
        settle(id);
    }
    Q_EMIT progress(m_total, m_failed, m_succeeded);
    if (m_queued < m_queue.size()) {
        m_step->start();
        return;
    }
    m_queueing = false;
    if (m_downloads.isEmpty())
        Q_EMIT drained();
}

void ExportPictureQueue::offer(quintptr key, long handle)
{
    auto it = m_downloads.find(key);
    if (it == m_downloads.end())
        return;
    ++it->offers;
    qDebug() << "ExportPictureQueue: download pic" << it->local;
    // Every report of a picture tells the export it is still moving.
    FileRequest::download(
            FileTask::file(it->local, it->remote, int(handle)), this,
            [this, key] {
                if (m_downloads.contains(key))
                    Q_EMIT moved();
                finishDownload(key, true);
            },
            [this, key](const FileRequestError &error) {
                const auto refused = m_downloads.find(key);
                // Refused (no connection at the moment): offered again from a
                // timer, a few times, before the picture counts as failed.
                if (error.code() == TelvarError::NotLoggedIn && refused != m_downloads.end()
                    && refused->offers < kMaxOffers) {
                    m_refused << key;
                    if (!m_retry->isActive())
                        m_retry->start(retryMs);
                    return;
                }
                if (refused != m_downloads.end())
                    Q_EMIT moved();
                finishDownload(key, false);
            },
            [this, key](int, int) {
                if (m_downloads.contains(key))
                    Q_EMIT moved();
            });
}

void ExportPictureQueue::offerRefused()
{
    const QList<quintptr> keys = m_refused;
    m_refused.clear();
    const long handle = ClientSession::getCurClientHandle();
    for (quintptr key : keys)
        offer(key, handle);
    if (!m_downloads.isEmpty())
        Q_EMIT moved();
}

void ExportPictureQueue::finishDownload(quintptr key, bool ok)
{
    const auto it = m_downloads.find(key);
    if (it == m_downloads.end())
        return;
    const Download download = *it;
    m_downloads.erase(it);
    PersonState &state = m_persons[download.personId];
    if (!ok) {
        qDebug() << "download fail" << download.personId << download.path;
        state.failed = true;
    }
    --state.pending;
    settle(download.personId);
    qDebug() << "ExportPictureQueue: persons succeeded" << m_succeeded << ", state =" << ok
             << ", person =" << download.personId << ", path =" << download.path;
    Q_EMIT progress(m_total, m_failed, m_succeeded);
    if (!m_queueing && m_downloads.isEmpty())
        Q_EMIT drained();
}
