# Cross-build for aarch64 Linux with Debian's cross compiler; the programs
# run under qemu-user wherever the build runs them.
#   cmake -S . -B build/aarch64 --toolchain cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The unit tests link the target's own GoogleTest, from Debian's multiarch
# package libgtest-dev:arm64.
set(GTest_DIR /usr/lib/aarch64-linux-gnu/cmake/GTest CACHE PATH "GoogleTest for aarch64")

find_program(QEMU_aarch64 NAMES qemu-aarch64-static qemu-aarch64)
if(QEMU_aarch64)
    # -L: where a dynamically linked test finds the target's loader.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_aarch64} -L /usr/aarch64-linux-gnu)
endif()
