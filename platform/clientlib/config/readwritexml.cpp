#include "clientlib/config/readwritexml.h"

#include "util/atomicfile.h"

#include "clientlib/config/private/readwritexml_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

ReadWriteXML::ReadWriteXML(const QString &rootName, ReadWriteXMLPrivate *d)
    : d_ptr(d)
{
    d_ptr->rootName = rootName;
}

ReadWriteXML::~ReadWriteXML() = default;

void ReadWriteXML::setXMLFilePath(const QString &path)
{
    d_ptr->filePath = path;
}

QString ReadWriteXML::xmlFilePath() const
{
    return d_ptr->filePath;
}

QString ReadWriteXML::rootName() const
{
    return d_ptr->rootName;
}

bool ReadWriteXML::createXML()
{
    const QString path = d_ptr->filePath.trimmed();
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path))
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qDebug().noquote() << "createXML, cannot make the directory of" << path;
        return false;
    }
    QDomDocument doc = newDocument();
    return saveDocument(doc);
}

QDomDocument ReadWriteXML::newDocument() const
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(d_ptr->rootName);
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    doc.appendChild(root);
    return doc;
}

ReadWriteXML::Load ReadWriteXML::loadDocument(QDomDocument &doc) const
{
    Load load;
    QFile file(d_ptr->filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        load.result = LoadResult::CannotOpen;
        load.errorString = file.errorString();
        return load;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    doc = QDomDocument();
    if (doc.setContent(bytes, &load.errorString, &load.line, &load.column)) {
        load.result = LoadResult::Loaded;
        return load;
    }
    // Told by the bytes, not by the parser's message, which a Qt translation
    // may change: a file with nothing in it is empty, not damaged.
    const bool nothing = bytes.isEmpty() || bytes == QByteArrayLiteral("\xEF\xBB\xBF");
    load.result = nothing ? LoadResult::Empty : LoadResult::ParseError;
    doc = QDomDocument();
    return load;
}

bool ReadWriteXML::saveDocument(QDomDocument &doc) const
{
    // The text is written as UTF-8 whatever the file it came from declared;
    // an older declaration left in place would make the next read decode
    // the bytes with another encoding.
    for (QDomNode node = doc.firstChild(); !node.isNull();) {
        const QDomNode next = node.nextSibling();
        if (node.isProcessingInstruction() && node.toProcessingInstruction().target() == QLatin1String("xml"))
            doc.removeChild(node);
        node = next;
    }
    doc.insertBefore(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                     QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                     doc.firstChild());
    const QByteArray bytes = doc.toByteArray(4);
    QString error;
    // The client's own configuration: the owner's only, in an owner-only folder.
    OwnerOnly::makeDir(QFileInfo(d_ptr->filePath).absolutePath());
    const bool ok = AtomicFile::write(d_ptr->filePath, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error);
    if (!ok)
        qDebug().noquote() << "cannot write" << d_ptr->filePath << "-" << error << "; the previous file is unchanged";
    return ok;
}

QString ReadWriteXML::keepFileAside() const
{
    const QString path = d_ptr->filePath;
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return QString();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString copy = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, copy)) {
        qDebug().noquote() << "cannot keep the damaged file" << path << "aside";
        return QString();
    }
    qDebug().noquote() << "kept the damaged file" << path << "as" << copy;
    return copy;
}
