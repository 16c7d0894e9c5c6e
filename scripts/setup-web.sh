#!/usr/bin/env bash
# Installs what the browser build and its check need: Debian's emscripten and chromium, the game's
# libraries built for WebAssembly from Debian's source packages, and puppeteer-core for the check.
#
# The libraries go into a prefix outside the repository, named after the source packages' versions,
# the compiler's and this recipe's, so a second run finds it and takes seconds. Source packages come
# through a deb-src list derived from the machine's own apt sources, kept in a private folder so the
# system's lists stay as they are. Prints nothing but progress; the prefix is linked as $cache/prefix.
#   PELMORA_WEB_CACHE   where the prefix, the sources and the npm folder live (~/.cache/pelmora-web)
#   PELMORA_JOBS        parallel jobs for the library builds (default: every processor)
set -euo pipefail
cd "$(dirname "$0")/.."

cache=${PELMORA_WEB_CACHE:-$HOME/.cache/pelmora-web}
jobs=${PELMORA_JOBS:-$(nproc)}
recipe=1                  # raise when the build steps below change, so old prefixes are not reused
puppeteer_version=26.3.0  # the browser check's driver, used only with Debian's chromium
source_packages=(libsdl2 bullet sqlite3 freetype libsdl2-ttf libsdl2-image)
debian_packages=(emscripten chromium libstb-dev dpkg-dev tcl python3 gzip fonttools)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

install_debian_packages() {
  local missing=() p
  for p in "${debian_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # A node of another origin may already bring its npm (Debian's npm package would conflict with it).
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return
  echo "setup-web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The machine's own apt sources with every "deb" entry turned into "deb-src" (same URIs, suites and
# keys), in deb822 form or one-line form, whichever the machine uses.
derive_source_list() {
  local list=$cache/apt/sources
  mkdir -p "$list" "$cache/apt/lists/partial"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$list/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >"$list/$(basename "$f")"
  done
}

apt_src() {
  # As root apt would hand the private folder to its sandbox user, who may not enter it.
  local sandbox=()
  [ "$(id -u)" -ne 0 ] || sandbox=(-o APT::Sandbox::User=root)
  apt-get "${sandbox[@]}" -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$cache/apt/sources" \
    -o Dir::State::Lists="$cache/apt/lists" "$@"
}

# The .dsc file each source package would download: its name carries the version.
source_descriptions() {
  local p
  for p in "${source_packages[@]}"; do
    apt_src source --print-uris "$p" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'" | xargs -n1 basename
  done
}

build_libraries() {
  local prefix=$1 work=$cache/work
  rm -rf "$work" "$prefix.partial"
  mkdir -p "$work/src" "$work/build" "$prefix.partial/lib" "$prefix.partial/include"
  local P=$prefix.partial S=$work/src B=$work/build
  (cd "$S" && for p in "${source_packages[@]}"; do apt_src source --download-only -qq "$p"; done)
  (cd "$S" && for d in *.dsc; do dpkg-source --no-check -x "$d" >/dev/null; done)
  local sdl bullet sqlite freetype ttf image
  sdl=$(echo "$S"/libsdl2-2*/) bullet=$(echo "$S"/bullet-*/) sqlite=$(echo "$S"/sqlite3-*/)
  freetype=$(echo "$S"/freetype-*/) ttf=$(echo "$S"/libsdl2-ttf-*/) image=$(echo "$S"/libsdl2-image-*/)
  local quiet=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P"
               -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF -Wno-dev)
  echo "setup-web: SDL2 (its configure takes about two minutes: every check links a wasm)"
  emcmake cmake -S "$sdl" -B "$B/sdl2" "${quiet[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$B/sdl2.log"
  emmake make -C "$B/sdl2" -j"$jobs" install >>"$B/sdl2.log"
  echo "setup-web: Bullet"
  emcmake cmake -S "$bullet" -B "$B/bullet" "${quiet[@]}" -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DUSE_DOUBLE_PRECISION=OFF >"$B/bullet.log"
  emmake make -C "$B/bullet" -j"$jobs" BulletCollision BulletDynamics LinearMath >>"$B/bullet.log"
  mkdir -p "$P/include/bullet"
  (cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$P/include/bullet/" \;)
  cp "$B"/bullet/src/*/lib*.a "$P/lib/"
  echo "setup-web: SQLite"
  mkdir -p "$B/sqlite"
  (cd "$B/sqlite" && "$sqlite/configure" >configure.log && make sqlite3.c >make.log &&
    emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c sqlite3.c -o sqlite3.o &&
    emar rcs "$P/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h "$P/include/")
  echo "setup-web: FreeType, SDL2_ttf, SDL2_image"
  emcmake cmake -S "$freetype" -B "$B/freetype" "${quiet[@]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$B/freetype.log"
  emmake make -C "$B/freetype" -j"$jobs" install >>"$B/freetype.log"
  emcmake cmake -S "$ttf" -B "$B/ttf" "${quiet[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF >"$B/ttf.log"
  emmake make -C "$B/ttf" -j"$jobs" install >>"$B/ttf.log"
  emcmake cmake -S "$image" -B "$B/image" "${quiet[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON >"$B/image.log"
  emmake make -C "$B/image" -j"$jobs" install >>"$B/image.log"
  # The header-only libraries through their own folders: -I/usr/include would bring glibc's headers.
  mkdir -p "$P/headers"
  local h
  for h in nlohmann glm spdlog fmt CLI tiny_gltf.h stb/stb_image.h stb/stb_image_write.h; do
    ln -sfn "/usr/include/$h" "$P/headers/$(basename "$h")"
  done
  rm -rf "$work"
  mv "$P" "$prefix"
}

install_puppeteer() {
  local node_dir=$cache/node
  if [ -f "$node_dir/node_modules/puppeteer-core/package.json" ] &&
    grep -q "\"version\": \"$puppeteer_version\"" "$node_dir/node_modules/puppeteer-core/package.json"; then
    return
  fi
  echo "setup-web: puppeteer-core $puppeteer_version"
  mkdir -p "$node_dir"
  # puppeteer-core downloads no browser: the check hands it Debian's chromium.
  npm install --silent --no-audit --no-fund --prefix "$node_dir" "puppeteer-core@$puppeteer_version" >/dev/null
}

install_debian_packages
derive_source_list
[ -n "$(ls -A "$cache/apt/lists" 2>/dev/null | grep -v partial)" ] || apt_src update -qq
descriptions=$(source_descriptions)
if [ "$(echo "$descriptions" | grep -c '\.dsc$')" -ne ${#source_packages[@]} ]; then
  apt_src update -qq  # a list older than the archive names versions it no longer has
  descriptions=$(source_descriptions)
fi
key=$( (echo "$descriptions"; emcc --version | head -1; echo "recipe $recipe") | sha256sum | cut -c1-16)
prefix=$cache/libs-$key
if [ -d "$prefix" ]; then
  echo "setup-web: libraries already built in $prefix"
else
  echo "setup-web: building the libraries for WebAssembly into $prefix"
  export NODE_PATH=/usr/share/nodejs  # acorn, for emcc's JavaScript optimiser
  build_libraries "$prefix"
fi
ln -sfn "$prefix" "$cache/prefix"
install_puppeteer
echo "setup-web: done (prefix $cache/prefix)"
