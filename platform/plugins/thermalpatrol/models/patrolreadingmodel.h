#pragma once

// The readings of a patrol, newest first, at most kMaxRows: time, preset,
// area, maximum, minimum, average (in the unit of the local setting when the
// model was made) and whether the area was over its alarm.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <vector>

class TelvarThermalPatrolReading;

class PatrolReadingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 500;
    enum Column
    {
        ColumnTime,
        ColumnPreset,
        ColumnArea,
        ColumnMax,
        ColumnMin,
        ColumnAverage,
        ColumnState,
        ColumnCount
    };
    enum Role
    {
        OverRole = Qt::UserRole + 1,
        AreaIdRole,
        PresetRole,
    };

    explicit PatrolReadingModel(QObject *parent = nullptr);
    ~PatrolReadingModel() override;

    // Readings of one stop, in the order read, go on top of the list.
    void addReadings(const std::vector<TelvarThermalPatrolReading> &readings);
    // The list as the server keeps it (newest first).
    void setReadings(const std::vector<TelvarThermalPatrolReading> &readings);
    void retranslate();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString time;
        int preset = 0;
        int areaId = 0;
        QString area;
        float max = 0.0f;
        float min = 0.0f;
        float average = 0.0f;
        bool over = false;
    };
    static Row rowOf(const TelvarThermalPatrolReading &reading);
    QVector<Row> m_rows;
    bool m_fahrenheit = false;
};
