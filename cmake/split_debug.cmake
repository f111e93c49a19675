# Each program as the packages ship it: stripped, and its debug information
# in a file of its own beside it, which the stripped program names (its
# .gnu_debuglink, and its build ID), so that addr2line on the stripped
# program finds it in the same folder.  The build tree keeps the whole
# program for its own tests and for addr2line there.
#   split_debug_information(TARGET)   (included): after every link of TARGET,
#       DIR/stripped/FILE and DIR/stripped/FILE.debug beside its file DIR/FILE;
#       on ELF also BUILD/build-id/XX/YYYY.debug, its build ID's name in
#       /usr/lib/debug/.build-id, the previous one of the program removed.
#   cmake -DPROGRAM=FILE -DOBJCOPY=TOOL -DREADELF=TOOL [-DBUILD_IDS=DIR] -P split_debug.cmake
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(split_debug_script ${CMAKE_CURRENT_LIST_FILE})
    function(split_debug_information name)
        set(build_ids "")
        if(NOT WIN32)
            set(build_ids -DBUILD_IDS=${CMAKE_BINARY_DIR}/build-id)
        endif()
        add_custom_command(TARGET ${name} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DOBJCOPY=${CMAKE_OBJCOPY}
                    -DREADELF=${CMAKE_READELF} ${build_ids} -P ${split_debug_script}
            VERBATIM)
    endfunction()
    return()
endif()

get_filename_component(folder ${PROGRAM} DIRECTORY)
get_filename_component(file ${PROGRAM} NAME)
set(stripped ${folder}/stripped/${file})
file(MAKE_DIRECTORY ${folder}/stripped)
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${status}\n${errors}")
    endif()
endfunction()

# binutils stamps a Windows image it writes with the time unless given
# one: the link's 0 (--no-insert-timestamp) it is.
set(ENV{SOURCE_DATE_EPOCH} 0)
# The debug sections compressed on ELF, as distributions ship them (the PE
# side of binutils does not compress); the stripped program without the
# compiler's version notes (.comment), and with the name of its debug file
# and that file's checksum.
set(compress "")
if(BUILD_IDS)
    set(compress --compress-debug-sections=zlib)
endif()
run(${OBJCOPY} --only-keep-debug ${compress} ${PROGRAM} ${stripped}.debug)
run(${OBJCOPY} --strip-all --remove-section=.comment --add-gnu-debuglink=${stripped}.debug
    ${PROGRAM} ${stripped})

if(BUILD_IDS)
    execute_process(COMMAND ${READELF} -n ${stripped} OUTPUT_VARIABLE notes RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
        message(FATAL_ERROR "${PROGRAM} has no build ID")
    endif()
    set(id ${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
    set(record ${stripped}.build-id)
    if(EXISTS ${record})
        file(READ ${record} previous)
        if(NOT previous STREQUAL id)
            file(REMOVE ${BUILD_IDS}/${previous}.debug)
        endif()
    endif()
    file(MAKE_DIRECTORY ${BUILD_IDS}/${CMAKE_MATCH_1})
    file(COPY_FILE ${stripped}.debug ${BUILD_IDS}/${id}.debug)
    file(WRITE ${record} ${id})
endif()
