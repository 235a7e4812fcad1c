#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
jobs="${JOBS:-$(nproc)}"  # JOBS=6 ./run-tests.sh on a shared machine
# The scenes and the input scripts in the tree are what their generators write, and no name
# borrowed from other engines' APIs is in the code, scenes or docs.
tools/check_generated.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRICT_WARNINGS=ON -DBUILD_TESTING=ON -DBUILD_BENCH=ON > /dev/null
ninja -C build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The README's run command, ./run-game.sh, as a new user runs it: user_build_test.sh runs it in a
# clean build-user/ (a Release build of the game alone), for 300 frames headless and then as
# typed, with no option, in a window under Xvfb. Then that build installed into a temporary
# prefix and run from there; the launcher, the metainfo, the man page and the .deb through their
# validators.
tests/desktop/user_build_test.sh build-user
tests/desktop/install_test.sh build-user

# The same suite, the SDL backend and the game binary included, under AddressSanitizer and
# UndefinedBehaviorSanitizer; the suppressions name leaks of the system's libraries only.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRICT_WARNINGS=ON -DSANITIZE=ON -DBUILD_BENCH=OFF > /dev/null
ninja -C build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/sanitizers/lsan.supp":print_suppressions=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 SOAK_FRAMES=20000 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The renderer's worker threads (the pictures of a frame rasterised together, the pre-made
# rasters of a frame unpacked together) and the game's scene loading under ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRICT_WARNINGS=ON -DSANITIZE_THREAD=ON -DBUILD_BENCH=OFF > /dev/null
ninja -C build-tsan -j "$jobs" sdl_tests princess-spa
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/tests/sdl_tests \
  --gtest_filter='Renderer.PicturesMadeOnWorkers*:RasterCacheFrames.*:PremadeFolder.*:PremadeDrawing.*'
# The first scene loads on a thread of its own while the front end opens: a short run of the
# game, headless and in a window under Xvfb.
tsan_work="$(mktemp -d)"
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/princess-spa --headless --mute --frames 30 --settings "$tsan_work/h.txt"
TSAN_OPTIONS=halt_on_error=1 xvfb-run -a ./build-tsan/princess-spa --mute --frames 30 --settings "$tsan_work/w.txt"
rm -rf "$tsan_work"

# Bounded fuzzing of the scene loader, the settings parser, the input-script parser, the
# raster cache's file check, the pre-made rasters (index and bands) and the picture and clip
# probes; any one input slower than 10 s fails.
tools/fuzz.sh "${FUZZ_SECONDS:-20}"

# ---- The browser version -----------------------------------------------------------------
# The page and the unit suite built with emscripten (tools/web/build.sh); the suite under Node;
# the road in headless Chromium and Firefox against the native replay, a tablet's first finger
# tap, and a touch tablet. All of it on Debian 12's own Node (18), even where a newer one is
# installed (tools/web/debian_node.sh), so that nothing needing a newer Node can come in.
debian_node="$(tools/web/debian_node.sh build/debian-node)"
PATH="$debian_node:$PATH" tools/web/build.sh build-web
PATH="$debian_node:$PATH" ctest --test-dir build-web --output-on-failure
tests/web/road_test.sh build build-web build/web_road
tests/web/storage_test.sh build-web
# ---- end of the browser version ------------------------------------------------------------
