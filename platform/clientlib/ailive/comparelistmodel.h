#pragma once

// The rows of the comparison panel (CompareWidget): newest first, at most
// maxRows; each a copy of the comparison it shows.

#include "clientlib/ailive/snapcomparesmessage.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

class CompareListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        SnapPathRole = Qt::UserRole + 1, // local snapshot picture
        ArchivePathRole,                 // local archive picture (or the placeholder)
        NameRole,                        // the person, or "TK_Stranger" translated
        ScoreRole,                       // percent text, empty for a stranger
        TimeRole,                        // snapshot time of day
        DeviceRole,                      // the camera's name
        TemperatureRole,                 // text in the configured unit, empty without one
        TemperatureStateRole,            // 0 normal, 1 over, 2 low, 3 abnormal
        StrangerRole,                    // bool
    };
    static constexpr int kDefaultMaxRows = 50;

    explicit CompareListModel(QObject *parent = nullptr);

    void setMaxRows(int rows);
    int maxRows() const { return m_maxRows; }
    // Inserts at row 0; the oldest row goes past maxRows.
    void prepend(const SnapComparesMessage &message);
    const SnapComparesMessage &at(int row) const { return m_rows.at(row); }
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QVector<SnapComparesMessage> m_rows;
    int m_maxRows = kDefaultMaxRows;
};
