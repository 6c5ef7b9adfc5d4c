#pragma once

// The punches of the attendance live view: the day's punches at the points
// shown, newest first, at most kMaxPunches kept; one row a punch, with its
// time, person, group, point, its standing for the person's day so far and
// the temperature when measured. A punch comes once (a second copy, by its
// source and id, changes nothing). No widgets.

#include "message/attendancemessages.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <vector>

class AttendancePunchModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kMaxPunches = 100;

    enum Column
    {
        TimeColumn,
        PersonColumn,
        GroupColumn,
        PointColumn,
        StandingColumn,
        TemperatureColumn,
        ColumnCount
    };
    enum Role
    {
        PunchIdRole = Qt::UserRole + 1,
        PersonIdRole,
        StandingRole, // 1 normal, 3 late, 4 leaving early, -99999 none
        ChannelUidRole,
    };

    explicit AttendancePunchModel(QObject *parent = nullptr);

    // The rows again: a page the server answered (newest first), with the
    // punches already kept that it does not hold.
    void takePage(const std::vector<ST_MSGAttendanceLivePunch> &punches);
    // One punch in its place by time (a notice); false when it was kept
    // already or is older than every kept row of a full list.
    bool addPunch(const ST_MSGAttendanceLivePunch &punch);
    void clear();
    // The rows' texts again, in the language now chosen.
    void retranslate();
    const ST_MSGAttendanceLivePunch *punch(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "Normal", "Late", "Left early", or empty for a punch outside every window.
    static QString standingText(int standing);
    // One decimal and the unit; empty when not measured.
    static QString temperatureText(double degrees);

private:
    struct Row
    {
        ST_MSGAttendanceLivePunch punch;
        QStringList texts;
    };
    static qint64 keyOf(const ST_MSGAttendanceLivePunch &punch);
    static QStringList textsOf(const ST_MSGAttendanceLivePunch &punch);
    // Where a punch of that time goes: after every row at least as new.
    int placeOf(const std::string &time) const;

    std::vector<Row> m_rows; // newest first
    QSet<qint64> m_keys;
};
