kelvane_add_test(NAME tst_daxclientorgamanager SOURCES tst_daxclientorgamanager.cpp
    LIBS kelvane_common kelvane_testsupport LABELS sim)
kelvane_add_test(NAME tst_daxclientplaybackmanager SOURCES tst_daxclientplaybackmanager.cpp
    LIBS kelvane_common kelvane_testsupport LABELS sim)
