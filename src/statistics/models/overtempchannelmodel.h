#pragma once

// The per-channel table of the organisations' over-temperature statistics,
// the second sheet of their workbook export: one row per channel with its
// organisation, device and channel names and five counts. The header row
// is the model's horizontal header. An organisation the client does not
// hold has an empty name. QtCore only.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QVector>

#include <vector>

class TempAlarmHandleChnRecord;

class OverTempChannelModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        OrganisationColumn,
        DeviceColumn,
        ChannelColumn,
        CheckedColumn,
        AlarmColumn,
        HandledNormalColumn,
        HandledOverColumn,
        NormalColumn,
        ColumnCount
    };

    explicit OverTempChannelModel(QObject *parent = nullptr);
    ~OverTempChannelModel() override;

    // Replaces every row; organisation names are looked up now.
    void setRecords(const std::vector<TempAlarmHandleChnRecord> &records);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The header and every row as cells (texts and numbers), as a workbook takes them.
    QList<QList<QVariant>> table() const;

private:
    struct Row
    {
        QString organisation;
        QString device;
        QString channel;
        int counts[5];
    };
    QVector<Row> m_rows;
};
