#!/usr/bin/env bash
# bench/measure_windows_startup_memory.sh [BUILD_FOLDER] [RUNS]: the Windows game under Wine beside
# the Linux game, run alternately on a private 1024x768 Xvfb with openbox, in a Wine prefix of its
# own removed afterwards. BUILD_FOLDER (build/test unless given) holds the Linux game and, in
# windows/game, the Windows one (tools/build_windows.sh BUILD_FOLDER/windows makes it). Neither has
# an audio device here, so each first says "No Sound": the start-up time is from the start to that
# box, plus from its Return to the main window being visible. Peak resident memory is the game
# process's a second later; under Wine, wineserver's resident memory is given apart. Medians over
# the runs (9 unless given). Wine's figures are only indicative: its own start-up and its
# emulation of the system's libraries weigh in.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
runs=${2:-9}
source "$root/tests/display/display_session.sh"
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix
source "$root/tests/package/wine_prefix.sh"
trap 'remove_wine_prefix; stop_display; rm -rf "$scratch"' EXIT
start_display 1024x768x24
export SDL_AUDIODRIVER=none
make_wine_prefix || { echo "no Wine prefix" >&2; exit 1; }

# A poll every 5 ms or so, as in measure_startup_memory.sh.
wait_visible() {  # TITLE: prints the window once visible; false after 30 s
    local deadline=$(( $(date +%s) + 30 )) id
    until id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.005
    done
    echo "$id"
}

# measure COMMAND...: prints "milliseconds peak_kilobytes wineserver_kilobytes" for one run.
measure() {
    local started box_shown answered shown pid box peak server process
    started=$(date +%s%N)
    "$@" --no-splash >/dev/null 2>&1 &
    pid=$!
    box=$(wait_visible 'No Sound') || { kill "$pid"; return 1; }
    box_shown=$(date +%s%N)
    xdotool windowactivate --sync "$box" key Return 2>/dev/null
    answered=$(date +%s%N)
    wait_visible Tidewrack >/dev/null
    shown=$(date +%s%N)
    sleep 1
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    server=0
    for process in $(pgrep wineserver); do
        grep -qzx "WINEPREFIX=$WINEPREFIX" "/proc/$process/environ" 2>/dev/null &&
            server=$(awk '/VmRSS/ {print $2}' "/proc/$process/status")
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    "$wineserver" -w 2>/dev/null
    echo "$(( (box_shown - started + shown - answered) / 1000000 )) $peak $server"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

linux_results=""
windows_results=""
for _ in $(seq 1 "$runs"); do
    linux_results+="$(measure "$build/tidewrack")"$'\n'
    windows_results+="$(cd "$build/windows/game" && measure "$wine" ./tidewrack.exe)"$'\n'
done

report() {  # NAME RESULTS
    printf '%-20s window visible after %5d ms, peak resident memory %6.1f MB  (runs, ms: %s)\n' \
        "$1" "$(echo -n "$2" | awk '{print $1}' | median)" \
        "$(echo "$(echo -n "$2" | awk '{print $2}' | median) / 1024" | bc -l)" \
        "$(echo -n "$2" | awk '{print $1}' | paste -sd' ')"
}
report "tidewrack (Linux)" "$linux_results"
report "tidewrack.exe (Wine)" "$windows_results"
printf 'wineserver meanwhile: resident memory %.1f MB\n' \
    "$(echo "$(echo -n "$windows_results" | awk '{print $3}' | median) / 1024" | bc -l)"
