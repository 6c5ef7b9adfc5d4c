// The configuration's rules of what the libraries of src/ may link
// (cmake/KelvaneKits.cmake, cmake/KelvaneAreaLinks.cmake), run on small
// trees of areas configured with the project's own helpers: a tree whose
// areas link their own kits and the kits they declare (a kit declaring a
// kit in turn) configures, with exactly those links; a tree with a fault of
// every kind stops, and the error names each fault with its folders. What
// the files include is held to the same rules.

#include "tests/support/cmaketree.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {
// path below the tree -> text; every folder with a CMakeLists.txt also
// gets a source file, so that its library has one.
using Tree = QMap<QString, QString>;

const char kTop[] = R"(cmake_minimum_required(VERSION 3.25)
project(arealinks LANGUAGES CXX)
list(APPEND CMAKE_MODULE_PATH "@CMAKE@")
include(KelvaneKits)
include(KelvaneAreaLinks)
# What every area links besides its kits; their folders are none of src/.
add_library(kelvane_clientlib INTERFACE)
add_library(kelvane_common INTERFACE)
add_library(kelvane_pageapi INTERFACE)
add_subdirectory(src)
kelvane_check_area_links()
foreach(t IN LISTS REPORTED)
    get_target_property(links ${t} LINK_LIBRARIES)
    message(STATUS "${t} links: ${links}")
endforeach()
)";

struct Configured
{
    int exitCode = -1;
    QString output;
    // The same with CMake's wrapping of the heading undone; each error of
    // the list keeps a line of its own in output.
    QString simplified;
};

Configured configure(const QTemporaryDir &dir, const Tree &tree, const QStringList &reported)
{
    Configured result;
    QString top = QString::fromLatin1(kTop);
    top.replace(QStringLiteral("@CMAKE@"), QStringLiteral(KELVANE_SOURCE_DIR "/cmake"));
    Tree files = tree;
    files.insert(QStringLiteral("CMakeLists.txt"), top);
    QStringList areas;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QString folder = QFileInfo(it.key()).path();
        if (it.key().endsWith(QLatin1String("CMakeLists.txt")) && folder.count(QLatin1Char('/')) == 1)
            areas.append(folder.section(QLatin1Char('/'), 1));
        if (it.key().endsWith(QLatin1String("CMakeLists.txt")))
            files.insert(folder + QStringLiteral("/part.cpp"), QStringLiteral("// a source of its own\n"));
    }
    QString src;
    for (const QString &area : qAsConst(areas))
        src += QStringLiteral("add_subdirectory(%1)\n").arg(area);
    files.insert(QStringLiteral("src/CMakeLists.txt"), src);
    const KelvaneTest::ConfiguredTree configured = KelvaneTest::configureTree(
            dir, files, {QStringLiteral("-DREPORTED=") + reported.join(QLatin1Char(';'))});
    result.exitCode = configured.exitCode;
    result.output = configured.output;
    result.simplified = result.output.simplified();
    return result;
}
} // namespace

class tst_AreaLinks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void declaredKitsConfigure_data();
    void declaredKitsConfigure();
    void faultsAreNamed_data();
    void faultsAreNamed();

private:
    QTemporaryDir m_goodDir;
    QTemporaryDir m_badDir;
    Configured m_good;
    Configured m_bad;
};

