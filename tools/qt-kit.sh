#!/usr/bin/env bash
# Makes sure a cross-built Qt kit is in the cache and prints its folder (progress goes to standard error).
#
#   bash tools/qt-kit.sh windows   Qt for 64-bit Windows (MinGW-w64), shared; about 45 minutes on 2 cores
#   bash tools/qt-kit.sh web       Qt for WebAssembly (Debian's emscripten), static, without threads;
#                                  about ten minutes on 2 cores
#
# Both are qtbase from Debian's own qt6-base source package, the version of the host tools installed with
# qt6-base-dev-tools, built with only what the program needs. A kit lives in
# ${XDG_CACHE_HOME:-~/.cache}/tarnwick/ under a name made of the versions and a digest of its recipe, so a
# change of options or toolchain builds a new kit beside the old one; later runs find it and return at once.
# Two runs that want the same kit at once: the second waits for the first, then finds the kit made.
#
# For Windows, TARNWICK_QT_WINDOWS_KIT may name a prepared kit instead: a folder (used as it is) or an
# archive (.tar.xz, unpacked once into the cache).
#
# The source comes through a private apt configuration (deb-src lines for the Debian archives the machine
# already uses), so the machine's own apt sources stay as they are.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly repo_root
readonly cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick
readonly COMPLETE_MARK=.tarnwick-kit-complete
readonly EMSCRIPTEN_ROOT=/usr/share/emscripten

# What every kit leaves out: the program uses Core, Gui and Widgets only. Debian's source has no Wintab
# header, so tablet events are off on every target alike.
readonly COMMON_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF
)

# --- the table of targets ------------------------------------------------------------------------------------
# For each target: the toolchain file, its own options, the name it goes by in the kit's folder, and the file
# that shows a finished kit. Bump a target's RECIPE when its steps below change in a way the options do not
# show.
declare -A TOOLCHAIN=(
    [windows]=$repo_root/cmake/mingw-w64-x86_64.cmake
    [web]=$EMSCRIPTEN_ROOT/cmake/Modules/Platform/Emscripten.cmake
)
# OpenGL stays on for Windows (dynamic): its platform plugin does not compile without it. A static build
# cannot have an RPATH; the browser build has no threads.
declare -A TARGET_OPTIONS=(
    [windows]="-DBUILD_SHARED_LIBS=ON"
    [web]="-DBUILD_SHARED_LIBS=OFF -DFEATURE_rpath=OFF -DFEATURE_thread=OFF -DFEATURE_optimize_size=ON"
)
# Every byte of the browser's kit that the lesson links is downloaded by every pupil's tablet, so the web kit
# is optimised for size and leaves out what the lesson never shows: rich text, style sheets, the widgets and
# dialogs beyond a button, a slider, a label and the one message box, image formats other than PNG, and the
# built-in MIME database. The fast SHA-3 is swapped for the small one.
readonly WEB_FEATURES_LEFT_OUT=(
    gestures sha3_fast mimetype_database
    texthtmlparser cssparser textodfwriter textmarkdownreader textmarkdownwriter pdf movie sessionmanager
    undocommand whatsthis jpeg gif ico
    style_stylesheet effects graphicsview graphicseffect itemviews filedialog colordialog fontdialog inputdialog
    progressdialog errormessage wizard dockwidget mdiarea calendarwidget
    datetimeedit textedit textbrowser splashscreen keysequenceedit lcdnumber dial tabwidget toolbox splitter
    commandlinkbutton combobox fontcombobox completer statustip sizegrip syntaxhighlighter scroller
)
# The Windows kit's DLLs ship with the program, so they are stripped; emscripten has no strip for archives.
declare -A INSTALL_OPTIONS=(
    [windows]=--strip
    [web]=""
)
declare -A KIT_PROOF=(
    [windows]=bin/Qt6Widgets.dll
    [web]=lib/libQt6Widgets.a
)
# One recipe number for each target, so that a change to one target's steps leaves the other's kit standing.
declare -A RECIPE=(
    [windows]=5
    [web]=7
)

say() { echo "qt-kit: $*" >&2; }
die() {
    say "$*"
    exit 1
}

installed_version() { # package
    dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true
}

upstream_of() { # Debian version, e.g. 6.4.2+dfsg-10 -> 6.4.2
    local version=${1#*:}
    echo "${version%%[+~-]*}"
}

target_label() { # target
    case "$1" in
    windows) echo mingw-w64 ;;
    web) echo "wasm-emscripten-$(installed_version emscripten)" ;;
    esac
}

options_of() { # target
    # shellcheck disable=SC2206 # the table holds words
    local own=(${TARGET_OPTIONS[$1]}) feature
    printf '%s\n' "${COMMON_OPTIONS[@]}" "${own[@]}"
    if [[ $1 == web ]]; then
        for feature in "${WEB_FEATURES_LEFT_OUT[@]}"; do
            echo "-DFEATURE_$feature=OFF"
        done
    fi
}

