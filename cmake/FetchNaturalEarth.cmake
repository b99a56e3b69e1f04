# Fetches the Natural Earth admin-0 countries 1:110m (public domain) as Debian
# ships them in python3-geopandas: the package is downloaded, not installed,
# and only its shapefile is kept.
#   cmake -DNE_DIR=<folder> -P cmake/FetchNaturalEarth.cmake
set(NE_SHP "${NE_DIR}/naturalearth_lowres.shp")
if(EXISTS "${NE_SHP}")
  return()
endif()
file(REMOVE_RECURSE "${NE_DIR}/download")
file(MAKE_DIRECTORY "${NE_DIR}/download")
execute_process(COMMAND apt-get download python3-geopandas
                WORKING_DIRECTORY "${NE_DIR}/download" RESULT_VARIABLE rc)
file(GLOB debs "${NE_DIR}/download/python3-geopandas_*.deb")
if(NOT rc EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "apt-get download python3-geopandas failed; name a shapefile with -DNE_SHP=…")
endif()
list(GET debs 0 deb)
execute_process(COMMAND dpkg-deb -x "${deb}" "${NE_DIR}/download/x" RESULT_VARIABLE rc)
file(GLOB_RECURSE files "${NE_DIR}/download/x/*/naturalearth_lowres.shp"
                        "${NE_DIR}/download/x/*/naturalearth_lowres.shx"
                        "${NE_DIR}/download/x/*/naturalearth_lowres.dbf")
if(NOT files)
  message(FATAL_ERROR "no naturalearth_lowres shapefile in ${deb}")
endif()
file(COPY ${files} DESTINATION "${NE_DIR}")
file(REMOVE_RECURSE "${NE_DIR}/download")
