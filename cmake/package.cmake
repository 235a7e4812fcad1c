# The .deb: `cpack -G DEB` in a build folder (or `cpack --config BUILD/CPackConfig.cmake`). It
# holds the desktop install under /usr; dpkg-shlibdeps adds SDL2 and zstd to its dependencies;
# the font it draws with and the libraries it loads when first needed, not seen by
# dpkg-shlibdeps, are dependencies of their own: SDL2_image (a picture not made ahead, a
# screenshot or photo), SDL2_mixer (the sound), SDL2_ttf and fontconfig (the first label).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME princess-spa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Little Studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spa day and dress-up game for young children")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Studio Dev <dev@littlestudio.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-quicksand, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libfontconfig1")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A touch-screen game for children of about three to eight: the child picks one
of three girls, gives her a spa treatment by dragging the tools onto her, then
dresses her up from a wardrobe and ends on a framed picture of her look.

The game works offline and collects nothing. A kiosk mode for classrooms keeps
it open until a grown-up leaves it.")
# Debian keeps the binaries of games in /usr/games: the package moves it there from bin/. The
# data stays in /usr/share/princess-spa, the same ../share/princess-spa from either folder.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_games_dir.cmake)
include(CPack)