kit_folder() { # target
    local digest
    digest=$({
        echo "${RECIPE[$1]}"
        options_of "$1"
        cat "${TOOLCHAIN[$1]}"
    } | sha256sum | cut -c1-10)
    echo "$cache_root/qt-$(installed_version qt6-base-dev-tools | tr '+~:' '---')-$(target_label "$1")-$digest"
}

is_kit() { # target folder
    [[ -f "$2/lib/cmake/Qt6/qt.toolchain.cmake" && -f "$2/${KIT_PROOF[$1]}" ]]
}

lock() { # file; held until the script ends
    mkdir -p "$cache_root"
    exec 9>"$1.lock"
    flock 9
}

# --- a prepared Windows kit ----------------------------------------------------------------------------------
# An archive is unpacked once, into a folder named after the archive and a digest of its contents.
unpack_archive() { # archive
    local archive=$1 name target
    name=$(basename "$archive")
    target="$cache_root/${name%.tar.*}-$(sha256sum "$archive" | cut -c1-10)"
    lock "$target"
    if [[ ! -f "$target/$COMPLETE_MARK" ]]; then
        say "unpacking $archive into $target"
        rm -rf "$target"
        mkdir -p "$target"
        tar -xf "$archive" -C "$target" --strip-components=1
        touch "$target/$COMPLETE_MARK"
    fi
    echo "$target"
}

given_windows_kit() {
    local given=$TARNWICK_QT_WINDOWS_KIT kit
    if [[ -f "$given" ]]; then
        kit=$(unpack_archive "$(realpath "$given")")
    else
        kit=$(realpath -m "$given")
    fi
    is_kit windows "$kit" ||
        die "TARNWICK_QT_WINDOWS_KIT=$given is not a Qt for Windows kit (no lib/cmake/Qt6/qt.toolchain.cmake, bin/Qt6Widgets.dll)"
    echo "$kit"
}

# --- the source ----------------------------------------------------------------------------------------------
debian_archives() {
    # shellcheck disable=SC2016 # apt's own placeholders
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' 'Origin: Debian' |
        sort -u
}

fetch_source() { # work folder; prints the source folder
    local work=$1 archives qt_version
    qt_version=$(installed_version qt6-base-dev-tools)
    archives=$(debian_archives)
    if [[ -z "$archives" && $EUID -eq 0 ]]; then
        # The archives' Release files tell which are Debian's; a machine that never updated has none yet.
        apt-get -q update >&2
        archives=$(debian_archives)
    fi
    [[ -n "$archives" ]] || die "the machine's apt knows no Debian archive (run apt-get update first)"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d"
    sed 's/^/deb-src /' <<<"$archives" >"$work/apt/sources.list"
    local apt_private=(
        -o "Dir::Etc::sourcelist=$work/apt/sources.list"
        -o "Dir::Etc::sourceparts=$work/apt/sources.list.d"
        -o "Dir::State::lists=$work/apt/lists"
        -o "Dir::Cache=$work/apt/cache"
        -o "APT::Sandbox::User=$(id -un)"
    )
    apt-get "${apt_private[@]}" -q update >&2
    (
        cd "$work"
        if ! apt-get "${apt_private[@]}" -q source --only-source "qt6-base=$qt_version" >&2; then
            say "no source of qt6-base $qt_version in the archives; taking the newest of Qt $(upstream_of "$qt_version")"
            apt-get "${apt_private[@]}" -q source --only-source qt6-base >&2
        fi
    )
    local source_dir source_upstream
    source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    [[ -n "$source_dir" ]] || die "apt-get source left no qt6-base folder in $work"
    source_upstream=$(sed -n 's/^set(QT_REPO_MODULE_VERSION "\([0-9.]*\)").*/\1/p' "$source_dir/.cmake.conf")
    [[ "$source_upstream" == "$(upstream_of "$qt_version")" ]] ||
        die "the source is Qt $source_upstream but the host tools are Qt $(upstream_of "$qt_version")"
    echo "$source_dir"
}

# --- what each target changes in the source ------------------------------------------------------------------
prepare_windows_source() { :; }

leave_out_resource() { # CMakeLists.txt, target, resource
    grep -q "^qt_internal_add_resource($2 \"$3\"" "$1" || die "$1 no longer bundles $3 as this recipe expects"
    sed -i "/^qt_internal_add_resource($2 \"$3\"/,/^)/d" "$1"
}