void tst_AreaLinks::initTestCase()
{
    QVERIFY(m_goodDir.isValid() && m_badDir.isValid());
    // base has pages and a kit; media's kit uses base's; doors' pages use
    // media's kit, and base's pages their own.
    const Tree good = {
        {QStringLiteral("src/base/CMakeLists.txt"), QStringLiteral("kelvane_add_area(base)\n")},
        {QStringLiteral("src/base/kit/CMakeLists.txt"), QStringLiteral("kelvane_add_kit(base)\n")},
        {QStringLiteral("src/media/CMakeLists.txt"), QStringLiteral("kelvane_add_area(media)\n")},
        {QStringLiteral("src/media/kit/CMakeLists.txt"), QStringLiteral("kelvane_add_kit(media KITS base)\n")},
        {QStringLiteral("src/doors/CMakeLists.txt"), QStringLiteral("kelvane_add_area(doors KITS media)\n")},
        // What each may include: its own files, the kits it declares, the
        // page API, src/common and the platform; a kit its area's log kinds.
        {QStringLiteral("src/doors/doorpage.cpp"),
         QStringLiteral("#include \"doors/doorpage.h\"\n#include \"media/kit/player.h\"\n"
                        "#include \"shell/pageapi/pagelinks.h\"\n#include \"common/asyncrequestbatch.h\"\n"
                        "#include \"clientlib/core/daxclient.h\"\n")},
        {QStringLiteral("src/media/kit/player.h"),
         QStringLiteral("#include \"media/kit/stream.h\"\n#include \"base/kit/widget.h\"\n"
                        "#include \"media/medialogkinds.h\"\n")},
    };
    m_good = configure(m_goodDir, good, {QStringLiteral("kelvane_base"), QStringLiteral("kelvane_media_kit"),
                                         QStringLiteral("kelvane_doors")});

    const Tree bad = {
        {QStringLiteral("src/base/CMakeLists.txt"), QStringLiteral("kelvane_add_area(base)\n")},
        {QStringLiteral("src/base/kit/CMakeLists.txt"), QStringLiteral("kelvane_add_kit(base)\n")},
        // another area's pages
        {QStringLiteral("src/lobby/CMakeLists.txt"),
         QStringLiteral("kelvane_add_area(lobby)\ntarget_link_libraries(kelvane_lobby PUBLIC kelvane_base)\n")},
        // a kit linked by hand, not declared
        {QStringLiteral("src/gate/CMakeLists.txt"),
         QStringLiteral("kelvane_add_area(gate)\ntarget_link_libraries(kelvane_gate PRIVATE kelvane_base_kit)\n")},
        // a kit nobody builds
        {QStringLiteral("src/yard/CMakeLists.txt"), QStringLiteral("kelvane_add_area(yard KITS nowhere)\n")},
        // a kit linking its own area's pages
        {QStringLiteral("src/roof/CMakeLists.txt"), QStringLiteral("kelvane_add_area(roof)\n")},
        {QStringLiteral("src/roof/kit/CMakeLists.txt"),
         QStringLiteral("kelvane_add_kit(roof)\ntarget_link_libraries(kelvane_roof_kit PUBLIC kelvane_roof)\n")},
        // two circles: of two kits, and of three
        {QStringLiteral("src/east/CMakeLists.txt"), QStringLiteral("kelvane_add_area(east)\n")},
        {QStringLiteral("src/east/kit/CMakeLists.txt"), QStringLiteral("kelvane_add_kit(east KITS west)\n")},
        {QStringLiteral("src/west/CMakeLists.txt"), QStringLiteral("kelvane_add_area(west)\n")},
        {QStringLiteral("src/west/kit/CMakeLists.txt"), QStringLiteral("kelvane_add_kit(west KITS east)\n")},
        {QStringLiteral("src/pa/CMakeLists.txt"), QStringLiteral("kelvane_add_area(pa)\n")},
        {QStringLiteral("src/pa/kit/CMakeLists.txt"), QStringLiteral("kelvane_add_kit(pa KITS pb)\n")},
        {QStringLiteral("src/pb/CMakeLists.txt"), QStringLiteral("kelvane_add_area(pb)\n")},
        {QStringLiteral("src/pb/kit/CMakeLists.txt"), QStringLiteral("kelvane_add_kit(pb KITS pc)\n")},
        {QStringLiteral("src/pc/CMakeLists.txt"), QStringLiteral("kelvane_add_area(pc KITS pa)\n")},
        {QStringLiteral("src/pc/kit/CMakeLists.txt"), QStringLiteral("kelvane_add_kit(pc KITS pa)\n")},
        // includes: a kit not declared, another area's pages, the shell
        // beside its page API, and a kit's own area's pages
        {QStringLiteral("src/hall/CMakeLists.txt"), QStringLiteral("kelvane_add_area(hall)\n")},
        {QStringLiteral("src/hall/hall.cpp"),
         QStringLiteral("#include \"hall/hall.h\"\n#include \"base/kit/widget.h\"\n#include \"base/basepage.h\"\n"
                        "#include \"shell/window/mainwindow.h\"\n#include \"shell/pageapi/pagelinks.h\"\n")},
        {QStringLiteral("src/roof/kit/tile.h"), QStringLiteral("#include \"roof/roofpage.h\"\n")},
    };
    m_bad = configure(m_badDir, bad, {});
}

