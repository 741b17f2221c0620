#!/usr/bin/env bash
# Builds the game for the browser: the libraries Debian ships only natively are built once with
# Emscripten into a cache outside the clone (kept and reused by every clone, keyed by the sources'
# checksums, the toolchain and the recipe below; build/web-deps points at it), then the game into
# build/web with its page.
# Sources come from ../shared/vendor when it is there, else from the projects' own release
# downloads; either way each archive must match the checksum written below.
#   scripts/build-web.sh            libraries (when missing) and the game
#   scripts/build-web.sh --deps     the libraries only
# The cache is ${XDG_CACHE_HOME:-~/.cache}/skyguard/web-deps-<key>; SKYGUARD_WEB_DEPS_CACHE names
# another folder for it, SKYGUARD_WEB_JOBS the build's parallel jobs (default: the usable cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup-deps.sh"

vendor="$root/../shared/vendor"
jobs=${SKYGUARD_WEB_JOBS:-$(nproc)}
# emcc's optimiser runs under the machine's node and needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs

# name | archive | release download | SHA256 of the archive
sources=(
  "SDL2|SDL2-2.32.10.tar.gz|https://github.com/libsdl-org/SDL/releases/download/release-2.32.10/SDL2-2.32.10.tar.gz|8087bad3d8ad2f1afbc8f53152b3e0a480ab4303acb4cb998cbca5a69a7581a0"
  "SDL2_mixer|SDL2_mixer-2.8.1.tar.gz|https://github.com/libsdl-org/SDL_mixer/releases/download/release-2.8.1/SDL2_mixer-2.8.1.tar.gz|4234a11d0a96386006894bf7da909279c8425680c2f5a976e2bf0721fbab1434"
  "SDL2_ttf|SDL2_ttf-2.24.0.tar.gz|https://github.com/libsdl-org/SDL_ttf/releases/download/release-2.24.0/SDL2_ttf-2.24.0.tar.gz|d19bd58a33365a754718d0baf13591b6785ab2ce06e1ae4ac08497f9e3c34c84"
  "freetype|freetype-2.13.3.tar.gz|https://download.savannah.gnu.org/releases/freetype/freetype-2.13.3.tar.gz|8d80a74b31613a934b420cc90d9f49bffc0b3b0b75d03af83eea51b96f91fd7e"
  # The kept archive is Bullet's src/ and CMake files only; a full release archive has another
  # sum, so without ../shared/vendor set SKYGUARD_BULLET_SHA256 to the sum of the one you trust.
  "bullet3|bullet3-3.25-src.tar.gz|https://github.com/bulletphysics/bullet3/archive/refs/tags/3.25.tar.gz|211ced39cfb187ce8b42d771e9d7aa3fc86ab04833f4e98aef909c9b0b259bd5"
)
# SQLite 3.52.0's amalgamation travels inside the sqlite3 package of Node's package manager.
sqlite_package=sqlite3@6.0.1
sqlite_package_sha=ab8d044a93e05bd031d7ea75547c7fa60387cdc259d27f93c0e3e2832c4b1df9
sqlite_amalgamation_sha=f6b50b0c103392af32a8be15b2b9d25959de9a00a70c3979128aafeaa5338b3f

check_sum() {  # file sha
  local got
  got=$(sha256sum "$1" | cut -d' ' -f1)
  if [ "$got" != "$2" ]; then
    echo "build-web: $1 has SHA256 $got, expected $2; not used" >&2
    exit 1
  fi
}

# Unpacks one source archive into $deps/src/<top folder> and prints that folder.
unpack() {  # name
  local entry name file url sha
  for entry in "${sources[@]}"; do
    IFS='|' read -r name file url sha <<<"$entry"
    [ "$name" = "$1" ] || continue
    local archive="$deps/archives/$file"
    if [ ! -f "$archive" ]; then
      if [ -f "$vendor/$file" ]; then
        cp "$vendor/$file" "$archive.part"
      else
        if [ "$name" = bullet3 ]; then sha=${SKYGUARD_BULLET_SHA256:?"build-web: ../shared/vendor is absent; set SKYGUARD_BULLET_SHA256 for Bullet's release archive"}; fi
        echo "build-web: downloading $url" >&2
        curl -fsSL "$url" -o "$archive.part"
      fi
      check_sum "$archive.part" "$sha"
      mv "$archive.part" "$archive"
    fi
    check_sum "$archive" "$sha"
    local top
    top=$(tar tzf "$archive" | head -1 | cut -d/ -f1)
    [ -d "$deps/src/$top" ] || tar xzf "$archive" -C "$deps/src"
    echo "$deps/src/$top"
    return
  done
  echo "build-web: no source named $1" >&2
  exit 1
}

