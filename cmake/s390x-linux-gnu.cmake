# Cross-build for s390x Linux with Debian's cross compiler; the programs
# run under qemu-user wherever the build runs them.
#   cmake -S . -B build/s390x --toolchain cmake/s390x-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The unit tests link the target's own GoogleTest, from Debian's multiarch
# package libgtest-dev:s390x.
set(GTest_DIR /usr/lib/s390x-linux-gnu/cmake/GTest CACHE PATH "GoogleTest for s390x")

find_program(QEMU_s390x NAMES qemu-s390x-static qemu-s390x)
if(QEMU_s390x)
    # -L: where a dynamically linked test finds the target's loader.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_s390x} -L /usr/s390x-linux-gnu)
endif()
