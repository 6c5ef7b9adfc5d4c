#pragma once

// Several test classes share one executable (one per test folder), and each
// still runs in a process of its own: CTest starts "<executable> <test name>".
// This header comes with every test file (the tests' precompiled header, or
// -include without one) and turns QtTest's QTEST_MAIN, QTEST_GUILESS_MAIN and
// QTEST_APPLESS_MAIN into a registration of the class, with the kind of
// application it needs, in the table the executable's main() reads
// (testmain.cpp). The body of each run is QtTest's own.

#include <QtTest/QtTest>

namespace KelvaneTestRunner {

using RunFunction = int (*)(int argc, char **argv);

// Registers the class of the test file `file` (its __FILE__); always true.
bool add(const char *file, const char *className, RunFunction run);

} // namespace KelvaneTestRunner

// One test class per file; the names below carry the class's, since the
// test files of a folder compile in batches (kelvane_add_test).
#define KELVANE_TEST_REGISTER(TestObject, ...)                                                              \
    namespace {                                                                                            \
    int kelvaneRunTestClass_##TestObject(int argc, char **argv)                                            \
    {                                                                                                      \
        __VA_ARGS__                                                                                        \
    }                                                                                                      \
    [[maybe_unused]] const bool kelvaneTestClassAdded_##TestObject =                                       \
        KelvaneTestRunner::add(__FILE__, #TestObject, &kelvaneRunTestClass_##TestObject);                  \
    }

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject) KELVANE_TEST_REGISTER(TestObject, QTEST_MAIN_IMPL(TestObject))

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                                                                     \
    KELVANE_TEST_REGISTER(TestObject, TESTLIB_SELFCOVERAGE_START(#TestObject)                              \
                          QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();               \
                          QCoreApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true);       \
                          TestObject tc; QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)

#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject)                                                                     \
    KELVANE_TEST_REGISTER(TestObject, TESTLIB_SELFCOVERAGE_START(TestObject) TestObject tc;                \
                          QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)
