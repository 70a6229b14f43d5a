# Wine prefixes and virtual displays. Everything lives under build/wine/.

WINE_DIR=$ROOT/build/wine

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
# Nothing here uses game controllers or USB devices, and their drivers poll.
WINEDLLOVERRIDES+=";winebus.sys,wineusb.sys=d"

# Wine starts its child processes through a "wine-preloader" beside its loader, so a private copy
# of the loader with a script of that name puts every process under the emulator.
make_emulated_wine() {
  local tree=$1 draft
  mkdir -p "$WINE_DIR"
  draft=$(mktemp -d "$tree.XXXXXX")
  mkdir -p "$draft/lib/wine" "$draft/lib/i386-linux-gnu" "$draft/share"
  cp /usr/lib/wine/{wine,wineserver,wineserver64} "$draft/lib/wine/"
  ln -s /usr/lib/i386-linux-gnu/wine "$draft/lib/i386-linux-gnu/wine"
  ln -s /usr/share/wine "$draft/share/wine"
  printf '#!/bin/sh\nexec qemu-i386 "$@"\n' >"$draft/lib/wine/wine-preloader"
  chmod +x "$draft/lib/wine/wine-preloader"
  mv -T "$draft" "$tree" 2>/dev/null || rm -rf "$draft"
}

# Debian's 64-bit loader comes without Wine's preloader, which reserves the addresses that Wine
# needs at fixed places before anything else can take them. The loader itself sits at a fixed
# address, and the kernel puts its heap anywhere in the gigabyte above it: in about one start in
# ten thousand the heap covers the page of shared data at 0x7ffe0000, and Wine ends the program
# with status 1 before it runs, saying why only in an error that WINEDEBUG=-all keeps quiet.
# Without that randomisation the heap stays right after the loader. The processes that Wine starts
# inherit it. Where the kernel refuses to change a process's personality, as a container's system
# call filter may, or setarch is missing, the loader runs as it is rather than not at all.
readonly WINE64_LOADER=/usr/lib/wine/wine64
readonly FIXED_ADDRESSES=(setarch x86_64 --addr-no-randomize)

# select_wine i686|x86_64: sets WINE to the command that starts a program of that architecture.
select_wine() {
  if [[ $1 == x86_64 ]]; then
    export WINEARCH=win64
    WINE=("$WINE64_LOADER")
    if "${FIXED_ADDRESSES[@]}" true 2>/dev/null; then
      WINE=("${FIXED_ADDRESSES[@]}" "$WINE64_LOADER")
    fi
    return
  fi
  export WINEARCH=win32
  WINE=(/usr/lib/wine/wine)
  if ! kernel_runs_32_bit_programs; then
    local tree=$WINE_DIR/emulated
    [[ -d $tree ]] || make_emulated_wine "$tree"
    export WINELOADERNOEXEC=1
    WINE=("$tree/lib/wine/wine-preloader" "$tree/lib/wine/wine")
  fi
}

wineserver() {
  /usr/lib/wine/wineserver64 "$@"
}

# A prefix takes seconds and hundreds of megabytes to make, so one is made for each architecture
# and the others share its system files.
make_template_prefix() (
  export WINEPREFIX=$1
  exec 9>"$WINEPREFIX.lock"
  flock 9
  [[ ! -e $WINEPREFIX/complete ]] || return 0
  rm -rf "$WINEPREFIX"
  env -u DISPLAY "${WINE[@]}" wineboot --init >"$WINEPREFIX.log" 2>&1 </dev/null 9>&- ||
    die "could not create a Wine prefix; see $WINEPREFIX.log"
  wineserver --wait
  touch "$WINEPREFIX/complete"
)

