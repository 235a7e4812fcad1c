# The desktop install: `cmake --install BUILD [--prefix DIR]` puts the binary in bin/, the game's
# data (pictures, sounds, scenes, the privacy page) in share/princess-spa/, and what a desktop
# looks for: the launcher, the AppStream metainfo, the icon in the hicolor theme, the man page.
include(GNUInstallDirs)

set(PRINCESS_SPA_APP_ID com.littlestudio.PrincessSpa)
set(PRINCESS_SPA_DATADIR ${CMAKE_INSTALL_DATADIR}/princess-spa)
set(PRINCESS_SPA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/princess-spa)
set(PRINCESS_SPA_RELEASE_DATE 2026-12-23)
set(PRINCESS_SPA_RELEASE_MONTH "December 2026")
set(PRINCESS_SPA_RELEASE_CHANGELOG_DATE "Wed, 23 Dec 2026 12:00:00 +0000")

# The binary finds its data from its own folder, so that the whole prefix can move. Only the
# binary in this build folder also looks in the source tree (a developer's run before install).
# (The binary's folder is compared as a real path: the one SDL reports.)
file(RELATIVE_PATH data_from_binary ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/princess-spa)
get_target_property(binary_dir princess-spa RUNTIME_OUTPUT_DIRECTORY)
if(NOT binary_dir)
  set(binary_dir ${CMAKE_CURRENT_BINARY_DIR})
endif()
file(REAL_PATH ${binary_dir} binary_dir)
target_compile_definitions(princess-spa PRIVATE
  PRINCESS_SPA_DATA_FROM_BINARY="${data_from_binary}"
  PRINCESS_SPA_BUILD_DIR="${binary_dir}")

install(TARGETS princess-spa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets DESTINATION ${PRINCESS_SPA_DATADIR})
# The test scenes stay in the source tree.
install(DIRECTORY scenes DESTINATION ${PRINCESS_SPA_DATADIR} FILES_MATCHING PATTERN "*.json" PATTERN "test_*" EXCLUDE)

# Made at build time: the metainfo and the man page with this version, the compressed man page
# and changelog, the icon's PNG sizes from its SVG. Building the game builds them, so that an
# install straight after ./run-game.sh has everything.
set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
set(desktop_files)
# (the languages of po/LINGUAS go into its <languages>; msgfmt then adds their translations)
set(PRINCESS_SPA_LANGUAGES_XML "    <lang>en</lang>\n")
foreach(lang ${PRINCESS_SPA_LANGUAGES})
  string(APPEND PRINCESS_SPA_LANGUAGES_XML "    <lang>${lang}</lang>\n")
endforeach()
configure_file(packaging/${PRINCESS_SPA_APP_ID}.metainfo.xml.in ${desktop_out}/template/${PRINCESS_SPA_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/princess-spa.6.in ${desktop_out}/princess-spa.6 @ONLY)
configure_file(packaging/changelog.in ${desktop_out}/changelog @ONLY)
foreach(doc princess-spa.6 changelog)
  add_custom_command(OUTPUT ${desktop_out}/${doc}.gz
    COMMAND gzip -9n -c ${desktop_out}/${doc} > ${desktop_out}/${doc}.gz
    DEPENDS ${desktop_out}/${doc} VERBATIM)
  list(APPEND desktop_files ${desktop_out}/${doc}.gz)
endforeach()

set(icon_svg ${CMAKE_SOURCE_DIR}/assets/textures/ui/icon.svg)
set(icon_sizes 16 22 24 32 48 64 128 256 512)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  foreach(size ${icon_sizes})
    set(png ${desktop_out}/icons/${size}x${size}/${PRINCESS_SPA_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio ${icon_svg} --output ${png}
      DEPENDS ${icon_svg} VERBATIM)
    list(APPEND desktop_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert (Debian package librsvg2-bin) not found: only the scalable icon is installed")
endif()
add_custom_target(desktop_files DEPENDS ${desktop_files})
add_dependencies(princess-spa desktop_files)

# The launcher and the metainfo in every language of po/LINGUAS.
add_custom_command(OUTPUT ${desktop_out}/${PRINCESS_SPA_APP_ID}.desktop
  COMMAND ${MSGFMT} --desktop -d ${CMAKE_SOURCE_DIR}/po --template ${CMAKE_SOURCE_DIR}/packaging/${PRINCESS_SPA_APP_ID}.desktop
          -o ${desktop_out}/${PRINCESS_SPA_APP_ID}.desktop
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${PRINCESS_SPA_APP_ID}.desktop ${catalogs} VERBATIM)
add_custom_command(OUTPUT ${desktop_out}/${PRINCESS_SPA_APP_ID}.metainfo.xml
  COMMAND ${MSGFMT} --xml -d ${CMAKE_SOURCE_DIR}/po --template ${desktop_out}/template/${PRINCESS_SPA_APP_ID}.metainfo.xml
          -o ${desktop_out}/${PRINCESS_SPA_APP_ID}.metainfo.xml
  DEPENDS ${desktop_out}/template/${PRINCESS_SPA_APP_ID}.metainfo.xml ${catalogs} VERBATIM)
add_custom_target(translated_desktop_files ALL
  DEPENDS ${desktop_out}/${PRINCESS_SPA_APP_ID}.desktop ${desktop_out}/${PRINCESS_SPA_APP_ID}.metainfo.xml)
add_dependencies(princess-spa translated_desktop_files catalogs)
install(FILES ${desktop_out}/${PRINCESS_SPA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_out}/${PRINCESS_SPA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${locale_out}/ DESTINATION ${PRINCESS_SPA_DATADIR}/locale FILES_MATCHING PATTERN "*.mo")
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PRINCESS_SPA_APP_ID}.svg)
install(FILES ${desktop_out}/princess-spa.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${desktop_out}/changelog.gz DESTINATION ${PRINCESS_SPA_DOCDIR})
