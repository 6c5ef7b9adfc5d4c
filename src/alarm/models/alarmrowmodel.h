#pragma once

// The rows of an alarm list: one row per alarm, keyed by its id (KeyRole, the
// row's check box and buttons hand the id back), with the alarm record
// behind it (AlarmIdRole, alarmOf()). Each list names its columns once as
// cell kinds (setLayout); the model makes every row's cells from an
// AlarmRow: the alarm record and what the list adds to it (running number,
// row buttons, pictures, the matched person's block, a temperature, a
// processing result, a plate). Names of alarm types and ranks come from
// DaxClient's caches when a row is made.
//
// Rows come whole (setRows: a reset), one by one as their pictures arrive
// (appendRow), or on top with the oldest trimmed (prependRow: pushed alarms).
// No widgets: it is tested alone under QAbstractItemModelTester.

#include "clientlib/widgets/zntablemodel.h"
#include "dm/alarmrecords.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <string>

class AlarmRowModel : public ZNTableModel
{
    Q_OBJECT
public:
    enum Role {
        AlarmIdRole = ZNTableModel::ImagePathRole + 16, // int
        AlarmStatusRole,                                 // int: 0 untreated, 2 processed
    };

    // What a column shows. "Processed" kinds are empty for an alarm not
    // processed yet.
    enum class Cell {
        Number,             // the key cell: the running number (Id: the alarm id)
        Id,
        AlarmTime,          // the alarm's time in the display format
        LooseAlarmTime,     // the same from a time written without leading zeros (pushed alarms)
        Device,             // the device name as sent
        Channel,            // the channel name as sent
        TranslatedChannel,  // the channel name through the translation of stored names
        Uid,                // the alarm source's uid
        AlarmType,          // the type's name, "unknow" for a type not in the cache
        Executant,          // who processed it
        ProcessedExecutant, // the same, only once processed
        DecipheredExecutant, // the same, stored enciphered, only once processed
        State,              // the processing state's text
        ProcessedTime,      // when it was processed, only once processed
        Rank,               // the rank given, only once processed
        Remark,             // the remark as stored
        OneLineRemark,      // the remark without its line feeds
        Snapshot,           // picture: AlarmRow::snapshot
        Picture,            // picture: AlarmRow::picture
        Information,        // AlarmRow::information, AlarmRow::informationHint as the tool tip
        Temperature,        // rich text: AlarmRow::temperature
        Result,             // AlarmRow::result, only once processed
        Plate,              // AlarmRow::plate
        PlatePicture,       // picture: AlarmRow::picture
        PlateLibrary,       // AlarmRow::plateLibrary
        Empty,              // the row buttons' column
    };

    // One alarm and what its list shows besides the record.
    struct AlarmRow
    {
        TelvarAlarmMessage alarm;
        int number = 0;
        // Row buttons (bits of ZNOperatorType) within the table's; -1 for all.
        int operators = -1;
        // The buttons on every cell of the row, not only on the key cell.
        bool operatorsOnEveryCell = false;
        QString snapshot;
        QString picture;
        QString information;
        QString informationHint;
        QString temperature;
        QString result;
        QString plate;
        QString plateLibrary;
    };

    explicit AlarmRowModel(QObject *parent = nullptr);
    ~AlarmRowModel() override;

    // A server time ("yyyy-MM-dd hh:mm:ss") in the operator's display format.
    static QString displayTime(const std::string &serverTime);

    // The columns' kinds, in order; set before rows come.
    void setLayout(const QVector<Cell> &layout);
    const QVector<Cell> &layout() const { return m_layout; }

    // Replaces the rows.
    void setAlarmRows(const QVector<AlarmRow> &rows);
    void appendAlarmRow(const AlarmRow &row);
    // Puts the row on top and keeps at most maxRows rows; the records of
    // rows trimmed away go unless a row still shows that alarm.
    void prependAlarmRow(const AlarmRow &row, int maxRows);
    // No rows.
    void clearAlarms();

    // The alarm of a row's key; false when the list holds no alarm of that id.
    bool alarmOf(int alarmId, TelvarAlarmMessage &alarm) const;
    // The alarms in row order.
    QVector<TelvarAlarmMessage> alarms() const;

    // The cells of one row under the layout.
    ZNTableRow cellsOf(const AlarmRow &row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void forgetUnlisted();

    QVector<Cell> m_layout;
    // Alarm id -> record, for every alarm a row shows.
    QHash<int, TelvarAlarmMessage> m_alarms;
};
