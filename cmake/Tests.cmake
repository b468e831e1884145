# Tests, benchmarks and fuzz targets, all found by pattern.

set(MORVANE_TEST_FOLDERS "" CACHE STRING "Folders under tests/ to build and run, separated by commas; empty for all")

enable_testing()
find_package(GTest CONFIG REQUIRED)
include(GoogleTest)

function(morvane_find_tests result pattern)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests tests/${pattern})
    # The runners in support/ match the patterns of the tests that they run.
    list(FILTER files EXCLUDE REGEX "^support/")
    string(REPLACE "," "|" folders "${MORVANE_TEST_FOLDERS}")
    if(folders)
        list(FILTER files INCLUDE REGEX "^(${folders})")
    endif()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

set(support ${PROJECT_SOURCE_DIR}/tests/support)
set(environment MORVANE_BUILD=${PROJECT_BINARY_DIR} MORVANE_SANITIZE=${MORVANE_SANITIZE} PYTHONPATH=${support})
# The graphics driver stays loaded under the leak checker, and the dynamic thread storage of its libraries cannot be
# walked by it; the program's own thread storage is static and still scanned.
set(address_options intercept_tls_get_addr=0)
if(MORVANE_SANITIZE MATCHES "address")
    list(APPEND environment ASAN_OPTIONS=${address_options})
endif()

morvane_find_tests(sources *Test.cpp)
list(TRANSFORM sources PREPEND tests/)
file(GLOB support_sources CONFIGURE_DEPENDS ${support}/*.cpp)
add_executable(morvane-tests EXCLUDE_FROM_ALL)
morvane_add_sources(morvane-tests tests ${sources} ${support_sources})
target_include_directories(morvane-tests PRIVATE tests)
target_link_libraries(morvane-tests PRIVATE runtime GTest::gmock)
gtest_discover_tests(morvane-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_FILTER "-Jni*"
                     WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES TIMEOUT 600
                     ENVIRONMENT ASAN_OPTIONS=${address_options})
# The leak checker cannot walk the threads of a Java virtual machine, so the tests that start one go without it.
gtest_discover_tests(morvane-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_FILTER "Jni*"
                     TEST_LIST morvane_java_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                     PROPERTIES TIMEOUT 600 ENVIRONMENT ASAN_OPTIONS=detect_leaks=0:${address_options})

function(morvane_add_script_tests pattern)
    morvane_find_tests(scripts ${pattern})
    foreach(script IN LISTS scripts)
        add_test(NAME ${script} COMMAND ${MORVANE_PYTHON} ${ARGN} ${PROJECT_SOURCE_DIR}/tests/${script})
        set_tests_properties(${script} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 1200)
    endforeach()
endfunction()

morvane_add_script_tests(*_test.lua ${support}/run_lua_test.py)
morvane_add_script_tests(*_test.py ${support}/run_python_test.py)
add_custom_target(tests DEPENDS programs morvane-tests)

file(GLOB sources CONFIGURE_DEPENDS bench/*.cpp)
add_executable(morvane-bench EXCLUDE_FROM_ALL)
morvane_add_sources(morvane-bench source ${sources})
target_include_directories(morvane-bench PRIVATE .)
include(bench/CMakeLists.txt)
target_link_libraries(morvane-bench PUBLIC runtime)

add_custom_target(fuzzers)
if(MORVANE_SANITIZE MATCHES "fuzzer")
    file(GLOB sources CONFIGURE_DEPENDS fuzz/*Fuzz.cpp)
    foreach(source IN LISTS sources)
        get_filename_component(name ${source} NAME_WE)
        add_executable(${name} EXCLUDE_FROM_ALL)
        morvane_add_sources(${name} source ${source})
        target_include_directories(${name} PRIVATE .)
        target_link_libraries(${name} PRIVATE runtime -fsanitize=fuzzer)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY fuzzers)
        add_dependencies(fuzzers ${name})
    endforeach()
endif()
