#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVector>

// One ini file of the client configuration, kept line by line so that
// comments, blank lines and the order of sections and keys survive a write.
//
// Format: UTF-8 (a byte-order mark is accepted and always written), lines end
// in CR LF or LF (CR LF is written), whole-line comments start with ";" or "#",
// "[section]" headers, "key=value" entries. Blanks around keys and values are
// dropped; a value in double quotes is taken without them, so quoting keeps
// blanks at its ends. Sections and keys match case-insensitively, as on the
// platform the file comes from. A key may appear before any header; it lives
// in the nameless section. Arrays are plain keys ("1\Order", "size").
//
// No escapes: a backslash is an ordinary character (Windows paths and
// "DOMAIN\user" names stay readable), and a line break inside a value is
// written as a blank because a line cannot hold it.
class AppConfigIni
{
public:
    using Entries = QVector<QPair<QString, QString>>;

    // Reads bytes into a document. Returns an empty text when they are a
    // well-formed file, else why they are not (no value is quoted in it, it
    // may be logged). See appconfighelper.h for what counts as damaged.
    static QString parse(const QByteArray &bytes, AppConfigIni *out);
    QByteArray toBytes() const;

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key) const;
    // Changes the line of the key in place, or appends it to its section,
    // or appends the section to the file.
    void setValue(const QString &section, const QString &key, const QString &value);
    // The key-value entries of a section in file order (duplicates included).
    Entries entries(const QString &section) const;
    // Replaces every entry of a section (its comments stay): used for arrays,
    // whose old items must not outlive a shorter new list.
    void setEntries(const QString &section, const Entries &entries);

private:
    struct Line
    {
        enum Kind { Blank, Comment, Entry };
        Kind kind = Blank;
        QString raw;     // blank and comment lines, written back as they were
        QString key;
        QString value;
        bool quoted = false;
    };
    struct Section
    {
        QString name;    // empty for the lines before the first header
        QString header;  // the header line as it was read
        QVector<Line> lines;
    };

    const Section *findSection(const QString &name) const;
    Section &sectionFor(const QString &name);
    static QString entryText(const Line &line);

    QVector<Section> m_sections;
};
