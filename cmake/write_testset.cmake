# Runs every generator into OUT/NAME.txt, NAME the program's name, and
# writes OUT/SHA256SUMS of them in the format `sha256sum -c` reads.  Then
# the validator checks every test, and any invalid one fails the run; its
# summary, with each test's SHA-256 as a last column, becomes
# OUT/SUMMARY.tsv.  OUT/overview.html shows that table and each test's
# picture, drawn by PICTURE, in one page that needs nothing outside it,
# the tests in their names' natural order (a number in a name read as a
# number: band1_alternating before band17_cycle17, random_n2 before
# random_n10).  With EXPECTED, the tests must agree with that file line by
# line, in any order (compare_sums.cmake): the set is written all the
# same, and each disagreement is one line, a new test's with the line it
# needs.  GENERATORS names GENERATOR_FILES, VALIDATOR and PICTURE.
#   cmake -DGENERATORS=list.cmake -DOUT=dir [-DEMULATOR=cmd|arg...] [-DEXPECTED=file] -P write_testset.cmake
include(${GENERATORS})
include(${CMAKE_CURRENT_LIST_DIR}/compare_sums.cmake)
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

# The overview page: the summary table, each test's name a link to its
# picture, and the pictures inline; no script, and a policy that lets the
# page load nothing, so that what it shows is all in the file.  A test's
# title is its name without .txt, as its picture's file is named.
function(html_escape variable text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()
set(pictures ${OUT}/.pictures)
file(MAKE_DIRECTORY ${pictures})
execute_process(COMMAND ${EMULATOR} ${PICTURE} --out .pictures ${names}
                WORKING_DIRECTORY ${OUT}
                ERROR_VARIABLE faults
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the pictures of the test set failed (${status}):\n${faults}")
endif()
list(LENGTH names tests)
set(page_names ${names})
list(SORT page_names COMPARE NATURAL)
set(page "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">
<title>Test set: ${tests} tests</title>
<style>
body { font-family: sans-serif; margin: 16px; color: #222; background: #fff; }
table { border-collapse: collapse; font-size: 14px; }
th, td { border: 1px solid #ccc; padding: 2px 6px; text-align: right; }
th:first-child, td:first-child { text-align: left; }
td:last-child { font-family: monospace; font-size: 11px; }
.pictures { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; margin-top: 16px; }
section h2 { font-size: 16px; margin: 0 0 4px 0; }
</style>
</head>
<body>
<h1>Test set: ${tests} tests</h1>
<table>
")
string(REGEX REPLACE "\n$" "" rows "${table}")
string(REPLACE "\n" ";" rows "${rows}")
list(POP_FRONT rows header)
html_escape(header "${header}")
string(REPLACE "\t" "</th><th>" header "${header}")
string(APPEND page "<tr><th>${header}</th></tr>\n")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^[^\t]+" name "${row}")
    set(row_${name} "${row}")
endforeach()
foreach(name IN LISTS page_names)
    set(row "${row_${name}}")
    string(REGEX REPLACE "^[^\t]+" "" rest "${row}")
    string(REGEX REPLACE "\\.txt$" "" title "${name}")
    html_escape(name "${name}")
    html_escape(title "${title}")
    html_escape(rest "${rest}")
    string(REPLACE "\t" "</td><td>" rest "${rest}")
    string(APPEND page "<tr><td><a href=\"#${title}\">${name}</a>${rest}</td></tr>\n")
endforeach()
string(APPEND page "</table>\n<div class=\"pictures\">\n")
foreach(name IN LISTS page_names)
    string(REGEX REPLACE "\\.txt$" "" title "${name}")
    file(READ ${pictures}/${title}.svg picture)
    html_escape(title "${title}")
    string(APPEND page "<section id=\"${title}\">\n<h2>${title}</h2>\n${picture}</section>\n")
endforeach()
string(APPEND page "</div>\n</body>\n</html>\n")
file(REMOVE_RECURSE ${pictures})
file(WRITE ${OUT}/overview.html "${page}")

if(DEFINED EXPECTED)
    compare_sums(${EXPECTED} "the test set in ${OUT}" ${names})
    message(STATUS "every test matches ${EXPECTED}")
endif()
