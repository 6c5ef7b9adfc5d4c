// What is loaded at run time beyond the linked libraries (image formats, Qt
// and GStreamer plug-ins, programs, Python modules, fonts) is present on this
// machine: a missing package fails here with its name, not later as a blank
// icon, a black video or a workbook without its pictures. The list is
// tests/main/data/runtime-needs.txt; the sources may need nothing it lacks.

#include <QtCore/QDirIterator>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtGui/QFontDatabase>
#include <QtGui/QImageReader>
#include <QtTest/QtTest>

namespace {

// Checks the list in two directions. needs() parses it into Need records, and present() runs once
// per record and probes this machine for it. The other way round, the tests that end in IsListed
// collect picture suffixes, Python imports and GStreamer element names from the source tree and
// fail on those namesOfKind() does not return, apart from the standard library and one named sink.
// The list is read afresh on each call, so the tests share no state and depend on no order. Paths
// start at the source directory compiled in, so that tree must be there at run time.
const QString kRoot = QStringLiteral(KELVANE_SOURCE_DIR);
// Debian's interpreter: the python3 first on PATH may be another one.
const QString kPython = QStringLiteral("/usr/bin/python3");

struct Need
{
    // Selects the probe in present(). needs() also puts "malformed" here, which no probe handles.
    QString kind;
    QString name;
    // The Debian package to install; used only in checks and messages, never looked up on the
    // machine.
    QString package;
    QString why;
};

// Returns the records in file order, duplicates included. A list that cannot be opened gives an
// empty result, which listIsWellFormed() turns into a failure.
QVector<Need> needs()
{
    QVector<Need> out;
    QFile file(kRoot + QStringLiteral("/tests/main/data/runtime-needs.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // A comment needs its # in the first column; an indented one is parsed as a record.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Exactly four fields are accepted, so a | inside the reason makes five and the whole line
        // becomes the name of a "malformed" record. Keeping it, rather than dropping it, lets the
        // tests show the bad line.
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.size() == 4)
            out.append({f.at(0).trimmed(), f.at(1).trimmed(), f.at(2).trimmed(), f.at(3).trimmed()});
        else
            out.append({QStringLiteral("malformed"), line, QString(), QString()});
    }
    return out;
}

QStringList namesOfKind(const QString &kind)
{
    QStringList names;
    for (const Need &n : needs()) {
        if (n.kind == kind)
            names << n.name;
    }
    return names;
}

// Every file of the folders whose name matches, as "path:line: text" hits of
// the pattern's first group.
QMap<QString, QString> scan(const QStringList &folders, const QStringList &patterns, const QRegularExpression &re)
{
    // A name found in many places keeps only its first, as a path relative to the source root and
    // a line number counted from 1.
    QMap<QString, QString> found; // name -> first place
    for (const QString &folder : folders) {
        QDirIterator it(kRoot + QLatin1Char('/') + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                // Only lines that are wholly a comment are skipped; a comment after code is still
                // searched.
                if (lines.at(i).trimmed().startsWith(QLatin1String("//")))
                    continue;
                auto m = re.globalMatch(lines.at(i));
                while (m.hasNext()) {
                    const QRegularExpressionMatch hit = m.next();
                    // The pattern has two alternatives, so one of its groups is empty. "import os,
                    // sys" fills the first with "os, sys", split below into two names; "from
                    // openpyxl.styles import Font" fills the second with "openpyxl".
                    const QString names = hit.captured(1).isEmpty() ? hit.captured(2) : hit.captured(1);
                    for (const QString &name : names.split(QLatin1Char(','))) {
                        if (!found.contains(name.trimmed()))
                            found.insert(name.trimmed(), QDir(kRoot).relativeFilePath(file.fileName())
                                                                 + QLatin1Char(':') + QString::number(i + 1));
                    }
                }
            }
        }
    }
    return found;
}

// True only if the program starts, ends normally within 30 seconds and returns 0. The output is
// also handed over when the exit code is not 0, but is left untouched on a crash or timeout.
bool run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return false;
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitCode() == 0;
}

} // namespace

class tst_RuntimeNeeds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listIsWellFormed();
    // Qt Test pairs this with present() by its name: it fills the table first, then present() runs
    // once per row.
    void present_data();
    void present();
    void everyPictureFormatIsListed();
    void everyPythonModuleOfTheTestsIsListed();
    void everyGStreamerElementIsListed();
};

