#include "ai/recorder/nvrpersonentries.h"

#include "ai/models/nvrpersonlistmodel.h"
#include "ai/persons/personlibrarypage.h"
#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

namespace nvrpersonentries {

ZNTableRow tableRow(const ST_MSGNvrPersonIndex &person, int number)
{
    using Page = PersonLibraryPage;
    return {Page::numberCell(number, QString::fromStdString(person.get_person_no())),
            Page::textCell(QString::fromStdString(person.get_person_name())),
            Page::textCell(AppLanguageTr::translate(person.get_gender() == 1 ? "TK_Male" : "TK_female")),
            Page::textCell(QString::fromStdString(person.get_birthday()).left(10)),
            Page::textCell(QString::fromStdString(person.get_person_no())),
            Page::textCell(QString::fromStdString(person.get_type_name())),
            Page::textCell(QString::fromStdString(person.get_lib_name())),
            Page::textCell(NvrPersonListModel::validityText(person.get_valid_begin(), person.get_valid_end(),
                                                            QDateTime::currentDateTime()))};
}

ST_MSGDelNvrPersonIndex deleteEntry(const ST_MSGNvrPersonIndex &person)
{
    ST_MSGDelNvrPersonIndex entry;
    entry.person_uid = person.get_person_uid();
    entry.lib_name = person.get_lib_name();
    entry.person_no = person.get_person_no();
    entry.person_name = person.get_person_name();
    return entry;
}

QString deleteLogText(const QString &nodeName, const std::vector<ST_MSGDelNvrPersonIndex> &entries)
{
    QStringList persons;
    for (const ST_MSGDelNvrPersonIndex &e : entries)
        persons << QStringLiteral("%1_%2").arg(QString::fromStdString(e.get_person_name()),
                                               QString::fromStdString(e.get_person_no()));
    return QStringLiteral("%1__%2").arg(nodeName, persons.join(QLatin1Char(',')));
}

const ST_MSGNvrPersonIndex *personOfNumber(const std::vector<ST_MSGNvrPersonIndex> &persons, const QString &number)
{
    const std::string no = number.toStdString();
    for (const ST_MSGNvrPersonIndex &p : persons)
        if (p.get_person_no() == no)
            return &p;
    return nullptr;
}

} // namespace nvrpersonentries
