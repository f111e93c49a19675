# Runs every generator into OUT/<program> and writes OUT/SHA256SUMS in the
# format `sha256sum -c` reads.  With EXPECTED, the new SHA256SUMS must equal
# that file byte for byte.
#   cmake -DGENERATORS=list.cmake -DOUT=dir [-DEMULATOR=cmd|arg...] [-DEXPECTED=file] -P write_testset.cmake
include(${GENERATORS})
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# In order of the test's name, whatever order the build lists them in.
set(entries "")
list(SORT GENERATOR_FILES COMPARE FILE_BASENAME)
foreach(program IN LISTS GENERATOR_FILES)
    get_filename_component(name ${program} NAME_WE)
    execute_process(COMMAND ${EMULATOR} ${program}
                    OUTPUT_FILE ${OUT}/${name}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${name} failed: ${status}")
    endif()
    file(SHA256 ${OUT}/${name} digest)
    list(APPEND entries "${digest}  ${name}")
endforeach()

list(JOIN entries "\n" sums)
file(WRITE ${OUT}/SHA256SUMS "${sums}\n")

if(DEFINED EXPECTED)
    file(READ ${EXPECTED} expected)
    if(NOT expected STREQUAL "${sums}\n")
        message(FATAL_ERROR "the test set differs from ${EXPECTED}:\n${sums}\n")
    endif()
    message(STATUS "every test matches ${EXPECTED}")
endif()
