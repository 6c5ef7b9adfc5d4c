/*
 * Turns the server's texts for one snapshot into a picture file under the operator's folder.
 * relativePath builds the tree and name from cleaned parts, claimPath resolves it and reserves a
 * free name, and makeFolderFor then creates its folders. The claimed set belongs to the caller and
 * has to last for the whole export.
 */
#include "thermal/models/thermalsnapexport.h"

#include "util/atomicfile.h"
#include "util/safepath.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>

namespace thermalsnapexport {

QString plainPart(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const bool bad = c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\')
                         || c == QLatin1Char(':') || c == QLatin1Char('*') || c == QLatin1Char('?')
                         || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>')
                         || c == QLatin1Char('|');
        out += bad ? QLatin1Char('_') : c;
    }
    // Checked after the replacement, on the whole part: "a..b" stays as it is, and an empty text
    // stays empty so that relativePath can drop its folder.
    if (out == QLatin1String(".") || out == QLatin1String(".."))
        return QStringLiteral("_");
    return out;
}

QString relativePath(const QString &channelName, const QString &snapTime, const QString &thermalPicture)
{
    // "2024-05-01 10:20:30" gives the date "2024-05-01" and the time "2024-05-01-10-20-30".
    // Without a blank there is no date, hence no date folder.
    const QStringList timeParts = snapTime.split(QLatin1Char(' '));
    const QString date = timeParts.size() > 1 ? timeParts.front() : QString();
    QString time = snapTime;
    time.replace(QLatin1Char(' '), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
    // The thermal picture's own name, not the folders of its server path.
    const QString name = thermalPicture.section(QLatin1Char('/'), -1);
    // "x/7-Area2-15.jpg" gives the area "Area2" and the index "15"; a name without "-" gives an
    // empty index.
    const QStringList parts = name.split(QLatin1Char('-'));
    QString area;
    for (const QString &p : parts) {
        if (p.contains(QLatin1String("Area"))) {
            area = p;
            break;
        }
    }
    const QString index = parts.size() > 1 ? parts.back().section(QLatin1Char('.'), 0, 0) : QString();
    const QString channel = plainPart(channelName);
    QStringList path;
    for (const QString &folder : {channel, plainPart(date), plainPart(area)})
        if (!folder.isEmpty())
            path << folder;
    path << channel + QLatin1Char('-') + plainPart(time) + QLatin1Char('-') + plainPart(index)
                    + QLatin1String(".jpg");
    return path.join(QLatin1Char('/'));
}

QString claimPath(const QString &folder, const QString &relative, QSet<QString> *claimed)
{
    const QString first = SafePath::resolve(folder, relative);
    if (first.isEmpty())
        return QString();
    QString path = first;
    // Cuts the four characters of ".jpg", which relativePath puts at the end.
    const QString stem = first.left(first.size() - 4);
    for (int n = 2; claimed->contains(path); ++n)
        path = stem + QStringLiteral("-%1.jpg").arg(n);
    claimed->insert(path);
    return path;
}

bool makeFolderFor(const QString &folder, const QString &file)
{
    const QString dir = file.section(QLatin1Char('/'), 0, -2);
    if (!OwnerOnly::makeMissingDirs(dir))
        return false;
    // A link inside the chosen folder must not lead the picture elsewhere.
    const QString base = QDir(folder).canonicalPath();
    // canonicalPath is empty for a folder that does not exist, so the folders are made first. The
    // added "/" keeps "/out2" from passing as inside "/out".
    const QString real = QDir(dir).canonicalPath();
    return !base.isEmpty() && (real == base || real.startsWith(base + QLatin1Char('/')));
}

} // namespace thermalsnapexport
