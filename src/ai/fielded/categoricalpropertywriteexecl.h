#pragma once

// Writes an attribute search export into one or more workbooks, on a thread
// of its own: at most kRowsPerFile result rows a file (then "a_1.xlsx" ...),
// each with the header row, every cell text. The rows' texts (translations,
// device names, temperatures, picture paths) were made on the GUI thread;
// this only writes them. Each file goes to a temporary file beside it and
// replaces the chosen one only when complete.

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <algorithm>

class CategoricalPropertyWriteExecl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRowsPerFile = 100000;

    explicit CategoricalPropertyWriteExecl(QObject *parent = nullptr);

    void setFilePath(const QString &path) { m_path = path; }
    void setHeader(const QStringList &header) { m_header = header; }
    void setDataList(QVector<QStringList> rows) { m_rows = std::move(rows); }
    void setPicMode(int mode) { m_picMode = mode; }
    // Tests split small exports.
    void setRowsPerFile(int rows) { m_rowsPerFile = std::max(1, rows); }

public Q_SLOTS:
    void slot_doLongTimeWork();

Q_SIGNALS:
    // Results written so far of total (header rows not counted), a few
    // hundred rows apart, then (total, total).
    void signal_process(int total, int currNum);
    // savedAll: every file was written (false when there was nothing).
    void signal_complete(bool savedAll);

private:
    QString m_path;
    QStringList m_header;
    QVector<QStringList> m_rows;
    int m_picMode = 0;
    int m_rowsPerFile = kRowsPerFile;
};
