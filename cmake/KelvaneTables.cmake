# The program's tables by area: log kinds, error codes with their texts,
# config.ini sections, compiled pictures and the simulator's device defaults.
# Each area gives its part in its own folder, or in a folder named after it
# beside the table; the build gathers the parts (cmake/mergetables.cmake), as
# it gathers the texts (kelvane_translations), and fails on a key given twice,
# naming both places. Adding a part, or a row to one, edits no central file.
#
#   log kinds     src/<area>/<area>logkinds.h                 kelvane_log_kinds(<target>)
#   error codes   platform/message/<area>errors.h             kelvane_error_keys(<target>)
#   row buttons   src/<area>/<area>rowbuttons.h               kelvane_row_buttons(<target>)
#   config.ini    platform/clientlib/<area>/<area>config.h/.cpp  kelvane_config_sections(<target>)
#   pictures      src/<area>/images/<path> as ":/images/<path>"  kelvane_pictures(<target>)
#   sim defaults  sim/defaults/<area>/<kind>.json             kelvane_sim_defaults(<target>)
#   channel uses  sim/handlers/<area>/<area>channeluses.h     kelvane_sim_channel_uses(<target>)
#
# The folders src/shell, src/common and src/main have parts like an area's.

set(_kelvane_tables_script "${CMAKE_CURRENT_LIST_DIR}/mergetables.cmake")

# The words that may own a part: the areas, then the src folders that are no area.
function(_kelvane_table_words var)
    set(${var} ${KELVANE_AREAS} ${KELVANE_SRC_FOLDERS_NOT_AREAS} PARENT_SCOPE)
endfunction()

# _kelvane_table_parts(<var> <path>): the files <path> names ("<area>" the
# word) that exist, in the words' order.
function(_kelvane_table_parts var path)
    _kelvane_table_words(words)
    set(result "")
    foreach(word IN LISTS words)
        string(REPLACE "<area>" "${word}" p "${PROJECT_SOURCE_DIR}/${path}")
        if(EXISTS "${p}")
            list(APPEND result "${p}")
        endif()
    endforeach()
    set(${var} ${result} PARENT_SCOPE)
endfunction()

