# After the game's module is linked: copies the page's own files beside it, makes the browser's
# privacy page and the home-screen icons, and writes the service worker with this build's version
# (a hash of every file it keeps) and file list.
# cmake -DSOURCE=<source tree> -DPAGE=<page folder> -DFONT=<Quicksand-Bold.ttf> -DRSVG=<rsvg-convert>
#       -P make_page.cmake
cmake_minimum_required(VERSION 3.25)
set(web ${SOURCE}/platform/web/page)
file(COPY ${web}/index.html ${web}/frontend.js ${web}/manifest.webmanifest DESTINATION ${PAGE})
set(icon ${SOURCE}/assets/textures/ui/icon.svg)
file(COPY ${icon} DESTINATION ${PAGE})
file(COPY ${FONT} DESTINATION ${PAGE}/fonts)

# Every language's catalogue and voices beside the page, fetched only for the language played
# (and kept for offline play once fetched); languages.js names them for the page.
file(REMOVE_RECURSE ${PAGE}/locale ${PAGE}/voices)
file(GLOB catalogs ${LOCALE}/*.mo)
file(COPY ${catalogs} DESTINATION ${PAGE}/locale)
file(COPY ${SOURCE}/assets/audio/voices/ DESTINATION ${PAGE}/voices)
file(STRINGS ${SOURCE}/po/LINGUAS linguas REGEX "^[a-zA-Z_]+$")
file(GLOB voice_files RELATIVE ${SOURCE}/assets/audio/voices/en ${SOURCE}/assets/audio/voices/en/*.ogg)
list(SORT voice_files)
set(js "// Written by make_page.cmake: the languages of po/LINGUAS and the voice files of each.\n")
string(APPEND js "const kLanguages = ['en'")
foreach(l IN LISTS linguas)
  string(APPEND js ", '${l}'")
endforeach()
string(APPEND js "];\nconst kVoiceFiles = [")
set(sep "")
foreach(v IN LISTS voice_files)
  string(APPEND js "${sep}'${v}'")
  set(sep ", ")
endforeach()
string(APPEND js "];\n")
file(WRITE ${PAGE}/languages.js "${js}")

# The privacy page: the one of the desktop with its desktop parts left out and its web parts
# (in "<!--web ... -->" comments) taken in.
file(READ ${SOURCE}/assets/docs/privacy.html privacy)
set(out "")
while(TRUE)
  string(FIND "${privacy}" "<!--desktop-->" a)
  string(FIND "${privacy}" "<!--web " w)
  if(a EQUAL -1 AND w EQUAL -1)
    break()
  endif()
  if(w EQUAL -1 OR (NOT a EQUAL -1 AND a LESS w))
    set(open "<!--desktop-->")
    set(close "<!--/desktop-->")
    set(at ${a})
    set(keep FALSE)
  else()
    set(open "<!--web ")
    set(close " -->")
    set(at ${w})
    set(keep TRUE)
  endif()
  string(SUBSTRING "${privacy}" 0 ${at} before)
  string(APPEND out "${before}")
  string(LENGTH "${open}" n)
  math(EXPR from "${at} + ${n}")
  string(SUBSTRING "${privacy}" ${from} -1 privacy)
  string(FIND "${privacy}" "${close}" b)
  if(b EQUAL -1)
    message(FATAL_ERROR "assets/docs/privacy.html: \"${open}\" without its \"${close}\"")
  endif()
  if(keep)
    string(SUBSTRING "${privacy}" 0 ${b} inside)
    string(APPEND out "${inside}")
  endif()
  string(LENGTH "${close}" n)
  math(EXPR from "${b} + ${n}")
  string(SUBSTRING "${privacy}" ${from} -1 privacy)
endwhile()
string(APPEND out "${privacy}")
file(WRITE ${PAGE}/docs/privacy.html "${out}")

# The home-screen icons: the icon as it is, and on a ground of its own pink for the launchers
# that cut it to their own shape (maskable: the picture within the middle 72 %) and for Apple's,
# which must have no transparency.
file(READ ${icon} icon_text)
string(REGEX REPLACE "^[^<]*<svg[^>]*>" "" icon_inside "${icon_text}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" icon_inside "${icon_inside}")
function(icon_on_ground name size share)
  math(EXPR inner "1000 * ${share} / 100")
  math(EXPR at "(1000 - ${inner}) / 2")
  file(WRITE ${PAGE}/icons/${name}.svg
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${size}\" height=\"${size}\" viewBox=\"0 0 1000 1000\">"
    "<defs><linearGradient id=\"ground\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
    "<stop offset=\"0\" stop-color=\"#ffd6e8\"/><stop offset=\"1\" stop-color=\"#ff9ec7\"/></linearGradient></defs>"
    "<rect width=\"1000\" height=\"1000\" fill=\"url(#ground)\"/>"
    "<svg x=\"${at}\" y=\"${at}\" width=\"${inner}\" height=\"${inner}\" viewBox=\"0 0 256 256\">${icon_inside}</svg></svg>\n")
  execute_process(COMMAND ${RSVG} --width ${size} --height ${size} ${PAGE}/icons/${name}.svg
                  --output ${PAGE}/icons/${name}.png RESULT_VARIABLE failed)
  file(REMOVE ${PAGE}/icons/${name}.svg)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not make icons/${name}.png")
  endif()
endfunction()
file(MAKE_DIRECTORY ${PAGE}/icons)
foreach(size 192 512)
  execute_process(COMMAND ${RSVG} --width ${size} --height ${size} --keep-aspect-ratio ${icon}
                  --output ${PAGE}/icons/icon-${size}.png RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not make icons/icon-${size}.png")
  endif()
  icon_on_ground(maskable-${size} ${size} 72)
endforeach()
icon_on_ground(apple-touch-icon 180 84)

set(files index.html frontend.js languages.js manifest.webmanifest icon.svg docs/privacy.html fonts/Quicksand-Bold.ttf
          icons/icon-192.png icons/icon-512.png icons/maskable-192.png icons/maskable-512.png
          icons/apple-touch-icon.png game.js game.wasm game.data)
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
