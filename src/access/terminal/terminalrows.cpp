#include "access/terminal/terminalrows.h"

#include "access/accesscells.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntablemodel.h"
#include "dm/accessterminalrecords.h"
#include "dm/aiimportrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/alarmmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace terminalrows {

namespace {

using accesscell::cell;
using accesscell::keyCell;

const TelvarArchiveCompareInfo &firstArchive(const TelvarCompareNotifyMessage &event)
{
    static const TelvarArchiveCompareInfo none;
    return event.get_list_archive().empty() ? none : event.get_list_archive().front();
}

// "yyyy-MM-dd hh:mm:ss" read digit by digit: as written, without the time
// zone lookup a QDateTime makes and the general parser a format string
// takes, for every cell of a big workbook.
bool wallClockOf(const QString &text, QDate *date, QTime *time)
{
    static const char shape[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != int(sizeof(shape)) - 1)
        return false;
    int fields[6] = {};
    int field = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (shape[i] == 'd') {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            fields[field] = fields[field] * 10 + (c.unicode() - '0');
        } else if (c != QLatin1Char(shape[i])) {
            return false;
        } else {
            ++field;
        }
    }
    *date = QDate(fields[0], fields[1], fields[2]);
    *time = QTime(fields[3], fields[4], fields[5]);
    return date->isValid() && time->isValid();
}

} // namespace

QString trKey(const char *key)
{
    return AppLanguageTr::translate(key);
}

QString wireTimeFormat()
{
    return QStringLiteral("yyyy-MM-dd hh:mm:ss");
}

QString punchTypeKey(int code)
{
    switch (code) {
    case punchtype::All: return QStringLiteral("TK_ALL");
    case punchtype::FingerprintSuccess: return QStringLiteral("TK_FingerprintSuccess");
    case punchtype::FingerprintFailure: return QStringLiteral("TK_FingerprintFailure");
    case punchtype::FaceSuccess: return QStringLiteral("TK_FaceSuccessfully");
    case punchtype::FaceFailure: return QStringLiteral("TK_FaceFailure");
    default: return QString();
    }
}

QString punchTypeText(int code)
{
    const QString key = punchTypeKey(code);
    return key.isEmpty() ? QString() : AppLanguageTr::translate(key);
}

void retranslatePunchType(ZNTableModel *model, int row, int column, int code)
{
    ZNTableData data = model->cell(row, column);
    data.text = punchTypeText(code);
    model->setCell(row, column, data);
}

QString rowKey(const QString &card)
{
    return QLatin1Char('#') + card;
}

QString cardOfKey(const QString &key)
{
    const int hash = key.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : key.mid(hash + 1);
}

QVector<ZNTableColumn> personColumns()
{
    return {{trKey("TK_Id"), 0.1, ZNCompareNumber},      {trKey("TK_Name"), 0.25, ZNCompareText},
            {trKey("TK_CardNumber"), 0.25, ZNCompareText}, {trKey("TK_WorkNumber"), 0.25, ZNCompareText},
            {trKey("TK_ValidTime"), 0.25, ZNCompareValidity}, {trKey("TK_Operation"), 0.1, ZNCompareText}};
}

QVector<ZNTableRow> personRows(const std::vector<ST_MSGNvrPersonIndex> &persons)
{
    QVector<ZNTableRow> rows;
    rows.reserve(int(persons.size()));
    for (size_t i = 0; i < persons.size(); ++i) {
        const ST_MSGNvrPersonIndex &p = persons[i];
        const QString card = QString::fromStdString(p.get_card_no());
        rows.push_back({keyCell(QString::number(i), rowKey(card)), cell(QString::fromStdString(p.get_person_name())),
                        cell(card), cell(QString::number(p.get_work_no())),
                        cell(QString::fromStdString(p.get_valid_begin()) + QLatin1Char('-')
                             + QString::fromStdString(p.get_valid_end()))});
    }
    return rows;
}

QVector<ZNTableColumn> punchColumns()
{
    return {{trKey("TK_Id"), 0.1, ZNCompareNumber}, {trKey("TK_CardNumber"), 0.2, ZNCompareText},
            {trKey("TK_PunchTime"), 0.4, ZNCompareText}, {trKey("TK_PunchType"), 0.2, ZNCompareText},
            {trKey("TK_Operation"), 0.1, ZNCompareText}};
}

