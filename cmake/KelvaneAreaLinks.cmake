# kelvane_check_area_links()
# Called once after every folder of src/ is added. What the libraries of
# src/ may link, besides the platform:
#
#   src/<area>        (the pages)  src/common, the page API (kelvane_pageapi),
#                     its own kit and the kits it declares (KITS)
#   src/<area>/kit    src/common, the page API and the kits it declares
#   src/shell         src/common and the page API
#   src/main          everything: it puts the program together
#
# Never another area's pages (kelvane_<area>), nor a kit left undeclared, and
# the kits' declarations make no circle (a kit that uses itself through
# others). The files' includes keep to the same rules ("video/kit/..." only
# where the video kit is declared, "shell/" only as "shell/pageapi/", a kit
# only its own folder of its area and the area's log kinds), since a kit's own links make more
# headers reachable than the library declared. Areas reach each other's
# pages only through the page registry and the service registry of the page
# API. A refused link or include stops the configuration with the folders
# and files named.
function(kelvane_check_area_links)
    set(src "${PROJECT_SOURCE_DIR}/src")
    set(allowed kelvane_common kelvane_pageapi)
    # Every target made in src/, by the folder that makes it (folders as added).
    set(folders "")
    set(pending "${src}")
    while(pending)
        list(POP_FRONT pending dir)
        get_property(subs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
        list(APPEND pending ${subs})
        if(dir STREQUAL src)
            continue()
        endif()
        file(RELATIVE_PATH folder "${src}" "${dir}")
        get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(t IN LISTS targets)
            set(folder_of_${t} "${folder}")
        endforeach()
        set(targets_of_${folder} "${targets}")
        list(APPEND folders "${folder}")
    endwhile()

    set(errors "")
    set(kit_areas "")
    foreach(folder IN LISTS folders)
        # The program and its helper programs.
        if(folder MATCHES "^main(/|$)")
            continue()
        endif()
        foreach(t IN LISTS targets_of_${folder})
            get_target_property(area ${t} KELVANE_AREA)
            get_target_property(kits ${t} KELVANE_KITS)
            if(NOT area)
                set(area "")
                set(kits "")
            endif()
            if(t STREQUAL "kelvane_${area}_kit")
                list(APPEND kit_areas ${area})
                set(kits_of_${area} ${kits})
            endif()
            set(may_link ${allowed})
            if(area)
                list(APPEND may_link kelvane_${area}_kit)
            endif()
            foreach(k IN LISTS kits)
                if(NOT TARGET kelvane_${k}_kit)
                    list(APPEND errors "${t} (src/${folder}) declares the kit of ${k}, but src/${k}/kit builds none")
                endif()
                list(APPEND may_link kelvane_${k}_kit)
            endforeach()

            get_target_property(direct ${t} LINK_LIBRARIES)
            get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
            set(links "")
            foreach(lib IN LISTS direct iface)
                # Private links of static libraries reach dependants as $<LINK_ONLY:...>.
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
                list(APPEND links "${lib}")
            endforeach()
            foreach(lib IN LISTS links)
                if(NOT DEFINED folder_of_${lib} OR lib IN_LIST may_link)
                    continue()
                endif()
                set(other "${folder_of_${lib}}")
                if(other STREQUAL folder)
                    continue()
                endif()
                get_target_property(other_area ${lib} KELVANE_AREA)
                if(lib STREQUAL "kelvane_${other_area}_kit")
                    string(CONCAT error "${t} (src/${folder}) links ${lib} (src/${other}) without declaring it: "
                        "add ${other_area} to the KITS of src/${folder}/CMakeLists.txt")
                    list(APPEND errors "${error}")
                elseif(other_area)
                    string(CONCAT error "${t} (src/${folder}) links ${lib}, the pages of src/${other}: "
                        "link its kit (src/${other_area}/kit) or reach the pages through the page API")
                    list(APPEND errors "${error}")
                else()
                    list(APPEND errors "${t} (src/${folder}) links ${lib} (src/${other})")
                endif()
            endforeach()
        endforeach()
    endforeach()

    # What the files include follows the same rules, so that a header of
    # another area reaches no file through a kit that happens to link it.
    foreach(folder IN LISTS folders)
        foreach(t IN LISTS targets_of_${folder})
            get_target_property(area ${t} KELVANE_AREA)
            if(area)
                _kelvane_check_includes(${t} "${folder}" ${area} errors)
            endif()
        endforeach()
    endforeach()

    # Kits that use each other in a circle: a walk along the declarations
    # that comes back to a kit on its own path.
    set(circles "")
    foreach(start IN LISTS kit_areas)
        set(paths "${start}")
        while(paths)
            list(POP_BACK paths path)
            string(REPLACE ">" ";" steps "${path}")
            list(GET steps -1 last)
            foreach(next IN LISTS kits_of_${last})
                if(next STREQUAL start)
                    set(circle "${path}>${start}")
                    string(REPLACE ">" ";" circle_steps "${circle}")
                    list(TRANSFORM circle_steps PREPEND "src/")
                    list(TRANSFORM circle_steps APPEND "/kit")
                    list(JOIN circle_steps " -> " text)
                    # Each circle once: from the first of its kits by name.
                    list(SORT steps)
                    list(GET steps 0 first)
                    if(first STREQUAL start)
                        list(APPEND circles "${text}")
                    endif()
                elseif(NOT next IN_LIST steps AND next IN_LIST kit_areas)
                    list(APPEND paths "${path}>${next}")
                endif()
            endforeach()
        endwhile()
    endforeach()
    foreach(circle IN LISTS circles)
        list(APPEND errors "kits that use each other: ${circle}")
    endforeach()

    if(errors)
        list(REMOVE_DUPLICATES errors)
        list(JOIN errors "\n  " text)
        message(FATAL_ERROR "A library of src/ links or includes what it may not (cmake/KelvaneAreaLinks.cmake): "
            "an area uses src/common, the page API, its own kit and the kits it declares, never another area's "
            "pages:\n  ${text}")
    endif()
endfunction()

# _kelvane_check_includes(<target> <folder> <area> <errors var>): appends to
# <errors var> each include of <target>'s files that names a header of src/
# the target may not use: another area's pages, a kit it does not declare,
# its own area's pages from its kit, or the shell outside the page API.
function(_kelvane_check_includes target folder area errors_var)
    set(errors ${${errors_var}})
    get_target_property(kits ${target} KELVANE_KITS)
    if(target STREQUAL "kelvane_${area}_kit")
        set(own_prefix "${area}/kit/")
    else()
        set(own_prefix "${area}/")
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(src IN LISTS sources)
        if(NOT src MATCHES "\\.(h|cpp|inc)$")
            continue()
        endif()
        get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${source_dir}")
        if(NOT EXISTS "${path}")
            continue()
        endif()
        file(STRINGS "${path}" lines REGEX "^#include \"[a-z0-9_]+/")
        file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${path}")
        foreach(line IN LISTS lines)
            if(NOT line MATCHES "^#include \"(([a-z0-9_]+)/[^\"]*)\"")
                continue()
            endif()
            set(header "${CMAKE_MATCH_1}")
            set(word "${CMAKE_MATCH_2}")
            if(word STREQUAL "shell")
                if(NOT header MATCHES "^shell/pageapi/")
                    string(CONCAT error "${rel} includes ${header}: an area reaches the shell only through "
                        "its page API (src/shell/pageapi)")
                    list(APPEND errors "${error}")
                endif()
            elseif(word STREQUAL area)
                string(FIND "${header}" "${own_prefix}" at)
                # The area's log kinds (src/<area>/<area>logkinds.h, where the
                # tables find them) are its pages' and its kit's.
                if(NOT at EQUAL 0 AND NOT header STREQUAL "${area}/${area}logkinds.h")
                    string(CONCAT error "${rel} includes ${header}, a page file of src/${area}: a kit "
                        "includes only its own folder")
                    list(APPEND errors "${error}")
                endif()
            elseif(TARGET kelvane_${word} OR TARGET kelvane_${word}_kit)
                if(TARGET kelvane_${word})
                    get_target_property(other kelvane_${word} KELVANE_AREA)
                else()
                    get_target_property(other kelvane_${word}_kit KELVANE_AREA)
                endif()
                if(NOT other STREQUAL word)
                    # The platform's libraries (kelvane_clientlib, ...) and src/common.
                    continue()
                elseif(header MATCHES "^${word}/kit/" AND word IN_LIST kits)
                    continue()
                elseif(header MATCHES "^${word}/kit/")
                    string(CONCAT error "${rel} includes ${header} of src/${word}/kit, which src/${folder} "
                        "does not declare: add ${word} to its KITS")
                    list(APPEND errors "${error}")
                else()
                    string(CONCAT error "${rel} includes ${header}, a page file of src/${word}: take it from "
                        "src/${word}/kit or through the page API")
                    list(APPEND errors "${error}")
                endif()
            endif()
        endforeach()
    endforeach()
    set(${errors_var} ${errors} PARENT_SCOPE)
endfunction()

# kelvane_check_client_halves(SERVICES <target> UI <target> RECORDS <file>...)
# The client library's two halves depend one way, UI on services: no file of
# the services' library includes a header of the UI library ("clientlib/..."
# naming a file the UI target compiles or lists), but the plain records
# named (files of widgets/ the services pass around), and no file of core/
# includes another folder's header of the client library, but configuration,
# texts and transfers (what the session stands on) and those records: the
# session knows no area's cache, its parts register themselves
# (core/sessionparts.h). A refused include stops the configuration with the
# files named.
function(kelvane_check_client_halves)
    cmake_parse_arguments(C "" "SERVICES;UI" "RECORDS" ${ARGN})
    set(root "${PROJECT_SOURCE_DIR}/platform/clientlib")
    get_target_property(ui_files ${C_UI} SOURCES)
    set(ui_headers "")
    foreach(f IN LISTS ui_files)
        if(IS_ABSOLUTE "${f}" AND f MATCHES "^${root}/")
            file(RELATIVE_PATH rel "${root}" "${f}")
            if(NOT rel IN_LIST C_RECORDS)
                list(APPEND ui_headers "${rel}")
            endif()
        endif()
    endforeach()
    get_target_property(service_files ${C_SERVICES} SOURCES)
    set(errors "")
    foreach(f IN LISTS service_files)
        if(NOT IS_ABSOLUTE "${f}" OR NOT f MATCHES "^${root}/" OR NOT EXISTS "${f}")
            continue()
        endif()
        file(RELATIVE_PATH rel "${root}" "${f}")
        file(STRINGS "${f}" lines REGEX "^#include \"clientlib/")
        foreach(line IN LISTS lines)
            if(NOT line MATCHES "^#include \"clientlib/([^\"]+)\"")
                continue()
            endif()
            set(header "${CMAKE_MATCH_1}")
            if(header IN_LIST ui_headers)
                list(APPEND errors "clientlib/${rel} includes clientlib/${header}, a header of the UI library ${C_UI}: the services include none")
            elseif(rel MATCHES "^core/" AND NOT header MATCHES "^(core|config|i18n|transfer)/"
                   AND NOT header IN_LIST C_RECORDS)
                list(APPEND errors "clientlib/${rel} includes clientlib/${header}: the session (core/) includes no area's header, an area's part registers itself (core/sessionparts.h)")
            endif()
        endforeach()
    endforeach()
    if(errors)
        list(JOIN errors "\n  " text)
        message(FATAL_ERROR "The client library's halves depend one way, UI on services (cmake/KelvaneAreaLinks.cmake):\n  ${text}")
    endif()
endfunction()
