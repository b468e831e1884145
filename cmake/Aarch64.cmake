# Cross-compiles for 64-bit ARM Linux with the host's Clang, against Debian's arm64 libraries installed beside the
# host's (multiarch). tools/install-packages arm64 installs them; build/arm64-root holds the few that cannot be
# installed beside their host twin.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
# The system linker knows only the host; mold, which the project links with anyway, knows both.
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=mold)
# The precompiled headers are made by a plain compiler call, so the target goes into the project's own flags too.
set(MORVANE_TARGET_FLAGS --target=aarch64-linux-gnu)

get_filename_component(morvane_extra_root ${CMAKE_CURRENT_LIST_DIR}/../build/arm64-root ABSOLUTE)
set(ENV{PKG_CONFIG_LIBDIR}
    "${morvane_extra_root}/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(PKG_CONFIG_EXECUTABLE /usr/bin/aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# The test binary is listed by running it, through the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)
