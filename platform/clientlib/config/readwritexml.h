#pragma once

#include <QtCore/QSharedData>
#include <QtCore/QString>

class ReadWriteXMLPrivate;
class QDomDocument;

// Base of the small XML state files kept in the configuration directory (the
// saved window layout, the download tasks). It holds the file path and the
// root element name; subclasses read and write their own elements through
// the document in the private data (private/readwritexml_p.h).
//
// Files are always replaced whole through QSaveFile (a temporary file renamed
// over the old one), so a write that fails or is cut short by a crash leaves
// the previous file as it was.
class ReadWriteXML
{
public:
    virtual ~ReadWriteXML();

    void setXMLFilePath(const QString &path);
    QString xmlFilePath() const;
    QString rootName() const;

    // Makes sure the file exists before a write: a missing file (and its
    // directory) is created holding the XML declaration and an empty root
    // element with version "1.0". An existing file is left as it is, even
    // an empty or damaged one. False when the path is empty or the file
    // cannot be made.
    bool createXML();

protected:
    // Takes ownership of d, which may be a subclass of ReadWriteXMLPrivate.
    ReadWriteXML(const QString &rootName, ReadWriteXMLPrivate *d);

    // How loading the file into a document went.
    enum class LoadResult {
        Loaded,      // parsed; the document holds it
        CannotOpen,  // missing or unreadable; errorString() tells why
        Empty,       // zero bytes (or nothing but a byte-order mark)
        ParseError,  // content that is no XML document
    };
    struct Load
    {
        LoadResult result = LoadResult::CannotOpen;
        QString errorString; // the file's error for CannotOpen, the parser's otherwise
        int line = 0;
        int column = 0;
    };
    // Reads the file at the path into doc.
    Load loadDocument(QDomDocument &doc) const;
    // Replaces the file at the path by doc, indented by 4 spaces, atomically,
    // in UTF-8: doc's XML declaration becomes version 1.0, UTF-8.
    bool saveDocument(QDomDocument &doc) const;
    // A new document: the declaration (version 1.0, UTF-8) and the root
    // element with version "1.0".
    QDomDocument newDocument() const;
    // Renames the file at the path to "<path>.damaged-<local time>" (a
    // number appended when taken), keeping its bytes for a look later. The
    // new name, or empty when there is no file or it cannot be renamed.
    QString keepFileAside() const;

    ReadWriteXMLPrivate *d_func() { return d_ptr.data(); }
    const ReadWriteXMLPrivate *d_func() const { return d_ptr.data(); }
    QExplicitlySharedDataPointer<ReadWriteXMLPrivate> d_ptr;

private:
    Q_DISABLE_COPY(ReadWriteXML)
};
