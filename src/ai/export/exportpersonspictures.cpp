#include "ai/export/exportpersons.h"
#include "ai/export/exportpersons_p.h"

// The person export's pictures: each person once, handed to the picture
// queue, and the time-out of a silent export.

void ExportPersons::startQueueing()
{
    // Every person once, in fetch order: a person shows up twice only when
    // the library changed between two pages.
    std::vector<TelvarArchive> unique;
    std::vector<ExportPictureQueue::Person> persons;
    unique.reserve(d->fetched.size());
    QSet<int> seen;
    for (const TelvarArchive &p : d->fetched) {
        if (seen.contains(p.get_id()))
            continue;
        seen.insert(p.get_id());
        unique.push_back(p);
        ExportPictureQueue::Person person;
        person.id = p.get_id();
        person.library = d->groups.value(p.get_archive_group_id());
        person.name = QString::fromStdString(p.get_name());
        person.number = QString::fromStdString(p.get_certificate_no());
        const auto faces = d->faces.find(p.get_id());
        if (faces != d->faces.end())
            person.faces = faces->second;
        persons.push_back(std::move(person));
    }
    d->fetched.swap(unique);
    if (!d->progress)
        d->progress = new DevProgressDialog(this);
    d->progress->showAddProcessBar(0, int(d->fetched.size()));
    d->stage = Private::Stage::Pictures;
    d->inactivity->start(Private::inactivityMs);
    d->pictures->start(persons, d->exportPath);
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
    if (d->stage != Private::Stage::Pictures)
        return;
    qDebug() << "ExportPersons Timeout ";
    wirteExcel(false);
}
