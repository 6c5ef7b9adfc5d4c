# The program's own request managers (organisations, playback records, maps,
# statistics, thermal snapshot strategies).
target_sources(kelvane_common PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/daxclientorgamanager.h
    ${CMAKE_CURRENT_LIST_DIR}/daxclientorgamanager.cpp)
target_sources(kelvane_common PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/recordqueryinfo.h
    ${CMAKE_CURRENT_LIST_DIR}/daxclientplaybackmanager.h
    ${CMAKE_CURRENT_LIST_DIR}/daxclientplaybackmanager.cpp)
