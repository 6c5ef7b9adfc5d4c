#include "plate/lib/platelibrules.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "common/archivegroupprivilege.h"
#include "dm/airecords.h"

#include <limits>

namespace PlateLibRules {

namespace {

qint64 secondsOf(const std::string &text)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(text), QLatin1String(kTimeFormat));
    return t.isValid() ? t.toSecsSinceEpoch() : std::numeric_limits<qint64>::max();
}

const TelvarArchiveGroup *find(int id, const std::vector<TelvarArchiveGroup> &libraries)
{
    for (const TelvarArchiveGroup &g : libraries)
        if (g.get_id() == id)
            return &g;
    return nullptr;
}

} // namespace

Validity validity(const std::string &begin, const std::string &end, const QDateTime &now)
{
    if (begin == kPermanent && end == kPermanent)
        return Validity::Permanent;
    const qint64 at = now.toSecsSinceEpoch();
    if (at < secondsOf(begin))
        return Validity::NotYetValid;
    if (at > secondsOf(end))
        return Validity::Expired;
    return Validity::Valid;
}

QString displayTime(const std::string &text)
{
    const QString raw = QString::fromStdString(text);
    const QDateTime t = QDateTime::fromString(raw, QLatin1String(kTimeFormat));
    if (!t.isValid())
        return raw;
    return t.toString(DateTimeFormat::chosen(QLatin1String(kTimeFormat)));
}

QString validityText(const std::string &begin, const std::string &end, const QDateTime &now)
{
    switch (validity(begin, end, now)) {
    case Validity::Permanent:
        return AppLanguageTr::translate("TK_PermanentValidity");
    case Validity::Expired:
        return AppLanguageTr::translate("TK_HaveExpired");
    case Validity::NotYetValid:
        return AppLanguageTr::translate("TK_NotYetValid");
    case Validity::Valid:
        break;
    }
    return displayTime(begin) + QLatin1Char('~') + displayTime(end);
}

Buttons buttonsOf(int privilege)
{
    Buttons b;
    bool temp = false;
    parseArchiveGroupPrivilege(privilege, b.add, b.remove, b.edit, temp);
    return b;
}

PageAsk pageAsk(int pageNum, int pageSize)
{
    PageAsk ask;
    ask.page = pageNum < 1 ? 1 : pageNum;
    ask.size = pageNum < 1 || pageSize < 10 ? 50 : pageSize;
    return ask;
}

int rowNumber(int page, int size, int row)
{
    return size * (page - 1) + 1 + row;
}

Range cameraRange(int page, int size)
{
    const int p = page < 1 ? 1 : page;
    const int s = size < 1 ? 10 : size;
    return {(p - 1) * s, p * s - 1};
}

int pageCount(int total, int size)
{
    if (size < 1 || total <= 0)
        return 1;
    return (total + size - 1) / size;
}

QString parentKey(const QString &key)
{
    return key.size() > 3 ? key.left(key.size() - 3) : QString();
}

bool isRootLib(int id, const std::vector<TelvarArchiveGroup> &libraries)
{
    const TelvarArchiveGroup *g = find(id, libraries);
    return g && g->get_parent_id() == g->get_id();
}

bool isLeafLib(int id, const std::vector<TelvarArchiveGroup> &libraries)
{
    for (const TelvarArchiveGroup &g : libraries)
        if (g.get_parent_id() == id && g.get_id() != id)
            return false;
    return true;
}

int parentIdOf(int id, const std::vector<TelvarArchiveGroup> &libraries)
{
    const TelvarArchiveGroup *g = find(id, libraries);
    return g ? g->get_parent_id() : -1;
}

QString codeOf(int id, const std::vector<TelvarArchiveGroup> &libraries)
{
    const TelvarArchiveGroup *g = find(id, libraries);
    return g ? QString::fromStdString(g->get_code()) : QString();
}

QStringList chipTexts(const Filter &filter)
{
    QStringList chips;
    if (!filter.licensePlate.isEmpty())
        chips << QLatin1Char(' ') + AppLanguageTr::translate("TK_LicensePlate") + QLatin1Char(':') + filter.licensePlate;
    if (!filter.remark.isEmpty())
        chips << QLatin1Char(' ') + AppLanguageTr::translate("TK_Remark") + QLatin1Char(':') + filter.remark;
    return chips;
}

int chipField(const QString &chipText)
{
    const QString name = chipText.section(QLatin1Char(':'), 0, 0);
    if (name.contains(AppLanguageTr::translate("TK_LicensePlate")))
        return 0;
    if (name.contains(AppLanguageTr::translate("TK_Remark")))
        return 1;
    return -1;
}

bool checkPlateNumber(const QString &typed, QString *problemKey)
{
    const QString plate = typed.trimmed();
    QString problem;
    if (plate.isEmpty())
        problem = QStringLiteral("TK_LicensePlateNoEmpty");
    else if (plate.size() > 20)
        problem = QStringLiteral("TK_LicensePlateTooLong");
    else
        for (const QChar c : plate)
            if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QChar(0x00B7))
                problem = QStringLiteral("TK_LicensePlateInvalid");
    if (problemKey)
        *problemKey = problem;
    return problem.isEmpty();
}

bool checkDialogText(const QString &text, bool required, int maxLength, QString &errorText)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (!required)
            return true;
        errorText += AppLanguageTr::translate("TK_LicensePlateLibNoEmpty");
        return false;
    }
    QString message;
    const bool refused = APPTextValidator::isStringWithSpecialChar(trimmed, message)
                         || !APPTextValidator::isStringLengthValid(trimmed, message, 1, maxLength);
    if (refused)
        errorText += message;
    return !refused;
}

} // namespace PlateLibRules
