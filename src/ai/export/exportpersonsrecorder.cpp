#include "ai/export/exportpersons.h"
#include "ai/export/exportpersons_p.h"

// ---------------------------------------------------------------------------
// A recorder's persons.

void ExportPersons::setRecorderSource(int deviceId, const QStringList &libraryNames, const QList<int> &libraryIds)
{
    d->recorder = true;
    d->deviceId = deviceId;
    d->recorderLibraries.clear();
    QHash<int, QString> groups;
    for (int i = 0; i < libraryNames.size() && i < libraryIds.size(); ++i) {
        ST_MSGFaceDatabaseInfo library;
        library.lib_name = libraryNames.at(i).toStdString();
        library.lib_id = libraryIds.at(i);
        d->recorderLibraries.push_back(library);
        groups.insert(libraryIds.at(i), libraryNames.at(i));
    }
    setGroupMap(groups);
}

bool ExportPersons::isRecorderSource() const
{
    return d->recorder;
}

int ExportPersons::personCount() const
{
    return int(d->fetched.size());
}

void ExportPersons::startRecorderExport(const QString &path)
{
    if (d->recorderLibraries.empty()) {
        setTips(exportpersons::tr_("TK_PersonsEmpty"), 2);
        return;
    }
    d->reset();
    d->typeNames.clear();
    d->exportPath = QFileInfo(path).absoluteFilePath();
    d->stage = Private::Stage::Receiving;
    // The quiet time runs from the first query: a recorder that never
    // answers or stops sending still ends the export.
    d->inactivity->start(Private::inactivityMs);
    close();
    if (!d->progress)
        d->progress = new DevProgressDialog(this);
    d->progress->showAddProcessBar(0, 0);
    askRecorderPage(1);
}

void ExportPersons::askRecorderPage(int page)
{
    TelvarGetArchiveRequestMessage request;
    request.page_no = page;
    request.page_size = exportpersons::kRecorderPageSize;
    request.nvr_kind = 2;
    request.export_kind = 5;
    ST_MsgChannelUidInfo device;
    device.device_id = d->deviceId;
    request.setDeviceInfo(device);
    request.user_id = ClientSession::getCurUserId();
    request.setNvrGroupInfoList(d->recorderLibraries);
    d->awaitedPage = 0;
    d->ticket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this, page](TelvarGetArchiveResponseMessage &answer) {
                d->ticket = 0;
                if (d->stage != Private::Stage::Receiving)
                    return;
                d->inactivity->start(Private::inactivityMs);
                if (page == 1) {
                    d->serverTotal = answer.get_total_count();
                    d->pageCount = answer.get_page_count();
                    if (d->progress)
                        d->progress->showAddProcessBar(0, d->serverTotal);
                    if (d->serverTotal <= 0) {
                        qDebug() << "Person is empty";
                        d->stopEarly();
                        setTips(exportpersons::tr_("TK_PersonsEmpty"), 2);
                        Q_EMIT exportSuccess(false);
                        return;
                    }
                }
                if (answer.get_total_count() <= 0 || page > answer.get_page_count()) {
                    // Nothing follows this answer.
                    d->stage = Private::Stage::Fetching;
                    d->nextPage = d->pageCount + 1;
                    startQueueing();
                    return;
                }
                d->awaitedPage = page;
            },
            [this, page](const ClientRequestError &error) {
                d->ticket = 0;
                if (d->stage != Private::Stage::Receiving)
                    return;
                qWarning() << "ExportPersons: recorder page" << page << "failed:" << error.code();
                if (page == 1) {
                    d->stopEarly();
                    Q_EMIT exportSuccess(false);
                    return;
                }
                // A page that failed is missing from the workbook, which is
                // then not complete.
                ++d->failedPages;
                if (page < d->pageCount)
                    askRecorderPage(page + 1);
                else
                    startQueueing();
            });
}

void ExportPersons::takeRecorderPerson(const ST_MSGNvrPersonIndex &person)
{
    TelvarArchive p;
    // Every received person is a row of its own, whatever its number.
    p.set_id(int(d->fetched.size()) + 1);
    p.set_name(person.get_person_name());
    p.set_gender(person.get_gender());
    p.set_birthday(person.get_birthday());
    p.set_certificate_no(person.get_person_no());
    const QString type = QString::fromStdString(person.get_type_name());
    if (!type.isEmpty()) {
        if (!d->typeCodes.contains(type)) {
            const int code = d->typeCodes.size() + 1;
            d->typeCodes.insert(type, code);
            d->typeNames.insert(code, type);
        }
        p.set_archive_type_code(d->typeCodes.value(type));
    }
    int group = person.get_lib_id();
    if (!d->groups.contains(group)) {
        // A library the node did not name: known by its name.
        const QString name = QString::fromStdString(person.get_lib_name());
        group = d->groups.key(name, -1 - d->groups.size());
        d->groups.insert(group, name);
    }
    p.set_archive_group_id(group);
    p.set_valid_time_begin(person.get_valid_begin());
    p.set_valid_time_end(person.get_valid_end());
    d->faces.emplace(p.get_id(), person.get_pictures());
    d->fetched.push_back(p);
}

void ExportPersons::nvrArchivesDownloadNotifyMessage(const std::vector<ST_MSGNvrPersonIndex> &batch)
{
    if (!d->recorder || d->stage != Private::Stage::Receiving || d->awaitedPage == 0)
        return;
    d->inactivity->start(Private::inactivityMs);
    bool ended = false;
    for (const ST_MSGNvrPersonIndex &person : batch) {
        if (person.get_notify_status() == 2)
            ended = true;
        else
            takeRecorderPerson(person);
    }
    if (d->progress)
        d->progress->changeProcess(d->serverTotal, d->failedPages, int(d->fetched.size()));
    if (!ended)
        return;
    const int page = d->awaitedPage;
    d->awaitedPage = 0;
    if (page < d->pageCount) {
        askRecorderPage(page + 1);
        return;
    }
    d->stage = Private::Stage::Fetching;
    startQueueing();
}
