#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

// One colour style: a colour file (keys to colours, see QssFormatHelper) and
// a bundle of pictures that go with it.
struct ColorSytleParam
{
    int id = 0;
    QString name;      // a translation key
    QString colorPath; // colour file, e.g. ":/qss/default/deep.ini"
    QString imagePath; // compiled resource bundle registered at start-up; empty: none
};

// Reads the list of colour styles:
//   <ColorSytleConfig version="1.0">
//     <ColorSytle><Id>1</Id><Name>..</Name><ColorPath>..</ColorPath>
//                 <ImagePath>..</ImagePath></ColorSytle> ...
//   </ColorSytleConfig>
// The four values may also be given as attributes of "ColorSytle". Entries
// without a numeric id or without a colour path are skipped with a warning.
class ColorSytleConfigReadHelper
{
public:
    static QString defaultConfigPath(); // ":/qss/default/InnerColorSytle.xml"

    // Replaces the list with the file's styles; false (list empty) when the
    // file is missing or not such a list. GUI thread, at start-up.
    static bool initColorSytleConfig(const QString &path = defaultConfigPath());
    static QVector<ColorSytleParam> getColorSytleConfig();

    static QVector<ColorSytleParam> parse(const QByteArray &xml, QString *error = nullptr);
};
