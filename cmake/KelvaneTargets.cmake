# Helpers shared by every target of the project.

# Precompiled header -------------------------------------------------------
#
# One precompiled header for every target, tests included: kelvane_pch builds
# it and kelvane_share_pch() (called once all targets exist) makes each C++
# target take it with REUSE_FROM, so it is made once per build instead of once
# per library.
#
# GCC uses a precompiled header only when the options that shape code are the
# same (-fPIC, -O, -std) and every macro given when it was made is given again
# (more macros are fine when the headers inside do not look at them). Hence
# kelvane_pch takes only what every Qt target has (Qt Core: -fPIC, QT_CORE_LIB,
# QT_NO_DEBUG), and Poco's glibc feature macros are given to every file
# (top-level CMakeLists.txt). A file for which GCC refuses the header fails
# to compile (-Werror=invalid-pch), naming the option or macro that differs.
#
# It holds the standard and Qt Core headers nearly every file reaches through
# the records. Loading a precompiled header is not free (on the build machine,
# a virtual one, about as much CPU time as parsing Qt Core): with Qt Gui and
# Widgets added (160 MB instead of 118 MB) a sample of 25 files of all areas
# took 9 % more CPU time and its widget files gained nothing, so they stay out.
#
# Other compilers (clang for the fuzz targets) refuse a header made with other
# macros: there each target makes its own from the same list.
# KELVANE_PCH=OFF builds without.
option(KELVANE_PCH "Build with the shared precompiled header" ON)
set(KELVANE_PCH_HEADERS
    <string> <vector> <map> <memory> <functional> <algorithm> <atomic> <mutex>
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray>
    <QtCore/QVector> <QtCore/QList> <QtCore/QMap> <QtCore/QHash> <QtCore/QSet>
    <QtCore/QVariant> <QtCore/QDebug> <QtCore/QTimer> <QtCore/QPointer>
    <QtCore/QScopedPointer> <QtCore/QSharedPointer> <QtCore/QDateTime>
    <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QCoreApplication>
    <QtCore/QThread> <QtCore/QMetaType> <QtCore/QCborMap> <QtCore/QCborValue>
    <QtCore/QRegularExpression> <QtCore/QElapsedTimer>)

# The tests' own precompiled header adds Qt Test and the widget headers every
# test reaches through QtTest: a test file spends most of its time parsing
# them (about 150,000 lines). Tests are compiled without optimisation, which
# halves their compile time; the code they test keeps its optimised build.
# Qt Test's headers look at QT_GUI_LIB, QT_WIDGETS_LIB and QT_NETWORK_LIB, so
# the header is made with all three and every test links those modules.
#
# The tests' header ends with the registry of test classes, which turns
# QtTest's QTEST_MAIN macros into registrations (see kelvane_add_test).
set(KELVANE_TEST_PCH_HEADERS ${KELVANE_PCH_HEADERS}
    <QtTest/QtTest> <QtTest/QSignalSpy> <QtWidgets/QWidget> <QtWidgets/QApplication>
    ${PROJECT_SOURCE_DIR}/tests/runner/testregistry.h)
set(KELVANE_TEST_QT_LIBS Qt5::Test Qt5::Widgets Qt5::Gui Qt5::Network)
# The registry header's digest on the command line: ccache does not notice a
# changed header inside a precompiled header made from the same command, and
# a stale one would leave QtTest's own main() in every test.
file(MD5 "${PROJECT_SOURCE_DIR}/tests/runner/testregistry.h" _kelvane_registry_digest)
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/tests/runner/testregistry.h")
string(SUBSTRING "${_kelvane_registry_digest}" 0 12 _kelvane_registry_digest)
set(KELVANE_TEST_COMPILE_OPTIONS -O0 -DKELVANE_TEST_REGISTRY=0x${_kelvane_registry_digest})

