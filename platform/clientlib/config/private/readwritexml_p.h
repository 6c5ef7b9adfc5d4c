#pragma once

#include <QtCore/QSharedData>
#include <QtCore/QString>
#include <QtXml/QDomDocument>

// The data of a ReadWriteXML; subclasses derive their own private data from
// it. The document is reloaded from the file by every operation.
class ReadWriteXMLPrivate : public QSharedData
{
public:
    virtual ~ReadWriteXMLPrivate() = default;

    QDomDocument doc;
    QString filePath;
    QString rootName;
};