# _kelvane_check_table_words(<what> <glob> <regex>): a part whose word is
# neither an area nor a src folder would be left out without a word: refuse it.
function(_kelvane_check_table_words what glob regex)
    _kelvane_table_words(words)
    file(GLOB found CONFIGURE_DEPENDS LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/${glob}")
    foreach(f IN LISTS found)
        file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${f}")
        if(rel MATCHES "${regex}" AND NOT CMAKE_MATCH_1 IN_LIST words)
            message(FATAL_ERROR "${rel}: ${what} of \"${CMAKE_MATCH_1}\", which cmake/areas.cmake does not list")
        endif()
    endforeach()
endfunction()

function(_kelvane_merge_table target table output)
    list(JOIN ARGN "|" inputs)
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -DTABLE=${table} "-DOUTPUT=${output}" "-DINPUTS=${inputs}"
                "-DROOT=${PROJECT_SOURCE_DIR}" -P "${_kelvane_tables_script}"
        DEPENDS ${ARGN} "${_kelvane_tables_script}"
        COMMENT "Gathering the areas' ${table}"
        VERBATIM)
    set_source_files_properties("${output}" PROPERTIES GENERATED ON SKIP_AUTOGEN ON SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(${target} PRIVATE "${output}")
endfunction()

# _kelvane_compile_resource(<target> <name> <qrc> <rcc option> <files>...):
# the generated <qrc> compiled into <target> as resource <name>
# (Q_INIT_RESOURCE(<name>)), again whenever one of <files> changes.
function(_kelvane_compile_resource target name qrc option)
    get_filename_component(dir "${qrc}" DIRECTORY)
    set(source "${dir}/qrc_${name}.cpp")
    add_custom_command(OUTPUT "${source}"
        COMMAND Qt5::rcc --name ${name} ${option} --output "${source}" "${qrc}"
        DEPENDS "${qrc}" ${ARGN} Qt5::rcc
        VERBATIM)
    set_source_files_properties("${source}" PROPERTIES SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON
        SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(${target} PRIVATE "${source}")
endfunction()

# kelvane_log_kinds(<target>): kLogKinds (clientlib/core/logkinds.h) from
# every src/<area>/<area>logkinds.h.
function(kelvane_log_kinds target)
    file(GLOB _parts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*/*logkinds.h")
    _kelvane_table_parts(parts "src/<area>/<area>logkinds.h")
    _kelvane_merge_table(${target} logkinds "${PROJECT_BINARY_DIR}/platform/clientlib/logkindtable.cpp" ${parts})
endfunction()

# kelvane_error_keys(<target>): kErrorKeys (clientlib/i18n/errorkeytable.h)
# from message/telvarerrorcode.h and every message/<area>errors.h.
function(kelvane_error_keys target)
    _kelvane_check_table_words("error codes" "platform/message/*errors.h" "^platform/message/(.+)errors\\.h$")
    _kelvane_table_parts(parts "platform/message/<area>errors.h")
    _kelvane_merge_table(${target} errors "${PROJECT_BINARY_DIR}/platform/clientlib/errorkeytable.cpp"
        "${PROJECT_SOURCE_DIR}/platform/message/telvarerrorcode.h" ${parts})
endfunction()

# kelvane_row_buttons(<target>): kZNTableButtons
# (clientlib/widgets/private/zntablebuttons_p.h), the buttons a ZNTableView
# paints in its rows, from clientlib/widgets/zntabledata.h (those several
# areas use) and every src/<area>/<area>rowbuttons.h.
function(kelvane_row_buttons target)
    file(GLOB _parts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*/*rowbuttons.h")
    _kelvane_table_parts(parts "src/<area>/<area>rowbuttons.h")
    _kelvane_merge_table(${target} rowbuttons "${PROJECT_BINARY_DIR}/platform/clientlib/rowbuttontable.cpp"
        "${PROJECT_SOURCE_DIR}/platform/clientlib/widgets/zntabledata.h" ${parts})
endfunction()

# kelvane_sim_channel_uses(<target>): kSimChannelUses (sim/simchanneluse.h),
# what requests want of a channel, from sim/simchanneluses.h (the purposes
# several areas ask for) and every sim/handlers/<area>/<area>channeluses.h.
function(kelvane_sim_channel_uses target)
    _kelvane_check_table_words("channel uses" "sim/handlers/*/*channeluses.h"
        "^sim/handlers/([^/]+)/[^/]*channeluses\\.h$")
    _kelvane_table_parts(parts "sim/handlers/<area>/<area>channeluses.h")
    _kelvane_merge_table(${target} channeluses "${PROJECT_BINARY_DIR}/sim/channelusetable.cpp"
        "${PROJECT_SOURCE_DIR}/sim/simchanneluses.h" ${parts})
endfunction()

# kelvane_config_sections(<target>): appconfig::areaSections() from every
# clientlib/<area>/<area>config.cpp, section names checked against the
# client library's own (appconfigschema.cpp).
function(kelvane_config_sections target)
    file(GLOB _parts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/clientlib/*/*config.cpp")
    _kelvane_table_parts(parts "platform/clientlib/<area>/<area>config.cpp")
    _kelvane_merge_table(${target} config "${PROJECT_BINARY_DIR}/platform/clientlib/appconfigareas.cpp"
        "${PROJECT_SOURCE_DIR}/platform/clientlib/config/appconfigschema.cpp" ${parts})
endfunction()

# kelvane_pictures(<target>): the compiled pictures, resource "images"
# (Q_INIT_RESOURCE(images), AppStyleHelper::initResources): every file under
# resources/images/ (what several areas or the platform show) and under an
# area's src/<area>/images/, each as ":/images/<path below images/>". A path
# in two folders stops the configuration, naming both files.
function(kelvane_pictures target)
    set(out "${PROJECT_BINARY_DIR}/resources/images")
    set(folders "${PROJECT_SOURCE_DIR}/resources/images")
    _kelvane_table_parts(area_folders "src/<area>/images")
    list(APPEND folders ${area_folders})
    _kelvane_check_table_words("pictures" "src/*/images" "^src/([^/]+)/images$")
    set(entries "")
    set(all_files "")
    foreach(folder IN LISTS folders)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*")
        list(APPEND all_files ${files})
        list(SORT files)
        foreach(f IN LISTS files)
            file(RELATIVE_PATH path "${folder}" "${f}")
            file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${f}")
            string(MD5 id "${path}")
            if(DEFINED _picture_${id})
                message(FATAL_ERROR "picture \":/images/${path}\" is given by ${_picture_${id}} and by ${rel}")
            endif()
            set(_picture_${id} "${rel}")
            string(APPEND entries "        <file alias=\"images/${path}\">${f}</file>\n")
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT "${out}/images.qrc" @ONLY CONTENT [[
<RCC>
    <qresource prefix="/">
@entries@    </qresource>
</RCC>
]])
    # The pictures are PNG files already: compressing them again saves nothing.
    _kelvane_compile_resource(${target} images "${out}/images.qrc" --no-compress ${all_files})
endfunction()

# kelvane_sim_defaults(<target>): the simulator's device defaults, resource
# "defaults" (":/sim/defaults/<kind>.json"), each kind merged from
# sim/defaults/<area>/<kind>.json of every area in the list's order: the
# device area gives a kind's types and base values, the areas whose pages
# configure a device give their parameter groups.
function(kelvane_sim_defaults target)
    set(out "${PROJECT_BINARY_DIR}/sim/defaults")
    _kelvane_check_table_words("simulator defaults" "sim/defaults/*" "^sim/defaults/([^/.]+)$")
    _kelvane_table_parts(area_folders "sim/defaults/<area>")
    set(parts "")
    set(kinds "")
    foreach(folder IN LISTS area_folders)
        file(GLOB found CONFIGURE_DEPENDS "${folder}/*.json")
        list(SORT found)
        foreach(f IN LISTS found)
            get_filename_component(kind "${f}" NAME_WE)
            list(APPEND parts "${f}")
            if(NOT kind IN_LIST kinds)
                list(APPEND kinds "${kind}")
            endif()
        endforeach()
    endforeach()
    list(SORT kinds)
    set(outputs "")
    set(entries "")
    foreach(kind IN LISTS kinds)
        list(APPEND outputs "${out}/${kind}.json")
        string(APPEND entries "        <file alias=\"${kind}.json\">${out}/${kind}.json</file>\n")
    endforeach()
    list(JOIN parts "|" inputs)
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -DTABLE=simdefaults "-DOUTPUT=${out}" "-DINPUTS=${inputs}"
                "-DROOT=${PROJECT_SOURCE_DIR}" -P "${_kelvane_tables_script}"
        DEPENDS ${parts} "${_kelvane_tables_script}"
        COMMENT "Gathering the areas' simulator defaults"
        VERBATIM)
    file(CONFIGURE OUTPUT "${out}/defaults.qrc" @ONLY CONTENT [[
<RCC>
    <qresource prefix="/sim/defaults">
@entries@    </qresource>
</RCC>
]])
    _kelvane_compile_resource(${target} defaults "${out}/defaults.qrc" "" ${outputs})
endfunction()
