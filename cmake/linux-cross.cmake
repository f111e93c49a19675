# Cross-build for another Linux architecture with Debian's cross compiler
# for it; the programs run under qemu-user wherever the build runs them.
# Included by a toolchain file that sets CMAKE_SYSTEM_PROCESSOR and
# debian_architecture.
set(CMAKE_SYSTEM_NAME Linux)
set(triplet ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
set(CMAKE_CXX_COMPILER ${triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The unit tests link the target's own GoogleTest, from Debian's multiarch
# package libgtest-dev:${debian_architecture}.
set(GTest_DIR /usr/lib/${triplet}/cmake/GTest CACHE PATH "GoogleTest for ${triplet}")

# The row of tests/e2e/editions.sh for this build.
set(EDITION ${CMAKE_SYSTEM_PROCESSOR} CACHE STRING "The edition of tests/e2e/editions.sh this build is")

find_program(QEMU NAMES qemu-${CMAKE_SYSTEM_PROCESSOR}-static qemu-${CMAKE_SYSTEM_PROCESSOR})
if(QEMU)
    # -L: where a dynamically linked test finds the target's loader.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU} -L /usr/${triplet})
endif()
