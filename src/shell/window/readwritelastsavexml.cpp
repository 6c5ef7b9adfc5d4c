#include "shell/window/readwritelastsavexml.h"

#include "shell/window/private/readwritelastsavexml_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtXml/QDomDocument>

namespace {

const QString kVersion = QStringLiteral("1.0");
const QString kWindow = QStringLiteral("NavigationWidget");
const QString kPreview = QStringLiteral("Preview");
const QString kAiPreview = QStringLiteral("AiPreview");
const QString kMap = QStringLiteral("Map");
const QString kEntry = QStringLiteral("UUID");
const QString kLayoutInfo = QStringLiteral("LayoutInfo");
const QString kPicInPicPos = QStringLiteral("PicInPicPos");

// Decimal; missing or malformed counts as 0.
int toInt(const QDomElement &element, const QString &name)
{
    return element.attribute(name).toInt(nullptr, 10);
}

// Every direct child element of parent named tag, in document order.
template<typename F>
void forEachChild(const QDomElement &parent, const QString &tag, F &&f)
{
    for (QDomElement e = parent.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        f(e);
}

} // namespace

ReadWriteLastSaveXML::ReadWriteLastSaveXML(const QString &rootName)
    : ReadWriteXML(rootName, new ReadWriteLastSaveXMLPrivate)
{
}

ReadWriteLastSaveXML::~ReadWriteLastSaveXML() = default;

ReadWriteLastSaveXMLPrivate *ReadWriteLastSaveXML::d_func()
{
    return static_cast<ReadWriteLastSaveXMLPrivate *>(ReadWriteXML::d_func());
}

const ReadWriteLastSaveXMLPrivate *ReadWriteLastSaveXML::d_func() const
{
    return static_cast<const ReadWriteLastSaveXMLPrivate *>(ReadWriteXML::d_func());
}

bool ReadWriteLastSaveXML::lastReadFailed() const
{
    return d_func()->lastReadFailed;
}

bool ReadWriteLastSaveXML::isOwnDocument(const QDomDocument &doc) const
{
    const QDomElement root = doc.documentElement();
    if (root.tagName() != d_func()->rootName)
        return false;
    return !root.hasAttribute(QStringLiteral("version")) || root.attribute(QStringLiteral("version")) == kVersion;
}

void ReadWriteLastSaveXML::readXML(QVector<NavigationWidgetInfo> &list)
{
    ReadWriteLastSaveXMLPrivate *d = d_func();
    d->lastReadFailed = false;
    if (d->filePath.trimmed().isEmpty()) {
        qDebug("readXML, path is NULL");
        return;
    }
    const Load load = loadDocument(d->doc);
    switch (load.result) {
    case LoadResult::CannotOpen:
        qDebug().noquote() << QStringLiteral("Cannot read file %1:\n%2.").arg(d->filePath, load.errorString);
        // A missing file is a first start; one that is there but cannot be
        // read has lost its layout.
        d->lastReadFailed = QFileInfo(d->filePath).isFile();
        return;
    case LoadResult::Empty:
    case LoadResult::ParseError:
        qDebug().noquote() << QStringLiteral("Parse error at line %1, column %2:\n%3")
                                  .arg(load.line)
                                  .arg(load.column)
                                  .arg(load.errorString);
        d->lastReadFailed = load.result == LoadResult::ParseError;
        return;
    case LoadResult::Loaded:
        break;
    }

    const QDomElement root = d->doc.documentElement();
    if (root.tagName() != d->rootName) {
        qDebug().noquote() << "readXML, the root" << root.tagName() << "is not" << d->rootName;
        return;
    }
    if (root.hasAttribute(QStringLiteral("version")) && root.attribute(QStringLiteral("version")) != kVersion) {
        qDebug().noquote() << "readXML, version" << root.attribute(QStringLiteral("version")) << "is not" << kVersion;
        return;
    }

    list.clear();
    if (root.firstChildElement(kWindow).isNull()) {
        // Before several windows were saved, the groups sat under the root
        // and belonged to the one main window.
        NavigationWidgetInfo info;
        info.bMainFlag = true;
        for (const QString &group : {kPreview, kAiPreview, kMap})
            forEachChild(root, group, [&info](const QDomElement &e) { readGroup(e, info.previewParams); });
        list.append(info);
        return;
    }
    forEachChild(root, kWindow, [&list](const QDomElement &window) {
        NavigationWidgetInfo info;
        info.bMainFlag = toInt(window, QStringLiteral("bMainFlag")) != 0;
        info.X = toInt(window, QStringLiteral("X"));
        info.Y = toInt(window, QStringLiteral("Y"));
        info.Width = toInt(window, QStringLiteral("Width"));
        info.Height = toInt(window, QStringLiteral("Height"));
        info.WndState = toInt(window, QStringLiteral("WndState"));
        for (const QString &group : {kPreview, kAiPreview, kMap})
            forEachChild(window, group, [&info](const QDomElement &e) { readGroup(e, info.previewParams); });
        list.append(info);
    });
}

void ReadWriteLastSaveXML::readGroup(const QDomElement &group, QVector<PREVIEWCONFIGPARAM> &entries)
{
    for (QDomElement e = group.firstChildElement(kEntry); !e.isNull(); e = e.nextSiblingElement(kEntry)) {
        PREVIEWCONFIGPARAM param;
        param.uuid = e.attribute(QStringLiteral("id"));
        if (param.uuid.trimmed().isEmpty()) {
            qDebug("nIndex is NULL!");
            return;
        }
        param.layoutId = e.attribute(QStringLiteral("LayoutId"));
        param.layoutMode = e.attribute(QStringLiteral("LayoutMode"));
        param.functionId = toInt(e, QStringLiteral("FunctionID"));
        param.picInPicModel = toInt(e, QStringLiteral("PicInPicModel"));
        bool isNumber = false;
        if (param.uuid.toInt(&isNumber, 10) == -3 && isNumber) {
            // An older screening entry: instance 1 of the screening page.
            param.uuid = QStringLiteral("1");
            param.functionId = FunctionTempScreening;
        }
        for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() == kLayoutInfo) {
                param.layoutInfo.append(
                    qMakePair(toInt(child, QStringLiteral("channelId")), toInt(child, QStringLiteral("winId"))));
            } else if (child.tagName() == kPicInPicPos) {
                param.picInPicPos = {child.attribute(QStringLiteral("X")), child.attribute(QStringLiteral("Y")),
                                     child.attribute(QStringLiteral("Width")),
                                     child.attribute(QStringLiteral("Height"))};
            }
        }
        entries.append(param);
    }
}

