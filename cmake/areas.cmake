# The feature areas: the one list a new area adds its word to.
#
# Every layer finds an area's parts from its word (cmake/KelvaneAreas.cmake):
#
#   platform/dm/<area>records.h/.cpp         records (kelvane_dm)
#   platform/message/<area>messages.h/.cpp   messages (kelvane_message, and the
#                                            registry's table of areas)
#   platform/clientlib/<area>/               client-library part (its files join
#                                            kelvane_clientlib, or its own
#                                            CMakeLists.txt says otherwise)
#   sim/handlers/<area>.h/.cpp, <area>/      simulator module (kelvane_sim; an
#                                            AREA line when it defines simArea_<area>)
#   src/<area>/CMakeLists.txt                the area's library kelvane_<area>,
#                                            linked into the areas' module the
#                                            program loads after its login
#                                            window (src/main); its pages
#                                            when src/<area>/<area>pages.h exists;
#                                            src/<area>/kit/ its kit (cmake/KelvaneKits.cmake)
#   tests/<area>/CMakeLists.txt              tests (kelvane_add_test lines)
#   benchmarks/bench_<area>*.cpp             benchmarks kelvane-<name>-bench with a
#                                            run-<name>-benchmark target
#   resources/i18n/<area>/en.json, zh_CN.json   texts
#
# An area has the layers it has files for; nothing else needs listing. The
# older areas grew before the names were one per area, so some of their parts
# carry words of their own (the simulator's "files" serve the messages of
# "file"); the words of one area share a line below.
#
# The order is the order of the simulator's seeds: an area's demo data may use
# what the areas above it put into the plan (statistics and thermal read the
# devices, statistics the persons of the face libraries, alarms the persons
# their comparisons match).
set(KELVANE_AREAS
    home
    session
    files file
    user users usermanage
    orga
    server backup
    device
    playback record video
    layout
    deviceparam deviceparamwrite deviceparamsensor recorderparam sensor devconfig analysis
    videowall
    alarmhost
    map monitor
    ai aiimport aiexport aiupdate ailive
    aisync
    alarm
    access accessterminal accessgroup accessrecord
    linkage
    attendance
    peoplecount
    statistics
    thermal
    snap snapcompare snapfielded
    plate
    media
    control simcontrol
    settings)
