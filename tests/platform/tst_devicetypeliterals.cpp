// A device's or channel's type code is asked of the device-type table by what
// its kind offers (DeviceTypeTable::has(code, DeviceCap::Access)), never
// compared with a number: a new kind of device is then one row of
// platform/dm/devicetypetable.cpp, and no page or handler keeps a list of
// codes of its own that the new kind misses. This test reads the sources of
// both programs and fails on a type code compared with a number, or switched
// on by number, outside platform/dm; and on any name compared with one of the
// table's codes of three digits, which nothing else is numbered with.

#include "dm/devicetypetable.h"

#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>

class tst_DeviceTypeLiterals : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsComparisons_data();
    void findsComparisons();
    void noTypeCodeComparedWithANumber();
};

namespace {

// The codes of three digits of the table's named kinds (the access devices,
// the alarm host); 999, the devices of no kind, numbers other things too.
QString distinctiveCodes()
{
    QStringList codes;
    for (const DeviceTypeFacts &row : DeviceTypeTable::rows()) {
        if (row.code >= 100 && row.titleKey)
            codes.append(QString::number(row.code));
    }
    return codes.join(QLatin1Char('|'));
}

// A type code as the sources read it: the records' getters, and the names
// the code gives it (deviceType, channel_type_id, devType, typeCode, ...).
const QString kTypeExpression = QStringLiteral(
        "(?:\\bget_(?:device|channel)_type_id\\(\\)|\\bget_deviceType\\(\\)"
        "|\\b(?:m_)?(?:device|channel|dev)_?[Tt]ype(?:_?[Ii]d)?\\b(?!\\()|\\btypeCode\\b)");

// The line without its comment and the texts in quotes.
QString codeOf(QString line)
{
    static const QRegularExpression quoted(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"|'(?:[^'\\\\]|\\\\.)*'"));
    line.replace(quoted, QStringLiteral("\"\""));
    const int comment = line.indexOf(QLatin1String("//"));
    return comment < 0 ? line : line.left(comment);
}

// The lines of text (a file's) that compare a type code with a number other
// than 0 ("no type"), or switch on one with numbered cases. A local that
// holds a type code (const int type = d.get_device_type_id()) counts as one
// to the end of its function.
QStringList comparisons(const QStringList &lines)
{
    static const QRegularExpression holder(
            QStringLiteral("\\b(?:const\\s+)?(?:int|auto|qint32|int32_t|unsigned)\\s+(\\w+)\\s*=\\s*[^;]*?")
            + kTypeExpression + QStringLiteral("[^;]*;"));
    QStringList found;
    QStringList names;
    // The patterns are made again only when the names change.
    QStringList namesOfPatterns;
    QRegularExpression compared;
    QRegularExpression switched;
    bool inSwitch = false;
    int switchDepth = 0;
    int depth = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString code = codeOf(lines.at(i));
        const QRegularExpressionMatch held = holder.match(code);
        if (held.hasMatch() && !names.contains(held.captured(1)))
            names.append(held.captured(1));
        if (names != namesOfPatterns || compared.pattern().isEmpty()) {
            namesOfPatterns = names;
            QString expression = kTypeExpression;
            if (!names.isEmpty())
                expression = QStringLiteral("(?:%1|\\b(?:%2)\\b(?!\\s*\\())")
                                     .arg(kTypeExpression, names.join(QLatin1Char('|')));
            const QString number = QStringLiteral("(?!0\\b)\\d+\\b");
            compared.setPattern(QStringLiteral("(?:%1\\s*(?:==|!=|<=|>=|<(?!<)|>(?!>))\\s*%2|\\b%2\\s*(?:==|!=)\\s*%1)")
                                        .arg(expression, number));
            switched.setPattern(QStringLiteral("\\bswitch\\s*\\(\\s*[\\w.>-]*?%1\\s*\\)").arg(expression));
        }
        static const QRegularExpression distinctive(
                QStringLiteral("(?:\\b\\w+(?:\\(\\))?\\s*(?:==|!=)\\s*(?:%1)\\b|\\b(?:%1)\\s*(?:==|!=)\\s*\\w)")
                        .arg(distinctiveCodes()));
        static const QRegularExpression numberedCase(QStringLiteral("\\bcase\\s+(?!0\\b)\\d+\\s*:"));
        if (compared.match(code).hasMatch() || distinctive.match(code).hasMatch())
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(lines.at(i).trimmed()));
        if (switched.match(code).hasMatch()) {
            inSwitch = true;
            switchDepth = depth;
        }
        if (inSwitch && numberedCase.match(code).hasMatch())
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(lines.at(i).trimmed()));
        depth += code.count(QLatin1Char('{')) - code.count(QLatin1Char('}'));
        if (inSwitch && depth <= switchDepth && code.contains(QLatin1Char('}')))
            inSwitch = false;
        // A local's name means a type code only in its own function.
        // (A function ends with a brace in column 0, as the sources are formatted.)
        if (code.startsWith(QLatin1Char('}')))
            names.clear();
    }
    return found;
}

} // namespace