void ReadWriteLastSaveXML::addDataNode(const QVector<NavigationWidgetInfo> &list)
{
    ReadWriteLastSaveXMLPrivate *d = d_func();
    if (list.isEmpty())
        return;
    if (d->filePath.trimmed().isEmpty()) {
        qDebug("addDataNode, path is NULL");
        return;
    }
    const Load load = loadDocument(d->doc);
    switch (load.result) {
    case LoadResult::CannotOpen:
        qDebug("open for add error...");
        return;
    case LoadResult::Empty:
        qDebug("add setcontent error...");
        d->doc = newDocument();
        break;
    case LoadResult::ParseError:
        qDebug("add setcontent error...");
        return;
    case LoadResult::Loaded:
        break;
    }
    for (const NavigationWidgetInfo &info : list)
        addWindowNode(d->doc, info);
    if (!saveDocument(d->doc))
        qDebug("open for add error!");
}

void ReadWriteLastSaveXML::addWindowNode(QDomDocument &doc, const NavigationWidgetInfo &info)
{
    QDomElement root = doc.documentElement();
    if (root.isNull()) {
        qDebug("root is NULL!");
        return;
    }
    QDomElement window = doc.createElement(kWindow);
    window.setAttribute(QStringLiteral("bMainFlag"), info.bMainFlag ? 1 : 0);
    window.setAttribute(QStringLiteral("X"), info.X);
    window.setAttribute(QStringLiteral("Y"), info.Y);
    window.setAttribute(QStringLiteral("Width"), info.Width);
    window.setAttribute(QStringLiteral("Height"), info.Height);
    window.setAttribute(QStringLiteral("WndState"), info.WndState);
    QDomElement preview = doc.createElement(kPreview);
    QDomElement aiPreview = doc.createElement(kAiPreview);
    QDomElement map = doc.createElement(kMap);
    window.appendChild(preview);
    window.appendChild(aiPreview);
    window.appendChild(map);

    for (const PREVIEWCONFIGPARAM &param : info.previewParams) {
        QDomElement entry = doc.createElement(kEntry);
        entry.setAttribute(QStringLiteral("id"), param.uuid);
        entry.setAttribute(QStringLiteral("LayoutId"), param.layoutId);
        entry.setAttribute(QStringLiteral("LayoutMode"), param.layoutMode);
        entry.setAttribute(QStringLiteral("FunctionID"), param.functionId);
        entry.setAttribute(QStringLiteral("PicInPicModel"), param.picInPicModel);
        for (const auto &pair : param.layoutInfo) {
            QDomElement layout = doc.createElement(kLayoutInfo);
            layout.setAttribute(QStringLiteral("winId"), pair.second);
            layout.setAttribute(QStringLiteral("channelId"), pair.first);
            entry.appendChild(layout);
        }
        if (param.picInPicPos.size() == 4) {
            QDomElement pos = doc.createElement(kPicInPicPos);
            pos.setAttribute(QStringLiteral("X"), param.picInPicPos.at(0));
            pos.setAttribute(QStringLiteral("Y"), param.picInPicPos.at(1));
            pos.setAttribute(QStringLiteral("Width"), param.picInPicPos.at(2));
            pos.setAttribute(QStringLiteral("Height"), param.picInPicPos.at(3));
            entry.appendChild(pos);
        }
        if (param.uuid == QLatin1String("-1"))
            aiPreview.appendChild(entry);
        else if (param.uuid == QLatin1String("-2"))
            map.appendChild(entry);
        else
            preview.appendChild(entry);
    }
    root.appendChild(window);
}

