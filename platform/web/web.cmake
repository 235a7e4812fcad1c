# The browser build (emscripten): the host's header-only libraries, GoogleTest from the
# sources Debian ships, and the flags every wasm target shares. Included from the top
# CMakeLists.txt in place of the host's find_package calls.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# Exceptions are used by the scene loader (the JSON parser reports through them).
add_compile_options(-fexceptions)
# The warnings are g++'s (see the top CMakeLists.txt); of clang's own, this one fires on members
# kept for later use, which g++ does not report.
add_compile_options(-Wno-unused-private-field)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# nlohmann/json is header-only; only its own folder of /usr/include is made visible, the rest
# of the host's headers would clash with emscripten's.
find_path(WEB_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HOST_HEADERS})
file(CREATE_LINK ${WEB_JSON_INCLUDE}/nlohmann ${WEB_HOST_HEADERS}/nlohmann SYMBOLIC)
add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE ${WEB_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS web_json)

# GoogleTest built from Debian's sources (googletest package).
function(web_add_googletest)
  find_path(WEB_GTEST_SOURCE CMakeLists.txt PATHS /usr/src/googletest NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${WEB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own sources are not held to our warning flags.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
endfunction()

# The page: game.js, game.wasm and game.data (the assets and scenes) beside the page's own
# files, the font and the privacy page, in <build>/page/.
function(web_add_page)
  set(page ${CMAKE_BINARY_DIR}/page)
  file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.cpp)
  list(APPEND WEB_SOURCES ${CMAKE_SOURCE_DIR}/app/web_main.cpp ${CMAKE_SOURCE_DIR}/app/game_session.cpp)
  file(GLOB_RECURSE WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/scenes/*)
  add_executable(princess-spa-web ${WEB_SOURCES})
  target_link_libraries(princess-spa-web PRIVATE game)
  set_target_properties(princess-spa-web PROPERTIES OUTPUT_NAME game SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${page}
                        LINK_DEPENDS "${WEB_DATA}")
  target_link_options(princess-spa-web PRIVATE
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sINITIAL_MEMORY=64MB
    "-sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,stringToUTF8,callMain]"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    # Each language's voices are fetched by the page, only the played one's (page/voices/).
    "SHELL:--exclude-file *audio/voices*"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/scenes")
  find_file(WEB_FONT Quicksand-Bold.ttf PATHS /usr/share/fonts/truetype/quicksand NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  # The home-screen icons are made from the SVG one (Debian's librsvg2-bin).
  find_program(WEB_RSVG rsvg-convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  # Run at every build (it takes milliseconds): the page's own files change without a relink.
  add_custom_target(web_page ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DPAGE=${page} -DFONT=${WEB_FONT} -DRSVG=${WEB_RSVG}
            -DLOCALE=${CMAKE_BINARY_DIR}/locale -P ${CMAKE_SOURCE_DIR}/platform/web/make_page.cmake
    DEPENDS princess-spa-web catalogs
    VERBATIM)
endfunction()
