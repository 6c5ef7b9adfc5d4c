# Two steps of the page libraries' link with their host program.
#
# cmake -DMODE=list -DNM=<nm> -DOUTPUT=<file> -DMODULES=<file|file|...> -P pluginimports.cmake
#   Writes the linker's dynamic list of what a host program exports: every
#   name in the page libraries' dynamic symbol tables (those they leave to
#   the host, and the weak ones they define themselves, such as template
#   instances and their static data, which must bind to the host's one copy
#   as before). Names the host does not define are ignored by the linker.
#   The file is rewritten only when its text changes, so a page library
#   rebuilt with the same imports relinks no host.
#
# cmake -DMODE=check -DHOST=<program> -DMODULES=<file|file|...> [-DPRELOAD=<file|...>] -P pluginimports.cmake
#   Loads each page library into the host as the dynamic loader would, every
#   symbol bound at once (LD_BIND_NOW), without running the program, after
#   the PRELOAD modules (the areas' module, which the program loads before
#   any page library); fails naming each symbol a library finds neither in
#   the host nor in the shared libraries they bring. A page library loaded
#   lazily would otherwise fail only when the first call of a missing
#   function is made.

cmake_policy(VERSION 3.21)
string(REPLACE "|" ";" MODULES "${MODULES}")
string(REPLACE "|" ";" PRELOAD "${PRELOAD}")

if(MODE STREQUAL "list")
    set(names "")
    foreach(module IN LISTS MODULES)
        execute_process(COMMAND "${NM}" -D --format=posix "${module}"
            OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "${NM} could not read ${module}: ${err}")
        endif()
        # One symbol a line: name (with @version for versioned ones), type,
        # and for defined ones value and size.
        string(REGEX MATCHALL "[^\n]+" lines "${out}")
        foreach(line IN LISTS lines)
            string(REGEX MATCH "^[^ @]+" name "${line}")
            if(name)
                list(APPEND names "${name}")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(SORT names)
    set(text "{\n")
    foreach(name IN LISTS names)
        # Quoted: a name is matched as it is, never as a pattern.
        string(APPEND text "  \"${name}\";\n")
    endforeach()
    string(APPEND text "};\n")
    file(WRITE "${OUTPUT}.new" "${text}")
    file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
    file(REMOVE "${OUTPUT}.new")
elseif(MODE STREQUAL "check")
    set(failures "")
    foreach(module IN LISTS MODULES)
        set(loaded ${PRELOAD})
        if(NOT module IN_LIST loaded)
            list(APPEND loaded "${module}")
        endif()
        list(JOIN loaded ":" loaded)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E env LD_TRACE_LOADED_OBJECTS=1 LD_WARN=yes LD_BIND_NOW=yes
                                "LD_PRELOAD=${loaded}" "${HOST}"
            OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
        string(REGEX MATCHALL "undefined symbol: [^\t\n ]+" missing "${out}${err}")
        if(missing OR NOT rc EQUAL 0)
            list(LENGTH missing count)
            list(SUBLIST missing 0 12 shown)
            list(JOIN shown "\n  " shown)
            string(APPEND failures "${module} in ${HOST}: ${count} unresolved (exit ${rc})\n  ${shown}\n")
        endif()
    endforeach()
    list(LENGTH MODULES count)
    if(failures)
        message(FATAL_ERROR "Page libraries that would not load:\n${failures}")
    endif()
    if(count EQUAL 0)
        message(FATAL_ERROR "No page library to check")
    endif()
    message(STATUS "${count} page libraries resolve every symbol in ${HOST}")
else()
    message(FATAL_ERROR "MODE must be list or check")
endif()
