# What `cmake --install` adds to the programs (add_program installs each),
# and the packages CPack makes of it: a .tar.gz and a .deb on Linux, a .zip
# from the Windows cross build.

# The test set is written by this build's own programs at install time (the
# testset target, under the emulator when cross-built) and must be the
# committed one byte for byte; the folder goes in whole, SHA256SUMS with it.
install(CODE "
    execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target testset
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR \"cannot write the test set: \${status}\")
    endif()
    file(READ \"${CMAKE_BINARY_DIR}/testset/SHA256SUMS\" written)
    file(READ \"${PROJECT_SOURCE_DIR}/generators/SHA256SUMS\" committed)
    if(NOT written STREQUAL committed)
        message(FATAL_ERROR \"the test set differs from generators/SHA256SUMS\")
    endif()")
install(DIRECTORY ${CMAKE_BINARY_DIR}/testset/ DESTINATION ${testset_destination})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${readme_destination})

set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_CONTACT "Seed b2ec42d1 maintainers <maintainers@users.noreply.c-seed-b2ec42d1.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Reproducible pair-list contest tests, their sixteen generators, and the strict highways solver")
set(CPACK_PACKAGE_CHECKSUM SHA256)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME ${package_name}-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
else()
    set(CPACK_GENERATOR TGZ DEB)
    set(CPACK_PACKAGE_FILE_NAME ${package_name}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
    # name_version_architecture.deb; the programs are static: no Depends.
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION devel)
    set(debian_architectures x86_64=amd64 aarch64=arm64 s390x=s390x)
    foreach(pair IN LISTS debian_architectures)
        string(REPLACE "=" ";" pair ${pair})
        list(GET pair 0 processor)
        if(processor STREQUAL CMAKE_SYSTEM_PROCESSOR)
            list(GET pair 1 CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
        endif()
    endforeach()
endif()
include(CPack)
