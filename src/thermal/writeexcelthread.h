#pragma once

// Writes the temperature history workbook off the GUI thread, from its own
// copy of the file name and rows.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QThread>
#include <QtCore/QVariant>

class WriteExcelThread : public QThread
{
    Q_OBJECT
public:
    WriteExcelThread(const QString &fileName, const QList<QList<QVariant>> &rows);

    // After exportFinished: whether the workbook was written, and why not.
    bool succeeded() const { return m_ok; }
    QString error() const { return m_error; }

Q_SIGNALS:
    void exportFinished();

protected:
    void run() override;

private:
    const QString m_fileName;
    QList<QList<QVariant>> m_rows;
    bool m_ok = false;
    QString m_error;
};
