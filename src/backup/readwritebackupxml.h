#pragma once

// The record download task file (root "BackupConfig", version "1.0") in the
// configuration directory: section "Backuping" holds the running tasks,
// "Backuped" the finished ones, one "UUID" element per task (attribute "id"
// the key) with ten child elements. Every operation reads the whole file
// and every change replaces it whole, atomically. Failures are logged only.
//
// A file that cannot be read back as ours (no XML, another root, another
// version) is never written into: the first change keeps it aside as
// "<name>.damaged-<time>" and starts a new file, so new tasks are not lost.

#include "backup/backuptaskinfo.h"
#include "clientlib/config/readwritexml.h"

#include <QtCore/QVector>

class ReadWriteBackupXMLPrivate;
class QDomDocument;
class QDomElement;

class ReadWriteBackupXML : public ReadWriteXML
{
public:
    enum Section : int {
        Running = 0,  // "Backuping"
        Finished = 1, // "Backuped"
        AnySection = -1,
    };

    explicit ReadWriteBackupXML(const QString &rootName);
    ~ReadWriteBackupXML() override;

    // "BackupConfig.xml" in the configuration directory.
    static QString defaultFilePath();

    // Appends the tasks to "Backuping" for section 0, to "Backuped" for any
    // other value; the section is made when missing, also for no task.
    void addXMLNode(const int &section, const QVector<BackupTaskInfo> &tasks);
    // Removes the first record of each key in the section (AnySection: in
    // the whole file, in document order).
    void deleteXML(const QVector<QString> &keys, const int &section = AnySection);
    // Rewrites "Size", "CurrTime", "Precent", "Remark" and "StreamId" of the
    // task's running record.
    void updateXML(const BackupTaskInfo &task);
    // Replace the list with the records of the section, each Paused with
    // the translated "TK_Paused" as remark. A file that is not ours leaves
    // the list as it was.
    void readBackupingData(QVector<BackupTaskInfo> &tasks);
    void readBackupedData(QVector<BackupTaskInfo> &tasks);
    // Whether the section holds a record with the key.
    bool hasRecord(const int &section, const QString &key);

private:
    ReadWriteBackupXMLPrivate *d_func();
    const ReadWriteBackupXMLPrivate *d_func() const;
    bool isOwnDocument(const QDomDocument &doc) const;
    // The file when it is ours; false (logged) otherwise.
    bool loadOwn(QDomDocument &doc, const char *operation);
    // The file as a document to change: ours as it is, else a new one (a
    // file that is not ours is kept aside first). False when neither.
    bool loadForChange(QDomDocument &doc, const char *operation);
    void readSection(const QString &section, QVector<BackupTaskInfo> &tasks, const char *operation);
};