void tst_DeviceTypeLiterals::findsComparisons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("getter") << "if (d.get_device_type_id() == 124)" << 1;
    QTest::newRow("channel getter") << "return c.get_channel_type_id() != 13;" << 1;
    QTest::newRow("number first") << "if (124 == device->get_device_type_id())" << 1;
    QTest::newRow("named") << "if (deviceType == 123 || m_channelType == 5)" << 1;
    QTest::newRow("policy's") << "if (policy.get_deviceType() == 124) {" << 1;
    QTest::newRow("local") << "const int type = d->get_device_type_id();\nif (type == 122 || type == 123)" << 1;
    QTest::newRow("switch") << "switch (device.get_device_type_id()) {\ncase 13:\n    break;\ncase 14: {\n}\n}\n"
                               "switch (other) {\ncase 2:\n}" << 2;
    QTest::newRow("a parameter, by a code of three digits") << "return type == 14 || type == 122;" << 1;
    QTest::newRow("none: no type") << "if (deviceTypeId == 0 || typeCode > 0)" << 0;
    QTest::newRow("none: by capability") << "if (DeviceTypeTable::has(type, DeviceCap::Access))" << 0;
    QTest::newRow("none: another type") << "if (type == 12 && alarmType == 3)" << 0;
    QTest::newRow("none: commented") << "x(); // device_type_id == 124 is a door controller" << 0;
    QTest::newRow("none: quoted") << "log(\"device_type_id == 124\");" << 0;
    QTest::newRow("none: a call of that name") << "if (deviceType(id) == 2)" << 0;
}

void tst_DeviceTypeLiterals::findsComparisons()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    const QStringList found = comparisons(text.split(QLatin1Char('\n')));
    QVERIFY2(found.size() == count, qPrintable(found.join(QLatin1String("; "))));
}

void tst_DeviceTypeLiterals::noTypeCodeComparedWithANumber()
{
    const QString root = QStringLiteral(KELVANE_SOURCE_DIR);
    QStringList offences;
    int files = 0;
    for (const QString &dir : {QStringLiteral("src"), QStringLiteral("platform"), QStringLiteral("sim")}) {
        QDirIterator it(root + QLatin1Char('/') + dir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(root.size() + 1);
            if (relative.startsWith(QLatin1String("platform/dm/")))
                continue;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (const QString &line : comparisons(lines))
                offences.append(relative + QLatin1Char(':') + line);
        }
    }
    QVERIFY(files > 1000);
    QVERIFY2(offences.isEmpty(),
             qPrintable(QStringLiteral("type codes compared with numbers; ask DeviceTypeTable by capability:\n")
                        + offences.join(QLatin1Char('\n'))));
}

QTEST_APPLESS_MAIN(tst_DeviceTypeLiterals)
#include "tst_devicetypeliterals.moc"
