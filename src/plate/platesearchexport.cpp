#include "plate/platesearchexport.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "common/platevalidity.h"

#include <QtCore/QDateTime>
#include <QtCore/QThread>
#include <QtGui/QImage>

namespace {
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

bool interrupted()
{
    return QThread::currentThread()->isInterruptionRequested();
}
} // namespace

QList<QList<QVariant>> TimeConsumingWork::buildRows(const std::vector<TelvarSnapRetrieval> &records)
{
    QList<QList<QVariant>> rows;
    rows.reserve(int(records.size()) + 1);
    QList<QVariant> titles;
    for (const char *key : {"TK_VideoCamera", "TK_Time", "TK_LicensePlate", "TK_LicensePlateImage",
                            "TK_LicensePlateLib", "TK_ValidTime"})
        titles << AppLanguageTr::translate(key);
    rows << titles;
    const QString format = DateTimeFormat::chosen(QLatin1String(kTimeFormat));
    for (const TelvarSnapRetrieval &r : records) {
        const QString library = QString::fromStdString(r.get_lib_name());
        QList<QVariant> row;
        row << QString::fromStdString(r.get_channel_name())
            << QDateTime::fromString(QString::fromStdString(r.get_snap_time()), QLatin1String(kTimeFormat))
                       .toString(format)
            << QString::fromStdString(r.get_vehicle().get_plate());
        QImage picture;
        if (ImageFile::tryLoad(QString::fromStdString(r.get_card_url()), picture)) {
            ExcelPicture cell;
            cell.image = picture.scaled(kPictureWidth, kPictureHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            cell.size = QSize(kPictureWidth, kPictureHeight);
            row << QVariant::fromValue(cell);
        } else {
            row << QString();
        }
        row << (library.isEmpty() ? AppLanguageTr::translate("TK_NoEnterLib")
                                  : AppTranslationHelper::getStringAfterTranslation(library))
            << PlateValidity::text(library, QString::fromStdString(r.get_valid_time_begin()),
                                   QString::fromStdString(r.get_valid_time_end()));
        rows << row;
    }
    return rows;
}

void TimeConsumingWork::slot_doLongTimeWork()
{
    const int total = int(m_records.size());
    // Rows are prepared in slices, so that progress shows and an
    // interruption is seen.
    constexpr int kSlice = 100;
    QList<QList<QVariant>> rows = buildRows({});
    Q_EMIT signal_process(total, 0);
    for (int start = 0; start < total; start += kSlice) {
        if (interrupted()) {
            Q_EMIT signal_complete(false, QString());
            return;
        }
        const int end = std::min(total, start + kSlice);
        const std::vector<TelvarSnapRetrieval> slice(m_records.begin() + start, m_records.begin() + end);
        QList<QList<QVariant>> built = buildRows(slice);
        built.removeFirst();
        rows << built;
        Q_EMIT signal_process(total, end);
    }
    ExcelWriteOptions options;
    options.textFormat = true;
    options.verticalCentre = true;
    options.columnWidths = ExcelWriteOptions::fittedWidths(rows);
    // Column D fits the pictures: about 80 pixels, rows 30 pixels (22.5 points).
    options.columnWidths[kPictureColumn] = 12;
    options.defaultRowHeight = 24;
    QString error;
    const bool ok = !interrupted() && ExcelHelper::writeWorkbook(m_path, rows, options, &error);
    Q_EMIT signal_complete(ok, error);
}
