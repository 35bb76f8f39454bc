# After each link: build.json (the download sizes the loading bar counts, and the build's
# version) and the service worker, whose cache is named after that version so a new build
# replaces the offline copy of the old one.
file(SIZE ${OUT}/longtoss.wasm WASM_BYTES)
file(SIZE ${OUT}/longtoss.data DATA_BYTES)
set(HASHES "")
foreach(f longtoss.js longtoss.worker.js longtoss.wasm longtoss.data index.html page.js page.css manifest.webmanifest)
  file(SHA256 ${OUT}/${f} h)
  string(APPEND HASHES ${h})
endforeach()
string(SHA256 VERSION "${HASHES}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
file(WRITE ${OUT}/build.json "{\"version\": \"${VERSION}\", \"wasmBytes\": ${WASM_BYTES}, \"dataBytes\": ${DATA_BYTES}}\n")
configure_file(${SW} ${OUT}/sw.js @ONLY)
