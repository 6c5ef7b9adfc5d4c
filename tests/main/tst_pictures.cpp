// Every picture the code, the forms and the style sheets name must exist: a
// missing one leaves a button blank without any message at run time.

#include "clientlib/look/appstylehelper.h"
#include "common/pickerwidgetresources.h"
#include "statistics/statisticsresources.h"
#include "tests/support/testenvironment.h"
#include "video/kit/videoresources.h"

#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>

namespace {

const QString kRoot = QStringLiteral(KELVANE_SOURCE_DIR);

// Where pictures are named: code and forms, and the style sheets.
const QStringList kFolders = {QStringLiteral("src"), QStringLiteral("platform"), QStringLiteral("resources/qss")};
const QStringList kFilePatterns = {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"),
                                   QStringLiteral("*.qss"), QStringLiteral("*.css")};

// Names built at run time: each placeholder pattern with every value the code
// puts in. A new pattern fails the test until it is listed here.
const QHash<QString, QStringList> kExpansions = {
    {QStringLiteral(":/images/home/charts/deviceState/%1.png"),
     {QStringLiteral("dot_normal"), QStringLiteral("dot_unrecord"), QStringLiteral("dot_alarm")}},
    {QStringLiteral(":/images/login/%1"), {QStringLiteral("show.png"), QStringLiteral("showS.png")}},
    {QStringLiteral(":/images/login/%2"), {QStringLiteral("show_hover.png"), QStringLiteral("showS_hover.png")}},
    {QStringLiteral(":/images/home/common/tree/tree_layout%1.png"),
     {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("1_play"), QStringLiteral("9_play")}},
    {QStringLiteral(":/images/video/layout/model_%1.png"), {QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("8")}},
    {QStringLiteral(":/images/home/charts/linecolor/linecolor_%1.png"),
     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
      QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}},
};

// Plain files of the program's folder whose absence is a feature: the
// advertisement label hides, the login button keeps its drawn look.
// The advertisement, the picture login buttons and the home page's own
// background and borders change the look when present; the program draws
// without them.
const QStringList kOptionalFiles = {QStringLiteral("image/logo/rightAD.png"),
                                    QStringLiteral("image/login/loginButton"),
                                    QStringLiteral("image/logo/CardpagLeftBorder.png"),
                                    QStringLiteral("image/logo/CardpageRightBorder.png"),
                                    QStringLiteral("image/logo/CardpageBackground.png")};

struct Naming
{
    QString name;
    QString where; // file:line, for the failure message
};

QVector<Naming> namings(const QRegularExpression &pattern)
{
    QVector<Naming> found;
    for (const QString &folder : kFolders) {
        QDirIterator it(kRoot + QLatin1Char('/') + folder, kFilePatterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                auto match = pattern.globalMatch(lines.at(i));
                while (match.hasNext())
                    found.append({match.next().captured(1),
                                  QDir(kRoot).relativeFilePath(file.fileName()) + QLatin1Char(':') +
                                          QString::number(i + 1)});
            }
        }
    }
    return found;
}

} // namespace

class tst_Pictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void compiledPicturesExist();
    void programFolderPicturesExist();
    void resourcesNeverComeFromTheCurrentDirectory();
};

void tst_Pictures::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppStyleHelper::initResources();
    PickerWidgetResources::init();
    StatisticsResources::init();
    VideoResources::init();
}