# use_prefix FOLDER: makes FOLDER the prefix of the selected Wine, creating it when it is missing.
use_prefix() {
  export WINEPREFIX=$1
  [[ ! -d $WINEPREFIX ]] || return 0
  local template=$WINE_DIR/template-$WINEARCH draft=$WINEPREFIX.draft
  mkdir -p "$WINE_DIR"
  make_template_prefix "$template"
  rm -rf "$draft"
  mkdir -p "$draft"
  cp -al "$template/." "$draft"
  cp --remove-destination "$template"/*.reg "$draft"
  mv -T "$draft" "$WINEPREFIX"
}

# wait_until COMMAND...: retries the command for up to 30 seconds.
wait_until() {
  local deadline=$((SECONDS + 30))
  until "$@"; do
    ((SECONDS < deadline)) || die "timed out waiting for: $*"
    sleep 0.05
  done
}

window_manager_is_ready() {
  [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]
}

# start_display FOLDER: starts a virtual display with a window manager, sets DISPLAY to it, and
# keeps its number, process id and log in FOLDER.
start_display() {
  local folder=$1
  mkdir -p "$folder"
  rm -f "$folder/display"
  setsid Xvfb -displayfd 3 -screen 0 "${VUVOR_SCREEN:-1600x1000}x24" -nolisten tcp -noreset \
    3>"$folder/display" >"$folder/display.log" 2>&1 </dev/null &
  echo $! >"$folder/display.pid"
  wait_until test -s "$folder/display"
  export DISPLAY=:$(<"$folder/display")
  setsid openbox >>"$folder/display.log" 2>&1 </dev/null &
  wait_until window_manager_is_ready
}

display_is_running() {
  [[ -s $1/display.pid ]] && grep -qsx Xvfb "/proc/$(<"$1/display.pid")/comm"
}

stop_display() {
  if display_is_running "$1"; then kill "$(<"$1/display.pid")"; fi
  rm -f "$1/display.pid"
}

# `--kill=N` only sends signal N to the server of WINEPREFIX, and fails when none runs. A running
# server ignores a SIGCONT.
wineserver_is_running() {
  wineserver --kill="$(kill -l CONT)" 2>/dev/null
}

# end_wineserver: asks the server of WINEPREFIX to end, on which it ends its programs and saves the
# registry, and waits for it. Fails when none was running, or when it did not end in time and was
# killed.
readonly WINESERVER_END_SECONDS=60
end_wineserver() {
  wineserver --kill="$(kill -l INT)" 2>/dev/null || return 1
  timeout "$WINESERVER_END_SECONDS" /usr/lib/wine/wineserver64 --wait && return
  wineserver --kill="$(kill -l KILL)" 2>/dev/null || true
  return 1
}

# stop_desktop FOLDER: ends the programs of the prefix FOLDER/prefix, then FOLDER's display.
stop_desktop() {
  [[ ! -d $1/prefix ]] || WINEPREFIX=$1/prefix end_wineserver || true
  stop_display "$1"
}

# A server saves the registry at moments of its own, so one that is killed, or a machine that stops,
# can leave system.reg or user.reg cut off, and the next server runs on with whatever keys it read.
# So the prefix of a test desktop FOLDER is used again only when the last server on it started on a
# whole prefix (FOLDER/open) and then ended cleanly (FOLDER/closed), and its registry files still
# look whole; any other is made anew.

# A registry file opens with Wine's header and ends with a whole line.
registry_looks_whole() {
  local file
  for file in "$1"/{system,user}.reg; do
    [[ $(head -n 1 "$file" 2>/dev/null) == "WINE REGISTRY Version 2" ]] || return 1
    [[ -z $(tail -c 1 "$file") ]] || return 1
  done
}

# open_test_prefix FOLDER: makes FOLDER/prefix the prefix for a server that starts on it now.
open_test_prefix() {
  if [[ ! -e $1/closed ]] || ! registry_looks_whole "$1/prefix"; then rm -rf "$1/prefix"; fi
  use_prefix "$1/prefix"
  rm -f "$1/closed"
  touch "$1/open"
}

test_prefix_is_open() {
  [[ -e $1/open ]] && WINEPREFIX=$1/prefix wineserver_is_running
}

stop_test_desktop() {
  if [[ -e $1/open ]] && WINEPREFIX=$1/prefix end_wineserver; then mv "$1/open" "$1/closed"; fi
  rm -f "$1/open"
  stop_desktop "$1"
}

# Stops the test desktops of every architecture, but leaves one whose lock is held: it runs a
# program of another run of the tests.
stop_test_desktops() {
  local desktop
  for desktop in "$WINE_DIR"/test-*/; do
    [[ -d $desktop ]] || continue
    (
      exec 8>"${desktop}lock"
      ! flock --nonblock 8 || stop_test_desktop "${desktop%/}"
    )
  done
}
