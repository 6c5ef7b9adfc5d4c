#include "backup/readwritebackupxml.h"

#include "backup/private/readwritebackupxml_p.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "util/atomicfile.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtXml/QDomDocument>

namespace {

const QString kVersion = QStringLiteral("1.0");
const QString kRunning = QStringLiteral("Backuping");
const QString kFinished = QStringLiteral("Backuped");
const QString kRecord = QStringLiteral("UUID");

QString sectionName(int section)
{
    return section == ReadWriteBackupXML::Running ? kRunning : kFinished;
}

// The record's fields in the order the file holds them.
struct FieldOfRecord
{
    const char *tag;
    QString BackupTaskInfo::*field;
};
const FieldOfRecord kFields[] = {
        {"UID", &BackupTaskInfo::uid},
        {"StartTime", &BackupTaskInfo::startTime},
        {"EndTime", &BackupTaskInfo::endTime},
        {"Size", &BackupTaskInfo::size},
        {"Dir", &BackupTaskInfo::dir},
        {"CurrTime", &BackupTaskInfo::currTime},
        {"Precent", &BackupTaskInfo::precent},
        {"ChannelName", &BackupTaskInfo::channelName},
        {"Remark", &BackupTaskInfo::remark},
        {"StreamId", &BackupTaskInfo::streamId},
};
// What a running task changes while it downloads.
const FieldOfRecord kChangingFields[] = {
        {"Size", &BackupTaskInfo::size},
        {"CurrTime", &BackupTaskInfo::currTime},
        {"Precent", &BackupTaskInfo::precent},
        {"Remark", &BackupTaskInfo::remark},
        {"StreamId", &BackupTaskInfo::streamId},
};

QDomElement textElement(QDomDocument &doc, const QString &tag, const QString &text)
{
    QDomElement e = doc.createElement(tag);
    e.appendChild(doc.createTextNode(text));
    return e;
}

// The first record with the key: in the section's elements under the root,
// or anywhere in the document for AnySection.
QDomElement findRecord(const QDomDocument &doc, const QString &key, int section)
{
    if (section == ReadWriteBackupXML::AnySection) {
        const QDomNodeList all = doc.elementsByTagName(kRecord);
        for (int i = 0; i < all.size(); ++i) {
            const QDomElement e = all.at(i).toElement();
            if (e.attribute(QStringLiteral("id")) == key)
                return e;
        }
        return QDomElement();
    }
    const QString name = sectionName(section);
    const QDomElement root = doc.documentElement();
    for (QDomElement s = root.firstChildElement(name); !s.isNull(); s = s.nextSiblingElement(name)) {
        for (QDomElement e = s.firstChildElement(kRecord); !e.isNull(); e = e.nextSiblingElement(kRecord)) {
            if (e.attribute(QStringLiteral("id")) == key)
                return e;
        }
    }
    return QDomElement();
}

} // namespace

ReadWriteBackupXML::ReadWriteBackupXML(const QString &rootName)
    : ReadWriteXML(rootName, new ReadWriteBackupXMLPrivate)
{
}

ReadWriteBackupXML::~ReadWriteBackupXML() = default;

QString ReadWriteBackupXML::defaultFilePath()
{
    return QStringLiteral("%1/BackupConfig.xml").arg(AppConfigHelper::getAppConfigDirPath());
}

ReadWriteBackupXMLPrivate *ReadWriteBackupXML::d_func()
{
    return static_cast<ReadWriteBackupXMLPrivate *>(ReadWriteXML::d_func());
}

const ReadWriteBackupXMLPrivate *ReadWriteBackupXML::d_func() const
{
    return static_cast<const ReadWriteBackupXMLPrivate *>(ReadWriteXML::d_func());
}

bool ReadWriteBackupXML::isOwnDocument(const QDomDocument &doc) const
{
    const QDomElement root = doc.documentElement();
    if (root.isNull() || root.tagName() != d_func()->rootName)
        return false;
    return !root.hasAttribute(QStringLiteral("version")) || root.attribute(QStringLiteral("version")) == kVersion;
}

bool ReadWriteBackupXML::loadOwn(QDomDocument &doc, const char *operation)
{
    if (d_func()->filePath.trimmed().isEmpty()) {
        qDebug("%s, path is NULL", operation);
        return false;
    }
    const Load load = loadDocument(doc);
    if (load.result != LoadResult::Loaded || !isOwnDocument(doc)) {
        qDebug("setcontent for do error");
        return false;
    }
    return true;
}

bool ReadWriteBackupXML::loadForChange(QDomDocument &doc, const char *operation)
{
    const QString path = d_func()->filePath;
    const Load load = loadDocument(doc);
    if (load.result == LoadResult::Loaded && isOwnDocument(doc))
        return true;
    if (load.result == LoadResult::ParseError || load.result == LoadResult::Loaded) {
        qDebug().noquote() << operation << "the task file is not a" << d_func()->rootName << kVersion << "file";
        if (keepFileAside().isEmpty())
            return false;
    } else if (load.result == LoadResult::CannotOpen && QFileInfo(path).exists()) {
        qDebug().noquote() << operation << "open error..." << load.errorString;
        return false;
    }
    if (!OwnerOnly::makeDir(QFileInfo(path).absolutePath()))
        return false;
    doc = newDocument();
    return true;
}

