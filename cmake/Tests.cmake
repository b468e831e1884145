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

# The tests whose code starts threads of the program's own: sockets, web requests, downloads, background writes,
# path finders and loading. They carry the label "threads", which `make sanitize-thread` runs under the thread checker.
# A file of GoogleTest cases stands for every suite in it. Left out: the tests that start only the graphics driver's
# threads or a Java virtual machine's, which run none of the program's code.
set(MORVANE_THREADED_TESTS
    engine/assets/AssetBundleTest.cpp
    engine/audio/AudioMixerTest.cpp
    engine/http/web_request_thread_test.py
    host/boot/BootStartTest.cpp
    host/boot/boot_speed_test.py
    host/boot/boot_steps_test.py
    host/boot/boot_test.py
    host/characters/lip_sync_test.lua
    host/navigation/MapPathFinderThreadTest.cpp
    host/navigation/battle_grid_thread_test.lua
    host/navigation/path_finder_thread_test.lua
    host/net/LookupThreadTest.cpp
    host/net/http_requests_test.py
    host/net/pb_exchange_test.py
    host/net/tcp_client_thread_test.lua
    host/resources/assets/asset_types_test.py
    host/resources/assets/bundles_test.py
    host/resources/download/DownloadSourceTest.cpp
    host/resources/download/UpdateFaultsTest.cpp
    host/resources/download/download_items_test.py
    host/resources/download/interrupted_update_test.py
    host/resources/download/update_test.py
    host/resources/files/data_files_test.lua
    host/resources/manifest/manifest_test.lua
    host/scripthost/singleton/SingletonTest.cpp
    host/services/config/config_test.lua
    host/services/config/resource_api_test.lua
    host/terrain/DetailInstancerThreadTest.cpp
    host/ui/images/WebImageDecodingTest.cpp
    host/ui/images/image_loader_test.lua
    host/ui/images/web_images_test.py
    host/worldmap/map_document_test.lua
    lua/LuaEnvTest.cpp
    lua/misuse_test.py
    sample/battle_repeat_test.py
    sample/locations_test.py
    sample/sample_test.py
    sample/soak_test.py)
# The tests that cannot run without a GL device, besides the Lua tests whose header asks for one. They carry the label
# "graphics".
set(MORVANE_GRAPHICS_TESTS sample/soak_test.py)
foreach(file IN LISTS MORVANE_THREADED_TESTS MORVANE_GRAPHICS_TESTS)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/tests/${file})
        message(FATAL_ERROR "A test list names tests/${file}, which does not exist")
    endif()
endforeach()

set(support ${PROJECT_SOURCE_DIR}/tests/support)
set(environment MORVANE_BUILD=${PROJECT_BINARY_DIR} MORVANE_SANITIZE=${MORVANE_SANITIZE} PYTHONPATH=${support})
# The graphics driver stays loaded under the leak checker, and the dynamic thread storage of its libraries cannot be
# walked by it; the program's own thread storage is static and still scanned.
set(address_options intercept_tls_get_addr=0)
# The thread checker ignores the graphics driver, which it cannot see into; see thread_checker.supp. One variable
# only, since a test's properties carry a single value of the environment. Its lock-order checker is off: over the
# soak's frames its count of held locks overflows inside the checker itself, which then hangs.
if(MORVANE_SANITIZE MATCHES "thread")
    set(checker_options TSAN_OPTIONS=suppressions=${support}/thread_checker.supp:detect_deadlocks=0)
else()
    set(checker_options ASAN_OPTIONS=${address_options})
endif()
list(APPEND environment ${checker_options})
# Under an emulator real-time deadlines stretch by this factor, and the sample plays without a GL device.
if(CMAKE_CROSSCOMPILING)
    list(APPEND environment MORVANE_EMULATED=1 MORVANE_TIME_SCALE=8)
endif()
if(MORVANE_SANITIZE MATCHES "address")
    list(APPEND environment LSAN_OPTIONS=suppressions=${support}/leak_checker.supp)
endif()

