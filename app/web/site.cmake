# Writes the site's index.html and sw.js: both list the data files, and the service worker's
# cache takes its name from the built files.
foreach(var SOURCE SITE DATA)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "site.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE "|" ";" names "${DATA}")
set(quoted)
foreach(name ${names})
  list(APPEND quoted "\"${name}\"")
endforeach()
string(REPLACE ";" ", " MIVALO_WEB_DATA_JS "${quoted}")
set(MIVALO_WEB_DATA_JS "[${MIVALO_WEB_DATA_JS}]")

configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)

set(stamp "")
foreach(f index.html mivalo.js mivalo.wasm mivalo.css manifest.webmanifest icon.svg)
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND stamp ${hash})
endforeach()
string(SHA256 stamp "${stamp}")
string(SUBSTRING ${stamp} 0 16 MIVALO_WEB_VERSION)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
