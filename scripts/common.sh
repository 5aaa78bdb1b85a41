# Shared settings of the project's scripts (sourced, not run).
# shellcheck shell=bash
# A cd to a relative folder would look in CDPATH's folders first and print the
# one it took: the scripts' folders are the ones they name.
unset CDPATH
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree=;mshtml="}
export WINEARCH=win64

# locale_exists NAME: whether NAME is a locale of this system, whatever the
# case and spelling of its charset (locale -a lists en_US.UTF-8 as en_US.utf8).
# The list is read whole: under pipefail, a reader that stops at the first
# match would end locale with SIGPIPE on a long list, and a locale that is
# there would read as missing.
locale_exists() {
  local name list
  name=${1,,}
  list=$(locale -a 2>/dev/null) || return 1
  list=${list,,}
  [[ $'\n'${list//utf-8/utf8}$'\n' == *$'\n'"${name//utf-8/utf8}"$'\n'* ]]
}

# chosen_locale: the Unix locale of the scripts, of Wine and of the tests:
# TORVIK_LANG, else en_US.UTF-8, once it exists (setup generates en_US.UTF-8,
# and says so when TORVIK_LANG names a locale that is missing); until then
# C.UTF-8, which every system has, so that no shell or tool warns about a
# missing locale.
chosen_locale() {
  local wanted=${TORVIK_LANG:-en_US.UTF-8}
  if locale_exists "$wanted"; then
    echo "$wanted"
  else
    echo C.UTF-8
  fi
}
LANG=$(chosen_locale)
export LANG LC_ALL=$LANG

# restart_in_new_locale ARGS...: a script that has just run setup calls this
# with its own arguments. When setup has generated the locale that the scripts
# take from now on, the script starts again as a new process, which takes it:
# a running shell cannot, as glibc keeps the locale archive as it was when the
# process first looked at it, so bash would warn and stay in its locale.
restart_in_new_locale() {
  [ "$(chosen_locale)" = "$LANG" ] || exec "$BASH" "$0" "$@"
}

# Wine prefix of the tests (null graphics driver) and of the visible program (X11).
TEST_PREFIX=$BUILD_DIR/wineprefix
# shellcheck disable=SC2034  # used by the scripts that source this file
DISPLAY_PREFIX=$BUILD_DIR/wineprefix-display

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then echo sudo; else echo "run as root to install packages" >&2; exit 1; fi
  fi
}

# Settings of our Wine prefixes; raise the number when they change, so that
# existing prefixes take the new settings.
PREFIX_SETTINGS=5

# The dialog face of the program's templates ("MS Shell Dlg" stands for Tahoma):
# Wine's own Tahoma from the fonts-wine package, which Debian's Wine does not
# look for, so each prefix gets a copy.
WINE_FONT_DIR=/usr/share/wine/fonts
PREFIX_FONTS=(tahoma.ttf tahomabd.ttf)
# Faces whose missing glyphs (Chinese, Japanese, Korean) come from WenQuanYi;
# bold text asks for "Tahoma Bold", which needs a link of its own.
LINKED_FACES=(Tahoma 'Tahoma Bold' 'MS Shell Dlg' 'MS Shell Dlg 2')
# Edit controls shape their text with the script shaper, which takes missing
# Chinese, Japanese and Korean glyphs from its fallback face SimSun rather than
# from the font links: SimSun stands for WenQuanYi too.
SUBSTITUTED_FACES=(SimSun)

# make_prefix DIR null|x11: creates a Wine prefix once and keeps its settings
# current: the graphics driver, the dialog face's font files, and font links so
# that Chinese, Japanese and Korean text shows in the dialog face, regular and bold.
make_prefix() {
  local dir=$1 driver=$2 font
  local ready=1
  [ "$(cat "$dir/.torvik-ready" 2>/dev/null)" = "$PREFIX_SETTINGS" ] || ready=0
  for font in "${PREFIX_FONTS[@]}"; do
    cmp -s "$WINE_FONT_DIR/$font" "$dir/drive_c/windows/Fonts/$font" || ready=0
  done
  [ $ready = 1 ] && return 0
  if [ ! -f "$dir/system.reg" ]; then
    rm -rf "$dir"; mkdir -p "$dir"
    echo "setup: creating Wine prefix $dir ($driver driver)"
    WINEPREFIX=$dir wineboot -i >/dev/null 2>&1 || true
    timeout 120 env WINEPREFIX="$dir" wineserver -w || true
  fi
  if [ "$driver" = null ]; then
    WINEPREFIX=$dir wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    # A crash in the tests' prefix starts no debugger, which would freeze the
    # crashed process until CTest's time-out: Wine writes the crash's address
    # to the process's output, finds no program named "none", and ends the
    # process with the exception's code.
    WINEPREFIX=$dir wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
      /v Debugger /d 'none' /f >/dev/null 2>&1
  fi
  mkdir -p "$dir/drive_c/windows/Fonts"
  for font in "${PREFIX_FONTS[@]}"; do
    cp "$WINE_FONT_DIR/$font" "$dir/drive_c/windows/Fonts/$font"
  done
  local face
  for face in "${LINKED_FACES[@]}"; do
    WINEPREFIX=$dir wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
  done
  for face in "${SUBSTITUTED_FACES[@]}"; do
    WINEPREFIX=$dir wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v "$face" /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
  done
  timeout 120 env WINEPREFIX="$dir" wineserver -w || true
  echo "$PREFIX_SETTINGS" > "$dir/.torvik-ready"
}

# configure_and_build [TARGET]: configures the build folder when it has none
# and builds TARGET, everything by default. The tests take the locale of this
# run: CTest gives it to every test.
configure_and_build() {
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DTORVIK_TEST_LOCALE="$LANG" || return
  elif ! grep -qx "TORVIK_TEST_LOCALE:STRING=$LANG" "$BUILD_DIR/CMakeCache.txt"; then
    cmake -DTORVIK_TEST_LOCALE="$LANG" "$BUILD_DIR" >/dev/null || return
  fi
  cmake --build "$BUILD_DIR" -j "$(nproc)" ${1:+--target "$1"}
}

# prepare [--display] [--quiet] [--target TARGET] [--before-build COMMAND] --
# ARGS...: what every script does before its own work: scripts/setup (with
# --display, the display prefix too), a new start of the script with its ARGS
# when setup has just generated the scripts' locale (restart_in_new_locale),
# COMMAND (a check that may end the script before a long build), then
# configure_and_build TARGET. With --quiet, setup's and the build's output is
# shown only when they fail. An option it does not know, or a call without
# --, ends the script, saying so.
prepare() {
  local setup_options=() target='' quiet=0 before_build=''
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    case $1 in
      --display) setup_options+=(--display) ;;
      --quiet) quiet=1 ;;
      --target|--before-build)
        if [ $# -lt 2 ] || [ "$2" = -- ]; then
          echo "prepare: $1 needs a value" >&2
          exit 2
        fi
        if [ "$1" = --target ]; then target=$2; else before_build=$2; fi
        shift ;;
      *)
        echo "prepare: unknown option '$1' (it takes --display, --quiet, --target, --before-build, then --)" >&2
        exit 2 ;;
    esac
    shift
  done
  if [ $# -eq 0 ]; then
    echo "prepare: the script's own arguments must follow --, which is missing" >&2
    exit 2
  fi
  shift
  show_if_failed $quiet "$ROOT/scripts/setup" "${setup_options[@]}"
  restart_in_new_locale "$@"
  [ -z "$before_build" ] || "$before_build"
  show_if_failed $quiet configure_and_build "$target"
}

