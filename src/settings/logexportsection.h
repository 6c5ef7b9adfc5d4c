#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class LogExport;
class QLineEdit;
class QPushButton;

// The log export section of the settings dialog: a read-only target field
// whose trailing action chooses the archive, and the export button, disabled
// while an export runs. Its outcome is a tip for the dialog to show.
class LogExportSection : public QObject
{
    Q_OBJECT
public:
    // The target is stamped once, when the section is made.
    LogExportSection(QLineEdit *target, QPushButton *button);

    // The export's default target for this moment: "CU_" and the local
    // time, ".zip", in the folder the user keeps files in, native separators.
    static QString defaultPath();
    // Proposes a new default target.
    void reset();
    LogExport *logExport() const { return m_export; }

Q_SIGNALS:
    // kind as the dialog's tips take it: 1 success, 2 failure.
    void tip(const QString &text, int kind);

private:
    void chooseTarget();
    void start();
    void finished(bool ok);

    QLineEdit *m_target;
    QPushButton *m_button;
    LogExport *m_export;
};
