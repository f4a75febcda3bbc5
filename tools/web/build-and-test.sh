#!/usr/bin/env bash
# Builds the lesson for the browser with Qt for WebAssembly and tests the page in Chromium.
#
#   bash tools/web/build-and-test.sh LESSON_SCREEN SCENE_TOOL
#
# `bash tools/setup.sh web` runs it, after building LESSON_SCREEN (the native end-to-end test's screenshot
# helper, tests/e2e/lesson_screen.cpp) and SCENE_TOOL (the native scene tool, which draws the boards that the
# page's are compared with). Installs the Debian packages it needs, makes sure the Qt kit is in the
# cache (tools/qt-kit.sh; about ten minutes the first time), builds build-web/, which then holds the
# whole site at its top (tarnwick.html, tarnwick.js, tarnwick.wasm.gz, tarnwick.wasm, qtloader.js, with
# tarnwick.webmanifest, icons/ and service-worker.js that make it installable and keep it offline), and runs
# tests/e2e/lesson_in_browser.py on it, then tests/e2e/page_offline.py (the page after one visit with the server
# gone); their screenshots stay in build-web/screenshots/ and build-web/offline-screenshots/.
set -euo pipefail

readonly WEB_PACKAGES=(emscripten qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils chromium python3)
readonly BUILD_DIR=build-web

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$repo_root/tools/packages.sh"
cd "$repo_root"
usage="usage: bash tools/web/build-and-test.sh LESSON_SCREEN SCENE_TOOL"
lesson_screen=$(realpath "${1:?$usage}")
scene_tool=$(realpath "${2:?$usage}")

install_packages "${WEB_PACKAGES[@]}"
kit=$(bash tools/qt-kit.sh web)
echo "Qt for WebAssembly: $kit"

# Qt's CMake finds the compiler through an emsdk-shaped folder in the kit; emscripten's JavaScript optimizer
# needs Debian's node modules.
export EMSDK=$kit/emsdk
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
"$kit/bin/qt-cmake" -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARNWICK_WARNINGS_AS_ERRORS=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF
# The browser test also opens a page of its own: the lesson with a message box over it.
nice -n 10 cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target tarnwick tarnwick-message-box

echo "The page: $BUILD_DIR/tarnwick.html with tarnwick.js, tarnwick.wasm.gz (and tarnwick.wasm), qtloader.js, the manifest and the service worker"
python3 tests/e2e/lesson_in_browser.py "$BUILD_DIR" "$lesson_screen" "$scene_tool" "$BUILD_DIR/screenshots" "${@:3}"
python3 tests/e2e/page_offline.py "$BUILD_DIR" "$lesson_screen" "$BUILD_DIR/offline-screenshots"
