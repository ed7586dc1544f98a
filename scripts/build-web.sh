#!/usr/bin/env bash
# Builds the browser version of Velmora: velmora.html with its .js, .wasm and packed assets in
# build-web/ (or $VELMORA_WEB_BUILD_DIR), from the same sources as the desktop game. Arguments
# go to CMake (bench/web-bench.sh adds -DVELMORA_COUNT_ALLOCATIONS=ON).
#
# What it stands on is made once and kept outside the source tree, in ~/.cache/velmora-web (or
# $VELMORA_WEB_PREFIX): SDL2, Box2D, SDL2_image, SDL2_ttf with FreeType and SDL2_mixer, built
# for the browser from Debian's own source packages (emscripten's ports would download).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${VELMORA_WEB_PREFIX:-$HOME/.cache/velmora-web}"
build="${VELMORA_WEB_BUILD_DIR:-$root/build-web}"
jobs="${VELMORA_WEB_JOBS:-$(( $(nproc 2>/dev/null || echo 2) < 6 ? $(nproc 2>/dev/null || echo 2) : 6 ))}"

# emscripten's optimiser needs Debian's acorn, which lives outside node's own search path.
export NODE_PATH=/usr/share/nodejs
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

install_packages() {
    local wanted=(emscripten node-acorn dpkg-dev cmake ninja-build nodejs npm chromium
                  nlohmann-json3-dev fonts-dejavu-core)
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    # A machine whose node came from elsewhere has npm with it.
    if command -v npm >/dev/null && [ "${#missing[@]}" -gt 0 ]; then
        local keep=()
        for p in "${missing[@]}"; do
            case "$p" in nodejs|npm) command -v node >/dev/null || keep+=("$p") ;; *) keep+=("$p") ;; esac
        done
        missing=("${keep[@]+"${keep[@]}"}")
    fi
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "build-web: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Debian's source packages, fetched with apt folders of their own so that the system's apt
# configuration stays as it was: the same mirror apt already uses, with a deb-src entry.
fetch_sources() {
    local src="$prefix/src"
    mkdir -p "$src" "$prefix/apt/lists/partial" "$prefix/apt/sources.list.d"
    local list="$prefix/apt/sources.list.d/velmora-src.sources"
    if [ ! -s "$list" ]; then
        local from
        for from in /etc/apt/sources.list.d/*.sources; do
            [ -f "$from" ] || continue
            sed -e 's/^Types:.*/Types: deb-src/' "$from"
            echo
        done >"$list"
        if [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$prefix/apt/sources.list"
        fi
        touch "$prefix/apt/sources.list"
    fi
    # Fetched as root into root's own folders: apt's download user could not write there.
    local apt_opts=(-o "APT::Sandbox::User=root" -o "Dir::Etc::SourceList=$prefix/apt/sources.list"
                    -o "Dir::Etc::SourceParts=$prefix/apt/sources.list.d"
                    -o "Dir::State::Lists=$prefix/apt/lists")
    if [ ! -f "$prefix/apt/updated" ]; then
        apt-get "${apt_opts[@]}" update -qq
        touch "$prefix/apt/updated"
    fi
    local pkg
    for pkg in libsdl2 box2d libsdl2-image freetype libsdl2-ttf libsdl2-mixer; do
        if ! ls -d "$src/$pkg"/*/ >/dev/null 2>&1; then
            mkdir -p "$src/$pkg"
            (cd "$src/$pkg" && apt-get "${apt_opts[@]}" source -qq --download-only "$pkg" >/dev/null &&
                dpkg-source -x --no-check ./*.dsc >/dev/null)
        fi
    done
}

source_dir() { ls -d "$prefix/src/$1"/*/ | head -n1; }

# One library: configured and installed into the prefix, once; a stamp says it is done.
build_library() {
    local name="$1"; shift
    local stamp="$prefix/stamps/$name"
    [ -f "$stamp" ] && return 0
    echo "build-web: building $name for the browser (once)"
    local dir; dir="$(source_dir "$name")"
    local out="$prefix/build/$name"
    rm -rf "$out"; mkdir -p "$prefix/build"
    emcmake cmake -S "$dir" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$out.log" 2>&1 ||
        { tail -n 40 "$out.log"; exit 1; }
    cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 || { tail -n 40 "$out.log"; exit 1; }
    cmake --install "$out" >>"$out.log" 2>&1 || { tail -n 40 "$out.log"; exit 1; }
    mkdir -p "$prefix/stamps"
    touch "$stamp"
}

build_libraries() {
    # Image decoders are SDL2_image's own (PNG and JPEG through stb), so no libpng or libjpeg.
    local no_ext=(-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF
                  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF
                  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF)
    build_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    build_library box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
    build_library libsdl2-image "${no_ext[@]}"
    build_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    build_library libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
    build_library libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

# nlohmann-json is header-only: a copy of Debian's headers in the prefix keeps the host's own C
# headers off the browser build's include path.
copy_json() {
    if [ ! -f "$prefix/json/include/nlohmann/json.hpp" ]; then
        mkdir -p "$prefix/json/include"
        cp -r /usr/include/nlohmann "$prefix/json/include/"
    fi
}

build_page() {
    mkdir -p "$build"
    emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVELMORA_WEB_PREFIX="$prefix" "$@" >"$build/configure.log" 2>&1 ||
        { tail -n 40 "$build/configure.log"; exit 1; }
    cmake --build "$build" -j "$jobs" --target velmora
    echo "build-web: $build/velmora.html"
}

# The browser tests' driver, pinned by web/package-lock.json; Chromium is Debian's.
install_test_driver() {
    if [ ! -d "$root/web/node_modules/puppeteer-core" ] ||
       [ "$root/web/package-lock.json" -nt "$root/web/node_modules/.package-lock.json" ]; then
        (cd "$root/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    fi
}

install_packages
fetch_sources
build_libraries
copy_json
build_page "$@"
install_test_driver
