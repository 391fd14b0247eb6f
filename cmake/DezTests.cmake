# dez_add_tests(NAME SOURCES ... LIBS ... [MAIN TARGET]): one GoogleTest executable registered
# with CTest. MAIN is the library that holds its main(): dez_gui_test_main for tests that draw
# text, dez_widget_test_main for widget tests; GoogleTest's own main otherwise.
function(dez_add_tests name)
    cmake_parse_arguments(ARG "" "MAIN" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_MAIN)
        set(ARG_MAIN GTest::gtest_main)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_MAIN} ${ARG_LIBS} GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
