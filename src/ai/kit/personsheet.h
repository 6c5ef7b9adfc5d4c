#pragma once

// The rules of the person imports that need no server: reading the cells of
// a person sheet, the picture-folder naming scheme, checking and loading a
// picture, the result sheet's place and header, and the 720-pixel shrinking
// of pictures with their backup copies. Plain functions, safe on any thread.

#include "clientlib/excel/excelhelper.h"

#include <QtCore/QPair>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

namespace PersonSheet {

constexpr int kMaxPictures = 5;
constexpr qint64 kMaxPictureBytes = 2 * 1024 * 1024;
constexpr int kTargetSide = 720;

// Cell text with leading and trailing blanks removed.
QString cellText(const ExcelRow &row, int cell);
// Cell as an integer; anything that is not one reads as 0.
int cellInt(const ExcelRow &row, int cell);
// "yyyy-MM-dd" of a date or date-time cell (or of text that converts to one); empty otherwise.
QString cellBirthday(const ExcelRow &row, int cell);

// The picture entries of a picture cell: a ";" list when the text ends with
// ".jpg" or ".png" (any case; recorder: ".jpg" only), else the files of that
// folder beside the sheet matching the patterns, as "<cell>/<file>", sorted
// by name. Empty entries dropped, at most five kept.
QStringList pictureEntries(const QString &cell, const QString &sheetFolder, bool recorder = false);

// Validity begin and end of a "begin~end" text (blanks removed); both empty
// for a text without "~" (valid for ever).
QPair<QString, QString> validity(const QString &text);

// The entries of a type-code header such as "Type(1.Student 2.Staff)".
struct TypeHeaderEntry
{
    int code = 0;
    QString name;
};
QList<TypeHeaderEntry> typeHeaderEntries(const QString &header);

// A picture found under the sheet's folder or as the path itself. It is read
// only as a regular file of at most 2 MiB and decoded by its content as a
// JPEG or a PNG, whatever its name says.
enum class PictureCheck { Ok, PathInvalid, TooBig, LoadFail };
PictureCheck loadPicture(const QString &folder, const QString &entry, QString *found = nullptr,
                         QImage *image = nullptr);
// The translation key of a failed check.
const char *pictureCheckKey(PictureCheck check);

// The result cell of a person: tr("TK_Success"), or tr("TK_Fail") with the reason in brackets.
QString resultText(bool ok, const QString &reason);
// "begin~end", or empty when both are empty.
QString validityText(const std::string &begin, const std::string &end);

// Messages of the person-level checks joined by tr("/"), trimmed.
QString joinReasons(const QStringList &keys);

// One name of the picture-folder scheme "name#gender#birthday#number#library#type#-#validity".
struct PictureName
{
    QString name;
    int gender = 1;
    QString birthday = QStringLiteral("2010-01-01");
    QString number;             // empty: to be generated
    bool hasLibrary = false;
    QString library;            // "-" between names
    bool hasType = false;
    QString typeName;
    QString validBegin, validEnd;
    QString errorKey;           // the last failing rule's key, empty when valid
};
PictureName parsePictureName(const QString &fileName);
// The name up to the first occurrence of "." and its suffix: "x.jpg.jpg" -> "x".
QString pictureBaseName(const QString &fileName);

// The readable picture files of a folder (not entering subfolders) whose
// names match the patterns, ignoring letter case, sorted by name.
QStringList listPictureFiles(const QString &folder, const QStringList &patterns);

// The folder of this process's result sheets, private to the user (0700),
// made on first use; empty when it cannot be made.
QString resultFolder();
// "<result folder>/<base name of source>_result_<hhmmss>.xlsx".
QString resultPath(const QString &source);
QList<QVariant> platformResultHeader(bool guardian);
QList<QVariant> recorderResultHeader();

// The box a picture of that size is shrunk into (shorter side at most 720).
QSize scaledBox(const QSize &size);
// Shrinks a picture in place by that rule, keeping its unscaled file in
// "backup/" beside it. The picture is replaced only once "backup/" holds a
// byte-identical copy of it (an older copy of another content leaves the
// picture untouched, except that a picture already at its size then needs
// nothing and succeeds) and the scaled picture was written whole. With
// onlyLarge, a picture whose longer side is below 720 is left as it is.
// False with a reason when the picture could not be handled.
bool shrinkInPlace(const QString &path, bool onlyLarge, QString *why = nullptr);

} // namespace PersonSheet