void ReadWriteLastSaveXML::deleteXML()
{
    ReadWriteLastSaveXMLPrivate *d = d_func();
    if (d->filePath.trimmed().isEmpty()) {
        qDebug("deleteXML, path is NULL");
        return;
    }
    const Load load = loadDocument(d->doc);
    if (load.result == LoadResult::CannotOpen) {
        qDebug("open for do error");
        return;
    }
    if (load.result != LoadResult::Loaded) {
        qDebug("setcontent for do error");
        return;
    }
    QDomElement root = d->doc.documentElement();
    removeChildElements(root);
    if (!saveDocument(d->doc))
        qDebug("open for remove error!");
}

void ReadWriteLastSaveXML::removeChildElements(QDomElement &element)
{
    // From the last child to the first, so removing does not disturb the
    // walk; texts and comments stay.
    QDomNode child = element.lastChild();
    while (!child.isNull()) {
        QDomNode previous = child.previousSibling();
        if (child.isElement()) {
            QDomElement e = child.toElement();
            removeChildElements(e);
            element.removeChild(child);
        }
        child = previous;
    }
}

bool ReadWriteLastSaveXML::writeAll(const QVector<NavigationWidgetInfo> &list)
{
    ReadWriteLastSaveXMLPrivate *d = d_func();
    if (d->filePath.trimmed().isEmpty()) {
        qDebug("writeAll, path is NULL");
        return false;
    }
    QDomDocument doc;
    const Load load = loadDocument(doc);
    if (load.result == LoadResult::Loaded && isOwnDocument(doc)) {
        QDomElement root = doc.documentElement();
        removeChildElements(root);
    } else {
        // What is there now is not ours to overwrite: keep it beside.
        if (load.result == LoadResult::ParseError || load.result == LoadResult::Loaded
            || (load.result == LoadResult::CannotOpen && QFileInfo(d->filePath).isFile())) {
            if (keepDamagedCopy().isEmpty())
                return false;
        }
        if (!QDir().mkpath(QFileInfo(d->filePath).absolutePath()))
            return false;
        doc = newDocument();
    }
    for (const NavigationWidgetInfo &info : list)
        addWindowNode(doc, info);
    if (!saveDocument(doc))
        return false;
    d->doc = doc;
    return true;
}

QString ReadWriteLastSaveXML::keepDamagedCopy()
{
    ReadWriteLastSaveXMLPrivate *d = d_func();
    const QString path = d->filePath;
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return QString();
    QDomDocument doc;
    const Load load = loadDocument(doc);
    if (load.result == LoadResult::Empty || (load.result == LoadResult::Loaded && isOwnDocument(doc)))
        return QString();

    // A rename keeps the bytes exactly and needs no read access.
    const QString copy = keepFileAside();
    if (copy.isEmpty())
        return QString();
    d->lastReadFailed = false;
    return copy;
}