void tst_AreaLinks::declaredKitsConfigure_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("pages link their own kit")
        << QStringLiteral("kelvane_base links: kelvane_common;kelvane_clientlib;kelvane_pageapi;kelvane_base_kit");
    QTest::newRow("a kit links the kit it declares")
        << QStringLiteral("kelvane_media_kit links: kelvane_common;kelvane_clientlib;kelvane_base_kit");
    QTest::newRow("pages link the kit they declare")
        << QStringLiteral("kelvane_doors links: kelvane_common;kelvane_clientlib;kelvane_media_kit;kelvane_pageapi");
}

void tst_AreaLinks::declaredKitsConfigure()
{
    QFETCH(QString, line);
    QVERIFY2(m_good.exitCode == 0, qPrintable(m_good.output));
    QVERIFY2(m_good.output.contains(line), qPrintable(m_good.output));
}

void tst_AreaLinks::faultsAreNamed_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<int>("times");
    QTest::newRow("another area's pages")
        << QStringLiteral("kelvane_lobby (src/lobby) links kelvane_base, the pages of src/base") << 1;
    QTest::newRow("an undeclared kit")
        << QStringLiteral("kelvane_gate (src/gate) links kelvane_base_kit (src/base/kit) without declaring it: "
                          "add base to the KITS of src/gate/CMakeLists.txt")
        << 1;
    QTest::newRow("a kit that does not exist")
        << QStringLiteral("kelvane_yard (src/yard) declares the kit of nowhere, but src/nowhere/kit builds none") << 1;
    QTest::newRow("a kit linking its area's pages")
        << QStringLiteral("kelvane_roof_kit (src/roof/kit) links kelvane_roof, the pages of src/roof") << 1;
    QTest::newRow("a circle of two kits")
        << QStringLiteral("kits that use each other: src/east/kit -> src/west/kit -> src/east/kit") << 1;
    QTest::newRow("a circle of three kits, once")
        << QStringLiteral("kits that use each other: src/pa/kit -> src/pb/kit -> src/pc/kit -> src/pa/kit") << 1;
    QTest::newRow("no other circle") << QStringLiteral("kits that use each other") << 2;
    QTest::newRow("including an undeclared kit")
        << QStringLiteral("src/hall/hall.cpp includes base/kit/widget.h of src/base/kit, which src/hall does not "
                          "declare: add base to its KITS")
        << 1;
    QTest::newRow("including another area's pages")
        << QStringLiteral("src/hall/hall.cpp includes base/basepage.h, a page file of src/base") << 1;
    QTest::newRow("including the shell")
        << QStringLiteral("src/hall/hall.cpp includes shell/window/mainwindow.h: an area reaches the shell only "
                          "through its page API")
        << 1;
    QTest::newRow("the page API is no fault") << QStringLiteral("includes shell/pageapi") << 0;
    QTest::newRow("a kit including its area's pages")
        << QStringLiteral("src/roof/kit/tile.h includes roof/roofpage.h, a page file of src/roof: a kit includes "
                          "only its own folder")
        << 1;
    // Pages that declare a kit of a circle make no circle of their own.
    QTest::newRow("pages in no circle") << QStringLiteral("src/pc ->") << 0;
}

void tst_AreaLinks::faultsAreNamed()
{
    QFETCH(QString, named);
    QFETCH(int, times);
    QVERIFY2(m_bad.exitCode > 0, qPrintable(m_bad.output));
    QVERIFY2(m_bad.simplified.contains(QLatin1String("links or includes what it may not")), qPrintable(m_bad.output));
    QCOMPARE(m_bad.output.count(named), times);
}

QTEST_MAIN(tst_AreaLinks)
#include "tst_arealinks.moc"
