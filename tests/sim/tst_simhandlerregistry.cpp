// The handler registry: one handler per request class, or per kind of a
// class that carries several areas' records. A second handler for a class
// or a kind is a conflict naming both areas (a server with one does not
// start), and the right checked before a body is read lets in whoever may
// reach one of the class's handlers.

#include "dm/pageids.h"
#include "message/accessterminalmessages.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"


#include <QtTest/QtTest>

#include <functional>

namespace {

using Get = TelvarGetArchiveRequestMessage;
using GetAnswer = TelvarGetArchiveResponseMessage;
using Register = std::function<void(SimHandlerRegistry &)>;

// No test here sends a request through the registry, so this body's result is never looked at.
// Every registration shares it, which leaves area, kind and right as the only differences between
// entries.
int answer(SimContext &, const Get &, GetAnswer &)
{
    return 0;
}

// Gives back a deferred registration instead of doing it at once: a data row can hold several in
// order, and the test applies them to a registry of its own.
Register own(const char *area, SimRight right = SimAccess::SignedIn)
{
    // Only the pointer to the area's name is captured, so pass a string literal or something else
    // that outlives the row. setArea comes before add, since conflicts name the area a handler was
    // added under.
    return [area, right](SimHandlerRegistry &r) {
        r.setArea(area);
        r.add<Get, GetAnswer>(right, answer);
    };
}

// Like own(), but for a single value of nvr_kind. The field's name goes along with the member
// pointer because a member pointer carries no text for the conflict messages.
Register kind(const char *area, int kind, SimRight right = SimAccess::SignedIn)
{
    return [area, kind, right](SimHandlerRegistry &r) {
        r.setArea(area);
        r.addKind<Get, GetAnswer>(&Get::nvr_kind, "nvr_kind", kind, right, answer);
    };
}

} // namespace

// QTest::addColumn and QFETCH carry values as meta-types. The declaration has to stand outside any
// namespace and before the first column of this type.
Q_DECLARE_METATYPE(std::vector<Register>)

class tst_SimHandlerRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a slot's _data partner first, then runs the slot once for each row.
    void secondHandlerIsAConflict_data();
    void secondHandlerIsAConflict();
    void rightBeforeTheBodyLetsInEveryHandlersUsers_data();
    void rightBeforeTheBodyLetsInEveryHandlersUsers();
    void areasAnswerTheirOwnArchiveKinds();
};

void tst_SimHandlerRegistry::secondHandlerIsAConflict_data()
{
    // Order within a row matters: the expected text names the area registered earlier first.
    QTest::addColumn<std::vector<Register>>("registrations");
    QTest::addColumn<QString>("conflict");
    const QString none;
    QTest::newRow("one class, two areas") << std::vector<Register>{own("ai"), own("access")}
                                          << QStringLiteral("TelvarGetArchiveRequestMessage answered by ai and access");
    // The class's own handler from ai takes no part in the conflict; only the two claims on kind 3
    // clash.
    QTest::newRow("one kind, two areas")
            << std::vector<Register>{own("ai"), kind("access", 3), kind("monitor", 3)}
            << QStringLiteral("TelvarGetArchiveRequestMessage of nvr_kind 3 answered by access and monitor");
    // Written out because kind() is tied to nvr_kind. Both areas give the value 3, yet the
    // conflict is about the differing fields, not about a kind taken twice.
    QTest::newRow("a second field") << std::vector<Register>{kind("access", 3), [](SimHandlerRegistry &r) {
                                           r.setArea("monitor");
                                           r.addKind<Get, GetAnswer>(&Get::page_size, "page_size", 3,
                                                                     SimAccess::SignedIn, answer);
                                       }}
                                    << QStringLiteral("TelvarGetArchiveRequestMessage told apart by nvr_kind in "
                                                      "access and by page_size in monitor");
    // One area may hold both the class's own handler and a kind of it.
    QTest::newRow("own, then kinds") << std::vector<Register>{own("ai"), kind("access", 3), kind("ai", 2)} << none;
    QTest::newRow("kinds, then own") << std::vector<Register>{kind("access", 3), own("ai")} << none;
    // The first own handler fits beside the kind already there; only the second one clashes, and
    // the kind's area is not named.
    QTest::newRow("own after kinds and own")
            << std::vector<Register>{kind("access", 3), own("ai"), own("plate")}
            << QStringLiteral("TelvarGetArchiveRequestMessage answered by ai and plate");
}

void tst_SimHandlerRegistry::secondHandlerIsAConflict()
{
    QFETCH(std::vector<Register>, registrations);
    QFETCH(QString, conflict);
    SimHandlerRegistry registry;
    for (const Register &r : registrations)
        r(registry);
    // The whole list is compared, so a further conflict fails the row too. An empty text must
    // become an empty list, not a list holding one empty string.
    QCOMPARE(registry.conflicts(), conflict.isEmpty() ? QStringList() : QStringList{conflict});
    // The first registration stays.
    QVERIFY(registry.find("TelvarGetArchiveRequestMessage"));
}

