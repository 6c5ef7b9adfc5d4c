#pragma once

// The plate search's workbook: a title row, then one row per exported plate
// snapshot (camera, time, plate, the plate picture 80 x 30 in column D,
// library, validity), every text a text cell. TimeConsumingWork writes it
// through ExcelHelper on a thread of its own and says how far it got; an
// interruption of its thread ends it without writing.

#include "message/platemessages.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <vector>

class TimeConsumingWork : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void setFilePath(const QString &path) { m_path = path; }
    void setRecords(std::vector<TelvarSnapRetrieval> records) { m_records = std::move(records); }

    // The rows of the workbook, the titles first; column D holds the plate
    // picture (an ExcelPicture, or an empty text when it does not load).
    static QList<QList<QVariant>> buildRows(const std::vector<TelvarSnapRetrieval> &records);

    static constexpr int kPictureColumn = 3;
    static constexpr int kPictureWidth = 80;
    static constexpr int kPictureHeight = 30;

public Q_SLOTS:
    void slot_doLongTimeWork();

Q_SIGNALS:
    // The number of records, and the row just prepared (0 the titles).
    void signal_process(int total, int current);
    // Written, or why not (translated).
    void signal_complete(bool ok, const QString &error);

private:
    QString m_path;
    std::vector<TelvarSnapRetrieval> m_records;
};
