# cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -P checktables.cmake
#
# The tables by area (cmake/mergetables.cmake) refuse a key given twice and
# name both places; a merge of parts that do not clash gives every row.

set(script "${SOURCE}/cmake/mergetables.cmake")
set(data "${SOURCE}/tests/platform/data/tables")
set(failures "")

# _merge(<result var> <output var> <table> <output> <inputs...>)
function(_merge result_var output_var table output)
    list(JOIN ARGN "|" inputs)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DTABLE=${table} "-DOUTPUT=${output}" "-DINPUTS=${inputs}"
                            "-DROOT=${data}" -P "${script}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX REPLACE "[ \t\r\n]+" " " err "${err}")
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

# expect_refusal(<case> <expected text> <table> <inputs...>)
function(expect_refusal name expected table)
    _merge(result text ${table} "${WORK}/${name}.out" ${ARGN})
    if(result EQUAL 0)
        set(failures "${failures}\n  ${name}: accepted" PARENT_SCOPE)
    elseif(NOT text MATCHES "${expected}")
        set(failures "${failures}\n  ${name}: \"${text}\" does not say \"${expected}\"" PARENT_SCOPE)
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

expect_refusal(logkind-number "log kind 13 is given in a/alogkinds.h:2 and in b/blogkinds.h:3"
    logkinds "${data}/a/alogkinds.h" "${data}/b/blogkinds.h")
expect_refusal(logkind-name "log kind LogKind::AddThing is given in a/alogkinds.h:2 and in b/bsamename.h:2"
    logkinds "${data}/a/alogkinds.h" "${data}/b/bsamename.h")
expect_refusal(logkind-twice-in-one "log kind 13 is given in a/alogkinds.h:2 and in a/alogkinds.h:2"
    logkinds "${data}/a/alogkinds.h" "${data}/a/alogkinds.h")
expect_refusal(logkind-malformed "b/bmalformed.h:2: not a log kind"
    logkinds "${data}/b/bmalformed.h")
expect_refusal(error-code "error code -7001 is given in a/aerrors.h:2 and in b/berrors.h:2"
    errors "${data}/a/aerrors.h" "${data}/b/berrors.h")
expect_refusal(rowbutton-bit "row button bit 64 is given in a/arowbuttons.h:1 and in b/browbuttons.h:2"
    rowbuttons "${data}/a/arowbuttons.h" "${data}/b/browbuttons.h")
expect_refusal(rowbutton-place "row button place 10 is given in a/arowbuttons.h:1 and in b/bsameplace.h:2"
    rowbuttons "${data}/a/arowbuttons.h" "${data}/b/bsameplace.h")
expect_refusal(rowbutton-name "row button ZNOperatorLock is given in a/arowbuttons.h:2 and in b/bsamebutton.h:2"
    rowbuttons "${data}/a/arowbuttons.h" "${data}/b/bsamebutton.h")
expect_refusal(rowbutton-two-bits "b/btwobits.h:2: row button ZNOperatorOpenAndClose has 192, which is not one bit"
    rowbuttons "${data}/b/btwobits.h")
expect_refusal(config-section "config.ini section \\[ThingSettings\\] is given in a/aconfig.cpp and in b/bconfig.cpp"
    config "${data}/a/aconfig.cpp" "${data}/b/bconfig.cpp")
expect_refusal(channel-use-name "channel use simuse::Watch is given in a/achanneluses.h:3 and in b/bchanneluses.h:2"
    channeluses "${data}/a/achanneluses.h" "${data}/b/bchanneluses.h")
expect_refusal(channel-use-twice-in-one "channel use simuse::Unlock is given in a/achanneluses.h:2 and in a/achanneluses.h:2"
    channeluses "${data}/a/achanneluses.h" "${data}/a/achanneluses.h")
expect_refusal(channel-use-privilege "b/bbadprivilege.h:2: not a channel use"
    channeluses "${data}/b/bbadprivilege.h")
expect_refusal(sim-group "the defaults of group \"lid\" of the kind box is given in defaults/a/box.json and in defaults/b/box.json"
    simdefaults "${data}/defaults/device/box.json" "${data}/defaults/a/box.json" "${data}/defaults/b/box.json")
expect_refusal(sim-device-type "device type 71 is given in defaults/device/box.json and in defaults/b/crate.json"
    simdefaults "${data}/defaults/device/box.json" "${data}/defaults/b/crate.json")

# Parts that do not clash: every row, with its values.
_merge(result text logkinds "${WORK}/logkinds.cpp" "${data}/a/alogkinds.h")
file(READ "${WORK}/logkinds.cpp" merged)
if(NOT result EQUAL 0 OR NOT merged MATCHES "\\{13, \"TK_AddThing\", \"TK_LogContentAddThing\"\\}"
   OR NOT merged MATCHES "kLogKinds\\{kRows, 1\\}")
    set(failures "${failures}\n  logkinds: ${text} ${merged}")
endif()
_merge(result text errors "${WORK}/errors.cpp" "${data}/a/aerrors.h")
file(READ "${WORK}/errors.cpp" merged)
if(NOT result EQUAL 0 OR NOT merged MATCHES "\\{-7001, \"TK_ThingBusy\"\\}")
    set(failures "${failures}\n  errors: ${text} ${merged}")
endif()
# The row buttons in their places' order, whatever the parts' order.
_merge(result text rowbuttons "${WORK}/rowbuttons.cpp" "${data}/a/arowbuttons.h")
file(READ "${WORK}/rowbuttons.cpp" merged)
if(NOT result EQUAL 0
   OR NOT merged MATCHES "\\{4096, 5, \"TK_Lock\", \"\"\\}, // Lock, a/arowbuttons.h\n    \\{64, 10, \"TK_Open\", \":/images/open_16.png\"\\}"
   OR NOT merged MATCHES "kZNTableButtons\\{kRows, 2\\}")
    set(failures "${failures}\n  rowbuttons: ${text} ${merged}")
endif()
# Every purpose, named in the generated list, with the parts included.
_merge(result text channeluses "${WORK}/channeluses.cpp" "${data}/a/achanneluses.h")
file(READ "${WORK}/channeluses.cpp" merged)
if(NOT result EQUAL 0 OR NOT merged MATCHES "#include \"a/achanneluses.h\""
   OR NOT merged MATCHES "simuse::Unlock, // a/achanneluses.h\n    simuse::Watch, // a/achanneluses.h"
   OR NOT merged MATCHES "kSimChannelUses\\{kRows, 2\\}")
    set(failures "${failures}\n  channeluses: ${text} ${merged}")
endif()
_merge(result text simdefaults "${WORK}/defaults" "${data}/defaults/device/box.json" "${data}/defaults/a/box.json")
if(NOT result EQUAL 0)
    set(failures "${failures}\n  simdefaults: ${text}")
else()
    file(READ "${WORK}/defaults/box.json" box)
    string(JSON port GET "${box}" web_port)
    string(JSON upgradable GET "${box}" upgradable)
    string(JSON level GET "${box}" groups lid level)
    string(JSON ratio GET "${box}" groups lid record ratio)
    string(JSON types LENGTH "${box}" types)
    if(NOT port EQUAL 8080 OR NOT upgradable OR NOT level STREQUAL "device" OR NOT ratio EQUAL 0.25 OR NOT types EQUAL 2)
        set(failures "${failures}\n  simdefaults: merged as ${box}")
    endif()
endif()

file(REMOVE_RECURSE "${WORK}")
if(failures)
    message(FATAL_ERROR "tables by area:${failures}")
endif()
message(STATUS "tables by area: every case as expected")
