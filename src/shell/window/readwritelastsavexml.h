#pragma once

#include "clientlib/config/readwritexml.h"
#include "shell/window/navigationwidgetinfo.h"

#include <QtCore/QVector>

class ReadWriteLastSaveXMLPrivate;
class QDomDocument;
class QDomElement;

// Reader and writer of "LastSaveConfig.xml": the open top-level windows and,
// per window, the preview pages to reopen with their video layout.
//
//   <LastSaveConfig version="1.0">
//     <NavigationWidget bMainFlag X Y Width Height WndState>
//       <Preview> <AiPreview> <Map>      one each, in this order
//         <UUID id LayoutId LayoutMode FunctionID PicInPicModel>
//           <LayoutInfo winId channelId/>...   <PicInPicPos X Y Width Height/>
//
// An entry goes under "AiPreview" when its uuid is exactly "-1", under "Map"
// when it is "-2", under "Preview" otherwise. openMode, openArg and
// openNewPage are not stored; they read back as 0, 0 and true. Numbers that
// are missing or malformed read as 0, texts as empty. Failures are logged at
// debug level and shown to no one.
//
// Every write replaces the file atomically (ReadWriteXML), and a file that
// holds something other than XML is never modified by readXML, deleteXML or
// addDataNode: a caller that falls back to the default layout after such a
// read sets it aside with keepDamagedCopy(), or saves with writeAll(), which
// does so itself.
//
// GUI thread only.
class ReadWriteLastSaveXML : public ReadWriteXML
{
public:
    explicit ReadWriteLastSaveXML(const QString &rootName = QStringLiteral("LastSaveConfig"));
    ~ReadWriteLastSaveXML() override;

    // Replaces the list by the file's windows in file order. A window's
    // entries come back as its "Preview" entries, then "AiPreview", then
    // "Map". The list is left as it was when the path is empty, the file
    // cannot be opened or parsed, or its root is not "LastSaveConfig" with
    // version "1.0" (a root without version is read): callers pass an empty
    // list and treat an empty result as "no saved layout". A file without
    // "NavigationWidget" (an older version) reads as one main window holding
    // the groups found under the root. An entry whose "id" is blank ends the
    // reading of its group; "-3" (an older screening entry) reads as uuid
    // "1" with page id 46.
    void readXML(QVector<NavigationWidgetInfo> &list);

    // Appends one "NavigationWidget" per record under the root the file
    // already holds (hence deleteXML first). An empty file is given the
    // declaration and the root first; a file that cannot be opened or holds
    // other unparsable content is left as it is. Nothing happens for an
    // empty list.
    void addDataNode(const QVector<NavigationWidgetInfo> &list);

    // Removes every element under the root; the root with its attributes,
    // and text and comments under it, stay.
    void deleteXML();

    // The windows' save in one atomic write: the emptied root (or a new
    // document) with the records, so a crash never leaves a file without
    // windows, as it may between deleteXML and addDataNode. A damaged file,
    // or one with a foreign root or version, is first set aside as by
    // keepDamagedCopy(). False when nothing was written.
    bool writeAll(const QVector<NavigationWidgetInfo> &list);

    // The last readXML found the file present but unreadable or unparsable
    // (and not empty): the layout it held was lost for this login.
    bool lastReadFailed() const;

    // When the file at the path is damaged (present, and unreadable or
    // neither empty nor XML, or not a layout file of this version), renames
    // it to "LastSaveConfig.xml.damaged-<yyyyMMdd-hhmmss-zzz>" beside it so
    // that the next save does not destroy it, and returns the new path.
    // Returns an empty string, and changes nothing, for a readable layout
    // file, a missing or empty one, or when the rename fails.
    QString keepDamagedCopy();

private:
    ReadWriteLastSaveXMLPrivate *d_func();
    const ReadWriteLastSaveXMLPrivate *d_func() const;

    void addWindowNode(QDomDocument &doc, const NavigationWidgetInfo &info);
    static void removeChildElements(QDomElement &element);
    static void readGroup(const QDomElement &group, QVector<PREVIEWCONFIGPARAM> &entries);
    // A parsed document whose root this class reads.
    bool isOwnDocument(const QDomDocument &doc) const;
};
