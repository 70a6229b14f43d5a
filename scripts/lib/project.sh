# Sourced by every script: where the project is, and how a preset is built.

set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export LC_ALL=C.UTF-8

die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# lock_build_folder PRESET: waits until no other run builds or tests in build/PRESET, and holds it
# until the script ends or locks another folder. A build relinks test programs, and one that another
# run's tests start meanwhile is missing or half written. Commands that start processes which may
# outlive the script, such as CTest with its Wine servers, are run with `7>&-`.
lock_build_folder() {
  mkdir -p "$ROOT/build"
  exec 7>"$ROOT/build/$1.lock"
  flock --nonblock 7 && return
  echo "waiting for another run that builds or tests in build/$1"
  flock 7
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  [[ -f $ROOT/build/$preset/build.ninja ]] || (cd "$ROOT" && cmake --preset "$preset" >/dev/null)
  cmake --build "$ROOT/build/$preset" ${1:+--target "$@"}
}
