#pragma once

#include <QtCore/QHash>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

// Colours of the current colour style, looked up by key. A key is a name that
// begins with "$" ("$word_errorshow"); style sheets and painting code name
// colours only by key, so a colour style changes the whole program at once.
//
// The colour file holds lines "<key>=<value>" (";" starts a comment, "[...]" section
// lines are ignored). A value is a colour text Qt understands ("#RRGGBB",
// "#AARRGGBB", a colour name) or another key, optionally with an opacity from
// 0 to 1 in brackets: "$area_color=$area_border_color[0.2]".
//
// Unknown keys: findColorStrByKey gives an empty text and findColorByKey an
// invalid QColor, and the key is logged once as a warning. An empty colour in
// a style sheet declaration ("color: ;") makes Qt drop just that declaration,
// so the widget keeps its inherited colour instead of losing the whole sheet.
class QssFormatHelper
{
public:
    static QssFormatHelper *getInstance();

    QString findColorStrByKey(const QString &key) const;
    QColor findColorByKey(const QString &key) const;
    bool containsKey(const QString &key) const;
    QStringList keys() const;

    // Replaces the colour table with the file's; false (table unchanged) when
    // the file cannot be read or defines no key.
    bool loadColorFile(const QString &path);
    // Parses colour-file text; lines other than "<key>=<value>" with a key
    // beginning with "$" are skipped.
    static QHash<QString, QString> parseColorText(const QString &text);
    void setColorTable(const QHash<QString, QString> &table);

    // The sheet with every key in it replaced by its colour text.
    QString formatQss(const QString &qss) const;
    // Every key named in a text, each once, in order of appearance.
    static QStringList keysInText(const QString &text);

private:
    QssFormatHelper() = default;
    void reportUnknown(const QString &key) const;

    mutable QReadWriteLock m_lock;
    // Resolved colour texts: references are followed once, when a table is set,
    // because painting code looks colours up on every paint.
    QHash<QString, QString> m_colors;
    mutable QSet<QString> m_reported;
};
