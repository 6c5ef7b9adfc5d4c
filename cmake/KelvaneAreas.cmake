# What every layer learns from the list of areas (cmake/areas.cmake).
#
# A layer asks for the areas that have a file or folder named after them
# (kelvane_areas_having), for those files (kelvane_area_sources), or for a
# generated table (kelvane_generate_*). Adding, removing or renaming such a file
# configures again (the globs below are checked at every build), so the tables
# and source lists follow the tree without anyone editing them.

include(areas)

# Folders with an area's layout that are no feature area: the program's
# start-up, the shell, what several areas share, the tests' own support.
set(KELVANE_SRC_FOLDERS_NOT_AREAS main common shell)
set(KELVANE_TEST_FOLDERS_NOT_AREAS runner support platform sim main fuzz common shell plugins)
# Texts of no single area: "shared" holds what several areas or the platform
# use; src/shell, src/main and src/common keep their own.
set(KELVANE_I18N_PARTS_NOT_AREAS shared shell main common)

# The globs whose results decide what is built: a file that appears or goes
# away configures again.
file(GLOB _kelvane_area_files CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/platform/dm/*records.cpp"
    "${PROJECT_SOURCE_DIR}/platform/message/*messages.cpp"
    "${PROJECT_SOURCE_DIR}/platform/clientlib/*/CMakeLists.txt"
    "${PROJECT_SOURCE_DIR}/src/*/CMakeLists.txt"
    "${PROJECT_SOURCE_DIR}/src/*/*pages.h"
    "${PROJECT_SOURCE_DIR}/tests/*/CMakeLists.txt"
    "${PROJECT_SOURCE_DIR}/benchmarks/bench_*.cpp"
    "${PROJECT_SOURCE_DIR}/resources/i18n/*/*.json")
file(GLOB_RECURSE _kelvane_area_files CONFIGURE_DEPENDS LIST_DIRECTORIES true
    "${PROJECT_SOURCE_DIR}/sim/handlers/*"
    "${PROJECT_SOURCE_DIR}/platform/clientlib/*")

# kelvane_areas_having(<var> <path>): the areas, in list order, for which
# <path> (from the project root, "<area>" standing for the area's word) exists.
function(kelvane_areas_having var path)
    set(result "")
    foreach(area IN LISTS KELVANE_AREAS)
        string(REPLACE "<area>" "${area}" p "${path}")
        if(EXISTS "${PROJECT_SOURCE_DIR}/${p}")
            list(APPEND result ${area})
        endif()
    endforeach()
    set(${var} ${result} PARENT_SCOPE)
endfunction()

# kelvane_area_sources(<var> <path>...): every file the paths name for every
# area (absolute paths); a path naming a folder gives the sources in it and
# below it.
function(kelvane_area_sources var)
    set(result "")
    foreach(area IN LISTS KELVANE_AREAS)
        foreach(path IN LISTS ARGN)
            string(REPLACE "<area>" "${area}" p "${PROJECT_SOURCE_DIR}/${path}")
            if(IS_DIRECTORY "${p}")
                file(GLOB_RECURSE found CONFIGURE_DEPENDS
                    "${p}/*.h" "${p}/*.cpp" "${p}/*.inc" "${p}/*.ui" "${p}/*.qrc")
                list(SORT found)
                list(APPEND result ${found})
            elseif(EXISTS "${p}")
                list(APPEND result "${p}")
            endif()
        endforeach()
    endforeach()
    set(${var} ${result} PARENT_SCOPE)
endfunction()

# kelvane_area_library_targets(<var>): kelvane_<area> of every area with a
# src/<area> library.
function(kelvane_area_library_targets var)
    kelvane_areas_having(areas "src/<area>/CMakeLists.txt")
    list(TRANSFORM areas PREPEND kelvane_)
    set(${var} ${areas} PARENT_SCOPE)
endfunction()

# kelvane_add_area_subdirectories(<path>): add_subdirectory of <path> ("<area>"
# standing for the word) for every area that has it.
macro(kelvane_add_area_subdirectories path)
    kelvane_areas_having(_kelvane_dirs "${path}/CMakeLists.txt")
    foreach(_kelvane_area IN LISTS _kelvane_dirs)
        string(REPLACE "<area>" "${_kelvane_area}" _kelvane_dir "${PROJECT_SOURCE_DIR}/${path}")
        add_subdirectory("${_kelvane_dir}")
    endforeach()
