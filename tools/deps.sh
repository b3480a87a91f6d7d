# Shared by tools/play and tools/test: the Debian packages the build needs, and their installation.
KESTRUM_PACKAGES="cmake ninja-build g++ ccache pkg-config libsdl2-dev libegl-dev libgles-dev libegl-mesa0 \
libgl1-mesa-dri libbullet-dev libopenal-dev libvorbis-dev libssl-dev libcurl4-openssl-dev libsqlite3-dev \
nlohmann-json3-dev libglm-dev libfmt-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev \
fonts-dejavu-core clang libclang-rt-14-dev codespell time heaptrack python3"

kestrum_missing_packages() {
  local missing=""
  for p in $KESTRUM_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

kestrum_install_packages() {
  local missing
  missing="$(kestrum_missing_packages)"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = "0" ]; then
    echo "Installing missing packages:$missing"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
  else
    echo "Missing Debian packages. Run:"
    echo "  sudo apt-get install -y$missing"
    exit 1
  fi
}

# Configures (once) and builds a preset; extra arguments are build targets.
kestrum_build() {
  local preset="$1"; shift
  local root; root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  # Relative paths in the cache key: worktrees and clones of the project share cached objects.
  export CCACHE_BASEDIR="$root"
  if [ ! -f "$root/build/$preset/build.ninja" ]; then
    cmake --preset "$preset" -S "$root" >/dev/null || exit 1
  fi
  cmake --build "$root/build/$preset" -- "$@" || exit 1
}
