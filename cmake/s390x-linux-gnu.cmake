# s390x Linux (Debian's s390x), run under qemu-s390x.
#   cmake -S . -B build/s390x --toolchain cmake/s390x-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(debian_architecture s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