prepare_web_source() { # source folder
    # Pictures and fonts that Qt compiles into every program, which the page downloads but never shows: the
    # three fallback fonts for the browser (a megabyte; the page brings its own, cut to the lesson's
    # characters) and the styles' icons for file dialogs, message boxes and docks (350 kB; the lesson's one
    # message box has no icon). Qt reads them only if they are there.
    leave_out_resource "$1/src/plugins/platforms/wasm/CMakeLists.txt" QWasmIntegrationPlugin wasmfonts
    leave_out_resource "$1/src/widgets/CMakeLists.txt" Widgets qstyle
    leave_out_resource "$1/src/widgets/CMakeLists.txt" Widgets qstyle1
    local application=$1/src/widgets/kernel/qapplication.cpp
    grep -q '^    Q_INIT_RESOURCE(qstyle);$' "$application" || die "$application no longer asks for the styles' icons"
    sed -i '/^    Q_INIT_RESOURCE(qstyle);$/d' "$application"
    # Two headers of the styles use QHash without including it; they had it through the item views' headers,
    # which the kit leaves out.
    local header
    for header in qcommonstyle_p.h qpixmapstyle_p_p.h; do
        sed -i '0,/^#include/s//#include <QtCore\/qhash.h>\n#include/' "$1/src/widgets/styles/$header"
    done
    # Without a graphics card the browser draws the canvas in software too, and copying each window's whole
    # picture onto it cost more than anything else in a frame. The canvas now keeps its pixels between
    # frames, and the compositor draws only the areas the windows repainted. (A change to the patch is a
    # change of recipe: bump the web kit's number.)
    patch --batch --forward --silent -p1 -d "$1" <"$repo_root/tools/web/qt-compositor-damage.patch" ||
        die "the page's compositor no longer takes tools/web/qt-compositor-damage.patch"
    # The page's compositor copies each window's picture onto the canvas pixel for pixel, so a multisampled
    # canvas smooths nothing. It costs a browser drawing in software: the samples are resolved, and the canvas
    # read back, at every frame, while the page waits.
    local context=$1/src/plugins/platforms/wasm/qwasmopenglcontext.cpp
    grep -q '^    attributes.antialias = true;$' "$context" || die "$context no longer asks for a multisampled canvas"
    sed -i 's/^    attributes.antialias = true;$/    attributes.antialias = false;/' "$context"
}

# --- what each target's kit needs after installing ------------------------------------------------------------
finish_windows_kit() { # kit
    # The program's build reads the toolchain from the kit, so a kit copied elsewhere still builds.
    cp "${TOOLCHAIN[windows]}" "$1/mingw-w64-x86_64.cmake"
}

finish_web_kit() { # kit
    # Qt's qt-cmake wants $EMSDK/.emscripten naming an emscripten root inside $EMSDK, and runs $EMSDK/em/emcc.
    local emsdk=$1/emsdk entry
    mkdir -p "$emsdk/em"
    echo "EMSCRIPTEN_ROOT = 'em'" >"$emsdk/.emscripten"
    for entry in "$EMSCRIPTEN_ROOT"/* "$EMSCRIPTEN_ROOT"/.emscripten; do
        [[ -e "$entry" ]] && ln -sfn "$entry" "$emsdk/em/$(basename "$entry")"
    done
    ln -sfn /usr/bin/emcc "$emsdk/em/emcc"
    ln -sfn /usr/bin/em++ "$emsdk/em/em++"
}

build_kit() { # target kit
    local target=$1 kit=$2 work=$2.build source_dir started=$SECONDS options
    say "building $(basename "$kit") from Debian's qt6-base source"
    rm -rf "$work" "$kit"
    mkdir -p "$work"
    source_dir=$(fetch_source "$work")
    "prepare_${target}_source" "$source_dir"
    mapfile -t options < <(options_of "$target")
    # Emscripten's JavaScript optimizer needs Debian's node modules (acorn).
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="${TOOLCHAIN[$target]}" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DCMAKE_INSTALL_PREFIX="$kit" "${options[@]}" >"$work/configure.log" 2>&1 ||
        die "configuring Qt failed; see $work/configure.log"
    nice -n 10 cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
        die "building Qt failed; see $work/build.log"
    # shellcheck disable=SC2086 # empty for a target that installs as it is
    cmake --install "$work/build" ${INSTALL_OPTIONS[$target]} >"$work/install.log" 2>&1 || die "installing Qt failed; see $work/install.log"
    "finish_${target}_kit" "$kit"
    touch "$kit/$COMPLETE_MARK"
    rm -rf "$work"
    say "built $(basename "$kit") in $(((SECONDS - started) / 60)) min"
}

check_tools() { # target
    [[ -n "$(installed_version qt6-base-dev-tools)" ]] || die "Qt's host tools are missing (Debian package qt6-base-dev-tools)"
    [[ -f "${TOOLCHAIN[$1]}" ]] || die "no toolchain file at ${TOOLCHAIN[$1]}"
    if [[ $1 == web ]]; then
        [[ -n "$(installed_version emscripten)" ]] || die "emscripten is missing (Debian package emscripten)"
    fi
}

main() {
    if (($# != 1)) || [[ $1 != windows && $1 != web ]]; then
        echo "usage: bash tools/qt-kit.sh windows|web" >&2
        exit 2
    fi
    local target=$1 kit
    if [[ $target == windows && -n "${TARNWICK_QT_WINDOWS_KIT:-}" ]]; then
        given_windows_kit
        return
    fi
    check_tools "$target"
    kit=$(kit_folder "$target")
    if [[ ! -f "$kit/$COMPLETE_MARK" ]]; then
        lock "$kit"
        if [[ ! -f "$kit/$COMPLETE_MARK" ]] || ! is_kit "$target" "$kit"; then
            build_kit "$target" "$kit"
        fi
    fi
    echo "$kit"
}

main "$@"
