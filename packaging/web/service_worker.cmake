# Writes the page's service worker, SITE/service-worker.js, from service-worker.js.in: the list of the files
# it keeps for the page to work offline, and a digest of them all in the name of its cache. A new build
# that changes any of them changes the worker, and a browser that sees a changed worker installs it, with a
# cache of the new files, and deletes the old.
#
#   cmake -DSITE=FOLDER -P service_worker.cmake     after every link of the page (app/CMakeLists.txt)
#
# packaging/web/CMakeLists.txt also includes it when the build is configured, with SITE_MAY_BE_INCOMPLETE
# set, so that a page or manifest changed since the last link is in the digest too; before the first link
# there is nothing to list yet.

# The program is kept as the page fetches it, compressed; a browser that cannot unpack it fetches
# tarnwick.wasm, from the network.
set(TARNWICK_SITE_FILES tarnwick.html tarnwick.js tarnwick.wasm.gz qtloader.js tarnwick.webmanifest
                        icons/tarnwick-192.png icons/tarnwick-512.png)

set(listing "")
set(quoted "")
foreach(file IN LISTS TARNWICK_SITE_FILES)
    if(NOT EXISTS "${SITE}/${file}")
        if(SITE_MAY_BE_INCOMPLETE)
            return()
        endif()
        message(FATAL_ERROR "${SITE}/${file} is missing: the service worker would promise a file the site lacks")
    endif()
    # Laid out as sha256sum prints it, so that a digest can be checked by hand and by the browser test.
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND listing "${hash}  ${file}\n")
    list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING "${digest}" 0 16 TARNWICK_SITE_DIGEST)
list(JOIN quoted ", " TARNWICK_SITE_FILES_JS)
configure_file("${CMAKE_CURRENT_LIST_DIR}/service-worker.js.in" "${SITE}/service-worker.js" @ONLY)
