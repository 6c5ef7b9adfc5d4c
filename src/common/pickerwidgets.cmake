# Shared picker widgets: click-to-jump slider, empty-result prompt, filter
# chip with the library-group rights, range slider and date-time range
# calendar. Their pictures are compiled in (pickerwidgets.qrc).
target_sources(kelvane_common PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/pickerwidgetresources.h
    ${CMAKE_CURRENT_LIST_DIR}/pickerwidgetresources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pickerwidgets.qrc
    ${CMAKE_CURRENT_LIST_DIR}/customslider.h
    ${CMAKE_CURRENT_LIST_DIR}/customslider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/promptwidget.h
    ${CMAKE_CURRENT_LIST_DIR}/promptwidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/promptwidget.ui
    ${CMAKE_CURRENT_LIST_DIR}/filtertipslab.h
    ${CMAKE_CURRENT_LIST_DIR}/filtertipslab.cpp
    ${CMAKE_CURRENT_LIST_DIR}/archivegroupprivilege.h
    ${CMAKE_CURRENT_LIST_DIR}/archivegroupprivilege.cpp)
target_sources(kelvane_common PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/qxtspanslider.h
    ${CMAKE_CURRENT_LIST_DIR}/qxtspanslider_p.h
    ${CMAKE_CURRENT_LIST_DIR}/qxtspanslider.cpp)
target_sources(kelvane_common PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/zncalendarwidget.h
    ${CMAKE_CURRENT_LIST_DIR}/zncalendarwidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zncalendarwidget.ui)
