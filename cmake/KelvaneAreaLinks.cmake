# kelvane_check_area_links()
# Called once after every folder of src/ is added. A feature area (and the
# shell) may link src/common, the page API (kelvane_pageapi), the platform
# and other areas' kits (src/<area>/kit, kelvane_<area>_kit), never another
# area's pages or the shell: areas reach each other's pages only through the
# page registry and the service registry of the page API.
# src/main, which puts the program together, is the one folder that links
# them all. A forbidden link stops the configuration with the folders named.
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
    foreach(folder IN LISTS folders)
        # The program and its helper programs.
        if(folder MATCHES "^main(/|$)")
            continue()
        endif()
        foreach(t IN LISTS targets_of_${folder})
            get_target_property(direct ${t} LINK_LIBRARIES)
            get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
            set(links "")
            foreach(lib IN LISTS direct iface)
                # Private links of static libraries reach dependants as $<LINK_ONLY:...>.
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
                list(APPEND links "${lib}")
            endforeach()
            foreach(lib IN LISTS links)
                # An area's kit (src/<area>/kit) is what other areas may link.
                if(NOT DEFINED folder_of_${lib} OR lib IN_LIST allowed OR lib MATCHES "^kelvane_.+_kit$")
                    continue()
                endif()
                if(NOT folder_of_${lib} STREQUAL folder)
                    list(APPEND errors "${t} (src/${folder}) links ${lib} (src/${folder_of_${lib}})")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(errors)
        list(REMOVE_DUPLICATES errors)
        list(JOIN errors "\n  " text)
        message(FATAL_ERROR "A feature area links another area or the shell; reach it through the page API's "
                            "registries instead (cmake/KelvaneAreaLinks.cmake):\n  ${text}")
    endif()
endfunction()
