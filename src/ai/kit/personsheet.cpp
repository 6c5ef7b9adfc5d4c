#include "ai/kit/personsheet.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>

#include <cmath>
#include <memory>

namespace PersonSheet {

QString cellText(const ExcelRow &row, int cell)
{
    if (cell < 0 || cell >= row.size())
        return QString();
    const QVariant &v = row.at(cell);
    if (v.userType() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            return QString::number(qlonglong(d));
    }
    return v.toString().trimmed();
}

int cellInt(const ExcelRow &row, int cell)
{
    if (cell < 0 || cell >= row.size())
        return 0;
    bool ok = false;
    const QVariant &v = row.at(cell);
    if (v.userType() == QMetaType::LongLong || v.userType() == QMetaType::Int) {
        const qlonglong n = v.toLongLong();
        return n >= INT_MIN && n <= INT_MAX ? int(n) : 0;
    }
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString cellBirthday(const ExcelRow &row, int cell)
{
    if (cell < 0 || cell >= row.size())
        return QString();
    const QVariant &v = row.at(cell);
    QDateTime dt;
    if (v.userType() == QMetaType::QDate)
        dt = QDateTime(v.toDate(), QTime(0, 0));
    else if (v.userType() == QMetaType::QDateTime)
        dt = v.toDateTime();
    else if (v.userType() == QMetaType::QString)
        dt = v.toDateTime();
    return dt.isValid() ? dt.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QStringList listPictureFiles(const QString &folder, const QStringList &patterns)
{
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name);
    QStringList out;
    for (const QFileInfo &info : dir.entryInfoList()) {
        // Name filters of QDir are case-insensitive on their own only on
        // some systems: check the suffix again without case.
        bool matches = false;
        for (const QString &p : patterns)
            matches = matches || info.fileName().endsWith(p.mid(1), Qt::CaseInsensitive);
        if (matches)
            out << info.fileName();
    }
    return out;
}

QStringList pictureEntries(const QString &cell, const QString &sheetFolder, bool recorder)
{
    QStringList entries;
    const bool list = cell.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)
                      || (!recorder && cell.endsWith(QLatin1String(".png"), Qt::CaseInsensitive));
    if (list) {
        entries = cell.split(QLatin1Char(';'));
    } else if (!cell.isEmpty()) {
        const QStringList patterns = recorder ? QStringList{QStringLiteral("*.jpg")}
                                              : QStringList{QStringLiteral("*.jpg"), QStringLiteral("*.png")};
        QDir dir(sheetFolder);
        dir.setNameFilters(QStringList{QStringLiteral("*")});
        for (const QString &file : listPictureFiles(dir.filePath(cell), patterns))
            entries << cell + QLatin1Char('/') + file;
    }
    entries.removeAll(QString());
    return entries.mid(0, kMaxPictures);
}

QPair<QString, QString> validity(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    const QStringList parts = t.trimmed().split(QLatin1Char('~'));
    if (parts.size() >= 2)
        return {parts.at(0), parts.at(1)};
    return {};
}

QList<TypeHeaderEntry> typeHeaderEntries(const QString &header)
{
    QList<TypeHeaderEntry> out;
    const int open = header.indexOf(QLatin1Char('('));
    const int close = header.indexOf(QLatin1Char(')'));
    if (open < 0 || close < 0 || close <= open)
        return out;
    for (const QString &entry : header.mid(open + 1, close - open - 1).split(QLatin1Char(' '))) {
        const int dot = entry.indexOf(QLatin1Char('.'));
        TypeHeaderEntry e;
        e.code = dot < 0 ? 0 : entry.left(dot).toInt();
        e.name = dot < 0 ? QString() : entry.mid(dot + 1);
        out << e;
    }
    return out;
}

namespace {

// The file under the first lookup that names a regular file.
QString findPicture(const QString &folder, const QString &entry)
{
    for (const QString &candidate : QStringList{folder + QLatin1Char('/') + entry, entry}) {
        const QFileInfo info(candidate);
        if (!entry.isEmpty() && info.exists() && info.isFile() && !info.isSymLink())
            return candidate;
    }
    return QString();
}

const char *formatOfContent(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "JPG";
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    return nullptr;
}

} // namespace

PictureCheck loadPicture(const QString &folder, const QString &entry, QString *found, QImage *image)
{
    const QString path = findPicture(folder, entry);
    if (found)
        *found = path;
    if (path.isEmpty())
        return PictureCheck::PathInvalid;
    QFile file(path);
    if (file.size() > kMaxPictureBytes)
        return PictureCheck::TooBig;
    if (!file.open(QIODevice::ReadOnly))
        return PictureCheck::PathInvalid;
    // Read one byte more than allowed: a file that grew meanwhile is still too big.
    const QByteArray bytes = file.read(kMaxPictureBytes + 1);
    if (bytes.size() > kMaxPictureBytes)
        return PictureCheck::TooBig;
    const char *format = formatOfContent(bytes);
    if (!format)
        return PictureCheck::LoadFail;
    QImage decoded;
    if (!ImageFile::tryRead(bytes, decoded, ImageFile::kMaxFacePixels, format))
        return PictureCheck::LoadFail;
    if (image)
        *image = decoded;
    return PictureCheck::Ok;
}

const char *pictureCheckKey(PictureCheck check)
{
    switch (check) {
    case PictureCheck::Ok: return "";
    case PictureCheck::PathInvalid: return "TK_PicPathInvalid";
    case PictureCheck::TooBig: return "TK_PicTooBig";
    case PictureCheck::LoadFail: return "TK_PicLoadFail";
    }
    return "";
}

QString resultText(bool ok, const QString &reason)
{
    if (ok)
        return AppLanguageTr::translate("TK_Success");
    return AppLanguageTr::translate("TK_Fail") + QLatin1Char('(') + reason + QLatin1Char(')');
}

QString validityText(const std::string &begin, const std::string &end)
{
    if (begin.empty() && end.empty())
        return QString();
    return QString::fromStdString(begin) + QLatin1Char('~') + QString::fromStdString(end);
}

QString joinReasons(const QStringList &keys)
{
    QString out;
    for (int i = 0; i < keys.size(); ++i) {
        if (i > 0)
            out += AppLanguageTr::translate("/");
        out += AppLanguageTr::translate(keys.at(i).toUtf8().constData());
    }
    return out.trimmed();
}

QString pictureBaseName(const QString &fileName)
{
    const int last = fileName.lastIndexOf(QLatin1Char('.'));
    if (last < 0)
        return fileName;
    const QString suffix = fileName.mid(last); // with its dot
    return fileName.left(fileName.indexOf(suffix));
}

PictureName parsePictureName(const QString &fileName)
{
    static const QRegularExpression birthdayPattern(
            QStringLiteral("^((?:19|20)\\d\\d)-(0[1-9]|1[012])-(0[1-9]|[12][0-9]|3[01])$"));
    static const QRegularExpression numberPattern(QStringLiteral("^[A-Za-z0-9]+$"));
    PictureName p;
    const QStringList fields = pictureBaseName(fileName).split(QLatin1Char('#'));
    p.name = fields.value(0);
    if (fields.size() > 1) {
        bool ok = false;
        p.gender = fields.at(1).toInt(&ok);
        if (!ok || (p.gender != 1 && p.gender != 2))
            p.errorKey = QStringLiteral("TK_PersonGenderError");
    }
    if (fields.size() > 2) {
        const QDate d = QDate::fromString(fields.at(2), QStringLiteral("yyyy-MM-dd"));
        p.birthday = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
        if (!birthdayPattern.match(p.birthday).hasMatch())
            p.errorKey = QStringLiteral("TK_BirthdayFormatError");
    }
    if (fields.size() > 3) {
        p.number = fields.at(3);
        if (!numberPattern.match(p.number).hasMatch())
            p.errorKey = QStringLiteral("TK_PersonNoFormatError");
    }
    if (fields.size() > 4) {
        p.hasLibrary = true;
        p.library = fields.at(4);
    }
    if (fields.size() > 5) {
        p.hasType = true;
        p.typeName = fields.at(5);
    }
    if (fields.size() > 7) {
        const QPair<QString, QString> v = validity(fields.at(7));
        p.validBegin = v.first;
        p.validEnd = v.second;
    }
    return p;
}

QString resultFolder()
{
    static QMutex lock;
    static std::unique_ptr<QTemporaryDir> dir;
    QMutexLocker locker(&lock);
    if (!dir || !dir->isValid()) {
        // QTemporaryDir makes the folder with mode 0700 under an unpredictable name.
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kelvane-import-XXXXXX"));
        if (!dir->isValid())
            return QString();
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return dir->path();
}

QString resultPath(const QString &source)
{
    const QString folder = resultFolder();
    if (folder.isEmpty())
        return QString();
    return QStringLiteral("%1/%2_result_%3.xlsx")
            .arg(folder, QFileInfo(source).baseName(), QTime::currentTime().toString(QStringLiteral("hhmmss")));
}

QList<QVariant> platformResultHeader(bool guardian)
{
    QList<QVariant> h;
    for (const char *key : {"TK_Name", "TK_Gender(1.male  2.female)", "TK_Birthday(2010-01-01)", "TK_Number",
                            "TK_TypeCode", "TK_FaceLib", "TK_picPath", "TK_ValidTime"})
        h << AppLanguageTr::translate(key);
    h << AppLanguageTr::translate(guardian ? "TK_GuardianAccount" : "TK_remark");
    h << AppLanguageTr::translate("TK_AccessCard") << AppLanguageTr::translate("TK_Password");
    return h;
}

QList<QVariant> recorderResultHeader()
{
    QList<QVariant> h = platformResultHeader(false).mid(0, 8);
    h << AppLanguageTr::translate("TK_remark");
    return h;
}

QSize scaledBox(const QSize &size)
{
    const int shorter = qMin(size.width(), size.height());
    const float factor = float(double(kTargetSide) / double(qMax(shorter, kTargetSide)));
    return QSize(int(float(size.width()) * factor), int(float(size.height()) * factor));
}

namespace {

QByteArray readWhole(const QString &path, qint64 limit)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > limit)
        return QByteArray();
    return f.readAll();
}

} // namespace

