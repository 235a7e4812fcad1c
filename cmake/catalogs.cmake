# The texts in every language: po/LANG.po checked against po/princess-spa.pot (a missing or
# extra line, or a voice folder that lacks a line or holds another file, fails the build naming
# it), then compiled by gettext's msgfmt into <build>/locale/LANG.mo, which the game reads and
# the install puts beside its data. The launcher and the AppStream metainfo get the same
# translations (msgfmt --desktop, --xml).
find_program(MSGFMT msgfmt)
find_package(Python3 COMPONENTS Interpreter)
if(NOT MSGFMT OR NOT Python3_FOUND)
  message(FATAL_ERROR "The game's texts need gettext's msgfmt and Python 3 (Debian packages gettext, python3)")
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS PRINCESS_SPA_LANGUAGES REGEX "^[a-zA-Z_]+$")
file(GLOB catalog_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po ${CMAKE_SOURCE_DIR}/po/princess-spa.pot
     ${CMAKE_SOURCE_DIR}/po/LINGUAS)
file(GLOB_RECURSE voice_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/audio/voices/*)
set(locale_out ${CMAKE_BINARY_DIR}/locale)
set(catalog_check ${locale_out}/checked.stamp)
add_custom_command(OUTPUT ${catalog_check}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/i18n/check_catalogs.py ${CMAKE_SOURCE_DIR}/po
          ${CMAKE_SOURCE_DIR}/assets/audio/voices
  COMMAND ${CMAKE_COMMAND} -E touch ${catalog_check}
  DEPENDS ${catalog_sources} ${voice_files} ${CMAKE_SOURCE_DIR}/tools/i18n/check_catalogs.py
  COMMENT "Checking the catalogues and the voice folders" VERBATIM)
set(catalogs ${catalog_check})
foreach(lang ${PRINCESS_SPA_LANGUAGES})
  add_custom_command(OUTPUT ${locale_out}/${lang}.mo
    COMMAND ${MSGFMT} --check -o ${locale_out}/${lang}.mo ${CMAKE_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${lang}.po ${catalog_check} VERBATIM)
  list(APPEND catalogs ${locale_out}/${lang}.mo)
endforeach()
add_custom_target(catalogs ALL DEPENDS ${catalogs})
