# The pre-made rasters (platform/sdl/premade_rasters.h): the SVG pictures rasterised at build
# time at the sizes the layout draws them in 1920 x 1080, 1280 x 720, 2560 x 1440 and 3840 x 2160
# windows (a 960 x 540 one is served by the 1280 x 720 ones, scaled down), compressed
# with zstd, into <build>/rasters, and installed beside the pictures. They are made again when a
# picture, a scene or the road changes (not when only the code does: the same pictures give the
# same pixels). Without them the game rasterises at run time, as for any other window size.
set(PRINCESS_SPA_PREMADE_WINDOW_SIZES 1920x1080 1280x720 2560x1440 3840x2160 CACHE STRING "Window sizes whose rasters are made at build time")
add_executable(pack_rasters tools/rasters/pack_rasters.cpp)
target_link_libraries(pack_rasters PRIVATE backend_sdl PkgConfig::ZSTD)

file(GLOB_RECURSE premade_inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.svg ${CMAKE_SOURCE_DIR}/scenes/*.json)
set(premade_out ${CMAKE_BINARY_DIR}/rasters)
add_custom_command(OUTPUT ${premade_out}/index.txt
  COMMAND ${CMAKE_SOURCE_DIR}/tools/rasters/make_rasters.sh $<TARGET_FILE:princess-spa> $<TARGET_FILE:pack_rasters>
          ${CMAKE_SOURCE_DIR} ${premade_out} ${PRINCESS_SPA_PREMADE_WINDOW_SIZES}
  DEPENDS ${premade_inputs} ${CMAKE_SOURCE_DIR}/tests/e2e/road.txt ${CMAKE_SOURCE_DIR}/tools/rasters/make_rasters.sh
          pack_rasters
  COMMENT "Rasterising the pictures at the layout's sizes" VERBATIM)
add_custom_target(premade_rasters ALL DEPENDS ${premade_out}/index.txt)
add_dependencies(premade_rasters princess-spa)
# OPTIONAL: a build of the game target alone installs a game that rasterises at run time.
install(DIRECTORY ${premade_out}/ DESTINATION ${PRINCESS_SPA_DATADIR}/rasters OPTIONAL)
