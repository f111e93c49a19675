# What `cmake --install` installs, all of it written by the build, and the
# packages CPack makes of it: a .tar.gz and a .deb on Linux, a .zip from the
# Windows cross build, each with a debug package beside it.
#
# Components: `programs` is everything a user runs and reads, and all that
# a plain `cmake --install` installs; `debug` the programs' debug files
# beside them (PROGRAM.debug, found by addr2line on the stripped PROGRAM),
# for the archives' debug packages; `dbgsym` the same files by build ID
# under lib/debug/.build-id, Debian's place for them, for the .deb only.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programs)
# Folders as files: the same modes whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Every program stripped, in bin (the generators in their own folder), and
# its debug file.
get_property(programs GLOBAL PROPERTY PROGRAMS)
get_property(generators GLOBAL PROPERTY GENERATORS)
foreach(name IN LISTS programs)
    set(destination ${program_destination})
    if(name IN_LIST generators)
        set(destination ${generator_destination})
    endif()
    set(stripped $<TARGET_FILE_DIR:${name}>/stripped/$<TARGET_FILE_NAME:${name}>)
    install(PROGRAMS ${stripped} DESTINATION ${destination})
    install(FILES ${stripped}.debug DESTINATION ${destination} COMPONENT debug EXCLUDE_FROM_ALL)
endforeach()
if(NOT WIN32)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/build-id/ DESTINATION ${CMAKE_INSTALL_LIBDIR}/debug/.build-id
            COMPONENT dbgsym EXCLUDE_FROM_ALL)
endif()

# The test set as the testset target wrote it, checked there against
# generators/SHA256SUMS.  Every build writes it, as it builds everything
# else that is installed, where it can run the programs: natively, or
# through the emulator of a cross build.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(STATUS "No emulator for the programs of this cross build: the test set is neither written nor installed")
else()
    set_property(TARGET testset PROPERTY EXCLUDE_FROM_ALL FALSE)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/testset/ DESTINATION ${testset_destination})
endif()
# The validator's and the generator's sources beside the test set, which
# pairlist_package puts into a problem package for a judge that cannot run
# the static programs (the Windows edition has no pairlist_package).
if(NOT WIN32)
    foreach(sources validator-source generator-source)
        install(DIRECTORY ${CMAKE_BINARY_DIR}/${sources}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${package_name}/${sources})
    endforeach()
endif()
# The packages' own README is the user's guide to the installed layout.
install(FILES docs/installed.md DESTINATION ${readme_destination} RENAME README.md)
install(FILES LICENSE CHANGELOG.md DESTINATION ${readme_destination})

set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_CONTACT "Seed b2ec42d1 maintainers <maintainers@users.noreply.c-seed-b2ec42d1.example>")
include(cmake/release_notes.cmake)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_COMPONENTS_ALL programs debug)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
# Every archive unpacks into the same folder, so that the debug archive
# puts each PROGRAM.debug beside its PROGRAM.
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME ${package_name}-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
else()
    set(CPACK_GENERATOR TGZ DEB)
    set(CPACK_PACKAGE_FILE_NAME ${package_name}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_ARCHIVE_PROGRAMS_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_ARCHIVE_DEBUG_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}-debug)

# The .deb: name_version_architecture.deb and its -dbgsym beside it, as
# Debian's own builds name them; the programs are static: no Depends.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${package_name})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
"reproducible pair-list contest tests and the highways solver
Sixteen small generators that each write one fixed test of a pair-list
task (N, two rows of N weights, M pairs i j, CR LF line ends) byte for byte
the same on every run and every machine, the test set they write with its
SHA256SUMS, a summary of what each test covers and a page of pictures,
pairlist_validate, which checks a test byte for byte and against a task's
constraints and summarises it, pairlist_picture, which draws a test,
pairlist_generate, which writes a test of a task's own limits from a seed,
and highways, a strict solver that checks every constraint of its input
before it answers.
.
The generators are in /usr/libexec/pairlist-testset; pairlist-generators(1)
lists them.")
set(CPACK_DEBIAN_DBGSYM_PACKAGE_NAME ${package_name}-dbgsym)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_DEPENDS "${package_name} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DBGSYM_DESCRIPTION
"debug symbols for pairlist-testset
The debug information of every program of pairlist-testset, by build ID,
for addr2line and gdb: a failure report's offset names its source line.")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(debian_architectures x86_64=amd64 aarch64=arm64 s390x=s390x)
foreach(pair IN LISTS debian_architectures)
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 processor)
    if(processor STREQUAL CMAKE_SYSTEM_PROCESSOR)
        list(GET pair 1 CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    endif()
endforeach()

# Per generator, at packaging time: the .deb takes the debug files by build
# ID, and every package's dates come from the commit.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProject.cmake)
configure_file(${PROJECT_SOURCE_DIR}/cmake/cpack_project.cmake.in ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
include(CPack)