QVector<ZNTableRow> punchRows(const std::vector<ST_MSGHistoryAlarmInfo> &punches)
{
    QVector<ZNTableRow> rows;
    rows.reserve(int(punches.size()));
    for (size_t i = 0; i < punches.size(); ++i) {
        const ST_MSGHistoryAlarmInfo &p = punches[i];
        // The key names the row's place on the page as well, so that a
        // click shows that row's record even when cards repeat.
        rows.push_back({keyCell(QString::number(i), QString::number(i) + rowKey(QString::fromStdString(p.get_card_no()))),
                        cell(QString::fromStdString(p.get_card_no())),
                        cell(QString::fromStdString(p.get_punch_time())), cell(punchTypeText(p.get_punch_type()))});
    }
    return rows;
}

QVector<ZNTableColumn> eventColumns()
{
    return {{trKey("TK_Id"), 0.1, ZNCompareNumber},       {trKey("TK_Name"), 0.2, ZNCompareText},
            {trKey("TK_CardNumber"), 0.2, ZNCompareText},  {trKey("TK_PunchTime"), 0.2, ZNCompareText},
            {trKey("TK_Device"), 0.2, ZNCompareText},      {trKey("TK_PunchType"), 0.2, ZNCompareText},
            {trKey("TK_Operation"), 0.1, ZNCompareText}};
}

QString eventKey(const TelvarCompareNotifyMessage &event)
{
    return QString::fromStdString(firstArchive(event).get_archive().get_certificate_no()) + QLatin1Char('#')
           + QString::fromStdString(event.get_snap_target().get_snap_time());
}

ZNTableRow eventRow(int counter, const TelvarCompareNotifyMessage &event)
{
    const TelvarArchive &archive = firstArchive(event).get_archive();
    const TelvarSnapTargetSource &source = event.get_snap_target();
    return {keyCell(QString::number(counter), eventKey(event)), cell(QString::fromStdString(archive.get_name())),
            cell(QString::fromStdString(archive.get_certificate_no())),
            cell(QString::fromStdString(source.get_snap_time())), cell(QString::fromStdString(source.get_extra_text())),
            cell(punchTypeText(source.get_attr6()))};
}

bool workNumberOf(const QString &text, int *number)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *number = 0;
        return true;
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}\\z"));
    if (!digits.match(t).hasMatch())
        return false;
    const int value = t.toInt();
    if (value > 65535)
        return false;
    *number = value;
    return true;
}

bool isCard(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}\\z"));
    return digits.match(text).hasMatch();
}

bool validityOf(const QString &text, const QString &format, QString *begin, QString *end)
{
    const int tilde = text.indexOf(QLatin1Char('~'));
    if (tilde < 0 || text.indexOf(QLatin1Char('~'), tilde + 1) >= 0)
        return false;
    const QString from = text.left(tilde).trimmed();
    const QString to = text.mid(tilde + 1).trimmed();
    // Both ends are the terminal's wall clock, so they compare as they stand.
    if (format == wireTimeFormat()) {
        // Read digit by digit: a big workbook has a validity on every row.
        QDate fromDate, toDate;
        QTime fromTime, toTime;
        if (!wallClockOf(from, &fromDate, &fromTime) || !wallClockOf(to, &toDate, &toTime))
            return false;
        if (toDate < fromDate || (toDate == fromDate && toTime < fromTime))
            return false;
        *begin = from;
        *end = to;
        return true;
    }
    const QDateTime fromTime = QDateTime::fromString(from, format);
    const QDateTime toTime = QDateTime::fromString(to, format);
    if (!fromTime.isValid() || !toTime.isValid() || toTime < fromTime)
        return false;
    *begin = fromTime.toString(wireTimeFormat());
    *end = toTime.toString(wireTimeFormat());
    return true;
}

int terminalOfNode(const NODE &node)
{
    if (!node.object)
        return -1;
    if (node.type == NodeTypeChannel || node.type == NodeTypeCamera) {
        const auto *channel = static_cast<const TelvarChannel *>(node.object);
        return channel->get_device_id() > 0 ? channel->get_device_id() : -1;
    }
    if (node.type == NodeTypeDevice || node.type == NodeTypeRecorder) {
        const auto *device = static_cast<const TelvarDevice *>(node.object);
        return DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::AccessTerminal) ? device->get_id() : -1;
    }
    return -1;
}

QString localPicture(const QString &remote)
{
    if (remote.isEmpty())
        return {};
    const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(remote);
    if (local.isEmpty())
        return {};
    const QString folder = QFileInfo(local).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return {};
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return local;
}

QStringList templateHeader()
{
    return {trKey("TK_Name"), trKey("TK_CardNumber"), trKey("TK_WorkNumber"),
            trKey("TK_ValidTime") + QLatin1Char('(') + trKey("TK_FormatTime") + QLatin1Char(':')
                    + QStringLiteral("2000-01-01 00:00:00~2037-01-01 23:59:59") + QLatin1Char(')'),
            trKey("TK_picPath")};
}

} // namespace terminalrows
