#pragma once

// Reads the lines the log writes, "2024-03-02 09:05:03.007 [Error] CU 4711: text".

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace KelvaneTest {

struct LogLine
{
    QString level;
    QString module;
    QString text;
};

// The well-formed lines of the file; *malformed counts the others.
inline QVector<LogLine> readLogLines(const QString &path, int *malformed = nullptr)
{
    static const QRegularExpression pattern(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\[(\\w+)\\] (\\S+) \\d+: (.*)$"));
    QVector<LogLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QStringList raw = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : raw) {
        const QRegularExpressionMatch m = pattern.match(line);
        if (m.hasMatch())
            lines.append({m.captured(1), m.captured(2), m.captured(3)});
        else if (malformed)
            ++*malformed;
    }
    return lines;
}

} // namespace KelvaneTest
