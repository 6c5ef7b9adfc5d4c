#include "backup/backuptaskrows.h"

#include "clientlib/core/datetimeformat.h"

#include <QtCore/QDateTime>

namespace {

QString shownTime(const QString &text)
{
    const QString standard = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime time = QDateTime::fromString(text, standard);
    if (!time.isValid())
        return text;
    return time.toString(DateTimeFormat::chosen(standard));
}

} // namespace

ZNTableRow backupTaskRow(const BackupTaskInfo &task, int number)
{
    ZNTableData key;
    key.isKey = true;
    key.text = QString::number(number);
    key.key = task.uuid;
    ZNTableData name, begin, end;
    name.text = task.channelName;
    begin.text = shownTime(task.startTime);
    end.text = shownTime(task.endTime);
    return {key, name, begin, end};
}
