# The files SOURCES ("|" between them), each under ROOT, copied into OUT
# at the same place below it, and their list OUT/sources.txt, a path
# below OUT on each line; what else is in OUT is removed, so that the
# folder holds exactly what the list says.
#   cmake -DSOURCES=A|B -DROOT=DIR -DOUT=DIR -P copy_sources.cmake
string(REPLACE "|" ";" sources "${SOURCES}")
file(REMOVE_RECURSE ${OUT})
set(list "")
foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${ROOT} ${source})
    get_filename_component(folder ${OUT}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${source} ${OUT}/${relative})
    string(APPEND list "${relative}\n")
endforeach()
file(WRITE ${OUT}/sources.txt "${list}")
