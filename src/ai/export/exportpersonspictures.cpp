#include "ai/export/exportpersons.h"
#include "ai/export/exportpersons_p.h"

// The person export's pictures: queued a few hundred a turn, offered to the
// transfer thread again when it refuses one, and the time-out of a silent one.

void ExportPersons::startQueueing()
{
    // Every person once, in fetch order: a person shows up twice only when
    // the library changed between two pages.
    std::vector<TelvarArchive> unique;
    unique.reserve(d->fetched.size());
    for (const TelvarArchive &p : d->fetched) {
        if (d->persons.contains(p.get_id()))
            continue;
        d->persons.insert(p.get_id(), Private::PersonState());
        unique.push_back(p);
    }
    d->fetched.swap(unique);
    d->total = int(d->fetched.size());
    d->queued = 0;
    if (!d->progress)
        d->progress = new DevProgressDialog(this);
    d->progress->showAddProcessBar(0, d->total);
    d->stage = Private::Stage::Queueing;
    d->inactivity->start(Private::inactivityMs);
    d->step->start();
}

void ExportPersons::settlePerson(int id)
{
    Private::PersonState &state = d->persons[id];
    if (state.counted || state.pending > 0)
        return;
    state.counted = true;
    if (state.failed)
        ++d->failed;
    else
        ++d->succeeded;
}

void ExportPersons::queueSomePictures()
{
    const long handle = ClientSession::getCurClientHandle();
    const size_t end = qMin(d->fetched.size(), d->queued + exportpersons::kQueuePerTurn);
    for (; d->queued < end; ++d->queued) {
        const TelvarArchive &person = d->fetched[d->queued];
        const int id = person.get_id();
        Private::PersonState &state = d->persons[id];
        const auto faces = d->faces.find(id);
        if (faces == d->faces.end() || faces->second.empty()) {
            qWarning() << " slotGetPerson failed! person " << id << " with out face!!";
            settlePerson(id);
            continue;
        }
        const QString library = cleanLibraryPath(d->groups.value(person.get_archive_group_id()));
        const QString folder = cleanName(QString::fromStdString(person.get_name())) + QLatin1Char('_')
                               + cleanName(QString::fromStdString(person.get_certificate_no()));
        const QString relativeFolder =
                QStringLiteral("pic/") + (library.isEmpty() ? folder : library + QLatin1Char('/') + folder);
        const QString base = QFileInfo(d->exportPath).absolutePath();
        const QString absoluteFolder = SafePath::resolve(base, relativeFolder);
        if (absoluteFolder.isEmpty() || !absoluteFolder.startsWith(d->picRoot + QLatin1Char('/'))) {
            state.failed = true;
            settlePerson(id);
            continue;
        }
        const bool made = OwnerOnly::makeMissingDirs(absoluteFolder);
        qDebug() << "ExportPersons mkpath" << made;
        state.folder = relativeFolder;
        for (const std::string &remote : faces->second) {
            const QString server = QString::fromStdString(remote);
            const QString file = cleanName(server.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1));
            const QString local = SafePath::resolve(absoluteFolder, file);
            if (server.isEmpty() || !made || local.isEmpty() || !local.startsWith(absoluteFolder + QLatin1Char('/'))) {
                state.failed = true;
                continue;
            }
            Private::Download download;
            download.tag.KeyID = id;
            download.tag.path = relativeFolder + QLatin1Char('/') + file;
            download.local = local;
            download.remote = server;
            const quintptr key = d->nextKey++;
            d->downloads.insert(key, download);
            ++state.pending;
            offer(key, handle);
        }
        settlePerson(id);
    }
    if (d->progress)
        d->progress->changeProcess(d->total, d->failed, d->succeeded);
    if (d->queued < d->fetched.size()) {
        d->step->start();
        return;
    }
    d->stage = Private::Stage::Downloading;
    if (d->downloads.isEmpty())
        wirteExcel(true);
}

void ExportPersons::offer(quintptr key, long handle)
{
    auto it = d->downloads.find(key);
    if (it == d->downloads.end())
        return;
    ++it->offers;
    qDebug() << "ExportPersons::downloadPic() download pic" << it->local;
    // Every report of a picture tells the export it is still moving.
    FileRequest::download(
            FileTask::file(it->local, it->remote, int(handle)), this,
            [this, key] {
                if (d->downloads.contains(key))
                    d->inactivity->start(Private::inactivityMs);
                finishDownload(key, true);
            },
            [this, key](const FileRequestError &error) {
                const auto refused = d->downloads.find(key);
                // Refused (no connection at the moment): offered again from a
                // timer, a few times, before the picture counts as failed.
                if (error.code() == TelvarError::NotLoggedIn && refused != d->downloads.end()
                    && refused->offers < exportpersons::kMaxOffers) {
                    d->refused << key;
                    if (!d->retry->isActive())
                        d->retry->start(Private::retryMs);
                    return;
                }
                if (refused != d->downloads.end())
                    d->inactivity->start(Private::inactivityMs);
                finishDownload(key, false);
            },
            [this, key](int, int) {
                if (d->downloads.contains(key))
                    d->inactivity->start(Private::inactivityMs);
            });
}

void ExportPersons::offerRefused()
{
    const QList<quintptr> keys = d->refused;
    d->refused.clear();
    const long handle = ClientSession::getCurClientHandle();
    for (quintptr key : keys)
        offer(key, handle);
    if (!d->downloads.isEmpty() && d->inactivity->isActive())
        d->inactivity->start(Private::inactivityMs);
}

void ExportPersons::finishDownload(quintptr key, bool ok)
{
    const auto it = d->downloads.find(key);
    if (it == d->downloads.end())
        return;
    const ExportPicTag tag = it->tag;
    d->downloads.erase(it);
    Private::PersonState &state = d->persons[tag.KeyID];
    if (!ok) {
        qDebug() << "download fail" << tag.KeyID << tag.path;
        state.failed = true;
    }
    --state.pending;
    settlePerson(tag.KeyID);
    qDebug() << "ExportPersons::processTransEvent, personToAddSuccess = " << d->succeeded << ", state = " << ok
             << ", KeyID = " << tag.KeyID << ", path = " << tag.path;
    if (d->progress)
        d->progress->changeProcess(d->total, d->failed, d->succeeded);
    if (d->stage == Private::Stage::Downloading && d->downloads.isEmpty())
        wirteExcel(true);
}

void ExportPersons::importTimeout()
{
    if (d->stage == Private::Stage::Receiving) {
        // The recorder stopped sending: what came is exported, as a failure.
        qDebug() << "ExportPersons Timeout while receiving";
        ClientRequest::cancel(d->ticket);
        d->ticket = 0;
        d->awaitedPage = 0;
        startQueueing();
        wirteExcel(false);
        return;
    }
    if (d->stage != Private::Stage::Queueing && d->stage != Private::Stage::Downloading)
        return;
    qDebug() << "ExportPersons Timeout ";
    wirteExcel(false);
}
