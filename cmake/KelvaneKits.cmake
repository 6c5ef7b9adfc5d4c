# Libraries made from their folders: the areas' page libraries and kits.
#
# A folder's library takes every source file in it and below it
# (kelvane_glob_sources), so a new file edits no list: adding, removing or
# renaming one configures again at the next build (CONFIGURE_DEPENDS).
#
# An area of src/ is two libraries:
#
#   src/<area>/kit/   kelvane_<area>_kit: what other areas may link: widgets,
#                     models and services, no pages (kelvane_add_kit)
#   src/<area>/       kelvane_<area>: the area's pages and their wiring, every
#                     file of the folder but the kit's; links its own kit
#                     (kelvane_add_area)
#
# A library states the kits of other areas it uses, as a Qt Creator plug-in
# states the plug-ins it depends on, and links exactly those:
#
#   kelvane_add_area(thermal KITS video ai PUBLIC Qt5::Charts PRIVATE Qt5::PrintSupport)
#   kelvane_add_kit(video PUBLIC kelvane_players kelvane_pageapi)
#
# cmake/KelvaneAreaLinks.cmake refuses, once every folder is added, a link
# to another area's pages, a kit linked without being declared, a declared
# kit that does not exist and kits that use each other in a circle.

# kelvane_glob_sources(<var> <dir> [EXCLUDE <path>...]): the sources (.h, .cpp,
# .inc, .ui, .qrc) in <dir> and below it, sorted, without those of folders
# that have a CMakeLists.txt of their own (they are other targets: an area's
# kit, a module) and without the EXCLUDE paths (relative to <dir>, wildcards
# allowed).
function(kelvane_glob_sources var dir)
    cmake_parse_arguments(G "" "" "EXCLUDE" ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
        "${dir}/*.h" "${dir}/*.cpp" "${dir}/*.inc" "${dir}/*.ui" "${dir}/*.qrc")
    file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
    set(skipped "")
    foreach(list_file IN LISTS own_lists)
        get_filename_component(sub "${list_file}" DIRECTORY)
        list(APPEND skipped "${sub}/")
    endforeach()
    set(result "")
    foreach(f IN LISTS found)
        set(keep ON)
        foreach(sub IN LISTS skipped)
            string(FIND "${f}" "${sub}" at)
            if(at EQUAL 0)
                set(keep OFF)
                break()
            endif()
        endforeach()
        if(keep)
            file(RELATIVE_PATH rel "${dir}" "${f}")
            foreach(pattern IN LISTS G_EXCLUDE)
                string(REPLACE "." "\\." regex "${pattern}")
                string(REPLACE "*" "[^/]*" regex "${regex}")
                if(rel MATCHES "^${regex}$")
                    set(keep OFF)
                    break()
                endif()
            endforeach()
        endif()
        if(keep)
            list(APPEND result "${f}")
        endif()
    endforeach()
    list(SORT result)
    set(${var} ${result} PARENT_SCOPE)
endfunction()

# _kelvane_check_folder(<area> area|kit): stops unless the folder being added
# is where kelvane_add_area (src/<area>) or kelvane_add_kit (src/<area>/kit)
# belongs.
function(_kelvane_check_folder area kind)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    if(kind STREQUAL "kit")
        set(expected "${area}/kit")
        set(call "kelvane_add_kit(${area})")
    else()
        set(expected "${area}")
        set(call "kelvane_add_area(${area})")
    endif()
    if(NOT folder STREQUAL expected)
        message(FATAL_ERROR "${call} belongs in src/${expected}/CMakeLists.txt, not in "
            "${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt")
    endif()
endfunction()

# The part both calls share: the library <target> from the folder's files.
function(_kelvane_folder_library target area)
    cmake_parse_arguments(L "" "" "KITS;PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
    kelvane_glob_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}" EXCLUDE ${L_EXCLUDE})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set(kits ${L_KITS})
    list(REMOVE_DUPLICATES kits)
    list(REMOVE_ITEM kits ${area})
    set(kit_targets ${kits})
    list(TRANSFORM kit_targets APPEND _kit)
    list(TRANSFORM kit_targets PREPEND kelvane_)
    target_link_libraries(${target} PUBLIC kelvane_common kelvane_clientlib ${kit_targets} ${L_PUBLIC}
        PRIVATE ${L_PRIVATE})
    # Read by kelvane_check_area_links().
    set_target_properties(${target} PROPERTIES KELVANE_AREA "${area}" KELVANE_KITS "${kits}")
endfunction()

# kelvane_add_area(<area> [KITS <area>...] [PUBLIC <lib>...] [PRIVATE <lib>...]
#                  [EXCLUDE <path>...])
# In src/<area>/CMakeLists.txt: kelvane_<area> from the folder's files (the
# kit's and those of other folders with a CMakeLists.txt left out), linked
# with the page API, src/common, the client library, the area's own kit
# (added first when src/<area>/kit/ has a CMakeLists.txt), the kits of the
# areas KITS names and the PUBLIC and PRIVATE libraries.
function(kelvane_add_area area)
    cmake_parse_arguments(A "" "" "KITS;PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
    _kelvane_check_folder(${area} area)
    set(own_kit "")
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/kit/CMakeLists.txt")
        add_subdirectory(kit)
        set(own_kit kelvane_${area}_kit)
    endif()
    _kelvane_folder_library(kelvane_${area} ${area} KITS ${A_KITS} EXCLUDE ${A_EXCLUDE}
        PUBLIC kelvane_pageapi ${own_kit} ${A_PUBLIC} PRIVATE ${A_PRIVATE})
endfunction()

# kelvane_add_kit(<area> [KITS <area>...] [PUBLIC <lib>...] [PRIVATE <lib>...]
#                 [EXCLUDE <path>...])
# In src/<area>/kit/CMakeLists.txt: kelvane_<area>_kit from the folder's
# files, linked with src/common, the client library, the kits of the areas
# KITS names (a kit may use other kits, never in a circle) and the PUBLIC and
# PRIVATE libraries (kelvane_pageapi where a kit class serves a page-API
# interface).
function(kelvane_add_kit area)
    _kelvane_check_folder(${area} kit)
    _kelvane_folder_library(kelvane_${area}_kit ${area} ${ARGN})
endfunction()
