/*
 * Reads the XML list of colour styles and keeps the last one loaded. initColorSytleConfig opens
 * the file, parse walks its elements with readStyle building each entry, and the result goes into
 * a shared list that getColorSytleConfig returns by value. Until initColorSytleConfig has
 * succeeded that list is empty; parse alone does not touch it.
 */
#include "clientlib/look/colorsytleconfigreadhelper.h"

#include "clientlib/look/appstylehelper.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

namespace {

QVector<ColorSytleParam> &styles()
{
    static QVector<ColorSytleParam> list;
    return list;
}

// Expects the reader on the style's start tag and leaves it on the end tag. Fields may be
// attributes or child elements, and children win: attribute Id 1 with a child Id 10 gives 10.
ColorSytleParam readStyle(QXmlStreamReader &xml)
{
    ColorSytleParam p;
    bool idOk = false;
    const QXmlStreamAttributes attrs = xml.attributes();
    if (attrs.hasAttribute(QLatin1String("Id")))
        p.id = attrs.value(QLatin1String("Id")).toInt(&idOk);
    p.name = attrs.value(QLatin1String("Name")).toString();
    p.colorPath = attrs.value(QLatin1String("ColorPath")).toString();
    p.imagePath = attrs.value(QLatin1String("ImagePath")).toString();

    // Ends at the style's own closing tag. Each branch must consume its child completely, or the
    // loop would lose its level.
    while (xml.readNextStartElement()) {
        const QStringRef tag = xml.name();
        if (tag == QLatin1String("Id"))
            p.id = xml.readElementText().trimmed().toInt(&idOk);
        else if (tag == QLatin1String("Name"))
            p.name = xml.readElementText().trimmed();
        else if (tag == QLatin1String("ColorPath"))
            p.colorPath = xml.readElementText().trimmed();
        else if (tag == QLatin1String("ImagePath"))
            p.imagePath = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    // Zero is what parse takes as a missing id.
    if (!idOk)
        p.id = 0;
    return p;
}

} // namespace

QString ColorSytleConfigReadHelper::defaultConfigPath()
{
    return QStringLiteral(":/qss/default/InnerColorSytle.xml");
}

QVector<ColorSytleParam> ColorSytleConfigReadHelper::parse(const QByteArray &data, QString *error)
{
    QVector<ColorSytleParam> list;
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("ColorSytleConfig")) {
        if (error)
            *error = QStringLiteral("root element is not ColorSytleConfig");
        return {};
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("ColorSytle")) {
            xml.skipCurrentElement();
            continue;
        }
        // Taken now because readStyle moves the reader past the element.
        const qint64 line = xml.lineNumber();
        const ColorSytleParam p = readStyle(xml);
        if (p.id == 0 || p.colorPath.isEmpty())
            qWarning().noquote() << "ColorSytleConfigReadHelper: style at line" << line
                                 << "has no id or no colour path; skipped";
        else
            list.append(p);
    }
    // A syntax error discards the styles read before it too.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return {};
    }
    return list;
}

bool ColorSytleConfigReadHelper::initColorSytleConfig(const QString &path)
{
    AppStyleHelper::initResources();
    // Cleared before opening, so a failed load leaves no styles of an earlier file.
    styles().clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "ColorSytleConfigReadHelper: cannot read" << path;
        return false;
    }
    QString error;
    styles() = parse(file.readAll(), &error);
    if (!error.isEmpty())
        qWarning().noquote() << "ColorSytleConfigReadHelper:" << path << error;
    // A well-formed file without a usable style also counts as failure.
    return !styles().isEmpty();
}

QVector<ColorSytleParam> ColorSytleConfigReadHelper::getColorSytleConfig()
{
    return styles();
}
