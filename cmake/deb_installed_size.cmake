# Run by CPack after it has made the .deb files, before it copies them out
# and writes their checksums.  CPack 3.25 adds up the sizes the file system
# gives for the Installed-Size field, each folder's own size among them,
# and those differ between kinds of file system (ext4, tmpfs): the same
# files built elsewhere would give another .deb.  Here each .deb gets the
# field as Debian's dpkg-gencontrol counts it, from the files alone: each
# file's size in KiB rounded up, one for each folder and one for each
# link's target name.  dpkg-deb makes the package again from its own
# contents, with only that field changed; its dates are SOURCE_DATE_EPOCH,
# which CPack has set (cpack_project.cmake.in).
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
    message(FATAL_ERROR "the .deb needs dpkg-deb: bash scripts/install-packages.sh package")
endif()
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${status}\n${errors}")
    endif()
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    set(tree ${deb}.tree)
    file(REMOVE_RECURSE ${tree})
    run(${DPKG_DEB} --raw-extract ${deb} ${tree})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
    set(size 1)  # the root folder
    foreach(entry IN LISTS entries)
        set(path ${tree}/${entry})
        if(entry MATCHES "^DEBIAN(/|$)")
            continue()  # the package's own control data
        elseif(IS_SYMLINK ${path})
            file(READ_SYMLINK ${path} target)
            string(LENGTH "${target}" bytes)
        elseif(IS_DIRECTORY ${path})
            set(bytes 1)
        else()
            file(SIZE ${path} bytes)
        endif()
        math(EXPR size "${size} + (${bytes} + 1023) / 1024")
    endforeach()
    file(READ ${tree}/DEBIAN/control control)
    if(NOT control MATCHES "\nInstalled-Size: [0-9]+\n")
        message(FATAL_ERROR "${deb} has no Installed-Size:\n${control}")
    endif()
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n" control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
    file(REMOVE ${deb})
    run(${DPKG_DEB} --root-owner-group -Zgzip -z9 --build ${tree} ${deb})
    file(REMOVE_RECURSE ${tree})
endforeach()