function(kelvane_pch_target)
    if(NOT KELVANE_PCH)
        return()
    endif()
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/kelvane_pch.cpp"
        CONTENT "// The shared precompiled header's own file; nothing links it.\n")
    add_library(kelvane_pch OBJECT "${PROJECT_BINARY_DIR}/kelvane_pch.cpp")
    set_target_properties(kelvane_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(kelvane_pch PRIVATE Qt5::Core)
    target_precompile_headers(kelvane_pch PRIVATE ${KELVANE_PCH_HEADERS})

    add_library(kelvane_test_pch OBJECT "${PROJECT_BINARY_DIR}/kelvane_pch.cpp")
    set_target_properties(kelvane_test_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(kelvane_test_pch PRIVATE ${KELVANE_TEST_QT_LIBS})
    target_compile_options(kelvane_test_pch PRIVATE ${KELVANE_TEST_COMPILE_OPTIONS})
    target_precompile_headers(kelvane_test_pch PRIVATE ${KELVANE_TEST_PCH_HEADERS})
endfunction()

# kelvane_share_pch(<dir>): every C++ target defined in dir and below it takes
# the precompiled header (tests made by kelvane_add_test the tests' one), but
# those with the target property KELVANE_NO_PCH.
function(kelvane_share_pch dir)
    if(NOT KELVANE_PCH)
        return()
    endif()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        get_target_property(skip ${t} KELVANE_NO_PCH)
        if(t STREQUAL "kelvane_pch" OR t STREQUAL "kelvane_test_pch" OR skip
           OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        # AUTOMOC's mocs_compilation.cpp is empty in most targets (tests
        # include their own .moc); loading the header would be its whole cost.
        get_target_property(automoc ${t} AUTOMOC)
        if(automoc)
            get_target_property(autogen_dir ${t} AUTOGEN_BUILD_DIR)
            if(NOT autogen_dir)
                get_target_property(binary_dir ${t} BINARY_DIR)
                set(autogen_dir "${binary_dir}/${t}_autogen")
            endif()
            set_source_files_properties("${autogen_dir}/mocs_compilation.cpp" TARGET_DIRECTORY ${t}
                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
        get_target_property(is_test ${t} KELVANE_TEST)
        if(is_test)
            set(pch kelvane_test_pch)
            set(headers ${KELVANE_TEST_PCH_HEADERS})
        else()
            set(pch kelvane_pch)
            set(headers ${KELVANE_PCH_HEADERS})
        endif()
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_precompile_headers(${t} REUSE_FROM ${pch})
            # A header GCC refuses would silently cost its parsing in every file.
            target_compile_options(${t} PRIVATE -Werror=invalid-pch)
        else()
            target_precompile_headers(${t} PRIVATE ${headers})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        kelvane_share_pch("${sub}")
    endforeach()
endfunction()

# Unity builds -------------------------------------------------------------
#
# kelvane_unity_builds(<dir>): every library of the product defined in dir and
# below it compiles its files in batches of up to KELVANE_UNITY_BATCH, one
# compiler run per batch, unless it has the target property KELVANE_NO_UNITY.
# Most of a widget file's compile time is parsing Qt Gui and Widgets, which the
# shared precompiled header leaves out: eight files of src/server took 68 CPU-s
# one by one and 18 as one batch. Files are batched in list order, and a file
# joins a batch only when none of the names it defines at file level (helpers
# in anonymous namespaces, static functions, constants, types, macros,
# Q_DECLARE_METATYPE, logging categories, global statics) is defined by a file already in it; a file that still
# cannot share a batch gets the source property SKIP_UNITY_BUILD_INCLUSION.
# Tests are batched by kelvane_add_test (below), by the same rule, among the
# tests of one folder that link the same libraries. KELVANE_UNITY=OFF compiles
# file by file (an edit then recompiles one file, not its batch).
option(KELVANE_UNITY "Compile the product's libraries in batches of files" ON)
set(KELVANE_UNITY_BATCH 8 CACHE STRING "Files per batch of a unity build")

# The names <file> defines at file level (lines starting in column 0, as the
# project's formatting writes them): what two files of one batch must not share.
function(_kelvane_file_level_names var file)
    file(STRINGS "${file}" lines REGEX "^[A-Za-z_#]")
    set(names "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^(namespace|template|extern|typedef|friend) ")
            continue()
        elseif(line MATCHES "^#define ([A-Za-z0-9_]+)")
            list(APPEND names "#${CMAKE_MATCH_1}")
        elseif(line MATCHES "^Q_LOGGING_CATEGORY\\(([A-Za-z0-9_]+)"
               OR line MATCHES "^Q_GLOBAL_STATIC[A-Z_]*\\([^,]+, *([A-Za-z0-9_]+)")
            list(APPEND names "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^Q_DECLARE_METATYPE\\((.+)\\)")
            string(REGEX REPLACE "[^A-Za-z0-9_]" "_" type "${CMAKE_MATCH_1}")
            list(APPEND names "metatype:${type}")
        elseif(line MATCHES "^(struct|class|union|enum class|enum|using) ([A-Za-z0-9_]+)[^;]*$"
               OR line MATCHES "^(struct|class|union|enum class|enum|using) ([A-Za-z0-9_]+) *=")
            list(APPEND names "${CMAKE_MATCH_2}")
        elseif(line MATCHES "^[A-Za-z_][^;(=]*[ *&]([A-Za-z_][A-Za-z0-9_]*) *(\\(|=|{|\\[|;)")
            # A function or variable; member definitions ("X::f(") name no new one.
            set(name "${CMAKE_MATCH_1}")
            if(NOT line MATCHES "::${name} *[(={\\[;]" AND NOT name MATCHES "^(main|operator|return|namespace)$")
                list(APPEND names "${name}")
            endif()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${var} "${names}" PARENT_SCOPE)
endfunction()

# _kelvane_choose_batch(<var> <prefix> <count> <adding> <limit> <names>):
# the first of the caller's batches 1..count (lists <prefix>_<n>_files and
# <prefix>_<n>_names) that has room for <adding> more files and defines none
# of <names>; empty when none has.
function(_kelvane_choose_batch var prefix count adding limit names)
    set(${var} "" PARENT_SCOPE)
    if(count EQUAL 0)
        return()
    endif()
    foreach(b RANGE 1 ${count})
        list(LENGTH ${prefix}_${b}_files n)
        math(EXPR n "${n} + ${adding}")
        if(n GREATER limit)
            continue()
        endif()
        set(clash OFF)
        foreach(name IN LISTS names)
            if(name IN_LIST ${prefix}_${b}_names)
                set(clash ON)
                break()
            endif()
        endforeach()
        if(NOT clash)
            set(${var} ${b} PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

function(_kelvane_unity_target t)
    get_target_property(sources ${t} SOURCES)
    get_target_property(source_dir ${t} SOURCE_DIR)
    set(groups 0)
    foreach(src IN LISTS sources)
        if(NOT src MATCHES "\\.cpp$" OR src MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${source_dir}")
        get_source_file_property(skip "${path}" TARGET_DIRECTORY ${t} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(generated "${path}" TARGET_DIRECTORY ${t} GENERATED)
        if(skip OR generated OR NOT EXISTS "${path}")
            continue()
        endif()
        _kelvane_file_level_names(names "${path}")
        _kelvane_choose_batch(chosen group ${groups} 1 ${KELVANE_UNITY_BATCH} "${names}")
        if(chosen STREQUAL "")
            math(EXPR groups "${groups} + 1")
            set(chosen ${groups})
            set(group_${chosen}_files "")
            set(group_${chosen}_names "")
        endif()
        list(APPEND group_${chosen}_files "${path}")
        list(APPEND group_${chosen}_names ${names})
        set_source_files_properties("${path}" TARGET_DIRECTORY ${t} PROPERTIES UNITY_GROUP "batch${chosen}")
    endforeach()
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # A batch includes its files, so GCC takes a file's own Private class
    # using its anonymous namespace for a header's and warns.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

function(kelvane_unity_builds dir)
    if(NOT KELVANE_UNITY)
        return()
    endif()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        get_target_property(skip ${t} KELVANE_NO_UNITY)
        get_target_property(is_test ${t} KELVANE_TEST)
        if(skip OR is_test OR NOT type MATCHES "^(STATIC_LIBRARY|MODULE_LIBRARY|SHARED_LIBRARY)$"
           OR t STREQUAL "kelvane_pch" OR t STREQUAL "kelvane_test_pch")
            continue()
        endif()
        _kelvane_unity_target(${t})
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        kelvane_unity_builds("${sub}")
    endforeach()
endfunction()

# Tests ------------------------------------------------------------------
#
# kelvane_add_test(NAME <tst_name> SOURCES ... LIBS ... LABELS unit|sim|gui
#                  [TIMEOUT <seconds>] [STANDALONE])
# One test class, registered in CTest under its name, always headless. The
# classes of one folder share one executable, kelvane-tests-<folder>: each is
# compiled into an object library named after the test (so target_* calls on
# the test's name keep working), and CTest runs "<executable> <tst_name>", one
# process per class as before (tests/runner). A linked executable costs far more
# CPU than its few lines of main(), and a folder's tests link nearly the same
# libraries. A test with a main() of its own, or declared STANDALONE (one that
# loads page libraries, see kelvane_plugin_host), is an executable of its own
# named after the test. KELVANE_TEST_GROUPS=OFF gives every class its own.
option(KELVANE_TEST_GROUPS "One test executable per test folder" ON)
set(KELVANE_TEST_REGISTRY_HEADER "${PROJECT_SOURCE_DIR}/tests/runner/testregistry.h")

function(kelvane_add_test)
    cmake_parse_arguments(T "STANDALONE" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    set(standalone ${T_STANDALONE})
    if(NOT KELVANE_TEST_GROUPS)
        set(standalone ON)
    endif()
    set(own_main OFF)
    foreach(src IN LISTS T_SOURCES)
        if(src MATCHES "\\.cpp$")
            file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${src}" main_line REGEX "^int main\\(")
            if(main_line)
                set(own_main ON)
                set(standalone ON)
            endif()
        endif()
    endforeach()

    if(standalone)
        if(own_main)
            add_executable(${T_NAME} ${T_SOURCES})
        else()
            add_executable(${T_NAME} ${T_SOURCES} $<TARGET_OBJECTS:kelvane_testmain>)
        endif()
        set(command ${T_NAME})
        set(visibility PRIVATE)
    else()
        file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
        string(REPLACE "/" "-" folder "${folder}")
        set(group kelvane-tests-${folder})
        # A QObject header two tests share (a test base class) is moc'ed for
        # the first of them only: the executable links both.
        get_property(mocced DIRECTORY PROPERTY KELVANE_TEST_MOCCED_HEADERS)
        set(kept "")
        foreach(src IN LISTS T_SOURCES)
            if(src MATCHES "\\.h$" AND src IN_LIST mocced)
                continue()
            endif()
            if(src MATCHES "\\.h$")
                set_property(DIRECTORY APPEND PROPERTY KELVANE_TEST_MOCCED_HEADERS "${src}")
            endif()
            list(APPEND kept "${src}")
        endforeach()
        set(T_SOURCES ${kept})
        if(NOT TARGET ${group})
            add_executable(${group} $<TARGET_OBJECTS:kelvane_testmain>)
            # Nothing of its own to compile: main() comes compiled from tests/runner.
            set_target_properties(${group} PROPERTIES LINKER_LANGUAGE CXX KELVANE_NO_PCH ON)
            target_link_libraries(${group} PRIVATE kelvane_testrunner)
        endif()
        add_library(${T_NAME} OBJECT ${T_SOURCES})
        # The executable links the objects and, through PUBLIC, what they need.
        target_link_libraries(${group} PRIVATE ${T_NAME})
        set_target_properties(${T_NAME} PROPERTIES KELVANE_TEST_EXECUTABLE ${group})
        set(command ${group} ${T_NAME})
        set(visibility PUBLIC)
    endif()
    set_target_properties(${T_NAME} PROPERTIES KELVANE_TEST ON)
    # A test file ends with #include "<file>.moc", and moc runs on it directly.
    # AUTOMOC would add a scanning step and an empty mocs_compilation.cpp to
    # compile for each of the hundred tests; it stays on where a test's own
    # header declares a QObject.
    set(own_headers_moc OFF)
    foreach(src IN LISTS T_SOURCES)
        if(src MATCHES "\\.h$")
            file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${src}" qobject REGEX "Q_OBJECT|Q_GADGET")
            if(qobject)
                set(own_headers_moc ON)
            endif()
        endif()
    endforeach()
    if(NOT own_headers_moc)
        # Nor are forms a test's own: without AUTOUIC there is no autogen step
        # at all, and no stale .moc of an earlier AUTOMOC build on the path.
        set_target_properties(${T_NAME} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
        set(moc_dir "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_moc")
        foreach(src IN LISTS T_SOURCES)
            if(src MATCHES "\\.cpp$")
                get_filename_component(base "${src}" NAME_WE)
                qt5_generate_moc("${CMAKE_CURRENT_SOURCE_DIR}/${src}" "${moc_dir}/${base}.moc" TARGET ${T_NAME})
                target_sources(${T_NAME} PRIVATE "${moc_dir}/${base}.moc")
            endif()
        endforeach()
        target_include_directories(${T_NAME} BEFORE PRIVATE "${moc_dir}")
    endif()
    target_link_libraries(${T_NAME} ${visibility} ${KELVANE_TEST_QT_LIBS} ${T_LIBS} kelvane_testrunner)
    target_compile_options(${T_NAME} PRIVATE ${KELVANE_TEST_COMPILE_OPTIONS})
    if(NOT KELVANE_PCH)
        # With the precompiled header the registry's macros come from it.
        target_compile_options(${T_NAME} PRIVATE -include "${KELVANE_TEST_REGISTRY_HEADER}")
    endif()
    target_compile_definitions(${T_NAME} PRIVATE KELVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 KELVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
    if(NOT standalone AND NOT own_headers_moc AND KELVANE_UNITY)
        # Batched with the folder's other tests once the folder is read (below).
        list(SORT T_LIBS)
        string(REPLACE ";" " " libs_key "${T_LIBS}")
        set(own_cpp "")
        foreach(src IN LISTS T_SOURCES)
            if(src MATCHES "\\.cpp$")
                list(APPEND own_cpp "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
            endif()
        endforeach()
        set_target_properties(${T_NAME} PROPERTIES
            KELVANE_TEST_BATCH_KEY "${group} ${libs_key}"
            KELVANE_TEST_BATCH_SOURCES "${own_cpp}"
            KELVANE_TEST_BATCH_MOC_DIR "${moc_dir}")
        foreach(prop COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES LINK_LIBRARIES)
            get_target_property(value ${T_NAME} ${prop})
            set_property(TARGET ${T_NAME} PROPERTY KELVANE_TEST_AS_ADDED_${prop} "${value}")
        endforeach()
        get_property(pending DIRECTORY PROPERTY KELVANE_TEST_BATCH_PENDING)
        if(NOT pending)
            cmake_language(DEFER CALL _kelvane_test_batches)
        endif()
        set_property(DIRECTORY APPEND PROPERTY KELVANE_TEST_BATCH_PENDING ${T_NAME})
    endif()
    add_test(NAME ${T_NAME} COMMAND ${command})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        LABELS "${T_LABELS}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Test batches -----------------------------------------------------------
#
# Most of a test file's compile time is parsing the headers of what it tests
# (the widgets, the simulator), which the tests' precompiled header leaves
# out, and the tests of one folder read nearly the same ones. So once a
# folder's CMakeLists.txt is read, its grouped tests that link the same
# libraries compile in batches of up to KELVANE_TEST_BATCH files, one compiler
# run each (an object library <executable>-batch<n>), by the rule of the
# product's batches (_kelvane_unity_target): a file joins a batch only when
# none of the names it defines at file level is defined by a file already in
# it. A file that undefines a macro (Qt's "signals") or opens a namespace at
# file level ("using namespace") stays alone. Each test is
# still its own target (an empty object) and its own CTest test, named by its
# class; a test whose target was given definitions, options, include folders
# or libraries after kelvane_add_test keeps its own compile.
set(KELVANE_TEST_BATCH 8 CACHE STRING "Test files per batch of a unity build")
set(KELVANE_TEST_BATCH_EMPTY "${PROJECT_BINARY_DIR}/kelvane_test_in_batch.cpp")
file(CONFIGURE OUTPUT "${KELVANE_TEST_BATCH_EMPTY}"
    CONTENT "// A batched test's own object: its file compiles in its folder's batch.\n")

# The file-level names of a test file: _kelvane_file_level_names' and the
# types and using-declarations it defines. (Its "A OR B" conditions leave CMAKE_MATCH_* of the last
# test made, so a type's name is lost when the second fails; the product's
# batches keep that grouping until they are regrouped on purpose, which
# rebuilds every library once.)
function(_kelvane_test_file_names var file)
    _kelvane_file_level_names(names "${file}")
    file(STRINGS "${file}" lines REGEX "^(struct|class|union|enum|using) ")
    foreach(line IN LISTS lines)
        if(line MATCHES "^using [A-Za-z0-9_:]*::([A-Za-z0-9_]+) *;")
            # A using-declaration brings in the name it ends with.
            list(APPEND names "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^(struct|class|union|enum class|enum|using) ([A-Za-z0-9_]+)")
            list(APPEND names "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${var} "${names}" PARENT_SCOPE)
endfunction()

function(_kelvane_test_batches)
    get_property(tests DIRECTORY PROPERTY KELVANE_TEST_BATCH_PENDING)
    set(keys "")
    foreach(t IN LISTS tests)
        set(changed OFF)
        foreach(prop COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES LINK_LIBRARIES)
            get_target_property(now ${t} ${prop})
            get_target_property(then ${t} KELVANE_TEST_AS_ADDED_${prop})
            if(NOT "${now}" STREQUAL "${then}")
                set(changed ON)
            endif()
        endforeach()
        if(changed)
            continue()
        endif()
        get_target_property(key ${t} KELVANE_TEST_BATCH_KEY)
        string(MD5 key_id "${key}")
        if(NOT key_id IN_LIST keys)
            list(APPEND keys ${key_id})
            set(key_${key_id}_tests "")
        endif()
        list(APPEND key_${key_id}_tests ${t})
    endforeach()

    foreach(key_id IN LISTS keys)
        # Tests in batches by the names their files define.
        set(batches 0)
        foreach(t IN LISTS key_${key_id}_tests)
            get_target_property(files ${t} KELVANE_TEST_BATCH_SOURCES)
            set(names "")
            set(alone OFF)
            foreach(file IN LISTS files)
                _kelvane_test_file_names(file_names "${file}")
                list(APPEND names ${file_names})
                # What reaches the files after it in a batch: an undefined
                # macro (Qt's "signals"), a namespace opened to all of them.
                file(STRINGS "${file}" undefs REGEX "^(#undef |using namespace )")
                if(undefs)
                    set(alone ON)
                endif()
            endforeach()
            if(alone)
                continue()
            endif()
            list(LENGTH files adding)
            _kelvane_choose_batch(chosen batch ${batches} ${adding} ${KELVANE_TEST_BATCH} "${names}")
            if(chosen STREQUAL "")
                math(EXPR batches "${batches} + 1")
                set(chosen ${batches})
                set(batch_${chosen}_files "")
                set(batch_${chosen}_names "")
                set(batch_${chosen}_tests "")
            endif()
            list(APPEND batch_${chosen}_files ${files})
            list(APPEND batch_${chosen}_names ${names})
            list(APPEND batch_${chosen}_tests ${t})
        endforeach()

        foreach(b RANGE 1 ${batches})
            if(batches EQUAL 0)
                break()
            endif()
            list(LENGTH batch_${b}_tests n)
            if(n LESS 2)
                continue()
            endif()
            list(GET batch_${b}_tests 0 first)
            get_target_property(group ${first} KELVANE_TEST_EXECUTABLE)
            get_property(count DIRECTORY PROPERTY KELVANE_TEST_BATCH_COUNT)
            if(NOT count)
                set(count 0)
            endif()
            math(EXPR count "${count} + 1")
            set_property(DIRECTORY PROPERTY KELVANE_TEST_BATCH_COUNT ${count})
            set(batch ${group}-batch${count})
            add_library(${batch} OBJECT)
            set_target_properties(${batch} PROPERTIES KELVANE_TEST ON AUTOMOC OFF AUTOUIC OFF
                UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
            target_compile_options(${batch} PRIVATE ${KELVANE_TEST_COMPILE_OPTIONS})
            if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
                target_compile_options(${batch} PRIVATE -Wno-subobject-linkage)
            endif()
            if(NOT KELVANE_PCH)
                target_compile_options(${batch} PRIVATE -include "${KELVANE_TEST_REGISTRY_HEADER}")
            endif()
            target_compile_definitions(${batch} PRIVATE KELVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                        KELVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
            target_link_libraries(${group} PRIVATE ${batch})
            foreach(t IN LISTS batch_${b}_tests)
                get_target_property(files ${t} KELVANE_TEST_BATCH_SOURCES)
                get_target_property(moc_dir ${t} KELVANE_TEST_BATCH_MOC_DIR)
                get_target_property(libs ${t} LINK_LIBRARIES)
                get_target_property(sources ${t} SOURCES)
                # The test's .moc files are made for the batch, which includes them.
                set(mocs "")
                foreach(src IN LISTS sources)
                    if(src MATCHES "\\.moc$")
                        list(APPEND mocs "${src}")
                    endif()
                endforeach()
                target_sources(${batch} PRIVATE ${files} ${mocs})
                target_include_directories(${batch} BEFORE PRIVATE "${moc_dir}")
                target_link_libraries(${batch} PUBLIC ${libs})
                set_source_files_properties(${files} PROPERTIES UNITY_GROUP "${batch}")
                set_property(TARGET ${t} PROPERTY SOURCES "${KELVANE_TEST_BATCH_EMPTY}")
                set_source_files_properties("${KELVANE_TEST_BATCH_EMPTY}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
                set_target_properties(${t} PROPERTIES KELVANE_TEST_BATCH_TARGET ${batch})
            endforeach()
        endforeach()
    endforeach()
endfunction()

# _kelvane_linked_target(<var> <target>): the executable that carries
# <target>: itself, or the folder's test executable of a grouped test.
function(_kelvane_linked_target var target)
    get_target_property(group ${target} KELVANE_TEST_EXECUTABLE)
    if(group)
        set(${var} ${group} PARENT_SCOPE)
    else()
        set(${var} ${target} PARENT_SCOPE)
    endif()
endfunction()

# Benchmarks ---------------------------------------------------------------
#
# kelvane_add_benchmark(<name> SOURCES ... LIBS ... [OFFSCREEN] [PROGRAM_FILES])
# The program kelvane-<name>-bench and the target run-<name>-benchmark that
# builds and runs it (not a CTest test: it prints its figures and fails when
# one misses its target). OFFSCREEN runs it with QT_QPA_PLATFORM=offscreen,
# PROGRAM_FILES copies the program's pictures and sounds beside it.
function(kelvane_add_benchmark name)
    cmake_parse_arguments(B "OFFSCREEN;PROGRAM_FILES" "" "SOURCES;LIBS" ${ARGN})
    set(target kelvane-${name}-bench)
    add_executable(${target} ${B_SOURCES})
    target_link_libraries(${target} PRIVATE ${B_LIBS})
    if(B_PROGRAM_FILES)
        kelvane_program_files(${target})
    endif()
    # Naming the executable target in COMMAND also makes this target build it first.
    if(B_OFFSCREEN)
        add_custom_target(run-${name}-benchmark
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:${target}> USES_TERMINAL)
        add_dependencies(run-${name}-benchmark ${target})
    else()
        add_custom_target(run-${name}-benchmark COMMAND ${target} USES_TERMINAL)
    endif()
    foreach(src IN LISTS B_SOURCES)
        get_filename_component(src "${src}" ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY KELVANE_BENCHMARK_SOURCES "${src}")
    endforeach()
endfunction()

# kelvane_area_benchmarks(): every benchmarks/bench_<area>*.cpp of an area
# with a library (src/<area>) that no kelvane_add_benchmark call took already,
# as kelvane-<file name without bench_>-bench, linked with the area's library
# and the benchmarks' support, run offscreen with the program's files beside it;
# with the baselines and libraries its "// Built with: " lines name.
function(kelvane_area_benchmarks)
    get_property(taken GLOBAL PROPERTY KELVANE_BENCHMARK_SOURCES)
    kelvane_areas_having(areas "src/<area>/CMakeLists.txt")
    foreach(area IN LISTS areas)
        file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/benchmarks/bench_${area}*.cpp")
        list(SORT sources)
        foreach(src IN LISTS sources)
            if(src IN_LIST taken)
                continue()
            endif()
            get_filename_component(stem "${src}" NAME_WE)
            string(REGEX REPLACE "^bench_" "" name "${stem}")
            if(TARGET kelvane-${name}-bench)
                continue()
            endif()
            # bench_videowall.cpp is the video wall's, not the video area's:
            # the longest area word that begins the name owns it.
            set(longer OFF)
            string(LENGTH "${area}" area_length)
            foreach(other IN LISTS areas)
                string(LENGTH "${other}" other_length)
                if(other_length GREATER area_length AND name MATCHES "^${other}")
                    set(longer ON)
                endif()
            endforeach()
            if(longer)
                continue()
            endif()
            # What else it needs, declared in its own file: its baselines
            # (benchmarks/baselines) and libraries, on lines such as
            # "// Built with: baselines/sqlitelistpage.cpp Qt5::Sql".
            file(STRINGS "${src}" built_with REGEX "^// Built with: ")
            set(extra_sources "")
            set(extra_libs "")
            foreach(line IN LISTS built_with)
                string(REGEX REPLACE "^// Built with: " "" line "${line}")
                string(REGEX REPLACE "[ \t]+" ";" words "${line}")
                foreach(word IN LISTS words)
                    if(word MATCHES "\\.cpp$")
                        list(APPEND extra_sources "${PROJECT_SOURCE_DIR}/benchmarks/${word}")
                    elseif(NOT word STREQUAL "")
                        list(APPEND extra_libs "${word}")
                    endif()
                endforeach()
            endforeach()
            kelvane_add_benchmark(${name} SOURCES "${src}" ${extra_sources}
                LIBS kelvane_${area} kelvane_benchsupport kelvane_util Qt5::Test ${extra_libs}
                OFFSCREEN PROGRAM_FILES)
            list(APPEND taken "${src}")
        endforeach()
    endforeach()
endfunction()

# Page plug-ins ------------------------------------------------------------
#
# A page library uses the program's own platform singletons (DaxClient, the
# managers, the message registry, translation). The platform libraries are
# static, so a library must not link them (it would get second copies): it
# leaves their symbols undefined and the dynamic linker binds them to the
# host's. A host therefore carries the whole of each platform library, not
# only the objects it calls itself, and exports what the page libraries take
# from it: the names in their dynamic symbol tables, gathered at build time
# into a dynamic list (cmake/pluginimports.cmake), so a new or changed page
# library is served without a list kept by hand. Exporting every symbol
# instead (about 63,000 for the program) made each of the start-up's symbol
# lookups, in every library, look through the program's table first.

# Where the program looks for page libraries: <program folder>/plugins/pages,
# beside the kelvane executable (build/src/main).
set(KELVANE_PAGE_PLUGIN_DIR "${PROJECT_BINARY_DIR}/src/main/plugins/pages")
# What a page library takes from its host (the players for the thermal pages' video).
set(KELVANE_PLUGIN_HOST_LIBS kelvane_players kelvane_clientlib kelvane_clientservices kelvane_sdk kelvane_message kelvane_dm kelvane_util)
# What the program gives the areas' module (kelvane_area_module) and the
# page libraries: the players come with the module instead, which is loaded
# before any page library (globally, so the page libraries find them there).
set(KELVANE_AREA_HOST_LIBS kelvane_pageapi kelvane_common kelvane_clientlib kelvane_clientservices kelvane_sdk kelvane_message kelvane_dm
    kelvane_util)

# kelvane_add_page_plugin(<LibraryName> SOURCES ...): the page library
# lib<LibraryName>.so, a Qt plug-in built into KELVANE_PAGE_PLUGIN_DIR.
function(kelvane_add_page_plugin target)
    cmake_parse_arguments(P "" "" "SOURCES" ${ARGN})
    add_library(${target} MODULE ${P_SOURCES})
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${KELVANE_PAGE_PLUGIN_DIR}")
    target_link_libraries(${target} PRIVATE kelvane_pluginapi Qt5::Widgets)
    foreach(lib IN LISTS KELVANE_PLUGIN_HOST_LIBS)
        target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    set_property(GLOBAL APPEND PROPERTY KELVANE_PAGE_PLUGINS ${target})
endfunction()

# kelvane_plugin_host(<target>): an executable that loads page libraries (the
# program, and tests that load one). Builds the page libraries with it.
#
# The platform archives go to the linker whole, once, ahead of everything else.
# $<LINK_LIBRARY:WHOLE_ARCHIVE,...> cannot be used: the same archives also come
# in plainly through the host's other dependencies, and CMake (3.25) either
# refuses the mix or, with LINK_LIBRARY_OVERRIDE, wraps every occurrence in
# --whole-archive, which defines every symbol twice.
#
# AREA_MODULE: a host of the areas' module (the program, and the start-up
# benchmark linked as it is), which gives it the page API and src/common as
# well, and leaves the players to it.
function(kelvane_plugin_host target)
    cmake_parse_arguments(H "AREA_MODULE" "" "" ${ARGN})
    get_target_property(group ${target} KELVANE_TEST_EXECUTABLE)
    if(group)
        message(FATAL_ERROR "${target} loads page libraries: declare it STANDALONE in its kelvane_add_test line")
    endif()
    set(host_libs ${KELVANE_PLUGIN_HOST_LIBS})
    if(H_AREA_MODULE)
        set(host_libs ${KELVANE_AREA_HOST_LIBS})
        add_dependencies(${target} kelvane_areas)
    endif()
    set(imports "${PROJECT_BINARY_DIR}/kelvane_plugin_imports.list")
    target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${imports}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${imports}")
    add_dependencies(${target} kelvane_plugin_imports)
    set(archives "")
    foreach(lib IN LISTS host_libs)
        string(APPEND archives ",$<TARGET_FILE:${lib}>")
        # Relink when an archive changes; the plain link below orders the build.
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${lib}>")
    endforeach()
    target_link_options(${target} PRIVATE "LINKER:--whole-archive${archives},--no-whole-archive")
    target_link_libraries(${target} PRIVATE ${host_libs})
    get_property(plugins GLOBAL PROPERTY KELVANE_PAGE_PLUGINS)
    if(plugins)
        add_dependencies(${target} ${plugins})
    endif()
endfunction()

# kelvane_area_module(<module> <library>...): the areas' module (a MODULE
# target) made of <library>... and every static library they link, each
# whole, but those the program gives it (KELVANE_AREA_HOST_LIBS), whose
# symbols stay undefined in the module and bind to the program's one copy;
# the shared libraries they link are the module's, and load with it. An
# imported target found in another folder must be found again in the
# module's own folder before the call.
function(kelvane_area_module target)
    set(queue ${ARGN})
    set(seen "")
    set(archives "")
    set(shared "")
    while(queue)
        list(POP_FRONT queue item)
        if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
            set(item "${CMAKE_MATCH_1}")
        endif()
        # Folder marks of links made from another folder (CMake 3.19).
        if(item MATCHES "^::@" OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${item}")
        if(item MATCHES "^\\$<")
            message(FATAL_ERROR "${target}: cannot tell what the link item ${item} is")
        endif()
        if(NOT TARGET ${item})
            if(item MATCHES "::")
                message(FATAL_ERROR "${target}: ${item} is not known here: find its package in ${CMAKE_CURRENT_SOURCE_DIR}")
            endif()
            list(APPEND shared "${item}")
            continue()
        endif()
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
            list(APPEND queue ${aliased})
            continue()
        endif()
        get_target_property(imported ${item} IMPORTED)
        if(imported)
            list(APPEND shared ${item})
            continue()
        endif()
        get_target_property(type ${item} TYPE)
        if(type STREQUAL "STATIC_LIBRARY" AND NOT item IN_LIST KELVANE_AREA_HOST_LIBS)
            list(APPEND archives ${item})
        elseif(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "INTERFACE_LIBRARY")
            message(FATAL_ERROR "${target}: cannot take ${item} (${type}) into the module")
        endif()
        get_target_property(deps ${item} INTERFACE_LINK_LIBRARIES)
        if(deps)
            list(APPEND queue ${deps})
        endif()
    endwhile()
    set(whole "")
    foreach(lib IN LISTS archives)
        string(APPEND whole ",$<TARGET_FILE:${lib}>")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${lib}>")
        target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    add_dependencies(${target} ${archives})
    target_link_options(${target} PRIVATE "LINKER:--whole-archive${whole},--no-whole-archive")
    list(REMOVE_DUPLICATES shared)
    target_link_libraries(${target} PRIVATE ${shared})
    set_property(GLOBAL APPEND PROPERTY KELVANE_AREA_MODULES ${target})
endfunction()

# kelvane_plugin_imports(): the dynamic list of every page library's and
# the areas' module's imports (kelvane_plugin_imports.list in the build
# folder) for the hosts' links, and the test that the areas' module, and
# every page library after it, loads into the program with all its symbols
# bound. Called once at the end, when every page library and host is defined.
function(kelvane_plugin_imports)
    get_property(pages GLOBAL PROPERTY KELVANE_PAGE_PLUGINS)
    get_property(areas GLOBAL PROPERTY KELVANE_AREA_MODULES)
    set(plugins ${areas} ${pages})
    set(imports "${PROJECT_BINARY_DIR}/kelvane_plugin_imports.list")
    set(preload "")
    foreach(module IN LISTS areas)
        string(APPEND preload "|$<TARGET_FILE:${module}>")
    endforeach()
    if(preload)
        string(SUBSTRING "${preload}" 1 -1 preload)
    endif()
    set(files "")
    set(depends "")
    foreach(plugin IN LISTS plugins)
        string(APPEND files "|$<TARGET_FILE:${plugin}>")
        list(APPEND depends ${plugin} "$<TARGET_FILE:${plugin}>")
    endforeach()
    if(files)
        string(SUBSTRING "${files}" 1 -1 files)
    endif()
    add_custom_command(OUTPUT "${imports}"
        COMMAND ${CMAKE_COMMAND} -DMODE=list "-DNM=${CMAKE_NM}" "-DOUTPUT=${imports}" "-DMODULES=${files}"
                -P "${PROJECT_SOURCE_DIR}/cmake/pluginimports.cmake"
        DEPENDS ${depends} "${PROJECT_SOURCE_DIR}/cmake/pluginimports.cmake"
        COMMENT "Gathering what the page libraries import from their host"
        VERBATIM)
    add_custom_target(kelvane_plugin_imports DEPENDS "${imports}")
    if(TARGET kelvane AND plugins)
        add_test(NAME pluginimports
            COMMAND ${CMAKE_COMMAND} -DMODE=check "-DHOST=$<TARGET_FILE:kelvane>" "-DMODULES=${files}"
                    "-DPRELOAD=${preload}" -P "${PROJECT_SOURCE_DIR}/cmake/pluginimports.cmake")
        set_tests_properties(pluginimports PROPERTIES LABELS unit TIMEOUT 120)
    endif()
endfunction()

# kelvane_program_files(<target>): the pictures and sounds the program reads as
# plain files from its own folder ("image/...", "audio/...") copied beside the
# target's executable at every build, for tests and benchmarks that run the
# code that looks them up. Only registers the target: kelvane_program_file_copies()
# at the end of the top-level file gives each output folder one copying target
# that all its executables depend on, since several copies into one folder at
# once trip over each other.
function(kelvane_program_files target)
    _kelvane_linked_target(target ${target})
    set_property(GLOBAL APPEND PROPERTY KELVANE_PROGRAM_FILE_TARGETS ${target})
endfunction()

function(kelvane_program_file_copies)
    get_property(targets GLOBAL PROPERTY KELVANE_PROGRAM_FILE_TARGETS)
    list(REMOVE_DUPLICATES targets)
    set(folders "")
    foreach(target IN LISTS targets)
        # The folder as written, a generator expression for executables placed
        # beside another one; read now, when every directory has set it.
        get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
        if(NOT folder)
            get_target_property(folder ${target} BINARY_DIR)
        endif()
        string(MD5 key "${folder}")
        string(SUBSTRING "${key}" 0 12 key)
        set(copier kelvane_program_files_${key})
        if(NOT TARGET ${copier})
            add_custom_target(${copier}
                COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/image
                        ${folder}/image
                COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/audio
                        ${folder}/audio
                VERBATIM)
        endif()
        add_dependencies(${target} ${copier})
    endforeach()
endfunction()

# Start-up ----------------------------------------------------------------
#
# kelvane_early_libraries(<target>): the client's program names first, in
# its dynamic section, the shared libraries most of its start-up symbol
# bindings resolve to. The dynamic loader looks every symbol up along the
# program's library list in order (about 46 libraries since the areas, the
# players and the sound device are modules loaded after the login window,
# and PAM, the secret service's D-Bus, the cipher's OpenSSL and Poco Crypto
# and the log's Poco Foundation are opened at their first use; most of the
# rest loaded for Qt). When libcrypto and Poco were linked they bound about
# 7,700 of their own symbols at start, and each lookup used to walk 20 to 40
# libraries before reaching them; measured with callgrind, naming them first
# took the loader's relocation work at start from 49 to 32 million
# instructions.
# Only libraries the program loads anyway are named (a library not found is
# left out); the order changes no binding, as no two of them define the
# same symbol.
function(kelvane_early_libraries target)
    if(KELVANE_FUZZ)
        return()
    endif()
    set(files "")
    foreach(name libc.so.6 stdc++ Qt5Core Qt5Widgets Qt5Gui
                 icuuc glib-2.0 X11 harfbuzz)
        # Some come without their development link: the run-time names too.
        find_library(KELVANE_EARLY_${name} NAMES ${name} lib${name}.so.0 lib${name}.so.3 lib${name}.so.6)
        if(KELVANE_EARLY_${name})
            list(APPEND files "${KELVANE_EARLY_${name}}")
        endif()
    endforeach()
    # Link options come before the objects: with --no-as-needed each file is
    # named in that order, ahead of everything the link adds.
    target_link_options(${target} PRIVATE LINKER:--no-as-needed ${files} LINKER:--as-needed)
endfunction()
