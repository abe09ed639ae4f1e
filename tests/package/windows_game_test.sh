#!/usr/bin/env bash
# tests/package/windows_game_test.sh BUILD_FOLDER LINUX_GAME: the Windows game, as unpacked from
# its .zip, plays a whole seeded game by mouse and keys under Wine, and the Linux game plays the
# same clicks and keys, each on an Xvfb of its own at 1024x768: Alt+P, Alt+S, the enemy board's top
# row fired by clicks, then the cursor walks the rest of it and Space fires until the end. Neither side has an audio device, so each first says "No Sound" and
# plays every salvo out at once. The two must end alike: the same record of play, the same end
# picture, the boards and docks matching within 1% of their pixels in a new game, once started and
# at the end (the text above them, drawn by each system's own fonts, left out), and both games
# leaving with exit code 0. Everything, the Wine prefix included, lives in a temporary folder
# removed afterwards.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
linux_game=$2
seed=${TIDEWRACK_TEST_SEED:-5}
artifacts=${TIDEWRACK_ARTIFACTS:-$PWD/test-artifacts}
mkdir -p "$artifacts"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
source "$root/tests/package/wine_prefix.sh"
source "$root/tests/display/game_rest.sh"
source "$root/tests/display/board_cells.sh"
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=none XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/linux XDG_DATA_HOME=$work/linux
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$work/linux"
pids=()
cleanup() {
    remove_wine_prefix
    [ "${#pids[@]}" -gt 0 ] && kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

side=""
fail() {
    echo "FAILED${side:+ ($side)}: $*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$artifacts/windows-game-failure-$side.png" 2>/dev/null
    [ -f "$work/$side.log" ] && cat "$work/$side.log" >&2
    exit 1
}

# An Xvfb with openbox for one side; DISPLAY then names it, and stop_display ends both.
display_pids=()
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/$side.fd" 2>/dev/null &
    display_pids=($!)
    pids+=($!)
    for _ in $(seq 1 100); do
        [ -s "$work/$side.fd" ] && break
        sleep 0.1
    done
    [ -s "$work/$side.fd" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/$side.fd")"
    openbox >/dev/null 2>&1 &
    display_pids+=($!)
    pids+=($!)
    sleep 0.5
}
stop_display() {
    kill "${display_pids[@]}" 2>/dev/null
    wait "${display_pids[@]}" 2>/dev/null
    unset DISPLAY
}

window_named() {  # TITLE SECONDS: the first visible window of exactly this title
    local id
    for _ in $(seq 1 $(( $2 * 10 ))); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits until the game has used no CPU for two tenths of a second. Without sound a key's whole
# salvo is played out while the key is handled, so the next key meets a game waiting for it (a key
# that met a salvo playing out would be dropped, and the two games would part).
idle() { wait_until_calm "$game_pid" 2; }

press() { xdotool key "$@"; idle; }

# The client area's screen rectangle as WIDTHxHEIGHT+X+Y. Qt gives it an X window of its own below
# the menu bar; Wine draws its menu bar inside the program's one X window, so there the client
# starts at the first row, down the middle, that differs from the menu bar's colour.
client_rectangle() {  # SCREENSHOT
    local line x y width height
    if [ "$side" = linux ]; then
        line=$(xwininfo -children -id "$main" | awk '/"Tidewrack"/ && $0 !~ /x19\+/ {l=$0} END {print l}')
        read -r width height x y < <(sed -n 's/.* \([0-9]*\)x\([0-9]*\)+[-0-9]*+[-0-9]* *+\([-0-9]*\)+\([-0-9]*\)$/\1 \2 \3 \4/p' <<<"$line")
    else
        read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {print x, $NF}')
        read -r width height < <(xwininfo -id "$main" | awk '/Width:/ {w=$NF} /Height:/ {print w, $NF}')
        local bar top
        bar=$(convert "$1" -format "%[pixel:p{600,$(( y + 1 ))}]" info:)
        for top in $(seq $(( y + 1 )) $(( y + 60 ))); do
            [ "$(convert "$1" -format "%[pixel:p{600,$top}]" info:)" = "$bar" ] || break
        done
        height=$(( height - (top - y) ))
        y=$top
    fi
    if [ -z "${y:-}" ] || [ "${height:-0}" -le 0 ]; then fail "no client area found"; fi
    echo "${width}x${height}+${x}+${y}"
}

# Saves the screen and, beside it, the client area alone, whose rectangle stays in client_area.
shoot() {  # NAME
    import -window root "$artifacts/$side-game-$1.png" 2>/dev/null || fail "no screenshot"
    client_area=$(client_rectangle "$artifacts/$side-game-$1.png")
    convert "$artifacts/$side-game-$1.png" -crop "$client_area" +repage "$work/$side-$1-client.png"
    echo "$side $1: client area $client_area"
}

game_ended() { xdotool search --onlyvisible --name '^Splash$' >/dev/null 2>&1; }

# Left-clicks the centre of the enemy board's cell COLUMN ROW, on the screen.
click_enemy_cell() {  # COLUMN ROW
    local client_x client_y client_height
    read -r client_height client_x client_y < <(sed 's/^[0-9]*x\([0-9]*\)+\([-0-9]*\)+\([-0-9]*\)$/\1 \2 \3/' <<<"$client_area")
    xdotool mousemove $(( client_x + $(cell_x 1 "$1") )) $(( client_y + $(cell_y "$2") )) click 1
    idle
}

# Plays the game started as COMMAND... on the side's display, to its end and out.
play() {
    "$@" --no-splash --seed "$seed" >"$work/$side.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    local box
    box=$(window_named 'No Sound' 90) || fail "no \"No Sound\" box"
    xdotool windowactivate --sync "$box" key Return
    # Under a loaded machine Wine can take most of a minute from the box to the main window; a game
    # that left in the meantime is told apart from one that is slow.
    if ! main=$(window_named Tidewrack 90); then
        kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; fail "the game left with exit code $? before its main window showed"; }
        fail "no main window"
    fi
    main_top=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $NF}')
    xdotool windowactivate --sync "$main"
    idle
    shoot new
    press alt+p
    press alt+s
    shoot started
    # The top row by the mouse: too few shots to end a game. A click also takes the cursor, still
    # hidden, to the cell it aimed at, so the first Down shows it at the row's end and the second
    # goes on from there; then the keys walk the board row by row.
    local ended=0 row column
    for column in $(seq 0 11); do
        click_enemy_cell "$column" 0
        game_ended && fail "the game ended within the top row"
    done
    press Down
    press Down Left Left Left Left Left Left Left Left Left Left Left
    for row in $(seq 1 11); do
        for column in $(seq 0 11); do
            press space
            if game_ended; then
                ended=1
                break 2
            fi
            if [ "$column" -lt 11 ]; then
                press Right
            else
                press Down Left Left Left Left Left Left Left Left Left Left Left
            fi
        done
    done
    [ "$ended" = 1 ] || fail "the game did not end"
    echo "$side: ended at row $row, column $column"
    echo "$row $column" >"$work/$side.last-shot"
    local splash geometry
    splash=$(window_named Splash 10) || fail "no end picture"
    sleep 0.5
    import -window root "$artifacts/$side-game-end.png"
    geometry=$(xwininfo -id "$splash" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {print w "x" $NF "+" x "+" y}')
    convert "$artifacts/$side-game-end.png" -crop "$geometry" +repage "$work/$side-picture.png"
    xdotool mousemove --window "$splash" 320 240 click 1
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name '^Splash$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    idle
    shoot over
    exit_code=timeout
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$main" key alt+F4 2>/dev/null
        for _ in $(seq 1 100); do
            kill -0 "$game_pid" 2>/dev/null || break
            sleep 0.1
        done
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            exit_code=$?
            break
        fi
    done
    [ "$exit_code" = 0 ] || fail "the game ended with $exit_code"
}

packages=$("$root/tools/build_windows.sh" "$build" | tail -n1) || fail "the Windows game did not build"
unzip -q "$packages" -d "$work/windows" || fail "the .zip does not unpack"

side=linux
start_display
play "$linux_game"
# The client's height sets the layout (the docks are placed at fractions of it), and the window is
# the screen's height less the caption and the menu bar: Wine's caption, drawn by the window
# manager, is counted by Wine's own metric, a pixel shorter than openbox's title bar. The Wine
# prefix is told the title bar's height, so both clients are the same size.
title_height=$main_top
[ "${title_height:-0}" -gt 1 ] || fail "no title bar above the main window"
stop_display
cp "$work/linux/tidewrack/record.ini" "$work/linux.ini" 2>/dev/null || fail "no record of play"

side=windows
start_display
make_wine_prefix || fail "the Wine prefix could not be made"
# Wine's caption metric is this value and the border below it.
"$wine" reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v CaptionHeight /t REG_SZ \
    /d "$(( title_height - 1 ))" /f >/dev/null 2>&1 || fail "the caption's height could not be set"
"$wineserver" -w
cd "$work/windows/Tidewrack" || fail "no Tidewrack folder in the .zip"
play "$wine" ./tidewrack.exe
cd "$work" || exit 1
"$wineserver" -w
record=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Tidewrack/record.ini' | head -n1)
[ -n "$record" ] || fail "no record of play under %APPDATA%"
tr -d '\r' <"$record" >"$work/windows.ini"
stop_display

side=""
grep -qx 'Won=1\|Lost=1\|Tied=1' "$work/linux.ini" || fail "the record counts no game: $(cat "$work/linux.ini")"
diff "$work/windows.ini" "$work/linux.ini" >&2 || fail "the records differ"
# Two lost games count alike in the record; the shot that ended them tells them apart.
diff "$work/windows.last-shot" "$work/linux.last-shot" >&2 || fail "the games ended at different shots"

# Compared where both exist: Qt's window starts a column in, so its client's last column is off the
# screen. The buttons and the status line take the top tenth of the client; below it the boards and
# docks alone.
for name in new started over; do
    clients=("$work/windows-$name-client.png" "$work/linux-$name-client.png")
    width=$(identify -format '%w\n' "${clients[@]}" | sort -n | head -n1)
    height=$(identify -format '%h\n' "${clients[@]}" | sort -un)
    [ "$(wc -l <<<"$height")" = 1 ] || fail "the client areas differ in height: $(paste -sd' ' <<<"$height")"
    top=$(( height * 1075 / 10000 - 4 ))
    total=$(( width * (height - top) ))
    count=$(compare -metric AE -fuzz 5% -crop "${width}x$(( height - top ))+0+$top" "${clients[@]}" \
        "$artifacts/windows-game-$name-difference.png" 2>&1 >/dev/null | awk '{print int($1)}')
    echo "the $name frame: $count of $total pixels of the boards and docks differ"
    [ "$(( count * 100 ))" -le "$total" ] || fail "the $name frames differ in $count of $total pixels"
done
count=$(compare -metric AE -fuzz 5% "$work/windows-picture.png" "$work/linux-picture.png" null: 2>&1 | awk '{print int($1)}')
total=$(identify -format '%[fx:w*h]' "$work/linux-picture.png")
echo "the end picture: $count of $total pixels differ"
[ "$(( count * 100 ))" -le "$total" ] || fail "the end pictures differ in $count of $total pixels"
echo "The Windows game and the Linux game end seed $seed alike: $(grep -A4 '^\[Standard\]' "$work/linux.ini" | tr '\n' ' ')"
