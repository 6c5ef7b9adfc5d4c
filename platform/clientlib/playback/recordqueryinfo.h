#pragma once

// The record-query records the playback page fills: the month-calendar query
// and the paged segment query with its result.

#include "clientlib/playback/recordlist.h"

#include <QtCore/QMetaType>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <vector>

class QObject;

class RecordInfoByData
{
public:
    QString getChannelUID() const { return m_channelUid; }
    void setChannelUID(const QString &uid) { m_channelUid = uid; }
    int getStreamID() const { return m_streamId; }
    void setStreamID(int id) { m_streamId = id; }
    int getYear() const { return m_year; }
    void setYear(int year) { m_year = year; }
    // 1 to 12.
    int getMonth() const { return m_month; }
    void setMonth(int month) { m_month = month; }
    std::vector<int> getRecordTypeList() const { return m_recordTypes; }
    void setRecordTypeList(const std::vector<int> &types) { m_recordTypes = types; }
    // Receives the answer as event 2012; null once it is destroyed.
    QObject *getSenderObiect() const { return m_sender.data(); }
    void setSenderObiect(QObject *receiver) { m_sender = receiver; }

private:
    QString m_channelUid;
    int m_streamId = 0;
    int m_year = 0;
    int m_month = 0;
    std::vector<int> m_recordTypes;
    QPointer<QObject> m_sender;
};

// Paging of a segment query, as the server counts it.
struct RecordPageInfo
{
    int nPageNo = 1; // from 1
    int nPageCount = 0;
    int nPageSize = 100;
    int nTotalCount = 0;
};

// One segment found: RecordList, which the playback players take as well.

class RecordInfoBySegment
{
public:
    QString getChannelUID() const { return m_channelUid; }
    void setChannelUID(const QString &uid) { m_channelUid = uid; }
    int getStreamID() const { return m_streamId; }
    void setStreamID(int id) { m_streamId = id; }
    int getPrecision() const { return m_precision; }
    void setPrecision(int precision) { m_precision = precision; }
    // Local "yyyy-MM-dd HH:mm:ss".
    QString getBeginTime() const { return m_beginTime; }
    void setBeginTime(const QString &time) { m_beginTime = time; }
    QString getEndTime() const { return m_endTime; }
    void setEndTime(const QString &time) { m_endTime = time; }
    std::vector<int> getRecordTypeList() const { return m_recordTypes; }
    void setRecordTypeList(const std::vector<int> &types) { m_recordTypes = types; }
    std::vector<int> getRecordAlarmTypeList() const { return m_alarmTypes; }
    void setRecordAlarmTypeList(const std::vector<int> &types) { m_alarmTypes = types; }
    RecordPageInfo getPageInfo() const { return m_page; }
    void setPageInfo(const RecordPageInfo &page) { m_page = page; }
    QVector<RecordList> getRecordList() const { return m_records; }
    void setRecordList(const QVector<RecordList> &records) { m_records = records; }
    void clearRecordList() { m_records.clear(); }

private:
    QString m_channelUid;
    int m_streamId = 0;
    int m_precision = 0;
    QString m_beginTime;
    QString m_endTime;
    std::vector<int> m_recordTypes;
    std::vector<int> m_alarmTypes;
    RecordPageInfo m_page;
    QVector<RecordList> m_records;
};

// Handed between the record-index thread and the GUI thread in queued signals.
Q_DECLARE_METATYPE(RecordInfoBySegment)
