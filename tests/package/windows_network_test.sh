#!/usr/bin/env bash
# tests/package/windows_network_test.sh BUILD_FOLDER LINUX_GAME: the Linux game hosts a network game
# on the loopback address and the Windows game, unpacked from its .zip and run under Wine, joins
# it, each on an Xvfb of its own. Both lay out by Alt+P, start by Alt+S and fire by clicks until
# both have ended; their records must agree (one won and one lost, or both tied), neither taking
# the other for a cheat. Everything, the Wine prefix included, is removed afterwards.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
linux_game=$2
artifacts=${TIDEWRACK_ARTIFACTS:-$PWD/test-artifacts}
mkdir -p "$artifacts"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
source "$root/tests/package/wine_prefix.sh"
source "$root/tests/display/game_rest.sh"
source "$root/tests/display/board_cells.sh"
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=none XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/linux/config XDG_DATA_HOME=$work/linux/data
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
pids=()
cleanup() {
    remove_wine_prefix
    [ "${#pids[@]}" -gt 0 ] && kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# A port of the dynamic range that differs from run to run, so two runs at once do not meet.
port=$(( 50000 + $$ % 10000 ))

on() {  # on SIDE COMMAND...: runs the command on the side's display
    local side=$1
    shift
    DISPLAY=$(cat "$work/$side.display") "$@"
}

fail() {
    echo "FAILED: $*" >&2
    for side in linux windows; do
        [ -f "$work/$side.display" ] &&
            on "$side" import -window root "$artifacts/windows-network-failure-$side.png" 2>/dev/null
        [ -f "$work/$side.log" ] && { echo "--- $side's output:" >&2; cat "$work/$side.log" >&2; }
    done
    exit 1
}

start_display() {  # SIDE
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/$1.fd" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 1 100); do
        [ -s "$work/$1.fd" ] && break
        sleep 0.1
    done
    [ -s "$work/$1.fd" ] || fail "Xvfb did not start for $1"
    echo ":$(head -n1 "$work/$1.fd")" >"$work/$1.display"
    on "$1" openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
}

window_named() {  # SIDE TITLE SECONDS
    local id
    for _ in $(seq 1 $(( $3 * 10 ))); do
        id=$(on "$1" xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits until the side's game has used no CPU for two tenths of a second.
idle() { wait_until_calm "$(cat "$work/$1.pid")" 2; }

# Starts the side's game (COMMAND...), answers its "No Sound" and lays out its fleet; leaves the
# client area's screen origin in $work/SIDE.origin.
start_side() {  # SIDE COMMAND...
    local side=$1 box main
    shift
    "$@" --no-splash >"$work/$side.log" 2>&1 &
    pids+=($!)
    echo $! >"$work/$side.pid"
    box=$(window_named "$side" 'No Sound' 90) || fail "no \"No Sound\" box on the $side's display"
    on "$side" xdotool windowactivate --sync "$box" key Return
    main=$(window_named "$side" Tidewrack 30) || fail "no main window on the $side's display"
    echo "$main" >"$work/$side.main"
}

lay_out() {  # SIDE
    local side=$1 main x y height
    main=$(cat "$work/$side.main")
    on "$side" xdotool windowactivate --sync "$main" 2>/dev/null
    idle "$side"
    on "$side" xdotool key alt+p
    idle "$side"
    on "$side" xdotool key alt+s
    idle "$side"
    on "$side" import -window root "$artifacts/windows-network-$side-started.png"
    # The client lies at the bottom of the screen below the menu bar, 1024 wide.
    read -r x y < <(on "$side" xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {print x, $NF}')
    height=$(on "$side" xwininfo -id "$main" | awk '/Height:/ {print $NF}')
    # Qt's main window holds the menu bar and the client as windows of their own; Wine's draws
    # its menu bar inside: in both the client is the window's height less the menu bar's 19 rows.
    echo "$x $(( y + 19 )) $(( height - 19 ))" >"$work/$side.origin"
}

# A side's game has ended once its record holds the network game.
record_file() {
    if [ "$1" = linux ]; then
        echo "$XDG_DATA_HOME/tidewrack/record.ini"
    else
        find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Tidewrack/record.ini' 2>/dev/null | head -n1
    fi
}
ended() {
    local file
    file=$(record_file "$1")
    [ -n "$file" ] && tr -d '\r' <"$file" | grep -q '^\[Network\]'
}

# Clicks on cells of the enemy board, in the order given as ROW,COLUMN pairs.
fire() {  # SIDE CELLS...
    local side=$1 x y client_height arguments=()
    shift
    read -r x y client_height <"$work/$side.origin"
    for cell in "$@"; do
        arguments+=(mousemove $(( x + $(cell_x 1 "${cell#*,}") ))
            $(( y + $(cell_y "${cell%,*}") )) click 1)
    done
    on "$side" xdotool "${arguments[@]}" 2>/dev/null
    idle "$side"
}

packages=$("$root/tools/build_windows.sh" "$build" | tail -n1) || fail "the Windows game did not build"
unzip -q "$packages" -d "$work/windows" || fail "the .zip does not unpack"
start_display windows
DISPLAY=$(cat "$work/windows.display") make_wine_prefix || fail "the Wine prefix could not be made"
start_display linux

export DISPLAY
DISPLAY=$(cat "$work/linux.display")
start_side linux "$linux_game" --host "$port"
DISPLAY=$(cat "$work/windows.display")
cd "$work/windows/Tidewrack" || fail "no Tidewrack folder in the .zip"
start_side windows "$wine" ./tidewrack.exe --join "127.0.0.1:$port"
cd "$work" || exit 1
unset DISPLAY
sleep 1
lay_out linux
lay_out windows

# Both wait for a shot now. A socket's record of network events left unread once made Wine wake the
# game again and again, burning a third of a core while nothing happened.
pid=$(cat "$work/windows.pid")
before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
sleep 3
ticks=$(( $(awk '{ print $14 + $15 }' "/proc/$pid/stat") - before ))
echo "the Windows game, waiting: $ticks hundredths of a second of CPU in 3 seconds"
[ "$ticks" -le 30 ] || fail "the Windows game does not rest while it waits ($ticks ticks in 3 s)"

play_network_game linux windows || fail "the network game did not end on both sides"
sleep 1
for side in linux windows; do
    on "$side" import -window root "$artifacts/windows-network-$side-over.png"
done

count() {  # SIDE KEY: the count under [Network]
    tr -d '\r' <"$(record_file "$1")" |
        awk -F= -v key="$2" '/^\[/ { section = $0 } section == "[Network]" && $1 == key { print $2 }'
}
summary() { echo "won=$(count "$1" Won) lost=$(count "$1" Lost) tied=$(count "$1" Tied)"; }
linux_says=$(summary linux)
windows_says=$(summary windows)
case "$linux_says|$windows_says" in
    "won=1 lost=0 tied=0|won=0 lost=1 tied=0" | "won=0 lost=1 tied=0|won=1 lost=0 tied=0" | \
        "won=0 lost=0 tied=1|won=0 lost=0 tied=1") ;;
    *) fail "the ends do not agree: Linux $linux_says, Windows $windows_says" ;;
esac
[ "$(count linux Cheating)" = 0 ] && [ "$(count windows Cheating)" = 0 ] ||
    fail "an honest game was taken for cheating"
echo "Linux (host): $linux_says; Windows (joined): $windows_says"