morvane_find_tests(sources *Test.cpp)
list(TRANSFORM sources PREPEND tests/)
file(GLOB support_sources CONFIGURE_DEPENDS ${support}/*.cpp)
add_executable(morvane-tests EXCLUDE_FROM_ALL)
morvane_add_sources(morvane-tests tests ${sources} ${support_sources})
target_include_directories(morvane-tests PRIVATE tests)
# The helper that starts a Java virtual machine for the Java host's tests speaks to it directly.
set_source_files_properties(tests/support/Jvm.cpp TARGET_DIRECTORY morvane-tests PROPERTIES INCLUDE_DIRECTORIES
                            "/usr/lib/jvm/default-java/include;/usr/lib/jvm/default-java/include/linux")
target_link_libraries(morvane-tests PRIVATE runtime GTest::gmock)
# The C++ tests take the deadlines' factor at build time, since their tests carry only the checker's variable.
if(CMAKE_CROSSCOMPILING)
    target_compile_definitions(morvane-tests PRIVATE MORVANE_TIME_SCALE=8)
else()
    target_compile_definitions(morvane-tests PRIVATE MORVANE_TIME_SCALE=1)
endif()
set(threaded_suites)
foreach(file IN LISTS MORVANE_THREADED_TESTS)
    if(file MATCHES "Test\\.cpp$" AND "tests/${file}" IN_LIST sources)
        file(STRINGS tests/${file} cases REGEX "^(TYPED_)?TEST(_F|_P)?\\(")
        foreach(case IN LISTS cases)
            string(REGEX REPLACE "^[A-Z_]+\\( *([A-Za-z0-9_]+).*" "\\1.*" suite "${case}")
            list(APPEND threaded_suites ${suite})
        endforeach()
    endif()
endforeach()
list(REMOVE_DUPLICATES threaded_suites)
list(JOIN threaded_suites ":" threaded_suites)
if(threaded_suites)
    gtest_discover_tests(morvane-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_FILTER "${threaded_suites}"
                         TEST_LIST morvane_threaded_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         PROPERTIES TIMEOUT 600 LABELS threads ENVIRONMENT ${checker_options})
    set(threaded_suites ":${threaded_suites}")
endif()
gtest_discover_tests(morvane-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_FILTER "-Jni*${threaded_suites}"
                     WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES TIMEOUT 600
                     ENVIRONMENT ${checker_options})
# The leak checker cannot walk the threads of a Java virtual machine, so the tests that start one go without it.
gtest_discover_tests(morvane-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_FILTER "Jni*"
                     TEST_LIST morvane_java_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                     PROPERTIES TIMEOUT 600 ENVIRONMENT ASAN_OPTIONS=detect_leaks=0:${address_options})

function(morvane_add_script_tests pattern)
    morvane_find_tests(scripts ${pattern})
    foreach(script IN LISTS scripts)
        add_test(NAME ${script} COMMAND ${MORVANE_PYTHON} ${ARGN} ${PROJECT_SOURCE_DIR}/tests/${script})
        set_tests_properties(${script} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 1200)
        set(labels)
        if(script IN_LIST MORVANE_THREADED_TESTS)
            list(APPEND labels threads)
        endif()
        # A script whose header asks for a device draws through the software rasteriser; see `make test-arm64`.
        file(STRINGS tests/${script} device REGEX "^-- options:.*--headless")
        if(device OR script IN_LIST MORVANE_GRAPHICS_TESTS)
            list(APPEND labels graphics)
        endif()
        if(labels)
            set_tests_properties(${script} PROPERTIES LABELS "${labels}")
        endif()
    endforeach()
endfunction()

morvane_add_script_tests(*_test.lua ${support}/run_lua_test.py)
morvane_add_script_tests(*_test.py ${support}/run_python_test.py)
# The soak plays the sample's scenes for 20,000 frames through the software rasteriser.
if(TEST sample/soak_test.py)
    set_tests_properties(sample/soak_test.py PROPERTIES TIMEOUT 1800)
endif()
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
