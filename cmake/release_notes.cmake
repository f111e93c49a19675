# The texts that go with the programs on Linux: the manual pages, the
# Debian changelog made from CHANGELOG.md, Debian's copyright file and the
# package checker's overrides.  Their dates are the release's, from
# CHANGELOG.md, so that every build writes the same bytes; the compressed
# ones are written by the build (gzip -9n: no name, no time stamp).
#   CHANGELOG.md: "## VERSION (YYYY-MM-DD)" for each release, newest first,
#   then its items "- text", continued on lines indented by two blanks.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_lines)
set(release_date "")
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^## ${PROJECT_VERSION} \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
        set(release_date ${CMAKE_MATCH_1})
    endif()
endforeach()
if(NOT release_date)
    message(FATAL_ERROR "CHANGELOG.md has no entry \"## ${PROJECT_VERSION} (YYYY-MM-DD)\"")
endif()
# The release's midnight in seconds since 1970 (days from the civil date,
# after Howard Hinnant), the packages' date where no commit gives one.
string(REPLACE "-" ";" parts ${release_date})
list(GET parts 0 y)
list(GET parts 1 m)
list(GET parts 2 d)
math(EXPR m "${m} + 0")
math(EXPR d "${d} + 0")
if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
endif()
math(EXPR era "${y} / 400")
math(EXPR year_of_era "${y} - ${era} * 400")
math(EXPR shifted_month "(${m} + 9) % 12")
math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${d} - 1")
math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR release_epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400")
if(WIN32)
    return()
endif()

# debian_date(DATE OUT): YYYY-MM-DD as the changelog's trailer writes it,
# "Tue, 22 Dec 2026 00:00:00 +0000" (the weekday by Sakamoto's method).
function(debian_date date out)
    string(REPLACE "-" ";" parts ${date})
    list(GET parts 0 y)
    list(GET parts 1 m)
    list(GET parts 2 d)
    math(EXPR m "${m} + 0")  # no leading zero, no octal
    math(EXPR d "${d} + 0")
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(day_names Sun Mon Tue Wed Thu Fri Sat)
    math(EXPR index "${m} - 1")
    list(GET month_offsets ${index} offset)
    list(GET month_names ${index} month)
    set(year ${y})
    if(m LESS 3)
        math(EXPR year "${y} - 1")
    endif()
    math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${d}) % 7")
    list(GET day_names ${weekday} day)
    if(d LESS 10)
        set(d 0${d})
    endif()
    set(${out} "${day}, ${d} ${month} ${y} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# The Debian changelog: one entry per release, its items as "  * ", each
# closed by the maintainer's line with the release's date.
set(debian_changelog "")
set(version "")
function(close_entry)
    if(version)
        debian_date(${date} when)
        string(APPEND debian_changelog "\n -- ${CPACK_PACKAGE_CONTACT}  ${when}\n")
        set(debian_changelog "${debian_changelog}" PARENT_SCOPE)
    endif()
endfunction()
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^## ([0-9.]+) \\(([0-9-]+)\\)$")
        close_entry()
        if(version)
            string(APPEND debian_changelog "\n")
        endif()
        set(version ${CMAKE_MATCH_1})
        set(date ${CMAKE_MATCH_2})
        string(APPEND debian_changelog "${package_name} (${version}) unstable; urgency=medium\n\n")
    elseif(version AND line MATCHES "^- (.*)$")
        string(APPEND debian_changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(version AND line MATCHES "^  (.*)$")
        string(APPEND debian_changelog "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
close_entry()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog CONTENT "${debian_changelog}" @ONLY)

# The manual pages, with the release's version and date: one for each
# program in bin (docs/man/NAME.1), one for all the generators.
get_property(programs GLOBAL PROPERTY PROGRAMS)
get_property(generators GLOBAL PROPERTY GENERATORS)
set(man_pages pairlist-generators)
foreach(name IN LISTS programs)
    if(NOT name IN_LIST generators)
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/man/${name}.1)
            message(FATAL_ERROR "${name} has no manual page docs/man/${name}.1")
        endif()
        list(APPEND man_pages ${name})
    endif()
endforeach()
set(texts debian/changelog)
foreach(page IN LISTS man_pages)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
    list(APPEND texts man/${page}.1)
endforeach()
find_program(GZIP gzip REQUIRED)
set(compressed "")
foreach(text IN LISTS texts)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${text}.gz
        COMMAND ${GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/${text} > ${CMAKE_BINARY_DIR}/${text}.gz
        DEPENDS ${CMAKE_BINARY_DIR}/${text}
        VERBATIM)
    list(APPEND compressed ${CMAKE_BINARY_DIR}/${text}.gz)
endforeach()
add_custom_target(release_notes ALL DEPENDS ${compressed})

# Each generator's name leads to the generators' page.
set(links "")
foreach(name IN LISTS generators)
    file(CREATE_LINK pairlist-generators.1.gz ${CMAKE_BINARY_DIR}/man/${name}.1.gz SYMBOLIC)
    list(APPEND links ${CMAKE_BINARY_DIR}/man/${name}.1.gz)
endforeach()

list(TRANSFORM man_pages REPLACE "(.+)" "${CMAKE_BINARY_DIR}/man/\\1.1.gz" OUTPUT_VARIABLE man_files)
install(FILES ${man_files} ${links} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz docs/debian/copyright
        DESTINATION ${readme_destination})
install(FILES docs/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package_name})
# The debug package's documentation is the package's own, as with every
# Debian -dbgsym package.
file(CREATE_LINK ${package_name} ${CMAKE_BINARY_DIR}/debian/${package_name}-dbgsym SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/debian/${package_name}-dbgsym
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc COMPONENT dbgsym EXCLUDE_FROM_ALL)
