// The configuration's rule of the client library's two halves
// (kelvane_check_client_halves, cmake/KelvaneAreaLinks.cmake), run on a
// small client library configured with the project's own helper: services
// that include only services (and the plain records of widgets/), and a
// core that includes no area's header, configure; a service file that
// includes a widget's header, and a core file that includes an area's
// cache, stop the configuration, each named with the header.

#include "tests/support/cmaketree.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

using Files = QMap<QString, QString>;

const char kTop[] = R"(cmake_minimum_required(VERSION 3.25)
project(clienthalves LANGUAGES CXX)
list(APPEND CMAKE_MODULE_PATH "@CMAKE@")
include(KelvaneAreaLinks)
set(root "${PROJECT_SOURCE_DIR}/platform/clientlib")
file(GLOB_RECURSE ui "${root}/widgets/[a-z]*")
file(GLOB_RECURSE all "${root}/[a-z]*")
list(REMOVE_ITEM all ${ui})
list(APPEND all "${root}/widgets/treenode.h")
list(REMOVE_ITEM ui "${root}/widgets/treenode.h")
add_library(services STATIC ${all})
add_library(ui STATIC ${ui})
target_link_libraries(ui PUBLIC services)
kelvane_check_client_halves(SERVICES services UI ui RECORDS widgets/treenode.h)
)";

// A client library whose services keep to the rule.
Files goodLibrary()
{
    return {
        {"widgets/treenode.h", "struct Node {};\n"},
        {"widgets/button.h", "#include \"clientlib/core/session.h\"\nstruct Button {};\n"},
        {"widgets/button.cpp", "#include \"clientlib/widgets/button.h\"\n"},
        {"config/settings.h", "struct Settings {};\n"},
        {"core/session.h", "#include \"clientlib/config/settings.h\"\nstruct Session {};\n"},
        {"core/session.cpp", "#include \"clientlib/core/session.h\"\n#include \"clientlib/widgets/treenode.h\"\n"},
        {"orga/orgacache.h", "#include \"clientlib/core/session.h\"\nstruct OrgaCache {};\n"},
        {"orga/orgacache.cpp", "#include \"clientlib/orga/orgacache.h\"\n#include \"clientlib/widgets/treenode.h\"\n"},
    };
}

KelvaneTest::ConfiguredTree configure(const QTemporaryDir &dir, const Files &library)
{
    Files files;
    QString top = QString::fromLatin1(kTop);
    top.replace(QStringLiteral("@CMAKE@"), QStringLiteral(KELVANE_SOURCE_DIR "/cmake"));
    files.insert(QStringLiteral("CMakeLists.txt"), top);
    for (auto it = library.cbegin(); it != library.cend(); ++it)
        files.insert(QStringLiteral("platform/clientlib/") + it.key(), it.value());
    KelvaneTest::ConfiguredTree configured = KelvaneTest::configureTree(dir, files);
    configured.output = configured.output.simplified();
    return configured;
}

} // namespace

class tst_ClientHalves : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneWayConfigures();
    void faultsAreNamed_data();
    void faultsAreNamed();
};

void tst_ClientHalves::oneWayConfigures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const KelvaneTest::ConfiguredTree c = configure(dir, goodLibrary());
    QVERIFY2(c.exitCode == 0, qPrintable(c.output));
}

void tst_ClientHalves::faultsAreNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::newRow("a service includes a widget")
            << "orga/orgacache.cpp" << "#include \"clientlib/orga/orgacache.h\"\n#include \"clientlib/widgets/button.h\"\n"
            << "clientlib/orga/orgacache.cpp includes clientlib/widgets/button.h, a header of the UI library ui";
    QTest::newRow("the session includes an area's cache")
            << "core/session.cpp" << "#include \"clientlib/core/session.h\"\n#include \"clientlib/orga/orgacache.h\"\n"
            << "clientlib/core/session.cpp includes clientlib/orga/orgacache.h: the session (core/) includes no "
               "area's header";
}

void tst_ClientHalves::faultsAreNamed()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, named);
    Files library = goodLibrary();
    library.insert(file, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const KelvaneTest::ConfiguredTree c = configure(dir, library);
    QVERIFY2(c.exitCode != 0, qPrintable(c.output));
    QVERIFY2(c.output.contains(named), qPrintable(c.output));
}

QTEST_GUILESS_MAIN(tst_ClientHalves)
#include "tst_clienthalves.moc"