bool shrinkInPlace(const QString &path, bool onlyLarge, QString *why)
{
    auto fail = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isSymLink())
        return fail(QStringLiteral("not a regular file"));
    // Pictures of a face folder are small; anything huge is not read at all.
    constexpr qint64 kMaxSource = 64ll * 1024 * 1024;
    const QByteArray original = readWhole(path, kMaxSource);
    if (original.isEmpty())
        return fail(QStringLiteral("unreadable"));
    QImage image;
    if (!ImageFile::tryRead(original, image))
        return fail(QStringLiteral("not a picture"));
    if (onlyLarge && qMax(image.width(), image.height()) < kTargetSide)
        return true;
    const QImage scaled = image.scaled(scaledBox(image.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return fail(QStringLiteral("scaling failed"));
    const QString backupDir = info.absolutePath() + QStringLiteral("/backup/");
    if (!QDir().mkpath(backupDir))
        return fail(QStringLiteral("no backup folder"));
    const QString backup = backupDir + info.fileName();
    if (!QFile::exists(backup) && !QFile::copy(path, backup))
        return fail(QStringLiteral("backup copy failed"));
    // The copy kept in backup/ must be this very picture: an older copy of
    // other content, or a partial one, would lose the original for good.
    if (readWhole(backup, kMaxSource) != original) {
        // A picture already at its size (a second batch over the folder)
        // needs nothing: it stays as it is and backup/ keeps the first copy.
        if (scaled.size() == image.size())
            return true;
        return fail(QStringLiteral("backup differs"));
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write"));
    const QByteArray format = info.suffix().toLower().toLatin1();
    if (!scaled.save(&out, format.isEmpty() ? nullptr : format.constData()) || !out.commit())
        return fail(QStringLiteral("saving failed"));
    return true;
}

} // namespace PersonSheet
