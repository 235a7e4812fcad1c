# After the game's module is linked: copies the page's own files beside it and writes the
# service worker with this build's version (a hash of every file it keeps) and file list.
# cmake -DSOURCE=<source tree> -DPAGE=<page folder> -DFONT=<Quicksand-Bold.ttf> -P make_page.cmake
set(web ${SOURCE}/platform/web/page)
file(COPY ${web}/index.html ${web}/frontend.js ${web}/manifest.webmanifest DESTINATION ${PAGE})
file(COPY ${SOURCE}/assets/textures/ui/icon.svg DESTINATION ${PAGE})
file(COPY ${SOURCE}/assets/docs/privacy.html DESTINATION ${PAGE}/docs)
file(COPY ${FONT} DESTINATION ${PAGE}/fonts)

set(files index.html frontend.js manifest.webmanifest icon.svg docs/privacy.html fonts/Quicksand-Bold.ttf
          game.js game.wasm game.data)
set(all "")
set(list "'./'")
foreach(f IN LISTS files)
  file(SHA256 ${PAGE}/${f} h)
  string(APPEND all ${h})
  string(APPEND list ", '${f}'")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES ${list})
configure_file(${web}/sw.js.in ${PAGE}/sw.js @ONLY)
