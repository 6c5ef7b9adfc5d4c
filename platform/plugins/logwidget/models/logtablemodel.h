#pragma once

#include <QtCore/QAbstractTableModel>

#include <vector>

class TelvarOperationLog;

// One page of the operation log, newest first, as the log page shows it.
// Texts are plain (the view never renders them as rich text); module keys are
// translated at every read, so a language change only needs a repaint.
class LogTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColumnNumber, ColumnTime, ColumnUser, ColumnType, ColumnModule, ColumnContent, ColumnAddress,
                  ColumnCount };
    enum Role { LogTimeRole = Qt::UserRole + 1, LogIdRole };

    explicit LogTableModel(QObject *parent = nullptr);
    ~LogTableModel() override;

    // firstNumber: the running number of the first row (from 1 over all pages).
    void setLogs(const std::vector<TelvarOperationLog> &logs, int firstNumber);
    void clear();
    // Headers follow the language; views call this on a language change.
    void retranslate();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TelvarOperationLog> m_logs;
    int m_firstNumber = 1;
};