void tst_RuntimeNeeds::listIsWellFormed()
{
    // Keep in step with the branches of present(): a kind added only here passes this test and
    // then fails there as missing.
    const QStringList kinds = {QStringLiteral("imageformat"), QStringLiteral("qtplugin"), QStringLiteral("gstelement"),
                               QStringLiteral("program"), QStringLiteral("python"), QStringLiteral("font")};
    const QVector<Need> all = needs();
    // Without this floor an unreadable list would pass, as the loop below would have nothing to
    // check.
    QVERIFY2(all.size() > 20, "tests/main/data/runtime-needs.txt is missing or nearly empty");
    for (const Need &n : all) {
        QVERIFY2(kinds.contains(n.kind), qPrintable(QStringLiteral("unknown kind in: ") + n.kind + QLatin1Char(' ') + n.name));
        // One package name without spaces, since the failure message of present() offers it for
        // installing.
        QVERIFY2(!n.package.isEmpty() && !n.package.contains(QLatin1Char(' ')), qPrintable(n.name));
    }
}

void tst_RuntimeNeeds::present_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("why");
    // The values must be streamed in the order of the columns above. The row's tag is kind and
    // name, so a failure already tells which need it is.
    for (const Need &n : needs())
        QTest::addRow("%s %s", qPrintable(n.kind), qPrintable(n.name)) << n.kind << n.name << n.package << n.why;
}

void tst_RuntimeNeeds::present()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, package);
    QFETCH(QString, why);

    // Stays false for a kind without a branch, so an unknown or malformed record fails.
    bool ok = false;
    if (kind == QLatin1String("imageformat")) {
        // The comparison is exact and Qt reports its formats in lower case, so the list must use
        // lower case too.
        ok = QImageReader::supportedImageFormats().contains(name.toLatin1());
    } else if (kind == QLatin1String("qtplugin")) {
        // The name is a path below Qt's plug-in folder, subfolder and file name included. Only the
        // file's existence is checked; the plug-in is not loaded.
        ok = QFileInfo::exists(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QLatin1Char('/') + name);
    } else if (kind == QLatin1String("gstelement")) {
        // Looked up separately so that a missing tool is not reported as a missing element.
        const QString inspect = QStandardPaths::findExecutable(QStringLiteral("gst-inspect-1.0"));
        if (inspect.isEmpty())
            QFAIL("gst-inspect-1.0 is missing: install gstreamer1.0-tools");
        ok = run(inspect, {QStringLiteral("--exists"), name});
    } else if (kind == QLatin1String("program")) {
        ok = !QStandardPaths::findExecutable(name).isEmpty();
    } else if (kind == QLatin1String("python")) {
        // Really imports the module, so one that is installed but fails to load counts as missing
        // as well.
        ok = run(kPython, {QStringLiteral("-c"), QStringLiteral("import ") + name});
    } else if (kind == QLatin1String("font")) {
        ok = QFontDatabase().families().contains(name);
    }
    // The arguments are filled in by one call, so a percent sign in a name or reason is not taken
    // for a placeholder.
    QVERIFY2(ok, qPrintable(QStringLiteral("%1 \"%2\" is missing (%3): install the Debian package %4")
                                    .arg(kind, name, why, package)));
}

void tst_RuntimeNeeds::everyPictureFormatIsListed()
{
    // Every picture the program ships, compiled in or beside it.
    const QStringList listed = namesOfKind(QStringLiteral("imageformat"));
    QStringList missing;
    QDirIterator it(kRoot + QStringLiteral("/resources"), QDir::Files, QDirIterator::Subdirectories);
    int pictures = 0;
    while (it.hasNext()) {
        // Lower case makes "A.PNG" count as png. The suffix is taken as it stands, so jpg and jpeg
        // each need an entry of their own.
        const QString suffix = QFileInfo(it.next()).suffix().toLower();
        if (!QStringList{"png", "jpg", "jpeg", "gif", "svg", "ico", "bmp", "webp", "tif", "tiff"}.contains(suffix))
            continue;
        ++pictures;
        if (!listed.contains(suffix) && !missing.contains(suffix))
            missing << suffix;
    }
    // Guards against a moved or emptied folder, where nothing would be missing because nothing was
    // seen.
    QVERIFY(pictures > 100);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("picture formats not in runtime-needs.txt: ") + missing.join(' ')));
}

