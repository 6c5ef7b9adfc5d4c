#include "ai/templib/strangerrows.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"

namespace strangerrows {

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

bool faceOf(const TempGroupInfo &s, std::string *server, std::string *path)
{
    const auto first = s.get_pictures().begin();
    if (first == s.get_pictures().end() || first->second.empty())
        return false;
    *server = first->first;
    *path = first->second.front();
    return !path->empty();
}

ZNTableRow tableRow(const TempGroupInfo &s, int number)
{
    ZNTableRow row;
    ZNTableData id;
    id.isKey = true;
    id.key = QString::number(s.get_id());
    id.text = QString::number(number);
    std::string server;
    std::string path;
    id.operators = faceOf(s, &server, &path) ? -1 : 0;
    row << id;
    ZNTableData name;
    name.text = QString::fromStdString(s.get_name());
    row << name;
    QStringList channels;
    for (const std::string &uid : s.get_channel_uids()) {
        const TelvarChannel *c = SessionDevices::getChannelByUid(QString::fromStdString(uid));
        channels << (c ? QString::fromStdString(c->get_channel_name()) : QString::fromStdString(uid));
    }
    ZNTableData devices;
    devices.text = channels.join(QLatin1Char(','));
    row << devices;
    ZNTableData occurs;
    occurs.text = QString::number(s.get_occurs());
    row << occurs;
    ZNTableData last;
    last.text = QString::fromStdString(s.get_last_occur_time());
    row << last;
    // The operation column: the row's enrol button.
    row << ZNTableData();
    return row;
}

QString occursLabel()
{
    return tk("TK_Occurs") + QStringLiteral("(%1)").arg(tk("TK_MoreThan"));
}

QStringList chipTexts(const TempLibFilterParam &param)
{
    QStringList texts;
    if (param.deviceText != tk("TK_SelectAll") && param.deviceText != tk("TK_UNSelectAll"))
        texts << QLatin1Char(' ') + tk("TK_DevName") + QLatin1Char(':') + tk("TK_HaveSelected");
    if (param.deviceText == tk("TK_UNSelectAll"))
        texts << QLatin1Char(' ') + tk("TK_DevName") + QLatin1Char(':') + tk("TK_UNSelectAll");
    if (param.occurs != 0)
        texts << QLatin1Char(' ') + occursLabel() + QLatin1Char(':') + QString::number(param.occurs);
    if (!param.startTime.isEmpty())
        texts << QLatin1Char(' ') + tk("TK_SnapTime") + QLatin1Char(':') + param.startTime + QLatin1Char('~')
                         + param.endTime;
    return texts;
}

} // namespace strangerrows
