# Runs every generator into OUT/NAME.txt, NAME the program's name, and
# writes OUT/SHA256SUMS of them in the format `sha256sum -c` reads.  Then the validator checks every test, and
# any invalid one fails the run; its summary, with each test's SHA-256 as a
# last column, becomes OUT/SUMMARY.tsv.  With EXPECTED, the new SHA256SUMS
# must equal that file byte for byte.  GENERATORS names GENERATOR_FILES and
# VALIDATOR.
#   cmake -DGENERATORS=list.cmake -DOUT=dir [-DEMULATOR=cmd|arg...] [-DEXPECTED=file] -P write_testset.cmake
include(${GENERATORS})
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# In order of the test's name, whatever order the build lists them in.
set(entries "")
set(names "")
list(SORT GENERATOR_FILES COMPARE FILE_BASENAME)
foreach(program IN LISTS GENERATOR_FILES)
    get_filename_component(program_name ${program} NAME_WE)
    set(name ${program_name}.txt)
    execute_process(COMMAND ${EMULATOR} ${program}
                    OUTPUT_FILE ${OUT}/${name}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${program_name} failed: ${status}")
    endif()
    file(SHA256 ${OUT}/${name} digest)
    list(APPEND entries "${digest}  ${name}")
    list(APPEND names ${name})
    set(digest_${name} ${digest})
endforeach()

list(JOIN entries "\n" sums)
file(WRITE ${OUT}/SHA256SUMS "${sums}\n")

execute_process(COMMAND ${EMULATOR} ${VALIDATOR} --summary ${names}
                WORKING_DIRECTORY ${OUT}
                OUTPUT_VARIABLE summary
                ERROR_VARIABLE faults
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the validator rejects the test set (${status}):\n${faults}")
endif()
string(REGEX REPLACE "\n$" "" summary "${summary}")
string(REPLACE "\n" ";" lines "${summary}")
list(POP_FRONT lines header)
set(table "${header}\tsha256\n")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^[^\t]+" name "${line}")
    string(APPEND table "${line}\t${digest_${name}}\n")
endforeach()
list(LENGTH lines rows)
list(LENGTH names tests)
if(NOT rows EQUAL tests)
    message(FATAL_ERROR "the summary has ${rows} lines for ${tests} tests:\n${summary}")
endif()
file(WRITE ${OUT}/SUMMARY.tsv "${table}")

if(DEFINED EXPECTED)
    file(READ ${EXPECTED} expected)
    if(NOT expected STREQUAL "${sums}\n")
        message(FATAL_ERROR "the test set differs from ${EXPECTED}:\n${sums}\n")
    endif()
    message(STATUS "every test matches ${EXPECTED}")
endif()
