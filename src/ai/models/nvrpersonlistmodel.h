#pragma once

// The persons of one page of the recorder person page in list mode, as they
// arrive in batches (DAXClientNvrLibManager::signalNvrArchivesDownloadNotifyMessage):
// rows in the order received under the columns running number (the row's
// key is the person's number), name, gender, birthday, number, type,
// library, validity. A batch's end record (notify_status 2) makes no row.
//
// No widgets: it is tested alone under QAbstractItemModelTester.

#include "dm/aiimportrecords.h"

#include <QtCore/QAbstractTableModel>

#include <utility>
#include <vector>

class QDateTime;

class NvrPersonListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColumnNumber, ColumnName, ColumnGender, ColumnBirthday, ColumnPersonNo, ColumnType, ColumnLibrary,
                  ColumnValidity, ColumnCount };
    // The person's number, on every cell of the row.
    static constexpr int PersonNoRole = Qt::UserRole + 1;
    static constexpr int kMaxPageSize = 20;

    explicit NvrPersonListModel(QObject *parent = nullptr);

    // The page and page size a request asks for: page from 1; size 20 when
    // the page is below 1, and for a size outside 1..20.
    static std::pair<int, int> clampPage(int pageNo, int pageSize);
    // "Permanent" for no range (both empty or the 1970 pair), "expired" once
    // it has ended or when it does not parse, else the range "begin~end"
    // (also before it begins).
    static QString validityText(const std::string &begin, const std::string &end, const QDateTime &now);

    // No rows; the next row's running number is firstNumber.
    void reset(int firstNumber);
    // Appends the batch's persons; true when the batch holds the end record.
    bool appendBatch(const std::vector<ST_MSGNvrPersonIndex> &batch);
    const std::vector<ST_MSGNvrPersonIndex> &persons() const { return m_persons; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ST_MSGNvrPersonIndex> m_persons;
    int m_firstNumber = 1;
};
