# dez_add_tests(NAME SOURCES ... LIBS ... [MAIN TARGET]): one GoogleTest executable registered
# with CTest. MAIN is the library that holds its main(): dez_gui_test_main for tests that draw
# text, dez_widget_test_main for widget tests; GoogleTest's own main otherwise. Every test
# program pins its locale (test_locale.cpp).
function(dez_add_tests name)
    cmake_parse_arguments(ARG "" "MAIN" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_MAIN)
        set(ARG_MAIN GTest::gtest_main)
    endif()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/test_locale.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_MAIN} ${ARG_LIBS} GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# The tests that are not GoogleTest programs (scripts, compiler runs) get the same locale
# through their environment: each folder that adds such tests calls this after adding them.
function(dez_pin_test_locale)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION
            "LC_ALL=set:C.UTF-8" "LANGUAGE=unset:")
    endif()
endfunction()