void tst_SimHandlerRegistry::rightBeforeTheBodyLetsInEveryHandlersUsers_data()
{
    QTest::addColumn<std::vector<Register>>("registrations");
    QTest::addColumn<int>("access");
    QTest::addColumn<std::vector<int>>("pages");
    // The two rights share no page, so the merged list shows which handler each page came from.
    const SimRight faces{SimAccess::SignedIn, {FunctionFaceLibManage, FunctionPlateLibManage}};
    const SimRight terminals{SimAccess::SignedIn, FunctionWitnessEntranceGuard};
    QTest::newRow("pages of both") << std::vector<Register>{own("ai", faces), kind("access", 3, terminals)}
                                   << int(SimAccess::SignedIn)
                                   << std::vector<int>{FunctionFaceLibManage, FunctionPlateLibManage,
                                                       FunctionWitnessEntranceGuard};
    // Pages keep the order they were first met in: the face and plate pages, then the plate page
    // again, give two entries, not three.
    QTest::newRow("a page twice counts once")
            << std::vector<Register>{own("ai", faces), kind("access", 3, SimRight(SimAccess::SignedIn,
                                                                                   FunctionPlateLibManage))}
            << int(SimAccess::SignedIn) << std::vector<int>{FunctionFaceLibManage, FunctionPlateLibManage};
    // A signed-in right without pages asks for no page at all, so the merged list must be empty;
    // keeping the terminals' page would shut out users whom ai's handler admits.
    QTest::newRow("one without pages") << std::vector<Register>{own("ai"), kind("access", 3, terminals)}
                                       << int(SimAccess::SignedIn) << std::vector<int>();
    // Here the right without pages is Admin's, which does not open the class to everyone signed
    // in: the access drops to SignedIn, but the other handler's page stays required.
    QTest::newRow("admin and a page") << std::vector<Register>{own("ai", SimAccess::Admin), kind("access", 3, terminals)}
                                      << int(SimAccess::SignedIn) << std::vector<int>{FunctionWitnessEntranceGuard};
    QTest::newRow("admin only") << std::vector<Register>{kind("access", 3, SimAccess::Admin), own("ai", SimAccess::Admin)}
                                << int(SimAccess::Admin) << std::vector<int>();
    QTest::newRow("one kind alone") << std::vector<Register>{kind("access", 3, terminals)} << int(SimAccess::SignedIn)
                                    << std::vector<int>{FunctionWitnessEntranceGuard};
}

void tst_SimHandlerRegistry::rightBeforeTheBodyLetsInEveryHandlersUsers()
{
    QFETCH(std::vector<Register>, registrations);
    QFETCH(int, access);
    QFETCH(std::vector<int>, pages);
    SimHandlerRegistry registry;
    for (const Register &r : registrations)
        r(registry);
    QVERIFY(registry.conflicts().isEmpty());
    const SimHandlerRegistry::Entry *entry = registry.find("TelvarGetArchiveRequestMessage");
    QVERIFY(entry);
    // This is the merged right. The right of a single kind stays with its route, where the last
    // test reads it. Pages are compared as vectors, so their order counts as well.
    QCOMPARE(int(entry->right.access), access);
    QCOMPARE(entry->right.pages, pages);
}

// The program's own areas: none answers what another does; each archive
// request of an access terminal's persons is the access area's, while the
// other kinds stay the AI area's; the monitoring screen's figures are the
// monitor area's, not those of the areas whose records they count.
void tst_SimHandlerRegistry::areasAnswerTheirOwnArchiveKinds()
{
    SimHandlerRegistry registry;
    simRegisterHandlers(registry);
    QCOMPARE(registry.conflicts(), QStringList());
    for (const char *op : {"TelvarGetArchiveRequestMessage", "TelvarAddArchiveRequestMessage",
                           "TelvarAddArchivesRequestMessage", "TelvarDelArchiveRequestMessage"}) {
        const SimHandlerRegistry::Entry *entry = registry.find(op);
        // Checked before the members are read, since either pointer may be null; op names the
        // failing request in the output.
        QVERIFY2(entry && entry->routes, op);
        QCOMPARE(entry->routes->field, QByteArray("nvr_kind"));
        QCOMPARE(entry->routes->own.area, QByteArray("ai"));
        // at() throws for a missing key, so the kind's presence is checked first.
        QVERIFY2(entry->routes->kinds.count(archivekind::Terminal), op);
        QCOMPARE(entry->routes->kinds.at(archivekind::Terminal).area, QByteArray("access"));
        QCOMPARE(entry->routes->kinds.at(archivekind::Terminal).right.pages,
                 std::vector<int>{FunctionWitnessEntranceGuard});
    }
    QCOMPARE(registry.areaOf("TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage"),
             QByteArray("monitor"));
    QCOMPARE(registry.areaOf("TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage"),
             QByteArray("monitor"));
}

QTEST_GUILESS_MAIN(tst_SimHandlerRegistry)
#include "tst_simhandlerregistry.moc"
