# Helpers shared by every target of the project.

# kelvane_pch(<target>): precompiled Qt headers. Targets reuse one set so the
# compiler builds it once per flavour.
function(kelvane_pch target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QVector>
        <QtCore/QMap> <QtCore/QDebug> <string> <vector> <map> <memory>)
endfunction()

# kelvane_add_test(NAME <tst_name> SOURCES ... LIBS ... LABELS unit|sim|gui)
# One executable per test class, registered in CTest, always headless.
function(kelvane_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt5::Test ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE KELVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 KELVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        LABELS "${T_LABELS}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