void ReadWriteBackupXML::addXMLNode(const int &section, const QVector<BackupTaskInfo> &tasks)
{
    if (d_func()->filePath.trimmed().isEmpty()) {
        qDebug("addXMLNode, path is NULL");
        return;
    }
    QDomDocument doc;
    if (!loadForChange(doc, "addXMLNode"))
        return;
    QDomElement root = doc.documentElement();
    const QString name = sectionName(section);
    QDomElement sectionElement = root.firstChildElement(name);
    if (sectionElement.isNull()) {
        sectionElement = doc.createElement(name);
        root.appendChild(sectionElement);
    }
    for (const BackupTaskInfo &task : tasks) {
        QDomElement record = doc.createElement(kRecord);
        record.setAttribute(QStringLiteral("id"), task.uuid);
        for (const FieldOfRecord &f : kFields)
            record.appendChild(textElement(doc, QLatin1String(f.tag), task.*f.field));
        sectionElement.appendChild(record);
    }
    if (!saveDocument(doc))
        qDebug("open for add error!");
}

void ReadWriteBackupXML::deleteXML(const QVector<QString> &keys, const int &section)
{
    QDomDocument doc;
    if (!loadOwn(doc, "deleteXML"))
        return;
    for (const QString &key : keys) {
        QDomElement record = findRecord(doc, key, section);
        if (record.isNull())
            continue;
        QDomNode parent = record.parentNode();
        if (parent.isNull())
            doc.documentElement().removeChild(record);
        else
            parent.removeChild(record);
    }
    if (!saveDocument(doc))
        qDebug("open for remove error!");
}

void ReadWriteBackupXML::updateXML(const BackupTaskInfo &task)
{
    QDomDocument doc;
    if (!loadOwn(doc, "updateXML"))
        return;
    // Only running tasks change; a finished record of the same range stays.
    QDomElement record = findRecord(doc, task.uuid, Running);
    if (record.isNull())
        return;
    for (const FieldOfRecord &f : kChangingFields) {
        const QString tag = QLatin1String(f.tag);
        const QDomElement old = record.firstChildElement(tag);
        if (!old.isNull())
            record.replaceChild(textElement(doc, tag, task.*f.field), old);
    }
    if (!saveDocument(doc))
        qDebug("write for remove error!");
}

void ReadWriteBackupXML::readBackupingData(QVector<BackupTaskInfo> &tasks)
{
    readSection(kRunning, tasks, "readBackupingData");
}

void ReadWriteBackupXML::readBackupedData(QVector<BackupTaskInfo> &tasks)
{
    readSection(kFinished, tasks, "readBackupedData");
}

bool ReadWriteBackupXML::hasRecord(const int &section, const QString &key)
{
    if (d_func()->filePath.trimmed().isEmpty())
        return false;
    QDomDocument doc;
    if (loadDocument(doc).result != LoadResult::Loaded || !isOwnDocument(doc))
        return false;
    return !findRecord(doc, key, section).isNull();
}

void ReadWriteBackupXML::readSection(const QString &section, QVector<BackupTaskInfo> &tasks, const char *operation)
{
    ReadWriteBackupXMLPrivate *d = d_func();
    if (d->filePath.trimmed().isEmpty()) {
        qDebug("%s, path is NULL", operation);
        return;
    }
    QDomDocument doc;
    const Load load = loadDocument(doc);
    if (load.result == LoadResult::CannotOpen) {
        qDebug().noquote() << QStringLiteral("Cannot read file %1:\n%2.").arg(d->filePath, load.errorString);
        return;
    }
    if (load.result != LoadResult::Loaded) {
        qDebug().noquote() << QStringLiteral("Parse error at line %1, column %2:\n%3")
                                      .arg(load.line)
                                      .arg(load.column)
                                      .arg(load.errorString);
        return;
    }
    const QDomElement root = doc.documentElement();
    if (root.tagName() != d->rootName) {
        qDebug("root.tagname != BackupConfig...");
        return;
    }
    if (root.hasAttribute(QStringLiteral("version")) && root.attribute(QStringLiteral("version")) != kVersion) {
        qDebug("The file is not an BackupConfig version 1.0 file.");
        return;
    }
    tasks.clear();
    const QString paused = AppLanguageTr::translate("TK_Paused");
    for (QDomElement s = root.firstChildElement(section); !s.isNull(); s = s.nextSiblingElement(section)) {
        for (QDomElement e = s.firstChildElement(kRecord); !e.isNull(); e = e.nextSiblingElement(kRecord)) {
            // Each record stands alone: a field it lacks is empty, never
            // the value of the record before.
            BackupTaskInfo task;
            task.uuid = e.attribute(QStringLiteral("id"));
            if (task.uuid.isEmpty()) {
                qDebug("UUID is NULL!");
                continue;
            }
            for (QDomElement field = e.firstChildElement(); !field.isNull(); field = field.nextSiblingElement()) {
                const QString tag = field.tagName();
                for (const FieldOfRecord &f : kFields) {
                    if (tag == QLatin1String(f.tag)) {
                        task.*f.field = field.text();
                        break;
                    }
                }
            }
            task.remark = paused;
            task.state = BackupPaused;
            tasks.append(task);
        }
    }
}