void tst_RuntimeNeeds::everyPythonModuleOfTheTestsIsListed()
{
    // Python statements inside the tests' strings: "import a, b" ending the
    // statement, or "from a import".
    const QMap<QString, QString> imported =
            scan({QStringLiteral("tests"), QStringLiteral("benchmarks")}, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                 QRegularExpression(QStringLiteral(
                         "(?:^\\s*|[\"';]\\s*|\\\\n\\s*)(?:import\\s+([A-Za-z_]\\w*(?:\\s*,\\s*[A-Za-z_]\\w*)*)\\s*(?=$|\\\\n|;|\")|from\\s+([A-Za-z_]\\w*)[\\w.]*\\s+import\\b)")));
    QVERIFY2(imported.contains(QStringLiteral("openpyxl")), "the scan found no Python imports: did the tests move?");
    // The standard library comes with the interpreter.
    QByteArray out;
    // The doubled backslash reaches Python as \n, so it prints one module per line.
    QVERIFY2(run(kPython, {QStringLiteral("-c"), QStringLiteral("import sys; print('\\n'.join(sys.stdlib_module_names))")},
                 &out),
             "/usr/bin/python3 is missing: install python3");
    const QStringList standard = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList listed = namesOfKind(QStringLiteral("python"));
    QStringList missing;
    for (auto it = imported.cbegin(); it != imported.cend(); ++it) {
        if (!standard.contains(it.key()) && !listed.contains(it.key()))
            missing << it.value() + QStringLiteral(": ") + it.key();
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("Python modules not in runtime-needs.txt:\n") + missing.join(QLatin1Char('\n'))));
}

void tst_RuntimeNeeds::everyGStreamerElementIsListed()
{
    // The elements of the launch lines written out in the sources: string
    // literals with " ! " (or continuing one that ended with it), each element
    // at the start, after " ! ", "( " or "gst-pipeline: ".
    const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    // The exclamation mark needs white space before it, and white space or the literal's end after
    // it, so ordinary text such as "Done!" is not read as a pipeline.
    const QRegularExpression link(QStringLiteral("\\s!(\\s|$)"));
    const QRegularExpression endsWithLink(QStringLiteral("\\s!\\s*$"));
    const QRegularExpression element(
            QStringLiteral("(?:^\\s*|\\s!\\s+|\\(\\s+|gst-pipeline:\\s+)([a-z][a-z0-9_]+)(?=\\s|$)"));
    QMap<QString, QString> named;
    for (const QString &folder : {QStringLiteral("src"), QStringLiteral("platform"), QStringLiteral("sim")}) {
        QDirIterator it(kRoot + QLatin1Char('/') + folder, {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            // True while the previous literal ended with a link, so the next one belongs to the
            // same pipeline. It starts anew for each file.
            bool continued = false;
            for (int i = 0; i < lines.size(); ++i) {
                auto literals = literal.globalMatch(lines.at(i));
                // A comment line or a line without a literal ends the pipeline, so a later
                // unrelated string is not read as its continuation.
                if (lines.at(i).trimmed().startsWith(QLatin1String("//")) || !literals.hasNext()) {
                    continued = false;
                    continue;
                }
                while (literals.hasNext()) {
                    const QString text = literals.next().captured(1);
                    // With "videotestsrc ! " on one line and "fakesink sync=false" on the next,
                    // the second has no link of its own and is read only because continued is set.
                    if (continued || text.contains(link)) {
                        // "videotestsrc pattern=ball ! fakesink" gives videotestsrc and fakesink;
                        // the property follows no link. Caps such as video/x-raw drop out because
                        // a name must be followed by white space or the end.
                        auto m = element.globalMatch(text);
                        while (m.hasNext()) {
                            const QString name = m.next().captured(1);
                            if (!named.contains(name))
                                named.insert(name, QDir(kRoot).relativeFilePath(file.fileName()) + QLatin1Char(':')
                                                           + QString::number(i + 1));
                        }
                    }
                    // Updated after each literal, not each line, so several literals on one line
                    // chain as well.
                    continued = text.contains(endsWithLink);
                }
            }
        }
    }
    // A known element serves as proof that the scan still works; an empty result would otherwise
    // pass.
    QVERIFY2(named.contains(QStringLiteral("rtph264pay")), "the scan found no pipelines: did the sources move?");
    // The frames' own sink of Qt Multimedia, which replaces it by name.
    const QStringList notElements = {QStringLiteral("qtvideosink")};
    const QStringList listed = namesOfKind(QStringLiteral("gstelement"));
    QStringList missing;
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        if (!listed.contains(it.key()) && !notElements.contains(it.key()))
            missing << it.value() + QStringLiteral(": ") + it.key();
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("GStreamer elements not in runtime-needs.txt:\n") + missing.join(QLatin1Char('\n'))));
}

// The font database needs a GUI application object, which this macro creates in a build with Qt
// GUI or Widgets; the guiless variant would not do.
QTEST_MAIN(tst_RuntimeNeeds)
#include "tst_runtimeneeds.moc"
