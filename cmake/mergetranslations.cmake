# cmake -DOUTPUT=<file> -DINPUTS=<file|file|...> -P mergetranslations.cmake
#
# Merges the areas' translation tables of one language (resources/i18n/<part>/
# <language>.json, JSON objects of key and text) into the one table the
# program reads. The members are copied as written, so texts keep their
# escapes. A key in two files is refused, naming both (tst_translationkeys
# also refuses a key given twice within one file, which a JSON reader would
# silently take the last of).

string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(body "")
foreach(input IN LISTS INPUTS)
    file(READ "${input}" text)
    string(JSON type ERROR_VARIABLE error TYPE "${text}")
    if(error OR NOT type STREQUAL "OBJECT")
        message(FATAL_ERROR "${input}: not a JSON object of texts ${error}")
    endif()
    # Keys start their line, one member a line, as the tables are written.
    string(REGEX MATCHALL "\n[ \t]*\"([^\"\\\\]|\\\\.)*\"[ \t]*:" keys "\n${text}")
    foreach(key IN LISTS keys)
        string(REGEX REPLACE "^\n[ \t]*\"(.*)\"[ \t]*:$" "\\1" key "${key}")
        string(MD5 id "${key}")
        if(DEFINED seen_${id} AND NOT seen_${id} STREQUAL input)
            message(FATAL_ERROR "translation key \"${key}\" is defined in ${seen_${id}} and in ${input}")
        endif()
        set(seen_${id} "${input}")
    endforeach()
    string(REGEX REPLACE "^[ \t\r\n]*{(.*)}[ \t\r\n]*$" "\\1" members "${text}")
    string(STRIP "${members}" members)
    if(NOT members STREQUAL "")
        if(NOT body STREQUAL "")
            string(APPEND body ",\n")
        endif()
        string(APPEND body " ${members}")
    endif()
endforeach()
file(WRITE "${OUTPUT}.new" "{\n${body}\n}\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
