# Makes the Jet test database: Debian's fp-units-db-3.2.2 ships a small Jet 3
# file among its documentation examples. Where dpkg left documentation out,
# the package is downloaded and unpacked here instead. When neither works the
# tests that need it skip, reading why from testodbc.reason.
#   cmake -DOUT_DIR=<folder> -DDOC=<the example's .gz> -P fixture.cmake
set(out ${OUT_DIR}/testodbc.mdb)
set(reason ${OUT_DIR}/testodbc.reason)
file(MAKE_DIRECTORY ${OUT_DIR})
file(REMOVE ${out} ${reason})
set(source ${DOC})
if(NOT EXISTS ${source})
  set(deb ${OUT_DIR}/deb)
  file(REMOVE_RECURSE ${deb})
  file(MAKE_DIRECTORY ${deb})
  execute_process(COMMAND apt-get download fp-units-db-3.2.2 WORKING_DIRECTORY ${deb}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE why)
  file(GLOB packages ${deb}/fp-units-db-3.2.2_*.deb)
  if(packages)
    list(GET packages 0 package)
    execute_process(COMMAND dpkg-deb -x ${package} ${deb}/root RESULT_VARIABLE rc ERROR_VARIABLE why)
  endif()
  string(REPLACE "/usr/share/doc/" "${deb}/root/usr/share/doc/" source ${DOC})
  if(NOT EXISTS ${source})
    string(STRIP "${why}" why)
    file(WRITE ${reason} "the Jet test database is missing: neither ${DOC} nor the package fp-units-db-3.2.2 "
                         "(apt-get download) could be had: ${why}\n")
    return()
  endif()
endif()
execute_process(COMMAND gzip -dc ${source} OUTPUT_FILE ${out}.part RESULT_VARIABLE rc ERROR_VARIABLE why)
if(rc EQUAL 0)
  file(RENAME ${out}.part ${out})
else()
  file(REMOVE ${out}.part)
  file(WRITE ${reason} "the Jet test database ${source} could not be unpacked: ${why}\n")
endif()
