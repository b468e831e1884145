# Compiler flags, the compiler cache and the precompiled standard library.

set(MORVANE_OPTIMIZE "-O2" CACHE STRING "Optimisation level of the sources")
set(MORVANE_DEBUG_INFO "-gline-tables-only" CACHE STRING "How much debug information")
set(MORVANE_SANITIZE "" CACHE STRING "The value of -fsanitize")

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
find_package(PkgConfig REQUIRED)
# Debian's own interpreter is the one that has the libclang bindings.
find_program(MORVANE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# Paths are hashed relative to the checkout and precompiled headers by their recipe, so checkouts share the cache.
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
    CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ccache)

set(MORVANE_FLAGS ${MORVANE_TARGET_FLAGS} -std=c++20 -pthread -fPIE -ffp-contract=off ${MORVANE_DEBUG_INFO} -fdebug-compilation-dir=.
    -D_GLIBCXX_ASSERTIONS)
if(MORVANE_SANITIZE)
    list(APPEND MORVANE_FLAGS -fsanitize=${MORVANE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${MORVANE_SANITIZE})
endif()
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
add_link_options(-pthread -fuse-ld=mold)
include_directories(src)

# A way of compiling: its flags, and a header of third-party includes that is precompiled with them.
function(morvane_define_flavour name header)
    set(header ${PROJECT_SOURCE_DIR}/cmake/${header})
    set(pch ${PROJECT_BINARY_DIR}/pch/${name}.pch)
    file(READ ${PROJECT_SOURCE_DIR}/cmake/StandardLibrary.h recipe)
    file(READ ${header} own)
    string(SHA1 recipe "${recipe} ${own} ${ARGN} ${CMAKE_CXX_COMPILER_VERSION}")
    file(CONFIGURE OUTPUT ${pch}.sum CONTENT "${recipe}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    # Installed packages keep their files' old times, so an upgraded system header would not look newer than the
    # precompiled one: the package database's time stands in for them.
    set(installed)
    if(EXISTS /var/lib/dpkg/status)
        set(installed /var/lib/dpkg/status)
    endif()
    add_custom_command(OUTPUT ${pch} DEPENDS ${header} ${installed} DEPFILE ${pch}.d COMMENT "Precompiling for ${name}"
        COMMAND ${CMAKE_CXX_COMPILER} ${ARGN} -xc++-header ${header} -o ${pch} -MD -MF ${pch}.d
                -fpch-instantiate-templates -Xclang -fno-pch-timestamp VERBATIM)
    add_custom_target(pch-${name} DEPENDS ${pch})
    set(MORVANE_FLAVOUR_${name} ${ARGN} -include-pch ${pch} PARENT_SCOPE)
endfunction()

function(morvane_add_sources target flavour)
    target_sources(${target} PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${MORVANE_FLAVOUR_${flavour}}"
                                                   OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/pch/${flavour}.pch)
    add_dependencies(${target} pch-${flavour})
endfunction()

pkg_check_modules(LUA REQUIRED lua5.3-c++)

morvane_define_flavour(source StandardLibrary.h ${MORVANE_FLAGS} ${MORVANE_OPTIMIZE})
morvane_define_flavour(bindings StandardLibrary.h ${MORVANE_FLAGS} -O1 -fno-access-control -isystem${LUA_INCLUDE_DIRS}
                       -Wno-invalid-offsetof -Wno-unused)
morvane_define_flavour(tests TestLibraries.h ${MORVANE_FLAGS} -O0 -DGTEST_HAS_PTHREAD=1)
morvane_define_flavour(generator StandardLibrary.h -std=c++20)
