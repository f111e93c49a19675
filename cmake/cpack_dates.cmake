# Run by CPack on its staging folder before it packs it: every file, folder
# and link there gets the package's date, SOURCE_DATE_EPOCH, and the group
# and others the owner's rights less writing, whatever the umask of the
# folders CPack made itself.
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} ! -type l -exec chmod go=u-w {} +
                RESULT_VARIABLE modes)
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                RESULT_VARIABLE dates)
if(NOT modes EQUAL 0 OR NOT dates EQUAL 0)
    message(FATAL_ERROR "cannot set the staged files' modes (${modes}) and dates (${dates})")
endif()
