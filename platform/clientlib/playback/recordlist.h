#pragma once

// One recorded segment of a channel as a record query answers it; the
// timeline hands lists of them to the playback players.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVector>

struct RecordList
{
    QString strBeginTime; // "yyyy-MM-dd hh:mm:ss"
    QString strEndTime;
    QString strFileName;
    int nRecordType = 0;
    int nAlarmType = 0;
    int nFileSize = 0; // kilobytes
    int nStreamID = 0;
};

Q_DECLARE_METATYPE(RecordList)
