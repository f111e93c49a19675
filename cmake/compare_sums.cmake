# Whether a checksum file and the tests of a build agree, read as
# `sha256sum -c` reads it: lines `DIGEST  NAME.txt` in any order, one for
# every test NAME.txt, none twice, none for a test there is not, and, where
# a test's digest is known, that digest.  Each disagreement is one line on
# standard error, the file's name first: a test without its line (and the
# line it needs, where its digest is known), a line without its test, a
# test that has changed, a line twice or of another form.
#
# Included, compare_sums(SUMS WHAT NAME.txt...) fails after those lines,
# naming SUMS and WHAT, the tests' side; the digest of a test NAME.txt,
# when the caller knows it, is its variable digest_NAME.txt.  As a script
# it compares the programs' names alone:
#   cmake -DSUMS=file -DPROGRAMS=name|name... -P compare_sums.cmake

function(sums_fault text)
    message(NOTICE "${sums}: ${text}")
    math(EXPR faults "${faults} + 1")
    set(faults ${faults} PARENT_SCOPE)
endfunction()

function(compare_sums sums what)
    if(NOT EXISTS ${sums} OR IS_DIRECTORY ${sums})
        message(FATAL_ERROR "no checksum file ${sums}")
    endif()
    string(REPEAT "[0-9a-f]" 64 hex)
    set(faults 0)
    foreach(name IN LISTS ARGN)
        set(test_${name} 1)
    endforeach()
    file(STRINGS ${sums} lines ENCODING UTF-8)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^(${hex})  ([^ \t]+)\\.txt$")
            sums_fault("line ${number} is not `DIGEST  NAME.txt`: ${line}")
            continue()
        endif()
        set(digest ${CMAKE_MATCH_1})
        set(program ${CMAKE_MATCH_2})
        set(name ${program}.txt)
        if(NOT DEFINED test_${name})
            sums_fault("line ${number}: ${name} is the test of no program")
        elseif(DEFINED line_${name})
            sums_fault("line ${number}: a second line for ${name} (the first is line ${line_${name}})")
        else()
            set(line_${name} ${number})
            if(DEFINED digest_${name} AND NOT "${digest}" STREQUAL "${digest_${name}}")
                sums_fault("line ${number}: ${name} has changed: the program ${program} writes a test of digest ${digest_${name}}")
            endif()
        endif()
    endforeach()
    foreach(name IN LISTS ARGN)
        if(NOT DEFINED line_${name})
            string(REGEX REPLACE "\\.txt$" "" program ${name})
            if(DEFINED digest_${name})
                sums_fault("no line for ${name}, the test of the program ${program}; its line: ${digest_${name}}  ${name}")
            else()
                sums_fault("no line for ${name}, the test of the program ${program}")
            endif()
        endif()
    endforeach()
    if(faults EQUAL 1)
        message(FATAL_ERROR "${sums} and ${what} disagree: see the line above")
    elseif(faults GREATER 1)
        message(FATAL_ERROR "${sums} and ${what} disagree: see the ${faults} lines above")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED SUMS OR NOT DEFINED PROGRAMS)
        message(FATAL_ERROR "usage: cmake -DSUMS=file -DPROGRAMS=name|name... -P compare_sums.cmake")
    endif()
    string(REPLACE "|" ";" programs "${PROGRAMS}")
    list(TRANSFORM programs APPEND .txt OUTPUT_VARIABLE names)
    compare_sums(${SUMS} "the programs" ${names})
    list(LENGTH programs count)
    message(STATUS "${count} programs, each with its line in ${SUMS}")
endif()
