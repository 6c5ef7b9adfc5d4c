// libFuzzer target: one row of a terminal's person import (name, card, work
// number, validity, picture cell: the input up to its first NUL, cells
// split by tabs) and the picture file beside the workbook that the cell
// names (the rest of the input) go through the import's row checks, the
// picture read and bounded as the import reads it, never a crash.

#include "access/terminal/importtask.h"
#include "clientlib/core/imagefile.h"
#include "tests/fuzz/fuzzapp.h"

#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application<QGuiApplication>("fuzz_terminalimport");
    const QByteArray input = fuzz::bytesOf(data, size);
    const int split = input.indexOf('\0');
    const QByteArray cellBytes = split < 0 ? input : input.left(split);
    const QByteArray picture = split < 0 ? QByteArray() : input.mid(split + 1);
    const QList<QByteArray> cells = cellBytes.split('\t');
    // The picture lies beside the workbook under the name most rows give.
    const QString folder = fuzz::scratch();
    const QString path = fuzz::asFile(reinterpret_cast<const uint8_t *>(picture.constData()), size_t(picture.size()),
                                      QStringLiteral("face.jpg"));
    ImportTask::Row row;
    row.person.person_name = QString::fromUtf8(cells.value(0)).toStdString();
    row.person.card_no = QString::fromUtf8(cells.value(1)).toStdString();
    row.workNumberCell = QString::fromUtf8(cells.value(2));
    row.validityCell = QString::fromUtf8(cells.value(3));
    row.pictureCell = cells.size() > 4 ? QString::fromUtf8(cells.at(4)) : QFileInfo(path).fileName();
    const QString reason = ImportTask::checkRow(row, folder, QFileInfo(folder).canonicalFilePath());
    // A row passes only with a picture inside the workbook's folder that
    // decodes within a face's bound.
    if (reason.isEmpty() && (row.picturePath.isEmpty() || !QFileInfo(row.picturePath).isFile()))
        std::abort();
    QImage face;
    if (reason.isEmpty() && row.picturePath == QFileInfo(path).canonicalFilePath()
        && !ImageFile::tryRead(picture, face, ImageFile::kMaxFacePixels))
        std::abort();
    return 0;
}
