# Cross-build for 64-bit Windows with Debian's mingw-w64 (posix thread
# flavour), the programs run under Wine wherever the build runs them.
#   cmake --preset windows   (or: cmake -S . -B build/windows --toolchain cmake/mingw-w64.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs run under the 64-bit Wine through windows/wine-run, with its
# prefix and server in the build folder; `wine-run BUILD/wine --stop` ends it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../windows/wine-run ${CMAKE_BINARY_DIR}/wine)

# The same image from every build: no link time in its headers.

set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
