/*
 * Stateless conversions between the texts a server stores and what the forms show: log levels,
 * running times, tenths, tooltips, backup paths and numbers. Unusable input mostly comes back as
 * an empty string, -1 or 0, which callers have to check for.
 */
#include "server/serverrules.h"

#include "clientlib/i18n/applanguagetr.h"
#include "util/safepath.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace ServerRules {

QString logLevelOf(const QString &value)
{
    // Takes the first entry's level: "a:3,b:7" gives "3". Without a comma, mid gets -1 and returns
    // the rest.
    const int colon = value.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QString();
    const int comma = value.indexOf(QLatin1Char(','), colon);
    return value.mid(colon + 1, comma < 0 ? -1 : comma - colon - 1);
}

int logLevelIndex(const QString &level)
{
    if (level == QLatin1String("3"))
        return 0;
    if (level == QLatin1String("7"))
        return 1;
    if (level == QLatin1String("4"))
        return 2;
    return -1;
}

int logLevelDigit(int index)
{
    // Inverse of logLevelIndex; the two mappings must change together.
    switch (index) {
    case 0: return 3;
    case 1: return 7;
    case 2: return 4;
    default: return -1;
    }
}

QString buildLogLevelValue(const QString &stored, int digit)
{
    if (stored.isEmpty())
        return QString::number(digit);
    QStringList parts = stored.split(QLatin1Char(','));
    for (QString &part : parts) {
        // Every entry gets the same digit and keeps its prefix: "a:3,b:7" with 4 becomes
        // "a:4,b:4". Entries without a colon stay as they are.
        const int colon = part.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0)
            part = part.left(colon + 1) + QString::number(digit);
    }
    return parts.join(QLatin1Char(','));
}

QString formatRunTime(int seconds)
{
    // Hours do not roll over into days: 90061 seconds show as 25 hours, 1 minute, 1 second.
    return QStringLiteral("%1%2 %3%4 %5%6")
            .arg(seconds / 3600)
            .arg(AppLanguageTr::translate("TK_Hour"))
            .arg((seconds % 3600) / 60)
            .arg(AppLanguageTr::translate("TK_Minute"))
            .arg(seconds % 60)
            .arg(AppLanguageTr::translate("TK_Second"));
}

int tenthsFromText(const QString &text)
{
    const float value = text.toFloat();
    // Single precision on purpose: 0.7f / 0.1f is 7.0 exactly, where doubles
    // would give 6.999... and truncate to 6.
    return int(value / 0.1f);
}

QString textFromTenths(int tenths)
{
    return QString::number(tenths * 0.1, 'f', 1);
}

QString wrapTips(const QString &text)
{
    QString result;
    if (!text.contains(QLatin1Char(' '))) {
        result = text;
        // Each newline already inserted shifts the text by one, hence steps of 21: 45 characters
        // break at positions 20 and 41.
        for (int i = 0; i < text.size() / 20; ++i)
            result.insert(i * 21 + 20, QLatin1Char('\n'));
        return result;
    }
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        line += word;
        // Checked after the word is added, so a line can exceed 30 characters but no word is
        // split.
        if (line.size() > 30) {
            result += line + QLatin1Char('\n');
            line.clear();
        }
        line += QLatin1Char(' ');
    }
    return result + line;
}

QString localBackupPath(const QString &folder, const QString &serverPath)
{
    // Splitting at both separators drops the server's directories under either path style; a path
    // ending in a separator leaves an empty name and is refused below.
    const QString name = serverPath.split(QRegularExpression(QStringLiteral("[/\\\\]"))).last();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return SafePath::resolve(QDir::cleanPath(QDir::fromNativeSeparators(folder)), name);
}

int toInt(const QString &text, bool *ok)
{
    // An empty field counts as a valid 0, unlike text that does not parse, which sets ok to false.
    if (text.isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    return text.toInt(ok, 10);
}

} // namespace ServerRules