endmacro()

# The first match of <regex>'s group 1 in <file>, or empty.
function(_kelvane_first_match var file regex)
    file(STRINGS "${file}" lines REGEX "${regex}")
    set(found "")
    foreach(line IN LISTS lines)
        if(line MATCHES "${regex}")
            set(found "${CMAKE_MATCH_1}")
            break()
        endif()
    endforeach()
    set(${var} "${found}" PARENT_SCOPE)
endfunction()

# kelvane_sim_areas(<var>): the areas whose simulator module defines
# simArea_<area>() in sim/handlers/<area>.cpp or in sim/handlers/<area>/.
function(kelvane_sim_areas var)
    set(result "")
    foreach(area IN LISTS KELVANE_AREAS)
        set(files "")
        if(EXISTS "${PROJECT_SOURCE_DIR}/sim/handlers/${area}.cpp")
            list(APPEND files "${PROJECT_SOURCE_DIR}/sim/handlers/${area}.cpp")
        endif()
        if(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/sim/handlers/${area}")
            file(GLOB_RECURSE more "${PROJECT_SOURCE_DIR}/sim/handlers/${area}/*.cpp")
            list(APPEND files ${more})
        endif()
        foreach(f IN LISTS files)
            _kelvane_first_match(m "${f}" "^SimArea (simArea_${area})\\(\\)")
            if(m)
                list(APPEND result ${area})
                break()
            endif()
        endforeach()
    endforeach()
    set(${var} ${result} PARENT_SCOPE)
endfunction()

# kelvane_generate_pages(<file>): src/main's registerAllPages(), a
# register<Area>Pages(registrar) call for every area with <area>pages.h.
function(kelvane_generate_pages file)
    kelvane_areas_having(areas "src/<area>/<area>pages.h")
    set(includes "")
    set(calls "")
    foreach(area IN LISTS areas)
        set(header "${PROJECT_SOURCE_DIR}/src/${area}/${area}pages.h")
        _kelvane_first_match(fn "${header}" "^void (register[A-Za-z0-9_]+Pages)\\(const PageRegistrar")
        if(NOT fn)
            message(FATAL_ERROR "src/${area}/${area}pages.h declares no register<Area>Pages(const PageRegistrar &)")
        endif()
        string(APPEND includes "#include \"${area}/${area}pages.h\"\n")
        string(APPEND calls "    ${fn}(registrar);\n")
    endforeach()
    file(CONFIGURE OUTPUT "${file}" @ONLY CONTENT [[
// Generated by CMake from cmake/areas.cmake: do not edit.
//
// The one place where the program learns its pages: every area with an
// <area>pages.h offers register<Area>Pages(registrar) there.

#include "main/pages.h"

@includes@
void registerAllPages(const PageRegistrar &registrar)
{
@calls@}
]])
endfunction()

# kelvane_generate_sim_areas(<file>): the simulator's simAreas(), in list order.
function(kelvane_generate_sim_areas file)
    kelvane_sim_areas(areas)
    set(lines "")
    foreach(area IN LISTS areas)
        string(APPEND lines "    AREA(${area}) \\\n")
    endforeach()
    file(CONFIGURE OUTPUT "${file}" @ONLY CONTENT [[
// Generated by CMake from cmake/areas.cmake: do not edit.
//
// The areas of the simulator: every area whose sim/handlers/<area>.cpp (or
// a file in sim/handlers/<area>/) defines `SimArea simArea_<area>()`. The order
// is the list's, the order of the seeds: an area's demo data may use what the
// areas above it put into the plan.

#include "sim/simarea.h"

#define KELVANE_SIM_AREAS(AREA) \
@lines@
#define KELVANE_SIM_DECLARE_AREA(name) SimArea simArea_##name();
KELVANE_SIM_AREAS(KELVANE_SIM_DECLARE_AREA)

const std::vector<SimArea> &simAreas()
{
#define KELVANE_SIM_LIST_AREA(name) simArea_##name(),
    static const std::vector<SimArea> areas = {KELVANE_SIM_AREAS(KELVANE_SIM_LIST_AREA)};
#undef KELVANE_SIM_LIST_AREA
    return areas;
}
]])
endfunction()

# kelvane_generate_message_areas(<file>): the message registry's table, an
# X(<Name>) line for every area whose <area>messages.cpp names its classes
# with TELVAR_REGISTER_MESSAGES(<Name>, ...) or defines
# telvarRegister<Name>Messages itself.
function(kelvane_generate_message_areas file)
    kelvane_areas_having(areas "platform/message/<area>messages.cpp")
    set(lines "")
    foreach(area IN LISTS areas)
        _kelvane_first_match(name "${PROJECT_SOURCE_DIR}/platform/message/${area}messages.cpp"
            "^TELVAR_REGISTER_MESSAGES\\(([A-Za-z0-9_]+),")
        if(NOT name)
            # An area that writes its function out (statistics: a macro over stems).
            _kelvane_first_match(name "${PROJECT_SOURCE_DIR}/platform/message/${area}messages.cpp"
                "^void telvarRegister([A-Za-z0-9_]+)Messages\\(TelvarMessageRegistry")
        endif()
        if(NOT name)
            message(FATAL_ERROR "platform/message/${area}messages.cpp has no TELVAR_REGISTER_MESSAGES(<Area>, ...)")
        endif()
        string(APPEND lines "    X(${name}) \\\n")
    endforeach()
    file(CONFIGURE OUTPUT "${file}" @ONLY CONTENT [[
// Generated by CMake from cmake/areas.cmake: do not edit.
//
// The areas whose messages the registry knows: every area with a
// platform/message/<area>messages.cpp, which names its classes with
// TELVAR_REGISTER_MESSAGES(<Area>, ...). Because the registry calls every
// area's function, linking the registry links every area's messages: both
// sides of the wire, the tests and the page libraries (through the program)
// know every class name.

#include "message/telvarmessage.h"

#define TELVAR_MESSAGE_AREAS(X) \
@lines@
#define TELVAR_DECLARE_AREA(Area) void telvarRegister##Area##Messages(TelvarMessageRegistry &registry);
TELVAR_MESSAGE_AREAS(TELVAR_DECLARE_AREA)

// Called once, by the registry's constructor.
void telvarRegisterMessageAreas(TelvarMessageRegistry &registry)
{
#define TELVAR_ADD_AREA(Area) telvarRegister##Area##Messages(registry);
    TELVAR_MESSAGE_AREAS(TELVAR_ADD_AREA)
}
]])
endfunction()

# kelvane_check_areas(): a folder or file shaped like an area's part whose word
# is not in the list would be left out without a word: refuse it.
function(kelvane_check_areas)
    set(known ${KELVANE_AREAS})
    set(problems "")
    list(REMOVE_DUPLICATES known)
    list(LENGTH known n_known)
    list(LENGTH KELVANE_AREAS n_all)
    if(NOT n_known EQUAL n_all)
        list(APPEND problems "cmake/areas.cmake names an area twice")
    endif()
    macro(_check kind glob regex allowed)
        file(GLOB _found LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/${glob}")
        foreach(_f IN LISTS _found)
            file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${_f}")
            if(_rel MATCHES "${regex}")
                set(_word "${CMAKE_MATCH_1}")
                if(NOT _word IN_LIST known AND NOT _word IN_LIST ${allowed})
                    list(APPEND problems "${_rel} (${kind} \"${_word}\")")
                endif()
            endif()
        endforeach()
    endmacro()
    set(none "")
    _check("records of" "platform/dm/*records.cpp" "^platform/dm/(.+)records\\.cpp$" none)
    _check("messages of" "platform/message/*messages.cpp" "^platform/message/(.+)messages\\.cpp$" none)
    _check("library of" "src/*/CMakeLists.txt" "^src/([^/]+)/CMakeLists\\.txt$" KELVANE_SRC_FOLDERS_NOT_AREAS)
    _check("tests of" "tests/*/CMakeLists.txt" "^tests/([^/]+)/CMakeLists\\.txt$" KELVANE_TEST_FOLDERS_NOT_AREAS)
    _check("texts of" "resources/i18n/*" "^resources/i18n/([^/.]+)$" KELVANE_I18N_PARTS_NOT_AREAS)
    file(GLOB_RECURSE sim_files "${PROJECT_SOURCE_DIR}/sim/handlers/*.cpp")
    foreach(f IN LISTS sim_files)
        _kelvane_first_match(word "${f}" "^SimArea simArea_([A-Za-z0-9_]+)\\(\\)")
        if(word AND NOT word IN_LIST known)
            file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${f}")
            list(APPEND problems "${rel} (simulator module \"${word}\")")
        endif()
    endforeach()
    if(problems)
        list(JOIN problems "\n  " text)
        message(FATAL_ERROR "Parts of areas that cmake/areas.cmake does not list (add the word to "
            "KELVANE_AREAS):\n  ${text}")
    endif()
endfunction()

# kelvane_write_area_table(): build/areas.txt, which layers each area has, for
# whoever wonders where an area's parts are found.
function(kelvane_write_area_table)
    set(layers
        "records:platform/dm/<area>records.cpp"
        "messages:platform/message/<area>messages.cpp"
        "clientlib:platform/clientlib/<area>"
        "src:src/<area>/CMakeLists.txt"
        "pages:src/<area>/<area>pages.h"
        "kit:src/<area>/kit/CMakeLists.txt"
        "tests:tests/<area>/CMakeLists.txt"
        "texts:resources/i18n/<area>")
    kelvane_sim_areas(sim)
    set(text "# area: layers found by convention (generated from cmake/areas.cmake)\n")
    foreach(area IN LISTS KELVANE_AREAS)
        set(has "")
        foreach(layer IN LISTS layers)
            string(REPLACE ":" ";" parts "${layer}")
            list(GET parts 0 name)
            list(GET parts 1 path)
            string(REPLACE "<area>" "${area}" path "${path}")
            if(EXISTS "${PROJECT_SOURCE_DIR}/${path}")
                list(APPEND has ${name})
            endif()
        endforeach()
        if(area IN_LIST sim)
            list(APPEND has sim)
        endif()
        file(GLOB benches "${PROJECT_SOURCE_DIR}/benchmarks/bench_${area}*.cpp")
        if(benches AND EXISTS "${PROJECT_SOURCE_DIR}/src/${area}/CMakeLists.txt")
            list(APPEND has benchmarks)
        endif()
        list(JOIN has " " has)
        string(APPEND text "${area}: ${has}\n")
    endforeach()
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/areas.txt" CONTENT "${text}")
endfunction()

# kelvane_translations(<target>): the translation tables in <target>'s
# resources as ":/i18n/<language>.json" (what AppLanguageTr reads), each merged
# at build time from resources/i18n/*/<language>.json: one part per area, and
# "shared" for the keys of several areas or of the platform. The resource is
# named i18n (Q_INIT_RESOURCE(i18n)). The merged tables stay in
# <build>/resources/i18n for tests that read them.
function(kelvane_translations target)
    set(out "${PROJECT_BINARY_DIR}/resources/i18n")
    file(GLOB parts CONFIGURE_DEPENDS LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/resources/i18n/*")
    list(SORT parts)
    set(qrc_files "")
    set(tables "")
    foreach(language en zh_CN)
        set(inputs "")
        foreach(part IN LISTS parts)
            if(EXISTS "${part}/${language}.json")
                list(APPEND inputs "${part}/${language}.json")
            endif()
        endforeach()
        list(JOIN inputs "|" inputs_arg)
        add_custom_command(OUTPUT "${out}/${language}.json"
            COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${out}/${language}.json" "-DINPUTS=${inputs_arg}"
                    -P "${PROJECT_SOURCE_DIR}/cmake/mergetranslations.cmake"
            DEPENDS ${inputs} "${PROJECT_SOURCE_DIR}/cmake/mergetranslations.cmake"
            COMMENT "Merging the ${language} translation tables"
            VERBATIM)
        string(APPEND qrc_files "        <file alias=\"i18n/${language}.json\">${out}/${language}.json</file>\n")
        list(APPEND tables "${out}/${language}.json")
    endforeach()
    file(CONFIGURE OUTPUT "${out}/i18n.qrc" @ONLY CONTENT [[
<RCC>
    <qresource prefix="/">
@qrc_files@    </qresource>
</RCC>
]])
    set(source "${out}/qrc_i18n.cpp")
    # Stored uncompressed: the program reads the whole table of its language
    # before the login window shows, and inflating it cost more than reading
    # it (about 220 KB more in the program).
    add_custom_command(OUTPUT "${source}"
        COMMAND Qt5::rcc --name i18n --no-compress --output "${source}" "${out}/i18n.qrc"
        DEPENDS "${out}/i18n.qrc" ${tables} Qt5::rcc
        VERBATIM)
    set_source_files_properties("${source}" PROPERTIES SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON
        SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(${target} PRIVATE "${source}")
endfunction()
