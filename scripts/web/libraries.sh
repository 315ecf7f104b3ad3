# Sourced by scripts/web-build after env.sh: builds the game's C and C++ libraries for wasm from
# Debian's source packages, once, into $web_libs (a prefix under the user's cache named after
# their versions and this file, so a new version or a changed recipe builds afresh).
# emscripten's own ports would download at build time; these are the same versions the desktop
# build links, from the same archive.
web_packages=(libsdl2 libsdl2-mixer bullet sqlite3 libjpeg-turbo)
web_apt=$web_cache/apt
mkdir -p "$web_apt/lists/partial"
# A private list of Debian's source packages, so the system's own lists are left as they are.
source "$(dirname "${BASH_SOURCE[0]}")/sources.sh"
[[ -f $web_apt/sources.list ]] || web_write_source_list
web_apt_opts=(-o "Dir::Etc::SourceList=$web_apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$web_apt/lists" -o Debug::NoLocking=1)
web_source_version() { apt-cache "${web_apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n '0,/^Version: /s/^Version: //p'; }
if [[ -z $(web_source_version libsdl2) ]]; then apt-get "${web_apt_opts[@]}" update -qq; fi
web_key=$(for p in "${web_packages[@]}"; do echo "$p $(web_source_version "$p")"; done; echo "$emscripten_version"; cat "${BASH_SOURCE[0]}")
web_key=$(echo "$web_key" | sha256sum | cut -c1-16)
web_libs=$web_cache/libs-$web_key

web_build_libraries() {
  local work=$web_cache/work-$web_key jobs=${WEB_JOBS:-$(nproc)}
  rm -rf "$work" && mkdir -p "$work" && cd "$work"
  apt-get "${web_apt_opts[@]}" source -qq "${web_packages[@]}" >source.log 2>&1 || { cat source.log; return 1; }
  local prefix=$web_libs.tmp
  rm -rf "$prefix"
  local common=("${web_cmake_args[@]}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
  local cm
  cm() { # cm SOURCE_DIR ARGS...: configure, build and install one CMake project
    local src=$1
    shift
    cmake -S "$src" -B "$src/wasm" "${common[@]}" "$@" >"$src.configure.log" 2>&1 || { tail -30 "$src.configure.log"; return 1; }
    cmake --build "$src/wasm" -j "$jobs" >"$src.build.log" 2>&1 || { tail -30 "$src.build.log"; return 1; }
    cmake --install "$src/wasm" >/dev/null
  }
  echo "web: building SDL2"
  cm libsdl2-[0-9]*/ -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF || return 1
  echo "web: building SDL2_mixer (WAV, and Ogg Vorbis through its built-in stb_vorbis reader)"
  cm libsdl2-mixer-[0-9]*/ -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF || return 1
  echo "web: building Bullet"
  cm bullet-*/ -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF || return 1
  echo "web: building libjpeg-turbo"
  cm libjpeg-turbo-*/ -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF || return 1
  echo "web: building SQLite"
  # The amalgamation is made by SQLite's own native tools; only it is compiled for wasm.
  (cd sqlite3-*/ && mkdir -p native && cd native && ../configure >../../sqlite.configure.log 2>&1 &&
    make sqlite3.c >../../sqlite.build.log 2>&1) || { tail -30 sqlite.*.log; return 1; }
  mkdir -p "$prefix/include" "$prefix/lib"
  # Single-threaded and without WAL's shared memory: the browser's file system has neither.
  emcc -O2 -c sqlite3-*/native/sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 && emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o || return 1
  cp sqlite3-*/native/sqlite3.h sqlite3-*/native/../src/sqlite3ext.h "$prefix/include/" 2>/dev/null ||
    cp sqlite3-*/native/sqlite3.h "$prefix/include/"
  # Header-only libraries come from the desktop's packages.
  ln -s /usr/include/glm /usr/include/nlohmann /usr/include/stb "$prefix/include/"
  cd "$web_cache" && rm -rf "$work" && mv "$prefix" "$web_libs"
}
