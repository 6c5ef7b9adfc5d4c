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
set(KELVANE_TEST_PCH_HEADERS ${KELVANE_PCH_HEADERS}
    <QtTest/QtTest> <QtTest/QSignalSpy> <QtWidgets/QWidget> <QtWidgets/QApplication>)
set(KELVANE_TEST_QT_LIBS Qt5::Test Qt5::Widgets Qt5::Gui Qt5::Network)
set(KELVANE_TEST_COMPILE_OPTIONS -O0)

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

# kelvane_add_test(NAME <tst_name> SOURCES ... LIBS ... LABELS unit|sim|gui)
# One executable per test class, registered in CTest, always headless.
function(kelvane_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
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
    target_link_libraries(${T_NAME} PRIVATE ${KELVANE_TEST_QT_LIBS} ${T_LIBS})
    target_compile_options(${T_NAME} PRIVATE ${KELVANE_TEST_COMPILE_OPTIONS})
    target_compile_definitions(${T_NAME} PRIVATE KELVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 KELVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        LABELS "${T_LABELS}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Page plug-ins ------------------------------------------------------------
#
# A page library uses the program's own platform singletons (DaxClient, the
# managers, the message registry, translation). The platform libraries are
# static, so a library must not link them (it would get second copies): it
# leaves their symbols undefined and the dynamic linker binds them to the
# host's. A host therefore exports its symbols and carries the whole of each
# platform library, not only the objects it calls itself.

# Where the program looks for page libraries: <program folder>/plugins/pages,
# beside the kelvane executable (build/src/main).
set(KELVANE_PAGE_PLUGIN_DIR "${PROJECT_BINARY_DIR}/src/main/plugins/pages")
# What a page library takes from its host.
set(KELVANE_PLUGIN_HOST_LIBS kelvane_clientlib kelvane_sdk kelvane_message kelvane_dm kelvane_util)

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
function(kelvane_plugin_host target)
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
    set(archives "")
    foreach(lib IN LISTS KELVANE_PLUGIN_HOST_LIBS)
        string(APPEND archives ",$<TARGET_FILE:${lib}>")
        # Relink when an archive changes; the plain link below orders the build.
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${lib}>")
    endforeach()
    target_link_options(${target} PRIVATE "LINKER:--whole-archive${archives},--no-whole-archive")
    target_link_libraries(${target} PRIVATE ${KELVANE_PLUGIN_HOST_LIBS})
    get_property(plugins GLOBAL PROPERTY KELVANE_PAGE_PLUGINS)
    if(plugins)
        add_dependencies(${target} ${plugins})
    endif()
endfunction()

# kelvane_program_files(<target>): the pictures and sounds the program reads as
# plain files from its own folder ("image/...", "audio/...") copied beside the
# target's executable after every build, for tests and benchmarks that run the
# code that looks them up.
function(kelvane_program_files target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/image
                $<TARGET_FILE_DIR:${target}>/image
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/audio
                $<TARGET_FILE_DIR:${target}>/audio
        VERBATIM)
endfunction()