void tst_Pictures::compiledPicturesExist()
{
    // ":/images/x", ":images/x" (Qt reads both) and "images/x" as a url.
    const QVector<Naming> found =
            namings(QRegularExpression(QStringLiteral(R"(:/?(images/[A-Za-z0-9_@./%-]+\.(?:png|svg|jpg|gif)|images/[A-Za-z0-9_@./-]*%\d))")));
    QVERIFY2(found.size() > 40, "the scan found too few pictures: did the sources move?");
    QStringList missing;
    for (const Naming &n : found) {
        const QString path = QStringLiteral(":/") + n.name;
        QStringList paths{path};
        if (path.contains(QLatin1Char('%'))) {
            if (!kExpansions.contains(path)) {
                missing << n.where + QStringLiteral(": no values listed for ") + path;
                continue;
            }
            paths.clear();
            for (const QString &value : kExpansions.value(path))
                paths << QString(path).replace(QRegularExpression(QStringLiteral("%\\d")), value);
        }
        for (const QString &p : paths) {
            if (QPixmap(p).isNull())
                missing << n.where + QStringLiteral(": ") + p;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void tst_Pictures::programFolderPicturesExist()
{
    // Paths relative to the program's folder, which the build fills from
    // resources/image: "image/...", "./image/..." and ".../image/..." joins.
    const QVector<Naming> found =
            namings(QRegularExpression(QStringLiteral(R"((?:["(]|\./|/)(image/[A-Za-z0-9_@./-]+))")));
    QVERIFY(!found.isEmpty());
    QStringList missing;
    for (const Naming &n : found) {
        const bool optional = std::any_of(kOptionalFiles.cbegin(), kOptionalFiles.cend(),
                                          [&](const QString &o) { return n.name.startsWith(o); });
        if (optional)
            continue;
        const QString file = kRoot + QStringLiteral("/resources/") + n.name;
        if (!QFileInfo::exists(file) || (QFileInfo(file).isFile() && QImageReader(file).read().isNull()))
            missing << n.where + QStringLiteral(": ") + n.name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    // Their absence is what the program expects; shipping one changes the look.
    for (const QString &optional : kOptionalFiles)
        QVERIFY2(!QFileInfo::exists(kRoot + QStringLiteral("/resources/") + optional), qPrintable(optional));
}

void tst_Pictures::resourcesNeverComeFromTheCurrentDirectory()
{
    // The program may be started from any folder (and a test or a restart
    // keeps the caller's): a style sheet's url is a Qt resource (":/...") or
    // a path built from the program's folder ("%1" filled in), never relative.
    const QVector<Naming> urls = namings(QRegularExpression(QStringLiteral("(?<![A-Za-z_])url\\(\\s*[\"']?([^)\"'\\s]*)")));
    QVERIFY2(urls.size() > 20, "the scan found too few style sheet urls: did the sources move?");
    QStringList relative;
    for (const Naming &n : urls) {
        const QString &u = n.name;
        if (!u.startsWith(QLatin1Char(':')) && !u.startsWith(QLatin1Char('%')) && !u.startsWith(QLatin1String("qrc:"))
            && !u.startsWith(QLatin1Char('/')))
            relative << n.where + QStringLiteral(": url(") + u;
    }
    QVERIFY2(relative.isEmpty(), qPrintable(relative.join(QLatin1Char('\n'))));

    // A file of the program's folder ("image/...", "audio/...") named in code
    // is joined to that folder on the same line.
    const QRegularExpression folderFile(QStringLiteral("\"(?:\\./)?((?:image|audio|help)/[^\"]*)\""));
    const QRegularExpression joined(QStringLiteral(R"(programFilePath|programUrl|applicationDirPath)"));
    QStringList bare;
    for (const QString &folder : {QStringLiteral("src"), QStringLiteral("platform")}) {
        QDirIterator it(kRoot + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                const QString code = lines.at(i).section(QLatin1String("//"), 0, 0);
                if (code.contains(folderFile) && !code.contains(joined) && !code.trimmed().startsWith(QLatin1Char('#')))
                    bare << QDir(kRoot).relativeFilePath(file.fileName()) + QLatin1Char(':') + QString::number(i + 1)
                                    + QStringLiteral(": ") + code.trimmed();
            }
        }
    }
    QVERIFY2(bare.isEmpty(), qPrintable(bare.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_Pictures)
#include "tst_pictures.moc"
