# Runs one automation script through `dez automate` and compares its output, line by line, with
# the expected output; every snapshot it reports must be a PNG file. The script's first line may
# carry the command's options after "# args:".
# @APP_DIR@ and @WORK_DIR@ in the script and the expected output stand for the application folder
# and the test's own scratch folder. The expected outputs hold the control's Chinese texts, so
# dez runs with --lang zh.
#   cmake -DDEZ=... -DSCRIPT=... -DEXPECTED=... -DAPP_DIR=... -DWORK_DIR=... -P run_script.cmake
cmake_minimum_required(VERSION 3.25)  # @NAME@ in quoted text stays as written
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

file(READ ${SCRIPT} script_text)
string(REPLACE "@APP_DIR@" "${APP_DIR}" script_text "${script_text}")
string(REPLACE "@WORK_DIR@" "${WORK_DIR}" script_text "${script_text}")
file(WRITE ${WORK_DIR}/script.dez "${script_text}")

set(options "")
if(script_text MATCHES "^# args:([^\n]*)")
    separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()

execute_process(COMMAND ${DEZ} --lang zh automate ${WORK_DIR}/script.dez ${options}
    WORKING_DIRECTORY ${WORK_DIR}
    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE code)
string(APPEND actual "exit ${code}\n")

file(READ ${EXPECTED} expected)
string(REPLACE "@APP_DIR@" "${APP_DIR}" expected "${expected}")
string(REPLACE "@WORK_DIR@" "${WORK_DIR}" expected "${expected}")
file(WRITE ${WORK_DIR}/actual.txt "${actual}")

if(NOT actual STREQUAL expected)
    string(REPLACE "\n" ";" actual_lines "${actual}")
    string(REPLACE "\n" ";" expected_lines "${expected}")
    list(LENGTH actual_lines actual_count)
    list(LENGTH expected_lines expected_count)
    set(line 0)
    while(line LESS actual_count OR line LESS expected_count)
        set(a "<none>")
        set(e "<none>")
        if(line LESS actual_count)
            list(GET actual_lines ${line} a)
        endif()
        if(line LESS expected_count)
            list(GET expected_lines ${line} e)
        endif()
        if(NOT a STREQUAL e)
            math(EXPR shown "${line} + 1")
            message(FATAL_ERROR "output line ${shown} differs\n  expected: ${e}\n  actual:   ${a}\n"
                "whole output in ${WORK_DIR}/actual.txt\n${errors}")
        endif()
        math(EXPR line "${line} + 1")
    endwhile()
    message(FATAL_ERROR "output differs (see ${WORK_DIR}/actual.txt)")
endif()

string(REGEX MATCHALL "snapshot -> [^\n]*" snapshots "${actual}")
foreach(line ${snapshots})
    string(REPLACE "snapshot -> " "" picture "${line}")
    set(head "")
    if(EXISTS "${picture}")
        file(READ "${picture}" head LIMIT 8 HEX)
    endif()
    if(NOT head STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "the snapshot ${picture} is not a PNG file")
    endif()
endforeach()
