kelvane_add_test(NAME tst_customslider SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_customslider.cpp
    LIBS kelvane_common kelvane_testsupport LABELS gui)
kelvane_add_test(NAME tst_promptwidget SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_promptwidget.cpp
    LIBS kelvane_common kelvane_testsupport LABELS gui)
kelvane_add_test(NAME tst_filtertipslab SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filtertipslab.cpp
    LIBS kelvane_common kelvane_testsupport LABELS gui)
kelvane_add_test(NAME tst_archivegroupprivilege SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_archivegroupprivilege.cpp
    LIBS kelvane_common LABELS unit)
kelvane_add_test(NAME tst_qxtspanslider SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qxtspanslider.cpp
    LIBS kelvane_common kelvane_testsupport LABELS gui)
kelvane_add_test(NAME tst_zncalendarwidget SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_zncalendarwidget.cpp
    LIBS kelvane_common kelvane_testsupport LABELS gui)