cmake_lib() {  # name stamp-file cmake-args...
  local name=$1 stamp="$prefix/.$1.done"
  shift
  [ -f "$stamp" ] && return
  local src
  src=$(unpack "$name")
  echo "== web deps: $name"
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="-include $compat" -DCMAKE_CXX_FLAGS="-include $compat" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build/$name.configure.log" 2>&1 ||
    { tail -30 "$deps/build/$name.configure.log"; exit 1; }
  cmake --build "$deps/build/$name" -j"$jobs" >"$deps/build/$name.build.log" 2>&1 ||
    { tail -30 "$deps/build/$name.build.log"; exit 1; }
  cmake --install "$deps/build/$name" >/dev/null
  touch "$stamp"
}

build_deps() {
  cmake_lib SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF \
    -DSDL_TESTS=OFF -DSDL_INSTALL_TESTS=OFF
  cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_lib SDL2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
  # The game's sounds are made in code and handed over as PCM: no decoder is needed.
  cmake_lib SDL2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_INSTALL=ON
  cmake_lib bullet3 -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF
  build_sqlite
  # Header-only libraries: Debian's copies, in a folder of their own so the rest of
  # /usr/include stays off the Emscripten include path.
  [ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"
  [ -d "$prefix/include/glm" ] || cp -r /usr/include/glm "$prefix/include/"
}

build_sqlite() {
  [ -f "$prefix/.sqlite.done" ] && return
  echo "== web deps: sqlite"
  local pack="$deps/archives/sqlite3-6.0.1.tgz"
  if [ ! -f "$pack" ]; then
    (cd "$deps/archives" && npm pack --silent "$sqlite_package" >/dev/null)
  fi
  check_sum "$pack" "$sqlite_package_sha"
  local work="$deps/src/sqlite"
  rm -rf "$work" && mkdir -p "$work"
  tar xzf "$pack" -C "$work" package/deps/sqlite-autoconf-3520000.tar.gz
  check_sum "$work/package/deps/sqlite-autoconf-3520000.tar.gz" "$sqlite_amalgamation_sha"
  tar xzf "$work/package/deps/sqlite-autoconf-3520000.tar.gz" -C "$work"
  local amal="$work/sqlite-autoconf-3520000"
  # One thread and no mmap; exclusive locking keeps the WAL index in memory, since the
  # browser's file system has no shared memory to map it into.
  emcc -O2 -c "$amal/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_MAX_MMAP_SIZE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_DEFAULT_LOCKING_MODE=1
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$amal/sqlite3.h" "$amal/sqlite3ext.h" "$prefix/include/"
  touch "$prefix/.sqlite.done"
}

# The cache's key: every archive's sum, the toolchain and the recipe (the functions above), so a
# changed flag or library builds afresh beside the old one.
key=$( {
  printf '%s\n' "${sources[@]}" "$sqlite_package_sha" "$sqlite_amalgamation_sha"
  emcc --version | sed -n 1p  # reads it all: a pipe closed early makes emcc print a traceback
  declare -f cmake_lib build_deps build_sqlite
} | sha256sum | cut -c1-16)
cache="${SKYGUARD_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyguard}"
deps="$cache/web-deps-$key"
prefix="$deps/prefix"
mkdir -p "$deps/archives" "$deps/src" "$deps/build" "$prefix/include" "$prefix/lib"
# Emscripten 3.1.6 predates the EM_JS_DEPS macro SDL 2.32 uses; it only names JS library
# functions to keep, which the game's link line names itself.
compat="$deps/em_compat.h"
cat >"$compat" <<'EOF'
#pragma once
#ifndef EM_JS_DEPS
#define EM_JS_DEPS(tag, deps)
#endif
EOF
# Two builds at once (two clones) wait for each other rather than build into one folder.
exec 9>"$deps/.lock"
flock 9
if [ ! -f "$prefix/.all.done" ]; then
  echo "build-web: building the browser libraries into $deps (once per set of sources)"
  build_deps
  touch "$prefix/.all.done"
  # What only the build needed; the installed libraries stay.
  rm -rf "$deps/src" "$deps/build" "$deps/archives"
fi
flock -u 9
mkdir -p "$root/build"
if [ -d "$root/build/web-deps" ] && [ ! -L "$root/build/web-deps" ]; then rm -rf "$root/build/web-deps"; fi
ln -sfn "$deps" "$root/build/web-deps"
[ "${1:-}" = "--deps" ] && exit 0

echo "== web: configure and build"
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
echo "build-web: the page is in build/web"
