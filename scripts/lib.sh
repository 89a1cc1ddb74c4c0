# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the scripts share; sourced, never run:
#   source "$(dirname "$0")/lib.sh"     (from scripts/; tests/web/run names it from the root)

log() { printf '== %s\n' "$*" >&2; }

# Runs a command as root: through sudo where we are not root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of Debian's packages named that are missing; packages already
# present are left alone, so a second run does nothing.
ensure_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  log "Installing: ${missing[*]}"
  as_root apt-get update -qq
  # sudo drops the caller's environment: the front end is set on the far side.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
}

# --- A static Qt built from Debian's own qt6-base source package ---------------
# The caller sets, before qt_cache_key:
#   qt_options    configure's options (an array); they are hashed into the key
#   qt_what       what it is called in the log ("Qt for Windows")
#   qt_target     the platform, for the build notes ("x86_64-w64-mingw32")
#   qt_compiler   the compiler, for the build notes
#   qt_minutes    about how long a build takes on 2 cores
#   qt_lock       the lock file's name in the cache folder
#   qt_sources    the name of the temporary deb-src entry
# and defines qt_licences SOURCE-FOLDER DESTINATION, and may define qt_prepare,
# run before configure. It is built once into a cache folder outside the
# repository, ${VERMINAS_CACHE:-/var/cache/verminas}, named by the key, so a
# fresh clone on the same machine finds it again in seconds.
cache=${VERMINAS_CACHE:-/var/cache/verminas}
jobs=${VERMINAS_JOBS:-2}

# qt_cache_key PLATFORM [FILE...]: sets qt_key and qt, its folder. The key
# holds the source package's version, PLATFORM (with the compiler's version)
# and a hash of qt_options and of the FILEs (without their licence line, which
# builds nothing: the archives made before it was added still apply).
qt_cache_key() {
  local platform=$1 version hash
  shift
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  hash=$( { printf '%s\n' "${qt_options[@]}"; [ $# -eq 0 ] || grep -hv '^# SPDX-License-Identifier:' "$@"; } | sha256sum | cut -c1-10)
  qt_key="qt-${version//[^A-Za-z0-9.]/_}-$platform-$hash"
  qt=$cache/$qt_key
}

build_qt() {  # CONFIGURE-ARGUMENTS...
  local work=$cache/$qt_key.work version
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  rm -rf "$work"
  mkdir -p "$work"
  log "$qt_what is not in the cache: building $qt_key (about $qt_minutes minutes; log: $cache/$qt_key.log)"
  : >"$cache/$qt_key.log"
  # The source package, through a deb-src entry that lives only as long as this.
  local sources=/etc/apt/sources.list.d/$qt_sources.sources
  trap 'as_root rm -f '"$sources"'; as_root apt-get update -qq || true' RETURN
  local uris suites
  uris=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  suites=$(sed -n 's/^Suites: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  as_root tee "$sources" >/dev/null <<SRC
Types: deb-src
URIs: ${uris:?no Debian source in /etc/apt/sources.list.d/debian.sources}
Suites: ${suites:-bookworm bookworm-updates}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  as_root apt-get update -qq
  (cd "$work" && apt-get source -qq "qt6-base=$version") >>"$cache/$qt_key.log" 2>&1
  as_root rm -f "$sources"
  local src
  src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base-*' | head -1)
  [ -n "$src" ] || { echo "apt-get source qt6-base gave no source folder" >&2; exit 1; }
  mkdir -p "$qt" "$work/build"
  ! declare -F qt_prepare >/dev/null || qt_prepare
  local start=$SECONDS
  (cd "$work/build" && "$src/configure" -prefix "$qt" "${qt_options[@]}" "$@") >>"$cache/$qt_key.log" 2>&1
  log "Qt configured in $((SECONDS - start)) s; building"
  cmake --build "$work/build" --parallel "$jobs" >>"$cache/$qt_key.log" 2>&1
  cmake --install "$work/build" >>"$cache/$qt_key.log" 2>&1
  {
    echo "Qt $version for $qt_target, built from Debian's qt6-base source package"
    echo "source: $(basename "$src") ($(ls "$work"/*.dsc | xargs -n1 basename))"
    echo "compiler: $qt_compiler"
    echo "configure: ${qt_options[*]}"
    echo "build time: $((SECONDS - start)) s on $jobs jobs"
  } >"$qt/verminas-qt-build.txt"
  cp "$work"/*.dsc "$qt/"
  qt_licences "$src" "$qt/licenses"
  touch "$qt/.complete"
  rm -rf "$work"
  log "$qt_what built in $((SECONDS - start)) s"
}

# An archive of this very build (the cache folder, packed with tar -cJf on
# another machine) saves building it: it is taken only where its name, the
# cache key, matches.
unpack_qt() {
  local archive=${VERMINAS_QT_ARCHIVES:-$(cd .. && pwd)/shared/qt-cache}/$qt_key.tar.xz
  [ -f "$archive" ] || return 1
  log "$qt_what from $archive"
  rm -rf "$qt"
  tar -xJf "$archive" -C "$cache" && [ -f "$qt/.complete" ]
}

# ensure_qt CONFIGURE-ARGUMENTS...: the cached Qt, else the archive's, else a
# new build; one script at a time.
ensure_qt() {
  mkdir -p "$cache"
  (
    flock 9
    [ -f "$qt/.complete" ] || unpack_qt || { rm -rf "$qt"; build_qt "$@"; }
  ) 9>"$cache/$qt_lock"
}
