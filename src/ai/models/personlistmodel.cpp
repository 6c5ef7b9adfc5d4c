/*
 * Builds the table rows of one person page and answers the card roles for the same persons.
 * setPage() takes over the answer, indexes it by person id and makes the cell texts; type names
 * and pictures are filled in later, one change at a time. The row key, the person id as text,
 * links a table row to its record, since rows may be sorted while m_page.persons keeps its order.
 * m_indexOf, m_pictures and the rows belong to the current page and are replaced together.
 */
#include "ai/models/personlistmodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/datetimeformat.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

namespace {

const char *const kForever = "1970-01-01 00:00:00";

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

PersonListModel::PersonListModel(QObject *parent) : ZNTableModel(parent) {}

PersonListModel::~PersonListModel() = default;

QVector<ZNTableColumn> PersonListModel::tableColumns(bool guardian)
{
    // One entry for each value of enum Column, in the same order; makeRow() fills its cells by
    // these positions.
    return {{tr_("TK_Id"), 0.1, ZNCompareNumber},
            {tr_("TK_Name"), 0.1, ZNCompareText},
            {tr_("TK_Gender"), 0.05, ZNCompareText},
            {tr_("TK_Birthday"), 0.1, 6},
            {tr_("TK_IDcard"), 0.15, ZNCompareText},
            {tr_("TK_Type"), 0.1, ZNCompareText},
            {tr_("TK_FaceLib"), 0.15, ZNCompareText},
            {tr_("TK_ValidTime"), 0.2, ZNCompareText},
            {tr_(guardian ? "TK_GuardianAccount" : "TK_Remark"), 0.1, ZNCompareText},
            {tr_("TK_Operation"), 0.1, ZNCompareText}};
}

QString PersonListModel::genderText(int gender)
{
    if (gender == 1)
        return tr_("TK_Male");
    if (gender == 2)
        return tr_("TK_female");
    return QString();
}

QString PersonListModel::birthdayText(const std::string &birthday)
{
    // The stored date is parsed in its fixed form and written in the chosen display format, so
    // text that is no date yields an empty cell and is not shown raw.
    const QDate date = QDate::fromString(QString::fromStdString(birthday).left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd")))
                          : QString();
}

QString PersonListModel::validityText(const std::string &begin, const std::string &end, const QDateTime &now)
{
    if (begin == kForever && end == kForever)
        return tr_("TK_PermanentValidity");
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime from = QDateTime::fromString(QString::fromStdString(begin), format);
    const QDateTime to = QDateTime::fromString(QString::fromStdString(end), format);
    const quint64 n = quint64(now.toSecsSinceEpoch());
    // Both limits belong to the range, to the second: at exactly the end time it is still valid.
    // An empty begin or end does not parse and so counts as expired, too.
    if (!from.isValid() || !to.isValid() || n < quint64(from.toSecsSinceEpoch()) || n > quint64(to.toSecsSinceEpoch()))
        return tr_("TK_HaveExpired");
    const QString shown = DateTimeFormat::chosen(format);
    return from.toString(shown) + QLatin1Char('~') + to.toString(shown);
}

QString PersonListModel::typeName(int typeCode) const
{
    return m_typeNames.value(typeCode);
}

ZNTableRow PersonListModel::makeRow(const TelvarArchive &p, int number, QHash<int, QString> &paths,
                                    const LibraryPath &libraryPath, bool guardian, const QDateTime &now) const
{
    ZNTableRow row(ColumnOperation);
    row[ColumnNumber].text = QString::number(number);
    // The key carries the person id and not the running number: data(), setTypeNames() and
    // setPicture() all find their person or row through it.
    row[ColumnNumber].key = QString::number(p.get_id());
    row[ColumnNumber].isKey = true;
    row[ColumnName].text = QString::fromStdString(p.get_name());
    row[ColumnGender].text = genderText(p.get_gender());
    row[ColumnBirthday].text = birthdayText(p.get_birthday());
    row[ColumnCertificate].text = QString::fromStdString(p.get_certificate_no());
    row[ColumnType].text = typeName(p.get_archive_type_code());
    const int group = p.get_archive_group_id();
    // Each library's path is asked for once per page and kept in paths, even when it is empty: 10
    // persons of one library cost one call. A null libraryPath gives an empty text, as calling an
    // empty std::function would throw.
    if (!paths.contains(group))
        paths.insert(group, libraryPath ? libraryPath(group) : QString());
    row[ColumnLibrary].text = paths.value(group);
    row[ColumnValidity].text = validityText(p.get_valid_time_begin(), p.get_valid_time_end(), now);
    row[ColumnRemark].text = guardian ? QString::fromStdString(DAX_TransDecrypt(p.get_OutGuardian()))
                                      : QString::fromStdString(p.get_address());
    return row;
}

void PersonListModel::setPage(Page page, bool guardian, const LibraryPath &libraryPath)
{
    m_page = std::move(page);
    // Pictures of the former page are dropped even for persons who are on the new one too; their
    // cards wait for a picture again.
    m_indexOf.clear();
    m_pictures.clear();
    QVector<ZNTableRow> rows;
    rows.reserve(int(m_page.persons.size()));
    // One time for the whole page, so that all rows are judged against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    QHash<int, QString> paths;
    int number = m_page.firstNumber;
    for (size_t i = 0; i < m_page.persons.size(); ++i) {
        const TelvarArchive &p = m_page.persons[i];
        // If an id occurs twice in the answer, the later person takes the entry.
        m_indexOf.insert(p.get_id(), int(i));
        rows << makeRow(p, number++, paths, libraryPath, guardian, now);
    }
    // Comes last because views ask for data as soon as the rows change, and the card roles then
    // need m_page and m_indexOf in their new state.
    setRows(rows);
}

void PersonListModel::clearPage(int pageSize)
{
    Page empty;
    empty.pageSize = pageSize;
    // The null library path is never called here, since the page has no persons.
    setPage(std::move(empty), false, LibraryPath());
}

void PersonListModel::setTypeNames(const QHash<int, QString> &names)
{
    m_typeNames = names;
    for (int row = 0; row < rowCount(); ++row) {
        // Goes through the row's key, because after sorting the row number is no index into
        // m_page.persons.
        const TelvarArchive *p = personById(keyOfRow(row).toInt());
        if (!p)
            continue;
        ZNTableData cell = this->cell(row, ColumnType);
        const QString text = typeName(p->get_archive_type_code());
        // Rows whose name stays the same are skipped, so views hear only of real changes.
        if (cell.text == text)
            continue;
        cell.text = text;
        setCell(row, ColumnType, cell);
    }
}

bool PersonListModel::setPicture(int personId, const QString &picture)
{
    if (indexOfPerson(personId) < 0 || m_pictures.contains(personId))
        return false;
    // Stored before dataChanged is emitted, because views read PictureRole back in answer to it.
    m_pictures.insert(personId, picture);
    const int row = rowOfKey(QString::number(personId));
    if (row >= 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1), {PictureRole, PictureStateRole});
    return true;
}

int PersonListModel::indexOfPerson(int id) const
{
    return m_indexOf.value(id, -1);
}

const TelvarArchive *PersonListModel::personById(int id) const
{
    const int i = indexOfPerson(id);
    // Points into m_page.persons, so replacing the page leaves an older pointer dangling.
    return i < 0 ? nullptr : &m_page.persons[size_t(i)];
}

std::vector<std::string> PersonListModel::facesOf(int id) const
{
    const auto it = m_page.faces.find(id);
    return it == m_page.faces.end() ? std::vector<std::string>() : it->second;
}

TelvarArchiveAccessInfo PersonListModel::accessOf(int id) const
{
    const auto it = m_page.access.find(id);
    return it == m_page.access.end() ? TelvarArchiveAccessInfo() : it->second;
}

QVariant PersonListModel::data(const QModelIndex &index, int role) const
{
    // The card roles are recognised as one unbroken span of numbers; a new one must stand between
    // PersonIdRole and PictureStateRole, or the base class gets it.
    if (role < PersonIdRole || role > PictureStateRole)
        return ZNTableModel::data(index, role);
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int id = keyOfRow(index.row()).toInt();
    const TelvarArchive *p = personById(id);
    if (!p)
        return QVariant();
    switch (role) {
    case PersonIdRole: return id;
    case NameRole: return QString::fromStdString(p->get_name());
    case FacePathRole: {
        const auto it = m_page.faces.find(id);
        return it == m_page.faces.end() || it->second.empty() ? QString() : QString::fromStdString(it->second.front());
    }
    case PictureRole: return m_pictures.value(id);
    case PictureStateRole: {
        // Asked before the faces: a person without a face path who was given a placeholder picture
        // counts as PictureArrived, not NoFace.
        if (m_pictures.contains(id))
            return PictureArrived;
        const auto it = m_page.faces.find(id);
        return it == m_page.faces.end() || it->second.empty() ? NoFace : PictureWaiting;
    }
    default: return QVariant();
    }
}
