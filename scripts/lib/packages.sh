# Installs the Debian packages that the scripts need, when they are missing.

# The Windows presets also build the contract tests' host side with clang, in the other common
# Windows C++ ABI.
CONTRACT_PACKAGES=(clang-16 lld-16 llvm-16)
RUN_PACKAGES=(
  cmake ninja-build ccache g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest
  "${CONTRACT_PACKAGES[@]}"
  wine wine64 fonts-wine fonts-liberation gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  xvfb openbox xdotool x11-utils imagemagick python3 python3-mutagen ffmpeg
)
# The native compiler, and the independent tools that tests and benchmarks compare against.
TEST_PACKAGES=(
  g++ clang-format flac sox libimage-exiftool-perl sonic-pi-samples
  libebur128-dev libtag1-dev libsqlite3-dev
)
# The fuzzers' compiler: Debian 12's default clang cannot read the ranges of GCC 12's library.
CLANG_PACKAGES=(clang-16 libclang-rt-16-dev)
# The native 32-bit build of the benchmarks beside SQLite.
BENCH_32_BIT_PACKAGES=(g++-multilib libsqlite3-dev:i386)

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

is_installed() {
  [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

apt_install() {
  echo "Installing $*"
  # A source that cannot be reached is no failure unless a package is then not found.
  as_root apt-get update -qq || true
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "$@" >/dev/null
}

install_packages() {
  local package missing=()
  for package; do
    is_installed "$package" || is_installed "$package:amd64" || missing+=("$package")
  done
  ((${#missing[@]} == 0)) || apt_install "${missing[@]}"
}

kernel_runs_32_bit_programs() {
  /lib/ld-linux.so.2 --version >/dev/null 2>&1
}

# Debian 12's own emulator crashes in programs with several threads, so it comes from the
# backports of the mirror that the machine already uses.
install_emulator() {
  local version mirror
  version=$(dpkg-query --show --showformat='${Version}' qemu-user 2>/dev/null) || true
  if is_installed qemu-user && dpkg --compare-versions "$version" ge 1:9; then return; fi

  as_root apt-get update -qq || true
  if ! apt-get indextargets --format '$(RELEASE)' | grep -x bookworm-backports >/dev/null; then
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Codename: bookworm' | sed -n 1p)
    [[ -n $mirror ]] || die "found no Debian 12 mirror among the apt sources"
    echo "deb $mirror bookworm-backports main" |
      as_root tee /etc/apt/sources.list.d/bookworm-backports.list >/dev/null
  fi
  apt_install --target-release bookworm-backports qemu-user
}

# The 32-bit host decodes FLAC, MP3 and Ogg Vorbis through the 32-bit Wine's Media Foundation,
# which needs the 32-bit GStreamer plug-ins.
install_32_bit_wine() {
  if ! is_installed wine32:i386; then
    as_root dpkg --add-architecture i386
    apt_install wine32:i386
  fi
  install_packages gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
  kernel_runs_32_bit_programs || install_emulator
}
