# Sourced by every script: where the project is, and how a preset is built.

set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export LC_ALL=C.UTF-8

die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  [[ -f $ROOT/build/$preset/build.ninja ]] || (cd "$ROOT" && cmake --preset "$preset" >/dev/null)
  cmake --build "$ROOT/build/$preset" ${1:+--target "$@"}
}
