# Writes the service worker of a built site: the list of the site's files with their SHA-256, and a
# build id made from them, so that any changed file makes a new build the browsers pick up.
# Usage: cmake -DSITE=folder -DTEMPLATE=service-worker.js.in -DFILES=a,b,c -DOUT=name -P WriteServiceWorker.cmake

string(REPLACE "," ";" names "${FILES}")
set(entries)
set(fingerprint)
foreach(name IN LISTS names)
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "${SITE}/${name}: missing from the site")
  endif()
  file(SHA256 ${SITE}/${name} digest)
  list(APPEND entries "\n  '${name}': '${digest}'")
  string(APPEND fingerprint "${name} ${digest}\n")
endforeach()
list(JOIN entries "," GV_FILES)
set(GV_FILES "{${GV_FILES},\n}")
string(SHA256 GV_BUILD "${fingerprint}")
string(SUBSTRING ${GV_BUILD} 0 16 GV_BUILD)
configure_file(${TEMPLATE} ${SITE}/${OUT} @ONLY)
message(STATUS "${OUT}: build ${GV_BUILD}")
