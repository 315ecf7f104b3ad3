# Sourced by the web scripts: Debian's emscripten with a writable config and cache of our own.
# Debian ships its compiler cache frozen under /usr/share; the libraries we build and the
# ports-free link need one we may write, so the first run copies it under the user's cache.
web_cache=${XDG_CACHE_HOME:-$HOME/.cache}/needlejump-web
command -v emcc >/dev/null || { echo "web: emcc not found (scripts/setup installs emscripten)" >&2; exit 1; }
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo unknown)
export EM_CACHE=$web_cache/emscripten-$emscripten_version/cache
export EM_CONFIG=$web_cache/emscripten-$emscripten_version/config
# emscripten's JavaScript tools need acorn, which Debian installs for node here.
export NODE_PATH=/usr/share/nodejs
if [[ ! -f $EM_CONFIG ]]; then
  mkdir -p "$(dirname "$EM_CONFIG")"
  rm -rf "$EM_CACHE.tmp" && cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp" && rm -rf "$EM_CACHE" && mv "$EM_CACHE.tmp" "$EM_CACHE"
  sed -e 's/^FROZEN_CACHE.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$EM_CONFIG.tmp"
  printf '\nCACHE = %s\n' "'$EM_CACHE'" >>"$EM_CONFIG.tmp"
  mv "$EM_CONFIG.tmp" "$EM_CONFIG"
fi
web_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# emcmake's default emulator flag is refused by node 20, which fails every try_run.
web_cmake_args=(-DCMAKE_TOOLCHAIN_FILE=$web_toolchain "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch")