# show_if_failed QUIET COMMAND...: runs COMMAND; when QUIET is 1, its output
# is kept and shown (on standard error) only when it fails.
show_if_failed() {
  local quiet=$1 output status=0
  shift
  if [ "$quiet" != 1 ]; then
    "$@"
    return
  fi
  output=$("$@") || status=$?
  [ $status = 0 ] || printf '%s\n' "$output" >&2
  return $status
}

# start_virtual_display WxH: starts a virtual display (Xvfb) on a display number
# that no other X server holds, waits until it takes connections and exports
# DISPLAY; stop_virtual_display ends it. Fails, saying so, when it does not
# start.
VIRTUAL_DISPLAY_PID=''
start_virtual_display() {
  local fifo number=''
  fifo=$(mktemp -d)/display
  mkfifo "$fifo"
  # Xvfb writes the number it took once it takes connections, or ends.
  Xvfb -displayfd 3 -screen 0 "$1x24" 3>"$fifo" >/dev/null 2>&1 &
  VIRTUAL_DISPLAY_PID=$!
  read -r -t 30 number <"$fifo" || true
  rm -rf "$(dirname "$fifo")"
  if ! [[ $number =~ ^[0-9]+$ ]]; then
    stop_virtual_display
    echo "the virtual display (Xvfb) did not start" >&2
    return 1
  fi
  export DISPLAY=:$number
}
stop_virtual_display() {
  [ -n "$VIRTUAL_DISPLAY_PID" ] || return 0
  kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
  wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
  VIRTUAL_DISPLAY_PID=''
}

# bench_wine: a benchmark's Wine, in the tests' prefix, warmed up: the
# prefix's wine server, started unless one runs (CTest's, another benchmark's),
# and left running (scripts/wine-server).
bench_wine() {
  export WINEPREFIX=$TEST_PREFIX
  "$ROOT/scripts/wine-server"
}

# bench_figure NAME COMMAND...: runs a benchmark's program, passing its output
# on without CRs, and fails unless its last line is the benchmark's figure
# ("NAME: ours X ..., reference Y ..., ratio R" or "NAME: own work X ms"). A
# Wine program whose server goes away ends with status 0, having printed no
# more.
bench_figure() {
  local name=$1
  shift
  "$@" </dev/null | tr -d '\r' | awk -v name="$name" '
    { print; fflush(); last = $0 }
    END {
      if (last !~ ("^" name ": (ours [0-9.]+ [^,]*, reference [0-9.]+ [^,]*, ratio [0-9.]+|own work [0-9.]+ ms)$")) {
        print name ": no figure: the benchmark ended before it had one" > "/dev/stderr"
        exit 1
      }
    }'
}

# bench_rates NAME UNIT OURS REFERENCE: prints the rates of each run (OURS and
# REFERENCE, space-separated) and the benchmark's last line from their medians,
# the ratio being ours / reference.
bench_rates() {
  local o r
  echo "ours:      $3 $2"
  echo "reference: $4 $2"
  o=$(median <<<"$3")
  r=$(median <<<"$4")
  echo "$1: ours $o $2, reference $r $2, ratio $(awk -v o="$o" -v r="$r" 'BEGIN { printf "%.2f", o / r }')"
}

# median: the median of the numbers on standard input, separated by blanks.
median() {
  tr ' ' '\n' | sort -g | awk 'NF { v[++n] = $1 } END { print (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }'
}

# bench_ended NAME RUN STATUS: a run whose program ended with STATUS fails the
# benchmark, saying so.
bench_ended() {
  echo "$1: run $2: the program ended with status $3" >&2
  exit 1
}

# bench_number NAME RUN VALUE: fails unless a run's VALUE is a number.
bench_number() {
  [[ $3 =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "$1: run $2 gave no figure (\"$3\")" >&2; exit 1; }
}
