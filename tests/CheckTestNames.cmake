# Lists the tests of a build tree (ctest -N, which discovers every test program's cases) and
# fails on any name a person cannot read or pass back to `ctest -R`:
#   - a parameter shown as its bytes ("16-byte object <2F-65 …>"), and
#   - a case named by its index (".../3"): give the table's rows labels (support/CaseName.h).
#
#   cmake -DCTEST=ctest -DBUILD_DIR=build/dev -P tests/CheckTestNames.cmake

foreach(variable CTEST BUILD_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "CheckTestNames: -D${variable}=… is required")
    endif()
endforeach()

execute_process(
    COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT listing MATCHES "Total Tests:")
    message(FATAL_ERROR "CheckTestNames: `ctest -N` in ${BUILD_DIR} failed (${status}):\n"
                        "${errors}${listing}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(unreadable)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^ *Test +#[0-9]+: (.*)$")
        continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "byte object" OR name MATCHES "/[0-9]+$")
        string(APPEND unreadable "  ${name}\n")
    endif()
endforeach()

if(unreadable)
    message(FATAL_ERROR "CheckTestNames: these test names show bytes or an index instead of "
                        "the case's label (name the rows; see tests/support/CaseName.h):\n"
                        "${unreadable}")
endif()
