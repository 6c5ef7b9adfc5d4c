# Helpers shared by every target of the project.

# kelvane_pch(<target>): precompiled Qt headers. Targets reuse one set so the
# compiler builds it once per flavour.
function(kelvane_pch target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QVector>
        <QtCore/QMap> <QtCore/QDebug> <string> <vector> <map> <memory>)
endfunction()

# kelvane_add_test(NAME <tst_name> SOURCES ... LIBS ... LABELS unit|sim|gui)
# One executable per test class, registered in CTest, always headless.
function(kelvane_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt5::Test ${T_LIBS})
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
